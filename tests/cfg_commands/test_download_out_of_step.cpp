// A whole download set aside because a stray line put the link out of step, as a user meets it:
// standard edition, "Connecter", "Oui" to the download, a module that sends one line more after
// the reply of one query (at once or some milliseconds later), once or after every reply. Once
// the link is back in step the download is read again; when that read is not whole either, the
// download ends as a cut-off does, told as out of step: message 144 naming a block, the
// configuration in use kept and shown, nothing of the module's claimed, and a later upload sends
// what the window shows once the user confirmed it (message 146). Judged
// by the simulator's frames and what the window shows and uploads.
#include "commands_fixture.h"

#include "link/clsDULoad.h"
#include "texts/clsLanguageProcess.h"

#include <gtest/gtest.h>

namespace {

// The blocks of a download in the order they are read, in English words.
const QStringList Download_Blocks{"calibration",        "hardware",          "idle (relay 1)",     "idle (relay 2)",
                                  "idle (relay 3)",     "idle (relay 4)",    "start",              "auxiliary",
                                  "auxiliary (pulses)", "auxiliary (alarm)", "auxiliary (climate)", "multiplex",
                                  "general",            "RF"};

// The module's image, with a vehicle number and an installation date of its own.
Config_Image Module_Image() {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.General.NSER = "V100";
    image.Config.Start.STDU = 33;
    image.Calibration.INDA = {"2021-05-20", "14:03:09"};
    return image;
}

}  // namespace

TEST_F(CommandsTest, ADownloadOutOfStepIsReadAgainOrEndsAsACutOff) {
    struct Case {
        const char* key;   // the query whose reply the stray line follows
        const char* text;  // the stray line
        double after_ms;   // how long after the reply
        bool every;        // after every reply of the query, else after the first one only
        const char* from;  // the block of the query, in words: a read set aside ends there or later
        bool upload;       // "-->MODULE" after it (an upload takes seconds: a few cases)
    };
    const Case cases[] = {
        {"RPMR?", "1", 0, false, "hardware", true},
        {"RPMR?", "1", 0, true, "hardware", false},
        {"AVDL?", "0", 5, false, "general", false},
        {"AVDL?", "0", 5, true, "general", true},
        {"SASR?", "3", 0, false, "start", false},
        {"SASR?", "3", 0, true, "start", false},
        {"CLTR?3", "1", 20, false, "auxiliary (climate)", false},
        {"CLTR?3", "1", 20, true, "auxiliary (climate)", true},
    };
    // Replies 1 ms after the frame, as the simulator program's.
    run_.sim().set_latency_ms(1);
    const Config_Image module = Module_Image();
    // What a download on a clean link reads.
    frmConfig& f = Window(EditionKind::Standard);
    Module_Holds(module);
    Connect(forms::vbOK);
    ASSERT_EQ(prompts(), QStringList{prompt(12)});
    const Config_Image clean = Current_Config;
    ASSERT_EQ(clean.Config.General.NSER, "V100");
    SetupComm().Close_Communication();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text + "@" + std::to_string(int(c.after_ms)) +
                     (c.every ? " after every reply" : " once"));
        Current_Config = modKestrelOn::Default_Config_Image();  // "Nouvelle configuration"
        CollectProcess().Show_Configuration(Current_Config.Config);
        const Config_Image in_use = Current_Config;
        const QString caption = f.staKrx->Panels(6).Text();
        const QString install_date = f.lblInstallDate->Caption();
        Module_Holds(module);
        run_.sim().set_extra_line(c.key, c.text, c.after_ms, c.every ? 0 : 1);
        run_.sim().clear_frames();
        answers_.msgboxes.clear();
        Connect(forms::vbOK);
        run_.sim().clear_extra_line(c.key);
        ASSERT_NE(Program_State.Connected, vb::False);

        // The download went out twice, the board test between: the link brought back in step.
        const QStringList sent = command_frames();
        const QString first_query = sent.value(sent.indexOf("RMAX?"));
        ASSERT_EQ(first_query, "RMAX?") << sent.join(' ').toStdString();
        const qsizetype first = sent.indexOf("RMAX?"), second = sent.indexOf("RMAX?", first + 1);
        ASSERT_GT(second, first) << sent.join(' ').toStdString();
        EXPECT_TRUE(sent.mid(first, second - first).contains("TEST?"));
        EXPECT_EQ(sent.count("RMAX?"), 2);

        if (!c.every) {
            // Read whole the second time: the module's image, silently.
            EXPECT_EQ(prompts(), QStringList{prompt(12)});
            EXPECT_TRUE(Current_Config == clean);
            EXPECT_EQ(f.txtnewNserie->Text(), "V100");
            EXPECT_EQ(CollectProcess().Collect_Configuration().Start.STDU, 33);
            EXPECT_EQ(f.lblInstallDate->Caption(), "2021-05-20");
        } else {
            // Not whole either: message 144 (the module answered, out of step) names a block from
            // the stray line's on, and the window goes on showing the configuration in use,
            // claiming nothing of the module.
            ASSERT_EQ(prompts().size(), 2);
            EXPECT_EQ(prompts()[0], prompt(12));
            QStringList ends;
            for (const QString& b : Download_Blocks.mid(Download_Blocks.indexOf(c.from)))
                ends << prompt(clsDULoad::Download_Out_Of_Step_Message).arg(b);
            EXPECT_TRUE(ends.contains(prompts()[1])) << prompts()[1].toStdString();
            EXPECT_TRUE(Current_Config == in_use);
            EXPECT_EQ(f.txtnewNserie->Text(), in_use.Config.General.NSER);
            EXPECT_EQ(f.lblInstallDate->Caption(), install_date);
            EXPECT_EQ(f.staKrx->Panels(6).Text(), caption);
        }
        EXPECT_EQ(f.staKrx->Panels(1).Text(), LanguageProcess().ConnectString);  // the link is up
        EXPECT_TRUE(f.mnuUpload->Enabled());
        EXPECT_TRUE(f.fraVersion->Visible());

        if (!c.upload) {
            SetupComm().Close_Communication();
            continue;
        }
        // "-->MODULE", "Oui": the upload sends what the window shows, the module's own values
        // after a whole read, the configuration in use (which message 144 named so) otherwise,
        // once the user has been told it was not read from this module (message 146).
        const QString shown = f.txtnewNserie->Text();
        run_.sim().clear_frames();
        answers_.msgboxes.clear();
        answers_.push_msgbox(forms::vbOK);
        if (c.every) answers_.push_msgbox(forms::vbOK);
        f.mnuUpload_Click();
        const QStringList asked = c.every ? QStringList{prompt(146), prompt(13)} : QStringList{prompt(13)};
        EXPECT_EQ(prompts(), asked);
        EXPECT_TRUE(command_frames().contains("NSER" + shown)) << command_frames().join(' ').toStdString();
        if (!c.every) {
            // The module holds its own values still.
            run_.sim().with_lock([&] {
                const modsim::ParamStore& s = *modsim::param_store(run_.sim());
                EXPECT_EQ(s.vehicle_number(), "V100");
                EXPECT_EQ(s.value(*command_catalogue::Find("STDU")), 33);
                return 0;
            });
        }
        SetupComm().Close_Communication();
    }
}

// A tab's download ("-->ORDI" on GÉNÉRALE) as a user meets it, a line more once after its
// second-to-last reply while the last reply comes late (the line is taken for it; the real one
// comes after the download's last exchange): the tab is read again once the link is back in
// step and shows the module's values, silently. After every reply of that query: message 144,
// and the tab keeps what it showed. Judged by what the tab shows and the frames the module got.
TEST_F(CommandsTest, ATabDownloadWithALineMoreIsReadAgainThroughTheWindow) {
    frmConfig& f = Window(EditionKind::Standard);
    Module_Holds(Module_Image());
    Connect(forms::vbOK);
    ASSERT_EQ(f.txtnewNserie->Text(), "V100");
    f.tabConfig->setSelectedIndex(1);
    // The module's general block changes behind the window: its number, then the tab's queries.
    Config_Image changed = Module_Image();
    changed.Config.General.NSER = "V200";
    Module_Holds(changed);
    run_.sim().clear_frames();
    f.cmdDownload_Click();
    ASSERT_EQ(f.txtnewNserie->Text(), "V200");
    QStringList queries;
    for (const QString& q : command_frames())
        if (q.contains('?') && q != QLatin1String("TEST?")) queries << q;
    ASSERT_GE(queries.size(), 2);
    const QString before_last = queries[queries.size() - 2], last = queries.back();
    for (const bool every : {false, true}) {
        SCOPED_TRACE((every ? "a line more after every reply of " + before_last
                            : "a line more once after " + before_last + ", " + last + " answered late")
                         .toStdString());
        changed.Config.General.NSER = every ? "V400" : "V300";
        Module_Holds(changed);
        run_.sim().set_extra_line(before_last.toLatin1(), "1", 5, every ? 0 : 1);
        if (!every) run_.sim().set_command_latency_ms(last.toLatin1(), 30, 1);
        run_.sim().clear_frames();
        answers_.msgboxes.clear();
        f.cmdDownload_Click();
        run_.sim().clear_extra_line(before_last.toLatin1());
        run_.sim().set_command_latency_ms(last.toLatin1(), -1);
        const QStringList sent = command_frames();
        EXPECT_EQ(sent.count(last), 2) << sent.join(' ').toStdString();
        if (!every) {
            EXPECT_EQ(prompts(), QStringList{}) << prompts().join(" | ").toStdString();
            EXPECT_EQ(f.txtnewNserie->Text(), "V300");
            EXPECT_EQ(Current_Config.Config.General.NSER, "V300");
        } else {
            ASSERT_EQ(prompts().size(), 1);
            EXPECT_EQ(prompts()[0], prompt(clsDULoad::Download_Out_Of_Step_Message).arg("general"));
            EXPECT_EQ(f.txtnewNserie->Text(), "V300");
            EXPECT_EQ(Current_Config.Config.General.NSER, "V300");
        }
    }
}
