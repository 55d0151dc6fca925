#include "apps/app_main.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int run_kestrelon(int argc, char** argv, EditionKind kind) {
    set_edition(kind);
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(edition().Product_Caption_Word);
    w.show();
    // --quit-after MS: leave on its own (used by smoke tests).
    const QStringList args = app.arguments();
    const auto i = args.indexOf("--quit-after");
    if (i >= 0 && i + 1 < args.size()) QTimer::singleShot(args[i + 1].toInt(), &app, &QApplication::quit);
    return app.exec();
}
