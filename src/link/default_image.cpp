/*
 * Builds the default configuration image from the command catalogue and hands out its parts. The
 * getters all go through Default_Config_Image, so each call rebuilds the whole image and returns
 * its part by value.
 */
#include "link/default_image.h"

#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "link/command_catalogue.h"

namespace modKestrelOn {

Config_Image Default_Config_Image() {
    namespace cc = command_catalogue;
    Config_Image image;
    // Copied once, so all rows convert with the same offsets.
    const Calibration_Block offsets = Current_Config.Calibration;
    for (const cc::Row& r : cc::Rows()) {
        // Comes before the put check, so a row with text but no put still gets its default.
        if (r.put_text && r.default_text) r.put_text(image, QLatin1String(r.default_text));
        if (!r.put) continue;  // read only, or a composite whose field is set below
        const double value = cc::Default_Field_Value(r, offsets);
        // One value fills the whole row: 4 slots of 3 subs make 12 puts, and a zero count makes
        // none.
        for (int slot = 0; slot < r.slot_count; ++slot)
            for (int sub = 0; sub < r.sub_count; ++sub) r.put(image, slot, sub, value);
    }
    // Runs after the loop, so its value stands where a row wrote the same field.
    Set_Default_Image_Fields(image);
    return image;
}

Config_Record Default_Config_Record() { return Default_Config_Image().Config; }
General_Block Default_General_Block() { return Default_Config_Record().General; }
std::array<Idle_Block, 4> Default_Idle_Blocks() { return Default_Config_Record().Idle; }
Idle_Block Default_Idle_Block() { return Default_Idle_Blocks()[0]; }

Analog_Limits Default_Analog_Limits() {
    // Held in a local because each call builds another image.
    const Idle_Block r = Default_Idle_Block();
    return Analog_Limits{r.AINN, r.AIVN, r.AVL};
}

Start_Block Default_Start_Block() { return Default_Config_Record().Start; }
Start_Temperature_Block Default_Start_Temperature_Block() { return Default_Start_Block().Start_Temperature; }
Auxiliary_Block Default_Auxiliary_Block() { return Default_Config_Record().Auxiliary; }
Pulse_Output_Block Default_Pulse_Output_Block() { return Default_Auxiliary_Block().DLAY[0]; }
Alarm_Block Default_Alarm_Block() { return Default_Auxiliary_Block().ALDU[0]; }
Climate_Block Default_Climate_Block() { return Default_Auxiliary_Block().CLEN[0]; }
Multiplex_Block Default_Multiplex_Block() { return Default_Config_Record().Multiplex; }
// These are the image's own default offsets, not the Current_Config ones used for conversion.
Calibration_Block Default_Calibration_Block() { return Default_Config_Image().Calibration; }
Hardware_Block Default_Hardware_Block() { return Default_Config_Image().Hardware; }

}  // namespace modKestrelOn
