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

namespace DULoad_Window {

void Progress_Begin(const QString& name, int steps) {
    frmConfig& f = frmConfig_();
    f.fraDownUpload->setCaption(QStringLiteral("Téléchargement: ") + name);
    // Value and minimum first: the bar refuses a maximum below its current value.
    f.prgLoadParam->setValue(0);
    f.prgLoadParam->setMin(0);
    f.prgLoadParam->setMax(steps);
    f.prgLoadParam->setVisible(true);
    f.fraDownUpload->setVisible(true);
}

void Progress_Step() {
    frmConfig& f = frmConfig_();
    if (f.prgLoadParam->Value() < f.prgLoadParam->Max())
        f.prgLoadParam->setValue(f.prgLoadParam->Value() + 1);
}

void Progress_End() {
    frmConfig& f = frmConfig_();
    f.prgLoadParam->setVisible(false);
    f.fraDownUpload->setVisible(false);
}

void Wait_Milliseconds(int ms) { modTime::Wait_Milliseconds(ms); }

bool Resistor_Value_Ticked() { return frmConfig_().chkShowResValue->Value() == 1; }

void Vehicle_Number_Sent(const QString& command) {
    // The quick and standard editions have no RF side.
    if (!edition().RF_Display) return;
    // A vehicle linked over RF moves to its new number (nothing happens without a link).
    RFControlsSetup().Changing_Vehicle_Number_Alarm(command);
}

void Show_Configuration(const Config_Record& record) { CollectProcess().Show_Configuration(record); }

Config_Record Collect_Configuration(const Config_Record& current) {
    (void)current;  // the window's tabs are what an upload sends
    return CollectProcess().Collect_Configuration();
}

QString Hardware_Version_Caption(int16_t version) { return clsCollectProcess::Hardware_Version_Caption(version); }

void Hardware_Version_Input(int16_t version) { CollectProcess().set_Hardware_Version_Input(version); }

bool RF_Address_Window_Open() { return Program_State.RF_Address_Window_Open != vb::False; }

void Show_Address_Form(const RF_Block& block) { modRFSubs::Show_Address_Form(block); }

RF_Block Read_Address_Form(const RF_Block& current) {
    (void)current;  // the window's boxes are what an upload sends
    return modRFSubs::Read_Address_Form();
}

int Show_Message(int number) { return modErrInfo::Show_Message(number); }

}  // namespace DULoad_Window

namespace modKestrelOn {

void Show_Installation_Date(const Install_Date_Time& date) {
    frmConfig& f = frmConfig_();
    f.lblInstallDate->setCaption(date.Install_Date);
    f.lblInstallTime->setCaption(date.Install_Time);
}

}  // namespace modKestrelOn
