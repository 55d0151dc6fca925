// The vehicle administration's window side: showing and collecting the data, the activation
// and close, the list update command, and the grid's marks, cell editor and pop-up.
#include "idle_data/clsVehAdmin.h"

#include "config/program_records.h"
#include "idle_data/fleet_port.h"
#include "idle_data/frmVehAdmin.h"
#include "idle_data/vehadmin_texts.h"
#include "idle_data/vehadmin_units.h"
#include "platform/forms/dialogs.h"
#include "platform/runtime/vb.h"
#include "rf/modRFProcess_files.h"
#include "shell/clsTools.h"
#include "texts/clsLanguageProcess.h"

#include <QFileInfo>

using forms::Grid;

namespace {

// A minimum, not a limit: the layout raises the grid to 255 rows, the heading and 254 others, and
// Show_Admin_Data adds more for a longer list.
constexpr int Grid_Rows = 255;
// The diesel column is widened by what the vehicle column gives up (the grid keeps its width):
// "DIÉSEL" does not fit 600 twips in the window's font.
constexpr double Column_Widths[5] = {400, 1080, 600, 720, 1200};
// The heading row holds two lines ("CARB." over "CONSOMM."); the grid keeps the height of 20
// rows of data.
const QString Mark = QStringLiteral("X");

frmVehAdmin& form() { return frmVehAdmin_(); }
Grid& grid() { return *form().msgVehList; }
int language() { return LanguageProcess().LanguageID; }

// The window holds controls (loaded, or closing: its close stores what it shows).
bool window_present() {
    return forms::instance_exists<frmVehAdmin>() && (form().is_loaded() || form().is_unloading());
}

// Meant for outcomes that failed() accepts; anything other than Locked is reported as a write
// failure.
vehadmin_texts::Save_Failure failure_of(Admin_Write w) {
    return w == Admin_Write::Locked ? vehadmin_texts::Save_Failure::Locked : vehadmin_texts::Save_Failure::Write_Failed;
}

// Unchanged and Not_Allowed do not count as failures, so callers carry on when there was nothing
// to store.
bool failed(Admin_Write w) { return w == Admin_Write::Locked || w == Admin_Write::Failed; }

}  // namespace

// ---- Life of the window -----------------------------------------------------------------------

void clsVehAdmin::Init_Application() { Setup_Vehicle_Grid(); }

// Before the first Show_Admin_Data, shown_ is empty, so the store step is skipped and the file's
// data goes straight into the window.
void clsVehAdmin::Open_Application() {
    Setup_Vehicle_Grid();
    // Edits made before the window lost the activation are stored before the file is shown
    // again; when they cannot be, the window keeps them (the close tries again).
    if (shown_ && failed(Store_Edits(Window_Edits()))) return;
    // Update_Fuel_Data_File returns false when the list file is missing or the stored data hold no
    // vehicle. The cost boxes are then still filled, from the file or from the defaults.
    if (!Update_Fuel_Data_File()) Show_Admin_Data(Read_Admin_File());
}

bool clsVehAdmin::Update_Fuel_Data_File() {
    if (!QFileInfo::exists(Vehicle_List_File)) return false;
    if (!QFileInfo::exists(Vehicle_Admin_File)) Create_Admin_File();
    const Vehicle_Admin_Data data = Read_Admin_File();
    const int16_t n = Vehicle_List_Count();
    // Only the counts are compared: 12 stored against 14 listed starts a merge, 12 against 12 does
    // not, whatever the names. The list update command merges without this test.
    if (n > 0 && n != data.Costs.Vehicle_Count) {
        // The merge starts from the stored data, not from a window that may not show them yet.
        bool shown = false;
        Merge_List(Vehicle_Admin_Edits{}, false, &shown);
        // A merge that showed nothing falls through, so the stored vehicles are shown as they are.
        if (shown) return true;
    }
    if (data.Costs.Vehicle_Count <= 0) return false;
    Show_Admin_Data(data);
    return true;
}

// The edits go in with the merge instead of being stored first, so both reach the file in one
// write under one lock.
int16_t clsVehAdmin::Update_Fuel_Price_List_File() { return Merge_List(Window_Edits(), true, nullptr); }

int16_t clsVehAdmin::Merge_List(const Vehicle_Admin_Edits& edits, bool user_command, bool* shown) {
    if (shown) *shown = false;
    // The RF display's page is the list's truth; a viewer writes nothing of the scanning
    // program's, and an empty page (not read yet) never overwrites a list.
    if (Automatic_Writes_Allowed() && Fleet().Vehicles_Listed()) Fleet().Write_Vehicle_List();
    // Count and names are read after the page was written above, so they reflect it. With no
    // usable list the function returns before the window is touched, and `shown` stays false.
    const int16_t n = Vehicle_List_Count();
    const std::optional<QStringList> names = Vehicle_List_Names();
    if (n <= 0 || !names) return n;
    const bool write = user_command || Automatic_Writes_Allowed();
    Admin_Write outcome = Admin_Write::Not_Allowed;
    // An empty result means that the lock or the write failed; `outcome` then tells which for the
    // message.
    std::optional<Vehicle_Admin_Data> merged = Merge_And_Write(edits, *names, write, &outcome);
    if (!merged) {
        if (user_command) {
            // Nothing changed: the window keeps the user's edits.
            forms::MsgBox(vehadmin_texts::Update_Failed_Prompt(language(), Vehicle_Admin_File, failure_of(outcome)),
                          forms::vbOKOnly + forms::vbExclamation, vehadmin_texts::Message_Title(language()));
            return n;
        }
        // Shown all the same; the next activation writes it.
        merged = Merge_And_Write(edits, *names, false, nullptr);
        if (!merged) return n;
    }
    // Reached only with a merged result in hand. Show_Admin_Data then also replaces the remembered
    // baseline, so edits that went into the merge are no longer counted as changes.
    Clear_Vehicle_Grid();
    Show_Admin_Data(*merged);
    if (shown) *shown = true;
    return n;
}

bool clsVehAdmin::Save_Price_List_File() {
    bool stored = true;
    if (window_present()) {
        // The edits are taken once, before the loop, so each retry stores the same set.
        // Store_Edits reads the file again under the lock, so a retry applies them to what the
        // file holds by then.
        const Vehicle_Admin_Edits edits = Window_Edits();
        for (;;) {
            const Admin_Write outcome = Store_Edits(edits);
            if (!failed(outcome)) break;
            const int answer = forms::MsgBox(
                vehadmin_texts::Save_Failed_Prompt(language(), Vehicle_Admin_File, failure_of(outcome)),
                forms::vbRetryCancel + forms::vbExclamation, vehadmin_texts::Message_Title(language()));
            // Any answer but Retry gives the edits up; the loop ends and the caller gets false.
            if (answer != forms::vbRetry) {
                stored = false;
                break;
            }
        }
    }
    // Done whether or not the store succeeded. Zero means no cell, so copy, paste and delete do
    // nothing until a cell is remembered again.
    Selected_Row = Selected_Col = 0;
    Click_In_Data = false;
    return stored;
}

// ---- The window's data ------------------------------------------------------------------------

uint8_t clsVehAdmin::Box_Unit_System() const {
    if (shown_) return shown_->Unit_System;
    return Program_Settings.Unit_System == 1 ? 1 : 0;
}

void clsVehAdmin::Show_Admin_Data(const Vehicle_Admin_Data& data) {
    // A window not laid out yet (no start-up set-up) gets its grid first.
    if (grid().Cols() != 5) Setup_Vehicle_Grid();
    frmVehAdmin& f = form();
    Grid& g = grid();
    Shown_State state;
    state.Data = data;
    // The count follows the entries here, whatever the caller's count field said.
    state.Data.Costs.Vehicle_Count = static_cast<int16_t>(data.Vehicles.size());
    state.Unit_System = Program_Settings.Unit_System == 1 ? 1 : 0;
    // Only the texts for the boxes are converted; state.Data stays metric and is what an unchanged
    // box gives back later.
    const Fuel_Cost_Values texts =
        state.Unit_System == 1 ? modRFShow::VehAdmin_Metric_To_Imperial(data.Costs) : data.Costs;
    for (int i = 0; i < Fuel_Cost_Values::Field_Count; ++i) {
        forms::TextBox& box = f.Cost_Box(i);
        box.setText(texts.field(i));
        // Read back from the box, not copied from `texts`, so later comparisons are between two
        // values the same control returned.
        state.Boxes[static_cast<size_t>(i)] = box.Text();
    }
    // Every vehicle gets a row, with an empty row after the last one that ends the list.
    const int needed = static_cast<int>(data.Vehicles.size()) + 2;
    if (g.Rows() < needed) g.setRows(needed);
    for (int i = 0; i < data.Vehicles.size(); ++i) {
        const Vehicle_Fuel_Entry& e = data.Vehicles[i];
        const int row = i + 1;
        const bool diesel = e.Fuel_Type == 1;
        g.setTextMatrix(row, 0, QString::number(row));
        g.setTextMatrix(row, 1, e.Name);
        g.setTextMatrix(row, 2, diesel ? QString() : Mark);
        g.setTextMatrix(row, 3, diesel ? Mark : QString());
        g.setTextMatrix(row, 4, e.Consumption);
    }
    // Clears what a longer list left behind. Collect_Admin_Data and Window_Edits stop at the first
    // row without a name, so an old name left here would be read as a vehicle.
    for (int row = static_cast<int>(data.Vehicles.size()) + 1; row < g.Rows(); ++row)
        for (int col = 0; col < g.Cols(); ++col)
            if (!g.TextMatrix(row, col).isEmpty()) g.setTextMatrix(row, col, QString());
    shown_ = state;
}

Vehicle_Admin_Data clsVehAdmin::Collect_Admin_Data() const {
    frmVehAdmin& f = form();
    Grid& g = grid();
    Vehicle_Admin_Data data;
    const uint8_t unit = Box_Unit_System();
    const bool grid_ready = g.Cols() == 5;
    // The costs must be collected before the rows, because an empty consumption cell below takes
    // the general consumption found here.
    for (int i = 0; i < Fuel_Cost_Values::Field_Count; ++i) {
        const QString box = f.Cost_Box(i).Text();
        if (shown_ && box == shown_->Boxes[static_cast<size_t>(i)]) {
            // Unchanged: the text it was shown from, with no unit round trip.
            data.Costs.field(i) = shown_->Data.Costs.field(i);
            continue;
        }
        QString t = box;
        t = Tools().ConvertToValueString(t);
        // The comma is dealt with first, then the unit; the index tells the conversion which of
        // the seven figures it has.
        data.Costs.field(i) = unit == 1 ? vehadmin_units::Imperial_To_Metric(i, t) : t;
    }
    for (int row = 1; grid_ready && row < g.Rows(); ++row) {
        const QString name = vb::Trim(g.TextMatrix(row, 1));
        if (name.isEmpty()) break;
        Vehicle_Fuel_Entry e;
        e.Name = name;
        // The mark in the diesel column alone decides; a row with neither mark counts as gas.
        e.Fuel_Type = g.TextMatrix(row, 3) == Mark ? 1 : 0;
        e.Consumption = g.TextMatrix(row, 4);
        if (e.Consumption.isEmpty()) e.Consumption = data.Costs.Consumption;
        data.Vehicles << e;
    }
    data.Costs.Vehicle_Count = static_cast<int16_t>(data.Vehicles.size());
    return data;
}

// Compares the window with its baseline field by field, so a field left out here keeps the file's
// current text when the edits are applied.
Vehicle_Admin_Edits clsVehAdmin::Window_Edits() const {
    Vehicle_Admin_Edits edits;
    if (!window_present()) return edits;
    frmVehAdmin& f = form();
    Grid& g = grid();
    const Vehicle_Admin_Data collected = Collect_Admin_Data();
    for (int i = 0; i < Fuel_Cost_Values::Field_Count; ++i) {
        const QString baseline = shown_ ? shown_->Boxes[static_cast<size_t>(i)] : frmVehAdmin::Design_Cost_Text(i);
        // The comparison uses the raw box texts, but the stored edit is the metric value. In
        // metric units, a box shown as 1.3 and changed to 1,4 gives the edit 1.4.
        if (f.Cost_Box(i).Text() != baseline) edits.Costs[static_cast<size_t>(i)] = collected.Costs.field(i);
    }
    for (int row = 1; g.Cols() == 5 && row < g.Rows(); ++row) {
        const QString name = vb::Trim(g.TextMatrix(row, 1));
        if (name.isEmpty()) break;
        const bool diesel = g.TextMatrix(row, 3) == Mark;
        const QString cell = g.TextMatrix(row, 4);
        const QString consumption = cell.isEmpty() ? collected.Costs.Consumption : cell;
        const Vehicle_Fuel_Entry* base = nullptr;
        // A row is matched by position and exact name: row 3 belongs to Vehicles[2]. Without a
        // match there is nothing to compare with, so both fields are sent as edits.
        if (shown_ && row - 1 < shown_->Data.Vehicles.size() && shown_->Data.Vehicles[row - 1].Name == name)
            base = &shown_->Data.Vehicles[row - 1];
        Vehicle_Admin_Edits::Vehicle v{name, std::nullopt, std::nullopt};
        if (!base) {
            v.Fuel_Type = diesel ? 1 : 0;
            v.Consumption = consumption;
        } else {
            if (diesel != (base->Fuel_Type == 1)) v.Fuel_Type = diesel ? 1 : 0;
            // The raw cell is compared, not the fallback. A cell emptied from 2.5 becomes an edit
            // to the general consumption, say 2.08, while one that was stored empty and is still
            // empty gives no edit.
            if (cell != base->Consumption) v.Consumption = consumption;
        }
        if (v.Fuel_Type || v.Consumption) edits.Vehicles << v;
    }
    return edits;
}

// ---- The grid ---------------------------------------------------------------------------------

void clsVehAdmin::Setup_Vehicle_Grid() {
    frmVehAdmin& f = form();
    Grid& g = grid();
    g.setCols(5);
    // Rows are only ever added here, so repeating the layout at each activation does not cut off a
    // longer list.
    if (g.Rows() < Grid_Rows) g.setRows(Grid_Rows);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Reset before summing, since the layout runs repeatedly: 400 + 1080 + 600 + 720 + 1200 =
    // 4000.
    Grid_Width = 0;
    for (int c = 0; c < 5; ++c) {
        g.setColWidth(c, Column_Widths[c]);
        Grid_Width += static_cast<float>(Column_Widths[c]);
    }
    // The extra 400 lies to the right of the last column; Grid_Width leaves it out, so
    // In_Data_Area rejects presses there.
    g.setWidth(Grid_Width + 400);
    // Derived from row 1, not from the heading's own height, so repeated layouts do not keep
    // doubling it.
    g.setRowHeight(0, 2 * g.RowHeight(1));
    g.setWordWrap(true);
    g.setHeight(20 * g.RowHeight(1));
    f.fraVehList->setWidth(g.Width());
    f.fraVehList->setHeight(g.Height());
    g.Move(0, 0);
    f.fraVehList->Move(300, 200);
    // Placed from the list frame's final size, so the order matters: 300 + 4400 + 200 puts it at
    // 4900.
    f.fraStatistics->Move(f.fraVehList->Left() + f.fraVehList->Width() + 200, f.fraVehList->Top());
    f.setWidth(f.fraStatistics->Left() + f.fraStatistics->Width() + 300);
    f.setHeight(g.Height() + 1200);
}

// All limits are exclusive. After the layout x must lie between 400 and 4000, which leaves out the
// row numbers; before it Grid_Width is 0 and no point is inside.
bool clsVehAdmin::In_Data_Area(float x, float y) const {
    const Grid& g = grid();
    return x > g.ColWidth(0) && x < Grid_Width && y > g.RowHeight(0) && y < g.Height();
}

std::pair<int, int> clsVehAdmin::Data_Cell_Under_Pointer(float x, float y) const {
    if (!In_Data_Area(x, y)) return {0, 0};
    const int col = grid().ColAt(x);
    const int row = grid().RowAt(y);
    // A point can pass the area test and still meet no data cell; 0, 0 then stands for no cell.
    if (col < 1 || row < 1) return {0, 0};
    return {col, row};
}

std::pair<int, int> clsVehAdmin::Cell_Under_Pointer(float x, float y) const {
    const Grid& g = grid();
    double edge = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        // The right edges add up to 400, 1480, 2080, 2800 and 4000, so x = 2850 gives column 4. A
        // point exactly on an edge belongs to the next column, and 4000 is beyond the last.
        edge += g.ColWidth(c);
        if (edge > x) return {c, std::max(0, g.RowAt(y))};
    }
    return {0, 0};
}

// Must run before the click and double click handlers, which both rely on the Click_In_Data it
// sets.
void clsVehAdmin::Enabling_Cell_Position(int button, float x, float y) {
    Click_In_Data = true;
    if (In_Data_Area(x, y)) {
        const auto [col, row] = Data_Cell_Under_Pointer(x, y);
        if (button == forms::vbRightButton && col == 4) {
            // The row under the pointer, wherever the grid is scrolled.
            Selected_Row = static_cast<int16_t>(row);
            Selected_Col = 4;
            form().PopupMenu(*form().mnuEdit);
        }
        return;
    }
    Click_In_Data = false;
}

void clsVehAdmin::Process_Selected_Cell() {
    if (!Click_In_Data) return;
    Grid& g = grid();
    const int row = g.Row();
    // A row without a name is ignored, and the cell remembered before stays remembered.
    if (vb::Trim(g.TextMatrix(row, 1)).isEmpty()) return;
    Selected_Row = static_cast<int16_t>(row);
    Selected_Col = static_cast<int16_t>(g.Col());
    // The two marks work as a pair: setting one empties the other, and clicking a marked cell
    // again leaves it marked.
    if (Selected_Col == 2 || Selected_Col == 3) {
        g.setTextMatrix(row, Selected_Col, Mark);
        g.setTextMatrix(row, Selected_Col == 2 ? 3 : 2, QString());
    }
}

void clsVehAdmin::Edit_Consumption_Cell() {
    Grid& g = grid();
    // This tests the grid's current cell, whereas the editor's text is later written to the
    // remembered cell, which Process_Selected_Cell sets.
    if (!Click_In_Data || g.Col() != 4 || vb::Trim(g.TextMatrix(g.Row(), 1)).isEmpty()) return;
    Place_Cell_Editor();
}

void clsVehAdmin::Place_Cell_Editor() {
    Grid& g = grid();
    forms::TextBox& editor = *form().txtInput;
    // The editor is slightly smaller than the cell, and the lower bound of 0 keeps a very small
    // cell from giving a negative size.
    editor.Move(g.CellLeft(), g.CellTop(), std::max(0.0, g.CellWidth() - 10), std::max(0.0, g.CellHeight() - 20));
    editor.setVisible(true);
    editor.ZOrder(0);
    if (form().Visible()) editor.SetFocus();
}

QString clsVehAdmin::Consumption_Cell_Input() const {
    if (!Cell_Selected()) return {};
    return vb::Trim(grid().TextMatrix(Selected_Row, Selected_Col));
}

void clsVehAdmin::setConsumption_Cell_Input(const QString& text) {
    // The editor is emptied and hidden even when no cell takes the text. Paste comes through here
    // too, so it also closes an open editor.
    if (Cell_Selected() && Selected_Row < grid().Rows()) grid().setTextMatrix(Selected_Row, Selected_Col, text);
    forms::TextBox& editor = *form().txtInput;
    editor.setText(QString());
    editor.setVisible(false);
}

void clsVehAdmin::Cell_Editor_Enter() {
    QString text = form().txtInput->Text();
    // The semicolon separates the fields of a vehicle's line in the file, so one inside the
    // consumption would split that line wrongly.
    if (text.contains(QLatin1Char(';'))) {
        forms::MsgBox(vehadmin_texts::Semicolon_Refused_Prompt(language()), forms::vbOKOnly + forms::vbExclamation,
                      vehadmin_texts::Message_Title(language()));
        return;
    }
    setConsumption_Cell_Input(Tools().ConvertToValueString(text));
}

// Hides the editor without storing its text, so the cell keeps its former value.
void clsVehAdmin::Reset_Application() { form().txtInput->setVisible(false); }

// Row 0 is the heading and column 0 holds the row numbers, so 0 can serve as the sign for no cell.
bool clsVehAdmin::Cell_Selected() const { return Selected_Row > 0 && Selected_Col > 0; }

void clsVehAdmin::Copy_Cell_Contenu() {
    if (Cell_Selected()) Copied_Text = Consumption_Cell_Input();
}

void clsVehAdmin::Paste_Cell_Contenu() {
    if (Cell_Selected()) setConsumption_Cell_Input(Copied_Text);
}

void clsVehAdmin::Delete_Cell_Contenu() {
    // An emptied consumption cell is read as the general consumption when the window's data are
    // collected.
    if (Cell_Selected() && Selected_Row < grid().Rows()) grid().setTextMatrix(Selected_Row, Selected_Col, QString());
}

void clsVehAdmin::Show_Column_Title(float x, float y) {
    const auto [col, row] = Cell_Under_Pointer(x, y);
    // Any other position clears the tooltip; a point beyond the last column comes back as 0, 0 and
    // so shows none either.
    grid().setToolTipText(col == 4 && row == 0 ? vehadmin_texts::VehList_ColTitle(language()) : QString());
}

QString clsVehAdmin::Grid_Header_Text() const {
    QString header;
    // Each heading is followed by a semicolon, so five headings split into six parts;
    // Restore_Grid_Header stops after the fifth.
    for (int c = 0; c < 5; ++c) header += grid().TextMatrix(0, c) + ';';
    return header;
}

void clsVehAdmin::Restore_Grid_Header(const QString& header) {
    const QStringList parts = header.split(QLatin1Char(';'));
    for (int c = 0; c < 5 && c < parts.size(); ++c) grid().setTextMatrix(0, c, parts[c]);
}

void clsVehAdmin::Clear_Vehicle_Grid() {
    if (grid().Cols() != 5) Setup_Vehicle_Grid();
    // Must be read before Clear, which empties the heading row along with the data.
    const QString header = Grid_Header_Text();
    grid().Clear();
    Restore_Grid_Header(header);
}
