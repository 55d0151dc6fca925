// The vehicle administration's data and file: reading both forms of "KRX_vehadmin.cfg",
// creating it from the vehicle list, the merge by name, storing the window's edits under the
// writer's lock, and the cost factors of the reports.
#include "idle_data/clsVehAdmin.h"

#include "config/rf_globals.h"
#include "idle_data/vehadmin_lock.h"
#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "shell/clsTools.h"

#include <QFileInfo>

clsVehAdmin& VehAdmin() { return Singleton<clsVehAdmin>::get(); }
void Release_VehAdmin() { Singleton<clsVehAdmin>::release(); }
bool VehAdmin_Exists() { return Singleton<clsVehAdmin>::exists(); }

// ---- Records ----------------------------------------------------------------------------------

QString& Fuel_Cost_Values::field(int i) {
    return const_cast<QString&>(static_cast<const Fuel_Cost_Values*>(this)->field(i));
}

const QString& Fuel_Cost_Values::field(int i) const {
    switch (i) {
    case 0: return Gas_Price;
    case 1: return Diesel_Price;
    case 2: return Consumption;
    case 3: return Wear_Min;
    case 4: return Wear_Max;
    case 5: return Gas_Emission;
    default: return Diesel_Emission;
    }
}

bool Vehicle_Admin_Edits::changes_nothing() const {
    for (const auto& c : Costs)
        if (c) return false;
    for (const Vehicle& v : Vehicles)
        if (v.Fuel_Type || v.Consumption) return false;
    return true;
}

Vehicle_Admin_Data Vehicle_Admin_Edits::applied_to(Vehicle_Admin_Data data) const {
    for (int i = 0; i < Fuel_Cost_Values::Field_Count; ++i)
        if (Costs[static_cast<size_t>(i)]) data.Costs.field(i) = *Costs[static_cast<size_t>(i)];
    for (const Vehicle& v : Vehicles) {
        if (!v.Fuel_Type && !v.Consumption) continue;
        Vehicle_Fuel_Entry* target = nullptr;
        for (Vehicle_Fuel_Entry& e : data.Vehicles)
            if (e.Name.compare(v.Name, Qt::CaseInsensitive) == 0) {
                target = &e;
                break;
            }
        if (!target) {
            data.Vehicles.push_back(Vehicle_Fuel_Entry{v.Name, 0, data.Costs.Consumption});
            target = &data.Vehicles.back();
        }
        if (v.Fuel_Type) target->Fuel_Type = *v.Fuel_Type;
        if (v.Consumption) target->Consumption = *v.Consumption;
    }
    data.Costs.Vehicle_Count = static_cast<int16_t>(data.Vehicles.size());
    return data;
}

// ---- Reading ------------------------------------------------------------------------------------

namespace {
// The administration and vehicle list files may come from the shared network folder: a file
// past this (far above a fleet's) is refused rather than loaded whole.
constexpr qint64 Admin_File_Max_Bytes = 1024 * 1024;
}  // namespace

namespace {

// A number read as VB's Input # reads an Integer: blanks around it skipped; nullopt when the
// text is no number or does not fit.
std::optional<int16_t> integer_field(const QString& line) {
    const QString t = vb::Trim(line).trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    try {
        return vb::CInt(v);
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// The number of a figure text: trimmed, first comma or point made a point, leading number.
double figure(const QString& text) {
    QString t = text;
    return vb::Val(Tools().ConvertToValueString(t));
}

float single_of(const QString& text) {
    try {
        return vb::CSng(figure(text));
    } catch (const vb::VbError&) {
        return 0.0f;
    }
}

// One vehicle line. The type and the consumption are the last two fields, so a name holding
// ";" (which the window's cells refuse, but a vehicle list may bring) reads back whole. A type
// that is no number or does not fit a byte reads as gas.
std::optional<Vehicle_Fuel_Entry> vehicle_line(const QString& line) {
    const QStringList parts = line.split(QLatin1Char(';'));
    if (parts.size() < 3) return std::nullopt;
    Vehicle_Fuel_Entry e;
    e.Name = parts.mid(0, parts.size() - 2).join(QLatin1Char(';'));
    const double type = vb::Val(parts[parts.size() - 2]);
    e.Fuel_Type = (type >= 0 && type <= 255) ? static_cast<uint8_t>(vb::CByte(type)) : 0;
    e.Consumption = parts.back();
    return e;
}

// Reads blocks of `cost_lines` cost lines, a count and that many vehicle lines; a later
// complete block replaces an earlier one. nullopt on the first failure when `strict`; else the
// block read so far with the rest at the defaults.
std::optional<Vehicle_Admin_Data> read_blocks(const QStringList& lines, int cost_lines, bool strict) {
    std::optional<Vehicle_Admin_Data> result;
    qsizetype pos = 0;
    while (pos < lines.size()) {
        Vehicle_Admin_Data block;
        auto fail = [&]() -> std::optional<Vehicle_Admin_Data> {
            if (strict) return result ? result : std::nullopt;
            block.Costs.Vehicle_Count = static_cast<int16_t>(block.Vehicles.size());
            return block;
        };
        if (pos + cost_lines >= lines.size()) {
            // Too few lines for a block: trailing lines after a complete block are ignored.
            if (result) return result;
            for (int i = 0; pos < lines.size() && i < cost_lines; ++i) block.Costs.field(i) = lines[pos++];
            return fail();
        }
        for (int i = 0; i < cost_lines; ++i) block.Costs.field(i) = lines[pos++];
        const std::optional<int16_t> n = integer_field(lines[pos++]);
        if (!n) return fail();
        for (int k = 0; k < *n; ++k) {
            if (pos >= lines.size()) return fail();
            const auto e = vehicle_line(lines[pos++]);
            if (!e) return fail();
            block.Vehicles << *e;
        }
        block.Costs.Vehicle_Count = static_cast<int16_t>(block.Vehicles.size());
        result = block;
        if (*n <= 0) break;
    }
    return result;
}

}  // namespace

clsVehAdmin::clsVehAdmin() : Default_Costs(Default_Cost_Values()) {}

Fuel_Cost_Values clsVehAdmin::Default_Cost_Values() { return Fuel_Cost_Values{}; }

Cost_Factors clsVehAdmin::Default_Cost_Factors() { return Cost_Factors{}; }

int16_t clsVehAdmin::Vehicle_List_Count() const {
    const auto lines = textfile::read_lines(Vehicle_List_File, Admin_File_Max_Bytes);
    if (!lines || lines->isEmpty()) return 0;
    try {
        return vb::CInt(vb::Val(lines->first()));
    } catch (const vb::VbError&) {
        return 0;
    }
}

std::optional<QStringList> clsVehAdmin::Vehicle_List_Names() const {
    const auto lines = textfile::read_lines(Vehicle_List_File, Admin_File_Max_Bytes);
    if (!lines || lines->isEmpty()) return std::nullopt;
    const std::optional<int16_t> n = integer_field(lines->first());
    if (!n || *n <= 0) return std::nullopt;
    QStringList names;
    for (int k = 1; k <= *n && k < lines->size(); ++k) {
        const QString name = vb::Trim(lines->at(k));
        if (!name.isEmpty()) names << name;
    }
    return names;
}

Vehicle_Admin_Data clsVehAdmin::Read_Admin_File() const {
    const auto lines = textfile::read_lines(Vehicle_Admin_File, Admin_File_Max_Bytes);
    if (lines) {
        if (auto data = read_blocks(*lines, Fuel_Cost_Values::Field_Count, true)) return *data;
    }
    Vehicle_Admin_Data old = Read_Old_Admin_File();
    old.Costs.Diesel_Emission = QStringLiteral("2.7");
    return old;
}

Vehicle_Admin_Data clsVehAdmin::Read_Old_Admin_File() const {
    const auto lines = textfile::read_lines(Vehicle_Admin_File, Admin_File_Max_Bytes);
    if (!lines) return Vehicle_Admin_Data{};
    return read_blocks(*lines, Fuel_Cost_Values::Field_Count - 1, false).value_or(Vehicle_Admin_Data{});
}

bool clsVehAdmin::Write_Admin_File(const Vehicle_Admin_Data& data) const {
    if (Vehicle_Admin_File.isEmpty()) return false;
    const Fuel_Cost_Values& c = data.Costs;
    QStringList lines;
    for (int i = 0; i < Fuel_Cost_Values::Field_Count; ++i) lines << c.field(i);
    // The count is that of the lines that follow, whatever the record's count says.
    lines << vb::Print_Number(static_cast<int16_t>(data.Vehicles.size()));
    for (const Vehicle_Fuel_Entry& e : data.Vehicles)
        lines << e.Name + ';' + QString::number(e.Fuel_Type) + ';' + e.Consumption;
    // In visualisation mode the file is the shared folder's copy: a link there is replaced, never
    // written through.
    return textfile::write_lines(Vehicle_Admin_File, lines);
}

bool clsVehAdmin::Automatic_Writes_Allowed() {
    return !(Network_Folder.Enabled != vb::False && Network_Folder.Valid != vb::False);
}

void clsVehAdmin::Create_Admin_File() const {
    if (!Automatic_Writes_Allowed()) return;
    vehadmin_lock::Guard lock(Vehicle_Admin_File);
    if (!lock.locked() || QFileInfo::exists(Vehicle_Admin_File)) return;
    const auto list = textfile::read_lines(Vehicle_List_File, Admin_File_Max_Bytes);
    if (!list || list->isEmpty()) return;
    Vehicle_Admin_Data data;
    data.Costs = Default_Costs;
    const int16_t n = Vehicle_List_Count();
    // Names are delimited fields: up to the first comma, blanks and enclosing quotes removed.
    for (int k = 1; k <= n && k < list->size(); ++k) {
        QString name = list->at(k).section(QLatin1Char(','), 0, 0).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2).trimmed();
        if (name.isEmpty()) continue;
        data.Vehicles << Vehicle_Fuel_Entry{name, 0, Default_Costs.Consumption};
    }
    data.Costs.Vehicle_Count = static_cast<int16_t>(data.Vehicles.size());
    (void)Write_Admin_File(data);
}

Vehicle_Admin_Data clsVehAdmin::Merge_With_Vehicle_List(const Vehicle_Admin_Data& stored,
                                                        const QStringList& names) const {
    Vehicle_Admin_Data merged;
    merged.Costs = stored.Costs;
    for (const QString& name : names) {
        Vehicle_Fuel_Entry entry{name, 0, Default_Costs.Consumption};
        for (const Vehicle_Fuel_Entry& e : stored.Vehicles)
            if (e.Name.compare(name, Qt::CaseInsensitive) == 0) {
                entry = e;
                break;
            }
        merged.Vehicles << entry;
    }
    merged.Costs.Vehicle_Count = static_cast<int16_t>(merged.Vehicles.size());
    return merged;
}

Admin_Write clsVehAdmin::Store_Edits(const Vehicle_Admin_Edits& edits) {
    if (edits.changes_nothing()) return Admin_Write::Unchanged;
    vehadmin_lock::Guard lock(Vehicle_Admin_File);
    if (!lock.locked()) return lock.held_by_other() ? Admin_Write::Locked : Admin_Write::Failed;
    const Vehicle_Admin_Data current = Read_Admin_File();
    const Vehicle_Admin_Data updated = edits.applied_to(current);
    if (updated == current && QFileInfo::exists(Vehicle_Admin_File)) return Admin_Write::Unchanged;
    return Write_Admin_File(updated) ? Admin_Write::Written : Admin_Write::Failed;
}

std::optional<Vehicle_Admin_Data> clsVehAdmin::Merge_And_Write(const Vehicle_Admin_Edits& edits,
                                                              const QStringList& names, bool write,
                                                              Admin_Write* outcome) {
    vehadmin_lock::Guard lock(Vehicle_Admin_File);
    if (write && !lock.locked()) {
        if (outcome) *outcome = lock.held_by_other() ? Admin_Write::Locked : Admin_Write::Failed;
        return std::nullopt;
    }
    const Vehicle_Admin_Data current = Read_Admin_File();
    const Vehicle_Admin_Data merged = Merge_With_Vehicle_List(edits.applied_to(current), names);
    Admin_Write result = Admin_Write::Not_Allowed;
    if (write) {
        if (merged == current && QFileInfo::exists(Vehicle_Admin_File)) result = Admin_Write::Unchanged;
        else result = Write_Admin_File(merged) ? Admin_Write::Written : Admin_Write::Failed;
    }
    if (outcome) *outcome = result;
    if (result == Admin_Write::Failed) return std::nullopt;
    return merged;
}

Cost_Factors clsVehAdmin::Vehicle_Cost_Factors(const QString& vehicle) const {
    Cost_Factors result = Default_Cost_Factors();
    const Vehicle_Admin_Data data = Read_Admin_File();
    for (const Vehicle_Fuel_Entry& e : data.Vehicles) {
        if (e.Name.compare(vehicle, Qt::CaseInsensitive) != 0) continue;
        const bool diesel = e.Fuel_Type == 1;
        result.Fuel_Price = single_of(diesel ? data.Costs.Diesel_Price : data.Costs.Gas_Price);
        result.Consumption = single_of(e.Consumption);
        result.Emission = single_of(diesel ? data.Costs.Diesel_Emission : data.Costs.Gas_Emission);
        result.Wear_Min = single_of(data.Costs.Wear_Min);
        result.Wear_Max = single_of(data.Costs.Wear_Max);
        break;
    }
    return result;
}
