// The binding tables against the command catalogue and the window: every catalogue row of a
// tab's blocks is carried by a binding row, every carried field is seen by the tab's change test
// (and a temperature within one count is not a change), every temperature or hysteresis row is
// shown again when the unit system changes, every bound number box is held inside a range (its
// own rule's, or its field's width), and every bound control is on the window.
#include "binding_tabs.h"
#include "collect_fixture.h"

#include "config/modKestrelOn_units.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/tab_binding.h"
#include "link/command_catalogue.h"

#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <set>
#include <string>

namespace {

using namespace binding_tabs;

TEST(BindingTable, EveryCatalogueRowOfATabIsCarried) {
    for_each_tab([](const auto& tab) {
        std::set<std::string> in_blocks;
        for (const cc::Row& r : cc::Rows()) {
            if (!tab.blocks.count(r.block)) continue;
            in_blocks.insert(name_of(r));
            EXPECT_NE(carrier(tab, name_of(r)), nullptr)
                << tab.name << " tab: no binding row carries " << name_of(r);
        }
        // And no binding row names a row its tab's blocks do not have.
        for (const std::string& m : carried(tab))
            EXPECT_TRUE(in_blocks.count(m)) << tab.name << " tab: " << m << " is no row of its blocks";
    });
}

// A value the change test skips because it follows from others: only the door input's
// complement (MASK = 255 - IPUL). Any other is a field the change test would miss.
TEST(BindingTable, OnlyTheDoorInputComplementFollowsFromOtherValues) {
    std::set<std::string> follows;
    for_each_tab([&](const auto& tab) {
        for (const auto& row : tab.rows)
            for (const auto& c : row.carries)
                if (c.same == tb::Same::Follows) follows.insert(c.mnemonic);
    });
    EXPECT_EQ(follows, std::set<std::string>{"MASK"});
}

// A value of the row's width other than v, `by` away.
double moved(const cc::Row& r, double v, double by) {
    const double hi = r.width == cc::Width::Byte ? 255 : r.width == cc::Width::Word ? 65535 : 30000;
    return v + by <= hi ? v + by : v - by;
}

TEST(BindingTable, EveryCarriedValueIsSeenByTheChangeTest) {
    for_each_tab([](const auto& tab) {
        for (const cc::Row& r : cc::Rows()) {
            if (!tab.blocks.count(r.block) || (!r.put && !r.put_text)) continue;
            const tb::Carried<typename std::remove_cvref_t<decltype(tab)>::Type>* how = nullptr;
            if (!carrier(tab, name_of(r), &how) || how->same == tb::Same::Follows) continue;
            for (int slot = 0; slot < r.slot_count; ++slot) {
                for (int sub = 0; sub < r.sub_count; ++sub) {
                    Config_Image stored{}, edited{};
                    if (r.put_text) {
                        r.put_text(edited, QStringLiteral("X1"));
                    } else {
                        const double v = r.get(stored, slot, sub);
                        r.put(edited, slot, sub, moved(r, v, 3));
                        EXPECT_TRUE(tb::Tab_Differs(tab.rows, tab.of(edited, slot), tab.of(stored, slot)))
                            << tab.name << " tab: an edit of " << name_of(r) << " [" << slot << "," << sub
                            << "] is not seen";
                        // A temperature count one away is the same temperature.
                        Config_Image near{};
                        r.put(near, slot, sub, moved(r, v, 1));
                        EXPECT_EQ(tb::Tab_Differs(tab.rows, tab.of(near, slot), tab.of(stored, slot)),
                                  how->same != tb::Same::Within_One_Count)
                            << tab.name << " tab: " << name_of(r) << " one count away";
                        continue;
                    }
                    EXPECT_TRUE(tb::Tab_Differs(tab.rows, tab.of(edited, slot), tab.of(stored, slot)))
                        << tab.name << " tab: an edit of " << name_of(r) << " is not seen";
                }
            }
        }
    });
}

TEST(BindingTable, EveryBoundFieldIsSeenByTheChangeTest) {
    for_each_tab([](const auto& tab) {
        int row_number = 0;
        for (const auto& row : tab.rows) {
            ++row_number;
            for (const auto& c : row.carries) {
                if (!c.field || c.same == tb::Same::Follows) continue;
                Config_Image stored{}, edited{};
                auto& block = tab.of(edited, 0);
                std::visit(
                    [](auto p) {
                        using P = decltype(p);
                        if constexpr (std::is_same_v<P, QString*>) *p += QStringLiteral("Z");
                        else if constexpr (!std::is_same_v<P, std::monostate>) *p += 3;
                    },
                    c.field(block));
                EXPECT_TRUE(tb::Tab_Differs(tab.rows, block, tab.of(stored, 0)))
                    << tab.name << " tab, row " << row_number << ": " << c.mnemonic << " is not compared";
            }
        }
    });
}

TEST(BindingTable, EveryTemperatureIsShownAgainOnAUnitChange) {
    for_each_tab([](const auto& tab) {
        for (const cc::Row& r : cc::Rows()) {
            if (!tab.blocks.count(r.block) || r.quantity == cc::Quantity::Plain) continue;
            const auto* row = carrier(tab, name_of(r));
            ASSERT_NE(row, nullptr) << name_of(r);
            const bool converting = row->conv == (r.quantity == cc::Quantity::Temperature ? tb::Conv::Temperature
                                                                                           : tb::Conv::Hysteresis);
            EXPECT_TRUE(row->is_hand() ? row->unit_refresh : converting)
                << tab.name << " tab: " << name_of(r) << " is not shown again when the unit changes";
        }
    });
}

// The number boxes a row shows its field in (none for a check box, a list or a hand row).
template <class Block>
std::vector<tb::Control_Ref> number_boxes(const tb::Binding_Row<Block>& row) {
    if (row.is_hand()) return {};
    switch (row.conv) {
    case tb::Conv::Plain:
    case tb::Conv::Milli:
    case tb::Conv::Temperature:
    case tb::Conv::Hysteresis: return {row.control};
    case tb::Conv::Minutes_Pair: return {row.control, row.second};
    default: return {};
    }
}

// A field's limit is the box's: every number box of the tables is held inside a range, by a
// rule of its own or, for a whole-number box without one, by its field's width.
TEST(BindingTable, EveryBoundNumberBoxHasARange) {
    for (uint8_t unit : {0, 1}) {
        Program_Settings.Unit_System = unit;
        for_each_tab([](const auto& tab) {
            for (const auto& row : tab.rows)
                for (const tb::Control_Ref& c : number_boxes(row)) {
                    cfg_rules::Box_Range r;
                    EXPECT_TRUE(cfg_rules::Box_Limits(QString::fromLatin1(c.name), c.index, r))
                        << tab.name << " tab: " << c.name << "(" << c.index << ") has no range";
                }
        });
    }
    Program_Settings.Unit_System = 0;
}

// The width ranges: a whole-number box holds what its catalogue row's width holds without a
// sign, its default the default record's; only a box without a rule of its own takes it.
TEST(BindingTable, PlainBoxesTakeTheirFieldsWidthAndDefault) {
    const Config_Record d = modKestrelOn::Default_Config_Record();
    struct Want {
        const char* box;
        double hi;
        double def;
    } wants[] = {
        {"txtDutyIn", 32767, static_cast<double>(d.Idle[0].DUTI)},
        {"txtAutoHysteresis", 255, static_cast<double>(d.General.ATDL)},
        {"txtStartDuration", 32767, static_cast<double>(d.Start.STDU)},
        {"txtTryPeriod", 255, static_cast<double>(d.Start.ESPR)},
        {"txtClimVreadDisablingTime", 255, static_cast<double>(d.Auxiliary.CVRD)},
    };
    const std::vector<tb::Plain_Box> boxes = tb::Plain_Boxes();
    for (const Want& w : wants) {
        const auto it = std::find_if(boxes.begin(), boxes.end(),
                                     [&](const tb::Plain_Box& b) { return std::string(b.control.name) == w.box; });
        ASSERT_NE(it, boxes.end()) << w.box;
        EXPECT_EQ(it->lo, 0) << w.box;
        EXPECT_EQ(it->hi, w.hi) << w.box;
        EXPECT_EQ(it->def, w.def) << w.box;
    }
    double lo = 0, hi = 0;
    EXPECT_TRUE(tb::Width_Range("AUDL", lo, hi));
    EXPECT_EQ(hi, 2147483647.0);
    EXPECT_TRUE(tb::Width_Range("SPDL", lo, hi));
    EXPECT_EQ(hi, 65535);
    EXPECT_FALSE(tb::Width_Range("NSER", lo, hi));
    EXPECT_FALSE(tb::Width_Range("RCAL", lo, hi));

    // The rules written for the boxes stay theirs: a box with a rule (its own, or a checked
    // range) is not held by its width; a box without one is, once.
    tb::Plain_Box fresh;
    fresh.control = {"txtNoRuleOfItsOwn"};
    fresh.mnemonic = "DUTI";
    fresh.hi = 32767;
    std::vector<tb::Plain_Box> asked;
    for (const char* ruled : {"txtStartDuration", "txtDutyIn", "txtClimVreadDisablingTime"}) {
        tb::Plain_Box b = fresh;
        b.control = {ruled};
        asked.push_back(b);
    }
    asked.push_back(fresh);
    asked.push_back(fresh);
    const std::vector<tb::Plain_Box> left = cfg_rules::Boxes_Without_Rule(asked);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_STREQ(left[0].control.name, "txtNoRuleOfItsOwn");
    cfg_rules::Box_Range r;
    ASSERT_TRUE(cfg_rules::Box_Limits(QStringLiteral("txtStartDuration"), -1, r));
    EXPECT_EQ(r.Hi, 10);
}

// What a whole-number box shows is what its field gets: a number typed past the field's width
// (or the box's own limit) is held in the box at the key release, and the field collects the
// value the box shows.
TEST_F(CollectTest, ANumberTypedIntoAPlainBoxIsWhatItsFieldGets) {
    Window();
    for_each_tab([](const auto& tab) {
        for (const auto& row : tab.rows) {
            if (row.is_hand() || row.conv != tb::Conv::Plain) continue;
            auto& box = frmConfig_().ctl<forms::TextBox>(QString::fromLatin1(row.control.name), row.control.index);
            for (forms::Control* c = &box; c; c = c->Container())
                if (!c->Enabled()) c->setEnabled(true);
            auto* edit = qobject_cast<QLineEdit*>(box.widget());
            ASSERT_NE(edit, nullptr) << row.control.name;
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            for (char ch : std::string("99999999")) QTest::keyClick(edit, ch);
            Config_Image image{};
            auto& block = tab.of(image, 0);
            tb::Collect_Field(row.conv, row.arg, row.control, row.second, row.field(block));
            const double field = std::visit(
                [](auto p) -> double {
                    if constexpr (std::is_arithmetic_v<std::remove_pointer_t<decltype(p)>>) return *p;
                    else return -1;
                },
                row.field(block));
            EXPECT_EQ(vb::Val(box.Text()), field) << tab.name << " tab: " << row.control.name << " shows "
                                                  << box.Text().toStdString() << ", its field gets " << field;
        }
    });
}

// Every control a binding row names is on the window once start-up has built it (a row marked
// as present only on some screens may lack it).
TEST_F(CollectTest, EveryBoundControlIsOnTheWindow) {
    Window();
    for_each_tab([](const auto& tab) {
        for (const auto& row : tab.rows) {
            if (row.is_hand() || row.conv == tb::Conv::Kept || row.optional) continue;
            std::vector<tb::Control_Ref> controls{row.control, row.second};
            if (row.conv == tb::Conv::Check_Mask) {  // boxes 0 .. n-1 of the array
                controls.clear();
                for (int i = 0; i < (row.arg & 0xFF); ++i) controls.push_back({row.control.name, i});
            }
            const char* parameter = row.carries.empty() ? "" : row.carries.front().mnemonic;
            for (const tb::Control_Ref& c : controls)
                if (c.name) {
                    EXPECT_TRUE(tb::Control_Exists(c)) << tab.name << " tab: no control " << c.name << "(" << c.index
                                                       << ") for " << parameter;
                }
        }
    });
}

// The window: a unit change shows every temperature and hysteresis box in the new unit, and a
// collect right after gives back the counts shown.
TEST_F(CollectTest, AUnitChangeShowsEveryTemperatureBoxInTheNewUnit) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    Config_Record r = Current_Config.Config;
    r.General.AVWT = 1001;
    r.Idle[0].TSET = 1010;
    r.Start.STOH = 1020;
    r.Start.CETL = 990;
    r.Auxiliary.CLET = 1;
    r.Auxiliary.CLHT = 1030;
    r.Auxiliary.CLCT = 980;
    r.Auxiliary.CLHR = 7;
    r.Auxiliary.CLCR = 9;
    f.cboDevice->setListIndex(0);
    quietly([&] {
        p.Show_General_Block(r.General);
        p.Show_All_Relays_Idle_Config(r.Idle);
        p.Show_Idle_Block(0);
        p.Show_Start_Block(r.Start);
        p.Show_Auxiliary_Block(r.Auxiliary);
    });
    const QString metric_winter = f.ctl<forms::TextBox>(QStringLiteral("txtAntvWinterTemp")).Text();
    Program_Settings.Unit_System = 1;
    quietly([&] { tb::Refresh_All_Units(r, 0); });
    struct Box {
        const char* name;
        int index;
        QString text;
    } boxes[] = {
        {"txtAntvWinterTemp", -1, tb::Temperature_Text(1001, 0)},
        {"txtColdTemp", 0, tb::Temperature_Text(1010, 0)},
        {"txtHotStartText", -1, tb::Temperature_Text(1020, 0)},
        {"txtColdStartText", -1, tb::Temperature_Text(990, 0)},
        {"txtClimTHot", -1, tb::Temperature_Text(1030, 0)},
        {"txtClimTCold", -1, tb::Temperature_Text(980, 0)},
        {"txtClimTMaxMinus", -1, tb::Hysteresis_Text(7)},
        {"txtClimTminPlus", -1, tb::Hysteresis_Text(9)},
        {"txtSTTemperatureMin", -1, tb::Temperature_Text(r.Start.Start_Temperature.TSMI, 1)},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(f.ctl<forms::TextBox>(QString::fromLatin1(b.name), b.index).Text(), b.text) << b.name;
    // The boxes did change unit.
    EXPECT_NE(f.ctl<forms::TextBox>(QStringLiteral("txtAntvWinterTemp")).Text(), metric_winter);
    EXPECT_EQ(p.Collect_General_Block().AVWT, 1001);
    const Auxiliary_Block a = p.Collect_Auxiliary_Block();
    EXPECT_EQ(a.CLHT, 1030);
    EXPECT_EQ(a.CLHR, 7);
    EXPECT_EQ(p.Collect_Start_Block().STOH, 1020);
}

}  // namespace
