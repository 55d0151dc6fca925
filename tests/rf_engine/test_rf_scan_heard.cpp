// A vehicle the wake-up scan hears: the scan reads the list turn's reply by the catalogue's
// shape, confirms a vehicle the fleet does not list itself (one "RFSR" for a key vehicle, a
// wake-up run for a keyless one), and only then tells the display what to show. The display
// returns without turning the window loop.
#include "rf_engine_support.h"
#include "display_forwarder.h"

#include "platform/forms/controls.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"
#include "rf/display/clsRFShow.h"
#include "rf/engine/rf_display_port.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRegularExpression>
#include <functional>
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
        qsizetype frames_before;  // the frames the simulator had received then
    };
    std::vector<Notice> heard;
    // The vehicles whose listing was asked, each with the frames the simulator had received then.
    std::vector<std::pair<QString, qsizetype>> listed_asked;
    std::function<qsizetype()> frames_so_far = [] { return qsizetype(0); };
    // The first list turn ends when, every vehicle of the fleet told, the scan asks about a
    // vehicle again: `turn_end` runs then (once), before the next turn changes anything.
    size_t fleet_size = 0;
    std::function<void()> turn_end;
    qsizetype turn_frames = -1;  // the frames the simulator had received at the turn's end

    bool Vehicle_Listed(const QString& vehicle) override {
        if (turn_frames < 0 && fleet_size > 0 && heard.size() >= fleet_size) {
            turn_frames = frames_so_far();
            if (turn_end) turn_end();
        }
        listed_asked.emplace_back(vehicle, frames_so_far());
        return real_.Vehicle_Listed(vehicle);
    }
    void Vehicle_Heard(const QString& vehicle, uint8_t status, bool joins) override {
        const auto turned = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [turned] { *turned = true; }, Qt::QueuedConnection);
        const QString last = CommunicationProcess().Current_Frame.trimmed();
        real_.Vehicle_Heard(vehicle, status, joins);
        heard.push_back({vehicle, status, joins, last, *turned, frames_so_far()});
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
// N4 (key) answers its "RFSR" with a status that is no number: no reply, so it does not join,
// is taken as keyless (status 0) and is not asked again in this cycle. The display was told each only after its confirmation,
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

    // The scan's first list turn: its end is seen by the display (see Display_Recorder), and
    // the first cycle's end is the last guard (a scan that never tells them all). What the turn
    // did is then judged below, on the page and the panel's lists as the turn left them.
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    QStringList page_names, key_list, keyless_list;
    QVector<uint8_t> page_statuses;
    recorder.frames_so_far = [&] { return rf_frames(from).size(); };
    recorder.fleet_size = fleet().vehicles().size();
    recorder.turn_end = [&] {
        page_names = page.Names;
        page_statuses = page.Statuses;
        key_list = list_items(c.lstVehicles);
        keyless_list = list_items(c.lstSleepVehicles);
    };
    ASSERT_TRUE(start_scan());
    run_until([&] {
        // Every vehicle told, the turn also ends at the next list command (the fleet has nobody
        // more to list, and nobody is woken again).
        if (recorder.turn_frames < 0 && recorder.heard.size() >= recorder.fleet_size) {
            const QStringList so_far = rf_frames(from);
            if (!so_far.mid(recorder.heard.back().frames_before).filter(QRegularExpression("^RFLS")).isEmpty()) {
                recorder.turn_frames = so_far.size();
                recorder.turn_end();
            }
        }
        return recorder.turn_frames >= 0 || RFControlsSetup().Scan_State_Snapshot().Cycle_Number > 1;
    }, 60000);
    const bool turn_ended = recorder.turn_frames >= 0;
    if (!turn_ended) recorder.turn_end();  // the checks below then say what the cycle did
    RFControlsSetup().Stop_Current_RF_Activity();
    const QStringList f = rf_frames(from).mid(0, recorder.turn_frames);
    const std::string text = f.join(" | ").toStdString();
    EXPECT_TRUE(turn_ended) << "the first list turn never ended: " << text;
    // What the turn told and asked (the next turn may have begun before the scan stopped).
    QStringList told, asked;
    for (const Display_Recorder::Notice& n : recorder.heard) {
        if (n.frames_before >= f.size()) continue;
        told << n.vehicle;
        EXPECT_FALSE(n.loop_turned) << n.vehicle.toStdString();
    }
    for (const auto& [vehicle, at] : recorder.listed_asked)
        if (at < f.size()) asked << vehicle;
    EXPECT_EQ(told, (QStringList{"K1", "N2", "S3", "N4"})) << text;
    EXPECT_EQ(asked, (QStringList{"K1", "N2", "S3", "N4"}));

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
    // Given up for this cycle after its own "RFSR": not woken (a vehicle that does not confirm
    // is not asked again before the next cycle), and traced.
    EXPECT_EQ(f.count("RFSRN4"), 1) << text;
    const QStringList trace = textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList());
    EXPECT_EQ(trace.filter(QString::fromUtf8("véhicule N4 sans réponse, repris au prochain cycle")).size(), 1) << trace.join(" | ").toStdString();

    EXPECT_EQ(page_names, (QStringList{"K1", "N2", "S3"}));
    EXPECT_EQ(page_statuses.value(1), 5);
    EXPECT_EQ(key_list, (QStringList{"K1", "N2"}));
    EXPECT_EQ(keyless_list, (QStringList{"S3", "N4"}));
}
