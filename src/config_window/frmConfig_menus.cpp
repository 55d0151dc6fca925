// The configuration window's language, unit, view and priority menus, and the record they re-show.
//
// Re-showing the tabs must never lose what the user typed: the language command collects the
// five tabs (edits not yet kept included) before the lists are refilled in the new language and
// shows that record again; Current_Config is left alone, so leaving a tab still asks whether to
// keep its edit. The unit command does the same for the temperature boxes. Boxes whose text
// still reads as the count they were shown from give that exact count back (clsCollectProcess),
// so a round trip through whole degrees never shifts a stored temperature.
#include "config_window/frmConfig_menus.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_units.h"
#include "config/modValdrinConfig.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/globals.h"
#include "platform/singleton.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "server/server_openers.h"
#include "shell/clsUnitConversion.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"

#include <QPointer>

#include <cmath>
#include <vector>

namespace {


Config_Record last_working{};
const GlobalReset reset_working([] { last_working = Config_Record{}; });

bool window_ready() {
    return forms::instance_exists<frmConfig>() && frmConfig_().is_loaded() && Singleton<clsFormCtrl1>::exists() &&
           FormCtrl1().chkAntivolNoInput != nullptr;
}

}  // namespace

namespace frmConfig_menus {

QString Temperature_Count_Text(int16_t count, uint8_t sensor) {
    // As clsCollectProcess::Show_Temperature_Count writes it.
    const float celsius = modKestrelOn::Count_To_Celsius(count, sensor);
    const float v = US_Units() ? UnitConversion().Celcius_To_Farenheit(celsius) : celsius;
    return QString::number(static_cast<long long>(std::nearbyint(v)));
}

QString Hysteresis_Count_Text(uint8_t count) {
    // As clsCollectProcess::Show_Hysteresis_Count writes it.
    double d = count * static_cast<double>(modKestrelOn::Kelvin_Per_Count);
    if (US_Units()) d = UnitConversion().Error_Celcius_To_Farenheit(static_cast<float>(d));
    return QString::number(static_cast<long long>(std::nearbyint(d)));
}

const Config_Record& Last_Working_Record() { return last_working; }

Config_Record Collect_Working_Record() {
    clsCollectProcess& p = CollectProcess();
    if (!window_ready()) return p.Shown_Configuration();
    // The temperature boxes give back the counts they were shown from unless they were edited
    // (clsCollectProcess keeps them), so the re-show shifts nothing.
    return p.Collect_Configuration();
}

}  // namespace frmConfig_menus

// ---- Language -----------------------------------------------------------------------------------

void frmConfig::mnuLangue_Click(int Index) {
    // No start-up test: start-up itself does not go through the menu.
    const auto language = static_cast<vb::Byte>(Index);
    // Read before the lists are refilled in the new language (a refill loses their selection).
    const Config_Record working = frmConfig_menus::Collect_Working_Record();
    std::vector<std::pair<QPointer<QObject>, std::pair<forms::TextBox*, QString>>> typed;
    if (window_ready())
        for (forms::Control* c : Controls())
            if (auto* box = dynamic_cast<forms::TextBox*>(c)) typed.push_back({box->widget(), {box, box->Text()}});
    Program_Settings.Current_Language = language;
    // Kept at once: the tab analysis below may run the module status loop (RF edition) and
    // return only when that loop ends.
    Save_Changed_Settings();
    Program_State.Language_Changing = vb::True;
    {
        // The refills raise the lists' Click events: no user-edit rule runs for them.
        Show_Guard quiet(CollectProcess());
        LanguageProcess().Select_Language(language);
    }
    Set_View_Menu_Caption();
    last_working = working;
    CollectProcess().Show_Configuration(working);
    {
        // Texts do not depend on the language: every box shows again exactly what it showed
        // (a number shown from its block may read differently after a unit conversion).
        Show_Guard quiet(CollectProcess());
        for (const auto& [alive, entry] : typed)
            if (alive && entry.first->Text() != entry.second) entry.first->setText(entry.second);
    }
    if (Program_State.Priority_Mode == vb::False) cFormProcess().Analyze_Config_Selection();
    Program_State.Language_Changing = vb::False;
}

// The settings file follows the user's choice at once: a program ended by a signal (a desktop
// logout) keeps it too, not only one that runs its exit sequence.
void frmConfig::Save_Changed_Settings() {
    const General_Settings settings = Program_Settings;
    (void)modKRXFiling::Write_General_Settings(settings);
}

void frmConfig::Set_View_Menu_Caption() {
    const clsLanguageProcess& texts = LanguageProcess();
    mnuViewMode(0).setCaption(Program_State.Compact_View != vb::False ? texts.FullViewString
                                                                       : texts.CompactViewString);
}

// ---- Unit system --------------------------------------------------------------------------------

void frmConfig::mnuUnitSystem_Click(int Index) {
    if (Initialising()) return;
    // Read in the unit the boxes were written in; shown again in the new one.
    const Config_Record working = frmConfig_menus::Collect_Working_Record();
    Program_State.Unit_Changing = vb::True;
    Program_Settings.Unit_System = static_cast<vb::Byte>(Index);
    Check_Unit_System_Menu(vb::B(Index == 1));
    LanguageProcess().Update_Measuring_Units();
    Valdrin_Default_Temperatures = modValdrinConfig::Get_Default_Temperatures();
    last_working = working;
    if (window_ready()) CollectProcess().Update_All_Temperature_Values(working);
    Program_State.Unit_Changing = vb::False;
    Save_Changed_Settings();
}

// ---- View, full version, priority ---------------------------------------------------------------

void frmConfig::mnuViewMode_Click(int Index) {
    const Edition& e = edition();
    if (e.RF_Display) {
        if (Initialising()) return;
        if (Index == 0) {
            Hide();
            frmRFShow& rf = frmRFShow_();
            rf.Show(forms::vbModeless);
            rf.setEnabled(true);
            if (rf.mnuRFShow.exists(1)) rf.mnuRFShow(1).setCaption(mnuConnect->Caption());
            // The RF display serves the fleet: the activity running stops, and the scan starts
            // afresh where the line is the RF activity's.
            if (Module_Connected()) RFPanel::Stop_Current_RF_Activity();
            const int16_t code = cFormProcess().Hand_Over_Line(line_hand_over::Scan_Start::Now);
            // A scan that could not start says why.
            if (code > 0) Message_Status.Answer = modErrInfo::Show_Message(code);
            RFControlsSetup().Reading_Scan_Times();
        } else if (Index == 1) {
            server_openers::Open_Web_Login(this);
        }
    } else if (e.Charger_Preset) {
        if (Index != 0 || Initialising()) return;
        Program_State.Compact_View = vb::B(Program_State.Compact_View == vb::False);
        // The views are the standard screen's: the charger screen stays as it is, and the
        // standard screen comes back in the view chosen.
        if (Program_State.Priority_Mode == vb::False) FormCtrl1().Setup_Controls_KRXCHR(Program_State.Compact_View);
        Set_View_Menu_Caption();
        cFormProcess().Analyze_Config_Selection();
    }
}

void frmConfig::mnuShowFullVersion_Click() {
    if (Initialising()) return;
    if (!edition().RF_Display) {
        // "Affichage complet": the entry stands on the charger screen, whose Tools menu (and
        // with it "Mode priorité") is hidden; it brings the full screen back.
        if (Program_State.Priority_Mode == vb::False) return;
        Program_State.Priority_Mode = vb::False;
        FormCtrl1().Show_Standard_Config();
        return;
    }
    Hide();
    frmRFShow_().setVisible(true);
    // The scan serves the fleet again: the live readings of a parameter tab must not outlive the
    // window they read for.
    cFormProcess().Hand_Over_Line();
}

void frmConfig::mnuPriorityMode_Click() {
    // No start-up test.
    Program_State.Priority_Mode = vb::B(Program_State.Priority_Mode == vb::False);
    if (Program_State.Priority_Mode != vb::False) {
        FormCtrl1().Show_Valdrin_Config_Charger();
    } else {
        FormCtrl1().Show_Standard_Config();
    }
    // The charger screen has its live readings, however it was reached (the wireless tab left
    // the line to the scan); the standard screen gives the line as its page does.
    cFormProcess().Hand_Over_Line();
}
