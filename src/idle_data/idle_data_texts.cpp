/*
 * Gives the text layer the idle data's report titles and vehicle window texts through two
 * adapters. Once registered, they pass the language and units of a call on to the text tables.
 * Captions go to windows already loaded, looked up afresh on each call, so no window is created
 * here.
 */
#include "idle_data/idle_data_texts.h"

#include "idle_data/clsProcessNewExcel_texts.h"
#include "idle_data/frmVehAdmin.h"
#include "idle_data/vehadmin_texts.h"
#include "platform/forms/forms.h"
#include "texts/text_sources.h"

#include <vector>

namespace idle_data_texts {

namespace {

// Every loaded vehicle administration window.
std::vector<frmVehAdmin*> loaded_windows() {
    std::vector<frmVehAdmin*> out;
    // The name is a first test; the cast supplies the typed pointer, and a form that fails it is
    // skipped.
    for (forms::Form* f : forms::Forms())
        if (f->Name() == QLatin1String("frmVehAdmin") && f->is_loaded())
            if (auto* admin = dynamic_cast<frmVehAdmin*>(f)) out.push_back(admin);
    return out;
}

class Report_Texts_Table final : public Report_Texts_Source {
public:
    Report_Title_Texts Report_Texts(int language, int unit_system, const QString& product_word) override {
        return Report_Texts_For(language, unit_system, product_word);
    }
};

class Vehicle_Admin_Texts_Table final : public Vehicle_Admin_Texts_Source {
public:
    QString Column_Title(int language) override { return vehadmin_texts::VehList_ColTitle(language); }
    void Caption_Window(int language) override {
        // Its grid headings exist once the window has laid its grid out.
        for (frmVehAdmin* admin : loaded_windows())
            if (admin->msgVehList->Rows() >= 1 && admin->msgVehList->Cols() >= 5)
                vehadmin_texts::Update_Vehicle_Management_Captions(*admin, language);
    }
    // Unit captions need no grid test, unlike Caption_Window, which waits for one row and five
    // columns.
    void Caption_Units(int language, int unit_system) override {
        for (frmVehAdmin* admin : loaded_windows())
            vehadmin_texts::Update_Vehicle_Management_Unit_Captions(*admin, language, unit_system);
    }
};

}  // namespace

void Register_Text_Sources() {
    // Static, so both adapters outlive this call and remain valid for later text requests.
    static Report_Texts_Table reports;
    static Vehicle_Admin_Texts_Table vehicle_admin;
    Register_Report_Texts_Source(reports);
    Register_Vehicle_Admin_Texts_Source(vehicle_admin);
}

}  // namespace idle_data_texts
