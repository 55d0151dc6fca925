// Table files: what the module still holds of time the file has counted, kept beside the file
// until the module's counters are known to be reset, the reset after a reading, and the
// conversion of a table file into a record file once the module's counters were reset.
#include "idle_data/idle_texts.h"
#include "idle_data/modDataProcess.h"

#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/textfile.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace modDataProcess {

namespace {

// Idle files are read whole to append to them; the same limit holds here.
constexpr qint64 Idle_File_Max_Bytes = 16 * 1024 * 1024;
// A counter counts at most one second a second. Dates are local times, so a clock change
// between two readings may shift them by an hour: what a counter may have counted between two
// dates is taken this much larger.
constexpr double Clock_Change_Margin_S = 3600 + 120;

std::function<void(Acquisition_Write)> write_hook;
const GlobalReset reset_hook([] { write_hook = nullptr; });

QChar state_letter(Kept_State s) {
    switch (s) {
    case Kept_State::Kept: return QLatin1Char('K');
    case Kept_State::Sending: return QLatin1Char('S');
    case Kept_State::Unknown: return QLatin1Char('U');
    }
    return QLatin1Char('U');
}

std::optional<Kept_State> state_of(QChar c) {
    if (c == QLatin1Char('K')) return Kept_State::Kept;
    if (c == QLatin1Char('S')) return Kept_State::Sending;
    if (c == QLatin1Char('U')) return Kept_State::Unknown;
    return std::nullopt;
}

// A whole number of seconds 0 to 2^32 - 1, digits only.
std::optional<double> seconds_of(QStringView text) {
    if (text.isEmpty() || text.size() > 10) return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const double v = text.toString().toDouble();
    if (v > 4294967295.0) return std::nullopt;
    return v;
}

std::optional<Unreset_Entry> parse_entry(const QString& line) {
    const QStringList f = line.trimmed().split(QLatin1Char(';'));
    if (f.size() == 7) {
        Unreset_Entry e;
        if (!Canonical_Date(f[0])) return std::nullopt;
        e.Date = f[0].trimmed();
        bool ok = false;
        e.Lines = f[1].trimmed().toInt(&ok);
        if (!ok || e.Lines < 1) return std::nullopt;
        for (size_t k = 0; k < 5; ++k) {
            const QString c = f[static_cast<qsizetype>(k) + 2].trimmed();
            if (c.size() < 3 || c[1] != QLatin1Char(':')) return std::nullopt;
            const auto s = state_of(c[0]);
            const auto v = seconds_of(QStringView(c).sliced(2));
            if (!s || !v) return std::nullopt;
            e.State[k] = *s;
            e.Seconds[k] = *v;
        }
        return e;
    }
    // The older form: one table line of the reading whose counters were not reset.
    const auto t = Parse_Table_Line(line);
    if (!t) return std::nullopt;
    Unreset_Entry e;
    e.Date = (*t)[1];
    for (size_t k = 0; k < 5; ++k) e.Seconds[k] = Counter_Seconds((*t)[k + 2]);
    return e;
}

QString entry_line(const Unreset_Entry& e) {
    QString l = e.Date + QLatin1Char(';') + QString::number(e.Lines);
    for (size_t k = 0; k < 5; ++k)
        l += QLatin1Char(';') + state_letter(e.State[k]) + QLatin1Char(':') +
             QString::number(e.Seconds[k], 'f', 0);
    return l;
}

bool holds_nothing(const Unreset_Entry& e) {
    for (size_t k = 0; k < 5; ++k)
        if (e.Seconds[k] > 0) return false;
    return true;
}

// Seconds from one canonical date to another, or nullopt.
std::optional<double> seconds_between(const QString& from, const QString& to) {
    vb::DateTime a, b;
    if (!Canonical_Date(from) || !Canonical_Date(to) || !vb::Parse_Date(from, a) || !vb::Parse_Date(to, b))
        return std::nullopt;
    return static_cast<double>(vb::DateDiff_Seconds(a, b));
}

// Counter k read back after its reset. A line that is no counter value is no answer to this
// question (a late reply to one of the resets, say): it is asked again, once more than there
// are resets whose reply may still come; silence is asked once more only.
bool move_file(const QString& from, const QString& to) { return textfile::move_file(from, to); }

std::optional<double> read_back(clsDULoad& du, int k) {
    int silent = 0;
    for (int tries = 0; tries < 6; ++tries) {
        Transport_State.Timeout_Flag = vb::False;
        if (const auto v = du.Read_Idle_Counter(k)) return v;
        if (Transport_State.Timeout_Flag != vb::False && ++silent == 2) break;
    }
    return std::nullopt;
}

}  // namespace

void Set_Acquisition_Write_Hook(std::function<void(Acquisition_Write)> hook) { write_hook = std::move(hook); }

void Before_Acquisition_Write(Acquisition_Write step) {
    if (write_hook) write_hook(step);
}

QString Unreset_File_Name(const QString& idle_file) {
    if (idle_file.isEmpty()) return {};
    const QFileInfo info(idle_file);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".rst"));
}

std::vector<Unreset_Entry> Read_Unreset_Entries(const QString& idle_file) {
    std::vector<Unreset_Entry> out;
    const QString kept = Unreset_File_Name(idle_file);
    if (kept.isEmpty() || !QFileInfo(kept).isFile()) return out;
    const auto lines = textfile::read_lines(kept, 4096);
    if (!lines) return out;
    for (const QString& l : *lines)
        if (const auto e = parse_entry(l)) out.push_back(*e);
    return out;
}

bool Write_Unreset_Entries(const QString& idle_file, const std::vector<Unreset_Entry>& entries) {
    const QString kept = Unreset_File_Name(idle_file);
    if (kept.isEmpty()) return false;
    if (entries.empty()) return !QFileInfo::exists(kept) || QFile::remove(kept);
    QStringList lines;
    for (const Unreset_Entry& e : entries) lines << entry_line(e);
    return textfile::write_lines(kept, lines);
}

Table_File_End Read_Table_File_End(const QString& idle_file) {
    Table_File_End end;
    if (idle_file.isEmpty() || !QFileInfo(idle_file).isFile()) return end;
    const auto lines = textfile::read_lines(idle_file, Idle_File_Max_Bytes);
    if (!lines) return end;
    QString last;
    for (const QString& l : *lines) {
        if (l.trimmed().isEmpty()) continue;
        ++end.Lines;
        last = l;
    }
    if (const auto f = Parse_Table_Line(last)) end.Date = (*f)[1];
    return end;
}

std::optional<Unreset_Entry> Applying_Entry(const std::vector<Unreset_Entry>& entries, const Table_File_End& end) {
    if (end.Date.isEmpty()) return std::nullopt;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        if (e->Date == end.Date && (e->Lines < 0 || e->Lines == end.Lines)) return *e;
    return std::nullopt;
}

bool Table_Reading_Plan::Any_Uncertain() const {
    for (double s : Uncertain)
        if (s > 0) return true;
    return false;
}

Table_Reading_Plan Plan_Table_Reading(const QString& idle_file, const Idle_Reading& reading, int added_lines) {
    Table_Reading_Plan plan;
    plan.Line = reading;
    std::array<double, 5> now{};
    for (size_t k = 0; k < 5; ++k) now[k] = Counter_Seconds(reading.Counters[k]);

    const Table_File_End end = Read_Table_File_End(idle_file);
    if (const auto applying = Applying_Entry(Read_Unreset_Entries(idle_file), end)) {
        Unreset_Entry learnt = *applying;
        // The most a counter reset after that reading can have counted since.
        const auto elapsed = seconds_between(applying->Date, reading.Acquisition_Date);
        for (size_t k = 0; k < 5; ++k) {
            const double held = applying->Seconds[k];
            double line = now[k];
            if (applying->State[k] == Kept_State::Kept) {
                // Below what it held, the counter was reset meanwhile (from the configuration
                // window, say): all it holds is new.
                if (now[k] >= held) line = now[k] - held;
            } else if (now[k] < held || held <= 0) {
                learnt.State[k] = Kept_State::Kept;  // the reset took
                learnt.Seconds[k] = 0;
            } else if (elapsed && now[k] > *elapsed + Clock_Change_Margin_S) {
                learnt.State[k] = Kept_State::Kept;  // more than a reset counter could hold
                line = now[k] - held;
            } else {
                // Either way the counters read the same. Resets under way when the program
                // stopped had most likely reached the module; one that neither answered nor
                // could be read back most likely did not.
                if (applying->State[k] == Kept_State::Unknown) line = now[k] - held;
                plan.Uncertain[k] = held;
            }
            plan.Line.Counters[k] = clsDULoad::Idle_Counter_Text(line);
        }
        if (plan.Any_Uncertain()) plan.Uncertain_Date = applying->Date;
        if (!holds_nothing(learnt)) plan.Before.push_back(learnt);
    }

    plan.Pending.Date = reading.Acquisition_Date;
    plan.Pending.Lines = (end.Lines == 0 ? 1 : end.Lines) + added_lines;
    plan.Pending.Seconds = now;
    plan.Before.push_back(plan.Pending);
    return plan;
}

int16_t Reset_After_Table_Line(const QString& idle_file, const Unreset_Entry& pending) {
    Unreset_Entry outcome = pending;
    outcome.State.fill(Kept_State::Sending);
    Before_Acquisition_Write(Acquisition_Write::Resets_Under_Way);
    // Without this mark a reset could not be told from one never sent: nothing is reset.
    if (!Write_Unreset_Entries(idle_file, {outcome})) return 65;

    clsDULoad& du = DULoad();
    du.Clear_Failures();
    du.Reset_All_Idle_Counters();
    bool kept = false, unknown = false;
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<size_t>(k);
        const double held = pending.Seconds[i];
        outcome.State[i] = Kept_State::Kept;
        outcome.Seconds[i] = 0;
        if (du.Idle_Counter_Reset_Outcome(k) == clsDULoad::Set_Outcome::Acknowledged || held <= 0) continue;
        // Not confirmed: the counter read back tells. Reset, it holds no more than it can have
        // counted since the first reset went out; not reset, no less than it held.
        const std::optional<double> back = read_back(du, k);
        const double since_reset_s = std::ceil(static_cast<double>(kclock::tick_count() - du.Idle_Counter_Reset_Tick()) / 1000.0) + 1;
        if (back && *back < held) continue;
        outcome.Seconds[i] = held;
        if (back && held > since_reset_s) {
            kept = true;
        } else {
            outcome.State[i] = Kept_State::Unknown;
            unknown = true;
        }
    }
    Before_Acquisition_Write(Acquisition_Write::Reset_Outcome);
    if (!Write_Unreset_Entries(idle_file, holds_nothing(outcome) ? std::vector<Unreset_Entry>{}
                                                                 : std::vector<Unreset_Entry>{outcome})) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Reset_After_Table_Line: ") + Unreset_File_Name(idle_file));
        return 65;
    }
    return unknown ? 21 : kept ? 135 : 0;
}

void Show_Uncertain_Reset(const Table_Reading_Plan& plan) {
    if (!plan.Any_Uncertain()) return;
    const int language = LanguageProcess().LanguageID == 1 ? 1 : 0;
    QStringList amounts;
    for (int k = 0; k < 5; ++k)
        if (plan.Uncertain[static_cast<size_t>(k)] > 0)
            amounts << idle_texts::Chart_Idle_Mode_Names(k) + QLatin1Char(' ') +
                           clsDULoad::Idle_Counter_Text(plan.Uncertain[static_cast<size_t>(k)]);
    Message_Info m = modErrInfo::Message_For(136, language);
    // The amounts on one line: the message keeps to a few lines.
    m.Prompt = m.Prompt.arg(plan.Uncertain_Date, amounts.join(QStringLiteral(", ")));
    Message_Status.Answer = modErrInfo::Show_Message(255, m);
}

int16_t Rewrite_Idle_File_After_Reset(const QString& path, const QString& install_date, const QString& version) {
    const auto totals = Sum_Table_File(path, install_date);
    if (!totals) return Code_No_Data;
    Idle_Reading r;
    r.Vehicle = totals->Vehicle;
    r.Install_Date = install_date;
    r.Acquisition_Date = totals->Last_Date;
    for (size_t c = 0; c < 5; ++c) r.Counters[c] = Tools().SecondsToDate_V2(totals->Seconds[c]);
    r.Version = vb::Trim(version);

    const QDir backup(Backup_Folder());
    QDir().mkpath(backup.path());
    const QString base = QFileInfo(path).completeBaseName();
    const QString tmp = backup.filePath(base + QStringLiteral(".tmp"));
    const QString id0 = backup.filePath(base + QStringLiteral(".id0"));
    if (!textfile::write_lines(tmp, {idle_file::Record_Header(), idle_file::Record_Line(r)})) return 65;
    if (QFileInfo::exists(id0) && !QFile::remove(id0)) {
        QFile::remove(tmp);
        return 65;
    }
    if (!move_file(path, id0)) {
        QFile::remove(tmp);
        return 65;
    }
    if (!move_file(tmp, path)) {
        move_file(id0, path);  // the table file goes back where it was
        QFile::remove(tmp);
        return 65;
    }
    // The module counts on from the totals, so the new file's later lines stay cumulative.
    DULoad().Let_All_Idle_Counters(totals->Seconds);
    // The counters now start from the file's totals: nothing read earlier is left in them.
    if (!Write_Unreset_Entries(path, {}))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Rewrite_Idle_File_After_Reset: ") + Unreset_File_Name(path));
    return 0;
}

}  // namespace modDataProcess
