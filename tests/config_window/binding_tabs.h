#pragma once
// The five tabs as the binding tests see them: each tab's binding rows, the catalogue blocks it
// shows, and its block inside an image; the binding rows that carry a catalogue row.
#include "config/config_image.h"
#include "config_window/tab_binding.h"
#include "link/command_catalogue.h"

#include <set>
#include <string>
#include <vector>

namespace binding_tabs {

namespace cc = command_catalogue;
namespace tb = tab_binding;

inline std::string name_of(const cc::Row& r) { return r.query ? r.query : r.set; }

template <class Block>
struct Tab {
    using Type = Block;
    const char* name;
    const std::vector<tb::Binding_Row<Block>>& rows;
    std::set<cc::Block> blocks;
    Block& (*of)(Config_Image&, int slot);
};

inline Tab<General_Block> general_tab() {
    return {"general", tb::General_Rows(), {cc::Block::GEN},
            [](Config_Image& c, int) -> General_Block& { return c.Config.General; }};
}
inline Tab<Idle_Block> idle_tab() {
    return {"idle", tb::Idle_Rows(), {cc::Block::ID},
            [](Config_Image& c, int slot) -> Idle_Block& { return c.Config.Idle[static_cast<size_t>(slot)]; }};
}
inline Tab<Start_Block> start_tab() {
    return {"start", tb::Start_Rows(), {cc::Block::STA}, [](Config_Image& c, int) -> Start_Block& { return c.Config.Start; }};
}
inline Tab<Auxiliary_Block> auxiliary_tab() {
    return {"auxiliary", tb::Auxiliary_Rows(), {cc::Block::AUX, cc::Block::PO, cc::Block::AL, cc::Block::CL},
            [](Config_Image& c, int) -> Auxiliary_Block& { return c.Config.Auxiliary; }};
}
inline Tab<Multiplex_Block> multiplex_tab() {
    return {"multiplex", tb::Multiplex_Rows(), {cc::Block::MTP},
            [](Config_Image& c, int) -> Multiplex_Block& { return c.Config.Multiplex; }};
}

template <class Fn>
void for_each_tab(Fn fn) {
    fn(general_tab());
    fn(idle_tab());
    fn(start_tab());
    fn(auxiliary_tab());
    fn(multiplex_tab());
}

// The mnemonics a tab's rows carry.
template <class Block>
std::set<std::string> carried(const Tab<Block>& tab) {
    std::set<std::string> names;
    for (const auto& row : tab.rows)
        for (const auto& c : row.carries) names.insert(c.mnemonic);
    return names;
}

// The first binding row that carries `mnemonic`, and how it carries it (null: none).
template <class Block>
const tb::Binding_Row<Block>* carrier(const Tab<Block>& tab, const std::string& mnemonic,
                                      const tb::Carried<Block>** how = nullptr) {
    for (const auto& row : tab.rows)
        for (const auto& c : row.carries)
            if (mnemonic == c.mnemonic) {
                if (how) *how = &c;
                return &row;
            }
    return nullptr;
}

// Every binding row that carries `mnemonic`.
template <class Block>
std::vector<const tb::Binding_Row<Block>*> carriers(const Tab<Block>& tab, const std::string& mnemonic) {
    std::vector<const tb::Binding_Row<Block>*> out;
    for (const auto& row : tab.rows)
        for (const auto& c : row.carries)
            if (mnemonic == c.mnemonic) {
                out.push_back(&row);
                break;
            }
    return out;
}

}  // namespace binding_tabs
