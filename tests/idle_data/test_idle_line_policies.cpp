// The idle line policy table against the one reader: each column value of the table states what
// it does to a field (a comma date, a time alone, "0000-00-00", blanks, a counter that is no
// counter, a vehicle text refused, a blank line, a field too many or too few), and every policy is
// read over the probes of the values it holds. A rule value that no row describes fails too, so a
// new rule comes with its row.
#include "idle_data/idle_line.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>

using namespace idle_file;

namespace {

enum class Column { Vehicle, Installation, Acquisition, Counters, Version };

// One probe: under this column value, `probe` in the column's field reads as `expect` (nullopt:
// the line is refused).
struct Rule_Case {
    Column column;
    int rule;
    const char* probe;
    std::optional<const char*> expect;
};

constexpr int R(Text_Rule r) { return static_cast<int>(r); }
constexpr int R(Date_Rule r) { return static_cast<int>(r); }
constexpr int R(Counter_Rule r) { return static_cast<int>(r); }

std::optional<const char*> keeps(const char* text) { return text; }

const std::vector<Rule_Case>& cases() {
    static const std::vector<Rule_Case> c = {
        // vehicle
        {Column::Vehicle, R(Text_Rule::Raw), " V1 ", keeps(" V1 ")},
        {Column::Vehicle, R(Text_Rule::Raw), "", keeps("")},
        {Column::Vehicle, R(Text_Rule::Trimmed), " V1 ", keeps("V1")},
        {Column::Vehicle, R(Text_Rule::Trimmed), "  ", keeps("")},
        {Column::Vehicle, R(Text_Rule::Trimmed_Not_Empty), " V1 ", keeps("V1")},
        {Column::Vehicle, R(Text_Rule::Trimmed_Not_Empty), "  ", std::nullopt},
        {Column::Vehicle, R(Text_Rule::Trimmed_Not_Empty), "../evil", keeps("../evil")},
        {Column::Vehicle, R(Text_Rule::Vehicle_Number), " V1 ", keeps("V1")},
        {Column::Vehicle, R(Text_Rule::Vehicle_Number), "  ", std::nullopt},
        {Column::Vehicle, R(Text_Rule::Vehicle_Number), "../evil", std::nullopt},
        // reading date
        {Column::Acquisition, R(Date_Rule::Raw), "2010-02-01, 10:00:00", keeps("2010-02-01, 10:00:00")},
        {Column::Acquisition, R(Date_Rule::Raw), "10:00:00", keeps("10:00:00")},
        {Column::Acquisition, R(Date_Rule::Normalised), "2010/02/01 8:30", keeps("2010-02-01 08:30:00")},
        {Column::Acquisition, R(Date_Rule::Normalised), "2010-02-01, 10:00:00", std::nullopt},
        {Column::Acquisition, R(Date_Rule::Normalised), "10:00:00", std::nullopt},
        {Column::Acquisition, R(Date_Rule::Normalised), "0000-00-00 00:00:00", std::nullopt},
        {Column::Acquisition, R(Date_Rule::Normalised_Or_Trimmed), " 2010/02/01 8:30 ", keeps("2010-02-01 08:30:00")},
        {Column::Acquisition, R(Date_Rule::Normalised_Or_Trimmed), " 2010-02-01, 10:00:00 ", keeps("2010-02-01, 10:00:00")},
        {Column::Acquisition, R(Date_Rule::Normalised_Or_Trimmed), "10:00:00", keeps("10:00:00")},
        {Column::Acquisition, R(Date_Rule::Reformatted_Or_Kept), "2010/02/01 8:30", keeps("2010-02-01 08:30:00")},
        {Column::Acquisition, R(Date_Rule::Reformatted_Or_Kept), "10:00:00", keeps("1899-12-30 10:00:00")},
        {Column::Acquisition, R(Date_Rule::Reformatted_Or_Kept), " 2010-02-01, 10:00:00", keeps(" 2010-02-01, 10:00:00")},
        {Column::Acquisition, R(Date_Rule::Report), "2010-02-01 10:00:00", keeps("2010-02-01 10:00:00")},
        {Column::Acquisition, R(Date_Rule::Report), "0000-00-00 00:00:00", keeps("0000-00-00 00:00:00")},
        {Column::Acquisition, R(Date_Rule::Report), "2010/02/01 8:30", keeps("2010-02-01 08:30:00")},
        {Column::Acquisition, R(Date_Rule::Report), "10:00:00", keeps("1899-12-30 10:00:00")},
        {Column::Acquisition, R(Date_Rule::Must_Read), "2010/02/01 8:30", keeps("2010/02/01 8:30")},
        {Column::Acquisition, R(Date_Rule::Must_Read), "10:00:00", keeps("10:00:00")},
        {Column::Acquisition, R(Date_Rule::Must_Read), "2010-02-01, 10:00:00", std::nullopt},
        {Column::Acquisition, R(Date_Rule::Must_Read), "0000-00-00 00:00:00", std::nullopt},
        // installation date (record form)
        {Column::Installation, R(Date_Rule::Raw), "0000-00-00", keeps("0000-00-00")},
        {Column::Installation, R(Date_Rule::Normalised_Or_Trimmed), " 0000-00-00 ", keeps("0000-00-00")},
        {Column::Installation, R(Date_Rule::Normalised_Or_Trimmed), "2010/01/01", keeps("2010-01-01 00:00:00")},
        {Column::Installation, R(Date_Rule::Reformatted_Or_Kept), "0000-00-00", keeps("0000-00-00")},
        {Column::Installation, R(Date_Rule::Reformatted_Or_Kept), "2010/01/01", keeps("2010-01-01 00:00:00")},
        {Column::Installation, R(Date_Rule::Must_Read_Or_Never_Installed), "0000-00-00", keeps("0000-00-00")},
        {Column::Installation, R(Date_Rule::Must_Read_Or_Never_Installed), "0000-00-00 00:00:00", keeps("0000-00-00 00:00:00")},
        {Column::Installation, R(Date_Rule::Must_Read_Or_Never_Installed), "2010/01/01", keeps("2010/01/01")},
        {Column::Installation, R(Date_Rule::Must_Read_Or_Never_Installed), "yesterday", std::nullopt},
        {Column::Installation, R(Date_Rule::Left_Out), "2010-01-01 00:00:00", keeps("")},
        // counters
        {Column::Counters, R(Counter_Rule::Raw), " abc ", keeps(" abc ")},
        {Column::Counters, R(Counter_Rule::Trimmed), " abc ", keeps("abc")},
        {Column::Counters, R(Counter_Rule::Counter_Text), " 000:01:00:00 ", keeps("000:01:00:00")},
        {Column::Counters, R(Counter_Rule::Counter_Text), "abc", std::nullopt},
        {Column::Counters, R(Counter_Rule::Counter_Text), "1", std::nullopt},
        {Column::Counters, R(Counter_Rule::Hours), "001:01:30:00", keeps(" 25.5")},
        {Column::Counters, R(Counter_Rule::Hours), "abc", keeps(" 0")},
        // version (record form)
        {Column::Version, R(Text_Rule::Raw), " 2570 ", keeps(" 2570 ")},
        {Column::Version, R(Text_Rule::Trimmed), " 2570 ", keeps("2570")},
    };
    return c;
}

int rule_of(const Line_Policy& p, Column c) {
    switch (c) {
    case Column::Vehicle: return R(p.Vehicle);
    case Column::Installation: return R(p.Installation);
    case Column::Acquisition: return R(p.Acquisition);
    case Column::Counters: return R(p.Counters);
    case Column::Version: return R(p.Version);
    }
    return -1;
}

int form_count(Form f) { return f == Form::Record ? 9 : 7; }

// The line of the policy's form holding good fields, `probe` in the column's field (the first
// counter for the counters), and as many further fields as the policy asks for at least.
std::optional<QString> line_with(const Line_Policy& p, Column c, const QString& probe) {
    QStringList parts;
    if (p.Line_Form == Form::Record) {
        parts = {"V1", "2010-01-01 00:00:00", "2010-02-01 10:00:00", "000:01:00:00", "000:02:00:00", "000:00:00:00",
                 "000:00:30:00", "000:03:00:00", "2570"};
    } else {
        parts = {"V1", "2010-02-01 10:00:00", "000:01:00:00", "000:02:00:00", "000:00:00:00", "000:00:30:00", "000:03:00:00"};
    }
    const bool record = p.Line_Form == Form::Record;
    switch (c) {
    case Column::Vehicle: parts[0] = probe; break;
    case Column::Installation:
        if (!record) return std::nullopt;
        parts[1] = probe;
        break;
    case Column::Acquisition: parts[record ? 2 : 1] = probe; break;
    case Column::Counters: parts[record ? 3 : 2] = probe; break;
    case Column::Version:
        if (!record) return std::nullopt;
        parts[8] = probe;
        break;
    }
    while (parts.size() < p.Min_Fields) parts << "7";
    if (record) return parts.join(';');
    // A table line ends with its separator; a blank first field is no table line one can build.
    QString line;
    for (const QString& f : parts) line += f + "   ";
    return line;
}

QString field_of(const Reading& r, Column c) {
    switch (c) {
    case Column::Vehicle: return r.Fields.Vehicle;
    case Column::Installation: return r.Fields.Install_Date;
    case Column::Acquisition: return r.Fields.Acquisition_Date;
    case Column::Counters: return r.Fields.Counters[0];
    case Column::Version: return r.Fields.Version;
    }
    return {};
}

}  // namespace

TEST(IdleLinePolicyTable, EveryColumnValueDoesWhatItsRowsSay) {
    int probed = 0;
    for (const Line_Policy* p : Policies) {
        for (const Rule_Case& k : cases()) {
            if (rule_of(*p, k.column) != k.rule) continue;
            const auto line = line_with(*p, k.column, QString::fromUtf8(k.probe));
            if (!line) continue;
            // A table line's first field of blanks is the line's leading blanks: not probed there.
            if (p->Line_Form == Form::Table && k.column == Column::Vehicle && QString(k.probe).trimmed() != k.probe) continue;
            SCOPED_TRACE(std::string(p->Name) + " [" + line->toStdString() + "]");
            const Reading r = Read_Line(*line, *p);
            ++probed;
            if (!k.expect) {
                EXPECT_FALSE(r.Accepted);
                continue;
            }
            ASSERT_TRUE(r.Accepted);
            EXPECT_EQ(field_of(r, k.column).toStdString(), std::string(*k.expect));
            // A field left out is not among the values; every other part is.
            EXPECT_EQ(r.Values.size(), r.Parts.size() - (p->Installation == Date_Rule::Left_Out && p->Line_Form == Form::Record));
        }
    }
    EXPECT_GT(probed, 60);
}

// Every rule value a policy holds has a row above.
TEST(IdleLinePolicyTable, EveryRuleInUseHasItsRows) {
    for (const Line_Policy* p : Policies)
        for (Column c : {Column::Vehicle, Column::Installation, Column::Acquisition, Column::Counters, Column::Version}) {
            if (p->Line_Form == Form::Table && (c == Column::Installation || c == Column::Version)) continue;
            bool described = false;
            for (const Rule_Case& k : cases()) described = described || (k.column == c && k.rule == rule_of(*p, c));
            EXPECT_TRUE(described) << p->Name << " column " << static_cast<int>(c);
        }
}

// Blank lines, field counts, the line trimmed before it is split, and further fields.
TEST(IdleLinePolicyTable, LinesAsAWhole) {
    QSet<QString> names;
    for (const Line_Policy* p : Policies) {
        SCOPED_TRACE(p->Name);
        EXPECT_FALSE(names.contains(p->Name)) << "one name per policy";
        names.insert(p->Name);
        // A blank line.
        const Reading empty = Read_Line("", *p);
        const Reading blank = Read_Line(" x", *p);
        switch (p->Blank) {
        case Blank_Line::Refused:
            EXPECT_FALSE(empty.Accepted);
            EXPECT_TRUE(empty.Parts.isEmpty());
            EXPECT_FALSE(blank.Accepted);
            EXPECT_TRUE(blank.Parts.isEmpty());
            break;
        case Blank_Line::Split:
            EXPECT_TRUE(empty.Parts.isEmpty());
            EXPECT_EQ(empty.Accepted, p->Min_Fields <= 0);
            EXPECT_EQ(blank.Parts, QStringList{" x"});
            break;
        case Blank_Line::One_Empty_Part:
            EXPECT_EQ(empty.Parts, QStringList{QString()});
            EXPECT_EQ(blank.Parts, QStringList{" x"});
            break;
        }
        // One field fewer and one more than the form's.
        const QString sep = Separator(p->Line_Form);
        const QStringList good = p->Line_Form == Form::Record
                                     ? QStringList{"V1", "2010-01-01 00:00:00", "2010-02-01 10:00:00", "000:01:00:00", "000:02:00:00",
                                                   "000:00:00:00", "000:00:30:00", "000:03:00:00", "2570"}
                                     : QStringList{"V1", "2010-02-01 10:00:00", "000:01:00:00", "000:02:00:00", "000:00:00:00",
                                                   "000:00:30:00", "000:03:00:00"};
        for (int n : {form_count(p->Line_Form) - 1, form_count(p->Line_Form), form_count(p->Line_Form) + 1}) {
            QStringList parts = good.mid(0, n);
            while (parts.size() < n) parts << "x";
            const Reading r = Read_Line(parts.join(sep), *p);
            ASSERT_EQ(r.Parts.size(), n);
            EXPECT_EQ(r.Accepted, n >= p->Min_Fields && (p->Max_Fields < 0 || n <= p->Max_Fields)) << n << " fields";
        }
        // Leading blanks: the line trimmed first, or a first part of blanks (a table line).
        if (p->Line_Form == Form::Table) {
            const Reading r = Read_Line("   " + good.join(sep) + sep, *p);
            EXPECT_EQ(r.Parts.value(0), p->Trim_Line ? "V1" : "");
        }
    }
}

// A further field: kept as it stands or trimmed.
TEST(IdleLinePolicyTable, FurtherFields) {
    for (const Line_Policy* p : Policies) {
        if (p->Line_Form != Form::Record || (p->Max_Fields >= 0 && p->Max_Fields < 10)) continue;
        SCOPED_TRACE(p->Name);
        const Reading r = Read_Line("V1;2010-01-01 00:00:00;2010-02-01 10:00:00;000:01:00:00;000:02:00:00;000:00:00:00;"
                                    "000:00:30:00;000:03:00:00;2570; 42 ",
                                    *p);
        ASSERT_TRUE(r.Accepted);
        EXPECT_EQ(r.Values.last(), p->Further == Text_Rule::Raw ? " 42 " : "42");
    }
}
