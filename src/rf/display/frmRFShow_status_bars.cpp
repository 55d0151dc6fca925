// The RF display's four status bars: the panels' widths from the texts each shows, in both
// languages, the window width they need, and the font that lets them show whole in a narrower
// window.
#include "rf/display/frmRFShow.h"

#include <QFontMetrics>
#include <algorithm>
#include <iterator>

using namespace forms;

namespace {

// Panel widths (twips) of the scanning bars 0/1 and the visualisation bars 2/3: each fits the
// longer of its French and English heading and the longest value it shows, in the bars' font.
// The last panel of each pair takes the rest of the width (the network folder).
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

// The fonts the bars may take (the design's first), each with the room beside a panel's text
// (twips: the panel's borders and a margin). On a window too narrow for the panels in the
// design's font (a 1024 pixel wide screen), the bars take the first that lets every panel show
// its texts whole: the regular weight, then smaller sizes.
struct Bar_Font {
    bool bold;
    double points;  // 0: the design's size
    double margin;
};
constexpr Bar_Font Bar_Fonts[] = {{true, 0, 300}, {false, 0, 180}, {false, 7.5, 180}, {false, 7, 150}};

// The least width of a panel (twips).
constexpr double Least_Panel_Width = 900;

const char* sample(int bar, int panel, int k) {
    return bar < 2 ? Scan_Panel_Samples[panel - 1][k] : View_Panel_Samples[panel - 1][k];
}

QFont font_of(const QFont& design, const Bar_Font& b) {
    QFont f = design;
    f.setBold(b.bold);
    if (b.points > 0) f.setPointSizeF(b.points);
    return f;
}

}  // namespace

double frmRFShow::Panel_Sample_Width(int bar, int panel, const QFont& font, double margin) {
    const QFontMetrics metrics(font);
    double widest = Least_Panel_Width;
    for (int k = 0; k < 3; ++k)
        widest = std::max(widest, px_to_twips(metrics.horizontalAdvance(QString::fromUtf8(sample(bar, panel, k)))) + margin);
    return widest;
}

double frmRFShow::Panels_Width(int bar, const QFont& font, double margin) {
    double sum = 0;
    for (int p = 1; p <= staRFShow(bar).PanelCount(); ++p) sum += Panel_Sample_Width(bar, p, font, margin);
    return sum;
}

double frmRFShow::Status_Bars_Width(bool least) {
    const Bar_Font& b = least ? Bar_Fonts[std::size(Bar_Fonts) - 1] : Bar_Fonts[0];
    double widest = 0;
    for (int bar = 0; bar < 4; ++bar) widest = std::max(widest, Panels_Width(bar, font_of(Font(), b), b.margin));
    return widest + 60 + 120;  // the bar's own edges, the window's borders
}

void frmRFShow::Size_Status_Panels() {
    // Each pair of bars (headings above values) takes one font and one set of widths.
    for (int first : {0, 2}) {
        const double room = ScaleWidth() - 60;  // the bars as wide as the window's inside is now
        const Bar_Font* chosen = &Bar_Fonts[std::size(Bar_Fonts) - 1];
        for (const Bar_Font& b : Bar_Fonts) {
            if (std::max(Panels_Width(first, font_of(Font(), b), b.margin), Panels_Width(first + 1, font_of(Font(), b), b.margin)) <= room) {
                chosen = &b;
                break;
            }
        }
        const QFont font = font_of(Font(), *chosen);
        for (int bar : {first, first + 1}) {
            StatusBar& s = staRFShow(bar);
            if (s.Font() != font) s.setFont(font);
            const int n = s.PanelCount();
            for (int p = 1; p <= n; ++p) s.Panels(p).setWidth(Panel_Sample_Width(bar, p, font, chosen->margin));
            // The last panel (the network folder's name and lamp) takes the rest of the width.
            double used = 0;
            for (int p = 1; p < n; ++p) used += s.Panels(p).Width();
            s.Panels(n).setWidth(std::max(s.Panels(n).Width(), room - used));
        }
    }
}

void frmRFShow::Set_Panel_Text(int bar, int panel, const QString& text) {
    if (!staRFShow.exists(bar)) return;
    StatusBar& s = staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount() && s.Panels(panel).Text() != text) s.Panels(panel).setText(text);
}
