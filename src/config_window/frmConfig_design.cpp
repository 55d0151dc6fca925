// The configuration window's design-time form: the window itself, the groups of controls of
// frmConfig_form_*.cpp walked by one builder in the form's order, then the tab strip, the two
// status bars, the scroll bar of the page area and the non-visual controls.
#include "config_window/frmConfig.h"

#include "config_window/frmConfig_form.h"
#include "editions/edition.h"

using namespace forms;

namespace config_form {

namespace {

Control* container_of(Form& form, const Design_Control& row) {
    if (!row.container) return nullptr;
    Control* c = form.find_control(QString::fromLatin1(row.container), row.container_index);
    if (!c) vb::raise(5, QStringLiteral("No container '%1' for '%2'").arg(row.container, row.name), form.Name());
    return c;
}

Control& create(Form& form, const Design_Control& row, Control* container) {
    const QString name = QString::fromLatin1(row.name);
    switch (row.kind) {
    case Label: return form.add<forms::Label>(name, container, row.index);
    case TextBox: return form.add<forms::TextBox>(name, container, row.index);
    case Frame: return form.add<forms::Frame>(name, container, row.index);
    case Button: return form.add<CommandButton>(name, container, row.index);
    case CheckBox: return form.add<forms::CheckBox>(name, container, row.index);
    case Option: return form.add<OptionButton>(name, container, row.index);
    case Combo: return form.add<ComboBox>(name, container, row.index);
    case Lamp: return form.add<Shape>(name, container, row.index);
    case Progress: return form.add<ProgressBar>(name, container, row.index);
    case Menu: return form.add<MenuItem>(name, container, row.index);
    }
    vb::raise(5, QStringLiteral("Unknown kind for '%1'").arg(name), form.Name());
}

}  // namespace

void Build_Group(Form& form, const Design_Group& group) {
    for (std::size_t i = 0; i < group.count; ++i) {
        const Design_Control& row = group.rows[i];
        Control& c = create(form, row, container_of(form, row));
        const QString text = row.text ? QString::fromUtf8(row.text) : QString();
        switch (row.kind) {
        case Menu:
            c.setCaption(text);
            if (row.flags & CHK) static_cast<MenuItem&>(c).setChecked(true);
            break;
        case TextBox:
            c.setText(text);
            break;
        case Lamp: {
            auto& lamp = static_cast<Shape&>(c);
            lamp.setShape(3);
            lamp.setFillStyle(0);
            lamp.setFillColor(RGB(192, 192, 192));
            lamp.setBackStyle(0);
            break;
        }
        case Combo:
        case Progress:
            break;
        default:
            if (row.text) c.setCaption(text);
            break;
        }
        if (row.kind != Menu) c.Move(row.left, row.top, row.width, row.height);
        if (group.plain_texts && (row.kind == Label || row.kind == TextBox || row.kind == Combo))
            c.setFontBold(false);
        if (row.flags & H) c.setVisible(false);
        if (row.flags & D) c.setEnabled(false);
    }
}

}  // namespace config_form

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
