// Round trips that would lose state: the partner screen and back, the compact view and back, the
// brake output frame shown and folded; controls keep their places, containers, visibility and
// values.
#include "pages_fixture.h"

#include <map>

namespace {

struct Control_State {
    const forms::Control* container;
    double left, top, width, height;
    bool visible, enabled;
    QString caption, text;
    int value, alignment;
    bool operator==(const Control_State&) const = default;
};

template <class F>
auto read_or(F f, decltype(f()) fallback) {
    try {
        return f();
    } catch (const vb::VbError&) {
        return fallback;
    }
}

// The window's top row belongs to the screens' window geometry; the page frames on the window are
// compared relative to the tab strip's top.
const std::set<QString> Top_Row{"fraInfo", "fraSystemError", "fraVersion", "fraDownUpload", "tabConfig", "fsbConfig"};

std::map<QString, Control_State> snapshot(frmConfig& f) {
    std::map<QString, Control_State> s;
    for (forms::Control* c : f.Controls()) {
        if (!pages_sweep::is_placed(*c) || (c->Container() == nullptr && Top_Row.count(c->Name()))) continue;
        bool shown = c->Visible();
        for (const forms::Control* p = c->Container(); p && shown; p = p->Container()) shown = p->Visible();
        const double top = c->Container() ? c->Top() : c->Top() - f.tabConfig->Top();
        Control_State st{c->Container(), c->Left(), top, c->Width(), c->Height(), shown, c->Enabled(),
                         read_or([c] { return c->Caption(); }, QString()), read_or([c] { return c->Text(); }, QString()),
                         read_or([c] { return c->Value(); }, 0), read_or([c] { return c->Alignment(); }, 0)};
        s[pages_sweep::label(*c)] = st;
    }
    return s;
}

// The controls shown (they and their containers visible) in either snapshot whose state differs.
QStringList differences(const std::map<QString, Control_State>& a, const std::map<QString, Control_State>& b) {
    QStringList out;
    for (const auto& [name, was] : a) {
        auto it = b.find(name);
        if (it == b.end()) {
            out << name;
            continue;
        }
        const Control_State& now = it->second;
        if (!was.visible && !now.visible) continue;
        if (!(was == now))
            out << QStringLiteral("%1 [%2,%3 %4x%5 %6 -> %7,%8 %9x%10 %11]")
                       .arg(name)
                       .arg(was.left).arg(was.top).arg(was.width).arg(was.height).arg(was.visible)
                       .arg(now.left).arg(now.top).arg(now.width).arg(now.height).arg(now.visible);
    }
    return out;
}

// Every control of the page set-ups back as the standard screen left it, with its value, after
// the partner charger screen: in its standard container, place, visibility and alignment.
TEST_F(PagesTest, PartnerScreenThenStandardScreenRestoresEveryControl) {
    for (int language : {1, 0}) {
        frmConfig& f = Build(EditionKind::RF, language);
        clsFormCtrl1& c = FormCtrl1();
        // Values that must survive the trip in controls that change container or visibility.
        f.txtColdTemp(0).setText(QStringLiteral("7"));
        c.txtClimTCold->setText(QStringLiteral("12"));
        f.chkInput(2).setValue(1);
        f.chkRelActive(1).setValue(0);
        c.Show_Standard_Config();
        const auto before = snapshot(f);
        Program_State.Priority_Mode = vb::True;
        c.Show_Valdrin_Config_Charger();
        EXPECT_EQ(f.txtColdTemp(0).Container(), &f.fraTempC.get());
        EXPECT_EQ(c.fraClimStart->Container(), &f.fraAuxOutputs.get());
        EXPECT_EQ(c.fraClimStart->Caption(), QStringLiteral("Conditions"));
        Program_State.Priority_Mode = vb::False;
        c.Show_Standard_Config();
        EXPECT_EQ(differences(before, snapshot(f)).join(u'\n').toStdString(), "") << "language " << language;
        EXPECT_EQ(f.txtColdTemp(0).Text(), QStringLiteral("7"));
        EXPECT_EQ(c.txtClimTCold->Text(), QStringLiteral("12"));
        EXPECT_EQ(f.chkInput(2).Value(), 1);
        EXPECT_EQ(f.chkRelActive(1).Value(), 0);
        EXPECT_NE(c.fraClimStart->Caption(), QStringLiteral("Conditions"));
        TearDown();
        SetUp();
    }
}

// The page set-ups are repeatable: a second standard set-up changes nothing.
TEST_F(PagesTest, StandardSetUpTwiceGivesTheSameLayout) {
    frmConfig& f = Build(EditionKind::Standard, 0);
    FormCtrl1().Show_Standard_Config();
    const auto once = snapshot(f);
    FormCtrl1().Show_Standard_Config();
    EXPECT_EQ(differences(once, snapshot(f)).join(u'\n').toStdString(), "");
}

TEST_F(PagesTest, CompactViewThenFullViewRestoresTheIdleTemperatureFields) {
    frmConfig& f = Build(EditionKind::Quick, 1, false);
    Select_Tab(2);
    const auto full = snapshot(f);
    FormCtrl1().Setup_Controls_KRXCHR(vb::True);
    Select_Tab(2);
    EXPECT_DOUBLE_EQ(f.lblIdleTempC(1).Top(), f.lblIdleTempC(0).Top());  // one row
    FormCtrl1().Setup_Controls_KRXCHR(vb::False);
    Select_Tab(2);
    EXPECT_EQ(differences(full, snapshot(f)).join(u'\n').toStdString(), "");
}

// The partner inputs frame: PARK shows input 2's lamp where input 0's lamp was computed; the
// standard screen puts all eight lamps back in their columns.
TEST_F(PagesTest, PartnerInputLampsAndBack) {
    frmConfig& f = Build();
    clsFormCtrl1& c = FormCtrl1();
    Program_State.Priority_Mode = vb::True;
    c.Show_Valdrin_Config_Charger();
    EXPECT_FALSE(f.shpPicInput(0).Visible());
    EXPECT_TRUE(f.shpPicInput(2).Visible());
    EXPECT_DOUBLE_EQ(f.shpPicInput(2).Left(), f.shpPicInput(0).Left());
    EXPECT_DOUBLE_EQ(f.shpPicInput(2).Top(), f.shpPicInput(0).Top());
    EXPECT_EQ(c.shpHoodSignal->Container(), &f.fraInputPos.get());
    EXPECT_DOUBLE_EQ(f.lblInpSignal->Top(), f.shpPicInput(0).Top());
    // The temperature frame reads " > " and the cold limit, without the limit captions.
    EXPECT_FALSE(f.lblIdleTempC(0).Visible());
    EXPECT_FALSE(f.txtColdTemp(1).Visible());
    EXPECT_TRUE(f.txtColdTemp(0).Visible());
    EXPECT_FALSE(f.cboOUT(2).Visible());
    EXPECT_FALSE(f.cboOUT(2).Enabled());
    EXPECT_FALSE(f.shpRelState(6).Visible());
    EXPECT_DOUBLE_EQ(f.shpAuxOutput2(0).Left(), f.shpRelState(6).Left());
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(f.lblRelayNo(i).Alignment(), 2);
    Program_State.Priority_Mode = vb::False;
    c.Show_Standard_Config();
    for (int i = 0; i <= 7; ++i) {
        EXPECT_TRUE(f.shpPicInput(i).Visible()) << i;
        EXPECT_DOUBLE_EQ(f.shpPicInput(i).Left(), f.chkInput(i).Left()) << i;
    }
    EXPECT_NE(c.shpHoodSignal->Container(), &f.fraInputPos.get());
    EXPECT_TRUE(f.lblIdleTempC(0).Visible());
    EXPECT_TRUE(f.txtColdTemp(1).Visible());
    EXPECT_TRUE(f.cboOUT(3).Enabled());
}

TEST_F(PagesTest, BrakeFrameShownThenFoldedRestoresTheOutputsFrame) {
    frmConfig& f = Build();
    Select_Tab(4);
    const double w = f.fraAuxOutputs->Width(), h = f.fraAuxOutputs->Height();
    clsFormCtrl1& c = FormCtrl1();
    c.Show_Brake_Output_Frame(vb::True);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), c.fraBRAKEOutput->Top() + c.fraBRAKEOutput->Height() + 100);
    c.Show_Brake_Output_Frame(vb::False);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Width(), w);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), h);
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), f.fraAuxOutputs->Top() + h + 150);
}

}  // namespace
