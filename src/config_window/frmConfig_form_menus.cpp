// Design-time menus of the configuration window, in menu order. One row per item: name, index
// (-1 outside arrays), Menu, parent item (nullptr: the menu bar), parent index, caption, unused
// rectangle, flags. Elements loaded at start-up (more ports, the US unit, the second view mode,
// the port renumbering item, the second terminal) are not here.
#include "config_window/frmConfig_form.h"

namespace config_form {

namespace {

// Describes the window's menu tree as a flat table and exposes it as one group. Each item names
// its parent by string and index, and a parent is listed before its items, so the tree can be read
// in one pass from top to bottom. The order of rows under the same parent is the order on screen,
// which means moving a row moves the menu item. Submenus are simply items that other rows name as
// parent, as in mnuTools, mnuCalib, mnuTermCalib.
const Design_Control Rows_Menus[] = {
    {"mnuFile", -1, Menu, nullptr, -1, "&Fichier", 0, 0, 0, 0, 0},
    {"mnuFileNew", -1, Menu, "mnuFile", -1, "&Nouveau ...", 0, 0, 0, 0, 0},
    {"mnuFileOpen", -1, Menu, "mnuFile", -1, "Ouvrir ...", 0, 0, 0, 0, 0},
    {"mnuList", -1, Menu, "mnuFile", -1, "Afficher", 0, 0, 0, 0, 0},
    {"mnuFileBar1", -1, Menu, "mnuFile", -1, "-", 0, 0, 0, 0, 0},
    {"mnuFileSave", -1, Menu, "mnuFile", -1, "Enregistrer ...", 0, 0, 0, 0, 0},
    {"mnuFileSaveAs", -1, Menu, "mnuFile", -1, "Enregistrer Sous ...", 0, 0, 0, 0, 0},
    {"mnuBar3", -1, Menu, "mnuFile", -1, "-", 0, 0, 0, 0, 0},
    {"mnuCreateFdr", -1, Menu, "mnuFile", -1, "Create Backup Folder", 0, 0, 0, 0, 0},
    {"mnuSetFdr", -1, Menu, "mnuFile", -1, "Configurer Backup Folder", 0, 0, 0, 0, 0},
    {"mnuFileFTP", -1, Menu, "mnuFile", -1, "File Transfer", 0, 0, 0, 0, HD},
    {"mnuFileBar3", -1, Menu, "mnuFile", -1, "-", 0, 0, 0, 0, 0},
    {"mnupreView", -1, Menu, "mnuFile", -1, "Aperçu avant impression", 0, 0, 0, 0, HD},
    {"mnuPrint", -1, Menu, "mnuFile", -1, "Imprimer", 0, 0, 0, 0, HD},
    {"mnuFileBar2", -1, Menu, "mnuFile", -1, "-", 0, 0, 0, 0, H},
    {"mnuFileQuit", -1, Menu, "mnuFile", -1, "Quitter", 0, 0, 0, 0, 0},

    {"mnuSettings", -1, Menu, nullptr, -1, "Configuration", 0, 0, 0, 0, 0},
    {"mnuSettingsPorts", -1, Menu, "mnuSettings", -1, "Ports", 0, 0, 0, 0, 0},
    {"mnuSetCom", 1, Menu, "mnuSettingsPorts", -1, "COM 1", 0, 0, 0, 0, 0},
    {"mnuFTDIPort", 0, Menu, "mnuSettings", -1, "Chercher port", 0, 0, 0, 0, 0},
    {"mnuCOMDignostic", -1, Menu, "mnuSettings", -1, "Diagnostique", 0, 0, 0, 0, 0},

    {"mnuConnect", -1, Menu, nullptr, -1, "Connecter", 0, 0, 0, 0, 0},
    {"mnuAnaIDLE", -1, Menu, nullptr, -1, "Analyse IDLE", 0, 0, 0, 0, 0},

    {"mnuUpDownload", -1, Menu, nullptr, -1, "Télécharger", 0, 0, 0, 0, 0},
    {"mnuDowload", -1, Menu, "mnuUpDownload", -1, "Vers l'ordinateur", 0, 0, 0, 0, 0},
    {"mnuUpload", -1, Menu, "mnuUpDownload", -1, "Vers la carte", 0, 0, 0, 0, 0},

    {"mnuTools", -1, Menu, nullptr, -1, "Outils", 0, 0, 0, 0, 0},
    {"mnuCalib", -1, Menu, "mnuTools", -1, "Normalisation", 0, 0, 0, 0, 0},
    {"mnuTermCalib", 0, Menu, "mnuCalib", -1, "Tension", 0, 0, 0, 0, 0},
    {"mnuTermCalib", 1, Menu, "mnuCalib", -1, "RPM", 0, 0, 0, 0, 0},
    {"mnuTermCalib", 2, Menu, "mnuCalib", -1, "Température", 0, 0, 0, 0, 0},
    {"mnuTermCalib", 3, Menu, "mnuCalib", -1, "Résistance (Multiplex)", 0, 0, 0, 0, H},
    {"mnuTermCalib", 4, Menu, "mnuCalib", -1, "Tension (Entrées analogiques)", 0, 0, 0, 0, 0},
    {"mnuInstallDate", -1, Menu, "mnuTools", -1, "Date d'installation", 0, 0, 0, 0, 0},
    {"mnuToolBar0", -1, Menu, "mnuTools", -1, "-", 0, 0, 0, 0, 0},
    {"mnuInterface", 0, Menu, "mnuTools", -1, "Interface Manuel", 0, 0, 0, 0, 0},
    {"mnuStatus", -1, Menu, "mnuTools", -1, "État module", 0, 0, 0, 0, 0},
    {"mnuToolBar1", -1, Menu, "mnuTools", -1, "-", 0, 0, 0, 0, 0},
    {"mnuPriorityMode", -1, Menu, "mnuTools", -1, "Mode priorité", 0, 0, 0, 0, 0},
    {"mnuPartnerAccess", -1, Menu, "mnuTools", -1, "Accès partenaire ...", 0, 0, 0, 0, 0},
    {"mnuNserie", -1, Menu, "mnuTools", -1, "Numéro de série", 0, 0, 0, 0, HD},
    {"mnuRPMFilter", -1, Menu, "mnuTools", -1, "Filtrage RPM", 0, 0, 0, 0, HD},

    {"mnuProgramming", -1, Menu, nullptr, -1, "Programmation", 0, 0, 0, 0, 0},
    {"mnuFirmwareUpgrade", -1, Menu, "mnuProgramming", -1, "Mise à jour Firmware", 0, 0, 0, 0, 0},

    {"mnuRFApplicaton", -1, Menu, nullptr, -1, "RF Applications", 0, 0, 0, 0, 0},

    {"mnuLanguageSelect", -1, Menu, nullptr, -1, "Langue", 0, 0, 0, 0, 0},
    {"mnuLangue", 0, Menu, "mnuLanguageSelect", -1, "English", 0, 0, 0, 0, 0},
    {"mnuLangue", 1, Menu, "mnuLanguageSelect", -1, "French", 0, 0, 0, 0, CHK},

    {"mnuUnit", -1, Menu, nullptr, -1, "Unit", 0, 0, 0, 0, 0},
    {"mnuUnitSystem", 0, Menu, "mnuUnit", -1, "Metric", 0, 0, 0, 0, CHK},

    {"mnuView", -1, Menu, nullptr, -1, "Affichage", 0, 0, 0, 0, 0},
    {"mnuViewMode", 0, Menu, "mnuView", -1, "Complet", 0, 0, 0, 0, 0},

    {"mnuShowFullVersion", -1, Menu, nullptr, -1, "Full version", 0, 0, 0, 0, 0},
    // The partner panel on the menu bar of the RF edition's charger screen, whose Tools menu
    // is hidden: the way back to the standard screen.
    {"mnuChargerPartnerAccess", -1, Menu, nullptr, -1, "Accès partenaire ...", 0, 0, 0, 0, H},
};

}  // namespace

// Unlike the groups of frames and buttons, this one isn't named after its first row, because the
// table has many top-level items and no single root. "Menus" is therefore not the name of a
// control. The row count covers separators and bar items as well as commands.
const Design_Group Group_Menus{"Menus", Rows_Menus, std::size(Rows_Menus), false};

}  // namespace config_form
