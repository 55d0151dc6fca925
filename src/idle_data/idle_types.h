#pragma once
// Records shared by the idle data window, its files, grids and charts.
#include "idle_data/idle_file.h"
#include "platform/runtime/vb.h"
#include "texts/text_globals.h"  // Grid_Title_Row

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The settings of an idle chart (the idle data window's and the chart window's).
struct Chart_Settings {
    uint8_t Time_Unit = 1;      // 0 days, 1 hours, 2 minutes, 3 seconds
    uint8_t Idle_Mode = 0;      // the last single counter chosen (0 to 4); grid column + 2
    int16_t Row_Count = 0;      // grid rows plotted
    uint8_t Shown_Mode = 0;     // 0 to 4 one counter, 5 all five
    bool Chart_Shown = false;   // the idle data window's chart is on
    QString File_Name;          // the idle file shown

    bool operator==(const Chart_Settings&) const = default;
};

// One reading of the module: vehicle, "yyyy-mm-dd hh:mm:ss", the five counter texts in the
// order NORMAL, TOTAL, WITH DELAY, STOP, RUNNING (the idle file's row; the installation date and
// version are filled only where a record line is written).
using Idle_Reading = idle_file::Row;

// One cell of a grid.
struct Grid_Cell {
    int Row = 0;
    uint8_t Column = 0;
};

// The module and file facts of the idle data page.
struct Idle_File_Info {
    QString Vehicle;           // trimmed "NSER?" reply
    QString Hardware_Version;  // trimmed "HVER?" reply
    QString Install_Date;      // "yyyy-mm-dd hh:mm:ss"
    QString Idle_File;         // the vehicle's idle file ("" when there is none)
    uint8_t File_Type = 0;     // 0 none / not an idle file, 1 table, 2 record
    uint8_t Version_Class = 0;
    int16_t File_Error = 0;    // 0, 82 or 102
    bool Vehicle_Refused = false;  // the vehicle text may not name a file (message 76)
    // The facts the module left unread (no reply, or no usable one): Unread_* bits. Such a fact
    // stays empty.
    uint8_t Unread = 0;
    static constexpr uint8_t Unread_Vehicle = 1, Unread_Version = 2, Unread_Install_Date = 4,
                             Unread_All = Unread_Vehicle | Unread_Version | Unread_Install_Date;

    bool operator==(const Idle_File_Info&) const = default;
};
