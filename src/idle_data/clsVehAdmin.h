#pragma once
// The vehicle administration data (clsVehAdmin, global VehAdmin()): fuel prices, idle
// consumption, engine wear and emission figures, and the fuel type and consumption of every
// vehicle of the RF vehicle list, kept in "KRX_vehadmin.cfg" (path Vehicle_Admin_File).
//
// File: lines 1-7 the seven cost texts (gas price, diesel price, consumption, wear min, wear
// max, gas emission, diesel emission), line 8 the vehicle count (" n "), then name;type;consumption
// a vehicle (type 0 gas, 1 diesel). An older form has one emission line (the gas emission).
#include <QString>
#include <QVector>
#include <cstdint>

struct Fuel_Cost_Values {
    QString Gas_Price = QStringLiteral("1.3");
    QString Diesel_Price = QStringLiteral("1.3");
    QString Consumption = QStringLiteral("2.08");
    QString Wear_Min = QStringLiteral("31.0");
    QString Wear_Max = QStringLiteral("50.0");
    QString Gas_Emission = QStringLiteral("2.39");
    QString Diesel_Emission = QStringLiteral("2.7");
    int16_t Vehicle_Count = 0;

    bool operator==(const Fuel_Cost_Values&) const = default;
};

struct Vehicle_Fuel_Entry {
    QString Name;
    uint8_t Fuel_Type = 0;  // 0 gas, 1 diesel
    QString Consumption;

    bool operator==(const Vehicle_Fuel_Entry&) const = default;
};

struct Vehicle_Admin_Data {
    Fuel_Cost_Values Costs;
    QVector<Vehicle_Fuel_Entry> Vehicles;

    bool operator==(const Vehicle_Admin_Data&) const = default;
};

class clsVehAdmin {
public:
    // The defaults, kept unchanged for the whole life of the instance.
    const Fuel_Cost_Values Default_Costs{};

    // Start-up set-up of the vehicle administration (the window is made when first opened).
    void Init_Application();
    // With the vehicle list file present: creates the administration file when it is missing,
    // and merges it with the vehicle list when their vehicle counts differ. The merge starts
    // from the stored data, so stored prices, fuel types and consumptions are kept.
    void Update_Fuel_Data_File();

    // File access.
    Vehicle_Admin_Data Read_Admin_File() const;
    bool Write_Admin_File(const Vehicle_Admin_Data& data) const;
    // The vehicle list's count (0 when the list is missing or empty).
    int16_t Vehicle_List_Count() const;
    // Merges `old` with the vehicle list by name (case ignored): listed vehicles keep their
    // stored entry, new ones get gas and the default consumption, unlisted ones are dropped.
    // Writes the result; returns the listed count (nothing changes when it is 0 or less).
    int16_t Merge_With_Vehicle_List(const Vehicle_Admin_Data& old);

private:
    void Create_Admin_File() const;
};

clsVehAdmin& VehAdmin();
void Release_VehAdmin();
