// Set commands the module refuses ("ERRO": a value it does not take, a set within its wake-up
// time) during an upload, as a user meets them: the tab's upload button, the tab's upload on
// leaving it, the whole image's upload. Each time message 140 names the refused parameters as
// the user knows them (the tab, the field, its relay or output), each refusal is traced with its
// command, the module keeps its own value, and the window's value counts as not yet in the
// module, so the next upload sends it again. A module that refuses every set command gets a
// message that names the first eight and counts the others.
#include "commands_fixture.h"
#include "message_counts.h"

#include "link/clsDULoad.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"
#include "texts/block_words.h"
#include "texts/message_lines.h"

#include <QDir>
#include <QSet>
#include <map>
#include <gtest/gtest.h>

namespace {

QString Refused_Prompt(const QString& commands) {
    return modErrInfo::Message_For(Transfer_Result::Refused_Message, 0).Prompt.arg(commands);
}

QStringList Refusals_Traced() {
    return textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()).filter(QString::fromUtf8("Commande refusée"));
}

}  // namespace

TEST_F(CommandsTest, ParametersTheModuleRefusesAreNamedAndSentAgain) {
    frmConfig& f = Window(EditionKind::RF);
    QDir().mkpath(paths::sub_folder("Temp"));  // where the trace file goes
    Config_Image module = modKestrelOn::Default_Config_Image();
    module.Config.General.NSER = "MOD1";
    Module_Holds(module);
    Connect(forms::vbOK);
    ASSERT_EQ(Current_Config.Config.General.NSER, "MOD1");
    const auto held = [&] { return run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->vehicle_number(); }); };
    run_.sim().set_reply("NSER", "ERRO\r");  // the module refuses the vehicle number
    f.tabConfig->setSelectedIndex(1);
    f.txtnewNserie->setText("NEW1");
    const QString refused = Refused_Prompt("General, vehicle number");

    // The tab's button.
    answers_.msgboxes.clear();
    f.cmdUpload_Click();
    EXPECT_EQ(prompts(), QStringList{refused});
    EXPECT_EQ(held(), "MOD1");
    EXPECT_EQ(Current_Config.Config.General.NSER, "MOD1");
    EXPECT_EQ(Refusals_Traced().size(), 1);

    // Leaving the tab: message 38, Yes, then the refusal; leaving it again asks again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        answers_.msgboxes.clear();
        answers_.push_msgbox(forms::vbYes);
        Press_Another_Tab();
        EXPECT_EQ(prompts(), (QStringList{prompt(38), refused})) << attempt;
        EXPECT_EQ(Current_Config.Config.General.NSER, "MOD1") << attempt;
    }

    // The whole image: message 13, then the refusal (no block was cut off: nothing else to say).
    const Config_Image before = Current_Config;
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    f.mnuUpload_Click();
    EXPECT_EQ(prompts(), (QStringList{prompt(13), refused}));
    EXPECT_TRUE(Current_Config == before);
    EXPECT_EQ(held(), "MOD1");
    EXPECT_EQ(Refusals_Traced().size(), 4);
    EXPECT_TRUE(Refusals_Traced().last().endsWith(
        QString::fromUtf8("Commande refusée par le module: Générale, numéro de véhicule (NSERNEW1)")))
        << Refusals_Traced().last().toStdString();
    const auto blocks = DULoad().Last_Transfer().blocks;
    for (const clsDULoad::Block_Outcome& o : blocks)
        EXPECT_EQ(o.Received, o.Block != command_catalogue::Block::GEN) << command_catalogue::Block_Name(o.Block).toStdString();

    // Once the module takes it, the kept change reaches it and the tab counts as unchanged.
    run_.sim().clear_reply("NSER");
    answers_.msgboxes.clear();
    f.cmdUpload_Click();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(" | ").toStdString();
    EXPECT_EQ(held(), "NEW1");
    EXPECT_EQ(Current_Config.Config.General.NSER, "NEW1");
}

TEST_F(CommandsTest, AModuleRefusingEverySetCommandGetsAMessageThatFits) {
    Window(EditionKind::Standard);
    QDir().mkpath(paths::sub_folder("Temp"));
    Module_Holds(modKestrelOn::Default_Config_Image());
    Connect(forms::vbOK);
    run_.sim().with_lock([&] { run_.sim().options_locked().set_reply = "ERRO"; });
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    frmConfig_().mnuUpload_Click();
    ASSERT_EQ(prompts().size(), 2) << prompts().join(" | ").toStdString();
    EXPECT_EQ(prompts()[0], prompt(13));

    // Every command the upload sent was refused, but the wake-ups, whose replies are not examined.
    const QStringList refused = DULoad().Last_Transfer().Refused_Commands();
    QStringList sent;
    for (const QString& f : command_frames())
        if (!f.contains('?') && f != command_catalogue::Wake_Up && f != command_catalogue::Board_Test) sent << f;
    EXPECT_EQ(refused, sent);
    EXPECT_GT(refused.size(), 150);

    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        const QStringList names = DULoad().Last_Transfer().Refused_Parameters(language);
        // Each value once, named by where the user sets it, never by its command.
        EXPECT_GT(names.size(), 100);
        EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
        for (const QString& n : names) {
            for (const QString& command : refused) EXPECT_FALSE(n.contains(command)) << n.toStdString();
            if (language == 1) {
                EXPECT_FALSE(n.contains(QStringLiteral(" :"))) << n.toStdString();
            }
        }
        const Message_Info m = DULoad().Last_Transfer().Refused_Message_Info(language);
        const QString more = language == 1 ? QStringLiteral("et %1 autres") : QStringLiteral("and %1 more");
        const QStringList first = names.mid(0, Transfer_Result::Refused_Named);
        EXPECT_EQ(m.Prompt, modErrInfo::Message_For(Transfer_Result::Refused_Message, language)
                                .Prompt.arg(first.join("\r\n") + "\r\n" + more.arg(names.size() - first.size())));
        if (language == 0) {
            EXPECT_EQ(prompts()[1], m.Prompt);
        }
    }
    // The names of the whole upload's first values, in the order sent.
    EXPECT_EQ(DULoad().Last_Transfer().Refused_Parameters(1).mid(0, 3),
              (QStringList{QString::fromUtf8("Normalisation, facteur RPM"),
                           QString::fromUtf8("Normalisation (température EXT.), décalage"),
                           QString::fromUtf8("Normalisation (température INT.), décalage")}));
}

// An upload whose replies stay out of step, as a user meets it ("Télécharger" > "Vers la carte"):
// a line more after every reply of one set command (a module that repeats itself there), the
// command after it refused or not. The upload stops out of step; what the program cannot know is
// told as such: no refusal is named (the outcomes after the line are not confirmed: neither taken
// nor refused), and message 145 says what the module received, what is not confirmed (with the
// part it stopped in: none of its values confirmed, those sent not confirmed, the rest not sent)
// and what was not sent, judged by the frames the module got.
TEST_F(CommandsTest, AnUploadThatStaysOutOfStepTellsWhatIsNotConfirmedAndNamesNoRefusal) {
    using B = command_catalogue::Block;
    Window(EditionKind::Standard);
    Module_Holds(modKestrelOn::Default_Config_Image());
    Connect(forms::vbOK);
    LanguageProcess().LanguageID = 1;
    // The calibration block's sixth set command: the five before it reach the module.
    QString calibration_sixth;
    int sends = 0;
    for (const command_catalogue::Step& s : command_catalogue::Plan(B::CAL, command_catalogue::Direction::Up))
        if (s.send && ++sends == 6) calibration_sixth = QLatin1String(s.row->set);
    ASSERT_FALSE(calibration_sixth.isEmpty());
    const struct {
        QString after;  // the set command whose every reply a line more follows
        const char* line;
        double ms;
        const char* refused;  // the module refuses this one; nullptr: none
    } cases[] = {
        {"AVSW", "OK", 5, "AVDL"},
        {"AVSW", "OK", 20, "AVDL"},
        {"CLHT", "OK", 10, "CLCT"},
        {"CLHT", "ERRO", 5, nullptr},
        {calibration_sixth, "OK", 5, nullptr},
    };
    const auto top = [](B b) { return b == B::PO || b == B::AL || b == B::CL ? B::AUX : b; };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.after + " then \"" + c.line + "\" " + QString::number(c.ms) + " ms after each reply").toStdString());
        Module_Holds(modKestrelOn::Default_Config_Image());
        run_.sim().set_extra_line(c.after.toLatin1(), c.line, c.ms, 0);
        if (c.refused) run_.sim().set_reply(c.refused, "ERRO\r");
        run_.sim().clear_frames();
        answers_.msgboxes.clear();
        answers_.push_msgbox(forms::vbOK);
        frmConfig_().mnuUpload_Click();
        run_.sim().clear_extra_line(c.after.toLatin1());
        if (c.refused) run_.sim().clear_reply(c.refused);
        ASSERT_EQ(DULoad().Last_Transfer().end, Transfer_Result::End::Out_Of_Step);
        EXPECT_EQ(DULoad().Last_Transfer().Refused_Commands(), QStringList{});
        EXPECT_FALSE(DULoad().Last_Transfer().vehicle_number_taken.has_value());

        // The part it stopped in is the one of the line more; the set commands each part sent.
        std::optional<B> stop = Block_Of_Frame(c.after + "0");
        ASSERT_TRUE(stop.has_value());
        stop = top(*stop);
        std::map<B, QSet<QString>> sent;
        for (const QString& frame : command_frames())
            if (const auto b = Block_Of_Frame(frame)) sent[top(*b)].insert(frame);
        QStringList received, unconfirmed, not_sent;
        QString stopped;
        bool after = false;
        for (const B b : clsDULoad::Image_Upload_Order()) {
            const QString words = texts::Block_In_Words(command_catalogue::Block_Name(b), true);
            const int of = clsDULoad::Part_Set_Commands(command_catalogue::Block_Name(b), false);
            const int n = static_cast<int>(sent[b].size());
            if (b == *stop) {
                // Its outcomes not confirmed, it is among those not confirmed too.
                stopped = texts::Part_Outcome_In_Words(words, 0, n, of - n, of, true);
                unconfirmed << words;
                after = true;
            } else if (!after) {
                received << words;
            } else if (n > 0) {
                unconfirmed << texts::Part_Outcome_In_Words(words, 0, n, of - n, of, true);
            } else {
                not_sent << words;
            }
        }
        const auto list = [](const QStringList& l) { return l.isEmpty() ? QStringLiteral("aucun") : l.join(QStringLiteral(", ")); };
        // Its lines kept short enough for the box.
        EXPECT_EQ(prompts(),
                  (QStringList{prompt(13), texts::Lines_Within(prompt(145).arg(list(received), list(unconfirmed), stopped, list(not_sent)))}));
        EXPECT_EQ(message_counts::Contradictions(prompts().value(1), true), QStringList{});
    }
}
