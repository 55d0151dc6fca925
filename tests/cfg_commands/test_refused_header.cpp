// The header's vehicle number ("Numéro de véhicule") after an upload in which the module refused
// a set command of the general block: it shows the number the module holds, whether the module
// refused the number itself (it keeps its own) or another command of the block (it took the
// number, which goes last). The general tab keeps the number typed and still counts as not in
// the module. The RF work learns of the number only when the module took it. The tab's upload
// button, the tab's upload on leaving it, the whole image's upload.
#include "commands_fixture.h"

#include "link/clsDULoad.h"
#include "link/transfer_rf_port.h"
#include "platform/port.h"
#include "platform/paths.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

enum class Upload { Tab_Button, Leaving_The_Tab, Whole_Image };

struct Refusal_Case {
    const char* refused;  // the set command's mnemonic the module refuses
    Upload upload;
};

const char* upload_name(Upload u) {
    switch (u) {
    case Upload::Tab_Button: return "-->MODULE";
    case Upload::Leaving_The_Tab: return "leaving the tab, Oui";
    case Upload::Whole_Image: return "Télécharger > Module";
    }
    return "?";
}

// The RF work as registered, with the vehicle numbers it is told of.
class Numbers_Told : public Transfer_RF_Port {
public:
    explicit Numbers_Told(Transfer_RF_Port& real) : real_(real) {}
    void Show_Address_Form(const RF_Block& block) override { real_.Show_Address_Form(block); }
    RF_Block Read_Address_Form() override { return real_.Read_Address_Form(); }
    void Vehicle_Number_Sent(const QString& command) override {
        told << command;
        real_.Vehicle_Number_Sent(command);
    }
    QStringList told;

private:
    Transfer_RF_Port& real_;
};

const Refusal_Case Cases[] = {
    {"NSER", Upload::Tab_Button},       {"NSER", Upload::Leaving_The_Tab}, {"NSER", Upload::Whole_Image},
    {"KLUT", Upload::Tab_Button},       {"KLUT", Upload::Leaving_The_Tab}, {"KLUT", Upload::Whole_Image},
};

}  // namespace

TEST_F(CommandsTest, TheHeaderShowsTheVehicleNumberTheModuleHoldsAfterARefusal) {
    frmConfig& f = Window(EditionKind::RF);
    QDir().mkpath(paths::sub_folder("Temp"));  // where the trace file goes
    const auto held = [&] { return run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->vehicle_number(); }); };
    Numbers_Told rf(Transfer_RF());
    const ports::Slot<Transfer_RF_Port>::Override recorder(Transfer_RF_Slot(), rf);
    for (const Refusal_Case& c : Cases) {
        const std::string name = std::string(c.refused) + " refused, " + upload_name(c.upload);
        Config_Image module = modKestrelOn::Default_Config_Image();
        module.Config.General.NSER = "0000";
        Module_Holds(module);
        if (!Module_Connected()) Connect(forms::vbOK);
        else {
            answers_.push_msgbox(forms::vbOK);
            f.mnuDowload_Click();
        }
        ASSERT_EQ(Current_Config.Config.General.NSER, "0000") << name;
        ASSERT_EQ(f.lblVehNSerie->Caption(), "0000") << name;
        run_.sim().set_reply(c.refused, "ERRO\r");
        rf.told.clear();
        f.tabConfig->setSelectedIndex(1);
        f.txtnewNserie->setText("TRK9");
        answers_.msgboxes.clear();
        switch (c.upload) {
        case Upload::Tab_Button:
            f.cmdUpload_Click();
            break;
        case Upload::Leaving_The_Tab:
            answers_.push_msgbox(forms::vbYes);  // message 38
            Press_Another_Tab();
            break;
        case Upload::Whole_Image:
            answers_.push_msgbox(forms::vbOK);  // message 13
            f.mnuUpload_Click();
            break;
        }
        run_.sim().clear_reply(c.refused);
        EXPECT_EQ(prompts().size(), c.upload == Upload::Tab_Button ? 1 : 2) << name;  // the refusal named
        EXPECT_EQ(held(), QLatin1String(c.refused) == QLatin1String("NSER") ? "0000" : "TRK9") << name;
        EXPECT_EQ(f.lblVehNSerie->Caption(), held()) << name;
        EXPECT_EQ(rf.told, held() == "TRK9" ? QStringList{"NSERTRK9"} : QStringList()) << name;
        EXPECT_EQ(f.txtnewNserie->Text(), "TRK9") << name;
        EXPECT_EQ(Current_Config.Config.General.NSER, "0000") << name << ": the tab counts as not in the module";
    }
}
