#include "texts/clsLanguageProcess.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "platform/singleton.h"
#include "shell/message_table.h"

#include <QStringList>

clsLanguageProcess& LanguageProcess() { return Singleton<clsLanguageProcess>::get(); }

namespace {

constexpr vb::Byte French = 1;
constexpr vb::Byte English = 0;

// The French or the English text of a pair.
QString pick(bool french, const char* fr, const char* en) {
    return QString::fromUtf8(french ? fr : en);
}

// Lines joined by CR LF, none at the end.
QString lines(const QStringList& parts) { return parts.join(QStringLiteral("\r\n")); }

// The global instance of a window while it is loaded, else nullptr (never loads it).
template <class F>
F* loaded_window() {
    if (!forms::instance_exists<F>()) return nullptr;
    F& f = forms::instance<F>();
    return f.is_loaded() ? &f : nullptr;
}

}  // namespace

// ---- Language switch --------------------------------------------------------------------------

void clsLanguageProcess::Select_Language(vb::Byte language) {
    LanguageID = language;
    if (frmConfig* w = loaded_window<frmConfig>()) {
        for (int i : w->mnuLangue.indexes()) w->mnuLangue(i).setChecked(i == language);
    }
    Load_Shared_Strings();
    Load_Menu_Captions();
    Show_New_Config_Status();
    Load_Calibration_Captions();
    Load_Indexed_Messages();
    Load_Firmware_Menu_Bar_Captions();
}

void clsLanguageProcess::Load_Shared_Strings() {
    if (LanguageID == French || LanguageID == English) {
        const bool fr = LanguageID == French;
        ConnectString = pick(fr, "Connecté", "Connected");
        DisconnectString = pick(fr, "Déconnecté", "Disconnected");
        ConnectCaption = pick(fr, "Connecter", "Connect");
        DisconnectCaption = pick(fr, "Déconnecter", "Disconnect");
        NewConfigString = pick(fr, "Nouvelle configuration", "New configuration");
        FullViewString = pick(fr, "Complet", "Full");
    }
    Load_Module_State_Names();
    Load_Resistor_Calibration_Steps();
}

void clsLanguageProcess::Load_Module_State_Names() {
    if (LanguageID != French && LanguageID != English) return;
    const bool fr = LanguageID == French;
    AlarmBeforeStartingString = pick(fr, "ALARME", "ALARM");
    StartDelayString = pick(fr, "DÉLAI-DÉMARRAGE", "STARTING TRY");
    StartString = pick(fr, "DÉMARRAGE", "STARTING");
    MonitoringString = pick(fr, "SURVEILLANCE", "MONITORING");
    AntivolString = pick(fr, "ANTIVOL", "ANTI-THEFT");
    IdleString = pick(fr, "CONTRÔLE-RALENTI", "IDLE CONTROL");
    StandbyString = pick(fr, "VEILLE", "STANDBY");
    ErrorString = pick(fr, "ERREUR-SYSTÈME", "SYSTEM ERROR");
    StartStatusString = pick(fr, "ÉCHEC-DÉMARRAGE", "FAILED TO START");
    Start_Input_error = pick(fr, " Le signal de démarrage est trop long!", " The start signal is too long!");
    StartFailedString = pick(fr, "Le vehicule ne peut pas être démarré par le module!",
                             "The vehicle can not not be started by module!");
}

void clsLanguageProcess::Load_Resistor_Calibration_Steps() {
    if (LanguageID != French && LanguageID != English) return;
    const bool fr = LanguageID == French;
    ResCalibStep1 = pick(fr, "1) Presser le bouton Programmer pour programmer",
                         "1) Press on the button Program for programming.");
    ResCalibStep2 = lines({pick(fr, "2) Mesurer la valeur de résistance par ohmmètre et ",
                                "2) Measure the resistor value by an ohmmeter and"),
                           pick(fr, "   Entrer la valeur mesuré en Ohms dans la boîte de donnée.",
                                "   Enter the measured value in the textbox.")});
    ResCalibStep3 = pick(fr, "3) Appuyer sur le bouton Mise à jour",
                         "3) Press on the button Update for updating and calculating.");
    ResCalibStep1Title = pick(fr, "Étape 1: Acquisition de la résistance Min.",
                              "Stepe 1: Acquisition of Min. Resistor.");
    ResCalibStep2Title = pick(fr, "Étape 2: Acquisition de la résistance Max.",
                              "Étape 2: Acquisition of Max. Resistor");
    ResCalibStep3Title = pick(fr, "Normalisation du potentiomètre terminée!", "Potentiometer calibration done!");
}

// The File menu entries of the configuration window.
void clsLanguageProcess::Load_Menu_Captions() {
    if (LanguageID != French && LanguageID != English) return;
    frmConfig* w = loaded_window<frmConfig>();
    if (!w) return;
    const bool fr = LanguageID == French;
    if (w->mnuList.exists()) w->mnuList->setCaption(pick(fr, "Afficher", "Show list"));
    if (w->mnuCreateFdr.exists())
        w->mnuCreateFdr->setCaption(pick(fr, "Créer le dossier simulation", "Create simulation folder"));
    if (w->mnuSetFdr.exists())
        w->mnuSetFdr->setCaption(pick(fr, "Configurer le dossier simulation", "Configure simulation folder"));
}

// A configuration neither opened nor saved takes the new-configuration caption of the language;
// once a file was opened or saved its caption stays.
void clsLanguageProcess::Show_New_Config_Status() {
    if (Current_Config_File.Saved != 0) return;
    Current_Config_File.Caption = NewConfigString;
    if (frmConfig* w = loaded_window<frmConfig>())
        if (w->staKrx.exists() && w->staKrx->PanelCount() >= 6)
            w->staKrx->Panels(6).setText(Current_Config_File.Caption);
}

// ---- Calibration dialog -----------------------------------------------------------------------

void clsLanguageProcess::Load_Calibration_Captions() {
    if (LanguageID != French && LanguageID != English) return;
    const bool fr = LanguageID == French;
    Gear_Names = {QStringLiteral("PARK"), pick(fr, "NEUTRE", "NEUTRAL"), pick(fr, "AUCUNE", "NONE")};
    if (frmInput* w = loaded_window<frmInput>()) {
        w->cmReadingUpdate->setCaption(pick(fr, "Mise à jour", "Update"));
        w->cmdGetFactor->setCaption(pick(fr, "Programmer", "Program"));
        w->cmdClose->setCaption(pick(fr, "Quitter", "Quit"));
        for (int i = 0; i < 2; ++i) {
            w->lblOldInputTitle(i).setCaption(pick(fr, "Courante", "Current"));
            w->lblNewInputTitle(i).setCaption(pick(fr, "Nouvelle", "New"));
        }
        w->lblTemperSelect(0).setCaption(pick(fr, "Température EXT. (°C)", "Temperature EXT. (°C)"));
        w->lblTemperSelect(1).setCaption(pick(fr, "Température INT. (°C)", "Temperature INT. (°C)"));
    }
    RPMCalibTitles = pick(fr, "Normalisation RPM", "RPM Calibration");
    VoltCalibTitles = pick(fr, "Normalisation de tension", "Voltage calibration");
    TempCalibTitles = pick(fr, "Normalisation de température", "Temperature calibration");
    MTPLCalibTitles = pick(fr, "Normalisation de résistance (multiplex)", "Resistor (multiplex) calibration");
    InstallDateTitle = pick(fr, "Date d'installation", "Installation Date");
    ANINputCalibTitle = pick(fr, "Normalisation de tension des entrées analogiques",
                             "Voltage calibration of analog inputs");
    if (frmInput* w = loaded_window<frmInput>()) {
        w->lblAnInpSelect(0).setCaption(Gear_Names[0]);
        w->lblAnInpSelect(1).setCaption(Gear_Names[1]);
        w->lblAnInpSelect(3).setCaption(QStringLiteral("STARTER NO"));
    }
}

// ---- Firmware window --------------------------------------------------------------------------

void clsLanguageProcess::Load_Firmware_Menu_Bar_Captions() {
    if (LanguageID != French && LanguageID != English) return;
    frmFWLoad* w = loaded_window<frmFWLoad>();
    if (!w) return;
    const bool fr = LanguageID == French;
    w->setCaption(edition().Product_Caption_Word + "-" + pick(fr, "Mise à jour Firmware", "Firmware Updating"));
    w->mnuFile->setCaption(pick(fr, "Fichier", "File"));
    w->mnuFileOpen->setCaption(pick(fr, "&Ouvrir", "&Open"));
    w->mnuFileQuit->setCaption(pick(fr, "Quitter", "Quit"));
    w->fraFWConfig->setCaption(pick(fr, "Mise à jour-Firmware", "Updating-Firmware"));
    w->cmdFWLoad->setCaption(pick(fr, "Charger", "Load"));
    w->fraFWLoad->setCaption(pick(fr, "Téléchargement en cours", "Uploading"));
    w->lblLinesTitle->setCaption(pick(fr, "Nombre de lignes transférées", "Number of transferred lines"));
    w->lblTimeLeftTitle->setCaption(pick(fr, "Temps resté (secs)", "Time left (secs)"));
}

// ---- Indexed texts ----------------------------------------------------------------------------

void clsLanguageProcess::Load_Indexed_Messages() {
    if (LanguageID != French && LanguageID != English) return;
    const bool fr = LanguageID == French;
    const QString phone = QStringLiteral(KR_SUPPORT_TELEPHONE);
    if (fr) {
        Server_Connection_Messages[0] = lines({QString::fromUtf8("Vérification de la connection au serveur FTP en cours"),
                                               QStringLiteral("Veuillez patienter!")});
        Server_Connection_Messages[1] = lines(
            {QString::fromUtf8("Il y a un problème avec la connection au serveur FTP du Brenmore"),
             QString::fromUtf8("Veuillez vérifier votre communication d'internet! Si ce n'est pas le cas,"),
             QString::fromUtf8("veuillez téléphonner au ") + phone + "."});
        Server_Connection_Messages[2] = lines(
            {QString::fromUtf8("Pour utiliser votre compte de data, il est obligatoire de créer un mot de passe!"),
             QString::fromUtf8("Vous serez bientôt redirigé vers la page de login de Brenmore!")});
        Server_Connection_Messages[3] = QString::fromUtf8("Programme Kestrelon II RF démarre!");
    } else {
        Server_Connection_Messages[0] = QStringLiteral("Please wait during the connection to FTP server is being checked!");
        Server_Connection_Messages[1] =
            lines({QStringLiteral("The connection with the FTP server can not be etablished"),
                   QStringLiteral("Please verify your internet communication! If it is not the case,"),
                   QStringLiteral("please contact with Brenmore Technologies at ") + phone + "."});
        Server_Connection_Messages[2] =
            lines({QStringLiteral("In order to use your data folder on Brenmore server, a creation of password"),
                   QStringLiteral("is obligatory. You will be right now redirected to the Brenmore login page!")});
        Server_Connection_Messages[3] = QStringLiteral("Program Kestrelon II RF starts!");
    }
    Charging_Mode_Names = {pick(fr, "MODE RECHARGE", "CHARGING MODE"), pick(fr, "MODE TEMP. BAS", "LOW TEMP. MODE"),
                           pick(fr, "MODE TEMP. HAUT", "HIGH TEMP. MODE"), pick(fr, "MODE ANTIVOL", "ANTI-THEFT MODE")};
    Port_Info_Texts[0] =
        fr ? lines({QString::fromUtf8("Le pilote FTDI a été installé, malheureusement, le port n'est pas trouvé!"),
                    QString::fromUtf8("Veuillez vérifier si le module est alimenté et vérifier de nouveau!")})
           : lines({QStringLiteral("The FTDI driver was installed, but the port is not found!"),
                    QStringLiteral("Please check if the module is powered up and try again!")});
    Port_Info_Texts[1] = pick(fr, "Le port KestrelOn est trouvé sur le ", "The Kestrelon port is found on ");
}

QString clsLanguageProcess::Server_Connection_Message(vb::Byte index) const {
    vb::check_index(index, 0, long(Server_Connection_Messages.size()) - 1);
    return Server_Connection_Messages[index];
}

QString clsLanguageProcess::KRX_Port_Info(vb::Byte index) const {
    vb::check_index(index, 0, long(Port_Info_Texts.size()) - 1);
    return Port_Info_Texts[index];
}

QString clsLanguageProcess::Charging_Mode_Info(vb::Byte index) const {
    vb::check_index(index, 0, long(Charging_Mode_Names.size()) - 1);
    return Charging_Mode_Names[index];
}
