// A vehicle the wake-up scan hears: the scan reads the list turn's reply by the catalogue's
// shape, confirms a vehicle the fleet does not list itself (one "RFSR" for a key vehicle, a
// wake-up run for a keyless one), and only then tells the display what to show. The display
// returns without turning the window loop.
#include "rf_engine_support.h"
#include "display_forwarder.h"

#include "platform/forms/controls.h"
#include "rf/display/clsRFShow.h"
#include "rf/engine/rf_display_port.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

using namespace rftest;

namespace {

// The display as registered, with what the scan told it recorded. Each notice posts an event
// first: an event handled before the notice returns means the display turned the window loop.
class Display_Recorder final : public Display_Forwarder {
public:
    using Display_Forwarder::Display_Forwarder;
    struct Notice {
        QString vehicle;
        uint8_t status;
        bool joins;
        QString last_frame;  // the last frame written before the display was told
        bool loop_turned;
    };
    std::vector<Notice> heard;
    QStringList listed_asked;

    bool Vehicle_Listed(const QString& vehicle) override {
        listed_asked << vehicle;
        return real_.Vehicle_Listed(vehicle);
    }
    void Vehicle_Heard(const QString& vehicle, uint8_t status, bool joins) override {
        const auto turned = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [turned] { *turned = true; }, Qt::QueuedConnection);
        const QString last = CommunicationProcess().Current_Frame.trimmed();
        real_.Vehicle_Heard(vehicle, status, joins);
        heard.push_back({vehicle, status, joins, last, *turned});
    }

    const Notice* of(const QString& vehicle) const {
        for (const Notice& n : heard)
            if (n.vehicle == vehicle) return &n;
        return nullptr;
    }
};

QStringList list_items(forms::Control* control) {
    QStringList out;
    if (auto* l = dynamic_cast<forms::ListControl*>(control))
        for (int i = 0; i < l->ListCount(); ++i) out << vb::Trim(l->List(i));
    return out;
}

class ScanHeardTest : public RFEngineTest {
protected:
    // The frames the simulator received since `from`, RF commands only.
    QStringList rf_frames(int from) {
        QStringList out;
        const QList<QByteArray> all = sim().frame_texts();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i].startsWith("RF")) out << QString::fromLatin1(all[i]);
        return out;
    }
};

}  // namespace

// K1 is listed: shown as heard, nothing asked. N2 (key) is not: one "RFSR", whose reply's
// status (5) is the one shown. S3 (keyless) is not: woken ("RFRW1", "RFSR") before it joins.
// N4 (key) answers its "RFSR" with a status that is no number: no reply, so it does not join
// and is taken as keyless (status 0). The display was told each only after its confirmation,
// and no notice turned the window loop.
TEST_F(ScanHeardTest, TheScanConfirmsThenTellsTheDisplay) {
    use_fake_time();
    set_scan_times(60, 30);
    for (const auto& [number, status] : {std::pair<QByteArray, uint8_t>{"K1", 1}, {"N2", 1}, {"S3", 0}, {"N4", 1}})
        fleet().add_vehicle(vehicle(number, status));
    sim().set_reply("RFSRN2", "N2 5\r");
    sim().set_reply("RFSRN4", "N4 x\r");
    Vehicle_Page& page = RFShow().Listed_Page;
    page.Names = {"K1"};
    page.Statuses = {255};
    page.Count = 1;
    Display_Recorder recorder(RF_Display());
    const ports::Slot<RF_Display_Port>::Override use(RF_Display_Slot(), recorder);
    const int from = static_cast<int>(sim().frame_texts().size());

    ASSERT_TRUE(start_scan());
    // N4, a keyless vehicle never read, gets two wake-up runs of six unanswered "RFSR" after
    // its own: the last of them ends what this test looks at.
    ASSERT_TRUE(run_until([&] { return rf_frames(from).count("RFSRN4") == 13 && recorder.heard.size() >= 4; }, 60000))
        << rf_frames(from).join(" | ").toStdString();
    RFControlsSetup().Stop_Current_RF_Activity();
    const QStringList f = rf_frames(from);
    const std::string text = f.join(" | ").toStdString();

    ASSERT_EQ(recorder.heard.size(), 4u) << text;
    for (const Display_Recorder::Notice& n : recorder.heard) EXPECT_FALSE(n.loop_turned) << n.vehicle.toStdString();
    EXPECT_EQ(recorder.listed_asked, (QStringList{"K1", "N2", "S3", "N4"}));

    const Display_Recorder::Notice* k1 = recorder.of("K1");
    ASSERT_NE(k1, nullptr);
    EXPECT_EQ(k1->status, 1);
    EXPECT_TRUE(k1->last_frame.startsWith("RFLS")) << k1->last_frame.toStdString();
    EXPECT_FALSE(f.contains("RFSRK1")) << text;

    const Display_Recorder::Notice* n2 = recorder.of("N2");
    ASSERT_NE(n2, nullptr);
    EXPECT_TRUE(n2->joins);
    EXPECT_EQ(n2->status, 5) << "the confirming reply's status";
    EXPECT_EQ(n2->last_frame, "RFSRN2");
    const int n2_asked = f.indexOf("RFSRN2");
    ASSERT_GE(n2_asked, 1) << text;
    EXPECT_TRUE(f[n2_asked - 1].startsWith("RFLS")) << text;
    EXPECT_EQ(f.value(n2_asked + 1), "RFILN2") << text;

    const Display_Recorder::Notice* s3 = recorder.of("S3");
    ASSERT_NE(s3, nullptr);
    EXPECT_TRUE(s3->joins);
    EXPECT_EQ(s3->status, 0);
    EXPECT_EQ(s3->last_frame, "RFSRS3");
    // Its confirmation, then the two wake-up runs before its reading.
    const int s3_first = f.indexOf("RFSRS3");
    ASSERT_GE(s3_first, 2) << text;
    EXPECT_TRUE(f[s3_first - 2].startsWith("RFLS")) << text;
    EXPECT_EQ(f.mid(s3_first - 1, 7), (QStringList{"RFRW1", "RFSRS3", "RFRW1", "RFSRS3", "RFRW1", "RFSRS3", "RFILS3"})) << text;

    const Display_Recorder::Notice* n4 = recorder.of("N4");
    ASSERT_NE(n4, nullptr);
    EXPECT_FALSE(n4->joins);
    EXPECT_EQ(n4->status, 0) << "an unconfirmed key vehicle is taken as keyless";
    EXPECT_EQ(n4->last_frame, "RFSRN4");

    EXPECT_EQ(page.Names, (QStringList{"K1", "N2", "S3"}));
    EXPECT_EQ(page.Statuses.value(1), 5);
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    EXPECT_EQ(list_items(c.lstVehicles), (QStringList{"K1", "N2"}));
    EXPECT_EQ(list_items(c.lstSleepVehicles), (QStringList{"S3", "N4"}));
}
