// The default configuration files that ship with the program, and their installation into
// the program's folder.
#include "config/krx_layout.h"
#include "config/modKRXCHRInfo.h"
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "config/shipped_files.h"
#include "config_window/modKRXFiling_window.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/krx_parameters.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QStringList kDefaultFiles = {"KRXCStandardDefault.krx", "ChargerStandardDefault.krx"};

QString source_data(const QString& name) { return QString(KR_SOURCE_DIR "/data/") + name; }

// Restores $KESTRELON_DATA when a test points it elsewhere.
struct DataFolder {
    explicit DataFolder(const QString& path) : saved(qgetenv("KESTRELON_DATA")) {
        qputenv("KESTRELON_DATA", path.toLocal8Bit());
    }
    ~DataFolder() { qputenv("KESTRELON_DATA", saved); }
    QByteArray saved;
};

}  // namespace

// Both files hold the default image (the charger preset comes with the quick edition).
TEST(ShippedFiles, DefaultFilesHoldTheDefaultImage) {
    const Config_Image defaults = modKestrelOn::Default_Config_Image();
    for (const QString& name : kDefaultFiles) {
        SCOPED_TRACE(name.toStdString());
        const auto bytes = textfile::read_bytes(source_data(name));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->count("\r\n"), krx_layout::File_Line_Count());
        EXPECT_EQ(bytes->count('\n'), krx_layout::File_Line_Count());
        const QStringList lines = *textfile::read_lines(source_data(name));
        // A file that misses rows of the current layout (a parameter added since it was made)
        // fails here, naming the first it misses; DISABLED_MakeDefaultFiles below makes it again.
        for (const krx_layout::Row& row : krx_layout::Rows()) {
            if (row.kind == krx_layout::Line_Kind::Value) continue;
            if (row.line > lines.size() || lines[row.line - 1] != row.label) {
                ADD_FAILURE() << "line " << row.line << ": the file does not hold "
                              << krx_parameters::Row_Name(row).toStdString() << ", made before it";
                break;
            }
        }
        ASSERT_EQ(lines.size(), krx_layout::File_Line_Count()) << "made before the layout's last rows";
        EXPECT_EQ(lines[2], "Nom du fichier: " + name);
        // Every value line is what the writer gives for the default image today.
        for (const krx_layout::Row& row : krx_layout::Rows()) {
            if (row.kind == krx_layout::Line_Kind::Title) continue;
            const int line = row.kind == krx_layout::Line_Kind::Pair ? row.line + 1 : row.line;
            EXPECT_EQ(lines[line - 1].toStdString(), krx_layout::Value_Text(row, defaults).toStdString())
                << "line " << line << ", " << krx_parameters::Row_Name(row).toStdString();
        }
        // Read back: the default image, with the fields a file does not hold derived again.
        Config_Image want = defaults;
        for (Idle_Block& r : want.Config.Idle) r.MASK = 0;
        auto& t = want.Config.Start.Start_Temperature;
        t.TSMA_Less_TXER = t.Tmax_Err_Count = static_cast<int16_t>(t.TSMA - t.TXER);
        want.Calibration.Multiplex_R_Resolution =
            static_cast<float>(double(want.Calibration.RMAX - want.Calibration.RMIN) / want.Calibration.RSTE);
        EXPECT_TRUE(modKRXFiling::Read_Config_File(source_data(name)) == want);
    }
}

TEST(ShippedFiles, MissingFilesAreInstalledExistingOnesKept) {
    const QString data = QDir(testenv::root()).filePath("shipped");
    QDir().mkpath(data);
    ASSERT_TRUE(textfile::write_lines(QDir(data).filePath("KRXCStandardDefault.krx"), {"shipped standard"}));
    ASSERT_TRUE(textfile::write_lines(QDir(data).filePath("ChargerStandardDefault.krx"), {"shipped charger"}));
    DataFolder env(data);

    ASSERT_FALSE(QDir(paths::app_folder()).exists());
    EXPECT_EQ(shipped_files::Install_Missing_Shipped_Files(),
              (QStringList{"ChargerStandardDefault.krx", "KRXCStandardDefault.krx"}));
    EXPECT_EQ(*textfile::read_lines(paths::app_file("KRXCStandardDefault.krx")), QStringList{"shipped standard"});

    // The user's own file stays; only a missing one comes back.
    ASSERT_TRUE(textfile::write_lines(paths::app_file("KRXCStandardDefault.krx"), {"user's own"}));
    QFile::remove(paths::app_file("ChargerStandardDefault.krx"));
    EXPECT_EQ(shipped_files::Install_Missing_Shipped_Files(), QStringList{"ChargerStandardDefault.krx"});
    EXPECT_EQ(*textfile::read_lines(paths::app_file("KRXCStandardDefault.krx")), QStringList{"user's own"});
    EXPECT_EQ(*textfile::read_lines(paths::app_file("ChargerStandardDefault.krx")), QStringList{"shipped charger"});
}

// The build's shipped folder carries both default files, and installing them lets the
// program read its default configuration by bare name.
TEST(ShippedFiles, BuildShipsTheDefaultFiles) {
    forms::ScriptedAnswerer answers;
    const QStringList installed = shipped_files::Install_Missing_Shipped_Files();
    for (const QString& name : kDefaultFiles) {
        EXPECT_TRUE(installed.contains(name)) << name.toStdString();
        Config_Image img;
        EXPECT_TRUE(modKRXFiling::Read_Config_File_Into(name, img)) << name.toStdString();
        EXPECT_EQ(img.Config.General.DMAP, 15);
    }
    EXPECT_TRUE(answers.msgboxes.empty());
}

// The parameter descriptions ship too: every page of the compact view (general, idle, start)
// gets its six help rows in both languages, read from Windows-1252 text.
TEST(ShippedFiles, ParameterDescriptionsFillEveryCompactPage) {
    ASSERT_TRUE(shipped_files::Install_Missing_Shipped_Files().contains("KRXCHRParDescrip.txt"));
    modKRXCHRInfo::Load_Parameter_Descriptions();
    struct Page {
        const Description_Table* table;
        const char* first_name;  // UTF-8
    };
    const Page pages[] = {
        {&FRE_General_Descriptions, "N° véhicule"}, {&FRE_Idle_Descriptions, "RPM <"},
        {&FRE_Start_Descriptions, "STARTER"},       {&ENG_General_Descriptions, "Vehicle number"},
        {&ENG_Idle_Descriptions, "Idling (rpm) <"}, {&ENG_Start_Descriptions, "STARTER"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.first_name);
        // The panel has six rows: each page fills them all, no more.
        ASSERT_EQ(p.table->Count, 6);
        EXPECT_EQ(p.table->Items[0].Name, QString::fromUtf8(p.first_name));
        for (int i = 0; i < p.table->Count; ++i) {
            EXPECT_FALSE(p.table->Items[i].Name.isEmpty()) << i;
            EXPECT_GT(p.table->Items[i].Description.size(), 20) << i;
            EXPECT_FALSE(p.table->Items[i].Description.contains(QChar::ReplacementCharacter)) << i;
        }
    }
    EXPECT_TRUE(FRE_Idle_Descriptions.Items[1].Description.contains(QString::fromUtf8("arrêt")));
}

// Run once with --gtest_also_run_disabled_tests to (re)make the files in data/ from the
// default image.
TEST(ShippedFiles, DISABLED_MakeDefaultFiles) {
    QDir().mkpath(paths::app_folder());
    for (const QString& name : kDefaultFiles) {
        modKRXFiling::Write_Config_File(name, modKestrelOn::Default_Config_Image());
        ASSERT_TRUE(textfile::write_bytes(source_data(name), *textfile::read_bytes(paths::app_file(name))));
    }
}
