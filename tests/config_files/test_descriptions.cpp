// The parameter descriptions file and the text box number helpers.
#include "config/modKRXCHRInfo.h"
#include "config/modValdrinConfig.h"
#include "platform/forms/form.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Runs the parameter description loader on files written for each case, and the text box number
// helpers on a one-control form. A description test writes its lines, calls
// Load_Parameter_Descriptions, which takes no argument and finds the file in the application
// folder, then compares the global French and English tables it filled. The file must therefore be
// in place before the load, and a second load in the same test starts from tables the first one
// filled. The number test works in both directions through the same text box.
void write_descriptions(const QStringList& lines, bool final_line_end = true) {
    QDir().mkpath(paths::app_folder());
    QByteArray bytes;
    for (int i = 0; i < lines.size(); ++i) {
        bytes += lines[i].toLatin1();
        if (final_line_end || i + 1 < lines.size()) bytes += "\r\n";
    }
    ASSERT_TRUE(textfile::write_bytes(paths::app_file("KRXCHRParDescrip.txt"), bytes));
}

QStringList names(const Description_Table& t) {
    QStringList out;
    // Goes by Count, not by the size of the array, so comparing two lists checks the number of
    // entries and their order as well as their texts.
    for (int i = 0; i < t.Count; ++i) out << t.Items[i].Name + "=" + t.Items[i].Description;
    return out;
}

}  // namespace

TEST(Descriptions, WithoutTheFileEveryTableHoldsTwentyEmptyEntries) {
    modKRXCHRInfo::Load_Parameter_Descriptions();
    for (const Description_Table* t : {&FRE_General_Descriptions, &FRE_Idle_Descriptions, &FRE_Start_Descriptions,
                                       &ENG_General_Descriptions, &ENG_Idle_Descriptions, &ENG_Start_Descriptions}) {
        // Count is 20 and not 0 here: without the file the tables still present entries, all of
        // them blank.
        EXPECT_EQ(t->Count, 20);
        for (const Parameter_Description& d : t->Items) EXPECT_TRUE(d.Name.isEmpty() && d.Description.isEmpty());
    }
}

TEST(Descriptions, SectionsAndPagesFillTheirTables) {
    write_descriptions({
        "Relais : relais en service",  // before any section line: French GENERAL
        "",
        "FRE_SECTION",
        "PAGE_RALENTI",
        "  Temps  :  avant arret : reste ignore",
        "",
        "PAGE_START",
        "Tension: de demarrage",
        "",
        "ENG_SECTION",
        "PAGE_GENERAL",
        "Relays: in use",
        "",
        "PAGE_RALENTI",
        "Time: before stop",
        "",
        " PAGE_START",  // blanks around: an ordinary line without a useful colon
        "PAGE_START",
        "Voltage: start",
        "Tries: count",
    }, false);
    modKRXCHRInfo::Load_Parameter_Descriptions();
    EXPECT_EQ(names(FRE_General_Descriptions), QStringList{"Relais=relais en service"});
    // The description ends at a second colon and both parts lose their outer blanks, so "  Temps
    // :  avant arret : reste ignore" gives "Temps=avant arret".
    EXPECT_EQ(names(FRE_Idle_Descriptions), QStringList{"Temps=avant arret"});
    EXPECT_EQ(names(FRE_Start_Descriptions), QStringList{"Tension=de demarrage"});
    EXPECT_EQ(names(ENG_General_Descriptions), QStringList{"Relays=in use"});
    EXPECT_EQ(names(ENG_Idle_Descriptions), QStringList{"Time=before stop"});
    // The last page has no empty line after it and still counts.
    EXPECT_EQ(names(ENG_Start_Descriptions), (QStringList{"Voltage=start", "Tries=count"}));
}

// A file that ends with an empty line leaves the last page it stored as it was, and a last
// page without an empty line goes to its own page, not to another language's.
TEST(Descriptions, EndOfFileNeverWipesOrMisplacesATable) {
    write_descriptions({"ENG_SECTION", "PAGE_START", "Voltage: start", ""});
    modKRXCHRInfo::Load_Parameter_Descriptions();
    EXPECT_EQ(names(ENG_Start_Descriptions), QStringList{"Voltage=start"});

    // Here the file ends inside a page of the other language: the entry must reach French GENERAL
    // while the English page stored earlier keeps its own.
    write_descriptions({"ENG_SECTION", "PAGE_START", "Voltage: start", "", "FRE_SECTION", "PAGE_GENERAL",
                        "Relais: en service"});
    modKRXCHRInfo::Load_Parameter_Descriptions();
    EXPECT_EQ(names(ENG_Start_Descriptions), QStringList{"Voltage=start"});
    EXPECT_EQ(names(FRE_General_Descriptions), QStringList{"Relais=en service"});
}

// Lines without a separator, and more lines than a table holds, are skipped: the rest reads.
TEST(Descriptions, UnsoundLinesAreSkipped) {
    QStringList lines{"ENG_SECTION", "PAGE_GENERAL", "no separator here"};
    for (int i = 0; i < 30; ++i) lines << QStringLiteral("P%1: d%1").arg(i);
    lines << "" << "PAGE_RALENTI" << "Time: before stop" << "";
    write_descriptions(lines);
    modKRXCHRInfo::Load_Parameter_Descriptions();
    // P0 to P29 are offered and P0 to P20 kept, which makes 21. P0 in entry 0 shows that the line
    // without a colon used up no place.
    EXPECT_EQ(ENG_General_Descriptions.Count, 21);
    EXPECT_EQ(ENG_General_Descriptions.Items[0].Name, "P0");
    EXPECT_EQ(ENG_General_Descriptions.Items[20].Name, "P20");
    EXPECT_EQ(names(ENG_Idle_Descriptions), QStringList{"Time=before stop"});
}

namespace {

class NumberForm : public forms::Form {
public:
    NumberForm() : forms::Form("frmNumberTest") {}
    FORM_CONTROL(TextBox, txtValue);

protected:
    void Form_Design() override { txtValue.create(); }
};

}  // namespace

TEST(TextBoxNumbers, ReadAndWrite) {
    NumberForm f;
    // Comma and point both serve as the decimal separator, and reading stops at the first
    // character that cannot continue the number: "13 V" gives 13 and "1,2.3" gives 1.2. Text
    // without a leading number gives 0 rather than an error.
    const std::vector<std::pair<QString, float>> reads = {
        {"12,5", 12.5f}, {"12.5", 12.5f}, {" 12,5 ", 12.5f}, {"13 V", 13.0f}, {"abc", 0.0f}, {"", 0.0f},
        {"-2,25", -2.25f}, {"1,2.3", 1.2f},
    };
    for (const auto& [text, value] : reads) {
        f.txtValue->setText(text);
        EXPECT_EQ(modValdrinConfig::Get_TextBox_Single(*f.txtValue), value) << text.toStdString();
    }
    // Writing keeps exactly one decimal: 28 becomes "28.0", and 13.25, which a float holds
    // exactly, goes up to "13.3". No thousands separator is put in 123456.0.
    const std::vector<std::pair<float, QString>> writes = {{12.1f, "12.1"}, {0.5f, "0.5"}, {28.0f, "28.0"},
                                                           {13.25f, "13.3"}, {123456.0f, "123456.0"}};
    for (const auto& [value, text] : writes) {
        modValdrinConfig::Set_TextBox_Single(*f.txtValue, value);
        EXPECT_EQ(f.txtValue->Text(), text);
        // The caret is left after the last character.
        EXPECT_EQ(f.txtValue->SelStart(), text.size());
    }
    // Writing follows the user's decimal separator, while the reads above took either one.
    vb::user_locale().decimal = ',';
    modValdrinConfig::Set_TextBox_Single(*f.txtValue, 28.0f);
    EXPECT_EQ(f.txtValue->Text(), "28,0");
    f.Unload();
}
