// The configuration window's File menu: New, Open, Save, Save As and the file dialog. Files named
// bare are the program folder's, so every command makes that folder current again at its end.
//
// Nothing replaces the configuration in use unless it was read whole: a missing, unreadable or
// damaged file is reported and the window keeps showing what it showed. A file counts as saved
// only once every byte of it reached the disk.
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_commands.h"

#include "config/modKRXCHRUpdate.h"
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/modKRXFiling_window.h"
#include "editions/edition.h"
#include "platform/paths.h"
#include "rf/display/frmAddressProg.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_values.h"
#include "shell/vehicle_text.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>

namespace {


void back_to_app_folder() { QDir::setCurrent(paths::app_folder()); }

// The RF block goes to and from the RF address window only while that window is open.
void show_rf_block(const RF_Block& block) {
    if (Program_State.RF_Address_Window_Open != vb::False) modRFSubs::Show_Address_Form(block);
}

// The edition's preset forced into an image opened or saved. With the charger preset (quick
// edition) the tabs show the forced values at once and the image is taken back as the tabs hold
// it, so that the file, the tabs and an upload of them are one configuration (and leaving a tab
// asks about no change the user did not make). The preset makes OUT4 an ignition-CAN output; the
// tab gives each output one function, so that is OUT4's only one.
void force_preset(Config_Image& image) {
    modKRXCHRUpdate::Apply_CHR_Configuration(image);
    if (!edition().Charger_Preset) return;
    clsCollectProcess::Set_Output_Function(image.Config.Auxiliary, 3, clsCollectProcess::Ignition_CAN_Function);
    CollectProcess().Show_Configuration(image.Config);
    image.Config = CollectProcess().Collect_Configuration();
}

// Writes what the window shows to `path` and makes it the configuration in use: Current_Config
// with the five tabs collected, the RF block from the RF address window while it is open, and the
// edition's preset forced. Raises when the file cannot be written: the configuration in use and
// the tabs then stay as they were.
void save_shown_configuration(const QString& path) {
    Config_Image image = Current_Config;
    const Config_Record collected = CollectProcess().Collect_Configuration();
    image.Config = collected;
    if (Program_State.RF_Address_Window_Open != vb::False) image.RF = modRFSubs::Read_Address_Form();
    force_preset(image);
    try {
        modKRXFiling::Write_Config_File(path, image);
    } catch (...) {
        if (edition().Charger_Preset) CollectProcess().Show_Configuration(collected);
        throw;
    }
    Current_Config = image;
}

}  // namespace


QString frmConfig::Config_File_Dialog(int kind) {
    forms::CommonDialog& dlg = *dlgConfig;
    const bool french = LanguageProcess().LanguageID == 1;
    dlg.setCancelError(true);
    dlg.setInitDir(paths::sub_folder("ConfigData"));
    if (kind == 1) {
        dlg.setDialogTitle(french ? QString::fromUtf8("Ouvrir une configuration") : QStringLiteral("Open a configuration"));
        dlg.setFilter(QString::fromUtf8("Tout (*.*)|*.*|Fichier de configuration (*.krx)|*.krx|"
                                        "Fichier d'inilisation (*.ini)|*.ini"));
        dlg.setDefaultExt(QString());
    } else {
        dlg.setDialogTitle(french ? QString::fromUtf8("Enregistrer la configuration sous")
                                  : QStringLiteral("Save the configuration as"));
        dlg.setFilter(QStringLiteral("All Files (*.*)|*.*|Fichier de configuration (*.krx)|*.krx"));
        // A name typed without an extension is saved as a configuration file (".krx"), which
        // Open's default filter lists; a name with an extension of its own is kept as typed.
        dlg.setDefaultExt(QStringLiteral("krx"));
    }
    dlg.setFilterIndex(2);
    try {
        if (kind == 1) dlg.ShowOpen();
        else dlg.ShowSave();
        return vb::Trim(dlg.FileName());
    } catch (const vb::VbError&) {
        return {};  // Cancel, or the dialog failed
    }
}

void frmConfig::Save_Config_File() {
    // Raises when the file cannot be written; the previous file then stays as it was.
    save_shown_configuration(Current_Config_File.File_Path);
    if (!modKRXFiling::Write_General_Settings(Program_Settings)) vb::raise(75);
}

void frmConfig::Show_Config_File_Caption() {
    staKrx->Panels(6).setText(Current_Config_File.Caption);
}

void frmConfig::mnuFileNew_Click() {
    if (Initialising()) return;
    vb::Trap([&] {
        Current_Config_File = modKestrelOn::New_Config_File_Info();
        // A missing or damaged default file gives the built-in default image, so a new
        // configuration never keeps the content of the one it replaces.
        if (!vb::Trap([&] {
                Current_Config = modKRXFiling::Read_Config_File(paths::app_file(edition().Default_Config_File));
            }))
            Current_Config = modKestrelOn::Default_Config_Image();
        if (edition().Charger_Preset) Charger_Preset_Image = Current_Config;
        Loaded_Config = Current_Config;
        frmConfig_commands::Configuration_Not_Read_From_Module();
        CollectProcess().Show_Configuration(Current_Config.Config);
        show_rf_block(Current_Config.RF);
        Show_Config_File_Caption();
    });
    back_to_app_folder();
}

void frmConfig::mnuFileOpen_Click() {
    if (Initialising()) return;
    setEnabled(false);
    const QString path = Config_File_Dialog(1);
    back_to_app_folder();
    if (!path.isEmpty()) {
        // A missing or damaged file is reported (message 69) and the configuration in use stays.
        Config_Image image = Current_Config;
        if (modKRXFiling::Read_Config_File_Into(path, image)) {
            force_preset(image);
            Current_Config = image;
            Loaded_Config = Current_Config;
            frmConfig_commands::Configuration_Not_Read_From_Module();
            Current_Config_File.Saved = 1;
            Current_Config_File.File_Path = path;
            Current_Config_File.Caption = FileFolderProcess().WithoutPathFileName(path);
            CollectProcess().Show_Configuration(Current_Config.Config);
            show_rf_block(Current_Config.RF);
            Show_Config_File_Caption();
        }
    }
    back_to_app_folder();
    setEnabled(true);
}

void frmConfig::mnuFileSave_Click() {
    if (Initialising()) return;
    // A configuration that never had a file of its own is given one by the user.
    if (Current_Config_File.Saved == 0) {
        mnuFileSaveAs_Click();
        return;
    }
    const bool saved = vb::Trap([&] { Save_Config_File(); });
    back_to_app_folder();
    if (saved) Current_Config_File.Saved = 1;
    else modErrInfo::Show_Message(65);
}

void frmConfig::mnuFileSaveAs_Click() {
    if (Initialising()) return;
    const QString vehicle = vb::Trim(txtnewNserie->Text());
    if (!vehicle.isEmpty()) {
        // The vehicle number becomes part of the proposed file name: only one the vehicle
        // number rule accepts (a number read from a module may not be).
        if (!vehicle_text::Is_Valid_Vehicle_Number(vehicle)) {
            Message_Status.Answer = modErrInfo::Show_Message(76);
            back_to_app_folder();
            return;
        }
        dlgConfig->setFileName(vb::Trim(Current_Client.Client_Code) + vehicle);
    }
    const QString path = Config_File_Dialog(2);
    back_to_app_folder();
    if (path.isEmpty()) return;
    const bool saved = vb::Trap([&] { save_shown_configuration(path); });
    back_to_app_folder();
    if (!saved) {
        modErrInfo::Show_Message(65);
        return;
    }
    Current_Config_File.Saved = 1;
    Current_Config_File.File_Path = path;
    Current_Config_File.Caption = FileFolderProcess().WithoutPathFileName(path);
    Show_Config_File_Caption();
}
