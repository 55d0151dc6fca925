// The parameter list window and the list it shows.
#include "config/frmPreview.h"
#include "config/krx_layout.h"
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"

#include <gtest/gtest.h>

namespace {

// Checks the text lines built from a configuration image, first as a plain string list and then as
// the preview window displays them. The first test compares headings, labels and values with the
// wording expected in the list, which departs from the configuration file's wording in places. The
// second passes an image to the window twice, reads the list box back through the helper here, and
// then closes the window from its toolbar. Both start from the default image and change a field,
// so a value can be followed from the image to its line.
QStringList list_items(const forms::ListBox& list) {
    QStringList out;
    // List box entries count from 0, unlike the toolbar buttons further down, which count from 1.
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Each label is its own list entry with its value in the next one, so the checks find a label and
// look one entry further. Matching is on the whole entry, including trailing and doubled spaces.
TEST(ParameterList, ListsTheFileBodyWithItsOwnTitles) {
    Config_Image img = modKestrelOn::Default_Config_Image();
    img.Config.General.AUDL = 240;
    const QStringList lines = modKRXFiling::Config_List_Lines(img);
    // No header, one line per relay title instead of three, four headings more.
    EXPECT_EQ(lines.size(), krx_layout::File_Line_Count() - 4 - 4 * 2 + 4);
    // A relay heading is followed directly by the first label and that label's value, so the list
    // opens with relay 0 and nothing before it.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"CONFIGURATION DU RELAIS  0", U("Configuration d'entrées"), "0"}));
    EXPECT_FALSE(lines.contains("***************************"));
    EXPECT_FALSE(lines.contains("Programme: KESTRELON VOD"));
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(lines.contains("CONFIGURATION DU RELAIS  " + QString::number(r)));

    // A missing label gives index -1, so this returns entry 0, the relay 0 heading, which matches
    // none of the values expected below and still fails the check. A label in the last entry gives
    // an empty string.
    const auto after = [&](const QString& label) { return lines.value(lines.indexOf(label) + 1); };
    // The number set above comes out unchanged; the label says minutes here where the file's says
    // seconds.
    EXPECT_EQ(after(U("Délai en mode autonome en minutes")), "240");
    // After a section heading the next entry is a label, not a value.
    EXPECT_EQ(after(U("CONFIGURATION DES SORTIES ")), U("Sortie de déverouillage"));
    EXPECT_EQ(after(U("CONFIGURATION DES SORTIES AUXILIAIRES ")), U("Sélection des sorties d'impulsion"));
    EXPECT_EQ(after(U("CONFIGURATION DU DÉMARRAGE")), U("Utilisation de démarrage"));
    EXPECT_EQ(after(U("INFORMATION DU SYSTÈME ")), U("Facteur de calibration RPM"));
    EXPECT_EQ(after(U("Facteur de Reduction de Periode Ralentit")), "20");

    // The labels the list words differently: the list's text shows, the file's does not.
    const std::vector<std::pair<const char*, const char*>> relabels = {
        {"Limite Température au chaud (en comptes) ", "Limite Température au chaud(en comptes) "},
        {"Délai en mode autonome en secondes", "Délai en mode autonome en minutes"},
        {"Sélection des sorties pour clé à puce pour sortie PSKL et LUM",
         "Sélection des sorties pour clé à puce pour sorties PSKL et LUM"},
        {"PARAMÈTRES DE VERROUILLAGE ", "CONFIGURATION DE VERROUILLAGE "},
        {"Nobre de périodes d'impulsion d'alarme pour sortie OUT1", "Nombre de périodes d'alarme pour sortie OUT1"},
        {"Sélection des sorties auxiliaires 5 et 6 pour sortie While-Running",
         "Sélection des sorties auxiliaires 5 et 6 pour sortie WhileRunning (Fortin)"},
        {"Sélection des sorties auxiliaires 1-4 pour pour sortie While-Running",
         "Sélection des sorties auxiliaires 1-4 pour sortie WhileRunning (Fortin)"},
        {"Sélection des sorties auxiliaires 1-4 pour pour Ignition réel",
         "Sélection des sorties auxiliaires 1-4 pour sortie ignition réel"},
        {"Sélection des sorties auxiliaires 1-4 pour pour Antivol Delay Alerte",
         "Sélection des sorties auxiliaires 1-4 pour sortie Antivol Delai d'alert "},
        {"Sélection des sorties auxiliaires 1-4 pour arrêter Dodge 2020",
         "Sélection des sorties auxiliaires 1-4 pour sortie Dodge Sopt Pulse"},
        {"Sélection des sorties auxiliaires 5-6 pour arrêter Dodge 2020",
         "Sélection des sorties auxiliaires 5-6 pour sortie Dodge Sopt Pulse"},
        {"Sélection des sorties auxiliaires 1-4 pour BCM reset Ford 2021",
         "Sélection des sorties auxiliaires 1-4 pour sortie BCM reset on Ford 2021"},
        {"Sélection des sorties auxiliaires 5-6 pour BCM reset Ford 2021",
         "Sélection des sorties auxiliaires 5-6 pour sortie BCM reset on Ford 2021"},
        {"Sélection de sortie de démarrage", "Sélection d'une pour démarrage"},
        {"Signal analogique  de démarrage 2", "Signal analogique de démarrage 2"},
        {"Démarrage par chaude température extérieure", "Démarrage par chaude température externe"},
        {"Extérieure température de démarrage (en comptes)", "Ext. température de démarrage avec climat (en comptes)"},
        {"Hysteresis Température Min.(en comptes)", "Hysteresis Température (en comptes)"},
        {"Hysteresis Température Max. (°C)", "Hysteresis Température Max (°C)"},
        {"Hysteresis Température Max. (en comptes)", "Hysteresis Température Max (en comptes)"},
        {"Facteur de réduction de période ralentit", "Facteur de Reduction de Periode Ralentit"},
    };
    // Some pairs differ by a single space or letter, so both halves are needed: the file's wording
    // must be gone and the list's present.
    for (const auto& [file_label, list_label] : relabels) {
        EXPECT_FALSE(lines.contains(U(file_label))) << file_label;
        EXPECT_TRUE(lines.contains(U(list_label))) << list_label;
    }
    // Numbered labels are as in the file.
    EXPECT_TRUE(lines.contains(U("Minuterie (min) pour OUT 4 et condition  3")));
    // The two spaces before the number belong to the label.
    EXPECT_TRUE(lines.contains("Resistance  2"));
}

// The steps build on each other: the second listing needs the window still filled from the first,
// and the closing check needs it still loaded.
TEST(ParameterList, WindowShowsTheImageOnceAndClosesWithItsButton) {
    frmPreview& w = frmPreview_();
    Config_Image img = modKestrelOn::Default_Config_Image();
    w.Show_Config_List(img);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Caption(), U("Aperçu des paramètres"));
    const QStringList first = list_items(*w.lstParams);
    // Entries must match in order as well as content, so the window may not add, drop or sort
    // lines.
    EXPECT_EQ(first, modKRXFiling::Config_List_Lines(img));

    // Listing again shows one copy, with the image's current values.
    img.Config.General.NSER = "4321";
    // The window is not closed in between, so a listing that appended without clearing would
    // double the count.
    w.Show_Config_List(img);
    const QStringList second = list_items(*w.lstParams);
    // Changing a value alters the text of one entry, never the number of entries.
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(second.value(second.indexOf(U("Numéro de véhicule")) + 1), "4321");

    // The list sits under the toolbar and fills the window.
    EXPECT_GE(w.lstParams->Top(), w.tlbPreview->Height());
    EXPECT_EQ(w.lstParams->Width(), w.ScaleWidth());

    // Stops the test here if the count is wrong, because the lines below use button 1.
    ASSERT_EQ(w.tlbPreview->ButtonCount(), 1);
    EXPECT_EQ(w.tlbPreview->Buttons(1).Caption(), "Fermer");
    EXPECT_EQ(w.tlbPreview->Buttons(1).ToolTipText(), "Fermer cette page");
    // The button keeps its position while its caption changes, which shows that the press is
    // decided by caption and not by index.
    w.tlbPreview->Buttons(1).setCaption("Autre");  // only "Fermer" closes
    w.tlbPreview->press(1);
    EXPECT_TRUE(w.is_loaded());
    // The caption has to be put back before the last press, or the window would stay loaded.
    w.tlbPreview->Buttons(1).setCaption("Fermer");
    w.tlbPreview->press(1);
    EXPECT_FALSE(w.is_loaded());
}
