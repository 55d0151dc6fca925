// The trace (Temp/ScanHistoric.log) as the standard edition's user leaves it: the whole program
// against the simulator over a real pseudo-terminal, switched to English and US units with its
// menus, connected, with a module whose replies to one status channel come late (each traced as
// "Réponse tardive"). The user opens a configuration file a hand edit damaged (a word where a
// number stands): message 69, and the trace says why with the error (13, a number that is
// none). Every other line, the late replies written while the box is open and after it among
// them, carries no error: a trace line carries only its own.
#include "user_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using journey::Journey;

// The trace's lines from line `from` on.
QStringList trace_lines(qsizetype from) {
    const std::optional<QStringList> lines = textfile::read_lines(modErrorLog::Scan_History_Log_Path(), 16 * 1024 * 1024);
    return lines ? lines->mid(from) : QStringList{};
}
qsizetype trace_count() { return trace_lines(0).size(); }

// The edition's default configuration file with the first value line that holds a number of
// three digits or more written as a word: what the reader takes for a number is none.
QString hand_edited_file() {
    const std::optional<QStringList> lines = textfile::read_lines(paths::app_file(edition().Default_Config_File), 1024 * 1024);
    if (!lines) return {};
    QStringList edited = *lines;
    const QRegularExpression number("^\\s*\\d{3,}\\s*$");
    for (qsizetype i = 4; i < edited.size(); ++i)
        if (number.match(edited[i]).hasMatch()) {
            edited[i] = QStringLiteral("twelve hundred");
            break;
        }
    QDir().mkpath(paths::sub_folder("ConfigData"));
    const QString path = QDir(paths::sub_folder("ConfigData")).filePath("hand_edited.krx");
    return textfile::write_lines(path, edited) ? path : QString();
}

}  // namespace

TEST(TraceErrors, AfterEnglishAndUSUnitsATraceLineCarriesOnlyItsOwnError) {
    sweep::Program p(EditionKind::Standard);
    ASSERT_TRUE(p.started());
    const QString damaged = hand_edited_file();
    ASSERT_FALSE(damaged.isEmpty());
    p.boxes().answer(12, forms::vbOK);
    // Channel 3's replies come after their time-out, every cycle.
    p.sim().set_command_latency_ms("DISP?3", 400);
    qsizetype mark = 0;
    const auto late_lines = [&mark] { return trace_lines(mark).filter(QString::fromUtf8("Réponse tardive")).size(); };
    Journey j;
    // The switch is this case's setting, not what it judges: the items are chosen as the menu
    // chooses them, without opening the drop-downs (the sweep's journeys open them).
    j.act("Language > English", [] { frmConfig_().mnuLangue(0).press(); })
        .act("Unit > US", [] { frmConfig_().mnuUnitSystem(1).press(); })
        .wait("English and US units", [] { return Program_Settings.Current_Language == 0 && Program_Settings.Unit_System == 1; }, 10000);
    journey::Connect(j, p);
    j.act("the trace marked", [&mark] { mark = trace_count(); })
        .wait("late replies traced", [&] { return late_lines() >= 2; }, 20000)
        .act("File > Open, the hand-edited file", [&] {
            p.boxes().push_file(damaged);
            sweep::click_menu(frmConfig_().mnuFileOpen.get());
        }, "open")
        .wait("message 69 answered", [&] { return j.returned("open"); }, 20000)
        .act("the trace marked again", [&mark] { mark = trace_count(); })
        .wait("more late replies traced after it", [&] { return late_lines() >= 2; }, 20000);
    journey::Disconnect_And_Wait(j, "connect");
    EXPECT_TRUE(j.run(modKestrelOn::Exit_Application, 90000));
    EXPECT_TRUE(std::any_of(p.boxes().seen.begin(), p.boxes().seen.end(), [](const sweep::Box_Seen& b) { return b.numbers.contains(69) || b.text.contains("hand_edited.krx"); }))
        << "no message 69";
    const QStringList lines = trace_lines(0);
    const QString failure = QString::fromUtf8("Fichier de configuration illisible: hand_edited.krx");
    EXPECT_GE(lines.filter(QString::fromUtf8("Réponse tardive")).size(), 4);
    for (const QString& line : lines)
        if (line.contains(QString::fromUtf8("Code d'erreur")) && !line.contains(failure))
            ADD_FAILURE() << "a line carries an error not its own: " << line.toStdString();
    // The failure is traced once, with its own error: a number that is none.
    const QStringList failed = lines.filter(failure);
    ASSERT_EQ(failed.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(failed[0].contains(QString::fromUtf8("Code d'erreur : 13"))) << failed[0].toStdString();
}
