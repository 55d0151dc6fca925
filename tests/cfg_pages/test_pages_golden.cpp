// The tab binding as it stands, kept as a reference: for each edition and a set of records (the
// default record, the configuration files of every version in tests/fixtures/krx, a record whose
// relays differ), the Click and Change events that showing the record raises, in order, with the
// control's value when it is raised; the state of every control after the show; the events
// collecting it raises; and the record collected back. The references are
// tests/fixtures/golden/tab_binding_*.txt; KR_WRITE_GOLDEN=1 writes them afresh.
//
// They are written so that a change reads as a change of the lines it concerns: one line per
// event, one line per control's state (place, size, shown, enabled, caption, value) and one line
// per label of the configuration file in the record, named by the module parameter it stores and
// the label, with the values of the relays or outputs that share the label side by side. The
// first record lists every control's state and every value; each record after it lists only the
// lines that differ from the record before it. A new control thus adds its own lines and moves
// none.
//
// Writing them afresh is legitimate only when the window is meant to behave differently: a
// field added to a tab (with its binding row, catalogue row and caption), a control moved, an
// event order changed on purpose. A refactoring of the binding writes the same files. The
// commit that rewrites them says why, and its reviewer reads the diff of the references line
// by line: every added, removed or reordered event line, every changed value in a collected
// record and every changed control state must follow from that reason. A field that vanishes
// from a collected record or an event that is no longer raised is a lost binding row, not a
// new reference (BindingTable in tests/config_window checks the rows against the catalogue).
#include "pages_fixture.h"

#include "config/krx_layout.h"
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "config_window/clsCollectProcess.h"
#include "platform/textfile.h"
#include "support/krx_parameters.h"
#include "support/test_env.h"

#include <QFile>
#include <map>
#include <set>
#include <utility>
#include <vector>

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

// Lines named by a key, in order: a section of a reference that a later record lists only where
// it changed.
using Named_Lines = std::vector<std::pair<QString, QString>>;

// The lines of `now` whose key is new or whose text differs from `before`, then a line for each
// key of `before` that is gone.
QStringList changed_lines(const Named_Lines& before, const Named_Lines& now) {
    std::map<QString, QString> was(before.begin(), before.end());
    QStringList out;
    std::set<QString> seen;
    for (const auto& [key, text] : now) {
        seen.insert(key);
        const auto it = was.find(key);
        if (it == was.end() || it->second != text) out << text;
    }
    for (const auto& [key, text] : before)
        if (!seen.count(key)) out << QStringLiteral("  %1 gone").arg(key);
    return out;
}

QStringList texts_of(const Named_Lines& lines) {
    QStringList out;
    for (const auto& [key, text] : lines) out << text;
    return out;
}

// A text as one line: backslash, quote, carriage return and line feed escaped.
QString quoted(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar ch : s) {
        if (ch == u'\\' || ch == u'"') out += u'\\', out += ch;
        else if (ch == u'\r') out += QStringLiteral("\\r");
        else if (ch == u'\n') out += QStringLiteral("\\n");
        else out += ch;
    }
    return out + u'"';
}

// The lines of the collected record: one per label of the configuration file (a list's values
// under its title), named by the label and by the module parameter it stores, with the values of
// every row of that label in file order.
struct Record_Line {
    QString key;
    QString name;
    std::vector<size_t> rows;  // indexes into krx_layout::Rows()
};
const std::vector<Record_Line>& record_layout() {
    static const std::vector<Record_Line> lines = [] {
        std::vector<Record_Line> out;
        std::map<QString, size_t> at;
        QString title;
        const std::vector<krx_layout::Row>& rows = krx_layout::Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const krx_layout::Row& row = rows[i];
            if (row.kind == krx_layout::Line_Kind::Title) {
                title = row.label.trimmed();
                continue;
            }
            const QString key =
                row.kind == krx_layout::Line_Kind::Pair ? row.label.trimmed() : title + QStringLiteral(" (list)");
            if (!at.count(key)) {
                at[key] = out.size();
                const QString parameter = krx_parameters::Parameter_Of(row);
                out.push_back({key, parameter.isEmpty() ? key : parameter + QStringLiteral(": ") + key, {}});
            }
            out[at[key]].rows.push_back(i);
        }
        return out;
    }();
    return lines;
}

// The collected record by the lines above; then the fields kept in memory only.
Named_Lines record_lines(const Config_Record& r) {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config = r;
    Named_Lines out;
    for (const Record_Line& line : record_layout()) {
        QStringList values;
        for (const size_t i : line.rows) {
            const krx_layout::Row& row = krx_layout::Rows()[i];
            const QString v = krx_layout::Value_Text(row, image);
            values << (row.type == krx_layout::Value_Type::Text ? quoted(v) : v);
        }
        out.emplace_back(line.key, QStringLiteral("  %1 = %2").arg(line.name, values.join(QStringLiteral(" | "))));
    }
    const General_Block& G = r.General;
    out.emplace_back(QStringLiteral("2min"), QStringLiteral("  2min %1").arg(G.Antitheft_2Min_Mode));
    for (size_t k = 0; k < r.Idle.size(); ++k) {
        const Idle_Block& I = r.Idle[k];
        out.emplace_back(QStringLiteral("idle(%1)").arg(k),
                         QStringLiteral("  idle(%1) %2 %3 %4 %5 %6").arg(k).arg(I.Temperature_Limit_C)
                             .arg(I.Hot_Temperature_Limit_C).arg(I.Idle_Period).arg(I.MASK).arg(I.IDLE));
    }
    return out;
}

// Every control's state: place and size, shown, enabled, caption and value.
Named_Lines state_lines(frmConfig& f) {
    Named_Lines out;
    for (forms::Control* c : f.Controls()) {
        const QString name = pages_sweep::label(*c);
        out.emplace_back(name, QStringLiteral("  %1 at %2,%3 size %4x%5 %6 %7 caption %8 value %9")
                                   .arg(name)
                                   .arg(c->Left()).arg(c->Top()).arg(c->Width()).arg(c->Height())
                                   .arg(c->Visible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                                   .arg(c->Enabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                                   .arg(quoted(read_or([c] { return c->Caption(); })), quoted(state_of(*c))));
    }
    return out;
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
        Named_Lines state_before, record_before;
        bool first = true;
        for (const Named_Record& r : records()) {
            out << QStringLiteral("== edition %1 unit %2 record %3").arg(static_cast<int>(run.edition)).arg(run.unit).arg(r.name);
            event_log = &out;
            out << QStringLiteral(" show");
            CollectProcess().Show_Configuration(r.record);
            const Named_Lines state = state_lines(f);
            out << (first ? QStringLiteral(" state") : QStringLiteral(" state changes"));
            out << (first ? texts_of(state) : changed_lines(state_before, state));
            out << QStringLiteral(" collect");
            const Config_Record back = CollectProcess().Collect_Configuration();
            event_log = nullptr;
            const Named_Lines record = record_lines(back);
            out << (first ? QStringLiteral(" record") : QStringLiteral(" record changes"));
            out << (first ? texts_of(record) : changed_lines(record_before, record));
            state_before = state;
            record_before = record;
            first = false;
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
    // The first line that differs, with the record and the section it belongs to.
    QString record, section;
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        if (e.startsWith(QLatin1String("=="))) record = e;
        if (e.startsWith(u' ') && !e.startsWith(QLatin1String("  "))) section = e;
        ASSERT_EQ(g.toStdString(), e.toStdString())
            << "line " << i + 1 << " of " << record.toStdString() << "," << section.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PagesGolden,
                         ::testing::Values(Golden_Run{EditionKind::RF, 0, "tab_binding_rf.txt"},
                                           Golden_Run{EditionKind::Standard, 0, "tab_binding_standard.txt"},
                                           Golden_Run{EditionKind::Quick, 0, "tab_binding_quick.txt"},
                                           Golden_Run{EditionKind::RF, 1, "tab_binding_rf_us.txt"}));
