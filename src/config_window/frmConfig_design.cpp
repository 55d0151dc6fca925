// The configuration window's design-time form: the window itself, the groups of controls of
// frmConfig_form_*.cpp walked by the design table builder in the form's order, then the tab
// strip, the two status bars, the scroll bar of the page area and the non-visual controls.
#include "config_window/frmConfig.h"

#include "config_window/frmConfig_form.h"
#include "editions/edition.h"

using namespace forms;

void frmConfig::Form_Design() {
    setCaption(edition().Product_Caption_Word);
    setBorderStyle(1);  // fixed single
    setMinButton(false);
    setMaxButton(false);
    Move(315, 990, 18750, 12210);

    using namespace config_form;
    Build_Group(*this, Group_Menus);
    for (const Design_Group* group :
         {&Group_cmdAppMode, &Group_fraAppMode, &Group_fraVersion, &Group_fraStartConfig, &Group_fraAllConfig,
          &Group_fraAntivol, &Group_fraAllReading, &Group_fraMultiplex, &Group_fraInpPolar, &Group_fraAuxOutputs,
          &Group_fraGenConfig, &Group_fraClimate, &Group_chkStartVehEnable, &Group_fraInfo, &Group_fraAlarm,
          &Group_fraLEDOptions, &Group_fraAutonomeDelay, &Group_fraDownUpload, &Group_fraSystemError,
          &Group_fraNSerie, &Group_cmdUpload, &Group_cmdDownload, &Group_fraNone, &Group_fraTime})
        Build_Group(*this, *group);

    // ---- Tab strip: beneath the page frames that the layouts lay over it ---------------------
    TabStrip& tabs = tabConfig.create();
    tabs.Move(-372, 888, 10656, 1572);
    struct Tab_Row {
        const char* key;
        const char* caption;
    };
    for (const Tab_Row& t : {Tab_Row{"GEN", "GENERALE"}, Tab_Row{"IDL", "RALENTI"}, Tab_Row{"STA", "DÉMARRAGE"},
                             Tab_Row{"OUT", "AUXILIAIRES"}, Tab_Row{"MTPLX", "MULTIPLEX"},
                             Tab_Row{"WLESS", "SANS FIL"}})
        tabs.AddTab(0, QString::fromLatin1(t.key), QString::fromUtf8(t.caption));
    tabs.ZOrder(1);

    // ---- Status bars at the bottom: the values (staKrx) at the very bottom, their titles
    // (staTitle) just above. Bottom-aligned bars stack upwards in creation order. --------------
    StatusBar& values = staKrx.create();
    values.setAlign(2);
    values.setHeight(255);
    values.ClearPanels();
    for (int i = 0; i < 6; ++i) values.AddPanel();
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

    // ---- Scroll bar of the page area (right edge), timer, file dialog ------------------------
    ScrollBar& bar = fsbConfig.create();
    bar.setOrientation(0);
    bar.Move(17520, 6600, 255, 1575);
    bar.setMin(0);
    bar.setMax(32767);
    Timer& key_timer = tmrKeyReading.create();
    key_timer.setInterval(500);
    key_timer.setEnabled(false);
    dlgConfig.create();

    Bind_Design_Events();
}
