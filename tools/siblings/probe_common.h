#pragma once
// Shared body of the COM-port check tools (LinkProbe1, AutoLinkProbe1) and the port
// renumbering tool (SlotShifter): the table of COM numbers with their device, adapter identity
// and, for the check tools, the board check ("TEST?" answered by "DONE").
#include "platform/paths.h"
#include "platform/serial/port_map.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace probe {

struct PortRow {
    int com = 0;
    QString path;
    QString adapter;  // "0403:6001 BRNKRXRFA" or ""
    QString check;    // board check result text
};

// Language of the check tool: "LinkProbe.ini" in the program's folder, one line, 1 = French.
inline bool french() {
    const auto lines = textfile::read_lines(paths::app_file("LinkProbe.ini"));
    return lines && !lines->isEmpty() && lines->first().trimmed() == "1";
}

inline QString tr2(const char* fr, const char* en) {
    return french() ? QString::fromUtf8(fr) : QString::fromUtf8(en);
}

// Sends "TEST?" up to three times and waits for a line "DONE" (any case).
inline QString board_check(const QString& path) {
    QSerialPort port(path);
    port.setBaudRate(57600);
    if (!port.open(QIODevice::ReadWrite)) return tr2("Port occupé ou absent", "Port busy or missing");
    port.setBaudRate(57600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    for (int attempt = 0; attempt < 3; ++attempt) {
        port.clear();
        port.write("TEST?\r");
        port.waitForBytesWritten(200);
        QByteArray reply;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300 && !reply.contains('\r')) {
            if (port.waitForReadyRead(50)) reply += port.readAll();
        }
        const QByteArray line = reply.left(reply.indexOf('\r')).trimmed();
        if (line.compare("DONE", Qt::CaseInsensitive) == 0) return tr2("Module présent", "Module found");
    }
    return tr2("Pas de réponse", "No answer");
}

inline QList<PortRow> scan(bool with_board_check) {
    QList<PortRow> rows;
    const QStringList ports = kserial::port_paths();
    const auto usb = kserial::usb_serial_devices();
    for (int i = 0; i < ports.size(); ++i) {
        if (ports[i].isEmpty()) continue;
        PortRow r;
        r.com = i + 1;
        r.path = ports[i];
        for (const auto& d : usb)
            if (d.path == ports[i])
                r.adapter = QString("%1:%2 %3")
                                .arg(d.vendor, 4, 16, QChar('0'))
                                .arg(d.product, 4, 16, QChar('0'))
                                .arg(d.serial);
        if (with_board_check) r.check = board_check(r.path);
        rows.append(r);
    }
    return rows;
}

inline void print(const QList<PortRow>& rows, bool with_check) {
    QTextStream out(stdout);
    for (const auto& r : rows) {
        out << "COM" << r.com << '\t' << r.path << '\t' << (r.adapter.isEmpty() ? "-" : r.adapter);
        if (with_check) out << '\t' << r.check;
        out << '\n';
    }
    out.flush();
}

// A small window with the table; closes itself after `auto_close_ms` when that is above 0.
inline int show_window(const QString& title, const QList<PortRow>& rows, bool with_check,
                       int auto_close_ms) {
    QDialog dlg;
    dlg.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dlg);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), with_check ? 4 : 3, &dlg);
    QStringList headers = {"COM", tr2("Périphérique", "Device"), tr2("Adaptateur", "Adapter")};
    if (with_check) headers << tr2("Vérification", "Check");
    table->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < rows.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem("COM" + QString::number(rows[i].com)));
        table->setItem(i, 1, new QTableWidgetItem(rows[i].path));
        table->setItem(i, 2, new QTableWidgetItem(rows[i].adapter));
        if (with_check) table->setItem(i, 3, new QTableWidgetItem(rows[i].check));
    }
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    if (rows.isEmpty()) layout->addWidget(new QLabel(tr2("Aucun port série.", "No serial port.")));
    auto* close = new QPushButton(tr2("Fermer", "Close"));
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
    layout->addWidget(close);
    dlg.resize(560, 260);
    if (auto_close_ms > 0) QTimer::singleShot(auto_close_ms, &dlg, &QDialog::accept);
    dlg.exec();
    return 0;
}

// Common main: "--list" prints the table and exits without a window.
inline int run(int argc, char** argv, const char* title_fr, const char* title_en, bool with_check,
               int auto_close_ms) {
    QApplication app(argc, argv);
    const bool list_only = app.arguments().contains("--list");
    const auto rows = scan(with_check);
    if (list_only) {
        print(rows, with_check);
        return 0;
    }
    return show_window(tr2(title_fr, title_en), rows, with_check, auto_close_ms);
}

}  // namespace probe
