#pragma once
// The vehicle administration (clsVehAdmin, global VehAdmin()): fuel prices, idle consumption,
// engine wear and emission figures, and the fuel type and idle consumption of every vehicle of
// the RF vehicle list, kept in "KRX_vehadmin.cfg" (path Vehicle_Admin_File) and edited in the
// window frmVehAdmin. The Excel reports price idling with Vehicle_Cost_Factors.
//
// File (ANSI, CR LF): lines 1-7 the seven cost texts in the order of Fuel_Cost_Values, line 8
// the vehicle count printed as " n ", then one vehicle a line: name;type;consumption (type 0
// gas, 1 diesel). An older form has six cost lines (one emission, read as the gas emission).
// Figures are stored metric; the window shows them in US units when Unit_System is 1.
//
// Writing: the file is replaced atomically, and every read-modify-write holds the writer's lock
// (vehadmin_lock), so two programs sharing the network copy never lose each other's updates.
// The window's edits are stored as changes against what it showed: a box or cell the user did
// not change keeps the file's current text (no unit round trip, no overwrite of another
// program's update). In visualisation mode (the shared network copy) the program writes the
// file only for the user's own actions (saving edits, the list update command), never on its
// own at start-up or activation.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>

struct Fuel_Cost_Values {
    QString Gas_Price = QStringLiteral("1.3");        // per litre
    QString Diesel_Price = QStringLiteral("1.3");     // per litre
    QString Consumption = QStringLiteral("2.08");     // general idle consumption, litres per hour
    QString Wear_Min = QStringLiteral("31.0");        // engine wear of one idle hour, km
    QString Wear_Max = QStringLiteral("50.0");
    QString Gas_Emission = QStringLiteral("2.39");    // kg per idle hour
    QString Diesel_Emission = QStringLiteral("2.7");
    int16_t Vehicle_Count = 0;

    // The seven cost texts by their line number - 1 in the file (0 gas price ... 6 diesel
    // emission).
    static constexpr int Field_Count = 7;
    QString& field(int i);
    const QString& field(int i) const;

    bool operator==(const Fuel_Cost_Values&) const = default;
};

struct Vehicle_Fuel_Entry {
    QString Name;
    uint8_t Fuel_Type = 0;  // 0 gas, 1 diesel
    QString Consumption;    // as typed (a point once stored), never converted between units

    bool operator==(const Vehicle_Fuel_Entry&) const = default;
};

struct Vehicle_Admin_Data {
    Fuel_Cost_Values Costs;
    QVector<Vehicle_Fuel_Entry> Vehicles;  // Costs.Vehicle_Count entries

    bool operator==(const Vehicle_Admin_Data&) const = default;
};

// What a report receives for one vehicle, in the file's metric units.
struct Cost_Factors {
    float Fuel_Price = 1.3f;   // per litre of the vehicle's fuel type
    float Consumption = 2.08f; // litres per idle hour
    float Emission = 2.39f;    // kg per idle hour of the vehicle's fuel type
    float Wear_Min = 31.0f;    // km per idle hour
    float Wear_Max = 50.0f;

    bool operator==(const Cost_Factors&) const = default;
};

// The user's edits in the window, as changes to apply onto the file's current content.
struct Vehicle_Admin_Edits {
    struct Vehicle {
        QString Name;
        std::optional<uint8_t> Fuel_Type;
        std::optional<QString> Consumption;
    };
    std::array<std::optional<QString>, Fuel_Cost_Values::Field_Count> Costs;  // metric texts
    QVector<Vehicle> Vehicles;

    // No cost and no vehicle field is edited.
    bool changes_nothing() const;
    // `data` with the edits applied: the cost fields changed, each edited vehicle's changed
    // fields set on the first entry of that name (case ignored), a vehicle missing from `data`
    // added at the end. The count follows the entries.
    Vehicle_Admin_Data applied_to(Vehicle_Admin_Data data) const;
};

// Outcome of a write of the file.
enum class Admin_Write { Written, Unchanged, Not_Allowed, Locked, Failed };

class clsVehAdmin {
public:
    clsVehAdmin();

    // The defaults, kept unchanged for the whole life of the instance.
    const Fuel_Cost_Values Default_Costs;

    // ---- Cell editing state of the grid --------------------------------------------------------
    int16_t Selected_Row = 0;   // the remembered cell (a click on a named row, or a right click
    int16_t Selected_Col = 0;   // on the consumption column)
    float Grid_Width = 0;       // sum of the five column widths (4000 after the layout)
    bool Click_In_Data = false; // the last press on the grid fell inside the data area
    QString Copied_Text;        // kept by Copy for Paste

    // ---- Life of the data and the window -----------------------------------------------------
    // Start-up: lays out the window (created hidden) and its grid.
    void Init_Application();
    // The window's activation: stores the edits it holds, lays out the grid again and shows the
    // file's data (merged with the vehicle list when their counts differ). When the edits cannot
    // be stored the window keeps them and is only laid out.
    void Open_Application();
    // With the vehicle list file present: creates the administration file when it is missing,
    // merges the stored data with the vehicle list when their counts differ, and shows the
    // result. Returns true when it showed data.
    bool Update_Fuel_Data_File();
    // The list update command: stores the window's edits, then merges the stored data with the
    // RF display's vehicle list (by name, case ignored), writes and shows the result. Returns the
    // listed count (0 or less: nothing changes). A failed write leaves the window as it was and
    // tells the user.
    int16_t Update_Fuel_Price_List_File();
    // The window's close: stores the window's edits (nothing is written when there are none),
    // then drops the remembered cell. When they cannot be stored the user may try again; false
    // when the user gave up (the close goes on without saving).
    bool Save_Price_List_File();

    // The five cost figures of `vehicle` read from the file (never the window): the prices and
    // emission of its fuel type, its consumption, the wear; the defaults for a vehicle that is
    // not in the file.
    Cost_Factors Vehicle_Cost_Factors(const QString& vehicle) const;

    // ---- The grid (mouse, cell editor, pop-up) -----------------------------------------------
    void Process_Selected_Cell();                          // the grid's click
    void Enabling_Cell_Position(int button, float x, float y);  // the grid's press
    void Reset_Application();                              // a press outside the controls
    void Edit_Consumption_Cell();                          // the grid's double click
    QString Consumption_Cell_Input() const;                // trimmed text of the remembered cell
    void setConsumption_Cell_Input(const QString& text);   // stores it, hides the editor
    void Delete_Cell_Contenu();
    void Copy_Cell_Contenu();
    void Paste_Cell_Contenu();
    void Show_Column_Title(float x, float y);              // the heading tooltip
    // Enter in the cell editor: its text with its first comma made a point, refused (message,
    // editor kept open) when it holds ";".
    void Cell_Editor_Enter();

    // ---- Data and file -------------------------------------------------------------------------
    static Fuel_Cost_Values Default_Cost_Values();
    static Cost_Factors Default_Cost_Factors();
    // The vehicle list's count (0 when the list is missing or empty).
    int16_t Vehicle_List_Count() const;
    // The names of the vehicle list: its count's worth of lines, trimmed; a list shorter than
    // its count gives the names it holds; empty names are skipped. nullopt when the list cannot
    // be read or its count is 0 or less.
    std::optional<QStringList> Vehicle_List_Names() const;
    // The file's data (either form); the defaults with no vehicle when it is missing or unreadable.
    Vehicle_Admin_Data Read_Admin_File() const;
    // Writes `data` atomically (the count line is the number of entries). False on failure.
    bool Write_Admin_File(const Vehicle_Admin_Data& data) const;
    // Under the writer's lock: reads the file, applies `edits` and writes the result when it
    // differs. Unchanged when there was nothing to store.
    Admin_Write Store_Edits(const Vehicle_Admin_Edits& edits);
    // `stored` merged with the list's names: each name takes the first stored entry of that
    // name (case ignored) whole, or gas with the default consumption; unlisted vehicles go.
    Vehicle_Admin_Data Merge_With_Vehicle_List(const Vehicle_Admin_Data& stored, const QStringList& names) const;

    // ---- The window's data ---------------------------------------------------------------------
    // The window's data (metric): the seven boxes (a box the user did not change keeps the text
    // it was shown from) and the named rows of the grid (an empty consumption cell takes the
    // general consumption).
    Vehicle_Admin_Data Collect_Admin_Data() const;
    // Shows `data` in the boxes (in US units when Unit_System is 1) and the grid (one row a
    // vehicle, the rows after it emptied), and remembers it as what the window shows.
    void Show_Admin_Data(const Vehicle_Admin_Data& data);
    // What the user changed since the last Show_Admin_Data (or in a window that never showed
    // data: against its design texts).
    Vehicle_Admin_Edits Window_Edits() const;
    // Empties every cell of the grid and puts the headings back.
    void Clear_Vehicle_Grid();
    // Whether the program may write the file on its own (not in visualisation mode).
    static bool Automatic_Writes_Allowed();

private:
    struct Shown_State {
        Vehicle_Admin_Data Data;  // metric, as shown
        std::array<QString, Fuel_Cost_Values::Field_Count> Boxes;  // the texts put in the boxes
        uint8_t Unit_System = 0;
    };

    Vehicle_Admin_Data Read_Old_Admin_File() const;
    // Creates the file from the vehicle list (default costs, every vehicle gas with the default
    // consumption) when it does not exist; in visualisation mode nothing is written.
    void Create_Admin_File() const;
    // Under the lock: the file's data with `edits` applied, merged with `names`, written when
    // `write` (and different). nullopt when the lock or the write failed.
    std::optional<Vehicle_Admin_Data> Merge_And_Write(const Vehicle_Admin_Edits& edits, const QStringList& names,
                                                      bool write, Admin_Write* outcome);
    // The merge with the vehicle list (the RF display's page written to it first), shown in the
    // window. A user's command always writes and reports a failure; the automatic merge writes
    // only where automatic writes are allowed and shows the result even when it could not.
    // Returns the listed count; `shown` tells whether the window now shows the merge.
    int16_t Merge_List(const Vehicle_Admin_Edits& edits, bool user_command, bool* shown);
    void Setup_Vehicle_Grid();
    // (column, row) under a point of the grid (twips): Cell_Under_Pointer anywhere, column 0 row
    // 0 beyond the last column; Data_Cell_Under_Pointer only inside the data area, else 0, 0.
    // Both take the grid's scroll position into account.
    std::pair<int, int> Cell_Under_Pointer(float x, float y) const;
    std::pair<int, int> Data_Cell_Under_Pointer(float x, float y) const;
    bool In_Data_Area(float x, float y) const;
    void Place_Cell_Editor();
    QString Grid_Header_Text() const;
    void Restore_Grid_Header(const QString& header);
    bool Cell_Selected() const;
    uint8_t Box_Unit_System() const;

    std::optional<Shown_State> shown_;
};

clsVehAdmin& VehAdmin();
void Release_VehAdmin();
bool VehAdmin_Exists();
