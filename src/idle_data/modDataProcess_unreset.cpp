// Table files: what the module still holds of time the file has counted, kept beside the file
// until the module's counters are known to be reset, the reset after a reading, and the
// conversion of a table file into a record file once the module's counters were reset.
#include "idle_data/idle_texts.h"
#include "idle_data/modDataProcess.h"

#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/step_keeper.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/textfile.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace modDataProcess {

namespace {

// Idle files are read whole to append to them; the same limit holds here.
constexpr qint64 Idle_File_Max_Bytes = 16 * 1024 * 1024;
// A counter counts at most one second a second. What it may have counted between two readings
// is the time between their dates, taken this much larger (the reading's own duration, the
// computer's clock set right meanwhile). Dates are local times: an hour more where the zone's
// offset changed between them (summer time).
constexpr double Clock_Margin_S = 120;
constexpr double Zone_Change_Margin_S = 3600;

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

// The most a counter can have counted from one canonical date to another, or nullopt.
std::optional<double> most_counted_between(const QString& from, const QString& to) {
    vb::DateTime a, b;
    if (!Canonical_Date(from) || !Canonical_Date(to) || !vb::Parse_Date(from, a) || !vb::Parse_Date(to, b))
        return std::nullopt;
    const auto local = [](const vb::DateTime& d) {
        return QDateTime(QDate(d.year, d.month, d.day), QTime(d.hour, d.minute, d.second), Qt::LocalTime);
    };
    const bool zone_changed = local(a).offsetFromUtc() != local(b).offsetFromUtc();
    return static_cast<double>(vb::DateDiff_Seconds(a, b)) + Clock_Margin_S + (zone_changed ? Zone_Change_Margin_S : 0);
}

bool move_file(const QString& from, const QString& to) { return textfile::move_file(from, to); }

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
        const auto most = most_counted_between(applying->Date, reading.Acquisition_Date);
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
            } else if (most && now[k] > *most) {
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

    // Each reset goes out once; not confirmed in step, its counter is read back in step and the
    // link's one rule says whether it was reset (clsDULoad::Reset_And_Judge_Idle_Counters).
    const std::vector<int> counters{0, 1, 2, 3, 4};
    const std::vector<double> held(pending.Seconds.begin(), pending.Seconds.end());
    const clsDULoad::Judged_Resets resets = DULoad().Reset_And_Judge_Idle_Counters(counters, held);
    bool kept = false;
    QStringList unknown;
    for (size_t k = 0; k < 5; ++k) {
        outcome.State[k] = Kept_State::Kept;
        outcome.Seconds[k] = 0;
        switch (resets.verdicts[k]) {
        case clsDULoad::Reset_Verdict::Reset: break;
        case clsDULoad::Reset_Verdict::Kept:
            outcome.Seconds[k] = pending.Seconds[k];
            kept = true;
            break;
        case clsDULoad::Reset_Verdict::Unknown:
            outcome.Seconds[k] = pending.Seconds[k];
            outcome.State[k] = Kept_State::Unknown;
            unknown << idle_texts::Chart_Idle_Mode_Names(static_cast<int>(k));
            break;
        }
    }
    Before_Acquisition_Write(Acquisition_Write::Reset_Outcome);
    if (!Write_Unreset_Entries(idle_file, holds_nothing(outcome) ? std::vector<Unreset_Entry>{}
                                                                 : std::vector<Unreset_Entry>{outcome})) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Reset_After_Table_Line: ") + Unreset_File_Name(idle_file));
        return 65;
    }
    if (!unknown.isEmpty()) {
        // The reading is saved; the next one tells whether these counters were reset.
        Current_Message = modErrInfo::Message_For(Reset_Unknown_Message, LanguageProcess().LanguageID == 1 ? 1 : 0);
        Current_Message.Prompt = Current_Message.Prompt.arg(unknown.join(QStringLiteral("\r\n")));
        return 255;
    }
    return kept ? 135 : 0;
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
    const Transfer_Result loaded = DULoad().Let_All_Idle_Counters(totals->Seconds);
    const Counters_Load load = Counters_Loaded(loaded, totals->Seconds);
    if (load.Outcome != Load_Outcome::Taken) {
        // The module does not count on from the totals, or it is not known whether it does: the
        // table file goes back in place (its readings are periods between resets, which the
        // counters were given) and the conversion is offered again at the next opening.
        if (!move_file(path, tmp)) return 65;
        if (!move_file(id0, path)) {
            move_file(tmp, path);
            return 65;
        }
        QFile::remove(tmp);
        if (load.Outcome == Load_Outcome::Unknown) {
            // Should the module count on from the totals after all, it holds time the file has
            // counted: the next reading tells, as after a reset not confirmed.
            Unreset_Entry held;
            held.Date = totals->Last_Date;
            held.Lines = Read_Table_File_End(path).Lines;
            held.Seconds = totals->Seconds;
            held.State.fill(Kept_State::Unknown);
            std::vector<Unreset_Entry> entries = Read_Unreset_Entries(path);
            entries.push_back(held);
            if (!Write_Unreset_Entries(path, entries))
                modErrorLog::Write_Scan_History_Log(QStringLiteral("Rewrite_Idle_File_After_Reset: ") + Unreset_File_Name(path));
        }
        Current_Message = Counters_Not_Loaded_Message(loaded, load, totals->Seconds);
        return 255;
    }
    // The counters now start from the file's totals: nothing read earlier is left in them.
    if (!Write_Unreset_Entries(path, {}))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Rewrite_Idle_File_After_Reset: ") + Unreset_File_Name(path));
    return 0;
}

Counters_Load Counters_Loaded(const Transfer_Result& loaded, const std::array<double, 5>& totals) {
    Counters_Load load;
    if (loaded.All_Taken()) {
        load.Outcome = Load_Outcome::Taken;
        load.Held = totals;
    } else {
        // Refused or not confirmed: the counters read back in step tell whether the module counts
        // on from the totals (it holds at least them) or not.
        const std::vector<std::optional<double>> back = DULoad().Read_Idle_Counters_In_Step({0, 1, 2, 3, 4});
        bool read = true, holds = true;
        for (size_t k = 0; k < 5; ++k) {
            read = read && back[k].has_value();
            if (back[k]) load.Held[k] = *back[k];
            holds = holds && back[k] && *back[k] >= totals[k];
        }
        load.Outcome = !read ? Load_Outcome::Unknown : holds ? Load_Outcome::Taken : Load_Outcome::Not_Taken;
        if (!read) load.Held = Idle_Counter_Seconds;  // as last known
    }
    for (size_t k = 0; k < 5; ++k) {
        Idle_Counter_Seconds[k] = load.Held[k];
        Idle_Counter_Texts[k] = clsDULoad::Idle_Counter_Text(load.Held[k]);
    }
    return load;
}

Message_Info Counters_Not_Loaded_Message(const Transfer_Result& loaded, const Counters_Load& load,
                                         const std::array<double, 5>& totals) {
    const auto in_words = [](const std::array<double, 5>& seconds) {
        QStringList counters;
        for (int k = 0; k < 5; ++k)
            counters << idle_texts::Chart_Idle_Mode_Names(k) + QLatin1Char(' ') +
                            clsDULoad::Idle_Counter_Text(seconds[static_cast<size_t>(k)]);
        return counters.join(QStringLiteral(", "));
    };
    // Refused in step and read back, the idle data keep the module's counters (151); otherwise the
    // ones as last known (152).
    const bool refused = loaded.Refused_In_Step() && load.Outcome == Load_Outcome::Not_Taken;
    Message_Info m = modErrInfo::Message_For(refused ? Transfer_Result::Value_Refused_Message : Transfer_Result::Value_Not_Confirmed_Message,
                                             LanguageProcess().LanguageID == 1 ? 1 : 0);
    m.Prompt = m.Prompt.arg(idle_texts::Idle_Counters_Name() + QStringLiteral(": ") + in_words(totals), in_words(load.Held));
    return m;
}

}  // namespace modDataProcess
