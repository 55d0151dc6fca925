// The partner panel's installation date ("Date d'installation", set to now) against the module
// simulator: a date the module refuses is not shown as taken. The panel and Current_Config keep
// the module's date and the user is told which date the module refused; a date it takes is the
// panel's. Judged by the frames the module got, what it holds and what the panel shows.
#include "config/program_records.h"
#include "link/command_catalogue.h"
#include "module_sim/param_store.h"
#include "server/frmPassword.h"
#include "server/server_openers.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_values.h"
#include "support/connected_module.h"
#include "texts/clsLanguageProcess.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <atomic>
#include <memory>

namespace cc = command_catalogue;

namespace {

class PartnerDate : public testenv::ConnectedModuleTest {
protected:
    void TearDown() override {
        forms::release_instance<frmPassword>();
        ConnectedModuleTest::TearDown();
    }
    // The date the module holds.
    Install_Date_Time held() {
        const cc::Row& inda = *cc::Find("INDA");
        std::array<uint8_t, 7> b{};
        sim().with_lock([&] {
            for (int i = 0; i < 7; ++i) b[size_t(i)] = uint8_t(modsim::param_store(sim())->value(inda, i));
            return 0;
        });
        return cc::Install_Date_From_Bytes(b);
    }
    // The date the installation date frames sent ("INDA" & byte index * 256 + byte).
    Install_Date_Time sent() {
        std::array<uint8_t, 7> b{};
        for (const QString& f : frames())
            if (f.startsWith("INDA") && !f.contains('?')) {
                const int v = f.mid(4).toInt();
                if (v / 256 < 7) b[size_t(v / 256)] = uint8_t(v % 256);
            }
        return cc::Install_Date_From_Bytes(b);
    }
};

}  // namespace

TEST_F(PartnerDate, ADateTheModuleRefusesIsToldAndThePanelKeepsTheModules) {
    LanguageProcess().LanguageID = 0;
    const Install_Date_Time module{"2019-01-02", "10:20:30"};
    const std::array<uint8_t, 7> bytes = cc::Install_Date_Bytes(module);
    sim().with_lock([&] {
        for (int i = 0; i < 7; ++i) modsim::param_store(sim())->set_value(*cc::Find("INDA"), i, 0, bytes[size_t(i)]);
        return 0;
    });
    Current_Config.Calibration.INDA = module;
    server_openers::Open_Partner_Panel(nullptr);
    frmPassword& p = frmPassword_();
    p.optMode(2).setValue(true);
    ASSERT_TRUE(p.fraInstallDate->Visible());

    // The module refuses the date's set commands and answers its queries (the window reads the
    // date it keeps back from it).
    auto refusing = std::make_shared<std::atomic<bool>>(true);
    sim().add_raw_handler([refusing](const QByteArray& frame) -> std::optional<QByteArray> {
        if (*refusing && frame.startsWith("INDA") && !frame.contains('?')) return QByteArray("ERRO\r");
        return std::nullopt;
    });
    sim().clear_frames();
    p.cmdGetDate_Click(1);
    *refusing = false;
    const Install_Date_Time refused = sent();
    EXPECT_EQ(frames().filter(QRegularExpression("^INDA\\d")).size(), 7);
    EXPECT_NE(refused.Install_Date, module.Install_Date);
    EXPECT_TRUE(held() == module);
    EXPECT_EQ(p.lblInstallDate->Caption(), "2019-01-02 10:20:30");
    EXPECT_TRUE(Current_Config.Calibration.INDA == module);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].title, modErrInfo::Message_For(151, 0).Title);
    EXPECT_EQ(answers_.msgboxes[0].prompt,
              testenv::prompt_of(151).arg("Installation date: " + modKestrelOn::Format_Date_Time(refused), "2019-01-02 10:20:30"));

    // Taken: the panel shows the date sent, nothing is told.
    answers_.msgboxes.clear();
    sim().clear_frames();
    p.cmdGetDate_Click(1);
    const Install_Date_Time taken = sent();
    EXPECT_TRUE(held() == taken);
    EXPECT_TRUE(Current_Config.Calibration.INDA == taken);
    EXPECT_EQ(p.lblInstallDate->Caption(), modKestrelOn::Format_Date_Time(taken));
    EXPECT_TRUE(answers_.msgboxes.empty());
}
