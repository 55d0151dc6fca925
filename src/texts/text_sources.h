#pragma once
// The text tables that the subsystems above the text layer keep beside their own windows and
// files, handed to the text layer through ports: the workbook reports' titles and the vehicle
// administration window's captions (idle data), the account windows' captions (server link).
// Each subsystem implements its source and registers it at start-up; the language selection
// (clsLanguageProcess) asks them in its own order.
#include "platform/port.h"
#include "texts/text_globals.h"

#include <QString>

// The workbook reports' titles.
class Report_Texts_Source {
public:
    virtual ~Report_Texts_Source() = default;
    // language: 1 French, anything else English; unit_system: 1 US, anything else metric.
    virtual Report_Title_Texts Report_Texts(int language, int unit_system, const QString& product_word) = 0;
};

Report_Texts_Source& Report_Texts();
void Register_Report_Texts_Source(Report_Texts_Source& source);
ports::Slot<Report_Texts_Source>& Report_Texts_Slot();

// The vehicle administration window's texts (language 1 French, 0 English; any other language
// changes nothing and gives "").
class Vehicle_Admin_Texts_Source {
public:
    virtual ~Vehicle_Admin_Texts_Source() = default;
    // The tooltip over the consumption column's heading.
    virtual QString Column_Title(int language) = 0;
    // Menus, grid headings, price and emission labels, pop-up commands of every loaded vehicle
    // administration window whose grid is laid out (it is at the window's first activation,
    // which captions it anyway).
    virtual void Caption_Window(int language) = 0;
    // The consumption, wear and emission captions of every loaded vehicle administration
    // window, by unit system (1 US, anything else metric).
    virtual void Caption_Units(int language, int unit_system) = 0;
};

Vehicle_Admin_Texts_Source& Vehicle_Admin_Texts();
void Register_Vehicle_Admin_Texts_Source(Vehicle_Admin_Texts_Source& source);
ports::Slot<Vehicle_Admin_Texts_Source>& Vehicle_Admin_Texts_Slot();

// The account windows' texts, in the current interface language.
class Account_Texts_Source {
public:
    virtual ~Account_Texts_Source() = default;
    // The password window's captions and, last, its title 0. It references the window (which
    // loads it): call it only while the window is loaded.
    virtual void Caption_Password_Window() = 0;
    // The password window's title for panel purpose 0 to 3 ("" for any other).
    virtual QString Password_Window_Title(int panel) = 0;
    // The title of the remote idle file chooser.
    virtual QString Remote_Files_Caption() = 0;
};

Account_Texts_Source& Account_Texts();
void Register_Account_Texts_Source(Account_Texts_Source& source);
ports::Slot<Account_Texts_Source>& Account_Texts_Slot();
