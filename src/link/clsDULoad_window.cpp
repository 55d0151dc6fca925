#include "link/clsDULoad_window.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/clsDULoad.h"
#include "platform/runtime/vb.h"
#include "rf/clsRFControlsSetup.h"
#include "rf/modRFSubs.h"
#include "shell/modErrInfo.h"
#include "shell/modTime.h"

namespace {

// The window a transfer reports to; nullptr once the program is closing (its exit may have run
// inside a reply wait of the transfer, which then goes on without a window: touching one would
// load it again).
frmConfig* window() {
    if (Program_State.Closing != vb::False) return nullptr;
    return &frmConfig_();
}

}  // namespace

namespace DULoad_Window {

void Progress_Begin(const QString& name, int steps) {
    frmConfig* w = window();
    if (!w) return;
    frmConfig& f = *w;
    f.fraDownUpload->setCaption(QStringLiteral("Téléchargement: ") + name);
    // Value and minimum first: the bar refuses a maximum below its current value.
    f.prgLoadParam->setValue(0);
    f.prgLoadParam->setMin(0);
    f.prgLoadParam->setMax(steps);
    f.prgLoadParam->setVisible(true);
    f.fraDownUpload->setVisible(true);
}

void Progress_Step() {
    frmConfig* w = window();
    if (!w) return;
    frmConfig& f = *w;
    if (f.prgLoadParam->Value() < f.prgLoadParam->Max())
        f.prgLoadParam->setValue(f.prgLoadParam->Value() + 1);
}

void Progress_End() {
    frmConfig* w = window();
    if (!w) return;
    frmConfig& f = *w;
    f.prgLoadParam->setVisible(false);
    f.fraDownUpload->setVisible(false);
}

void Wait_Milliseconds(int ms) { modTime::Wait_Milliseconds(ms); }

bool Resistor_Value_Ticked() {
    frmConfig* w = window();
    return w && w->chkShowResValue->Value() == 1;
}

void Vehicle_Number_Sent(const QString& command) {
    // The quick and standard editions have no RF side.
    if (!edition().RF_Display) return;
    // A vehicle linked over RF moves to its new number (nothing happens without a link).
    RFControlsSetup().Changing_Vehicle_Number_Alarm(command);
}

void Show_Configuration(const Config_Record& record) {
    if (window()) CollectProcess().Show_Configuration(record);
}

Config_Record Collect_Configuration(const Config_Record& current) {
    (void)current;  // the window's tabs are what an upload sends
    return CollectProcess().Collect_Configuration();
}

QString Hardware_Version_Caption(int16_t version) { return clsCollectProcess::Hardware_Version_Caption(version); }

void Hardware_Version_Input(int16_t version) {
    if (window()) CollectProcess().set_Hardware_Version_Input(version);
}

bool RF_Address_Window_Open() { return Program_State.RF_Address_Window_Open != vb::False; }

void Show_Address_Form(const RF_Block& block) {
    if (window()) modRFSubs::Show_Address_Form(block);
}

RF_Block Read_Address_Form(const RF_Block& current) {
    (void)current;  // the window's boxes are what an upload sends
    return modRFSubs::Read_Address_Form();
}

int Show_Message(int number) { return modErrInfo::Show_Message(number); }

}  // namespace DULoad_Window

namespace modKestrelOn {

void Show_Installation_Date(const Install_Date_Time& date) {
    frmConfig* w = window();
    if (!w) return;
    frmConfig& f = *w;
    f.lblInstallDate->setCaption(date.Install_Date);
    f.lblInstallTime->setCaption(date.Install_Time);
}

}  // namespace modKestrelOn
