// The tab binding as it stands, kept as a reference: for each edition and a set of records (the
// default record, the configuration files of every version in tests/fixtures/krx, a record whose
// relays differ), the Click and Change events that showing the record raises, in order, with the
// control's value when it is raised; the events collecting it raises; the record collected back
// (as the lines of a configuration file); and a digest of every control's state after the show.
// The references are tests/fixtures/golden/tab_binding_*.txt; KR_WRITE_GOLDEN=1 writes them
// afresh.
//
// Writing them afresh is legitimate only when the window is meant to behave differently: a
// field added to a tab (with its binding row, catalogue row and caption), a control moved, an
// event order changed on purpose. A refactoring of the binding writes the same files. The
// commit that rewrites them says why, and its reviewer reads the diff of the references line
// by line: every added, removed or reordered event line, every changed value in a collected
// record and every changed control digest must follow from that reason. A field that vanishes
// from a collected record or an event that is no longer raised is a lost binding row, not a
// new reference (BindingTable in tests/config_window checks the rows against the catalogue).
#include "pages_fixture.h"

#include "config/krx_layout.h"
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "config_window/clsCollectProcess.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QStringList* event_log = nullptr;

template <class F>
QString read_or(F f) {
    try {
        return f();
    } catch (const vb::VbError&) {
        return QStringLiteral("-");
    }
}

// The value a control holds when its event is raised.
QString state_of(forms::Control& c) {
    if (auto* list = dynamic_cast<forms::ListControl*>(&c)) return QString::number(list->ListIndex());
    const QString k = c.kind();
    if (k == QLatin1String("TextBox") || k == QLatin1String("ComboBox")) return read_or([&] { return c.Text(); });
    if (k == QLatin1String("Label") || k == QLatin1String("Frame")) return read_or([&] { return c.Caption(); });
    return read_or([&] { return QString::number(c.Value()); });
}

// Every Click and Change of the window's controls goes through a recorder, then to the handler
// bound before (run-time array elements loaded later copy the recorder with the handler).
void record_events(frmConfig& f) {
    for (forms::Control* c : f.Controls()) {
        const QString name = pages_sweep::label(*c);
        forms::Event<> click = c->Click;
        c->Click = [click, c, name](int index) {
            if (event_log) *event_log << QStringLiteral("  Click %1 = %2").arg(name, state_of(*c));
            click.raise(index);
        };
        forms::Event<> change = c->Change;
        c->Change = [change, c, name](int index) {
            if (event_log) *event_log << QStringLiteral("  Change %1 = %2").arg(name, state_of(*c));
            change.raise(index);
        };
    }
}

// The collected record as the value lines of a configuration file.
QStringList record_lines(const Config_Record& r) {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config = r;
    QStringList out;
    for (const krx_layout::Row& row : krx_layout::Rows()) {
        if (row.kind == krx_layout::Line_Kind::Title) continue;
        out << QStringLiteral("  %1 %2").arg(row.line).arg(krx_layout::Value_Text(row, image));
    }
    const General_Block& G = r.General;
    out << QStringLiteral("  2min %1").arg(G.Antitheft_2Min_Mode);
    for (const Idle_Block& I : r.Idle)
        out << QStringLiteral("  idle %1 %2 %3 %4 %5").arg(I.Temperature_Limit_C).arg(I.Hot_Temperature_Limit_C)
                   .arg(I.Idle_Period).arg(I.MASK).arg(I.IDLE);
    return out;
}

// A digest of every control's state (place, visibility, enabled, caption, text, value).
QString state_digest(frmConfig& f) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (forms::Control* c : f.Controls()) {
        const QString line = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9\n")
                                 .arg(pages_sweep::label(*c))
                                 .arg(c->Left()).arg(c->Top()).arg(c->Width()).arg(c->Height())
                                 .arg(c->Visible()).arg(c->Enabled())
                                 .arg(read_or([c] { return c->Caption(); }), state_of(*c));
        h.addData(line.toUtf8());
    }
    return QString::fromLatin1(h.result().toHex());
}

// Relays configured one by one, with values every conversion treats differently.
Config_Record relays_apart() {
    Config_Record r = modKestrelOn::Default_Config_Record();
    r.General.NSER = QStringLiteral("  BUS 12 ");
    r.General.AUDL = 5999;
    r.General.AVDL = 61;
    r.General.AV2M = 0;
    r.General.ANTI = 0;
    r.General.IPOL = 0x5A;
    r.Start.STOM = 8;
    r.Start.SROT = 1234.5;
    r.Start.STLV = 12345;
    r.Start.STAP = 2;
    r.Start.STPO = 0;
    r.Start.ST2V = 0;
    r.Auxiliary.CLET = 1;
    r.Auxiliary.SPSI = 0;
    r.Auxiliary.BRAP = 3;
    r.Multiplex.MTPL = 3;
    r.Multiplex.RESI = {7, 7};
    for (int k = 0; k < 4; ++k) {
        Idle_Block& I = r.Idle[k];
        I.CONI = static_cast<uint8_t>(1 << k);
        I.IPUL = static_cast<int16_t>(k == 0 ? 0 : 1 << (k + 2));
        I.MASK = static_cast<int16_t>(255 - I.IPUL);
        I.TIMS = static_cast<int16_t>(59 + 60 * k);
        I.D2EN = static_cast<uint8_t>(k % 2);
        I.ORLN = static_cast<uint8_t>(7 - k);
        I.INID = static_cast<uint8_t>(k == 3 ? 0 : 1 << k);
        I.NRPI = static_cast<uint8_t>(k == 2 ? 4 : 0);
        I.NRAI = static_cast<uint8_t>(k == 1 ? 2 : 0);
    }
    return r;
}

struct Named_Record {
    QString name;
    Config_Record record;
};

std::vector<Named_Record> records() {
    std::vector<Named_Record> out{{QStringLiteral("default"), modKestrelOn::Default_Config_Record()}};
    for (const char* file : {"v0246", "v2400", "v2419", "v2500", "v2566", "v2750", "v2805", "v2806", "v2900"}) {
        const QString name = QString::fromLatin1(file);
        out.push_back({name, modKRXFiling::Read_Config_File(testenv::fixture(QStringLiteral("krx/") + name + ".krx")).Config});
    }
    out.push_back({QStringLiteral("relays apart"), relays_apart()});
    return out;
}

struct Golden_Run {
    EditionKind edition;
    int unit;  // 0 metric, 1 US
    const char* file;
};

}  // namespace

// One window per run, built as start-up builds it (each run is its own test: a window built
// twice in one test would keep the RF panel of the first).
class PagesGolden : public PagesTest, public ::testing::WithParamInterface<Golden_Run> {
protected:
    void TearDown() override {
        event_log = nullptr;
        vb::user_locale().decimal = '.';
        PagesTest::TearDown();
    }

    // Shows and collects each record.
    QStringList Run(const Golden_Run& run) {
        QStringList out;
        vb::user_locale().decimal = '.';
        Program_Settings.Unit_System = 0;
        Current_Config = modKestrelOn::Default_Config_Image();
        frmConfig& f = Build(run.edition, 0);
        Program_Settings.Unit_System = static_cast<uint8_t>(run.unit);
        record_events(f);
        for (const Named_Record& r : records()) {
            out << QStringLiteral("== edition %1 unit %2 record %3").arg(static_cast<int>(run.edition)).arg(run.unit).arg(r.name);
            event_log = &out;
            out << QStringLiteral(" show");
            CollectProcess().Show_Configuration(r.record);
            out << QStringLiteral(" state %1").arg(state_digest(f));
            out << QStringLiteral(" collect");
            const Config_Record back = CollectProcess().Collect_Configuration();
            event_log = nullptr;
            out << QStringLiteral(" record");
            out << record_lines(back);
        }
        return out;
    }
};

TEST_P(PagesGolden, ShowAndCollectAsRecorded) {
    const Golden_Run run = GetParam();
    const QString text = Run(run).join(u'\n') + u'\n';
    const QString path = QStringLiteral(KR_SOURCE_DIR "/tests/fixtures/golden/") + QString::fromLatin1(run.file);
    if (qEnvironmentVariableIntValue("KR_WRITE_GOLDEN") == 1) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        GTEST_SKIP() << "written " << path.toStdString();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList got = text.split(u'\n');
    // The first line that differs, with the record it belongs to.
    QString record;
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        if (e.startsWith(QLatin1String("=="))) record = e;
        ASSERT_EQ(g.toStdString(), e.toStdString()) << "line " << i + 1 << " of " << record.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PagesGolden,
                         ::testing::Values(Golden_Run{EditionKind::RF, 0, "tab_binding_rf.txt"},
                                           Golden_Run{EditionKind::Standard, 0, "tab_binding_standard.txt"},
                                           Golden_Run{EditionKind::Quick, 0, "tab_binding_quick.txt"},
                                           Golden_Run{EditionKind::RF, 1, "tab_binding_rf_us.txt"}));
