#pragma once
// Shared by the edition tests: the edition for a scope, the whole start-up run in this process,
// and the trace file's texts.
#include <QWidget>  // complete type for the forms headers
#include "apps/modKestrelOn_startup.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/modKestrelOn_startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>


namespace editions_test {

// The edition for the scope (the RF edition again afterwards).
class Edition_Scope {
public:
    explicit Edition_Scope(EditionKind kind) { set_edition(kind); }
    ~Edition_Scope() { set_edition(EditionKind::RF); }
};

inline const char* Edition_Name(EditionKind kind) {
    switch (kind) {
    case EditionKind::RF: return "RF";
    case EditionKind::Quick: return "Quick";
    case EditionKind::Standard: return "Standard";
    }
    return "?";
}

// Runs the whole start-up, as the program does. False when the program ended
// during it.
inline bool Start_Program() {
    try {
        modKestrelOn::Run_Startup();
    } catch (const modKestrelOn::Program_End&) {
        return false;
    }
    return true;
}

inline QString Temp_File(const QString& name) { return QDir(paths::sub_folder("Temp")).filePath(name); }
inline QString App_File(const QString& name) { return paths::app_file(name); }

// The texts of the trace file's lines, without their date and time.
inline QStringList Trace_Texts() {
    QStringList texts;
    for (const QString& line : textfile::read_lines(Temp_File("ScanHistoric.log")).value_or(QStringList()))
        texts << line.mid(25);
    return texts;
}

// True when `wanted` appear in `all` in this order (other lines may stand between them).
inline bool In_Order(const QStringList& all, const QStringList& wanted) {
    int at = 0;
    for (const QString& line : all)
        if (at < wanted.size() && line == wanted[at]) ++at;
    return at == wanted.size();
}

inline void Flush_Events() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace editions_test
