// The RF display's four status bars: the panels' widths from the texts each shows, in both
// languages, and the window width they need.
#include "rf/display/frmRFShow.h"

#include <algorithm>

using namespace forms;

namespace {

// Panel widths (twips) of the scanning bars 0/1 and the visualisation bars 2/3: each fits the
// longer of its French and English heading and the longest value it shows, in the bold 8.25
// point font. The last panel of each pair takes the rest of the width (the network folder).
const char* const Scan_Panel_Samples[11][3] = {
    {"En téléchargement -> serveur", "État balayage", "Scan status"},
    {"Cycle (MM:SS)", "00:00:00", ""},
    {"Balayage (MM:SS)", "Scan period (MM:SS)", "00:00:00"},
    {"Temps écoulé (s)", "Elapsed time (s)", "00:00:00"},
    {"Nbr. Véhicules", "Listed Vehicles", "0000"},
    {"Véhicules présent.", "Vehicles on site", "0000"},
    {"Connection USB", "USB connection", "Internet : Off"},
    {"Absence", "", ""},
    {"IGN activé", "IGN on", ""},
    {"IGN désactivé", "IGN off", ""},
    {"Dossier réseau", "Network Folder", ""}};
const char* const View_Panel_Samples[6][3] = {
    {"En téléchargement -> serveur", "État de balayage", "Scan status"},
    {"Nbr. Véhicules", "Listed Vehicles", "0000"},
    {"Véhicules présent.", "On site Vehicles", "0000"},
    {"Programme Source", "Source Program", "Fermé"},
    {"Visualisation", "Visualization", "Deactivated"},
    {"Dossier au réseau", "Network Folder", ""}};

}  // namespace

double frmRFShow::Panel_Sample_Width(int bar, int panel) {
    double widest = 900;
    for (int k = 0; k < 3; ++k) {
        const char* sample = bar < 2 ? Scan_Panel_Samples[panel - 1][k] : View_Panel_Samples[panel - 1][k];
        widest = std::max(widest, TextWidth(QString::fromUtf8(sample)) + 300);
    }
    return widest;
}

double frmRFShow::Status_Bars_Width() {
    double widest = 0;
    for (int bar = 0; bar < 4; ++bar) {
        double sum = 0;
        for (int p = 1; p <= staRFShow(bar).PanelCount(); ++p) sum += Panel_Sample_Width(bar, p);
        widest = std::max(widest, sum);
    }
    return widest + 60 + 120;  // the bar's own edges, the window's borders
}

void frmRFShow::Size_Status_Panels() {
    for (int bar = 0; bar < 4; ++bar) {
        StatusBar& s = staRFShow(bar);
        const int n = s.PanelCount();
        for (int p = 1; p <= n; ++p) s.Panels(p).setWidth(Panel_Sample_Width(bar, p));
        // The last panel (the network folder's name and lamp) takes the rest of the width.
        double used = 0;
        for (int p = 1; p < n; ++p) used += s.Panels(p).Width();
        s.Panels(n).setWidth(std::max(s.Panels(n).Width(), s.Width() - used - 60));  // the bar as wide as the window is now
    }
}

void frmRFShow::Set_Panel_Text(int bar, int panel, const QString& text) {
    if (!staRFShow.exists(bar)) return;
    StatusBar& s = staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount() && s.Panels(panel).Text() != text) s.Panels(panel).setText(text);
}
