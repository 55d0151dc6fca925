// The quick edition's charger preset at a save, as its user meets it against the module
// simulator: "Sauvegarder Sous" forces the preset (input 0 positive and input 2 negative, input 2
// an inverted idle input and no stop input, the charger's relays, start signal 2 and multiplex,
// OUT3 out of the output functions, OUT4 the ignition-CAN output), and the tabs show the forced
// values the moment the save applies them. Leaving the tabs afterwards asks nothing (the user
// changed nothing the configuration in use does not hold), and the file, the tabs and what an
// upload sends are one configuration.
#include "quick_session.h"

#include "config_window/clsCollectProcess.h"

#include <QTemporaryDir>

using namespace quick_session;

namespace {

constexpr int Timer = 12, Ignition_CAN = 13, Dodge_Stop = 20, None = 22;

// The lines in which the configuration files of two images differ (the file's own name aside).
QStringList file_differences(const Config_Image& a, const Config_Image& b) {
    QTemporaryDir dir;
    const QString pa = dir.filePath("a.krx"), pb = dir.filePath("b.krx");
    modKRXFiling::Write_Config_File(pa, a);
    modKRXFiling::Write_Config_File(pb, b);
    const QStringList la = textfile::read_lines(pa).value_or(QStringList());
    const QStringList lb = textfile::read_lines(pb).value_or(QStringList());
    QStringList out;
    for (qsizetype k = 0; k < std::max(la.size(), lb.size()); ++k) {
        const QString x = k < la.size() ? la[k] : QString(), y = k < lb.size() ? lb[k] : QString();
        if (x != y && !x.startsWith(QLatin1String("Nom du fichier"))) out << QStringLiteral("line %1: %2 / %3").arg(k + 1).arg(x, y);
    }
    return out;
}

}  // namespace

TEST(QuickSave, TheTabsShowWhatTheSaveForcesAndLeavingThemAsksNothing) {
    Session session;
    ASSERT_NO_FATAL_FAILURE(session.Start());
    forms::ScriptedAnswerer& answers = session.answers;
    frmConfig& f = frmConfig_();

    struct Case {
        const char* what;
        int out3, out4;  // the functions the user picks for OUT3 and OUT4 first (-1: none)
    };
    const Case cases[] = {
        {"nothing edited", -1, -1},
        {"OUT4 timer", -1, Timer},
        {"OUT4 none", -1, None},
        {"OUT3 timer, OUT4 dodge stop", Timer, Dodge_Stop},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click_tab(f.tabConfig, 4);
        if (c.out3 >= 0) f.cboOUT(2).setListIndex(c.out3);
        if (c.out4 >= 0) f.cboOUT(3).setListIndex(c.out4);
        ASSERT_TRUE(c.out3 < 0 || f.cboOUT(2).ListIndex() == c.out3);
        ASSERT_TRUE(c.out4 < 0 || f.cboOUT(3).ListIndex() == c.out4);
        const size_t asked = answers.msgboxes.size();

        const QString path = QDir(paths::sub_folder("ConfigData")).filePath(QString("charger%1.krx").arg(++n));
        answers.push_file(path);
        testenv::click_menu(f, f.mnuFile, f.mnuFileSaveAs);
        ASSERT_TRUE(QFileInfo::exists(path));

        // The tabs show the preset at once.
        EXPECT_EQ(ticked(f), "INP2");
        EXPECT_EQ(f.cboOUT(3).ListIndex(), Ignition_CAN);
        EXPECT_TRUE(c.out3 < 0 || f.cboOUT(2).ListIndex() == None) << f.cboOUT(2).ListIndex();
        // The file holds what the tabs show, and that is the configuration in use.
        Config_Image shown = Current_Config;
        shown.Config = CollectProcess().Collect_Configuration();
        const Config_Image saved = modKRXFiling::Read_Config_File(path);
        EXPECT_EQ(file_differences(saved, shown), QStringList());
        EXPECT_EQ(file_differences(Current_Config, shown), QStringList());
        EXPECT_TRUE(saved.Config.Auxiliary.ICOM & 0x08);
        EXPECT_FALSE(saved.Config.Auxiliary.TMOM & 0x0C);
        EXPECT_FALSE(saved.Config.Auxiliary.DSOM & 0x08);

        // Leaving each tab (the one on screen too) asks nothing.
        for (int tab : {1, 2, 3, 4, 4}) click_tab(f.tabConfig, tab);
        EXPECT_EQ(answers.msgboxes.size(), asked) << answers.prompts().join('\n').toStdString();
    }

    // The whole upload sends what the last file holds.
    const Config_Image saved = modKRXFiling::Read_Config_File(QDir(paths::sub_folder("ConfigData")).filePath(QString("charger%1.krx").arg(n)));
    for (int k = 0; k < 4; ++k) answers.push_msgbox(forms::vbOK);
    {
        testenv::Poll_Stopper stop_poll;
        testenv::click_menu(f, f.mnuUpDownload, f.mnuUpload);
    }
    for (const char* mnemonic : {"IPOL", "DMAP", "CONI", "INVI", "SINP", "ICOM", "TMOM", "DSOM"}) {
        const command_catalogue::Row* row = command_catalogue::Find(QString::fromLatin1(mnemonic));
        ASSERT_NE(row, nullptr) << mnemonic;
        for (int slot = 0; slot < row->slot_count; ++slot)
            EXPECT_EQ(session.module_value(mnemonic, slot), static_cast<long long>(row->get(saved, slot, 0)))
                << mnemonic << " " << slot;
    }

    // A file made elsewhere, OUT4 a dodge-stop output: opened, it shows the preset as well, and
    // leaving the tabs asks nothing.
    Config_Image other = saved;
    other.Config.General.IPOL = 255;
    other.Config.Auxiliary.ICOM = 0;
    other.Config.Auxiliary.DSOM = 0x08;
    const QString path = QDir(paths::sub_folder("ConfigData")).filePath("other.krx");
    modKRXFiling::Write_Config_File(path, other);
    const size_t asked = answers.msgboxes.size();
    answers.push_file(path);
    testenv::click_menu(f, f.mnuFile, f.mnuFileOpen);
    EXPECT_EQ(ticked(f), "INP2");
    EXPECT_EQ(f.cboOUT(3).ListIndex(), Ignition_CAN);
    for (int tab : {1, 2, 3, 4, 4}) click_tab(f.tabConfig, tab);
    EXPECT_EQ(answers.msgboxes.size(), asked) << answers.prompts().join('\n').toStdString();
}
