// The settings file "KRX_GENCONF.ini", the client file "KRX_CLIENT.CFG" and the client code
// prompt, as start-up loads them.
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/rf_globals.h"
#include "config_window/modKRXFiling_window.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup_scan_times.h"
#include "shell/modErrorLog.h"
#include "link/default_image.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString settings_file() { return paths::app_file("KRX_GENCONF.ini"); }
QString client_file() { return paths::app_file("KRX_CLIENT.CFG"); }

class GeneralFiles : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(paths::app_folder());
        Data_Folder = paths::sub_folder("Data");
    }
    static void write(const QString& path, const QStringList& lines) { ASSERT_TRUE(textfile::write_lines(path, lines)); }
    static QStringList settings_lines(const QStringList& values) {
        // Label lines of any text: the reader takes values by position.
        return {"a", "b", "c", values.value(0), values.value(1), "d", values.value(2), "e", values.value(3),
                "f", values.value(4), "g", values.value(5)};
    }
};

}  // namespace

TEST_F(GeneralFiles, FirstStartCreatesBothFiles) {
    forms::ScriptedAnswerer answers;
    answers.push_input("AB");        // two letters: asked again
    answers.push_input("A1B");       // not letters
    answers.push_input(QString::fromUtf8("ÉtÉ"));  // not ASCII letters
    answers.push_input("");          // OK with nothing
    answers.push_input(" xYz ");     // three letters with blanks around: accepted
    ASSERT_TRUE(modKRXFiling::Load_General_Files());

    ASSERT_EQ(answers.inputs.size(), 5u);
    EXPECT_EQ(answers.inputs[0].prompt, QString::fromUtf8("Entrer 3 lettres représentant votre compagnie"));
    EXPECT_EQ(answers.inputs[0].title, "Identification de client");
    EXPECT_TRUE(answers.inputs[0].default_text.isEmpty());

    // Settings file: 13 lines with the default values on lines 4, 5, 7, 9, 11 and 13.
    const QByteArray bytes = *textfile::read_bytes(settings_file());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QStringList s = *textfile::read_lines(settings_file());
    ASSERT_EQ(s.size(), 13);
    EXPECT_EQ(s[0], "Nom du fichier: KRX_GENCONF.ini");
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^Date de création : \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(s[1]).hasMatch());
    EXPECT_EQ(s[2], QString::fromUtf8("Paramètres de communication"));
    EXPECT_EQ(s[5], QString::fromUtf8("Langue de présentation (Anglais = 0, Francoais = 1)"));
    EXPECT_EQ(s[7], QString::fromUtf8("Unité de mesure (Métrique = 0, US = 1)"));
    EXPECT_EQ(s[9], QString::fromUtf8("Période de balayage sans fil(en secondes)"));
    EXPECT_EQ(s[11], QString::fromUtf8("Durée de balayage sans fil sans clé(en secondes)"));
    EXPECT_EQ((QStringList{s[3], s[4], s[6], s[8], s[10], s[12]}),
              (QStringList{"1", "57600,N,8,1", "1", "0", "60", "30"}));
    EXPECT_TRUE(bytes.contains("Unit\xe9 de mesure (M\xe9trique"));  // single-byte accents

    // Client file: five bare lines, the code without its blanks.
    const QStringList c = *textfile::read_lines(client_file());
    EXPECT_EQ(c, (QStringList{"xYz", paths::sub_folder("Data"), paths::sub_folder("ExportData"),
                              paths::company_folder(), paths::sub_folder("ConfigData")}));
    EXPECT_EQ(Current_Client.Client_Code, "xYz");
    EXPECT_EQ(Client_File_Path, client_file());
    EXPECT_EQ(Program_Settings.Current_Language, 1);
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{60, 30}));
}

// The client code box's buttons speak the language of the settings just read (the prompt
// itself is French whatever the language): on a French first start, "Annuler", not "Cancel".
TEST_F(GeneralFiles, ClientPromptButtonsFollowTheSavedLanguage) {
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        QFile::remove(client_file());
        General_Settings s = modKestrelOn::Default_General_Settings();
        s.Current_Language = static_cast<uint8_t>(language);
        ASSERT_TRUE(modKRXFiling::Write_General_Settings(s));
        forms::ScriptedAnswerer answers;
        answers.push_input("ABC");
        ASSERT_TRUE(modKRXFiling::Load_General_Files());
        ASSERT_EQ(answers.inputs.size(), 1u);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), language == 1 ? "Annuler" : "Cancel");
    }
    forms::Use_Dialog_Language(false);
}

// Cancel at the client code prompt ends the program rather than asking forever.
TEST_F(GeneralFiles, CancelAtTheClientPromptEndsTheProgram) {
    forms::ScriptedAnswerer answers;
    answers.push_input("Q");
    answers.push_input_cancel();
    EXPECT_FALSE(modKRXFiling::Load_General_Files());
    EXPECT_EQ(answers.inputs.size(), 2u);
    EXPECT_FALSE(QFile::exists(client_file()));
}

TEST_F(GeneralFiles, ExistingFilesAreReadAsTheyStand) {
    write(settings_file(), settings_lines({"7", "9600,E,7,2", "0", "1", "125", "45"}));
    write(client_file(), {"  ABC", "d1", "d2", "d3", "d4"});
    forms::ScriptedAnswerer answers;
    ASSERT_TRUE(modKRXFiling::Load_General_Files());
    EXPECT_TRUE(answers.inputs.empty());
    EXPECT_EQ(Program_Settings.Comm_Port, 7);
    EXPECT_EQ(Program_Settings.Comm_Settings, "9600,E,7,2");
    EXPECT_EQ(Program_Settings.Current_Language, 0);
    EXPECT_EQ(Program_Settings.Unit_System, 1);
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{125, 45}));
    // The scan times went through the RF panel's boxes: element 1 the whole minutes, element 0
    // the remaining seconds.
    EXPECT_EQ(RFControlsSetup().txtRFScanPeriod1, " 2");
    EXPECT_EQ(RFControlsSetup().txtRFScanPeriod0, " 5");
    EXPECT_EQ(RFControlsSetup().txt0KeyDuration1, " 0");
    EXPECT_EQ(RFControlsSetup().txt0KeyDuration0, " 45");
    EXPECT_EQ(Current_Client.Client_Code, "ABC");
    EXPECT_EQ(Current_Client.Config_Folder, "d4");
    // Neither file is rewritten.
    EXPECT_EQ(textfile::read_lines(client_file())->at(0), "  ABC");
}

// A damaged settings file is read up to its first failing line.
TEST_F(GeneralFiles, DamagedSettingsFileReadsUpToTheFailingLine) {
    struct Case {
        QStringList lines;
        General_Settings expect;
        std::array<int16_t, 2> scan;
        int scan_count;  // scan times read
    };
    auto settings = [](uint8_t port, const char* text, uint8_t lang, uint8_t unit) {
        General_Settings g;
        g.Comm_Port = port;
        g.Comm_Settings = text;
        g.Current_Language = lang;
        g.Unit_System = unit;
        return g;
    };
    const std::vector<Case> cases = {
        // Every label edited or emptied: line 9 still gives US units.
        {{"", "", "", "3", "57600,N,8,1", "", "1", "", "1", "", "60", "", "30"}, settings(3, "57600,N,8,1", 1, 1), {60, 30}, 2},
        // Nine lines: scan times keep their values.
        {settings_lines({"2", "x", "1", "0"}).mid(0, 9), settings(2, "x", 1, 0), {11, 22}, 0},
        // A word as the language stops the reading there.
        {settings_lines({"4", "y", "un", "1", "60", "30"}), settings(4, "y", 0, 0), {11, 22}, 0},
        // Port out of the Byte range: nothing read.
        {settings_lines({"300", "z", "1", "1", "60", "30"}), settings(0, "", 0, 0), {11, 22}, 0},
        // A bad second scan time keeps the first one read.
        {settings_lines({"1", "s", "1", "0", "90", "x"}), settings(1, "s", 1, 0), {90, 22}, 1},
    };
    for (const Case& c : cases) {
        RF_Scan_Times = {11, 22};
        write(settings_file(), c.lines);
        modKRXFiling::Scan_Times_Read read;
        read.Count = -1;
        const General_Settings got = modKRXFiling::Read_General_Settings(&read);
        EXPECT_TRUE(got == c.expect) << got.Comm_Port << " " << got.Comm_Settings.toStdString() << " "
                                     << int(got.Current_Language) << " " << int(got.Unit_System);
        EXPECT_EQ(RF_Scan_Times, c.scan);
        EXPECT_EQ(read.Count, c.scan_count);
        EXPECT_FALSE(read.Repaired);
    }
    // At start-up the panel's boxes show exactly the times read: here the first one only.
    write(client_file(), {"ABC", "d1", "d2", "d3", "d4"});
    RFControlsSetup().RF_Scan_Times(0, 11);
    RFControlsSetup().RF_Scan_Times(1, 22);
    RF_Scan_Times = {11, 22};
    {
        forms::ScriptedAnswerer answers;
        ASSERT_TRUE(modKRXFiling::Load_General_Files());
    }
    EXPECT_EQ(RFControlsSetup().txtRFScanPeriod1, " 1");
    EXPECT_EQ(RFControlsSetup().txtRFScanPeriod0, " 30");
    EXPECT_EQ(RFControlsSetup().RF_Scan_Times(1), 22);
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{90, 22}));
    // A missing file gives zeros and empty text.
    QFile::remove(settings_file());
    EXPECT_TRUE(modKRXFiling::Read_General_Settings() == General_Settings{});
}

TEST_F(GeneralFiles, SettingsWrittenBackAsTheyAre) {
    General_Settings g;
    g.Comm_Port = 12;
    g.Comm_Settings = "19200,N,8,1";
    g.Current_Language = 0;
    g.Unit_System = 1;
    RF_Scan_Times = {300, 5};
    ASSERT_TRUE(modKRXFiling::Write_General_Settings(g));
    RF_Scan_Times = {0, 0};
    EXPECT_TRUE(modKRXFiling::Read_General_Settings() == g);
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{300, 5}));
    // A settings text with a line break is refused; the file stays.
    const QByteArray before = *textfile::read_bytes(settings_file());
    g.Comm_Settings = "9600\r\n,N";
    EXPECT_FALSE(modKRXFiling::Write_General_Settings(g));
    EXPECT_EQ(*textfile::read_bytes(settings_file()), before);
}

// Negative scan times come back exactly through the file, the panel's boxes, and the file again.
TEST_F(GeneralFiles, ScanTimesRoundTripThroughTheFile) {
    const int16_t values[] = {0, 1, 59, 60, 61, 125, 32767, -1, -59, -60, -61, -125, -3599, -32768};
    write(client_file(), {"ABC", "d1", "d2", "d3", "d4"});
    forms::ScriptedAnswerer answers;
    General_Settings g;
    g.Comm_Port = 1;
    g.Comm_Settings = "57600,N,8,1";
    for (int16_t v : values) {
        const std::array<int16_t, 2> want{v, int16_t(-v / 2)};
        RF_Scan_Times = want;
        for (int round = 0; round < 3; ++round) {  // three starts and exits
            ASSERT_TRUE(modKRXFiling::Write_General_Settings(g));
            RF_Scan_Times = {7, 7};
            ASSERT_TRUE(modKRXFiling::Load_General_Files());
            EXPECT_EQ(RF_Scan_Times, want) << "value " << v << ", round " << round;
            // The next exit saves what the boxes hold.
            RF_Scan_Times = {RFControlsSetup().RF_Scan_Times(0), RFControlsSetup().RF_Scan_Times(1)};
        }
        EXPECT_EQ(RFControlsSetup().RF_Scan_Times(0), v);
        EXPECT_EQ(RFControlsSetup().RF_Scan_Times(1), want[1]);
    }
    // The boxes hold whole minutes rounded down and 0 to 59 seconds.
    RFControlsSetup().RF_Scan_Times(0, -61);
    EXPECT_EQ(RFControlsSetup().txtRFScanPeriod1, "-2");
    EXPECT_EQ(RFControlsSetup().txtRFScanPeriod0, " 59");
}

// A settings file that holds the pair an earlier version saved after reading the boxes the wrong
// way round (period 3 s, key 1 s) gets the default times back once, with a trace line; any
// other pair is kept.
TEST_F(GeneralFiles, BrokenScanTimePairIsRepairedOnce) {
    write(client_file(), {"ABC", "d1", "d2", "d3", "d4"});
    const QString trace = paths::sub_folder("Temp") + "/ScanHistoric.log";
    QDir().mkpath(paths::sub_folder("Temp"));
    QFile::remove(trace);
    auto repair_lines = [&] {
        int n = 0;
        for (const QString& line : textfile::read_lines(trace).value_or(QStringList()))
            n += line.contains("Read_General_Settings") ? 1 : 0;
        return n;
    };
    struct Case {
        QString period, key;
        std::array<int16_t, 2> loaded;
        int traces;
    };
    const Case cases[] = {
        {"3", "1", {60, 30}, 1},
        {"3", "2", {3, 2}, 0},
        {"4", "1", {4, 1}, 0},
        {"60", "30", {60, 30}, 0},
    };
    for (const Case& c : cases) {
        QFile::remove(trace);
        write(settings_file(), settings_lines({"1", "57600,N,8,1", "1", "0", c.period, c.key}));
        forms::ScriptedAnswerer answers;
        ASSERT_TRUE(modKRXFiling::Load_General_Files());
        EXPECT_EQ(RF_Scan_Times, c.loaded) << c.period.toStdString() << "/" << c.key.toStdString();
        EXPECT_EQ(RFControlsSetup().RF_Scan_Times(0), c.loaded[0]);
        EXPECT_EQ(RFControlsSetup().RF_Scan_Times(1), c.loaded[1]);
        EXPECT_EQ(repair_lines(), c.traces) << c.period.toStdString() << "/" << c.key.toStdString();
        const QStringList saved = textfile::read_lines(settings_file()).value_or(QStringList());
        EXPECT_EQ(saved.value(10), QString::number(c.loaded[0]));
        EXPECT_EQ(saved.value(12), QString::number(c.loaded[1]));
    }
    // The repaired file is read as it stands on the next start: no second repair.
    QFile::remove(trace);
    write(settings_file(), settings_lines({"1", "57600,N,8,1", "1", "0", "3", "1"}));
    forms::ScriptedAnswerer answers;
    ASSERT_TRUE(modKRXFiling::Load_General_Files());
    ASSERT_TRUE(modKRXFiling::Load_General_Files());
    EXPECT_EQ(repair_lines(), 1);
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{60, 30}));
}

// Files far larger than their format are not loaded: the settings read as missing (defaults),
// the client file as unsound (the code is asked again and the file written anew).
TEST_F(GeneralFiles, OversizedFilesAreRefusedUnread) {
    QStringList padded = settings_lines({"7", "9600,E,7,2", "0", "1", "125", "45"});
    padded << QString(200 * 1024, ' ');
    write(settings_file(), padded);
    RF_Scan_Times = {11, 22};
    EXPECT_TRUE(modKRXFiling::Read_General_Settings() == General_Settings{});
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{11, 22}));

    write(settings_file(), settings_lines({"1", "57600,N,8,1", "1", "0", "60", "30"}));
    write(client_file(), {"ABC", "d1", "d2", "d3", "d4", QString(200 * 1024, 'x')});
    forms::ScriptedAnswerer answers;
    answers.push_input("KLM");
    ASSERT_TRUE(modKRXFiling::Load_General_Files());
    EXPECT_EQ(answers.inputs.size(), 1u);
    EXPECT_EQ(textfile::read_lines(client_file())->at(0), "KLM");
    EXPECT_LT(QFileInfo(client_file()).size(), 64 * 1024);
}

// The code read back must be three ASCII letters too; missing folder lines take defaults.
TEST_F(GeneralFiles, UnsoundClientFileIsRepaired) {
    write(settings_file(), settings_lines({"1", "57600,N,8,1", "1", "0", "60", "30"}));

    write(client_file(), {"12", "d1", "d2", "d3", "d4"});
    {
        forms::ScriptedAnswerer answers;
        answers.push_input("KLM");
        ASSERT_TRUE(modKRXFiling::Load_General_Files());
        EXPECT_EQ(answers.inputs.size(), 1u);
    }
    EXPECT_EQ(*textfile::read_lines(client_file()), (QStringList{"KLM", "d1", "d2", "d3", "d4"}));

    write(client_file(), {"NOP", "d1"});
    {
        forms::ScriptedAnswerer answers;
        ASSERT_TRUE(modKRXFiling::Load_General_Files());
        EXPECT_TRUE(answers.inputs.empty());
    }
    EXPECT_EQ(*textfile::read_lines(client_file()),
              (QStringList{"NOP", "d1", paths::sub_folder("ExportData"), paths::company_folder(),
                           paths::sub_folder("ConfigData")}));
}

TEST_F(GeneralFiles, ClientFileRefusesLineBreaks) {
    Client_Info c = modKRXFiling::Default_Client_Info("ABC");
    ASSERT_TRUE(modKRXFiling::Write_Client_File(c));
    c.Data_Folder = "a\nb";
    EXPECT_FALSE(modKRXFiling::Write_Client_File(c));
    EXPECT_EQ(textfile::read_lines(client_file())->size(), 5);
    EXPECT_EQ(modKRXFiling::Read_Client_File().Data_Folder, paths::sub_folder("Data"));
}

TEST(ClientCode, OnlyThreeAsciiLetters) {
    for (const char* ok : {"ABC", "abc", " aBc ", "Xyz"}) EXPECT_TRUE(modKRXFiling::Is_Valid_Client_Code(ok)) << ok;
    for (const char* bad : {"", "AB", "ABCD", "A C", "A1C", "AB-", " AB", "\tABC"})
        EXPECT_FALSE(modKRXFiling::Is_Valid_Client_Code(bad)) << bad;
    EXPECT_FALSE(modKRXFiling::Is_Valid_Client_Code(QString::fromUtf8("ÀBC")));
}

TEST(ScanTimeBoxes, LetAndGet) {
    clsRFControlsSetup& panel = RFControlsSetup();
    panel.RF_Scan_Times(0, 125);
    EXPECT_EQ(panel.txtRFScanPeriod1, " 2");
    EXPECT_EQ(panel.txtRFScanPeriod0, " 5");
    EXPECT_EQ(panel.RF_Scan_Times(0), 125);
    // Element 1 minutes, element 0 seconds: "01" : "00" is a minute, "00" : "10" ten seconds.
    panel.txt0KeyDuration1 = "01";
    panel.txt0KeyDuration0 = "00";
    EXPECT_EQ(panel.RF_Scan_Times(1), 60);
    panel.txt0KeyDuration1 = "00";
    panel.txt0KeyDuration0 = "10";
    EXPECT_EQ(panel.RF_Scan_Times(1), 10);
    panel.txt0KeyDuration1 = "1.5";
    panel.txt0KeyDuration0 = "";
    EXPECT_EQ(panel.RF_Scan_Times(1), 90);
    EXPECT_THROW(panel.RF_Scan_Times(2, 1), vb::VbError);
}

// A file the program cannot read is traced with the error that stopped its reading (13: a word
// where a number stands), and the error ends there: the next trace line carries none. The
// settings file at start-up (read up to that line), and a configuration file opened (message 69).
TEST_F(GeneralFiles, AFileNotReadIsTracedWithItsErrorAndTheErrorEndsThere) {
    QDir().mkpath(paths::sub_folder("Temp"));
    const auto trace = [] {
        const std::optional<QStringList> lines = textfile::read_lines(modErrorLog::Scan_History_Log_Path(), 1 << 20);
        return lines ? *lines : QStringList{};
    };
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* traced;
    };
    const QString krx = QDir(paths::sub_folder("ConfigData")).filePath("hand_edited.krx");
    QDir().mkpath(paths::sub_folder("ConfigData"));
    const Case cases[] = {
        {"the settings file, a word as the language",
         [&] {
             write(settings_file(), settings_lines({"4", "57600,N,8,1", "English", "1", "60", "30"}));
             write(client_file(), {"ABC", "d1", "d2", "d3", "d4"});
             forms::ScriptedAnswerer answers;
             ASSERT_TRUE(modKRXFiling::Load_General_Files());
             EXPECT_TRUE(answers.prompts().isEmpty());
         },
         "Read_General_Settings: fichier illisible"},
        {"a configuration file, a word where a number stands",
         [&] {
             // A file the program wrote, whose first number of three digits or more a hand edit
             // turned into words.
             modKRXFiling::Write_Config_File(krx, modKestrelOn::Default_Config_Image());
             std::optional<QStringList> lines = textfile::read_lines(krx, 1 << 20);
             ASSERT_TRUE(lines.has_value());
             const QRegularExpression number("^\\s*\\d{3,}\\s*$");
             for (qsizetype i = 4; i < lines->size(); ++i)
                 if (number.match((*lines)[i]).hasMatch()) {
                     (*lines)[i] = QStringLiteral("twelve hundred");
                     break;
                 }
             write(krx, *lines);
             forms::ScriptedAnswerer answers;
             Config_Image image = modKestrelOn::Default_Config_Image();
             EXPECT_FALSE(modKRXFiling::Read_Config_File_Into(krx, image));
             ASSERT_EQ(answers.prompts().size(), 1);
             EXPECT_TRUE(answers.prompts()[0].startsWith("hand_edited.krx")) << answers.prompts()[0].toStdString();
         },
         "Fichier de configuration illisible: hand_edited.krx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err().Clear();
        const qsizetype before = trace().size();
        c.read();
        EXPECT_EQ(vb::Err().Number, 0) << "an error left standing: " << vb::Err().Description.toStdString();
        modErrorLog::Write_Scan_History_Log(QStringLiteral("the next line"));
        const QStringList lines = trace().mid(before);
        ASSERT_GE(lines.size(), 2);
        const QStringList told = lines.filter(QString::fromUtf8(c.traced));
        ASSERT_EQ(told.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromUtf8("Code d'erreur : 13")) && told[0].contains("Type mismatch"))
            << told[0].toStdString();
        EXPECT_TRUE(lines.last().endsWith("the next line")) << lines.last().toStdString();
        EXPECT_FALSE(lines.last().contains(QString::fromUtf8("Code d'erreur"))) << lines.last().toStdString();
    }
}
