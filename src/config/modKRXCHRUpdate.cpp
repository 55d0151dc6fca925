#include "config/modKRXCHRUpdate.h"

#include "editions/edition.h"
#include "platform/globals.h"

Config_Image Charger_Preset_Image;

static const GlobalReset reset_preset([] { Charger_Preset_Image = Config_Image{}; });

namespace modKRXCHRUpdate {

namespace {

constexpr uint8_t bit(int n) { return static_cast<uint8_t>(1u << n); }

void clear_bits(uint8_t& v, uint8_t mask) { v = static_cast<uint8_t>(v & ~mask); }
void set_bits(uint8_t& v, uint8_t mask) { v = static_cast<uint8_t>(v | mask); }

}  // namespace

void Apply_CHR_Configuration(Config_Image& image) {
    if (!edition().Charger_Preset) return;
    const Config_Record& preset = Charger_Preset_Image.Config;
    Config_Record& c = image.Config;

    // Input 0 positive, input 2 negative. A ticked "Négative" box is a set bit of the polarity
    // the boxes show, which the image (its file line, the module's IPOL) holds inverted, as
    // every edition stores it: 255 is every box clear.
    uint8_t negative = static_cast<uint8_t>(255 - c.General.IPOL);
    clear_bits(negative, bit(0));
    set_bits(negative, bit(2));
    c.General.IPOL = static_cast<uint8_t>(255 - negative);
    // The relay roles are the preset's.
    c.General.DMAP = preset.General.DMAP;
    c.General.ACMP = preset.General.ACMP;
    c.General.AIRC = preset.General.AIRC;
    c.General.RSTM = preset.General.RSTM;
    c.General.EQRM = preset.General.EQRM;

    // Input 2 is an inverted idle input that is no stop input; inputs 0 and 6 take no part.
    for (Idle_Block& idle : c.Idle) {
        clear_bits(idle.CONI, bit(0) | bit(6));
        set_bits(idle.CONI, bit(2));
        clear_bits(idle.INVI, bit(0) | bit(6));
        set_bits(idle.INVI, bit(2));
        clear_bits(idle.SINP, bit(0) | bit(2) | bit(6));
    }

    c.Start.STPO = preset.Start.STPO;
    c.Start.STAP = preset.Start.STAP;
    c.Start.ST2V = preset.Start.ST2V;
    c.Multiplex.MTPL = preset.Multiplex.MTPL;
    c.Multiplex.RESI = preset.Multiplex.RESI;

    // OUT3 leaves these functions; OUT4 becomes an ignition-CAN output as well.
    Auxiliary_Block& a = c.Auxiliary;
    clear_bits(a.ICOM, bit(2));
    set_bits(a.ICOM, bit(3));
    for (uint8_t* mask : {&a.R1OM, &a.IGOM, &a.LEOM, &a.ALOM, &a.KYOM, &a.CLOM, &a.ATOM, &a.HEAT,
                          &a.FDOM, &a.ASOM, &a.SPOM, &a.TMOM, &a.SPSM, &a.RTOM, &a.ITOM, &a.AVOM,
                          &a.KLBM, &a.PKIO, &a.PKIM})
        clear_bits(*mask, bit(2));
}

}  // namespace modKRXCHRUpdate
