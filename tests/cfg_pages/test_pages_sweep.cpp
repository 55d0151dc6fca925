// One sweep over every tab of every edition, in French and English and in both views: the page
// frames of the tab stand inside the tab strip's page area and start near its top (no empty band
// above them), and no two visible controls of a container that the page layouts arrange overlap,
// except where a layout lays one over another.
#include "pages_fixture.h"

namespace {

using pages_sweep::Overlaps;

struct Sweep_Case {
    EditionKind kind;
    const char* name;
    int tabs;
    bool compact;
};

// The containers whose contents the page layouts arrange, with the pairs that lie over each
// other by design.
struct Container_Rule {
    const char* name;
    std::set<QString> allowed;
    std::set<QString> parked = {};  // wait outside the frame's edge until the frame grows
};

const Container_Rule Page_Containers[] = {
    {"fraGenConfig", {}},
    {"fraAllConfig", {}},
    {"fraInputPos", {}},
    {"fraANInputs", {}},
    {"fraTempC", {}},
    {"fraAuxOutputs", {}, {"fraBRAKEOutput"}},
    {"fraClimStart", {}},
    {"fraDevice", {}},
    {"fraPulse", {}},
    {"fraCombinInputs", {}},
};

// The most a page's first frame may stand below the top of the tab strip's page area (twips):
// about 50 px.
constexpr double Page_Band_Limit = 750;

class PagesSweep : public PagesTest, public ::testing::WithParamInterface<Sweep_Case> {};

TEST_P(PagesSweep, EveryTabLiesInThePageAreaWithoutOverlaps) {
    const Sweep_Case& sc = GetParam();
    for (int language : {1, 0}) {
        // French in metric units, English in US units.
        Program_Settings.Unit_System = language == 1 ? 0 : 1;
        frmConfig& f = Build(sc.kind, language, sc.compact);
        ASSERT_EQ(f.tabConfig->TabCount(), sc.tabs);
        for (int tab = 1; tab <= sc.tabs; ++tab) {
            Select_Tab(tab);
            SCOPED_TRACE(QStringLiteral("%1, language %2, tab %3").arg(sc.name).arg(language).arg(tab).toStdString());
            ASSERT_EQ(cFormProcess().curTabConfig, tab);
            // The page's frames and buttons: on the tab strip's page area, apart from one another
            // (fraNone lies over the start conditions by design).
            const forms::TabStrip& strip = f.tabConfig;
            const double left = strip.Left(), top = strip.ClientTop();
            const double right = strip.Left() + strip.Width(), bottom = strip.Top() + strip.Height();
            std::set<QString> on_window;
            double first_top = bottom;
            for (forms::Control* c : pages_sweep::visible_children(f, nullptr)) {
                const QString n = pages_sweep::label(*c);
                if (c->Left() >= left && c->Top() >= strip.Top() && c->Left() + c->Width() <= right &&
                    c->Top() + c->Height() <= bottom && c != &strip) {
                    on_window.insert(n);
                    EXPECT_GE(c->Top(), top) << n.toStdString() << " reaches into the tab row";
                    first_top = std::min(first_top, c->Top());
                }
            }
            // The page starts near the top of the page area, as the general page does: no empty
            // band above its first frame.
            if (!on_window.empty()) {
                EXPECT_LE(first_top - top, Page_Band_Limit) << "an empty band of " << (first_top - top) / 15
                                                           << " px above the page's first frame";
            }
            std::set<QString> skip;
            for (forms::Control* c : pages_sweep::visible_children(f, nullptr))
                if (!on_window.count(pages_sweep::label(*c))) skip.insert(pages_sweep::label(*c));
            // The wireless page is the RF panel's (absent while the panel has no frames).
            if (tab != 6 || f.find_control(QStringLiteral("fraRFAnalyze"))) {
                EXPECT_FALSE(on_window.empty());
            }
            std::set<QString> laid_over{QStringLiteral("fraNone/fraStartConfig")};
            if (sc.compact) {
                // The compact start page moves the start box 200 down from its column place, into
                // the caption band of the start frame.
                laid_over.insert(QStringLiteral("chkStartVehEnable/fraStartConfig"));
                laid_over.insert(QStringLiteral("chkStartVehEnable/fraNone"));
            }
            EXPECT_EQ(Overlaps(f, nullptr, laid_over, skip).join(u',').toStdString(), "");
            for (const Container_Rule& rule : Page_Containers) {
                forms::Control* box = f.find_control(QString::fromLatin1(rule.name));
                if (!box || !box->Visible()) continue;
                EXPECT_EQ(Overlaps(f, box, rule.allowed).join(u',').toStdString(), "") << rule.name;
                // Nothing sticks out of the frame (it would be cut off).
                for (forms::Control* c : pages_sweep::visible_children(f, box)) {
                    if (rule.parked.count(pages_sweep::label(*c))) continue;
                    EXPECT_LE(c->Left() + c->Width(), box->Width()) << pages_sweep::label(*c).toStdString();
                    EXPECT_LE(c->Top() + c->Height(), box->Height()) << pages_sweep::label(*c).toStdString();
                }
            }
        }
        // The partner charger screen (not in the compact view): its frames keep their controls apart.
        if (!sc.compact) {
            SCOPED_TRACE(QStringLiteral("%1, language %2, partner screen").arg(sc.name).arg(language).toStdString());
            Program_State.Priority_Mode = vb::True;
            FormCtrl1().Show_Valdrin_Config_Charger();
            for (const Container_Rule& rule : Page_Containers) {
                forms::Control* box = f.find_control(QString::fromLatin1(rule.name));
                if (!box || !box->Visible()) continue;
                EXPECT_EQ(Overlaps(f, box, rule.allowed).join(u',').toStdString(), "") << rule.name;
            }
            Program_State.Priority_Mode = vb::False;
        }
        TearDown();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, PagesSweep,
                         ::testing::Values(Sweep_Case{EditionKind::RF, "rf", 6, false},
                                           Sweep_Case{EditionKind::Standard, "standard", 5, false},
                                           Sweep_Case{EditionKind::Quick, "quick", 4, false},
                                           Sweep_Case{EditionKind::Quick, "quick compact", 4, true}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
