#pragma once
// What the workbook reports' files share (clsProcessNewExcel*.cpp): cell addresses, border
// weights and fill colours, the vehicle administration's figures looked up per report, and the
// layout of the summary sections.
#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/clsVehAdmin.h"

#include <QHash>
#include <QStringList>

namespace report_sheet {

inline constexpr int Align_Center = -4108;
inline constexpr int Align_Right = -4152;
inline constexpr int Thick = 4;
inline constexpr int Thin = 2;
inline constexpr int Colour_Result = 35;  // light green: computed results
inline constexpr int Colour_Input = 19;   // light yellow: input cells
inline const QChar Line_Separator(0);

inline QString A(int row, int column) { return clsProcessNewExcel::Cell_Address(row, column); }

// The first four characters of a date text read as a year; 0 when not a number.
inline int Year_Of(const QString& date_text) { return static_cast<int>(vb::Val(vb::Left(vb::Trim(date_text), 4))); }

inline QStringList Entries(const QString& text) {
    if (text.isEmpty()) return {};
    return text.split(Line_Separator, Qt::KeepEmptyParts);
}

// The vehicle administration's figures of one vehicle (metric, as stored). Its file is read
// once per report and looked up here (first entry of that name, case ignored; the defaults for a
// vehicle it does not hold), so a fleet report does not read the file once per vehicle.
class Admin_Lookup {
public:
    clsProcessNewExcel::Cost_Factors operator()(const QString& vehicle) {
        if (!loaded_) load(VehAdmin());
        const auto it = by_name_.constFind(vehicle.toUpper());
        return it == by_name_.constEnd() ? clsProcessNewExcel::Cost_Factors{} : *it;
    }

private:
    template <class Admin>
    void load(Admin& admin) {
        loaded_ = true;
        const Vehicle_Admin_Data data = admin.Read_Admin_File();
        const Fuel_Cost_Values& c = data.Costs;
        auto num = [](const QString& s) { return static_cast<float>(vb::Val_Decimal(s)); };
        for (const Vehicle_Fuel_Entry& e : data.Vehicles) {
            const QString key = e.Name.toUpper();
            if (by_name_.contains(key)) continue;
            const bool diesel = e.Fuel_Type == 1;
            by_name_.insert(key, {num(diesel ? c.Diesel_Price : c.Gas_Price), num(e.Consumption),
                                  num(diesel ? c.Diesel_Emission : c.Gas_Emission), num(c.Wear_Min),
                                  num(c.Wear_Max)});
        }
    }
    bool loaded_ = false;
    QHash<QString, clsProcessNewExcel::Cost_Factors> by_name_;
};

// Metric figures (per litre, litres, kilograms, kilometres) in the current unit system.
clsProcessNewExcel::Cost_Factors In_Report_Units(clsProcessNewExcel::Cost_Factors f);

}  // namespace report_sheet

// The rows and the per-report differences of the summary sections.
struct clsProcessNewExcel::Summary_Layout {
    int codes_row = 0;  // period codes, 6 rows
    int ratio_row = 0;  // R
    int fuel_row = 0;   // F (section title)
    int wear_row = 0;   // W
    int emission_row = 0;  // E
    QString period_cell;   // the period in hours, referenced by G(R)
    QStringList ratio_formulas;  // G(R+1) .. G(R+3)
    // Input cells: a value, or (in the fleet workbook) a formula over the vehicles' own cells.
    bool inputs_in_summary = true;
    vb::Single price = 0, consumption = 0, wear_min = 0, wear_max = 0, emission = 0;
    QStringList figure_formulas;  // fleet: price, consumption, wear min, wear max, emission
    QString fuel_cost, wear_min_result, wear_max_result, fuel_saved, emission_result;
    bool results_right_aligned = false;
    bool fuel_saved_coloured = true;
};
