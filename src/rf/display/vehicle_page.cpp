/*
 * Keeps a list of vehicles as two parallel lists, numbers and status bytes, tied together by
 * Count, and turns it into sorted copies and file lines and back. Routines that change or sort a
 * page run Normalise first, so that one index is good in both lists; those that only read limit
 * their loops to the shorter length instead. Lookups go through Find_Vehicle, whose "not found"
 * answer is Count. The page is always passed in, so nothing is shared between calls.
 */
#include "rf/display/vehicle_page.h"

#include "platform/collate.h"
#include "platform/runtime/vb.h"
#include "shell/modErrorLog.h"
#include "shell/vehicle_text.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace vehicle_page {

long Status_Colour(uint8_t status) {
    // 255 has bit 0 set as well, so without this test first an absent vehicle would get the
    // ignition-on colour.
    if (status == Absent) return Absent_Colour;
    return (status & 1) ? Ignition_On_Colour : Ignition_Off_Colour;
}

void Init_Page(Vehicle_Page& page) { page = Vehicle_Page{}; }

// Count decides and the lists follow: with Count 3, two names and four statuses, an empty name is
// added and the last status removed.
void Normalise(Vehicle_Page& page) {
    if (page.Count < 0) page.Count = 0;
    while (page.Names.size() > page.Count) page.Names.removeLast();
    while (page.Names.size() < page.Count) page.Names << QString();
    while (page.Statuses.size() > page.Count) page.Statuses.removeLast();
    while (page.Statuses.size() < page.Count) page.Statuses << Absent;
}

int Find_Vehicle(const Vehicle_Page& page, const QString& name) {
    const int n = std::min<int>(page.Count, page.Names.size());
    for (int i = 0; i < n; ++i)
        if (QString::compare(page.Names[i], name, Qt::CaseInsensitive) == 0) return i;
    // Count, not the possibly shorter search length, is the "none" answer, so callers test the
    // result against page.Count.
    return page.Count;
}

uint8_t Status_Of_Name(const Vehicle_Page& page, const QString& name) {
    const int i = Find_Vehicle(page, name);
    // The 0 for an unlisted vehicle is also the status of one present with ignition off; use
    // Find_Vehicle where the two must be told apart.
    return i < page.Count && i < page.Statuses.size() ? page.Statuses[i] : 0;
}

bool Add_Vehicle(Vehicle_Page& page, const QString& name, uint8_t status, int capacity) {
    Normalise(page);
    // The INT16_MAX limit keeps ++Count from overflowing whatever the capacity. A number already
    // listed is not looked for here: the caller checks that first.
    if (page.Count >= capacity || page.Count >= INT16_MAX) return false;
    page.Names << name;
    page.Statuses << status;
    ++page.Count;
    return true;
}

bool Remove_From_Page_List(Vehicle_Page& page, const QString& name) {
    if (page.Count <= 0) return false;
    // Both lists must have Count entries before the search, since the index found is removed from
    // each of them.
    Normalise(page);
    const int i = Find_Vehicle(page, name);
    if (i >= page.Count) return false;
    page.Names.removeAt(i);
    page.Statuses.removeAt(i);
    --page.Count;
    return true;
}

bool Pages_Equal(const Vehicle_Page& a, const Vehicle_Page& b) {
    if (a.Count != b.Count) return false;
    for (int i = 0; i < a.Count; ++i) {
        if (a.Names.value(i) != b.Names.value(i)) return false;
        // A status missing from a short list compares as absent, the value Normalise would pad
        // with. On_Site_Count is not compared, unlike in operator==.
        if (a.Statuses.value(i, Absent) != b.Statuses.value(i, Absent)) return false;
    }
    return true;
}

int16_t On_Site_Vehicles_Number(const Vehicle_Page& page) {
    if (page.Count <= 0) return 0;
    int16_t n = 0;
    const int last = std::min<int>(page.Count, page.Statuses.size());
    for (int i = 0; i < last; ++i)
        if (page.Statuses[i] != Absent) ++n;
    return n;
}

QString Vehicles_List_To_Rescan(const Vehicle_Page& page, int16_t& nVehs) {
    QString out;
    nVehs = 0;
    const int last = std::min<int>({static_cast<int>(page.Count), static_cast<int>(page.Names.size()),
                                    static_cast<int>(page.Statuses.size())});
    for (int i = 0; i < last; ++i) {
        if (page.Statuses[i] != Absent) continue;
        if (!vehicle_text::Is_Valid_Vehicle_Number(page.Names[i])) continue;
        // Every number is followed by ";", the last included: valid numbers 12 absent, 15 present
        // and 20 absent give "12;20;" and nVehs 2.
        out += page.Names[i] + ';';
        ++nVehs;
    }
    return out;
}

int Collate(const QString& a, const QString& b) { return collate::Compare(a, b); }

Vehicle_Page Sort_As_Listed(const Vehicle_Page& listed) {
    Vehicle_Page page = listed;
    Normalise(page);
    return page;
}

Vehicle_Page Sort_By_Name(const Vehicle_Page& listed) {
    Vehicle_Page source = listed;
    Normalise(source);
    if (source.Count <= 1) return source;
    // Positions are sorted rather than names, so each status can be fetched from the same position
    // as its name afterwards.
    std::vector<int> order(source.Count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return Collate(vb::Trim(source.Names[a]), vb::Trim(source.Names[b])) < 0; });
    Vehicle_Page page;
    page.Count = source.Count;
    page.On_Site_Count = source.On_Site_Count;
    for (int i : order) {
        page.Names << vb::Trim(source.Names[i]);
        page.Statuses << source.Statuses[i];
    }
    return page;
}

Vehicle_Page Sort_By_Status(const Vehicle_Page& listed) {
    const Vehicle_Page by_name = Sort_By_Name(listed);
    if (by_name.Count <= 1) return by_name;
    Vehicle_Page page;
    page.Count = by_name.Count;
    page.On_Site_Count = by_name.On_Site_Count;
    auto pass = [&](auto wanted) {
        for (int i = 0; i < by_name.Count; ++i)
            if (wanted(by_name.Statuses[i])) {
                page.Names << by_name.Names[i];
                page.Statuses << by_name.Statuses[i];
            }
    };
    // The three tests exclude one another and cover every byte, so each vehicle is copied exactly
    // once and the new lists match Count. Statuses A=1, B=255, C=4 come out as B, C, A. Each pass
    // keeps the name order it reads.
    pass([](uint8_t s) { return s == Absent; });
    pass([](uint8_t s) { return s != Absent && !(s & 1); });
    pass([](uint8_t s) { return s != Absent && (s & 1); });
    return page;
}

Vehicle_Page Sorted(const Vehicle_Page& listed, int sort_mode) {
    switch (sort_mode) {
    case 1: return Sort_By_Name(listed);
    case 2: return Sort_By_Status(listed);
    default: return Sort_As_Listed(listed);
    }
}

QStringList Vehicle_List_Lines(const Vehicle_Page& page) {
    const int n = std::clamp<int>(page.Count, 0, page.Names.size());
    QStringList lines{vb::Str(n)};
    for (int k = 0; k < n; ++k) lines << page.Names[k];
    return lines;
}

int16_t Read_Vehicle_List(const QStringList& lines, int capacity, Vehicle_Page& page) {
    Init_Page(page);
    if (lines.isEmpty() || vb::Trim(lines.first()).isEmpty()) return 0;
    double said = 0;
    try {
        // A first line beyond the 16-bit range, such as 40000, raises an error in CInt and leaves
        // the page empty.
        said = vb::CInt(vb::Val(lines.first()));
    } catch (const vb::VbError&) {
        return 0;
    }
    // A negative count gives a negative limit, so the loop below reads nothing.
    const int wanted = static_cast<int>(std::min<double>(said, std::max(capacity, 0)));
    for (int k = 1; k < lines.size() && page.Count < wanted; ++k) {
        const QString name = vb::Trim(lines[k]);
        if (!vehicle_text::Is_Valid_Vehicle_Number(name)) continue;
        if (Find_Vehicle(page, name) < page.Count) continue;
        page.Names << name;
        page.Statuses << Absent;
        ++page.Count;
    }
    return page.Count;
}

QStringList Status_List_Lines(const Vehicle_Page& page, int16_t on_site_line) {
    const int n = std::clamp<int>(page.Count, 0, std::min(page.Names.size(), page.Statuses.size()));
    // The on-site figure is written as the caller gives it, neither counted from the statuses nor
    // taken from page.On_Site_Count.
    QStringList lines{QString::number(on_site_line), QString::number(n)};
    for (int k = 0; k < n; ++k) lines << page.Names[k] + ';' + QString::number(page.Statuses[k]);
    return lines;
}

int16_t Parse_Status_List(const QStringList& lines, int capacity, Vehicle_Page& page) {
    Init_Page(page);
    try {
        if (lines.size() < 2) throw vb::VbError(62);  // input past end of file
        page.On_Site_Count = vb::CInt(vb::Val(lines[0]));
        const int16_t count = vb::CInt(vb::Val(lines[1]));
        // Checked before any vehicle is read, so a count that does not fit leaves the page without
        // vehicles, though On_Site_Count is already set.
        if (count < 0 || count > capacity) throw vb::VbError(9);  // subscript out of range
        for (int i = 0; i < count; ++i) {
            // Vehicle i is on line i + 2, after the two counts: a count of 3 needs at least five
            // lines.
            if (i + 2 >= lines.size()) throw vb::VbError(62);
            const QStringList pieces = lines[i + 2].split(QLatin1Char(';'));
            if (pieces.size() < 2) throw vb::VbError(9);
            if (!vehicle_text::Is_Valid_Vehicle_Number(vb::Trim(pieces[0]))) throw vb::VbError(13);
            const uint8_t status = vb::CByte(vb::Val(pieces[1]));
            // The page shows each vehicle once: a repeat is dropped, the first line kept.
            const QString name = vb::Trim(pieces[0]);
            const bool repeated = std::any_of(page.Names.cbegin(), page.Names.cend(), [&name](const QString& seen) {
                return QString::compare(vb::Trim(seen), name, Qt::CaseInsensitive) == 0;
            });
            if (repeated) {
                modErrorLog::Write_Scan_History_Log(QStringLiteral("Liste d'état: véhicule répété ignoré: ") + name);
                continue;
            }
            page.Names << pieces[0];
            page.Statuses << status;
            ++page.Count;
        }
    } catch (const vb::VbError& e) {
        // 0 means success to the caller, so an error without a number is returned as 5.
        return static_cast<int16_t>(e.number == 0 ? 5 : e.number);
    }
    return 0;
}

}  // namespace vehicle_page
