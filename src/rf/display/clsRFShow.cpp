/*
 * Runs the vehicle page of the RF display, a grid of label and lamp cells. Listed_Page is the
 * master list that the files are written from; Shown_Page is its sorted copy. RFShow_Form_Init
 * computes the geometry, makes the cells and reads the list. Later changes go into Listed_Page,
 * then Sorting_Menu_Select rebuilds Shown_Page and Show_Page repaints the cells. The selection is
 * kept by vehicle name and looked up at each redraw, because sorting moves vehicles between cells.
 * Methods ask window() for the form and keep the page up to date without it.
 */
#include "rf/display/clsRFShow.h"

#include "idle_data/modDataProcess.h"
#include "link/modKestrelOn_status.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/rf_panel_view_port.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/display/rf_captions.h"
#include "shell/vehicle_text.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

clsRFShow& RFShow() { return Singleton<clsRFShow>::get(); }
void Release_RFShow() { Singleton<clsRFShow>::release(); }

namespace {

// Width and height in twips that replace the real screen's. A new value counts from the next
// Compute_Page_Geometry.
std::optional<std::pair<double, double>> g_screen_override;

// The largest grid the window makes cells for: far more than a screen of labels can show.
constexpr int Max_Capacity = clsRFShow::Page_Capacity;

void trace_error(const char* where) { modErrorLog::Write_Scan_History_Log(QString::fromLatin1(where)); }

// In this mode the cells are drawn from Listed_Page instead of Shown_Page, and
// Save_Vehicle_Status_List stops after the local file.
bool visualisation() { return Network_Folder.Enabled != vb::False; }

}  // namespace

clsRFShow::clsRFShow() {
    // Creation never fails: a window that cannot be reached leaves the defaults.
    try {
        if (frmRFShow* f = window()) {
            if (f->mnuCompilation.exists()) f->mnuCompilation->setVisible(true);
        }
        // Comes before the frames are placed: it sizes picNetFdrStat, and the network frame's
        // position is worked out from that width.
        Compute_Page_Geometry();
        Configure_Compile_Dialog();
        Place_Pans_Status_Frame();
        Place_Network_Folder_Status_Frame();
    } catch (const vb::VbError&) {
    }
    Selected_Index = 0;
    Selected_Index_Text = QStringLiteral("0");
}

clsRFShow::~clsRFShow() = default;

void clsRFShow::Set_Screen_Size_For_Tests(std::optional<std::pair<double, double>> twips) { g_screen_override = twips; }

// Null while the form has no instance, is not loaded or is unloading. Each method fetches the
// pointer again instead of storing it, as the window can close between two calls.
frmRFShow* clsRFShow::window() const {
    if (!forms::instance_exists<frmRFShow>()) return nullptr;
    frmRFShow& f = frmRFShow_();
    return f.is_loaded() && !f.is_unloading() ? &f : nullptr;
}

bool clsRFShow::cells_ready() const { return window() != nullptr; }

// ---- Geometry -----------------------------------------------------------------------------------

void clsRFShow::Compute_Page_Geometry() {
    const double screen_w = g_screen_override ? g_screen_override->first : forms::Screen::Width();
    const double screen_h = (g_screen_override ? g_screen_override->second : forms::Screen::Height()) - 800;
    Page_Width = static_cast<float>(screen_w);
    // Without the window (not loaded yet, or closing) the designed cell's values apply.
    frmRFShow* f = window();
    using D = frmRFShow::Design;
    const double bars = f ? f->staRFShow(0).Height() + f->staRFShow(1).Height() : 2.0 * D::Bar_Height;
    // The value in bars is already the height of two status bars, so with equal bars the grid
    // gives up six bar heights.
    Page_Height = static_cast<float>(screen_h - 3 * bars);
    // Three quarters of the screen, no smaller than on a screen of 1600 x 1000 pixels (a smaller
    // screen's first show cuts it to as large as that screen allows), and wide enough for the
    // status bars' panels where the screen allows it (three quarters would cut the last ones).
    constexpr double Least_Width = 18000, Least_Height = 10650;
    // The outer min keeps the width within the screen: on a screen 16000 twips wide, three
    // quarters give 12000, the minimum raises that to 18000, and the result is cut to 16000.
    if (f)
        f->Move(1000, 1000, std::min(screen_w, std::max({0.75 * screen_w, Least_Width, f->Status_Bars_Width()})),
                std::max(0.75 * screen_h, Least_Height));
    // Cell 0 is the pattern for the whole grid: origin, lamp gap and cell pitch are all taken from
    // its label and lamp.
    const double label_left = f ? f->lblVeh(0).Left() : D::Cell_Left;
    const double label_top = f ? f->lblVeh(0).Top() : D::Cell_Top;
    const double label_width = f ? f->lblVeh(0).Width() : D::Cell_Width;
    const double label_height = f ? f->lblVeh(0).Height() : D::Cell_Height;
    const double lamp_left = f ? f->shpStatus(0).Left() : D::Lamp_Left;
    const double lamp_size_w = f ? f->shpStatus(0).Width() : D::Lamp_Size;
    const double lamp_size_h = f ? f->shpStatus(0).Height() : D::Lamp_Size;
    Origin_X = static_cast<float>(label_left);
    Origin_Y = static_cast<float>(label_top);
    // Centres the lamp on the label's height: a label 300 high and a lamp 200 high give an offset
    // of 50.
    Lamp_Offset_Y = static_cast<float>((label_height - lamp_size_h) * 0.5);
    if (f) f->shpStatus(0).setTop(label_top + Lamp_Offset_Y);
    Lamp_Gap = static_cast<float>(lamp_left - Origin_X - label_width);
    // The pitch is the distance from one column to the next. A label 1000 wide, a gap of 50 and a
    // lamp 200 wide give 1000 + 50 + 200 + 150 = 1400.
    Cell_Width = static_cast<float>(label_width + Lamp_Gap + lamp_size_w + 150);
    Cell_Height = static_cast<float>(label_height + 60);
    Normal_Fore_Colour = f ? f->lblVeh(0).ForeColor() : forms::vbButtonText;
    Selection_Colour = vehicle_page::Selection_Colour;
    Absent_Colour = vehicle_page::Absent_Colour;
    Ignition_On_Colour = vehicle_page::Ignition_On_Colour;
    Ignition_Off_Colour = vehicle_page::Ignition_Off_Colour;
    // RFShow_Form_Init calls this method too, so every start of the page goes back to sort mode 0
    // and drops the pending removal and the previous count.
    Sort_Mode = 0;
    RemovingVehicle.clear();
    Previous_On_Site_Count = 0;
    if (f && f->staRFShow.exists(3) && f->staRFShow(3).PanelCount() >= 7) {
        f->picNetFdrStat->setHeight(std::max(0.0, f->staRFShow(3).Height() - 70));
        // The box is never wider than it is high, and narrower still if panel 7 is.
        f->picNetFdrStat->setWidth(std::min(f->staRFShow(3).Panels(7).Width(), f->picNetFdrStat->Height()));
    }
}

// Counts the whole cells that fit each way, held to 1..255 because the results are bytes. With a
// width of 19200, an origin of 120 and a pitch of 1400, (19200 - 120 - 150) / 1400 is 13.5, so 13
// columns. A pitch of zero or less gives 1 instead of a division by zero.
void clsRFShow::Grid_Size(double page_width, double page_height, uint8_t& columns, uint8_t& rows) const {
    // A screen too small for one cell still gets one: the page always holds a vehicle.
    auto fit = [](double length, double origin, double margin, double pitch) {
        if (pitch <= 0) return 1.0;
        return std::clamp(std::floor((length - origin - margin) / pitch), 1.0, 255.0);
    };
    columns = static_cast<uint8_t>(fit(page_width, Origin_X, 150, Cell_Width));
    rows = static_cast<uint8_t>(fit(page_height, Origin_Y, 60, Cell_Height));
}

// Right and bottom edges of the cells in use, or zeros if there are none. Cells fill a column from
// top to bottom before the next one starts: with 20 rows, 45 cells take (45 + 19) / 20 = 3 columns
// and the full 20 rows.
std::pair<double, double> clsRFShow::Grid_Extent() const {
    const Vehicle_Page& drawn = visualisation() ? Listed_Page : Shown_Page;
    const int cells = std::min<int>(std::max<int>(drawn.Count, Listed_Page.Count), std::max(cells_made_, 0));
    if (cells <= 0 || Rows == 0) return {0.0, 0.0};
    const int rows = std::min<int>(cells, Rows);
    const int columns = (cells + Rows - 1) / Rows;
    return {Origin_X + columns * static_cast<double>(Cell_Width), Origin_Y + rows * static_cast<double>(Cell_Height)};
}

void clsRFShow::Init_Page(Vehicle_Page& page) { vehicle_page::Init_Page(page); }

// The order matters. Cells are placed by Rows, so Grid_Size comes before Load_Cell, and the list
// is read before Ensure_Cells, which needs its count to know how many cells to add past the
// screen.
void clsRFShow::RFShow_Form_Init() {
    Compute_Page_Geometry();
    Grid_Size(Page_Width, Page_Height, Columns, Rows);
    Capacity = static_cast<int16_t>(std::min(Max_Capacity, static_cast<int>(Columns) * Rows));
    Init_Page(Listed_Page);
    Init_Page(Shown_Page);
    Init_Page(Status_Sort_Page);
    Init_Page(Loaded_Page);
    // Cell 0 belongs to the form itself and is not loaded here; Load_Cell raises the figure as
    // further cells are made.
    cells_made_ = 1;
    for (int i = 1; i < Capacity; ++i) Load_Cell(i);
    Selected_Vehicle.clear();
    Clear_Selection();
    if (frmRFShow* f = window()) f->Set_Panel_Text(1, 1, modRFProcess::RF_Scan_Status_Message(0));
    RF_Vehicles_Listing();
    Ensure_Cells(Listed_Page.Count);
    // Must be done before Show_Page, because Draw_Selection looks at Shown_Page when the page is
    // not in visualisation mode.
    Shown_Page = Listed_Page;
    Status_Sort_Page = Listed_Page;
    Show_Page(Listed_Page);
    Show_Counts();
    Selected_Index_Text = QString::number(Listed_Page.Count);
}

void clsRFShow::Load_Cell(int i) {
    frmRFShow* f = window();
    if (!f) return;
    try {
        // A cell left from an earlier start is reused, since an index of a control array cannot be
        // loaded twice.
        forms::Label& label = f->lblVeh.exists(i) ? f->lblVeh(i) : f->lblVeh.Load(i);
        forms::Shape& lamp = f->shpStatus.exists(i) ? f->shpStatus(i) : f->shpStatus.Load(i);
        label.Move(f->lblVeh(0).Left(), f->lblVeh(0).Top(), f->lblVeh(0).Width(), f->lblVeh(0).Height());
        lamp.Move(f->shpStatus(0).Left(), f->shpStatus(0).Top(), f->shpStatus(0).Width(), f->shpStatus(0).Height());
        // Raised only once both the label and the lamp exist, because Grid_Extent and
        // Draw_Selection take it as the number of cells they can use.
        cells_made_ = std::max(cells_made_, i + 1);
        Place_Cell(i);
    } catch (const vb::VbError&) {
        trace_error("Load_Cell");
    }
}

void clsRFShow::Ensure_Cells(int count) {
    // The screen's grid holds Capacity cells; a longer vehicle list read at the start gets
    // further columns, which the grid view's scroll bars reach. Cells are made here only, never
    // during the scan (making one takes the window tens of milliseconds): a vehicle first heard
    // past the grid is kept in the page and its files, and gets its cell at the next start.
    if (!window() || Capacity == 0) return;
    // With 200 cells made and a list of 230, this makes cells 200 to 229. A list that fits the
    // cells already made adds none, and Max_Capacity bounds the rest.
    for (int i = std::max(cells_made_, 1); i < std::min(count, Max_Capacity); ++i) Load_Cell(i);
}

void clsRFShow::Place_Cell(int i) {
    frmRFShow* f = window();
    if (!f || Rows == 0) return;
    // Cells run down each column: with 20 rows, cell 45 goes to column 2, row 5.
    const int column = i / Rows, row = i % Rows;
    forms::Label& label = f->lblVeh(i);
    forms::Shape& lamp = f->shpStatus(i);
    label.setLeft(column * Cell_Width + Origin_X);
    label.setTop(row * Cell_Height + Origin_Y);
    // The index is only a first caption; Show_Page or Show_Cell replaces it with a vehicle number.
    label.setCaption(QString::number(i));
    lamp.setLeft(label.Left() + label.Width() + Lamp_Gap);
    lamp.setTop(label.Top() + Lamp_Offset_Y);
}

void clsRFShow::Show_Unit(int i, bool visible) {
    frmRFShow* f = window();
    if (!f || Capacity == 0) return;  // no grid made yet (the page is kept all the same)
    // An index without a cell is logged and otherwise ignored. It comes up when a vehicle is first
    // heard past the cells made at the start.
    if (i < 0 || !f->lblVeh.exists(i) || !f->shpStatus.exists(i)) {
        trace_error("Show_Unit");
        return;
    }
    f->lblVeh(i).setVisible(visible);
    f->shpStatus(i).setVisible(visible);
}

void clsRFShow::Set_Lamp_Colour(int i, uint8_t status) {
    frmRFShow* f = window();
    // An index past the cells finds no lamp and is ignored, which lets callers pass any position
    // of the page.
    if (forms::Shape* lamp = f ? f->shpStatus.find(i) : nullptr) Set_Lamp_Colour(*lamp, status);
}

void clsRFShow::Set_Lamp_Colour(forms::Shape& lamp, uint8_t status) {
    const long colour = vehicle_page::Status_Colour(status);
    if (lamp.FillColor() != colour) lamp.setFillColor(colour);
}

// Draws entry i of Listed_Page into cell i whatever the sort mode. When a heard vehicle joins the
// page, the sort that follows repaints the cell from Shown_Page.
void clsRFShow::Show_Cell(int i) {
    frmRFShow* f = window();
    if (!f || !f->lblVeh.exists(i)) return;
    f->lblVeh(i).setCaption(Listed_Page.Names.value(i));
    Set_Lamp_Colour(i, Listed_Page.Statuses.value(i, vehicle_page::Absent));
    f->Show_Empty_Page_Hint(Listed_Page.Count == 0);
}

void clsRFShow::Show_Page(const Vehicle_Page& page) {
    frmRFShow* f = window();
    if (!f) return;
    // Bounded by both lists as well as by Count, so that a page whose count is larger than its
    // lists is not read past their ends.
    const int n = std::min<int>(page.Count, std::min(page.Names.size(), page.Statuses.size()));
    // The page is redrawn for every vehicle the scan hears: only the cells that change are
    // touched, so that a fleet of hundreds does not repaint every cell each time.
    for (int i = 0; i < n; ++i) {
        forms::Label* label = f->lblVeh.find(i);
        forms::Shape* lamp = f->shpStatus.find(i);
        if (!label || !lamp) break;  // past the grid: stop quietly
        if (!label->Visible()) label->setVisible(true);
        if (label->Caption() != page.Names[i]) label->setCaption(page.Names[i]);
        if (!lamp->Visible()) lamp->setVisible(true);
        Set_Lamp_Colour(*lamp, page.Statuses[i]);
    }
    // Comes after the cells are filled, as the selected vehicle may now be in another cell. It
    // reads the page of the current mode and not the argument, so that page must be up to date by
    // now.
    Draw_Selection();
    f->Show_Empty_Page_Hint(Listed_Page.Count == 0);
    f->Place_Grid_View();
}

// Empties and hides the cells of a page that is about to be replaced. Without it, going from 30
// vehicles to 25 would leave the old ones in cells 25 to 29.
void clsRFShow::Clear_Page_Cells(const Vehicle_Page& page) {
    frmRFShow* f = window();
    if (!f) return;
    for (int i = 0; i < page.Count; ++i) {
        if (!f->lblVeh.exists(i) || !f->shpStatus.exists(i)) break;
        f->lblVeh(i).setCaption(QString());
        Set_Lamp_Colour(i, vehicle_page::Absent);
        f->lblVeh(i).setVisible(false);
        f->shpStatus(i).setVisible(false);
    }
}

// Shows On_Site_Count as it is stored; the statuses are not counted again here.
void clsRFShow::Show_Counts() {
    frmRFShow* f = window();
    if (!f) return;
    const QString count = QString::number(Listed_Page.Count);
    const QString on_site = QString::number(Listed_Page.On_Site_Count);
    f->Set_Panel_Text(1, 5, count);
    f->Set_Panel_Text(3, 2, count);
    f->Set_Panel_Text(1, 6, on_site);
    f->Set_Panel_Text(3, 3, on_site);
}

// ---- The scan's operations ------------------------------------------------------------------

bool clsRFShow::Add_Vehicle_Number(const QString& name, uint8_t status) {
    const int capacity = Max_Capacity;  // the grid grows past the screen: see Ensure_Cells
    if (!vehicle_page::Add_Vehicle(Listed_Page, name, status, capacity)) {
        trace_error("Add_Vehicle_Number");
        return false;
    }
    Show_Cell(Listed_Page.Count - 1);
    // The selection stays on its vehicle; with none, the index text follows the count.
    if (Selected_Vehicle.isEmpty()) Clear_Selection();
    return true;
}

// Find_Vehicle gives an index at or past Count when the vehicle is not listed; the other methods
// here rely on the same test.
bool clsRFShow::Lists_Vehicle(const QString& vehNam) {
    vehicle_page::Normalise(Listed_Page);
    return vehicle_page::Find_Vehicle(Listed_Page, vehNam) < Listed_Page.Count;
}

// Records the status of a vehicle that was heard. An unlisted one is added only if joins is true;
// otherwise the page keeps its vehicles and is only recounted and redrawn. An invalid number
// changes nothing.
void clsRFShow::Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehNam, uint8_t vehSta, bool joins) {
    const bool ok = vb::Trap([&] {
        if (!vehicle_text::Is_Valid_Vehicle_Number(vehNam)) return;
        vehicle_page::Normalise(Listed_Page);
        const int i = vehicle_page::Find_Vehicle(Listed_Page, vehNam);
        if (i < Listed_Page.Count) {
            Listed_Page.Statuses[i] = vehSta;
        } else if (joins) {
            // Count still has its old value here, which is the index the new vehicle is about to
            // take, so this shows the cell that Add_Vehicle_Number then fills.
            Show_Unit(Listed_Page.Count, true);
            Add_Vehicle_Number(vehNam, vehSta);
        }
        Count_Vehicles();
        // Passing the current mode sorts and redraws the page without changing the user's chosen
        // order.
        Sorting_Menu_Select(Sort_Mode);
    });
    if (!ok) trace_error("Tranfert_Vehicle_Number_nd_Status_V1");
}

// Marks as absent each listed vehicle that the RF panel's lists do not hold. Vehicles found there
// keep the status they had.
void clsRFShow::Update_Vehicles_Status() {
    vehicle_page::Normalise(Listed_Page);
    const RF_Panel_View_Port& panel = RF_Panel_Display();
    for (int i = 0; i < Listed_Page.Count; ++i)
        if (!panel.Vehicle_In_Lists(Listed_Page.Names[i]))
            Listed_Page.Statuses[i] = vehicle_page::Absent;
    Show_Counts();
    Sorting_Menu_Select(Sort_Mode);
    Count_Vehicles();
}

// Lamps are painted by listed index even if the cells are sorted otherwise, which makes no
// difference because all of them get the same colour. Shown_Page and On_Site_Count keep their
// values until the next sort and count.
void clsRFShow::Reset_Vehicle_Status() {
    vehicle_page::Normalise(Listed_Page);
    for (int i = 0; i < Listed_Page.Count; ++i) {
        Set_Lamp_Colour(i, vehicle_page::Absent);
        Listed_Page.Statuses[i] = vehicle_page::Absent;
    }
}

int16_t clsRFShow::On_Site_Vehicles_Number() const { return vehicle_page::On_Site_Vehicles_Number(Listed_Page); }

void clsRFShow::Clear_Scanned_Vehicles_Number() {
    // Saved before the count is cleared: Save_Vehicle_Status_List writes this figure while the new
    // cycle is still running.
    Previous_On_Site_Count = Listed_Page.On_Site_Count;
    Listed_Page.On_Site_Count = 0;
}

void clsRFShow::Sorting_Menu_Select(int16_t sortID) {
    if (sortID < 0 || sortID > 2) sortID = 0;
    frmRFShow* f = window();
    // Uses the old Sort_Mode to uncheck its menu item, so it has to come before Sort_Mode is
    // overwritten below.
    if (f && f->mnuSortMode.exists(Sort_Mode)) f->mnuSortMode(Sort_Mode).setChecked(false);
    vehicle_page::Normalise(Listed_Page);
    if (sortID == 2) Status_Sort_Page = vehicle_page::Sort_By_Name(Listed_Page);
    // Listed_Page is not replaced by the sorted result. Outside visualisation mode, code that
    // turns a cell index into a vehicle therefore has to read Shown_Page.
    Shown_Page = vehicle_page::Sorted(Listed_Page, sortID);
    Sort_Mode = sortID;
    if (f && f->mnuSortMode.exists(Sort_Mode)) f->mnuSortMode(Sort_Mode).setChecked(true);
    Show_Page(Shown_Page);
}

// Takes the vehicle out of both pages, so the order shown holds without a new sort. An empty
// number only clears RemovingVehicle.
void clsRFShow::Remove_Vehicle_from_Page(const QString& number) {
    if (!number.isEmpty()) {
        vehicle_page::Remove_From_Page_List(Listed_Page, number);
        vehicle_page::Remove_From_Page_List(Shown_Page, number);
        if (QString::compare(number, Selected_Vehicle, Qt::CaseInsensitive) == 0) Selected_Vehicle.clear();
        Show_Page(Shown_Page);
        // Count has already gone down, so it is the index of the cell freed at the end: after a
        // removal from 10 vehicles it is 9, and cell 9 is hidden.
        Show_Unit(Listed_Page.Count, false);
        Show_Counts();
    }
    RemovingVehicle.clear();
}

void clsRFShow::Rename_Vehicle_Number(const QString& oldName, const QString& NewName) {
    if (!vehicle_text::Is_Valid_Vehicle_Number(NewName)) return;
    vehicle_page::Normalise(Listed_Page);
    const int i = vehicle_page::Find_Vehicle(Listed_Page, oldName);
    if (i >= Listed_Page.Count) return;
    Listed_Page.Names[i] = NewName;
    // The selection follows the new number; otherwise the next Draw_Selection would not find the
    // old one and would drop the selection.
    if (QString::compare(oldName, Selected_Vehicle, Qt::CaseInsensitive) == 0) Selected_Vehicle = NewName;
    // The new number may belong elsewhere in the order, so the page is sorted again and not just
    // relabelled.
    Sorting_Menu_Select(Sort_Mode);
}

QString clsRFShow::Vehicles_List_To_Rescan(int16_t& nVehs) const {
    return vehicle_page::Vehicles_List_To_Rescan(Listed_Page, nVehs);
}

// ---- Files ------------------------------------------------------------------------------------

int16_t clsRFShow::RF_Vehicles_Listing() {
    // The page is emptied first, so a list file that is missing or cannot be read leaves no
    // vehicles from before.
    Init_Page(Listed_Page);
    if (FileFolderProcess().File_Error_Code(Vehicle_List_File) > 0) return 0;
    // A viewer reads the list from the shared folder: a file past 1 MiB is no vehicle list.
    const auto lines = textfile::read_lines(Vehicle_List_File, 1024 * 1024);
    if (!lines) return 0;
    const int capacity = Max_Capacity;  // the grid grows past the screen: see Ensure_Cells
    return vehicle_page::Read_Vehicle_List(*lines, capacity, Listed_Page);
}

void clsRFShow::RF_Vehicles_Listing(int16_t nItems) {
    (void)nItems;
    // Nothing is written if the folder does not exist; it is not created here.
    if (Vehicle_List_File.isEmpty() || !QFileInfo(QFileInfo(Vehicle_List_File).path()).isDir()) return;
    if (!textfile::write_lines(Vehicle_List_File, vehicle_page::Vehicle_List_Lines(Listed_Page)))
        trace_error("RF_Vehicles_Listing");
}

void clsRFShow::Count_Vehicles() {
    vehicle_page::Normalise(Listed_Page);
    Listed_Page.On_Site_Count = On_Site_Vehicles_Number();
    // Both counts are shown as the page changes: "Nbr. Véhicules" (listed) with "Véhicules
    // présent." (on site), so that the listed count never lags behind the vehicles on site it
    // includes.
    if (frmRFShow* f = window()) {
        f->Set_Panel_Text(1, 5, QString::number(Listed_Page.Count));
        f->Set_Panel_Text(1, 6, QString::number(Listed_Page.On_Site_Count));
    }
}

void clsRFShow::Save_Vehicle_Status_List(int32_t write) {
    if (write == 0) return;
    Count_Vehicles();
    frmRFShow* f = window();
    const int16_t line1 = RF_Idle_Files_Updated != vb::False ? Listed_Page.On_Site_Count : Previous_On_Site_Count;
    const QString local = modRFProcess::Local_Status_List_File();
    if (!textfile::write_lines(local, vehicle_page::Status_List_Lines(Listed_Page, line1))) {
        trace_error("Save_Vehicle_Status_List");
        return;
    }
    // In visualisation mode the network list is an input, read by Load_Network_Status_List, so it
    // must not be overwritten from here.
    if (Network_Folder.Valid == vb::False || visualisation()) return;
    // Probes first, because the choice below reads Network_Probe_State. Lamp 1 means the copy
    // succeeded, 2 that the probe timed out and no copy was tried, and 0 that the folder was not
    // found or the copy failed.
    modRFProcess::Probe_Network_Folder();
    int lamp = 0;
    if (Network_Probe_State.Found == vb::False) {
        lamp = 0;
    } else if (Network_Probe_State.Timed_Out != vb::False) {
        lamp = 2;
    } else {
        lamp = modRFProcess::Copy_File_To_Folder(local, Network_Folder.Temp_Path) == 0 ? 1 : 0;
    }
    if (f) modKestrelOn::Set_Status_Lamp(*f->shpNetFdr, lamp);
}

// Returns 1 when there is no network status file, 53 when it cannot be read, and the parser's code
// for a bad list. The result is 0 in the remaining cases, including a folder that was not found
// and a list that has not changed.
int16_t clsRFShow::Load_Network_Status_List() {
    if (!modRFProcess::Network_Status_File_Exists()) return 1;
    frmRFShow* f = window();
    modRFProcess::Probe_Network_Folder();
    if (Network_Probe_State.Found == vb::False) {
        if (f) modKestrelOn::Set_Status_Lamp(*f->shpNetFdr, 0);
        return 0;
    }
    // A timed-out probe shows lamp 2 but does not end the load, unlike in
    // Save_Vehicle_Status_List, where it skips the copy.
    if (f) modKestrelOn::Set_Status_Lamp(*f->shpNetFdr, Network_Probe_State.Timed_Out != vb::False ? 2 : 1);
    if (!QFileInfo::exists(Network_Status_List_File)) return 0;
    const auto lines = textfile::read_lines(Network_Status_List_File, 1024 * 1024);
    if (!lines) return 53;  // file not found (gone between the test and the read)
    // Read into a scratch page: a half-written or damaged list leaves the page as it was.
    Vehicle_Page scratch;
    const int capacity = Max_Capacity;  // the grid grows past the screen: see Ensure_Cells
    const int16_t error = vehicle_page::Parse_Status_List(*lines, capacity, scratch);
    if (error != 0) return error;
    Listed_Page = scratch;
    if (vehicle_page::Pages_Equal(Listed_Page, Loaded_Page) && Listed_Page.On_Site_Count == Loaded_Page.On_Site_Count)
        return 0;
    // Loaded_Page still describes what is on the screen here; it is replaced only after its cells
    // have been cleared and the new list drawn.
    Clear_Page_Cells(Loaded_Page);
    Show_Page(Listed_Page);
    Loaded_Page = Listed_Page;
    if (f) {
        f->Set_Panel_Text(3, 2, QString::number(Listed_Page.Count));
        f->Set_Panel_Text(3, 3, QString::number(Listed_Page.On_Site_Count));
    }
    return 0;
}

// ---- Status frames ------------------------------------------------------------------------------

void clsRFShow::Place_Pans_Status_Frame() {
    // The strip takes its left and right edges from panels 8 to 10 of bar 0 but lies on bar 1. If
    // panel 8 starts at 5000 and panel 10 ends at 8000, it starts at 5020 and is 2960 wide.
    // ZOrder(0) puts it in front of the bar, which would otherwise cover it.
    frmRFShow* f = window();
    if (!f || !f->staRFShow.exists(0) || !f->staRFShow.exists(1) || !f->picPanStatus.exists()) return;
    forms::StatusBar& heads = f->staRFShow(0);
    if (heads.PanelCount() < 10) return;
    forms::PictureBox& strip = f->picPanStatus;
    const double left = heads.Panels(8).Left();
    const double right = heads.Panels(10).Left() + heads.Panels(10).Width();
    strip.Move(left + 20, f->staRFShow(1).Top() + 20, std::max(0.0, right - left - 40),
               std::max(0.0, f->staRFShow(1).Height() - 50));
    strip.ZOrder(0);
}

void clsRFShow::Place_Network_Folder_Status_Frame() {
    frmRFShow* f = window();
    if (!f || Network_Folder.Valid == vb::False) return;
    // The two modes show the box on different bars, so the panel number has to change together
    // with the bar.
    const int bar = visualisation() ? 3 : 1;
    const int panel = visualisation() ? 6 : 11;
    if (!f->staRFShow.exists(bar) || f->staRFShow(bar).PanelCount() < panel) return;
    forms::StatusBar& b = f->staRFShow(bar);
    forms::PictureBox& box = f->picNetFdrStat;
    // Aligns the box to the panel's right edge less 50: a panel at 9000 that is 600 wide and a box
    // 250 wide give 9300.
    box.setLeft(b.Panels(panel).Left() + b.Panels(panel).Width() - box.Width() - 50);
    box.setTop(b.Top() + 40);
    box.ZOrder(0);
}

// ---- Selection --------------------------------------------------------------------------------

void clsRFShow::Clear_Selection() {
    // An index equal to Count, one past the last vehicle, stands for no selection.
    // Selected_Vehicle is not cleared here, so callers have to empty it themselves.
    Selected_Index = Listed_Page.Count;
    Selected_Count = 0;
    Selected_File.clear();
    Selected_Index_Text = QString::number(Listed_Page.Count);
}

// Turns the selected vehicle's number back into a cell index and marks that cell. The index, file
// name and index text are then derived from it, with or without a window.
void clsRFShow::Draw_Selection() {
    frmRFShow* f = window();
    const Vehicle_Page& drawn = visualisation() ? Listed_Page : Shown_Page;
    int selected = -1;
    if (!Selected_Vehicle.isEmpty()) {
        selected = vehicle_page::Find_Vehicle(drawn, Selected_Vehicle);
        if (selected >= drawn.Count) {
            // The vehicle left the page: nothing is selected any more.
            Selected_Vehicle.clear();
            selected = -1;
        }
    }
    if (f) {
        // Vehicles past the cells made have no label to colour, though one of them can still be
        // the selected vehicle.
        const int n = std::min<int>(drawn.Count, cells_made_);
        for (int i = 0; i < n; ++i) {
            forms::Label* cell = f->lblVeh.find(i);
            if (!cell) break;
            forms::Label& label = *cell;
            const bool on = i == selected;
            // Every cell is checked, not just the selected one, so the cell that held the
            // selection before a sort gets its normal look back.
            const long colour = on ? Selection_Colour : Normal_Fore_Colour;
            if (label.ForeColor() != colour) label.setForeColor(colour);
            if (label.FontBold() != on) label.setFontBold(on);
        }
        if (f->mnuRFShow.exists(2)) f->mnuRFShow(2).setEnabled(selected >= 0);
    }
    if (selected < 0) {
        Clear_Selection();
        return;
    }
    Selected_Index = static_cast<int16_t>(selected);
    Selected_Count = 1;
    Selected_File = modDataProcess::Idle_File_Name(vb::Trim(Selected_Vehicle));
    Selected_Index_Text = QString::number(selected);
}

void clsRFShow::Reset_Vehicles_Label_Color() {
    // Clearing the name is enough: Draw_Selection then matches no cell, restores the normal
    // colours and resets the index and file.
    Selected_Vehicle.clear();
    Draw_Selection();
}

// The index is that of a cell, so the vehicle is read from the page being drawn. Choosing the
// selected vehicle again removes the selection.
void clsRFShow::Selecting_Vehicle_File_toExport(int16_t index) {
    const Vehicle_Page& drawn = visualisation() ? Listed_Page : Shown_Page;
    if (index < 0 || index >= Listed_Page.Count || index >= drawn.Count) return;
    const QString vehicle = drawn.Names.value(index);
    const bool was_selected = !Selected_Vehicle.isEmpty() && QString::compare(vehicle, Selected_Vehicle, Qt::CaseInsensitive) == 0;
    Selected_Vehicle = was_selected ? QString() : vehicle;
    Draw_Selection();
}

// Gives an empty string for a cell with no vehicle; record_idle_file refuses that, so callers can
// pass the result straight on.
QString clsRFShow::Idle_File_Of_Label(int index) const {
    const Vehicle_Page& drawn = visualisation() ? Listed_Page : Shown_Page;
    if (index < 0 || index >= Listed_Page.Count || index >= drawn.Count) return {};
    return modDataProcess::Idle_File_Name(vb::Trim(drawn.Names.value(index)));
}

bool clsRFShow::Searching_Vehicle(QString& number) {
    // With both pages empty the search ends without a message; message 87 appears only if there
    // were vehicles to look through.
    if (Shown_Page.Count == 0 && Listed_Page.Count == 0) return false;
    // The argument is changed in place, so the caller gets its number back in upper case.
    number = number.toUpper();
    const Vehicle_Page& drawn = visualisation() ? Listed_Page : Shown_Page;
    const int n = std::min<int>(Listed_Page.Count, drawn.Count);
    for (int i = 0; i < n; ++i) {
        if (QString::compare(vb::Trim(drawn.Names.value(i)).toUpper(), number, Qt::CaseInsensitive) == 0) {
            Selecting_Vehicle_File_toExport(static_cast<int16_t>(i));
            if (frmRFShow* f = window()) f->Scroll_To_Cell(i);
            return true;
        }
    }
    Message_Status.Answer = modErrInfo::Show_Message(87);
    return false;
}

QString clsRFShow::File_Selected_To_Export() const { return Selected_Count > 0 ? Selected_File : QString(); }

QString clsRFShow::Vehicle_Selected_for_Counters_Download(uint8_t& KeyStat, int16_t& errCode) const {
    errCode = 0;
    KeyStat = vehicle_page::Absent;
    // With nothing selected the index is set to Count, so that case and a selected vehicle that is
    // no longer listed both end in error 73, with KeyStat at absent.
    const int i = Selected_Vehicle.isEmpty() ? Listed_Page.Count : vehicle_page::Find_Vehicle(Listed_Page, Selected_Vehicle);
    if (i >= Listed_Page.Count) {
        errCode = 73;
        return {};
    }
    KeyStat = Listed_Page.Statuses.value(i, vehicle_page::Absent);
    return Listed_Page.Names.value(i);
}

// ---- Compilation lists ----------------------------------------------------------------------------

namespace {
// Accepts only idle files of the record type. The error is tested as well as the type, since the
// type means nothing if the file could not be identified.
bool record_idle_file(const QString& path) {
    if (path.isEmpty()) return false;
    int16_t error = 0;
    const uint8_t type = modDataProcess::Idle_File_Type(path, error);
    return error == 0 && type == modDataProcess::Record_File;
}
}  // namespace

void clsRFShow::Configure_Compile_Dialog() {
    frmRFShow* f = window();
    if (!f || !f->dlgCompile.exists()) return;
    forms::CommonDialog& d = f->dlgCompile;
    d.setCancelError(true);
    d.setInitDir(Data_Folder);
    d.setFilter(QStringLiteral("Tout (*.*)|*.*|Fichier IDL (*.idl)|*.idl"));
    // Filters are counted from 1, so this preselects the *.idl entry.
    d.setFilterIndex(2);
    // A multiple selection comes back as one string with the folder and every name, so the limit
    // has to be large enough for all of them.
    d.setMaxFileSize(32767);
    d.setFlags(788996);
}

// Walks the cells in the order drawn and keeps the vehicles that have a record file. Each path is
// followed by a null character, the last one included.
QString clsRFShow::OnSceen_Compilation_Idle_Files_List(int16_t& nFiles) {
    nFiles = 0;
    QString list;
    for (int i = 0; i < Listed_Page.Count; ++i) {
        const QString path = Idle_File_Of_Label(i);
        if (!record_idle_file(path)) continue;
        list += path + QChar(0);
        ++nFiles;
    }
    return list;
}

QString clsRFShow::HardDisk_Compilation_Idle_Files_List(int16_t& nFiles) {
    nFiles = 0;
    QString list;
    frmRFShow* f = window();
    if (!f) return list;
    vb::Trap([&] {
        Configure_Compile_Dialog();
        forms::CommonDialog& d = f->dlgCompile;
        if (!d.ShowOpen()) return;
        // One piece is the full path of a single file. With several files the first piece is the
        // folder and the others are bare names, so three pieces mean two files.
        const QStringList pieces = d.FileName().split(QChar(0), Qt::SkipEmptyParts);
        d.setFileName(QString());
        // The open dialog can change the process's current folder, which would alter the meaning
        // of relative paths used later.
        QDir::setCurrent(paths::app_folder());
        if (pieces.size() == 1) {
            if (record_idle_file(pieces[0])) {
                list = pieces[0];
                nFiles = 1;
            }
            return;
        }
        const QDir folder(pieces.value(0));
        for (int k = 1; k < pieces.size(); ++k) {
            const QString path = folder.filePath(pieces[k]);
            if (!record_idle_file(path)) continue;
            list += path + QChar(0);
            ++nFiles;
        }
        // Drops the null character after the last path, so here it only separates paths.
        if (nFiles > 0) list.chop(1);
    });
    return list;
}
