#pragma once
// The logic of the idle data window (one global instance, DataProcess(), released when the
// window closes): the page of the connected module, the acquisition of its idle counters into
// the vehicle's idle file, the transfer between idle files and the idle grid, the grids' totals
// and the window's chart.
//
// The idle grid (msgIdleData): row 0 the header; rows 1 to Next_Free_Row - 1 the readings,
// oldest first: column 0 vehicle, 1 date "yyyy-mm-dd hh:mm:ss", 2 to 6 the counters
// "DDD:HH:MM:SS" (NORMAL, TOTAL, WITH DELAY, STOP, RUNNING).
//
// Status numbers are message numbers: 0 done, 3 another vehicle, 8 row not free, 9 no data to
// plot, 21 communication error, 65 the file could not be written, 68 bad column, 76 a vehicle
// text that may not name a file, 79/80 not an idle file of the expected format, 82 no file,
// 102 no data, 135 a table reading saved but some counter not reset (the next reading counts
// only the time since), Out_Of_Step_Message the module's replies out of step with the frames
// in every read. Nothing is written and no counter is reset unless the reading was
// complete, and a table file's counters are reset only after its line reached the disk.
//
// A file shown with lines that hold no reading (a damaged counter or date, a column missing or
// added) shows its readings and names the file and those lines (message 142); the lines stay in
// the file as they are, and an acquisition appends after them. The vehicle label then tells the
// vehicle the file names: its first reading's, else the one its unreadable lines name, else for
// the module's own file the module's, so that message 3 comes only for another vehicle.
#include "idle_data/idle_types.h"
#include "idle_data/modDataProcess.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <array>
#include <vector>

class frmData;
class Step_Keeper;
namespace forms {
class Grid;
class Chart;
}

class clsDataProcess {
public:
    clsDataProcess();
    ~clsDataProcess();

    // ---- Page and acquisition -------------------------------------------------------------
    // Sets the page up for the connected module; reopen comes back true after a conversion of
    // the module's table file (the caller opens the page once more). The module's facts are
    // read in step; facts the module did not give stay empty and are named (message
    // Unread_Facts_Message), and no file is then opened as the module's.
    void Open_Idle_Data_Page(bool& reopen);
    // Shows an idle file; returns 0 when shown (or not an idle file, message 80 shown naming
    // it), else 82 or 102. With page true the type and code are those of the page's facts.
    int16_t Open_Idle_Data_File(const QString& path, bool page);
    // One reading of the module into its idle file; the status (see above).
    int16_t Idle_Data_Acquisition();
    // Shows the message of a status; message 80 names the file refused (Refused_File). Returns
    // the button pressed.
    int Show_Status(int16_t status);
    static constexpr int16_t Out_Of_Step_Message = 143;
    // The page's module facts that could not be read ("%1" the facts), none of them shown.
    static constexpr int16_t Unread_Facts_Message = 147;
    // Exports an idle file ("" = the file of the vehicle label) and shows the resulting message.
    void Process_Idle_File_Export(const QString& path);

    // ---- Chart of the window ---------------------------------------------------------------
    int16_t Plot_Idle_Data();
    int16_t Update_Show_Detais_Idle_Time(int16_t idle_mode);
    int16_t Plot_All_Idle_Times();
    int16_t Update_Plot_Time_Unit(int16_t time_unit);
    Chart_Settings Get_Plot_Settings() const { return Plot_State; }

    // ---- Grids and totals ------------------------------------------------------------------
    void Setup_Idle_Data_Window();
    void Clear_Idle_Grids();
    void Write_Grid_Header_Bold(forms::Grid& grid, const Grid_Title_Row& row);
    void Write_Grid_Header(forms::Grid& grid, const Grid_Title_Row& row);
    void Set_Grid_Cell(forms::Grid& grid, const Grid_Cell& cell, const QString& text);
    void Set_Grid_Cell_Bold(forms::Grid& grid, const Grid_Cell& cell, const QString& text);
    bool Grid_Row_Is_Empty(int row);
    int Add_Reading_Row(int row, const Idle_Reading& reading, int16_t& status);
    void Show_Period_Totals();
    void Show_Cumulative_Totals(const QString& start_date, int last_row);
    QString Column_Period_Sum(int column, int16_t& status);
    QString Column_Difference(int last_row, int first_row, int column);
    void Arrange_Chart_Layout(int flag);

    // ---- File transfer (idle grid <-> files) ------------------------------------------------
    int Read_Table_Idle_File(const QString& path);
    int Read_Record_Idle_File(const QString& path);

    // ---- State --------------------------------------------------------------------------------
    Idle_Reading Reading;
    Idle_File_Info Page_File_Info;
    int Next_Free_Row = 1;
    int First_Counted_Row = 1;
    Chart_Settings Plot_State;
    // The lines of the file shown that hold text but no reading (none for an empty page).
    std::vector<modDataProcess::Unreadable_Line> Unreadable_Lines;
    // The last file refused as no idle file (status 80), which its message names.
    QString Refused_File;

    // True while an acquisition or a page opening talks to the module (the window stays open).
    bool Busy() const { return busy_ > 0; }

    // Module facts of the connected module (empty while not connected).
    Idle_File_Info Build_Idle_File_Info();
    static uint8_t Version_Class(const QString& hardware_version);

private:
    // The page's facts, read in step with the link (read again once after the link is brought
    // back in step); every fact unread when no read was in step. Empty while not connected.
    Idle_File_Info Read_Page_Facts();
    // Message Unread_Facts_Message naming the facts of `unread` (Idle_File_Info::Unread bits).
    void Show_Unread_Facts(uint8_t unread);
    // The five counters as a reading of `vehicle`, read inside the acquisition's read of
    // `keeper` (a counter left unanswered is asked once more once the link is back in step);
    // `complete` false when one stayed unanswered.
    Idle_Reading Read_Idle_Reading(const QString& vehicle, bool& complete, Step_Keeper& keeper);
    void Show_Idle_File_Info(const Idle_File_Info& info);
    // After a file was read into the grid: the labels of a file without reading, and message
    // 142 for its unreadable lines.
    void Show_Read_Outcome(const QString& path, uint8_t type, bool page);
    void Reset_Plot_State();
    void Reset_Page_State();
    void Reset_Page_Controls();
    void Remove_Last_Row();
    // Writes the period cell(s): DaysString followed by the calendar days from `from` to `to`.
    bool Days_Between(const QString& from, const QString& to, long& days) const;

    forms::Grid& Idle_Grid();
    frmData* Idle_Form = nullptr;
    int busy_ = 0;
};

clsDataProcess& DataProcess();
bool DataProcess_Exists();
void Release_DataProcess();
