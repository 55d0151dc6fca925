#pragma once
// The vehicle page of the RF display (clsRFShow, global RFShow(), created on first use): the
// fleet heard by the wake-up scan in four pages (listed, shown in the sort order, the status
// sort's work copy, and the last published list loaded in visualisation mode), the grid that
// shows the shown page on the RF display (label lblVeh(i) with lamp shpStatus(i), filled column
// by column), the two files of the page, the selection of one vehicle, the search and the
// lists of idle files for a fleet compilation.
//
// The page data and its sorts live in vehicle_page.h; this class ties them to the window.
// The selection is kept as a vehicle number: sorting, vehicles joining and visualisation
// reloads move its cell, never what it names.
#include "rf/display/vehicle_page.h"

#include <QString>
#include <cstdint>
#include <optional>

class frmRFShow;
namespace forms {
class Shape;
}

class clsRFShow {
public:
    clsRFShow();
    ~clsRFShow();

    // ---- Pages ---------------------------------------------------------------------------------
    Vehicle_Page Listed_Page;       // in the order first heard; the scan updates it, files come from it
    Vehicle_Page Shown_Page;        // Listed_Page in the order of Sort_Mode; the grid shows it
    Vehicle_Page Status_Sort_Page;  // work copy of the status sort
    Vehicle_Page Loaded_Page;       // visualisation: the last published list drawn

    // ---- Grid geometry (twips) and colours ---------------------------------------------------
    uint8_t Columns = 0, Rows = 0;
    // Vehicles a page holds; past the screen's grid they are kept, and get cells at the next start.
    static constexpr int16_t Page_Capacity = 1000;
    int16_t Capacity = 0;  // Columns x Rows, at least 1: the cells made at start; a longer list adds columns
    float Cell_Width = 0, Cell_Height = 0;
    float Origin_X = 0, Origin_Y = 0;
    float Lamp_Gap = 0, Lamp_Offset_Y = 0;
    float Page_Width = 0, Page_Height = 0;
    long Normal_Fore_Colour = 0;
    long Selection_Colour = vehicle_page::Selection_Colour;
    long Absent_Colour = vehicle_page::Absent_Colour;
    long Ignition_On_Colour = vehicle_page::Ignition_On_Colour;
    long Ignition_Off_Colour = vehicle_page::Ignition_Off_Colour;
    int16_t Sort_Mode = 0;               // 0 as listed, 1 by name, 2 by status
    int16_t Previous_On_Site_Count = 0;  // on-site count when the current scan cycle began
    QString RemovingVehicle;             // chosen for removal with the right mouse button

    // ---- Selection -----------------------------------------------------------------------------
    int16_t Selected_Index = 0;   // cell drawn as selected; Listed_Page.Count when none
    uint8_t Selected_Count = 0;   // 1 while a vehicle is selected
    QString Selected_File;        // idle file of the selected vehicle
    QString Selected_Index_Text;  // the selected cell in decimal, or the count when none
    QString Selected_Vehicle;     // the selected vehicle's number (empty when none)

    // ---- Start-up ------------------------------------------------------------------------------
    // Sizes the grid from the screen (Columns x Rows cells, at least one), creates the cells on
    // the RF display, reads the vehicle list file and shows the page.
    void RFShow_Form_Init();
    // Window size and cell pitch from the screen and the designed cell 0 (class creation).
    void Compute_Page_Geometry();
    // The number of cells that fit (page_width x page_height twips) with the current pitch.
    void Grid_Size(double page_width, double page_height, uint8_t& columns, uint8_t& rows) const;
    // Width and height (twips) of the part of the grid that the drawn page's vehicles take,
    // from the grid's corner: what the RF display must show or let the user scroll to.
    std::pair<double, double> Grid_Extent() const;
    // Tests replace the screen's size in twips (nullopt: the real screen).
    static void Set_Screen_Size_For_Tests(std::optional<std::pair<double, double>> twips);

    // ---- What the scan and the vehicle link call ------------------------------------------------
    // These change the page and what the window shows of it, and return: no command, no file
    // (the scan writes the status list, Save_Vehicle_Status_List), no window loop turn.
    // Whether the page lists the vehicle (in any case).
    bool Lists_Vehicle(const QString& vehNam);
    // One vehicle heard, as the scan read (and confirmed) it. A listed vehicle takes the status;
    // one not listed joins the page with it when `joins` (the scan confirmed it). Then the counts
    // are shown and the page redrawn in its sort order. Unsafe numbers change nothing.
    void Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehNam, uint8_t vehSta, bool joins);
    // End of a cycle: vehicles in neither of the RF panel's vehicle lists become absent.
    void Update_Vehicles_Status();
    // Every vehicle absent (lamps white); counts and files untouched.
    void Reset_Vehicle_Status();
    void Sorting_Menu_Select(int16_t sortID);
    void Remove_Vehicle_from_Page(const QString& number);
    void Rename_Vehicle_Number(const QString& oldName, const QString& NewName);
    QString Vehicles_List_To_Rescan(int16_t& nVehs) const;
    int16_t On_Site_Vehicles_Number() const;
    void Clear_Scanned_Vehicles_Number();
    static bool Pages_Equal(const Vehicle_Page& a, const Vehicle_Page& b) { return vehicle_page::Pages_Equal(a, b); }

    // ---- Files --------------------------------------------------------------------------------
    // Read: the vehicle list file into Listed_Page (every vehicle absent); returns the count.
    int16_t RF_Vehicles_Listing();
    // Assign: writes the vehicle list file from Listed_Page when its folder exists (value unused).
    void RF_Vehicles_Listing(int16_t nItems);
    // Recounts the on-site vehicles (Count_Vehicles), writes the local status list and publishes
    // it (network lamp: grey unreachable, yellow late, green copied). 0 does nothing.
    void Save_Vehicle_Status_List(int32_t write);
    // The on-site vehicles recounted, shown with the listed count ("Nbr. Véhicules" and
    // "Véhicules présent.").
    void Count_Vehicles();
    // Visualisation: loads the published status list; 1 when not published, 0 loaded or
    // unchanged (or the folder unreachable), else the runtime error number (the page then keeps
    // what it showed).
    int16_t Load_Network_Status_List();

    // ---- Drawing ------------------------------------------------------------------------------
    void Show_Page(const Vehicle_Page& page);
    void Clear_Page_Cells(const Vehicle_Page& page);
    void Show_Counts();
    // Places the PAN status strip and the network folder box over the status bars.
    void Place_Pans_Status_Frame();
    void Place_Network_Folder_Status_Frame();

    // ---- Selection, search, compilation lists --------------------------------------------------
    void Reset_Vehicles_Label_Color();
    void Selecting_Vehicle_File_toExport(int16_t index);
    // Selects the vehicle (number turned into upper case); message 87 when it is not on the
    // grid; nothing at all on an empty grid.
    bool Searching_Vehicle(QString& number);
    QString File_Selected_To_Export() const;
    // The selected vehicle and its status (errCode 0), or "" with errCode 73.
    QString Vehicle_Selected_for_Counters_Download(uint8_t& KeyStat, int16_t& errCode) const;
    // Idle files of the vehicles on the grid of the ";" format, each followed by character 0.
    QString OnSceen_Compilation_Idle_Files_List(int16_t& nFiles);
    // Idle files of the ";" format picked in the file dialog, separated by character 0.
    QString HardDisk_Compilation_Idle_Files_List(int16_t& nFiles);
    // The idle file of the vehicle in cell `index` ("" past the page).
    QString Idle_File_Of_Label(int index) const;

private:
    frmRFShow* window() const;
    bool cells_ready() const;
    void Init_Page(Vehicle_Page& page);
    void Load_Cell(int i);
    void Ensure_Cells(int count);
    void Place_Cell(int i);
    void Show_Unit(int i, bool visible);
    void Set_Lamp_Colour(int i, uint8_t status);
    void Set_Lamp_Colour(forms::Shape& lamp, uint8_t status);
    void Show_Cell(int i);
    bool Add_Vehicle_Number(const QString& name, uint8_t status);
    void Draw_Selection();
    void Clear_Selection();
    void Configure_Compile_Dialog();
    int cells_made_ = 0;
};

clsRFShow& RFShow();
void Release_RFShow();
