#pragma once
// The vehicle page of the RF display (clsRFShow, global RFShow()): the listed vehicles with one
// status byte each (255 absent, bit 0 ignition on), the vehicle list file "KRX_vehlist.cfg"
// and the status list file "KRX_vehstatuslist.dat" that publishes the page.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

struct Vehicle_Page {
    QStringList Names;
    QVector<uint8_t> Statuses;
    int16_t Count = 0;
    int16_t On_Site_Count = 0;
    int16_t Previous_On_Site_Count = 0;  // on-site count of the last complete cycle
};

class clsRFShow {
public:
    Vehicle_Page Listed_Page;

    // Reads the vehicle list file into the page (every vehicle absent) and shows the listed and
    // on-site counts on the RF display.
    void RFShow_Form_Init();
    // Reads the vehicle list file into Listed_Page; returns its count (0 for a missing file or
    // an empty first line). The count comes from line 1 even when fewer names follow.
    int16_t RF_Vehicles_Listing();
    // Writes the vehicle list file from Listed_Page (line 1 a blank and the count, then one name
    // a line) when its folder exists; the value is not used (callers pass 1).
    void RF_Vehicles_Listing(int16_t nItems);
    // With a non-zero argument: writes the local status list (on-site count, listed count, then
    // name;status lines), shows the on-site count, and copies the file into the network Temp
    // folder when that folder is there. Errors end it silently.
    void Save_Vehicle_Status_List(int32_t write);

    // Vehicles whose status is not 255.
    int16_t On_Site_Vehicles_Number() const;
};

clsRFShow& RFShow();
void Release_RFShow();
