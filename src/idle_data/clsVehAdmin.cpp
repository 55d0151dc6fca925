#include "idle_data/clsVehAdmin.h"

#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "rf/modRFProcess_files.h"

#include <QFileInfo>
#include <optional>

clsVehAdmin& VehAdmin() { return Singleton<clsVehAdmin>::get(); }
void Release_VehAdmin() { Singleton<clsVehAdmin>::release(); }

namespace {

std::optional<int16_t> count_of(const QString& line) {
    const QString t = vb::Trim(line);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    try {
        return vb::CInt(v);
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// Reads the file with `cost_lines` cost lines (7 current form, 6 older form); nullopt on any
// failure when `strict`, else what was read with the rest at the defaults.
std::optional<Vehicle_Admin_Data> read_form(const QStringList& lines, int cost_lines, bool strict) {
    Vehicle_Admin_Data data;
    qsizetype pos = 0;
    for (;;) {
        Vehicle_Admin_Data block;
        if (pos + cost_lines >= lines.size()) break;
        QString* fields[7] = {&block.Costs.Gas_Price,    &block.Costs.Diesel_Price, &block.Costs.Consumption,
                              &block.Costs.Wear_Min,     &block.Costs.Wear_Max,     &block.Costs.Gas_Emission,
                              &block.Costs.Diesel_Emission};
        for (int i = 0; i < cost_lines; ++i) *fields[i] = lines[pos++];
        const std::optional<int16_t> n = count_of(lines[pos++]);
        if (!n) return strict ? std::nullopt : std::optional(block);
        block.Costs.Vehicle_Count = *n;
        for (int k = 0; k < *n; ++k) {
            if (pos >= lines.size()) return strict ? std::nullopt : std::optional(block);
            const QStringList parts = lines[pos++].split(';');
            if (parts.size() < 3) return strict ? std::nullopt : std::optional(block);
            Vehicle_Fuel_Entry e;
            e.Name = parts[0];
            e.Fuel_Type = static_cast<uint8_t>(vb::Val(parts[1]));
            e.Consumption = parts[2];
            block.Vehicles << e;
        }
        data = block;
        if (*n == 0 || pos >= lines.size()) return data;
    }
    if (strict && pos == 0) return std::nullopt;
    return data;
}

}  // namespace

void clsVehAdmin::Init_Application() {}

int16_t clsVehAdmin::Vehicle_List_Count() const {
    const auto lines = textfile::read_lines(Vehicle_List_File);
    if (!lines || lines->isEmpty()) return 0;
    try {
        return vb::CInt(vb::Val(lines->first()));
    } catch (const vb::VbError&) {
        return 0;
    }
}

Vehicle_Admin_Data clsVehAdmin::Read_Admin_File() const {
    const QStringList lines = textfile::read_lines(Vehicle_Admin_File).value_or(QStringList());
    if (auto data = read_form(lines, 7, true)) return *data;
    Vehicle_Admin_Data old = read_form(lines, 6, false).value_or(Vehicle_Admin_Data{});
    old.Costs.Diesel_Emission = QStringLiteral("2.7");
    return old;
}

bool clsVehAdmin::Write_Admin_File(const Vehicle_Admin_Data& data) const {
    const Fuel_Cost_Values& c = data.Costs;
    QStringList lines{c.Gas_Price,    c.Diesel_Price,    c.Consumption, c.Wear_Min, c.Wear_Max,
                      c.Gas_Emission, c.Diesel_Emission, vb::Str(c.Vehicle_Count) + ' '};
    for (const Vehicle_Fuel_Entry& e : data.Vehicles)
        lines << e.Name + ';' + QString::number(e.Fuel_Type) + ';' + e.Consumption;
    return textfile::write_lines(Vehicle_Admin_File, lines);
}

void clsVehAdmin::Create_Admin_File() const {
    const QStringList list = textfile::read_lines(Vehicle_List_File).value_or(QStringList());
    Vehicle_Admin_Data data;
    data.Costs = Default_Costs;
    const int16_t n = list.isEmpty() ? 0 : Vehicle_List_Count();
    for (int k = 0; k < n; ++k) {
        QString name = k + 1 < list.size() ? list[k + 1].section(',', 0, 0).trimmed() : QString();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2);
        data.Vehicles << Vehicle_Fuel_Entry{name, 0, Default_Costs.Consumption};
    }
    data.Costs.Vehicle_Count = static_cast<int16_t>(data.Vehicles.size());
    (void)Write_Admin_File(data);
}

int16_t clsVehAdmin::Merge_With_Vehicle_List(const Vehicle_Admin_Data& old) {
    const QStringList list = textfile::read_lines(Vehicle_List_File).value_or(QStringList());
    const int16_t n = Vehicle_List_Count();
    if (n <= 0) return n;
    Vehicle_Admin_Data merged;
    merged.Costs = old.Costs;
    for (int k = 0; k < n; ++k) {
        const QString name = k + 1 < list.size() ? list[k + 1] : QString();
        Vehicle_Fuel_Entry entry{name, 0, Default_Costs.Consumption};
        for (const Vehicle_Fuel_Entry& e : old.Vehicles) {
            if (e.Name.compare(name, Qt::CaseInsensitive) == 0) {
                entry = e;
                break;
            }
        }
        merged.Vehicles << entry;
    }
    merged.Costs.Vehicle_Count = static_cast<int16_t>(merged.Vehicles.size());
    (void)Write_Admin_File(merged);
    return n;
}

void clsVehAdmin::Update_Fuel_Data_File() {
    if (!QFileInfo::exists(Vehicle_List_File)) return;
    if (!QFileInfo::exists(Vehicle_Admin_File)) Create_Admin_File();
    const Vehicle_Admin_Data data = Read_Admin_File();
    const int16_t n = Vehicle_List_Count();
    if (n > 0 && n != data.Costs.Vehicle_Count) Merge_With_Vehicle_List(data);
}
