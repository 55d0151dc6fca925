/*
 * Keeps the application title in one shared string; while that is empty, reading it gives Qt's
 * application name instead.
 */
#include "platform/forms/app_title.h"

#include "platform/globals.h"

#include <QCoreApplication>

namespace forms {

namespace {

QString& app_title() {
    static QString t;
    return t;
}

GlobalReset reset_app_title([] { app_title().clear(); });

}  // namespace

QString App_Title() {
    if (!app_title().isEmpty()) return app_title();
    return QCoreApplication::applicationName();
}

void set_App_Title(const QString& title) { app_title() = title; }

}  // namespace forms
