#pragma once
// The title tables that the text layer fills at each language selection and that the idle data
// grids and the idle charts read. All indexed from 0; every text is empty until the first
// language selection.
#include <QString>
#include <QStringList>

// One header row of an idle data grid.
struct Grid_Title_Row {
    QStringList Titles;
};

// The idle data window's grid headings (7, 6, 7 and 6 titles), replaced whole at each selection.
extern Grid_Title_Row Idle_Grid_Counter_Titles;
extern Grid_Title_Row Idle_Grid_Counter_Formats;
extern Grid_Title_Row Idle_Grid_Time_Titles;
extern Grid_Title_Row Idle_Grid_Time_Formats;

// Chart titles: by idle mode (0..4 one counter, 5 all) and by time unit (0 days .. 3 seconds).
extern QStringList Chart_Idle_Mode_Names;  // 6
extern QStringList Chart_Time_Unit_Names;  // 4
