/*
 * Opens the simulated serial link the transfer tests run over and gives them the means to judge
 * what went across it. A link object ties a simulator run to the application's own serial control
 * for as long as it lives. The sample image is filled from the command catalogue's rows, and the
 * comparison of two images walks the same rows. Expected frame counts are worked out from the
 * catalogue's plans, while the order and timing checks work on frames already recorded.
 */
#include "transfers/transfer_env.h"

#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "platform/runtime/vb.h"
#include "link/module_serial.h"

#include <gtest/gtest.h>

namespace cc = command_catalogue;

namespace transfer_test {

Module_Link::Module_Link(modsim::Options options) : run_(options) {
    SerialControl& com = Module_Serial_Control();
    com.setCommPort(1);
    com.setPortOpen(true);
    CommunicationProcess().Load_MSComm(com);
    // All three must hold: the simulator runs, the port opened, and the simulator has a parameter
    // store for the tests to read and load.
    ok_ = run_.ok() && com.PortOpen() && modsim::param_store(run_.sim()) != nullptr;
}

// The port is closed here, before the member run_ is destroyed, so the simulator still exists
// while it closes.
Module_Link::~Module_Link() {
    SerialControl& com = Module_Serial_Control();
    if (com.PortOpen()) com.setPortOpen(false);
}

QStringList Module_Link::Frames() {
    QStringList out;
    for (const QByteArray& f : run_.sim().frame_texts()) out << QString::fromLatin1(f);
    return out;
}

QStringList Module_Link::Rejected() {
    return With_Store([](modsim::ParamStore& s) { return s.rejected(); });
}

Config_Image Sample_Image() {
    Config_Image img{};
    int h = 0;
    for (const cc::Row& r : cc::Rows()) {
        ++h;
        // The row number has already gone up, so a skipped row still shifts the values of the rows
        // after it.
        if (!r.put || (r.flags & cc::Composite)) continue;
        for (int slot = 0; slot < r.slot_count; ++slot)
            for (int sub = 0; sub < r.sub_count; ++sub) {
                const int k = h * 7 + slot * 3 + sub;  // distinct per row, slot and element
                double v = 0;
                switch (r.width) {
                // Stays within 1 to 200, never zero: k = 205 gives 6.
                case cc::Width::Byte: v = 1 + k % 200; break;
                // Runs from -1500 to 7499, so both signs occur: k = 100 gives 2200.
                case cc::Width::Integer: v = -1500 + (k * 37) % 9000; break;
                case cc::Width::Long: v = 70000 + k * 13; break;
                case cc::Width::Word: v = 1000 + k; break;
                case cc::Width::Milli: v = (1000 + k * 11) / 1000.0; break;
                case cc::Width::Text: break;
                }
                r.put(img, slot, sub, v);
            }
    }
    // Composite and bit fields.
    img.Config.Start.SROT = 70000;
    img.Config.Start.STTE = 0;
    img.Config.Start.Hot_Outside_Start = 1;
    img.Config.Auxiliary.LEOF = {1, 0, 1, 1};
    // The blanks are deliberate input: the upload tests expect the number taken to be the trimmed
    // one.
    img.Config.General.NSER = QStringLiteral("  V-4711 ");
    img.Calibration.INDA = {QStringLiteral("2021-05-20"), QStringLiteral("14:03:09")};
    img.RF.RFAD = {5013, 1234, 9876, 0xABCDEF};
    img.RF.RFPA = 65535;
    // Sensor offset words the download can read (+1 and -0.6 degrees).
    img.Calibration.TOSN = {3, 256 + 2};
    // Fields the window keeps in memory only.
    img.Calibration.Speed_Divisor = 20;
    img.Config.General.Antitheft_2Min_Mode = 1;
    return img;
}

QString Differences(const Config_Image& a, const Config_Image& b) {
    QStringList out;
    for (const cc::Row& r : cc::Rows()) {
        if (!r.get) continue;
        for (int slot = 0; slot < r.slot_count; ++slot)
            for (int sub = 0; sub < r.sub_count; ++sub) {
                const double x = r.get(a, slot, sub), y = r.get(b, slot, sub);
                // Compared exactly, without a tolerance, so a rounding difference in a scaled
                // value is reported too.
                if (x != y)
                    out << QStringLiteral("%1[%2,%3]: %4 vs %5")
                               .arg(QLatin1String(r.query ? r.query : r.set))
                               .arg(slot)
                               .arg(sub)
                               .arg(x)
                               .arg(y);
            }
    }
    if (a.Config.General.NSER != b.Config.General.NSER)
        out << "NSER: " + a.Config.General.NSER + " vs " + b.Config.General.NSER;
    if (a.Calibration.INDA != b.Calibration.INDA)
        out << "INDA: " + a.Calibration.INDA.Install_Date + " " + a.Calibration.INDA.Install_Time +
                   " vs " + b.Calibration.INDA.Install_Date + " " + b.Calibration.INDA.Install_Time;
    return out.join(QStringLiteral("; "));
}

// Counts frames, not steps: a byte pair goes up as two commands but is read with one. Three sent
// steps with one pair among them make 4 up and 3 down.
int Commands(cc::Block b, cc::Direction d, int from, int to) {
    int n = 0;
    for (const cc::Step& s : cc::Plan(b, d, 0, from, to))
        if (s.send) n += d == cc::Direction::Up && s.row->form == cc::Form::Byte_Pair ? 2 : 1;
    return n;
}

int Whole_Image_Frames(cc::Direction d) {
    using B = cc::Block;
    int n = 1;  // the RF block's board test
    for (const B b : {B::CAL, B::HS, B::STA, B::AUX, B::MTP, B::GEN, B::RF}) n += Commands(b, d);
    // These blocks exist once per relay, so one relay's count is taken four times.
    for (const B b : {B::ID, B::PO, B::AL, B::CL}) n += 4 * Commands(b, d);
    if (d == cc::Direction::Up) n += 4 + 2 + 1 + 1 + 1;  // the wake-ups: each relay, start, auxiliary, multiplex, general
    return n;
}

int Steps_Before(cc::Block b, cc::Direction d, const char* mnemonic, int from, int to) {
    const std::vector<cc::Step> plan = cc::Plan(b, d, 0, from, to);
    std::vector<cc::Step> before;
    for (const cc::Step& s : plan) {
        // Going up, a row without a set command is matched by its query instead.
        const char* name = d == cc::Direction::Up && s.row->set ? s.row->set : s.row->query;
        // The matching step itself is not counted; the search ends at the first match.
        if (name && QLatin1String(name) == QLatin1String(mnemonic)) return cc::Counted_Steps(before, d);
        before.push_back(s);
    }
    ADD_FAILURE() << "no row " << mnemonic << " in the plan";
    return -1;
}

// Gives the first frame of the part not found in order, or an empty string. Other frames may lie
// between. Stepping past each match makes a repeated frame need its own occurrence: A, A against
// A, B returns A.
QString Missing_In_Order(const QStringList& part, const QStringList& whole) {
    qsizetype at = 0;
    for (const QString& frame : part) {
        at = whole.indexOf(frame, at);
        if (at < 0) return frame;
        ++at;
    }
    return {};
}

// Judges each frame against the one sent just before it, by the time between the two sends; fewer
// than two frames give an empty list.
QStringList Misplaced(const std::vector<modsim::FrameRecord>& frames, double latency_ms) {
    QStringList bad;
    for (size_t i = 1; i < frames.size(); ++i) {
        const QString a = QString::fromLatin1(frames[i - 1].frame), b = QString::fromLatin1(frames[i].frame);
        const cc::Expected_Reply first = clsCommunicationProcess::Reply_Shape_Of(a);
        if (first.shape == cc::Reply_Shape::None) continue;
        const int64_t gap = frames[i].ms - frames[i - 1].ms;
        const int timeout = clsCommunicationProcess::Reply_Timeout(a);
        const QString pair = a + " -> " + b + " after " + QString::number(gap) + " ms";
        if (cc::Could_Be_Mistaken(first, clsCommunicationProcess::Reply_Shape_Of(b))) {
            // One millisecond of slack for whole-number times: with a latency of 100, a gap of 98
            // is reported and 99 passes.
            if (gap < latency_ms - 1) bad << pair + " (before the late reply)";
        } else if (latency_ms >= 1.5 * timeout && gap >= latency_ms && b != QLatin1String(cc::Board_Test)) {
            // (The board test that brings the link back in step after an unanswered frame waits
            // for a quiet line on purpose: the late reply comes and goes first.)
            bad << pair + " (waited for a reply it could not take)";
        }
    }
    return bad;
}


}  // namespace transfer_test
