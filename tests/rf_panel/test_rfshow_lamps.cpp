// The repeater lamps of the RF display window: made for a PAN count, captioned, in one row,
// removed again, coloured with the panel's lamps.
#include "rf_panel_support.h"

#include "rf/display/frmRFShow_lamps.h"

#include <gtest/gtest.h>

using namespace rfpanel_test;

namespace {

class DisplayLamps : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp"));
        frmRFShow_().Load();
    }
    static forms::Shape* lamp(int i) { return dynamic_cast<forms::Shape*>(frmRFShow_().find_control("shpPanStatus", i)); }
    static forms::Label* label(int i) { return dynamic_cast<forms::Label*>(frmRFShow_().find_control("lblPANStatus", i)); }
    static QString bad_count(int n) {
        return QString::fromUtf8("Setup_Slave_PAN_Controls_on_RFShow_Form- Erreur dans l'adresse du PAN-maître : ") +
               vb::Str(n);
    }
};

}  // namespace

TEST_F(DisplayLamps, FivePansShowFourLampsInOneRow) {
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(5);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(lamp(i), nullptr) << i;
        EXPECT_TRUE(lamp(i)->Visible());
        EXPECT_TRUE(label(i)->Visible());
        EXPECT_EQ(label(i)->Caption(), QStringLiteral("PAN%1").arg(i + 1));
        EXPECT_EQ(lamp(i)->FillColor(), forms::RGB(192, 192, 192));
        EXPECT_EQ(label(i)->Left(), lamp(i)->Left() + lamp(i)->Width() + 50);  // each label right of its lamp
        EXPECT_EQ(lamp(i)->Top(), lamp(0)->Top());
        if (i > 0) {
            EXPECT_EQ(lamp(i)->Left(), label(i - 1)->Left() + label(i - 1)->Width() + 100);
        }
    }
    EXPECT_EQ(lamp(4), nullptr);
    EXPECT_TRUE(trace_texts().isEmpty());
    // The panel's lamp colours reach the display's.
    RFPanel::Set_Repeater_Lamp(3, 2);
    EXPECT_EQ(lamp(3)->FillColor(), forms::RGB(255, 255, 0));
    RFShow_Lamps::Remove_Slave_PAN_Controls(5);
    EXPECT_EQ(lamp(1), nullptr);
    EXPECT_EQ(label(3), nullptr);
    ASSERT_NE(lamp(0), nullptr);  // element 0 stays
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(2);
    EXPECT_TRUE(lamp(0)->Visible());
    EXPECT_EQ(label(0)->Caption(), "PAN1");
    EXPECT_EQ(lamp(1), nullptr);
}

TEST_F(DisplayLamps, CountsOutsideTwoToSixteen) {
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(3);
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(1);  // no repeater: the only lamp hidden
    EXPECT_FALSE(lamp(0)->Visible());
    EXPECT_FALSE(label(0)->Visible());
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(18);
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(17);  // one limit everywhere: 16
    EXPECT_EQ(lamp(2), nullptr);
    ASSERT_NE(lamp(1), nullptr);  // the lamps already made stay
    EXPECT_EQ(trace_texts(), (QStringList{bad_count(1), bad_count(18), bad_count(17)}));
    EXPECT_TRUE(bad_count(18).endsWith(" 18"));
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(16);
    EXPECT_NE(lamp(14), nullptr);
    EXPECT_EQ(label(14)->Caption(), "PAN15");
}
