#include "shell/modErrorLog.h"

#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace modErrorLog {

namespace {
const QString kSixBlanks = QStringLiteral("      ");
}

QString Scan_History_Log_Path() {
    return QDir(paths::sub_folder(QStringLiteral("Temp"))).filePath(QStringLiteral("ScanHistoric.log"));
}

QString Scan_History_Backup_Path() {
    return QDir(paths::sub_folder(QStringLiteral("Temp"))).filePath(QStringLiteral("ScanHistoric.bck"));
}

bool Rotate_Scan_History_Log() {
    const QString log = Scan_History_Log_Path();
    if (QFileInfo::exists(log)) {
        const auto previous = textfile::read_bytes(log);
        // Without a readable previous log, keep the older backup rather than blank it.
        if (previous && !textfile::write_bytes(Scan_History_Backup_Path(), *previous)) return false;
    }
    return textfile::write_bytes(log, QByteArray());
}

QString Scan_History_Line(const QString& text) {
    QString line = vb::Format_Date(vb::Now(), QStringLiteral("yyyy-mm-dd hh:mm:ss")) +
                   kSixBlanks + text;
    const vb::ErrState& err = vb::Err();
    if (err.Number != 0) {
        line += kSixBlanks + QStringLiteral("Code d'erreur : ") + QString::number(err.Number) +
                kSixBlanks + QStringLiteral("Déscription : ") + err.Description;
    }
    return line;
}

void Write_Scan_History_Log(const QString& text) {
    // The trace must never stop the program. A line it cannot take (a full disk) leaves nothing
    // of itself in the file; the standard error output says so, once until the file takes a
    // line again.
    // (Before the start-up has made the program's folders there is no trace file to write.)
    static bool failing = false;
    const QString line = Scan_History_Line(text);
    if (textfile::append_lines(Scan_History_Log_Path(), {line})) {
        failing = false;
    } else if (!failing && QFileInfo(QFileInfo(Scan_History_Log_Path()).path()).isDir()) {
        failing = true;
        std::fprintf(stderr, "%s not written (further lines lost until it can be): %s\n",
                     qPrintable(Scan_History_Log_Path()), qPrintable(line));
    }
}

QString USB_Cable_Message(int16_t code) {
    switch (code) {
    case 1: return QStringLiteral("Câble USB déconnecté!");
    case 2: return QStringLiteral("Câble USB reconnecté lui-même!");
    default: return QString();
    }
}

void Raise_USB_Cable_Error(int16_t code, const QString& source) {
    constexpr long kApplicationErrorBase = -2147221504L;
    vb::raise(kApplicationErrorBase + code, USB_Cable_Message(code), source);
}

}  // namespace modErrorLog
