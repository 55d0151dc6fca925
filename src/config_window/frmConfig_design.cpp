// The configuration window's design-time content: the window, its menus, tab strip, status
// bars, the transfer frame and the controls of the reading and information panels that the
// shell and the module link use. Places and sizes are twips inside the control's container;
// the set-up and page layouts move most of them at start-up.
#include "config_window/frmConfig.h"

#include "editions/edition.h"

using namespace forms;

namespace {

template <class T>
T& place(T& c, double left, double top, double width, double height) {
    c.Move(left, top, width, height);
    return c;
}

template <class T>
T& captioned(T& c, const QString& caption) {
    c.setCaption(caption);
    return c;
}

void hidden(Control& c) { c.setVisible(false); }
void disabled(Control& c) { c.setEnabled(false); }

}  // namespace

void frmConfig::Form_Design() {
    setCaption(edition().Product_Caption_Word);
    setBorderStyle(1);  // fixed single
    setMinButton(false);
    setMaxButton(false);
    Move(315, 990, 18750, 12210);

    // ---- Menus ------------------------------------------------------------------------------
    auto item = [](MenuItem& m, const QString& caption) -> MenuItem& {
        m.setCaption(caption);
        return m;
    };
    item(mnuFile.create(), "&Fichier");
    item(mnuFileNew.create(mnuFile), "&Nouveau ...");
    item(mnuFileOpen.create(mnuFile), "Ouvrir ...");
    item(mnuList.create(mnuFile), "Afficher");
    item(mnuFileBar1.create(mnuFile), "-");
    item(mnuFileSave.create(mnuFile), "Enregistrer ...");
    item(mnuFileSaveAs.create(mnuFile), "Enregistrer Sous ...");
    item(mnuBar3.create(mnuFile), "-");
    item(mnuCreateFdr.create(mnuFile), "Create Backup Folder");
    item(mnuSetFdr.create(mnuFile), "Configurer Backup Folder");
    item(mnuFileFTP.create(mnuFile), "File Transfer");
    hidden(mnuFileFTP);
    disabled(mnuFileFTP);
    item(mnuFileBar3.create(mnuFile), "-");
    item(mnupreView.create(mnuFile), "Aperçu avant impression");
    hidden(mnupreView);
    disabled(mnupreView);
    item(mnuPrint.create(mnuFile), "Imprimer");
    hidden(mnuPrint);
    disabled(mnuPrint);
    item(mnuFileBar2.create(mnuFile), "-");
    hidden(mnuFileBar2);
    item(mnuFileQuit.create(mnuFile), "Quitter");

    item(mnuSettings.create(), "Configuration");
    item(mnuSettingsPorts.create(mnuSettings), "Ports");
    item(mnuSetCom.create(1, mnuSettingsPorts), "COM 1");
    item(mnuFTDIPort.create(0, mnuSettings), "Chercher port");
    item(mnuCOMDignostic.create(mnuSettings), "Diagnostique");

    item(mnuConnect.create(), "Connecter");
    item(mnuAnaIDLE.create(), "Analyse IDLE");

    item(mnuUpDownload.create(), "Télécharger");
    item(mnuDowload.create(mnuUpDownload), "Vers l'ordinateur");
    item(mnuUpload.create(mnuUpDownload), "Vers la carte");

    item(mnuTools.create(), "Outils");
    item(mnuCalib.create(mnuTools), "Normalisation");
    item(mnuTermCalib.create(0, mnuCalib), "Tension");
    item(mnuTermCalib.create(1, mnuCalib), "RPM");
    item(mnuTermCalib.create(2, mnuCalib), "Température");
    hidden(item(mnuTermCalib.create(3, mnuCalib), "Résistance (Multiplex)"));
    item(mnuTermCalib.create(4, mnuCalib), "Tension (Entrées analogiques)");
    item(mnuInstallDate.create(mnuTools), "Date d'installation");
    item(mnuToolBar0.create(mnuTools), "-");
    item(mnuInterface.create(0, mnuTools), "Interface Manuel");
    item(mnuStatus.create(mnuTools), "État module");
    item(mnuToolBar1.create(mnuTools), "-");
    item(mnuPriorityMode.create(mnuTools), "Mode priorité");
    item(mnuNserie.create(mnuTools), "Numéro de série");
    hidden(mnuNserie);
    disabled(mnuNserie);
    item(mnuRPMFilter.create(mnuTools), "Filtrage RPM");
    hidden(mnuRPMFilter);
    disabled(mnuRPMFilter);

    item(mnuProgramming.create(), "Programmation");
    item(mnuFirmwareUpgrade.create(mnuProgramming), "Mise à jour Firmware");
    item(mnuRFApplicaton.create(), "RF Applications");

    item(mnuLanguageSelect.create(), "Langue");
    item(mnuLangue.create(0, mnuLanguageSelect), "English");
    item(mnuLangue.create(1, mnuLanguageSelect), "French").setChecked(true);
    item(mnuUnit.create(), "Unit");
    item(mnuUnitSystem.create(0, mnuUnit), "Metric").setChecked(true);
    item(mnuView.create(), "Affichage");
    item(mnuViewMode.create(0, mnuView), "Complet");
    item(mnuShowFullVersion.create(), "Full version");

    // ---- Application-mode panel, versions --------------------------------------------------
    captioned(place(cmdAppMode.create(), 12600, 3120, 1095, 375), "APP >>");
    captioned(place(fraAppMode.create(), 11640, 3720, 7095, 975), "Application Mode");
    disabled(captioned(place(cmdAPPUpload.create(0, fraAppMode), 3600, 360, 1455, 375), "--> MODULE"));
    place(cboAppMode.create(fraAppMode), 240, 360, 3135, 315);

    captioned(place(fraVersion.create(), 3744, 0, 2730, 1425), "Version");
    captioned(place(lblVersion.create(0, fraVersion), 240, 360, 2175, 255), "Hardware");
    captioned(place(lblVersion.create(1, fraVersion), 240, 840, 2175, 255), "Software");

    // ---- Start configuration (the boxes the start checks read) ------------------------------
    Frame& start = captioned(place(fraStartConfig.create(), 7920, 4560, 8925, 5292),
                             "Configuration-Démarrage");
    hidden(start);
    disabled(start);
    captioned(place(fraStartConditions.create(&start), 240, 1080, 8415, 2052), "Conditions");
    place(txtStartVoltage.create(fraStartConditions), 264, 708, 432, 252).setText("12.1");
    place(txtTminErr.create(fraStartConditions), 3240, 684, 600, 252).setText("-198");
    place(txtStartVoltage2.create(fraStartConditions), 6000, 1200, 600, 252).setText("12.1");
    captioned(place(fraStarterNO.create(&start), 5400, 360, 3252, 645), "Entrée STARTER NO");
    place(lblVAINP.create(3, fraStarterNO), 2640, 240, 492, 252);

    // ---- Relay configuration (idle delays and analog inputs) ---------------------------------
    captioned(place(fraAllConfig.create(), 444, 3600, 8556, 5424), "Configuration-Relais");
    place(fraDevice.create(fraAllConfig), 240, 240, 6576, 735);
    place(txtDIPSW.create(0, fraDevice), 4824, 234, 300, 288).setText("15");
    place(txtDIPSW.create(1, fraDevice), 4344, 234, 300, 288).setText("0");
    captioned(place(fraTempC.create(fraAllConfig), 192, 1068, 5100, 924), "Température ( °C )");
    TextBox& dip3 = place(txtDIPSW.create(3, fraTempC), 3072, 306, 300, 288);
    dip3.setText("0");
    hidden(dip3);
    TextBox& dip2 = place(txtDIPSW.create(2, fraTempC), 3552, 306, 300, 288);
    dip2.setText("15");
    hidden(dip2);
    hidden(captioned(place(lblTimeSeparate.create(fraTempC), 3432, 342, 96, 216), ":"));
    hidden(captioned(place(lbl2ndDelayUnit.create(fraTempC), 3912, 342, 708, 216), "(MM:SS)"));
    captioned(place(fraANInputs.create(fraAllConfig), 192, 3036, 3108, 2175), "Entrées analogiques");
    place(lblVAINP.create(0, fraANInputs), 1812, 1800, 492, 220);

    // ---- Reading panel ----------------------------------------------------------------------
    Frame& reading = captioned(place(fraAllReading.create(), 10188, 1152, 2500, 7700), "Lecture ");
    CheckBox& show_idle = captioned(place(chkShowIdle.create(&reading), 240, 8160, 2028, 204),
                                    "Afficher Temps ralenti");
    hidden(show_idle);
    disabled(show_idle);
    captioned(place(fraRPMReading.create(&reading), 150, 3804, 2200, 804), "Ralenti (RPM)");
    place(lblRPMReading.create(fraRPMReading), 192, 288, 1548, 204);
    disabled(place(lblIdlPulses.create(fraRPMReading), 1356, 528, 756, 192));
    captioned(place(fraVoltage.create(1, &reading), 150, 6840, 2200, 684), "Batterie (V)");
    place(lblVoltage.create(1, &fraVoltage(1)), 192, 288, 1548, 192);
    captioned(place(fraTemperature.create(1, &reading), 150, 5400, 2200, 684), "Température (°C)");
    place(lblTemperature.create(1, &fraTemperature(1)), 192, 288, 1548, 192);
    captioned(place(fraVoltage.create(0, &reading), 150, 6120, 2200, 684), "Batterie (V)");
    place(lblVoltage.create(0, &fraVoltage(0)), 192, 288, 1548, 192);

    captioned(place(fraIdlTime.create(&reading), 150, 315, 2200, 3420), "Temps Ralenti");
    struct Idle_Row {
        double reset_left, reset_top, time_top, title_left, title_top, title_width, title_height;
        const char* title;
    };
    const Idle_Row rows[6] = {
        {1440, 528, 576, 192, 384, 1260, 204, "Normal"},
        {1428, 1008, 1056, 192, 864, 1260, 204, "Total"},
        {1440, 1488, 1536, 192, 1344, 1260, 204, "Après délai"},
        {1440, 1968, 2016, 240, 1800, 1020, 210, "Arrêt"},
        {1440, 2436, 2496, 204, 2304, 1452, 204, "En marche"},
        {1428, 2952, 3024, 204, 2784, 1452, 204, "À entrée"},
    };
    for (int i = 0; i < 6; ++i) {
        const Idle_Row& r = rows[i];
        captioned(place(cmdResetIdl.create(i, fraIdlTime), r.reset_left, r.reset_top, 252, 252), "R");
        captioned(place(lblIdlTime.create(i, fraIdlTime), 192, r.time_top, 1068, 192), "000:00:00:00");
        captioned(place(lblIdleTotalTime.create(i, fraIdlTime), r.title_left, r.title_top,
                        r.title_width, r.title_height),
                  QString::fromUtf8(r.title));
    }
    captioned(place(cmdResetAll.create(fraIdlTime), 1896, 132, 252, 252), "E");
    disabled(captioned(place(lblDateFormat.create(fraIdlTime), 192, 192, 1260, 192), "(JJJ:HH:MM:SS)"));
    captioned(place(fraTemperature.create(0, &reading), 150, 4680, 2200, 684), "Température (°C)");
    place(lblTemperature.create(0, &fraTemperature(0)), 192, 288, 1548, 192);

    // ---- Multiplex and climate (the controls the link and the page logic reach) -------------
    hidden(place(fraMultiplex.create(), 504, 4872, 7452, 2772));
    captioned(place(fraMTPLex.create(fraMultiplex), 228, 192, 6975, 1245), "Multiplex");
    CheckBox& show_res = captioned(place(chkShowResValue.create(fraMTPLex), 3360, 720, 1815, 375),
                                   "Afficher valeur");
    hidden(show_res);
    disabled(show_res);

    Frame& climate = captioned(place(fraClimate.create(), 3840, 7464, 9132, 4212), "Climate Control");
    hidden(climate);
    captioned(place(fraCLIMConfig.create(&climate), 252, 1560, 8652, 2415), "Configuration");
    const char* clim_modes[4] = {"Cold - Key On", "Cold - Keyless", "Hot - Key On", "Hot - Keyless"};
    for (int i = 0; i < 4; ++i)
        captioned(place(chkClimMode.create(i, fraCLIMConfig), 120, 840 + 360 * i, 2055, 255),
                  clim_modes[i]);

    hidden(captioned(place(fraInpPolar.create(), 252, 7980, 2292, 1000), "Polarité d'entrées"));

    // ---- Transfer frame and buttons -----------------------------------------------------------
    hidden(captioned(place(fraDownUpload.create(), 3360, 2160, 2730, 780), "Téléchargement en cours"));
    place(prgLoadParam.create(fraDownUpload), 120, 360, 2490, 300);
    disabled(captioned(place(cmdUpload.create(), 11160, 708, 1335, 375), "-->MODULE"));
    disabled(captioned(place(cmdDownload.create(), 11676, 240, 1335, 375), "-->ORDI"));

    // ---- Information panel ------------------------------------------------------------------
    place(fraInfo.create(), 1140, 2460, 8130, 1425);
    disabled(captioned(place(cmdReset.create(fraInfo), 6984, 588, 900, 300), "R.A.Z"));
    captioned(place(lblInstallDate.create(fraInfo), 2040, 720, 1020, 220), "0000-00-00");
    captioned(place(lblInstallDateTitle.create(fraInfo), 120, 735, 1815, 255), "Date d'installation");
    captioned(place(lblInstallTime.create(fraInfo), 3120, 720, 780, 220), "00:00:00");

    // ---- Tab strip ----------------------------------------------------------------------------
    TabStrip& tabs = place(tabConfig.create(), -372, 888, 10656, 1572);
    tabs.AddTab(0, "GEN", "GENERALE");
    tabs.AddTab(0, "IDL", "RALENTI");
    tabs.AddTab(0, "STA", "DÉMARRAGE");
    tabs.AddTab(0, "OUT", "AUXILIAIRES");
    tabs.AddTab(0, "MTPLX", "MULTIPLEX");
    tabs.AddTab(0, "WLESS", "SANS FIL");

    // ---- Status bars (bottom; the titles above their values) ---------------------------------
    StatusBar& titles = staTitle.create();
    titles.setAlign(2);
    titles.setHeight(255);
    titles.ClearPanels();
    titles.AddPanel(0, {}, "USB");
    titles.AddPanel(0, {}, "Port");
    titles.AddPanel(0, {}, "Configuration");
    titles.AddPanel(0, {}, "Étape").setToolTipText("Étape courante du système");
    titles.AddPanel(0, {}, "Temps total").setToolTipText("Temps total avant d'arrêter le véhicule.");
    titles.AddPanel(0, {}, "Fichier");
    StatusBar& values = staKrx.create();
    values.setAlign(2);
    values.setHeight(255);
    values.ClearPanels();
    for (int i = 0; i < 6; ++i) values.AddPanel();

    // ---- Non-visual controls -----------------------------------------------------------------
    Timer& key_timer = tmrKeyReading.create();
    key_timer.setInterval(500);
    key_timer.setEnabled(false);
    dlgConfig.create();

    Bind_Design_Events();
}

void frmConfig::Bind_Design_Events() {
    cmdAppMode->Click = [this] { cmdAppMode_Click(); };
    cmdAPPUpload(0).Click = [this](int Index) { cmdAPPUpload_Click(Index); };
    cboAppMode->Click = [this] { cboAppMode_Click(); };
    mnuCOMDignostic->Click = [this] { mnuCOMDignostic_Click(); };
    mnuConnect->Click = [this] { mnuConnect_Click(); };
    mnuFTDIPort(0).Click = [this](int Index) { mnuFTDIPort_Click(Index); };
    mnuInterface(0).Click = [this](int Index) { mnuInterface_Click(Index); };
    mnuList->Click = [this] { mnuList_Click(); };
    mnuSetCom(1).Click = [this](int Index) { mnuSetCom_Click(Index); };
    mnuSettings->Click = [this] { mnuSettings_Click(); };
    for (int i : mnuTermCalib.indexes())
        mnuTermCalib(i).Click = [this](int Index) { mnuTermCalib_Click(Index); };
    mnuInstallDate->Click = [this] { mnuInstallDate_Click(); };
    mnuFirmwareUpgrade->Click = [this] { mnuFirmwareUpgrade_Click(); };
    mnuFileNew->Click = [this] { mnuFileNew_Click(); };
    mnuFileOpen->Click = [this] { mnuFileOpen_Click(); };
    mnuFileSave->Click = [this] { mnuFileSave_Click(); };
    mnuFileSaveAs->Click = [this] { mnuFileSaveAs_Click(); };
    mnuStatus->Click = [this] { mnuStatus_Click(); };
    txtTminErr->Change = [this] { txtTminErr_Change(); };
    txtTminErr->KeyUp = [this](int& KeyCode, int Shift) { txtTminErr_KeyUp(KeyCode, Shift); };
    txtStartVoltage->KeyUp = [this](int& KeyCode, int Shift) { txtStartVoltage_KeyUp(KeyCode, Shift); };
    txtStartVoltage2->KeyUp = [this](int& KeyCode, int Shift) { txtStartVoltage2_KeyUp(KeyCode, Shift); };
}
