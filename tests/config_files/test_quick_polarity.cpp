// The quick edition's input polarity through its window, against the module simulator: what the
// "Polarité d'entrées" boxes show after a configuration is saved and opened again is what the
// file holds and what the general tab's upload sends. The charger preset makes input 0 positive
// and input 2 negative; a ticked "Négative" box is a set bit of the polarity the boxes show,
// which the file line and the module's IPOL hold inverted (255: every box clear).
#include "quick_session.h"

#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"

using namespace quick_session;

namespace {

// The value line that follows the polarity label in a .krx file.
QString polarity_line(const QString& path) {
    const QStringList lines = textfile::read_lines(path).value_or(QStringList());
    const int at = static_cast<int>(lines.indexOf(QString::fromUtf8("Polarité des entrées")));
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QString();
}

}  // namespace

TEST(QuickPolarity, WhatTheBoxesShowIsWhatTheFileHoldsAndWhatIsUploaded) {
    Session session;
    ASSERT_NO_FATAL_FAILURE(session.Start());
    forms::ScriptedAnswerer& answers = session.answers;
    modsim::SimRunner& sim = session.sim();
    frmConfig& f = frmConfig_();

    // The module's image is downloaded (IPOL 255: every box clear).
    click_tab(f.tabConfig, 1);
    ASSERT_TRUE(f.fraInpPolar->Visible());
    EXPECT_EQ(ticked(f), "");

    struct Case {
        const char* what;
        int tick;              // a box the user ticks first (-1: none)
        const char* file;      // the file's polarity line
        const char* shown;     // the ticked boxes after opening the file again
    };
    const Case cases[] = {
        {"every box clear", -1, "251", "INP2"},
        {"INP3 ticked too", 3, "243", "INP2 INP3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tick >= 0) click(f.chkInpPolar(c.tick));
        const QString path = QDir(paths::sub_folder("ConfigData")).filePath(QString("polarity%1.krx").arg(++n));
        answers.push_file(path);
        testenv::click_menu(f, f.mnuFile, f.mnuFileSaveAs);
        EXPECT_EQ(polarity_line(path), c.file);

        answers.push_file(path);
        testenv::click_menu(f, f.mnuFile, f.mnuFileOpen);
        EXPECT_EQ(ticked(f), c.shown);
        EXPECT_EQ(QString::number(Current_Config.Config.General.IPOL), c.file);

        sim.sim().clear_frames();
        {
            testenv::Poll_Stopper stop_poll;
            click(f.cmdUpload);
        }
        EXPECT_TRUE(frame_texts(sim).contains(QString("IPOL") + c.file)) << frame_texts(sim).join(" ").toStdString();
        EXPECT_EQ(session.module_value("IPOL"), QString(c.file).toLongLong());
    }
    // Message 12, then before each upload 146 (the configuration was opened from a file, not read
    // from the module), answered OK: no failure on the way.
    ASSERT_GE(answers.msgboxes.size(), 1u);
    for (size_t i = 1; i < answers.msgboxes.size(); ++i)
        EXPECT_EQ(answers.msgboxes[i].prompt, modErrInfo::Message_For(146, LanguageProcess().LanguageID).Prompt);
}
