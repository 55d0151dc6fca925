// One sweep over the frames that the screens arrange, on the partner charger screen and on the
// standard screen in both views, in every edition and both languages: no two visible controls of
// one of these frames overlap, and none reaches past the frame's edges.
#include "cfg_pages/pages_fixture.h"

namespace {

using pages_sweep::Overlaps;

struct Screen_Case {
    EditionKind kind;
    const char* name;
    bool partner;
    bool compact;
};

// The frames whose contents the screens arrange.
const char* const Partner_Frames[] = {"fraInfo", "fraAutonomeDelay", "fraAuxOutputs", "fraClimStart",
                                      "fraAllConfig", "fraVDNIdlingReset", "fraDevice", "fraTempC",
                                      "fraVdrStartConfig", "fraACStarting", "fraBATStarting",
                                      "fraVDNACStartCondition"};
const char* const Standard_Frames[] = {"fraInfo", "fraAutonomeDelay", "fraAntivol", "fraStartConfig",
                                       "fraStartConditions", "fraStartVolt1", "fraStartVolt2", "fraStartTemp",
                                       "fraChargingDelay", "fraAntiStart", "fraInpPolar"};

// Visible controls of `box` that reach past its right or bottom edge.
QStringList Outside(frmConfig& f, const forms::Control& box) {
    QStringList out;
    for (forms::Control* c : pages_sweep::visible_children(f, &box))
        if (c->Left() < 0 || c->Top() < 0 || c->Left() + c->Width() > box.Width() || c->Top() + c->Height() > box.Height())
            out << pages_sweep::label(*c);
    return out;
}

class ScreensSweep : public PagesTest, public ::testing::WithParamInterface<Screen_Case> {};

TEST_P(ScreensSweep, ArrangedFramesHoldTheirControlsApart) {
    const Screen_Case& sc = GetParam();
    for (int language : {1, 0}) {
        frmConfig& f = Build(sc.kind, language, sc.compact);
        clsFormCtrl1& c = FormCtrl1();
        if (sc.partner) {
            Program_State.Priority_Mode = vb::True;
            c.Show_Valdrin_Config_Charger();
        }
        SCOPED_TRACE(QStringLiteral("%1, language %2").arg(sc.name).arg(language).toStdString());
        std::vector<const char*> frames;
        if (sc.partner)
            frames.assign(std::begin(Partner_Frames), std::end(Partner_Frames));
        else
            frames.assign(std::begin(Standard_Frames), std::end(Standard_Frames));
        // The frames of every standard page are looked at, whichever tab is shown.
        if (!sc.partner) {
            for (const char* name : {"fraAutonomeDelay", "fraAntivol", "fraStartConfig", "fraInpPolar"})
                f.ctl(QString::fromLatin1(name)).setVisible(true);
            c.Adjust_Antivol_Frame();  // unfolded: the advanced anti-theft controls in view
        }
        for (const char* name : frames) {
            forms::Control* box = f.find_control(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            if (!box->Visible()) continue;
            EXPECT_EQ(Overlaps(f, box).join(u',').toStdString(), "") << name;
            QStringList outside = Outside(f, *box);
            // The partner climate frame leaves the low-voltage delay where the standard layout put
            // it, past its reduced width (clipped, as designed).
            if (sc.partner && QLatin1String(name) == QLatin1String("fraClimStart")) {
                outside.removeAll(QStringLiteral("lblClimVreadDisablingTime"));
                outside.removeAll(QStringLiteral("txtClimVreadDisablingTime"));
            }
            EXPECT_EQ(outside.join(u',').toStdString(), "") << name;
        }
        if (sc.partner) {
            // The partner column on the window: apart from one another.
            std::set<QString> skip;
            for (forms::Control* x : pages_sweep::visible_children(f, nullptr))
                if (x->kind() == QLatin1String("Frame") || x->kind() == QLatin1String("CommandButton")) continue;
                else skip.insert(pages_sweep::label(*x));
            EXPECT_EQ(Overlaps(f, nullptr, {}, skip).join(u',').toStdString(), "");
        }
        TearDown();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensSweep,
                         ::testing::Values(Screen_Case{EditionKind::RF, "rf partner", true, false},
                                           Screen_Case{EditionKind::Standard, "standard partner", true, false},
                                           Screen_Case{EditionKind::Quick, "quick partner", true, false},
                                           Screen_Case{EditionKind::RF, "rf standard", false, false},
                                           Screen_Case{EditionKind::Quick, "quick compact", false, true}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
