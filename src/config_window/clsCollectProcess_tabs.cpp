// The five tabs to and from their blocks, and each tab's change test: each walks its table of
// binding rows (tab_binding_rows.cpp); the idle tab keeps one record per relay.
#include "config_window/clsCollectProcess.h"

#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"
#include "config/modKestrelOn_units.h"

// ---- General tab ------------------------------------------------------------------------------

General_Block clsCollectProcess::Collect_General_Block() {
    General_Block b{};
    tab_binding::Collect_Tab(tab_binding::General_Rows(), b);
    return b;
}

void clsCollectProcess::Show_General_Block(const General_Block& b) {
    Show_Guard guard(*this);
    tab_binding::Show_Tab(tab_binding::General_Rows(), b);
}

// ---- Idle tab ---------------------------------------------------------------------------------

Idle_Block clsCollectProcess::Read_Idle_Rows() {
    Idle_Block b{};
    tab_binding::Collect_Tab(tab_binding::Idle_Rows(), b);
    return b;
}

void clsCollectProcess::Show_Idle_Rows(const Idle_Block& b) { tab_binding::Show_Tab(tab_binding::Idle_Rows(), b); }

vb::Byte clsCollectProcess::Collect_Idle_Block() {
    const int entry = frmConfig_().cboDevice->ListIndex();
    const vb::Byte r = static_cast<vb::Byte>(entry < 0 ? 0 : entry);
    const Idle_Block b = Read_Idle_Rows();
    if (r >= 4) {
        // "ALL" shows relay 1's record: an edit made there goes into every relay, but rows that
        // hold no edit leave each relay its own record (relays 2 to 4 may differ, unseen).
        Config_Record stored;
        stored.Idle = Relay_Idle_Store;
        if (Compare_Idle_Block(b, stored, 0) != vb::False) Relay_Idle_Store.fill(b);
    } else {
        Relay_Idle_Store[r] = b;
    }
    return r;
}

bool clsCollectProcess::All_Relays_Alike(const std::array<Idle_Block, 4>& blocks) {
    Config_Record stored;
    stored.Idle = blocks;
    for (int r = 1; r < 4; ++r)
        if (Compare_Idle_Block(blocks[0], stored, r) != vb::False) return false;
    return true;
}

void clsCollectProcess::Show_Idle_Block(vb::Byte r) {
    Show_Guard guard(*this);
    Show_Idle_Rows(Relay_Idle_Store[r % 4]);
}

Idle_Block clsCollectProcess::Get_Selected_Relay_Idle_Record() {
    const vb::Byte r = Collect_Idle_Block();
    return Relay_Idle_Store[r % 4];
}

void clsCollectProcess::Set_Selected_Relay_Idle_Record(const Idle_Block& b) {
    const int entry = frmConfig_().cboDevice->ListIndex();
    const vb::Byte s = static_cast<vb::Byte>(entry < 0 ? 0 : entry);
    Relay_Idle_Store[s % 4] = b;
    Show_Idle_Block(s);
}

std::array<Idle_Block, 4> clsCollectProcess::Collect_All_Relays_Idle_Config() {
    Collect_Idle_Block();
    return Relay_Idle_Store;
}

void clsCollectProcess::Show_All_Relays_Idle_Config(const std::array<Idle_Block, 4>& blocks) {
    Relay_Idle_Store = blocks;
    frmConfig& f = frmConfig_();
    int entry = f.cboDevice->ListIndex();
    if (entry >= 4 && !All_Relays_Alike(blocks)) {
        // Relays configured one by one are not shown as "ALL" (relay 1's record standing for
        // four that differ, which an edit would overwrite unseen): the tab opens on relay 1,
        // in the independence mode that the record already is.
        Show_Guard quiet(*this);
        f.cboDevice->setListIndex(0);
        cFormProcess().Independence_Confirmed = vb::True;
        entry = 0;
    }
    Show_Idle_Block(static_cast<vb::Byte>(entry < 0 ? 0 : entry));
}

// ---- Start tab --------------------------------------------------------------------------------

Start_Block clsCollectProcess::Collect_Start_Block() {
    Start_Block b{};
    tab_binding::Collect_Tab(tab_binding::Start_Rows(), b);
    return b;
}

void clsCollectProcess::Show_Start_Block(const Start_Block& b) {
    Show_Guard guard(*this);
    tab_binding::Show_Tab(tab_binding::Start_Rows(), b);
}

Multiplex_Block clsCollectProcess::Collect_Multiplex_Block() {
    Multiplex_Block b;
    // MTPL starts at 0: each of its bit rows adds its box.
    tab_binding::Collect_Tab(tab_binding::Multiplex_Rows(), b);
    return b;
}

void clsCollectProcess::Show_Multiplex_Block(const Multiplex_Block& b) {
    Show_Guard guard(*this);
    tab_binding::Show_Tab(tab_binding::Multiplex_Rows(), b);
}

Auxiliary_Block clsCollectProcess::Collect_Auxiliary_Block() {
    // Fields without a control (the anti-theft output mask) keep the value last shown.
    Auxiliary_Block b = stored_aux_;
    tab_binding::Collect_Tab(tab_binding::Auxiliary_Rows(), b);
    return b;
}

void clsCollectProcess::Show_Auxiliary_Block(const Auxiliary_Block& block) {
    Show_Guard guard(*this);
    stored_aux_ = block;
    tab_binding::Show_Tab(tab_binding::Auxiliary_Rows(), block);
}

// ---- Compare tests ------------------------------------------------------------------------
// Every field the tab's binding rows carry, each with its row's tolerance (tab_binding.h).

namespace {
vb::Integer differs(bool d) { return d ? -1 : 0; }
}  // namespace

vb::Integer clsCollectProcess::Compare_RF_Block(const RF_Block& t, const Config_Image& stored) {
    return differs(t == stored.RF);
}

vb::Integer clsCollectProcess::Compare_General_Block(const General_Block& t, const Config_Record& stored) {
    return differs(tab_binding::Tab_Differs(tab_binding::General_Rows(), t, stored.General));
}

vb::Integer clsCollectProcess::Compare_Idle_Block(const Idle_Block& t, const Config_Record& stored, int r) {
    if (r < 0 || r > 3) return -1;
    return differs(tab_binding::Tab_Differs(tab_binding::Idle_Rows(), t, stored.Idle[static_cast<size_t>(r)]));
}

vb::Integer clsCollectProcess::Compare_Start_Block(const Start_Block& t, const Config_Record& stored) {
    return differs(tab_binding::Tab_Differs(tab_binding::Start_Rows(), t, stored.Start));
}

vb::Integer clsCollectProcess::Compare_Auxiliary_Block(const Auxiliary_Block& t, const Config_Record& stored) {
    return differs(tab_binding::Tab_Differs(tab_binding::Auxiliary_Rows(), t, stored.Auxiliary));
}

vb::Integer clsCollectProcess::Compare_Multiplex_Block(const Multiplex_Block& t, const Config_Record& stored) {
    return differs(tab_binding::Tab_Differs(tab_binding::Multiplex_Rows(), t, stored.Multiplex));
}
