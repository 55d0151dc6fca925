#pragma once
// The French and English texts of the idle data window, the chart window, the idle grids and
// charts, kept here as one table until the text layer holds them. Every routine reads the
// current language (clsLanguageProcess.LanguageID: 1 French, anything else English) when it
// is called, so the windows and grids always show the language in force.
#include "idle_data/idle_types.h"

#include <QString>

namespace idle_texts {

// Chart tables: idle mode names (6; entry 5 "TOUT"/"ALL"), time unit names (4), "TEMPS "/"TIME ".
QString Chart_Idle_Mode_Names(int index);
QString Chart_Time_Unit_Names(int index);
QString TimeString();

// Grid header rows (7, 6, 7 and 6 titles), from the text layer.
Grid_Title_Row Get_Idle_Grid_Counter_Titles();
Grid_Title_Row Get_Idle_Grid_Counter_Formats();
Grid_Title_Row Get_Idle_Grid_Time_Titles();
Grid_Title_Row Get_Idle_Grid_Time_Formats();

// "TOTAL ACCUMULÉ"/"ACCUMULATED TOTAL" and "JOURS : "/"DAYS : ".
QString TotalAccumString();
QString DaysString();

// The module's facts the idle data page shows, named in a message that lists those not read.
enum class Module_Fact { Vehicle, Version, Install_Date };
QString Module_Fact_Name(Module_Fact fact);
// "Compteurs de ralenti"/"Idle counters": the module's counters named in a message.
QString Idle_Counters_Name();

// Window captions in the current language (title: the edition's product word, "-", title); the
// windows set them on their controls.
struct Data_Window_Captions {
    QString Title, File_Menu, Open, Export_Menu, Quit;
    QString Actions[2];  // acquire, export
    QString Plot_Chart, Vehicle, Show_Details;
    QString Idle_Modes[5];
    QString Time_Unit;
    QString Time_Units[4];
    QString Plot_All, Plot_Other_Page;
};
Data_Window_Captions Data_Captions();
struct Chart_Window_Captions {
    QString Title, Quit, Show_Details;
    QString Idle_Modes[6];
    QString Time_Unit;
    QString Time_Units[4];
    QString File;
};
Chart_Window_Captions Chart_Captions();

}  // namespace idle_texts
