// The configuration window's design-time form: a sample of every group and every control that a
// layout's arithmetic starts from, with its kind, container, design rectangle, texts and states.
#include "window_fixture.h"

#include "platform/forms/forms.h"

#include <set>

namespace {

// One row per control, compared field by field in DesignFormSample. A control is identified by
// name and index together, because names repeat: shpSysInfo appears with 2, 3 and 5, and Label13
// with 6 and 9. Positions are relative to the control's own container, so a row's left and top
// mean nothing without the container fields.
struct Expected {
    const char* name;
    // The element number within a control array, or -1 for a control that is not part of one. A
    // wrong value here makes the lookup fail rather than a comparison.
    int index;
    const char* kind;
    const char* container;  // nullptr: the window
    // Follows the same convention as index and is compared only when container is set. It matters
    // where the container itself is an array: cboIdleInput sits in fraCombinInputs 1, chkOrLogic
    // in fraCombinInputs 0.
    int container_index;
    // An empty string is still a check and demands an empty caption or text; only nullptr skips
    // it. Combo boxes, shapes, the progress bar, the tab strip and the scroll bar use nullptr.
    const char* text;       // caption (text for text boxes); nullptr: not checked
    double left, top, width, height;  // height < 0: not checked (lists keep the toolkit's height)
    // The control's own flags, not the effect of its container. fraStartConfig is hidden and
    // disabled, yet fraStartConditions inside it is listed as visible and enabled.
    bool hidden, disabled;
};

// The values are those found after Load, so a control that Load changes is listed with its changed
// state. When a design value is altered on purpose, its row here has to be altered with it.
const Expected Design_Sample[] = {
    {"cmdAppMode", -1, "CommandButton", nullptr, -1, "APP >>", 12600, 3120, 1095, 375, false, false},
    {"cmdAPPUpload", 0, "CommandButton", "fraAppMode", -1, "--> MODULE", 3600, 360, 1455, 375, false, true},
    {"cboAppMode", -1, "ComboBox", "fraAppMode", -1, nullptr, 240, 360, 3135, -1, false, false},
    {"lblVersion", 1, "Label", "fraVersion", -1, "Software", 240, 840, 2175, 255, false, false},
    {"fraStartConfig", -1, "Frame", nullptr, -1, "Configuration-Démarrage", 7920, 4560, 8925, 5292, true, true},
    {"fraStartConditions", -1, "Frame", "fraStartConfig", -1, "Conditions", 240, 1080, 8415, 2052, false, false},
    {"txtStartVoltage", -1, "TextBox", "fraStartConditions", -1, "12.1", 264, 708, 432, 252, false, false},
    {"chkUseWithExtSensor", -1, "CheckBox", "fraStartConditions", -1, "Sonde externe", 1200, 1668, 1452, 220, true, false},
    {"lblTintHyste", -1, "Label", "fraStartConditions", -1, "Hystérésis ( °C )", 1440, 720, 1452, 216, false, false},
    {"lblTSigne", 1, "Label", "fraStartConditions", -1, "(-)", 5520, 744, 396, 216, false, false},
    {"lblSTTemperatureMax", -1, "Label", "fraStartConditions", -1, "Max. ", 4320, 360, 400, 216, false, false},
    {"fraCompIGN", -1, "Frame", "fraStartConfig", -1, "Port Démarrage", 4680, 4188, 3015, 645, false, false},
    {"shpSysInfo", 2, "Shape", "fraChargingDelay", -1, nullptr, 1200, 279, 192, 192, false, false},
    // Two full lines of the window's font: 390 (the design's 375 cut the second line's last row).
    {"Label13", 6, "Label", "fraStartDuration", -1, "Délai (sec)  Max. 60 sec", 240, 240, 975, 390, false, false},
    {"txtStartRotation", -1, "TextBox", "fraMotorRotation", -1, "", 252, 240, 600, 288, false, false},
    {"fraAntiStart", -1, "Frame", "fraStartConfig", -1, "Port Anti-démarrage", 2520, 348, 2772, 636, false, false},
    {"cboAntiStartPort", -1, "ComboBox", "fraAntiStart", -1, nullptr, 120, 246, 1260, -1, false, false},
    {"fraStarterNO", -1, "Frame", "fraStartConfig", -1, "Entrée STARTER NO", 5400, 360, 3252, 645, false, false},
    {"lblVAINP", 3, "Label", "fraStarterNO", -1, "", 2640, 240, 492, 252, false, false},
    {"fraAllConfig", -1, "Frame", nullptr, -1, "Configuration-Relais", 444, 3600, 8556, 5424, false, false},
    {"fraCombinInputs", 0, "Frame", "fraAllConfig", -1, "Combinaison d'entrées", 3456, 3120, 2748, 1332, false, false},
    {"chkOrLogic", 2, "CheckBox", "fraCombinInputs", 0, "PARK et NEUTRE", 240, 984, 2295, 195, false, false},
    {"fraInputPos", -1, "Frame", "fraAllConfig", -1, "Entrées", 5856, 1068, 2496, 1860, false, false},
    {"chkInput", 0, "CheckBox", "fraInputPos", -1, "INP0", 1350, 315, 800, 220, false, false},
    {"shpPicInput", 0, "Shape", "fraInputPos", -1, nullptr, 1332, 1440, 192, 192, false, false},
    {"fraPulse", -1, "Frame", "fraAllConfig", -1, "Ouverture-Porte", 216, 2028, 5448, 924, false, false},
    {"txtDutyIn", -1, "TextBox", "fraPulse", -1, "1", 4560, 240, 465, 288, true, false},
    {"fraTempC", -1, "Frame", "fraAllConfig", -1, "Température ( °C )", 192, 1068, 5100, 924, false, false},
    {"txtDIPSW", 2, "TextBox", "fraTempC", -1, "15", 3552, 306, 300, 288, true, false},
    {"txtColdTemp", 0, "TextBox", "fraTempC", -1, "-25", 144, 300, 660, 300, false, false},
    {"fraDevice", -1, "Frame", "fraAllConfig", -1, "", 240, 240, 6576, 735, false, false},
    {"cboDevice", -1, "ComboBox", "fraDevice", -1, nullptr, 36, 420, 1164, -1, true, true},
    {"txtIdleSpeed", -1, "TextBox", "fraDevice", -1, "800", 1656, 234, 684, 288, false, false},
    {"fraANInputs", -1, "Frame", "fraAllConfig", -1, "Entrées analogiques", 192, 3036, 3108, 2175, false, false},
    {"chkANInp", 0, "CheckBox", "fraANInputs", -1, "PARK", 1440, 360, 816, 220, false, false},
    {"cboIdleInput", -1, "ComboBox", "fraCombinInputs", 1, nullptr, 180, 312, 1212, -1, false, false},
    {"fraAntivol", -1, "Frame", nullptr, -1, "Antivol", 204, 1008, 3972, 1176, true, false},
    {"shpSysInfo", 5, "Shape", "fraAntivol", -1, nullptr, 240, 720, 216, 216, true, false},
    {"fraAllReading", -1, "Frame", nullptr, -1, "Lecture ", 10188, 1152, 2500, 7700, false, false},
    {"chkShowIdle", -1, "CheckBox", "fraAllReading", -1, "Afficher Temps ralenti", 240, 8160, 2028, 204, true, true},
    {"lblIdlPulses", -1, "Label", "fraRPMReading", -1, "", 1356, 528, 756, 192, false, true},
    {"cmdResetIdl", 5, "CommandButton", "fraIdlTime", -1, "R", 1428, 2952, 252, 252, false, false},
    {"lblIdleTotalTime", 3, "Label", "fraIdlTime", -1, "Arrêt", 240, 1800, 1020, 210, false, false},
    {"lblVoltage", 1, "Label", "fraVoltage", 1, "", 192, 288, 1548, 192, false, false},
    {"fraMultiplex", -1, "Frame", nullptr, -1, "", 504, 4872, 7452, 2772, true, false},
    {"txtResistor", -1, "TextBox", "fraMTPLex", -1, "5000", 5280, 345, 615, 285, false, true},
    {"chkStarterNOActive", -1, "CheckBox", "fraMTPLex", -1, "Activer STARTER NO", 240, 840, 2535, 255, true, true},
    {"lblPullUpComment", -1, "Label", "fraNotes", -1, "", 240, 360, 6495, 495, false, false},
    // Hidden at design; the window's Load event shows it.
    {"fraInpPolar", -1, "Frame", nullptr, -1, "Polarité d'entrées", 252, 7980, 2292, 1000, false, false},
    {"chkInpPolar", 0, "CheckBox", "fraInpPolar", -1, "INP0", 1440, 360, 735, 220, false, false},
    {"lblInpPolar", -1, "Label", "fraInpPolar", -1, "Négative", 120, 360, 975, 220, false, false},
    {"fraAuxOutputs", -1, "Frame", nullptr, -1, "Sorties auxiliaires", 13680, 4080, 2112, 1668, true, false},
    {"cboOUT", 0, "ComboBox", "fraAuxOutputs", -1, nullptr, 120, 612, 1695, -1, false, false},
    {"cboExtOUT", 0, "ComboBox", "fraAuxOutputs", -1, nullptr, 120, 1200, 1695, -1, false, false},
    {"fraNone2", -1, "Frame", "fraAuxOutputs", -1, "", 1512, 192, 372, 372, true, true},
    {"lblAuxOut", 0, "Label", "fraAuxOutputs", -1, "OUT1- (200 mA)", 120, 360, 1335, 255, false, false},
    {"fraGenConfig", -1, "Frame", nullptr, -1, "Sorties principaux", 180, 8928, 2976, 2556, false, false},
    {"chkRelActive", 0, "CheckBox", "fraGenConfig", -1, "", 2400, 720, 255, 192, false, false},
    {"chkStartRelay", 0, "CheckBox", "fraGenConfig", -1, "", 2400, 1470, 255, 192, true, true},
    {"lblRelayNo", 0, "Label", "fraGenConfig", -1, "1", 2268, 348, 492, 192, false, false},
    {"lblRelWireColor", 0, "Label", "fraGenConfig", -1, "(Orange)", 1896, 2160, 1100, 192, false, false},
    {"fraClimate", -1, "Frame", nullptr, -1, "Climate Control", 3840, 7464, 9132, 4212, true, false},
    {"chkPlusKeyless", -1, "CheckBox", "fraClimate", -1, "Key dependence", 4200, 300, 2055, 375, false, false},
    {"txtClimDeactiDelay", 3, "TextBox", "fraCLIMConfig", -1, "60", 5832, 1920, 495, 285, false, false},
    {"chkImmediatOff", 2, "CheckBox", "fraCLIMConfig", -1, "", 7272, 1560, 732, 192, false, false},
    {"optHeatMode", 0, "OptionButton", "fraHeatMode", -1, "BLOWER", 228, 360, 1215, 255, true, false},
    {"optHeatMode", 3, "OptionButton", "fraHeatMode", -1, "OTHER", 5160, 360, 1095, 255, false, false},
    {"chkStartVehEnable", -1, "CheckBox", nullptr, -1, "Activer le démarrage", 3732, 2544, 5000, 375, true, false},
    {"fraInfo", -1, "Frame", nullptr, -1, "", 1140, 2460, 8130, 1425, false, false},
    {"lblVehNSerie", -1, "Label", "fraInfo", -1, "000000000000", 2040, 345, 1860, 220, false, false},
    {"lblAutonomeComment", -1, "Label", "fraInfo", -1, "", 4200, 1080, 3615, 210, false, true},
    {"shpSysInfo", 3, "Shape", "fraInfo", -1, nullptr, 6012, 756, 216, 192, false, false},
    {"fraAlarm", -1, "Frame", nullptr, -1, "Alarme", 11160, 1560, 7365, 1188, true, false},
    {"txtAlarmBatteryLevel", -1, "TextBox", "fraAlarm", -1, "12.3", 4200, 282, 492, 288, false, true},
    {"cmdAlarmSave", -1, "CommandButton", "fraAlarm", -1, "Quit", 6000, 300, 1092, 252, true, false},
    {"fraLEDOptions", -1, "Frame", nullptr, -1, "Options LED", 11160, 120, 7365, 1185, true, false},
    {"chklLedConditionOff", -1, "CheckBox", "fraLEDOptions", -1, "Éteint avec conditions", 2880, 721, 2172, 252, false, false},
    {"fraAutonomeDelay", -1, "Frame", nullptr, -1, "Délai-Autonome", 7068, -12, 3696, 1140, true, false},
    {"lblAutonomeDelayCount", -1, "Label", "fraAutonomeDelay", -1, "00:00:00", 2400, 360, 1000, 220, false, false},
    {"txtAutonomeDelay", 1, "TextBox", "fraAutonomeDelay", -1, "00", 240, 360, 300, 288, false, false},
    {"fraDownUpload", -1, "Frame", nullptr, -1, "Téléchargement en cours", 3360, 2160, 2730, 780, true, false},
    {"prgLoadParam", -1, "ProgressBar", "fraDownUpload", -1, nullptr, 120, 360, 2490, 300, false, false},
    {"fraSystemError", -1, "Frame", nullptr, -1, "État d'erreur", 1728, -24, 2655, 1152, false, false},
    {"fraNSerie", -1, "Frame", nullptr, -1, "Numéro de véhicule", 480, 3840, 2010, 1140, false, false},
    {"txtnewNserie", -1, "TextBox", "fraNSerie", -1, "XXXXXXXXXXXX", 120, 360, 1740, 288, false, false},
    {"cmdUpload", -1, "CommandButton", nullptr, -1, "-->MODULE", 11160, 708, 1335, 375, false, true},
    {"cmdDownload", -1, "CommandButton", nullptr, -1, "-->ORDI", 11676, 240, 1335, 375, false, true},
    {"fraNone", -1, "Frame", nullptr, -1, "", 10320, 4080, 570, 495, true, false},
    {"fraTime", -1, "Frame", nullptr, -1, "Configuration-Temps", 804, 6612, 7365, 1305, true, false},
    {"Label13", 9, "Label", "fraTime", -1, "Délai avant signal ( sec )", 3600, 360, 2196, 216, false, false},
    {"tabConfig", -1, "TabStrip", nullptr, -1, nullptr, -372, 888, 10656, 1572, false, false},
    {"fsbConfig", -1, "ScrollBar", nullptr, -1, nullptr, 17520, 6600, 255, 1575, false, false},
};

// Walks the table and compares each control with its row. Most checks are EXPECT, so one run
// reports several wrong properties; the ASSERT checks guard pointers that the following lines
// dereference.
TEST_F(WindowTest, DesignFormSample) {
    frmConfig& f = frmConfig_();
    // Only the load is done here, not the fixture's Set_Up_Window, whose sizing and placing would
    // overwrite design rectangles. The tab strip, for instance, is 10656 wide here and 11000 after
    // set-up.
    f.Load();
    for (const Expected& e : Design_Sample) {
        // Adds the row to every failure message inside the loop body, for example
        // "cmdAPPUpload(0)" or "cmdAppMode(-1)". Without it a failed comparison would show two
        // numbers and no control.
        SCOPED_TRACE(QStringLiteral("%1(%2)").arg(e.name).arg(e.index).toStdString());
        forms::Control* c = f.find_control(QString::fromLatin1(e.name), e.index);
        // A missing control ends the whole test at this row, since the checks below would
        // dereference null. Rows further down are then not compared until this one is put right.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind(), QString::fromLatin1(e.kind));
        if (e.container) {
            // Checked before the name and index are read through the pointer. A control that sits
            // on the window although its row names a frame stops the test here.
            ASSERT_NE(c->Container(), nullptr);
            EXPECT_EQ(c->Container()->Name(), QString::fromLatin1(e.container));
            EXPECT_EQ(c->Container()->Index(), e.container_index);
        } else {
            // A control placed directly on the window has no container object, so null is the
            // expected answer and not an error.
            EXPECT_EQ(c->Container(), nullptr);
        }
        if (e.text) {
            const QString want = QString::fromUtf8(e.text);
            // Text boxes keep their content in Text, the other kinds with a checked string in
            // Caption. The expected string is decoded as UTF-8 because the French captions have
            // accents, while control names and kinds are plain ASCII and go through Latin-1.
            EXPECT_EQ(c->kind() == "TextBox" ? c->Text() : c->Caption(), want);
        }
        EXPECT_DOUBLE_EQ(c->Left(), e.left);
        EXPECT_DOUBLE_EQ(c->Top(), e.top);
        EXPECT_DOUBLE_EQ(c->Width(), e.width);
        // Combo boxes carry -1, since their height comes from the toolkit and may differ between
        // systems. Their left, top and width are still compared.
        if (e.height >= 0) {
            EXPECT_DOUBLE_EQ(c->Height(), e.height);
        }
        // The table stores the exceptional states, hidden and disabled, so both are negated for
        // the comparison. A row ending in false, false therefore means visible and enabled.
        EXPECT_EQ(c->Visible(), !e.hidden);
        EXPECT_EQ(c->Enabled(), !e.disabled);
    }
}

// Covers what the table has no columns for: shape looks, fonts, the number of controls and the
// menu tree. Like the sample test it looks at the form straight after Load.
TEST_F(WindowTest, DesignFormFontsLampsAndMenus) {
    frmConfig& f = frmConfig_();
    f.Load();
    // Every design lamp is a light grey filled circle.
    for (const char* name : {"shpSysInfo", "shpPicInput", "shpRelState", "shpAuxOutput2"}) {
        // Goes through the indexes that the form reports instead of counting from zero, so an
        // array with gaps in its numbering is handled too.
        for (int i : f.array_indexes(name)) {
            auto& lamp = f.ctl<forms::Shape>(name, i);
            // Shape kind 3 is a circle and fill style 0 is solid, as in Visual Basic. With any
            // other fill style the colour checked below would not cover the lamp. The streamed
            // name and index tell which lamp failed.
            EXPECT_EQ(lamp.ShapeKind(), 3) << name << i;
            EXPECT_EQ(lamp.FillStyle(), 0) << name << i;
            EXPECT_EQ(lamp.FillColor(), forms::RGB(192, 192, 192)) << name << i;
        }
    }
    // The pages' labels and boxes are plain; the panels keep the window's bold font.
    EXPECT_FALSE(f.lblTintHyste->FontBold());
    EXPECT_FALSE(f.txtIdleSpeed->FontBold());
    // Bold is tested on both sides, on a page's frame and on a label of the information panel, so
    // that making everything plain would fail as surely as making everything bold.
    EXPECT_TRUE(f.fraAllConfig->FontBold());
    EXPECT_TRUE(f.lblVehNSerie->FontBold());
    // Frames and controls: about 270 design controls besides the menus.
    int controls = 0;
    // Menu entries are listed among the form's controls, so they are left out by kind before
    // counting.
    for (forms::Control* c : f.Controls())
        if (c->kind() != "Menu") ++controls;
    // A lower bound, so adding controls does not break the test, while losing a large group does.
    EXPECT_GE(controls, 270);
    // Menus: hidden and disabled as designed, checks, separators, arrays.
    EXPECT_FALSE(f.mnuFileBar2->Visible());
    // Visible and Enabled are separate states for a menu as well: this one is hidden but enabled,
    // whereas mnuNserie is both hidden and disabled.
    EXPECT_TRUE(f.mnuFileBar2->Enabled());
    EXPECT_FALSE(f.mnuNserie->Visible());
    EXPECT_FALSE(f.mnuNserie->Enabled());
    // A caption of a single dash is what makes a menu entry a separator line.
    EXPECT_EQ(f.mnuBar3->Caption(), "-");
    EXPECT_EQ(f.mnuSetCom(1).Caption(), "COM 1");
    // Exactly one of the two language entries tested carries the check mark: entry 1, with entry 0
    // clear.
    EXPECT_TRUE(f.mnuLangue(1).Checked());
    EXPECT_FALSE(f.mnuLangue(0).Checked());
    EXPECT_TRUE(f.mnuUnitSystem(0).Checked());
    EXPECT_EQ(f.mnuTermCalib(3).Caption(), QString::fromUtf8("Résistance (Multiplex)"));
    // A submenu entry reports its parent menu as its container. The pointer is asserted first
    // because the next line reads the parent's name through it.
    ASSERT_NE(f.mnuTermCalib(4).Container(), nullptr);
    EXPECT_EQ(f.mnuTermCalib(4).Container()->Name(), "mnuCalib");
}

}  // namespace
