// Numbered messages: texts and styles of the table in both languages, the caller's text of 255,
// the cells without text, the button returned, and the placement over the tab strip.
#include <QWidget>
#include "platform/forms/dialogs.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"
#include "texts/message_table.h"

#include <gtest/gtest.h>

namespace {

constexpr int FR = 1;
constexpr int EN = 0;

struct Row {
    int number;
    int language;
    int style;
    const char* title;
    const char* prompt;
};

// Rows as the users must see them (line joins included).
const Row Rows[] = {
    {0, FR, 64, "Remise à zéro des compteurs",
     "Le fichier a été sauvegardé avec succès. Tous les compteurs sont remis à zéro!"},
    {2, EN, 48, "Acquisition unavailable",
     "The case ''Show idle time'' is not checked or number of vehicle is not found!"},
    {12, FR, 65, "Téléchargement vers l'ordinateur!", "Voulez-vous télécharger vers l'ordinateur?"},
    {12, EN, 65, "Download to PC", "Would you like to download to PC?"},
    {14, EN, 309, "Verifying communication", "Communication error! Please verify the communication!"},
    {18, FR, 321, "Enregistrement de la limit-ralentit", "Voulez-vous enregistrer la limite ralentit!"},
    {20, FR, 64, "Fermeture de la page d'analyse IDLE!",
     "La page d'analyse IDLE a été fermée pour télécharger un nouveau véhicule.\r"
     " Activer la page de nouveau pour l'ouvrir!"},
    {21, FR, 48, "Vérification de la communication",
     "Erreur de communication! Vérifier le cable USB, la configuration du port,\r\n"
     "l'ignition ou la compatibilité du firmware et recommencer!"},
    {21, EN, 48, "Communication verification",
     "Communication error! Verify the USB cable, the port configuration , \r\n"
     "the ignition or the firmware compatibility and try again! "},
    {24, EN, 65, "Attention",
     "Would you like to configure the input setting for every relay\r"
     "These relays will be activated separately!"},
    {27, FR, 67, "Dossier inexistant", "Le dossier de données n'est pas trouvé! Voudriez-vous le créer?"},
    {37, FR, 65, "Attention",
     "Vous entrez dans le mode d'indépendance où les relais sont configurés de façon "
     "d'indépendance!\rVoulez-vous continuer?"},
    {44, FR, 48, "Chiffre Erreur", "Ce n'est pas un chiffre valide, veuillez entrer un autre!"},
    {50, EN, 64, "Autonome failed",
     "The Autonome mode can not be activated because \r\n- The starting configuration is still "
     "not programmed!\r\n- or the ignition or stop input is found!\r\n- or the engine is running!"},
    {61, EN, 48, "Communication error",
     "The communication link lost!  Verify USB cable and click Connect to re-connect!"},
    {90, FR, 64, "Erreur de connexion Internet",
     "Il y a un problème avec la connection au serveur FTP du Brenmore\r\n"
     "Veuillez vérifier votre communication d'internet! Si ce n'est pas le cas,\r\n"
     "veuillez téléphonner au " KR_SUPPORT_TELEPHONE "."},
    {112, EN, 64, "Outside Temperature error!", "Temperature must be > 14 °F and < 99 °F!"},
    {124, FR, 64, "Erreu de communication interne",
     "Une erreur interne du bloc de contrôle de communication est détecté! Veuillez débrancher "
     "et brancher le câble USB!"},
    {128, FR, 65, "Configuration du dossier simulation!",
     "Le PAN maître ne répond pas! Voudriez-vous travailler sur un dossier simulation?"},
    {130, EN, 48, "Kestrelon program is running!",
     "Another Kestrelon program is running! The program closes!"},
    {132, FR, 48, "Erreur sur la connection au réseau!",
     "Le dossier simulation n'est pas trouvé! La simulation arrête!"},
};

TEST(Messages, TableRowsAreShownExactly) {
    for (const Row& r : Rows) {
        LanguageProcess().LanguageID = static_cast<vb::Byte>(r.language);
        forms::ScriptedAnswerer answers;
        modErrInfo::Show_Message(r.number);
        ASSERT_EQ(answers.msgboxes.size(), 1u) << r.number;
        const auto& box = answers.msgboxes[0];
        EXPECT_EQ(box.title, QString::fromUtf8(r.title)) << r.number << " lang " << r.language;
        EXPECT_EQ(box.prompt, QString::fromUtf8(r.prompt)) << r.number << " lang " << r.language;
        EXPECT_EQ(box.style, r.style) << r.number;
        EXPECT_EQ(modErrInfo::Shown_Message().Prompt, box.prompt);
    }
}

TEST(Messages, ButtonsReturnedAsPressed) {
    LanguageProcess().LanguageID = 1;
    forms::ScriptedAnswerer answers;
    answers.push_msgbox(forms::vbOK);
    answers.push_msgbox(forms::vbCancel);
    answers.push_msgbox(forms::vbRetry);
    answers.push_msgbox(forms::vbNo);
    EXPECT_EQ(modErrInfo::Show_Message(12), 1);
    EXPECT_EQ(modErrInfo::Show_Message(12), 2);
    EXPECT_EQ(modErrInfo::Show_Message(14), 4);
    EXPECT_EQ(modErrInfo::Show_Message(29), 7);
    // Nothing scripted: the default button; 14 and 18 make their second button the default.
    EXPECT_EQ(modErrInfo::Show_Message(14), 2);
    EXPECT_EQ(modErrInfo::Show_Message(18), 2);
    EXPECT_EQ(modErrInfo::Show_Message(12), 1);
}

TEST(Messages, CallersOwnTextIn255) {
    for (int language : {FR, EN}) {
        LanguageProcess().LanguageID = static_cast<vb::Byte>(language);
        Message_Info mine{"Ligne 1\r\nLine 2", 4 + 32, "Titre à moi"};
        forms::ScriptedAnswerer answers;
        answers.push_msgbox(forms::vbYes);
        EXPECT_EQ(modErrInfo::Show_Message(255, mine), 6);
        ASSERT_EQ(answers.msgboxes.size(), 1u);
        EXPECT_EQ(answers.msgboxes[0].prompt, mine.Prompt);
        EXPECT_EQ(answers.msgboxes[0].style, 36);
        EXPECT_EQ(answers.msgboxes[0].title, mine.Title);
    }
    // The global record is the default caller's record.
    Current_Message = {"Texte", 0, "T"};
    forms::ScriptedAnswerer answers;
    modErrInfo::Show_Message(255);
    EXPECT_EQ(answers.msgboxes.at(0).prompt, "Texte");
    // An empty record shows an empty box.
    Message_Info empty;
    modErrInfo::Show_Message(255, empty);
    EXPECT_EQ(answers.msgboxes.at(1).prompt, "");
    EXPECT_EQ(answers.msgboxes.at(1).style, 0);
}

TEST(Messages, CellsWithoutTextShowTheOtherLanguage) {
    struct Empty {
        int number;
        int language;
        const char* title;
    };
    const Empty cases[] = {
        {5, EN, "Exporter dans un fichier texte"},  // no English text
        {25, EN, "Attention"},
        {106, FR, "Password invalid!"},             // no French text
        {109, FR, "Start temperature error!"},
        {121, FR, "Stop temperature error!"},
    };
    for (const Empty& e : cases) {
        LanguageProcess().LanguageID = static_cast<vb::Byte>(e.language);
        forms::ScriptedAnswerer answers;
        modErrInfo::Show_Message(12);  // something else shown before
        modErrInfo::Show_Message(e.number);
        ASSERT_EQ(answers.msgboxes.size(), 2u);
        EXPECT_EQ(answers.msgboxes[1].title, QString::fromUtf8(e.title)) << e.number;
        EXPECT_NE(answers.msgboxes[1].prompt, answers.msgboxes[0].prompt) << e.number;
    }
    // No text in either language, or no such number: a plain box naming the number.
    for (int number : {108, message_table::Last_Number + 1, 200, -1}) {
        LanguageProcess().LanguageID = 1;
        forms::ScriptedAnswerer answers;
        modErrInfo::Show_Message(12);
        EXPECT_EQ(modErrInfo::Show_Message(number), 1) << number;
        EXPECT_EQ(answers.msgboxes.at(1).prompt, QString("Message %1").arg(number));
        EXPECT_EQ(answers.msgboxes.at(1).style, 48);
    }
}

TEST(Messages, TableIsComplete) {
    int french = 0, english = 0;
    for (int n = 0; n <= message_table::Last_Number; ++n) {
        const Message_Row* r = message_table::row(n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Number, n);
        if (r->French_Prompt) ++french;
        if (r->English_Prompt) ++english;
        EXPECT_EQ(r->French_Title == nullptr, r->French_Prompt == nullptr) << n;
        EXPECT_EQ(r->English_Title == nullptr, r->English_Prompt == nullptr) << n;
        if (n != 108) {
            const int set = r->Buttons & 7, icon = r->Buttons & 0xF0, deflt = r->Buttons & 0xF00;
            EXPECT_TRUE(set == 0 || set == 1 || set == 3 || set == 4 || set == 5) << n;
            EXPECT_TRUE(icon == 48 || icon == 64) << n;
            EXPECT_TRUE(deflt == 0 || deflt == 256) << n;
        }
    }
    // 108 has no text; French lacks 106-110, 112, 119-121; English lacks 5, 25, 108.
    EXPECT_EQ(french, message_table::Last_Number + 1 - 9);
    EXPECT_EQ(english, message_table::Last_Number + 1 - 3);
    EXPECT_EQ(message_table::row(message_table::Last_Number + 1), nullptr);
    EXPECT_EQ(message_table::row(-1), nullptr);
}

// The program's OK/Cancel questions all look alike: the information icon beside OK and Cancel,
// whatever their default button (the added ones, 146 among them, as the table's own).
TEST(Messages, OkCancelQuestionsShareOneStyle) {
    int questions = 0;
    for (int n = 0; n <= message_table::Last_Number; ++n) {
        const Message_Row* r = message_table::row(n);
        ASSERT_NE(r, nullptr);
        if ((r->Buttons & 7) != forms::vbOKCancel) continue;
        ++questions;
        EXPECT_EQ(r->Buttons & ~0xF00, forms::vbOKCancel | forms::vbInformation) << n;
    }
    EXPECT_GE(questions, 17);
}

// The RF vehicle that no longer answers is told as the other numbered messages tell a fault: a
// title and a first line ending in "!", the vehicle named, and a last line that says what to do.
TEST(Messages, AVehicleNoLongerAnsweringIsToldInTheHouseStyle) {
    for (int language : {1, 0}) {
        const Message_Info m = modErrInfo::Message_For(message_table::Vehicle_No_Longer_Answers, language);
        EXPECT_EQ(m.Buttons, forms::vbExclamation) << language;
        EXPECT_TRUE(m.Title.endsWith(QLatin1Char('!'))) << m.Title.toStdString();
        const QStringList lines = m.Prompt.arg(QStringLiteral("A7")).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 2) << m.Prompt.toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("A7"))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(QLatin1Char('!'))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(language == 1 ? QString::fromUtf8("Vérifier") : QStringLiteral("Verify"))) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(QLatin1Char('!'))) << lines[1].toStdString();
    }
}

TEST(Messages, LanguageSwitchAppliesToTheNextCall) {
    LanguageProcess().LanguageID = 1;
    forms::ScriptedAnswerer answers;
    // While the first box is open, a handler switches the language and shows another message.
    answers.push_msgbox([](const forms::MsgBoxCall&) {
        LanguageProcess().LanguageID = 0;
        modErrInfo::Show_Message(13);
        return forms::vbOK;
    });
    modErrInfo::Show_Message(12);
    modErrInfo::Show_Message(12);
    ASSERT_EQ(answers.msgboxes.size(), 3u);
    EXPECT_EQ(answers.msgboxes[0].title, "Téléchargement vers l'ordinateur!");
    EXPECT_EQ(answers.msgboxes[1].title, "Upload to module!");
    EXPECT_EQ(answers.msgboxes[2].title, "Download to PC");
    // Any value but 1 takes the English column.
    LanguageProcess().LanguageID = 7;
    EXPECT_EQ(modErrInfo::Message_For(130, LanguageProcess().LanguageID).Title,
              "Kestrelon program is running!");
}

TEST(Messages, BoxPlacedOnTheTabStrip) {
    const QRect strip(100, 200, 700, 100);
    // Centred on the strip, 30 pixels below its top.
    EXPECT_EQ(modErrInfo::Message_Box_Position(strip, {300, 120}, {500, 400}), QPoint(300, 230));
    // Half-pixel centres round to the even neighbour.
    EXPECT_EQ(modErrInfo::Message_Box_Position(QRect(100, 200, 701, 100), {300, 120}, {500, 400}),
              QPoint(300, 230));
    EXPECT_EQ(modErrInfo::Message_Box_Position(QRect(100, 200, 703, 100), {300, 120}, {500, 400}),
              QPoint(302, 230));
    // A box the system puts above or left of the strip's top-left stays where it is.
    EXPECT_EQ(modErrInfo::Message_Box_Position(strip, {300, 120}, {50, 400}), QPoint(50, 400));
    EXPECT_EQ(modErrInfo::Message_Box_Position(strip, {300, 120}, {500, 150}), QPoint(500, 150));
    EXPECT_EQ(modErrInfo::Message_Box_Position(strip, {300, 120}, {100, 400}), QPoint(100, 400));
}

}  // namespace
