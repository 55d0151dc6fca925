#include "idle_data/frmChart.h"

#include "idle_data/clsProcessChart.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_texts.h"

using namespace forms;

frmChart& frmChart_() { return forms::instance<frmChart>(); }

frmChart::frmChart() : Form("frmChart") {}

void frmChart::Form_Design() {
    setCaption(QStringLiteral("Graphique"));
    // Sized here, placed when shown: centred on the idle data window that opens it.
    setWidth(13395);
    setHeight(9690);

    mnuFile.create().setCaption(QStringLiteral("Fichier"));
    mnuFileOpen.create(mnuFile).setCaption(QStringLiteral("Ouvrir"));
    mnuFile->setVisible(false);
    mnuFile->setEnabled(false);
    mnuFileQuit.create().setCaption(QStringLiteral("Quitter"));

    fraShowDetails.create().Move(240, 120, 9855, 735);
    fraShowDetails->setCaption(QStringLiteral("Affichage graphique"));
    const char* modes[] = {"Normal", "Total", "Avec délai", "Arrêt", "En Marche", "Tout"};
    for (int i = 0; i <= 5; ++i) {
        OptionButton& o = optIdleMode.create(i, fraShowDetails);
        // The last option ("Tout") is narrower so that it ends inside its frame.
        o.Move(120 + 1700 * i, 300, i == 5 ? 1100 : 1500, 255);
        o.setCaption(QString::fromUtf8(modes[i]));
    }
    fraTimeUnit.create().Move(240, 1080, 6855, 735);
    fraTimeUnit->setCaption(QStringLiteral("Unité de temps"));
    const char* units[] = {"Jours", "Heures", "Minutes", "Secondes"};
    for (int i = 0; i <= 3; ++i) {
        OptionButton& o = optTimeUnit.create(i, fraTimeUnit);
        o.Move(120 + 1700 * i, 300, 1500, 255);
        o.setCaption(QString::fromUtf8(units[i]));
    }
    fraVehicle.create().Move(7200, 1080, 2895, 735);
    fraVehicle->setCaption(QStringLiteral("Fichier"));
    lblFile.create(fraVehicle).Move(120, 300, 2655, 300);
    lblFile->setBackColor(vbWindowBackground);
    lblFile->setWordWrap(true);  // a long path goes on to a second line (see Resize_Chart)
    chIdleTime.create().Move(240, 2040, 12375, 7455);

    // The design selection, made before the handlers are bound (no drawing at load).
    optIdleMode(0).setValue(vb::True);
    optTimeUnit(1).setValue(vb::True);

    mnuFileQuit->Click = [this] { mnuFileQuit_Click(); };
    for (int i = 0; i <= 5; ++i) optIdleMode(i).Click = [this](int Index) { optIdleMode_Click(Index); };
    for (int i = 0; i <= 3; ++i) optTimeUnit(i).Click = [this](int Index) { optTimeUnit_Click(Index); };
}

void frmChart::Form_Resize() { ProcessChart().Resize_Chart(); }

void frmChart::Form_QueryUnload(int&, int) {
    // Unticking the box hides this window through its handler; the unload goes on.
    if (instance_exists<frmData>() && frmData_().is_loaded() && !frmData_().is_unloading() &&
        frmData_().chkPlotOtherPage->Value() != 0)
        frmData_().chkPlotOtherPage->setValue(0);
}

void frmChart::mnuFileQuit_Click() { Unload(); }

void frmChart::optIdleMode_Click(int Index) { (void)ProcessChart().Plotting_Idle_Mode(static_cast<int16_t>(Index)); }

void frmChart::optTimeUnit_Click(int Index) {
    (void)ProcessChart().Plotting_Idle_Data_With_Time_Unit(static_cast<int16_t>(Index));
}
