#pragma once
// The vehicle page of the RF edition as data, apart from the grid that shows it: the vehicles
// heard by the wake-up scan with one status byte each, their sorts, and the text of the two
// files that carry a page outside the program (the vehicle list "KRX_vehlist.cfg" and the
// status list "KRX_vehstatuslist.dat").
//
// Status byte: 255 absent; otherwise bit 0 set = ignition on, clear = present with ignition
// off; bit 2 asks for an idle counters read (kept as received, only 255 and bit 0 are read).
//
// Invariant kept by every routine here: Names and Statuses hold exactly Count entries. A page
// never holds more than the capacity it is used with (the grid's cell count), and a vehicle
// number is on it at most once, compared without regard to case.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

struct Vehicle_Page {
    QStringList Names;          // vehicle numbers, as the radios send them
    QVector<uint8_t> Statuses;  // status byte of each vehicle
    int16_t Count = 0;          // number of vehicles on the page
    int16_t On_Site_Count = 0;  // vehicles whose status is not 255, as last counted

    bool operator==(const Vehicle_Page&) const = default;
};

namespace vehicle_page {

constexpr uint8_t Absent = 255;

// Lamp colours (VB colour numbers, &HBBGGRR).
constexpr long Absent_Colour = 0xFFFFFF;        // white
constexpr long Ignition_On_Colour = 0x00FF00;   // light green
constexpr long Ignition_Off_Colour = 0x0000FF;  // light red
constexpr long Selection_Colour = 0x008000;     // green text of the selected label

// The lamp colour of a status byte (255 first, then bit 0).
long Status_Colour(uint8_t status);

// An empty page (counts 0).
void Init_Page(Vehicle_Page& page);
// Names/Statuses cut or padded (absent) to Count, Count kept between 0 and the lists' sizes:
// a page set up by hand becomes a page the routines can trust.
void Normalise(Vehicle_Page& page);

// Index of the first vehicle whose number equals `name` without regard to case; Count when none.
int Find_Vehicle(const Vehicle_Page& page, const QString& name);
// Status of the vehicle `name` (without regard to case); 0 when it is not on the page.
uint8_t Status_Of_Name(const Vehicle_Page& page, const QString& name);
// Appends a vehicle; false (page unchanged) when the page already holds `capacity` vehicles.
bool Add_Vehicle(Vehicle_Page& page, const QString& name, uint8_t status, int capacity);
// Removes the first vehicle whose number equals `name` without regard to case; false when none.
bool Remove_From_Page_List(Vehicle_Page& page, const QString& name);
// Same counts, and numbers (case counts) and statuses equal one by one.
bool Pages_Equal(const Vehicle_Page& a, const Vehicle_Page& b);
// Vehicles whose status is not 255.
int16_t On_Site_Vehicles_Number(const Vehicle_Page& page);
// The absent vehicles in page order, each followed by ";"; nVehs their number. Numbers that are
// not safe vehicle numbers (a hand-edited file) are left out.
QString Vehicles_List_To_Rescan(const Vehicle_Page& page, int16_t& nVehs);

// Sorted copies of a listed page (0 as listed, 1 by name, 2 by status). By name orders as a
// sorted list box does: the user's collation, without regard to case, equal names keeping their
// order, names trimmed. By status: absent vehicles first, then ignition off, then ignition on,
// each group in name order. The on-site count is copied.
Vehicle_Page Sort_As_Listed(const Vehicle_Page& listed);
Vehicle_Page Sort_By_Name(const Vehicle_Page& listed);
Vehicle_Page Sort_By_Status(const Vehicle_Page& listed);
Vehicle_Page Sorted(const Vehicle_Page& listed, int sort_mode);
// Case-insensitive collation of two vehicle numbers (<0, 0, >0), as a sorted list box.
int Collate(const QString& a, const QString& b);

// ---- Vehicle list file ------------------------------------------------------------------------
// Line 1 a blank and the count (the sign's place), then one number a line in page order.
QStringList Vehicle_List_Lines(const Vehicle_Page& page);
// Reads the lines of a vehicle list into `page` (every vehicle absent). The count is the
// number of names actually read: at most what line 1 says, at most `capacity`; blank lines,
// numbers that are not safe vehicle numbers and repeats of a number already read are skipped.
// An empty or missing first line gives an empty page. Returns the count.
int16_t Read_Vehicle_List(const QStringList& lines, int capacity, Vehicle_Page& page);

// ---- Status list file -------------------------------------------------------------------------
// Line 1 the on-site count given, line 2 the count, then "number;status" per vehicle.
QStringList Status_List_Lines(const Vehicle_Page& page, int16_t on_site_line);
// Parses a published status list into `page` (which the caller passes as a scratch page).
// Returns 0, or the runtime error number of the first fault: 62 a file shorter than its
// count says, 9 a line without ";" or a count below 0 or above `capacity`, 6 a number out of
// range, 13 an unsafe vehicle number. On an error `page` holds what was read so far. A vehicle
// named again (case and blanks aside) is dropped, its first line kept, and the repeat traced.
int16_t Parse_Status_List(const QStringList& lines, int capacity, Vehicle_Page& page);

}  // namespace vehicle_page
