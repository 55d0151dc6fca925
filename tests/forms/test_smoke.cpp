/*
 * Checks one small form from first use to reuse after unloading, with a load counter and an event
 * log as its evidence.
 */
#include "platform/forms/forms.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {
class frmSmoke : public Form {
public:
    frmSmoke() : Form("frmSmoke") {}
    FORM_CONTROL(Frame, fraMain);
    FORM_CONTROL(TextBox, txtName);
    FORM_CONTROL_ARRAY(CheckBox, chkOption);
    FORM_CONTROL(MenuItem, mnuFile);
    FORM_CONTROL(MenuItem, mnuQuit);
    int loads = 0;
    QStringList log;

protected:
    void Form_Design() override {
        mnuFile.create().setCaption("&File");
        mnuQuit.create(mnuFile).setCaption("&Quit");
        fraMain.create().Move(120, 120, 5000, 2000);
        txtName.create(fraMain).Move(100, 300, 2000, 285);
        txtName->Change = [this] { log << "Change"; };
        chkOption.create(0, fraMain).Move(100, 700, 2000, 220);
        // Set on element 0 only, yet element 1, loaded later, runs it with its own index and logs
        // "Click1".
        chkOption(0).Click = [this](int Index) { log << QString("Click%1").arg(Index); };
    }
    void Form_Load() override { ++loads; }
};
}  // namespace

TEST(FormsSmoke, LoadsAndRaises) {
    frmSmoke f;
    f.txtName->setText("abc");
    EXPECT_EQ(f.loads, 1);
    f.chkOption.Load(1).setValue(1);
    EXPECT_EQ(f.log, QStringList({"Change", "Click1"}));
    f.Show();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(f.is_loaded());
    // Reading the box loads the form again, so "abc" is gone and loads reaches 2; is_loaded() must
    // be checked before this.
    EXPECT_EQ(f.txtName->Text(), "");
    EXPECT_EQ(f.loads, 2);
}
