#include "idle_data/frmChart.h"

#include "idle_data/clsProcessChart.h"
#include "idle_data/idle_texts.h"

#include <algorithm>

using namespace forms;

frmChart& frmChart_() { return forms::instance<frmChart>(); }

frmChart::frmChart() : Form("frmChart") {}

namespace {
constexpr double Design_File_Frame_Width = 2895;
}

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
    fraVehicle.create().Move(7200, 1080, Design_File_Frame_Width, 735);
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

void frmChart::Form_Resize() { Resize_Chart(); }

void frmChart::Resize_Chart() {
    setScaleLeft(0);
    setScaleTop(0);
    fraShowDetails->Move(200, 200);
    fraTimeUnit->Move(200, fraShowDetails->Top() + fraShowDetails->Height() + 200);
    chIdleTime->Move(200, fraTimeUnit->Top() + fraTimeUnit->Height() + 200);
    // The file frame keeps its place and reaches the window's right margin (never narrower than
    // its design); its label holds two lines, so that the whole path of the file shows.
    fraVehicle->setWidth(std::max(Design_File_Frame_Width, ScaleWidth() - 200 - fraVehicle->Left()));
    fraVehicle->setHeight(840);
    lblFile->Move(120, 300, fraVehicle->Width() - 240, 420);
    // A window made very small keeps a chart of at least a few hundred twips.
    chIdleTime->setWidth(std::max(600.0, ScaleWidth() - 400));
    chIdleTime->setHeight(std::max(600.0, ScaleHeight() - fraTimeUnit->Height() - fraShowDetails->Height() - 1000));
    // The chart reads the grid it is given; without it there is nothing to draw.
    if (forms::Grid* grid = source()) ProcessChart().Draw(chIdleTime, *grid);
}

void frmChart::Show_Details(std::function<forms::Grid*()> source, const Chart_Settings& settings, forms::Form& owner,
                            std::function<void()> on_closed) {
    source_ = std::move(source);
    on_closed_ = std::move(on_closed);
    ProcessChart().Settings = settings;
    Load_Chart_Captions();
    if (settings.Chart_Shown)
        Show(forms::vbModeless, &owner);
    else
        Hide();
    lblFile->setCaption(settings.File_Name);
    // Selecting runs each option's Click handler, which draws; an option already selected is
    // clicked again all the same.
    const Chart_Settings s = ProcessChart().Settings;
    optIdleMode(std::min<int>(s.Shown_Mode, 5)).setValue(vb::True);
    optTimeUnit(std::min<int>(s.Time_Unit, 3)).setValue(vb::True);
}

void frmChart::Load_Chart_Captions() {
    const idle_texts::Chart_Window_Captions c = idle_texts::Chart_Captions();
    setCaption(c.Title);
    mnuFileQuit->setCaption(c.Quit);
    fraShowDetails->setCaption(c.Show_Details);
    for (int i = 0; i <= 5; ++i) optIdleMode(i).setCaption(c.Idle_Modes[i]);
    fraTimeUnit->setCaption(c.Time_Unit);
    for (int i = 0; i <= 3; ++i) optTimeUnit(i).setCaption(c.Time_Units[i]);
    fraVehicle->setCaption(c.File);
}

void frmChart::Form_QueryUnload(int&, int) {
    // The owner's closing action (unticking its box hides this window); the unload goes on.
    if (on_closed_) on_closed_();
}

void frmChart::mnuFileQuit_Click() { Unload(); }

void frmChart::optIdleMode_Click(int Index) {
    (void)ProcessChart().Plotting_Idle_Mode(static_cast<int16_t>(Index), chIdleTime, source());
}

void frmChart::optTimeUnit_Click(int Index) {
    (void)ProcessChart().Plotting_Idle_Data_With_Time_Unit(static_cast<int16_t>(Index), chIdleTime, source());
}
