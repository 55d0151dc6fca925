// File > "Sauvegarder Sous" and the name the user types: a name without an extension is saved as a
// configuration file (".krx" added), which Open's default filter then lists; a name with an
// extension of its own is kept as typed. In each edition.
#include "menus_fixture.h"

#include "platform/forms/dialogs.h"
#include "startup/startup_support.h"

#include <QFileInfo>

using namespace menus_test;

namespace {

struct Name_Case {
    const char* typed;  // the name typed in the save dialog
    const char* saved;  // the file written
};

const Name_Case Name_Cases[] = {
    {"ABC123", "ABC123.krx"},
    {"ABC 123", "ABC 123.krx"},
    {"ABC123.", "ABC123.krx"},
    {"ABC123.krx", "ABC123.krx"},
    {"ABC123.txt", "ABC123.txt"},
    {"ABC123.KRX", "ABC123.KRX"},
};

// The files of `folder` that the default filter of an Open dialog lists.
QStringList listed_by_default(const forms::FileDialogCall& open, const QString& folder) {
    const QStringList filters = forms::CommonDialog::qt_filters(open.filter);
    if (open.filter_index < 1 || open.filter_index > filters.size()) return {};
    const QString filter = filters[open.filter_index - 1];
    const QString patterns = filter.mid(filter.lastIndexOf('(') + 1).chopped(1);
    return QDir(folder).entryList(patterns.split(' ', Qt::SkipEmptyParts), QDir::Files);
}

}  // namespace

class SaveAsName : public MenusTest, public ::testing::WithParamInterface<EditionKind> {};

TEST_P(SaveAsName, ANameWithoutExtensionBecomesAConfigurationFile) {
    set_edition(GetParam());
    frmConfig& f = Window();
    const QString folder = paths::sub_folder("ConfigData");
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    forms::ScriptedAnswerer answers;
    for (const Name_Case& c : Name_Cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QDir(folder).filePath(QString::fromUtf8(c.typed));
        const QString saved = QDir(folder).filePath(QString::fromUtf8(c.saved));
        QFile::remove(saved);
        answers.push_file(typed);
        f.mnuFileSaveAs_Click();
        EXPECT_TRUE(QFileInfo::exists(saved));
        if (typed != saved) {
            EXPECT_FALSE(QFileInfo::exists(typed));
        }
        EXPECT_EQ(Current_Config_File.File_Path, saved);
        EXPECT_EQ(Current_Config_File.Caption, QString::fromUtf8(c.saved));
        EXPECT_EQ(f.staKrx->Panels(6).Text(), QString::fromUtf8(c.saved));
    }
    EXPECT_TRUE(answers.prompts().isEmpty()) << answers.prompts().join('\n').toStdString();

    // Open lists, under its default filter, every name saved without an extension of its own.
    answers.push_file_cancel();
    f.mnuFileOpen_Click();
    ASSERT_FALSE(answers.files.empty());
    const forms::FileDialogCall& open = answers.files.back();
    ASSERT_FALSE(open.save);
    const QStringList listed = listed_by_default(open, folder);
    for (const char* name : {"ABC123.krx", "ABC 123.krx"}) EXPECT_TRUE(listed.contains(QString::fromUtf8(name))) << name;
}

INSTANTIATE_TEST_SUITE_P(Editions, SaveAsName,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& info) {
                             return std::string(startup_test::Edition_Name(info.param));
                         });
