#pragma once
// Shared helpers of the start-up and exit tests: running the start-up in this process, the
// serial ports seen by the program, and the files of the program's folder tree.
#include <QWidget>  // complete type for the forms headers
#include "apps/modKestrelOn_startup.h"
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/modKestrelOn_startup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <QDir>
#include <QStringList>

namespace startup_test {

// $KESTRELON_PORTS set to `entries` (an empty list: no serial port at all) for the scope.
class Ports {
public:
    explicit Ports(const QStringList& entries) : had_(qEnvironmentVariableIsSet("KESTRELON_PORTS")) {
        saved_ = qgetenv("KESTRELON_PORTS");
        qputenv("KESTRELON_PORTS", entries.join(',').toLocal8Bit());
    }
    ~Ports() {
        if (had_)
            qputenv("KESTRELON_PORTS", saved_);
        else
            qunsetenv("KESTRELON_PORTS");
    }

private:
    bool had_;
    QByteArray saved_;
};

// The edition for the scope (the RF edition again afterwards).
class Edition_Scope {
public:
    explicit Edition_Scope(EditionKind kind) { set_edition(kind); }
    ~Edition_Scope() { set_edition(EditionKind::RF); }
};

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

// The program's folders, and the files a start reads before its window: the general settings in
// `language` (0 English, 1 French) and the client file of code "ABC". False when one could not be
// written.
inline bool Write_Start_Files(int language) {
    QDir().mkpath(paths::app_folder());
    QDir().mkpath(paths::sub_folder("Temp"));
    General_Settings s = modKestrelOn::Default_General_Settings();
    s.Current_Language = static_cast<decltype(s.Current_Language)>(language);
    return modKRXFiling::Write_General_Settings(s) &&
           modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC"));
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

inline const char* Edition_Name(EditionKind kind) {
    switch (kind) {
    case EditionKind::RF: return "RF";
    case EditionKind::Quick: return "Quick";
    case EditionKind::Standard: return "Standard";
    }
    return "?";
}

// Runs what the windows left in the event queue (deferred paints) while they still exist.
inline void Flush_Events() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

template <class Base = ::testing::Test>
class Flushing_Test : public Base {
protected:
    void TearDown() override { Flush_Events(); }
};

}  // namespace startup_test
