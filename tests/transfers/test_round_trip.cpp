// Round trips through the module simulator: every block of a non-default image uploaded, the
// simulator's parameter store checked against the image field by field, then downloaded into
// an empty image and compared.
#include "link/default_image.h"
#include "config/modKestrelOn_units.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/frmConfig.h"
#include "link/clsDULoad.h"
#include "platform/forms/dialogs.h"
#include "platform/runtime/vb.h"
#include "transfers/transfer_env.h"

#include <gtest/gtest.h>
#include <functional>

namespace cc = command_catalogue;
using transfer_test::Differences;
using transfer_test::Module_Link;

namespace {

// What a download of the uploaded image gives: values the module keeps once come from relay 1
// and OUT1, texts trimmed, and the fields that the download derives (with the calibration the
// module holds: the one sent, its speed divisor 20) follow their rules.
Config_Image Expected_After_Download(const Config_Image& sent, int16_t module_version) {
    // Shared values are spread first, so that the fields derived below start from what the module
    // really keeps and not from a relay's own value in the sent image.
    Config_Image e = cc::With_Shared_Values(sent);
    e.Config.General.NSER = vb::Trim(e.Config.General.NSER);
    e.Config.General.Antitheft_2Min_Mode = 0;  // memory only
    Calibration_Block& c = e.Calibration;
    // Set before the idle loop, which multiplies by it. As c refers into e, this also becomes the
    // expected calibration.
    c.Speed_Divisor = 20;
    // Divided in double and only then narrowed to float. The images are compared exactly, so a
    // different rounding would show as a difference.
    c.Multiplex_R_Resolution = static_cast<float>(static_cast<double>(c.RMAX - c.RMIN) / c.RSTE);
    for (Idle_Block& b : e.Config.Idle) {
        // The mask is the complement of IPUL within a byte: an IPUL of 5 gives 250. With the
        // divisor of 20, an IDLE of 15 gives a period of 300.
        b.MASK = static_cast<int16_t>(255 - b.IPUL);
        b.Idle_Period = b.IDLE * c.Speed_Divisor;
        b.Temperature_Limit_C = modKestrelOn::Count_To_Celsius(b.TSET, 0, c);
        b.Hot_Temperature_Limit_C = modKestrelOn::Count_To_Celsius(b.RIHT, 0, c);
    }
    Start_Temperature_Block& t = e.Config.Start.Start_Temperature;
    // The start limits are converted with index 1, the idle limits above with index 0.
    t.Temperature_Min_C = modKestrelOn::Count_To_Celsius(t.TSMI, 1, c);
    t.Temperature_Max_C = modKestrelOn::Count_To_Celsius(t.TSMA, 1, c);
    // A hysteresis is a width and not a temperature, so it is only scaled, without
    // Count_To_Celsius, and made a whole byte: 10 counts give 3.222, kept as 3.
    t.Hysteresis_Min_C = vb::CByte(t.TSER * 0.3222);
    t.Hysteresis_Max_C = vb::CByte(t.TXER * 0.3222);
    // The error thresholds lie inside the limits: the upper one is lowered by its hysteresis, the
    // lower one raised. A TSMA of 300 with a TXER of 10 gives 290, a TSMI of 100 with a TSER of 10
    // gives 110.
    t.TSMA_Less_TXER = t.Tmax_Err_Count = static_cast<int16_t>(t.TSMA - t.TXER);
    t.Tmin_Err_Count = static_cast<int16_t>(t.TSMI + t.TSER);
    // Built from the Celsius fields set just above, so it must follow them. The hysteresis is the
    // rounded one, and the result may differ slightly from converting the count threshold itself.
    t.Tmax_Err_C = t.Temperature_Max_C - t.Hysteresis_Max_C;
    t.Tmin_Err_C = t.Temperature_Min_C + t.Hysteresis_Min_C;
    // The version is the module's own, whatever the sent image holds.
    e.Hardware.HVER = module_version;
    return e;
}

// Gives each test its own simulated module, scripted dialog answers and sample image, so a test
// may change sample freely. Current_Config and the DULoad object are global and carry over from
// test to test; SetUp therefore renews the calibration that block downloads derive from.
// Expect_Store_Holds checks what an upload left in the module without relying on a download.
class RoundTrip : public ::testing::Test {
protected:
    // Declared before link, so it is built first and still there when link is destroyed.
    forms::ScriptedAnswerer answers;  // a failed download's message is recorded, not waited on
    Module_Link link;
    Config_Image sample = transfer_test::Sample_Image();

    void SetUp() override {
        // A fatal failure here keeps the test body from running without a working link.
        ASSERT_TRUE(link.ok());
        // Adding 256 makes the offset negative; the rest is a magnitude in counts of about 0.32
        // degrees, so 3 is about +1 and 256 + 2 about -0.6.
        sample.Calibration.TOSN = {3, 256 + 2};       // +1 and -0.6 degrees
        // Includes 0 and 255, the two ends of a byte.
        sample.Calibration.AOFS = {17, 0, 200, 255};  // offsets travel as bytes
        // Downloads of a single block derive their temperatures from this calibration, and
        // Expected_After_Download from the sample's. The two must agree for the idle and start
        // blocks to compare equal.
        Current_Config.Calibration = sample.Calibration;
    }

    // The store's value of every parameter the image's uploads send, against the image.
    void Expect_Store_Holds(const Config_Image& image, bool with_dialog_values) {
        // The store has one value where the image repeats it per relay or output, so the image is
        // brought to the same form first.
        const Config_Image img = cc::With_Shared_Values(image);
        int checked = 0;
        link.With_Store([&](modsim::ParamStore& s) {
            for (const cc::Row& r : cc::Rows()) {
                if (!r.set) continue;
                // Sent alone: the dialog's factors and offsets, the installation date.
                const bool alone = ((r.flags & cc::Up_Step) && !(r.flags & cc::Up_Send)) ||
                                   QLatin1String(r.set) == QLatin1String("INDA");
                // Values sent alone are compared only if the test has sent them; the others only
                // if they are part of an upload. Anything else in the store is not the image's.
                if (alone ? !with_dialog_values : !r.up) continue;
                // The text is held apart from the numeric values and read through its own
                // accessor.
                if (r.form == cc::Form::Text) {
                    EXPECT_EQ(s.vehicle_number(), cc::Module_Text(r, img));
                    ++checked;
                    continue;
                }
                // A shared row is read once, at slot 0, even if it serves several relays or
                // outputs.
                const int slot_count = r.shared ? 1 : r.slot_count;
                for (int slot = 0; slot < slot_count; ++slot)
                    for (int sub = 0; sub < r.sub_count; ++sub, ++checked)
                        EXPECT_EQ(s.value(r, slot, sub), cc::Module_Value(r, img, slot, sub))
                            << cc::Query_Text(r, slot, sub).toStdString();
            }
            // With_Store hands back what its callback returns; here the checks are all that
            // matters.
            return 0;
        });
        // Keeps the check from passing emptily if the conditions above come to skip most rows.
        EXPECT_GT(checked, 300);
    }
};

}  // namespace

// Runs the blocks one after another against the same module, each uploaded by its own method and
// read back by its own. Rejected frames and the store are examined once at the end, over the sum
// of all uploads.
TEST_F(RoundTrip, EveryBlockComesBackAsItWasSent) {
    const int16_t hver = static_cast<int16_t>(link.sim().options().hver);
    const Config_Image expected = Expected_After_Download(sample, hver);
    // The copy function moves just the block under test from the expected image into an empty one,
    // so that whole images can be compared although a single block was read.
    struct Block_Case {
        const char* name;
        std::function<void(const Config_Image&)> upload;
        std::function<void(Config_Image&)> download;
        std::function<void(const Config_Image& from, Config_Image& to)> copy;  // the block
    };
    clsDULoad& d = DULoad();
    const Block_Case cases[] = {
        {"calibration (with the dialog's values and the date)",
         [&](const Config_Image& i) {
             (void)d.Upload_CAL_Block(i.Calibration);
             (void)d.VoltageCalib_DownUpload(i.Calibration.VCAL);
             // The block upload leaves out the factors and offsets, so they go one by one for the
             // four analog inputs. Otherwise the download would bring back the simulator's values
             // instead of the sample's.
             for (uint8_t c = 0; c < 4; ++c) {
                 (void)d.ANInput_VoltageCalib_DownUpload(c, i.Calibration.ACAL[c]);
                 (void)d.ANInput_CountOffset_DownUpload(c, i.Calibration.AOFS[c]);
             }
             (void)d.Upload_Install_Date(i.Calibration.INDA);
         },
         [&](Config_Image& i) { i.Calibration = d.Download_CAL_Block(); },
         [](const Config_Image& a, Config_Image& b) { b.Calibration = a.Calibration; }},
        {"hardware", [&](const Config_Image& i) { (void)d.Upload_HS_Block(i.Hardware); },
         [&](Config_Image& i) { i.Hardware = d.Download_HS_Block(); },
         [](const Config_Image& a, Config_Image& b) { b.Hardware = a.Hardware; }},
        {"general", [&](const Config_Image& i) { (void)d.Upload_GEN_Block(i.Config.General); },
         [&](Config_Image& i) { i.Config.General = d.Download_GEN_Block(); },
         [](const Config_Image& a, Config_Image& b) { b.Config.General = a.Config.General; }},
        {"four idle blocks", [&](const Config_Image& i) { (void)d.Upload_All_ID_Blocks(i.Config.Idle); },
         [&](Config_Image& i) { i.Config.Idle = d.Download_All_ID_Blocks(); },
         [](const Config_Image& a, Config_Image& b) { b.Config.Idle = a.Config.Idle; }},
        {"start", [&](const Config_Image& i) { (void)d.Upload_STA_Block(i.Config.Start); },
         [&](Config_Image& i) { i.Config.Start = d.Download_STA_Block(); },
         [](const Config_Image& a, Config_Image& b) { b.Config.Start = a.Config.Start; }},
        {"auxiliary with pulse outputs, alarms and climate",
         [&](const Config_Image& i) { (void)d.Upload_AUX_Block(i.Config.Auxiliary); },
         [&](Config_Image& i) { i.Config.Auxiliary = d.Download_AUX_Block(); },
         [](const Config_Image& a, Config_Image& b) { b.Config.Auxiliary = a.Config.Auxiliary; }},
        {"multiplex", [&](const Config_Image& i) { (void)d.Upload_MTP_Block(i.Config.Multiplex); },
         [&](Config_Image& i) { i.Config.Multiplex = d.Download_MTP_Block(); },
         [](const Config_Image& a, Config_Image& b) { b.Config.Multiplex = a.Config.Multiplex; }},
        {"RF", [&](const Config_Image& i) { (void)d.Upload_RF_Block(i.RF); },
         [&](Config_Image& i) { i.RF = d.Download_RF_Block().value; },
         [](const Config_Image& a, Config_Image& b) { b.RF = a.RF; }},
        {"installation date alone",
         [&](const Config_Image& i) { (void)d.Upload_Install_Date(i.Calibration.INDA); },
         [&](Config_Image& i) { i.Calibration.INDA = d.Download_Install_Date(); },
         [](const Config_Image& a, Config_Image& b) { b.Calibration.INDA = a.Calibration.INDA; }},
        {"vehicle number alone",
         [&](const Config_Image& i) { (void)d.Upload_Vehicle_Number(i.Config.General.NSER); },
         [&](Config_Image& i) { i.Config.General.NSER = d.Download_Vehicle_Number(); },
         [](const Config_Image& a, Config_Image& b) { b.Config.General.NSER = a.Config.General.NSER; }},
    };
    for (const Block_Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.upload(sample);
        // Has to be read before the download, which then reports its own result in the same place.
        EXPECT_EQ(d.Last_Transfer().failures, 0);
        // Both start out equal and empty, so a difference can come only from the block copied or
        // downloaded.
        Config_Image got{}, want{};
        c.download(got);
        EXPECT_EQ(d.Last_Transfer().failures, 0);
        c.copy(expected, want);
        EXPECT_TRUE(want == got) << Differences(want, got).toStdString();
    }
    EXPECT_TRUE(link.Rejected().isEmpty()) << link.Rejected().join(" ").toStdString();
    // The dialog's values count here, since the calibration case has sent them.
    Expect_Store_Holds(sample, true);
}

TEST_F(RoundTrip, WholeImageUploadedThenDownloaded) {
    (void)DULoad().Upload_All(sample);
    EXPECT_TRUE(link.Rejected().isEmpty()) << link.Rejected().join(" ").toStdString();
    // False, as Upload_All does not send the dialog's values or the date.
    Expect_Store_Holds(sample, false);

    // The dialog-only values (voltage and analog input factors, offsets) and the installation
    // date are not part of the image upload: the download brings back what the module holds.
    Config_Image expected =
        Expected_After_Download(sample, static_cast<int16_t>(link.sim().options().hver));
    link.With_Store([&](modsim::ParamStore& s) {
        // The module keeps these factors as whole thousandths: 1250 stands for 1.25.
        expected.Calibration.VCAL = s.value(*cc::Find("VCAL")) / 1000.0f;
        for (int c = 0; c < 4; ++c) {
            expected.Calibration.ACAL[c] = s.value(*cc::Find("ACAL"), c) / 1000.0f;
            expected.Calibration.AOFS[c] = static_cast<int16_t>(s.value(*cc::Find("AOFS"), c));
        }
        // The date is kept as seven separate bytes, gathered in index order before they are turned
        // into a date.
        std::array<uint8_t, 7> b{};
        for (int i = 0; i < 7; ++i) b[size_t(i)] = static_cast<uint8_t>(s.value(*cc::Find("INDA"), i));
        expected.Calibration.INDA = cc::Install_Date_From_Bytes(b);
        return 0;
    });
    // Taken after the upload and before the download, so it isolates the effect of the download.
    const Config_Image before = Current_Config;
    const Config_Image got = DULoad().Download_All().value;
    EXPECT_TRUE(DULoad().Last_Transfer().read_whole);
    EXPECT_TRUE(got == expected) << Differences(expected, got).toStdString();
    EXPECT_TRUE(Current_Config == before);  // storing the image is the caller's
}

// The transfer returns the image; showing and storing it are the command's.
TEST_F(RoundTrip, DownloadAllReturnsTheImageAndShowsNothing) {
    // The window's state is noted before any transfer, so the checks at the end cover the uploads
    // as well as the download.
    frmConfig& f = frmConfig_();
    const QString date_before = f.lblInstallDate->Caption();
    const QString version_before = f.lblVersion(0).Caption();
    const Config_Record shown_before = CollectProcess().Shown_Configuration();
    (void)DULoad().Upload_All(sample);
    (void)DULoad().Upload_Install_Date(sample.Calibration.INDA);
    // Changed after the upload, so the download has to ask the module for its version.
    link.sim().set_hver(2566);
    const Config_Image before = Current_Config;
    const Config_Image got = DULoad().Download_All().value;
    // Fatal, because comparing an image that was read only in part would say nothing.
    ASSERT_TRUE(DULoad().Last_Transfer().read_whole);
    // Only the configuration is compared: the calibration factors were not sent in this test and
    // need not match the sample.
    EXPECT_EQ(got.Config, Expected_After_Download(sample, 2566).Config)
        << Differences(Expected_After_Download(sample, 2566), got).toStdString();
    EXPECT_EQ(got.Hardware.HVER, 2566);
    EXPECT_EQ(got.Calibration.INDA.Install_Date, "2021-05-20");
    // Nothing is stored: the idle and start blocks derive from the calibration just read
    // without it.
    EXPECT_TRUE(Current_Config == before);
    EXPECT_EQ(f.lblInstallDate->Caption(), date_before);
    EXPECT_EQ(f.lblVersion(0).Caption(), version_before);
    EXPECT_EQ(CollectProcess().Shown_Configuration(), shown_before);
    EXPECT_FALSE(f.fraDownUpload->Visible());
}

TEST_F(RoundTrip, DerivedFieldsFollowTheCalibrationOfTheirModule) {
    // Offsets this large, with opposite signs, make a temperature derived from the wrong
    // calibration stand out.
    sample.Calibration.TOSN = {30, 256 + 30};  // about +9.7 and -9.7 degrees
    (void)DULoad().Upload_All(sample);
    // A block's download (a tab's) derives from the calibration in use ...
    Current_Config.Calibration.Speed_Divisor = 10;
    // Changed after the upload, so the module still holds the sample's offsets and the two
    // calibrations now disagree.
    Current_Config.Calibration.TOSN = {0, 0};
    // The index counts from 0, so this is the block of Idle[2]. With an IDLE of 30 its period is
    // 300 here, and 600 in the whole-image download below.
    const Idle_Block relay = DULoad().Download_ID_Block(2);
    EXPECT_EQ(relay.Idle_Period, sample.Config.Idle[2].IDLE * 10);
    EXPECT_EQ(relay.Temperature_Limit_C, modKestrelOn::Count_To_Celsius(relay.TSET, 0, Current_Config.Calibration));
    // ... the whole-image download from the calibration it has just read (divisor 20, the
    // module's sensor offsets), which stays out of Current_Config.
    const Calibration_Block held = Current_Config.Calibration;
    const Config_Image all = DULoad().Download_All().value;
    ASSERT_TRUE(DULoad().Last_Transfer().read_whole);
    EXPECT_EQ(all.Config.Idle[2].Idle_Period, sample.Config.Idle[2].IDLE * 20);
    EXPECT_EQ(all.Calibration.TOSN, sample.Calibration.TOSN);
    // The sample's calibration serves as reference because its offsets are the ones uploaded;
    // Current_Config still has zeros.
    for (const Idle_Block& b : all.Config.Idle)
        EXPECT_EQ(b.Temperature_Limit_C, modKestrelOn::Count_To_Celsius(b.TSET, 0, sample.Calibration));
    EXPECT_EQ(all.Config.Start.Start_Temperature.Temperature_Max_C,
              modKestrelOn::Count_To_Celsius(all.Config.Start.Start_Temperature.TSMA, 1, sample.Calibration));
    EXPECT_TRUE(Current_Config.Calibration == held);
}

// The transfer sends the image it is given; collecting the window's tabs is the command's.
TEST_F(RoundTrip, UploadAllSendsTheImageItIsGivenAndLeavesCurrentConfig) {
    // Three sources now differ: the default image in Current_Config, the window's tabs and the
    // sample. The checks below show which one was sent.
    Current_Config = modKestrelOn::Default_Config_Image();
    const Config_Image held = Current_Config;
    CollectProcess().Show_Configuration(Current_Config.Config);  // the tabs differ from the image
    (void)DULoad().Upload_All(sample);
    EXPECT_TRUE(Current_Config == held);
    // A text and a number are checked, as the module stores them in different ways.
    EXPECT_EQ(link.With_Store([](modsim::ParamStore& s) { return s.vehicle_number(); }), "V-4711");
    EXPECT_EQ(link.With_Store([](modsim::ParamStore& s) { return s.value(*cc::Find("DMAP")); }),
              sample.Config.General.DMAP);
}
