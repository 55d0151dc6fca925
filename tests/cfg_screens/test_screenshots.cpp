// Screenshots of both screens and both views for a person to look at (not compared): run with
// --gtest_also_run_disabled_tests and KESTRELON_SHOTS set to a folder.
#include "screens_fixture.h"

#include "platform/forms/forms.h"

#include <QDir>
#include <QPixmap>

namespace {

// Takes one window through the standard pages, the brake output variant, the compact view and the
// partner charger screen, and saves a PNG after each step. save() does nothing when
// KESTRELON_SHOTS is empty, while the screens are still built. Each picture shows the state left
// by the calls before it, so a mode switched on for one picture is switched off before the next
// group.
void save(frmConfig& f, const QString& name) {
    const QString dir = qEnvironmentVariable("KESTRELON_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    f.window()->grab().save(QDir(dir).filePath(name + ".png"));
}

TEST_F(ScreensTest, DISABLED_Screenshots) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    f.Show(forms::vbModeless);
    // Imitates a tab change without the tab strip: it hides the eight page frames, then shows the
    // chosen ones at a fixed offset inside the tab.
    auto page = [&](std::initializer_list<forms::Control*> shown, const QString& name) {
        for (forms::Control* x : {static_cast<forms::Control*>(&f.fraGenConfig.get()), static_cast<forms::Control*>(&f.fraInpPolar.get()),
                                  static_cast<forms::Control*>(&f.fraNSerie.get()), static_cast<forms::Control*>(&f.fraAutonomeDelay.get()),
                                  static_cast<forms::Control*>(&f.fraAntivol.get()), static_cast<forms::Control*>(&f.fraAllConfig.get()),
                                  static_cast<forms::Control*>(&f.fraStartConfig.get()), static_cast<forms::Control*>(&f.fraAuxOutputs.get())})
            x->setVisible(false);
        for (forms::Control* x : shown) {
            x->setVisible(true);
            if (x != c.fraControlsInfo) {
                x->setLeft(f.tabConfig->Left() + 150);
                x->setTop(f.tabConfig->Top() + 450);
            }
        }
        save(f, name);
    };
    save(f, "standard_general");
    page({&f.fraAllConfig.get()}, "standard_idle");
    page({&f.fraStartConfig.get()}, "standard_start");
    page({&f.fraAuxOutputs.get()}, "standard_outputs");
    c.Show_Brake_Output_Frame(vb::True);
    page({&f.fraAuxOutputs.get()}, "standard_outputs_brake");
    c.Show_Brake_Output_Frame(vb::False);
    c.Setup_Controls_KRXCHR(vb::True);
    page({&f.fraStartConfig.get()}, "compact_start");
    page({&f.fraAllConfig.get()}, "compact_idle");
    c.Setup_Controls_KRXCHR(vb::False);
    // Set before the partner build and cleared before the standard one, the same order as in the
    // round trip test.
    Program_State.Priority_Mode = vb::True;
    c.Show_Valdrin_Config_Charger();
    save(f, "partner_charger");
    Program_State.Priority_Mode = vb::False;
    c.Show_Standard_Config();
    save(f, "standard_again");
}

}  // namespace
