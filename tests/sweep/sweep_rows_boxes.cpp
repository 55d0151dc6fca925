// The configuration window's check boxes and options whose clicks run the page's rules: the
// relay roles and the acquisition mode (general page), the pulse boxes (idle page), the start and
// its start-off input (start page), the alarm, climate and keyless ignition frames of an output
// (auxiliary page) and the multiplex (its page). Each is clicked as a user clicks it and judged by
// what the rule changes on the page.
#include "sweep/sweep_rows.h"

#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"

#include <gtest/gtest.h>
#include <memory>

namespace sweep {

namespace {

// The checks a row makes element after element: each failure is reported where it happens, and
// the row holds when every element checked passed.
struct Tally {
    // Counts the checks made and not only the failures, so that a row whose loop found nothing to
    // check can be told from one that passed.
    int done = 0;
    QStringList failed;
    // ADD_FAILURE does not stop the caller, so the loop goes on and one run reports each element
    // that fails.
    void check(bool ok, const QString& what) {
        ++done;
        if (ok) return;
        failed << what;
        ADD_FAILURE() << what.toStdString();
    }
};
using Tally_Ptr = std::shared_ptr<Tally>;
// The returned function keeps its own share of the tally, which outlives the block that made it.
// With done at 0, as when no relay is offered, the answer is false and the row fails.
std::function<bool()> all_held(Tally_Ptr t) {
    return [t] { return t->done > 0 && t->failed.isEmpty(); };
}

bool on(forms::Control& c) { return c.Value() != 0; }
forms::CheckBox& box(const QString& name, int index = -1) { return control<forms::CheckBox>("frmConfig", name, index); }

// Clicks a box until it shows `ticked`.
void set_box(forms::Control& c, bool ticked) {
    // At most one click is made, and none when the box already shows the wanted state. A box that
    // refuses the click is reported by the next line and not clicked again.
    if (on(c) != ticked) click(c);
    EXPECT_EQ(on(c), ticked) << c.Name().toStdString() << "(" << c.Index() << ") did not take the click";
}

// Relays whose role boxes the general page offers.
QList<int> relays_offered(const char* array) {
    // Goes by what can be reached on the page at the moment of the call, so it belongs in a row's
    // action and not in the code that builds the table. The result holds array indexes from 0 to
    // 3, index 0 being relay 1.
    QList<int> out;
    for (int i = 0; i <= 3; ++i)
        if (reachable(box(array, i))) out << i;
    return out;
}

// The four climate rows' controls.
bool row_free(int row) {
    // True only when all three controls are enabled. Its negation therefore says that at least one
    // is greyed, not that all of them are.
    return cfg().chkClimTriggerOn(row).Enabled() && cfg().chkImmediatOff(row).Enabled() && cfg().txtClimActiDelay(row).Enabled();
}

}  // namespace

// The rows come in pairs or restore what they changed, since all of them work on the same page and
// a role left ticked would alter the starting point of the next row.
void general_box_rows(Table& t) {
    t.add("frmConfig", "chkAcquiMode")
        .does("ticked, the acquisition mode: the relays' role boxes disabled")
        .first([](Program&) { EXPECT_FALSE(on(*FormCtrl1().chkAcquiMode)); })
        .sends_nothing()
        .holds([] {
            // One enabled role box on either of the first two relays is enough to fail the row.
            for (int i = 0; i <= 1; ++i)
                if (cfg().chkRelActive(i).Enabled() || cfg().chkAsAccessory(i).Enabled() || cfg().chkStartRelay(i).Enabled())
                    return false;
            return on(*FormCtrl1().chkAcquiMode);
        });
    t.add("frmConfig", "chkAcquiMode")
        .does("unticked: the role boxes usable again")
        .holds([] {
            // Asks for the active and accessory boxes only; the start role box is not part of this
            // check.
            for (int i = 0; i <= 1; ++i)
                if (!cfg().chkRelActive(i).Enabled() || !cfg().chkAsAccessory(i).Enabled()) return false;
            return !on(*FormCtrl1().chkAcquiMode);
        });
    {
        auto tally = std::make_shared<Tally>();
        t.add("frmConfig", "chkStartRelay", Every)
            .does("a relay's start role (message 47, the wiring) takes the place of its accessory role; relay 1 has none")
            .by([tally](Program&) {
                EXPECT_FALSE(seen_on_screen(cfg().chkStartRelay(0))) << "relay 1 shows a start role";
                for (int i : relays_offered("chkStartRelay")) {
                    // The accessory role is ticked beforehand so that its clearing can be seen.
                    // Without this step the check would also pass on a relay that never had the
                    // role.
                    set_box(cfg().chkAsAccessory(i), true);
                    click(cfg().chkStartRelay(i));
                    tally->check(on(cfg().chkStartRelay(i)) && !on(cfg().chkAsAccessory(i)),
                                 QString("relay %1: the start role did not replace the accessory role").arg(i + 1));
                    // Takes the role off again before the next relay is tried, so each relay is
                    // judged without a start role left over from the one before.
                    set_box(cfg().chkStartRelay(i), false);
                }
            })
            .message(47)
            .holds(all_held(tally));
    }
    {
        auto tally = std::make_shared<Tally>();
        t.add("frmConfig", "chkAsAccessory", Every)
            .does("a relay's accessory role takes the place of its start role")
            .by([tally](Program&) {
                for (int i : relays_offered("chkAsAccessory")) {
                    // A relay without a reachable start box, such as relay 1, skips this step; for
                    // it the check comes down to the accessory box taking the tick.
                    if (reachable(cfg().chkStartRelay(i))) set_box(cfg().chkStartRelay(i), true);
                    // The box must be off here, because the click that follows toggles it and has
                    // to end in the ticked state.
                    set_box(cfg().chkAsAccessory(i), false);
                    click(cfg().chkAsAccessory(i));
                    tally->check(on(cfg().chkAsAccessory(i)) && !on(cfg().chkStartRelay(i)),
                                 QString("relay %1: the accessory role did not replace the start role").arg(i + 1));
                    set_box(cfg().chkAsAccessory(i), false);
                }
            })
            .message(47)
            .holds(all_held(tally));
    }
    // The number in the control's name equals the array index, while relays are counted from one
    // in the texts: chkEquipmentREL1 goes with chkRelActive(1) and is called relay 2.
    for (int n = 1; n <= 3; ++n) {
        const QString name = QString("chkEquipmentREL%1").arg(n);
        // Each pass makes its own holder, so the three rows do not overwrite one another's saved
        // value.
        auto active = std::make_shared<int>(0);
        t.add("frmConfig", name)
            .does("relay " + QString::number(n + 1) + " as equipment: its active, accessory and start roles cleared")
            .first([n, active](Program&) {
                *active = cfg().chkRelActive(n).Value();
                // Gives the relay a role to lose, so that the cleared accessory box is an effect
                // of the click.
                set_box(cfg().chkAsAccessory(n), true);
            })
            .holds([n, name] {
                return on(box(name)) && !on(cfg().chkRelActive(n)) && !on(cfg().chkAsAccessory(n)) && !on(cfg().chkStartRelay(n));
            })
            .then([n, name, active](Program&) {
                // Back as the module had it: the equipment role off, the relay's own box as before.
                set_box(box(name), false);
                // The active box is put back last, so that nothing the equipment box's click does
                // to it remains. The saved value is set directly, without a click.
                cfg().chkRelActive(n).setValue(*active);
            });
    }
    for (int n = 1; n <= 3; ++n)
        t.add("frmConfig", QString("chkAsIGNREL%1").arg(n)).hidden("the relays' ignition role boxes are on no page");
    t.add("frmConfig", "chkAntvDelay2MMode").hidden("the two-minute anti-theft delay box is on no page");
    t.add("frmConfig", "chkHotStartByText").hidden("the hot start text box is on no page");
}

void antitheft_box_rows(Table& t) {
    t.add("frmConfig", "chkAntivolNoInput")
        .does("in the advanced anti-theft frame, ticked: the input list on none, the idle delay reset enabled")
        .first([](Program&) { EXPECT_FALSE(on(*FormCtrl1().chkAntivolNoInput)); })
        .holds([] {
            // Entry 8 is the list's "none" entry; the start-off input list further down uses the
            // same index for it.
            return on(*FormCtrl1().chkAntivolNoInput) && cfg().cboAntivolInput->ListIndex() == 8 &&
                   FormCtrl1().chkAntvResetIdle->Enabled();
        });
    // Starts from the ticked state the row above left and returns the box to unticked, as that row
    // first found it.
    t.add("frmConfig", "chkAntivolNoInput")
        .does("unticked: the idle delay reset unticked and withdrawn")
        .holds([] {
            return !on(*FormCtrl1().chkAntivolNoInput) && !FormCtrl1().chkAntvResetIdle->Enabled() &&
                   !on(*FormCtrl1().chkAntvResetIdle);
        });
}

void idle_box_rows(Table& t) {
    // Both boxes are clicked in turn, each row naming the other as its partner, so the rule is
    // tried from either side.
    for (const char* name : {"chkPulseInpStart", "chkPulseInpStop"}) {
        auto before = std::make_shared<int>(0);
        const QString other = QString(name) == "chkPulseInpStart" ? "chkPulseInpStop" : "chkPulseInpStart";
        t.add("frmConfig", name)
            .does("the pulse start and stop boxes always hold opposite values")
            .first([before, name](Program&) { *before = box(name).Value(); })
            .holds([before, name, other] { return box(name).Value() != *before && box(other).Value() == 1 - box(name).Value(); });
    }
}

void start_box_rows(Table& t) {
    t.add("frmConfig", "chkStartVehEnable")
        .does("unticked: the start settings greyed, the page says the module runs on its own")
        .first([](Program&) {
            // The row's own click has to untick the box, so it is ticked first if the module's
            // settings left it off.
            if (!on(cfg().chkStartVehEnable.get())) click(cfg().chkStartVehEnable.get());
        })
        .holds([] { return !on(cfg().chkStartVehEnable.get()) && !cfg().fraStartConfig->Enabled() && cfg().lblAutonomeComment->Visible(); });
    t.add("frmConfig", "chkStartVehEnable")
        .does("ticked: the start settings usable")
        .holds([] { return on(cfg().chkStartVehEnable.get()) && cfg().fraStartConfig->Enabled() && !cfg().lblAutonomeComment->Visible(); });
    // Forces the box off first, so that the row's click is the one that ticks it whatever the
    // settings were.
    t.add("frmConfig", "chkWithStartOffInput")
        .does("ticked: the start-off input list usable")
        .first([](Program&) { set_box(*FormCtrl1().chkWithStartOffInput, false); })
        .holds([] { return on(*FormCtrl1().chkWithStartOffInput) && FormCtrl1().cboStartOffInput->Enabled(); });
    // Entry 2 is chosen while the list is still usable. Otherwise it might already stand on none,
    // and its return to entry 8 would prove nothing.
    t.add("frmConfig", "chkWithStartOffInput")
        .does("unticked: the list back on none and greyed")
        .first([](Program&) { choose_in_list(*FormCtrl1().cboStartOffInput, 2); })
        .holds([] {
            return !on(*FormCtrl1().chkWithStartOffInput) && FormCtrl1().cboStartOffInput->ListIndex() == 8 &&
                   !FormCtrl1().cboStartOffInput->Enabled();
        });
}

// All three groups use output 1, cboOUT(0). Entry 4 of its list opens the alarm frame, 6 the
// climate frame and 15 the keyless ignition frame, and each group's first row makes that choice
// for the rows after it.
void aux_box_rows(Table& t) {
    // ---- An alarm output ---------------------------------------------------------------------------
    t.add("frmConfig", "optAlarmMode", 1)
        .does("OUT1 as an alarm: the low-voltage alarm takes a battery level")
        .first([](Program&) {
            choose_in_list(cfg().cboOUT(0), 4);
            EXPECT_TRUE(reachable(cfg().optAlarmMode(1))) << "the alarm frame did not open";
        })
        .holds([] { return cfg().optAlarmMode(1).selected() && cfg().txtAlarmBatteryLevel->Enabled(); });
    // Relies on the alarm frame opened above and on the battery level being enabled there, so that
    // its greying is a visible change.
    t.add("frmConfig", "optAlarmMode", 0)
        .does("the other alarm: no battery level")
        .holds([] { return cfg().optAlarmMode(0).selected() && !cfg().txtAlarmBatteryLevel->Enabled(); });

    // ---- A climate output -------------------------------------------------------------------------
    {
        auto tally = std::make_shared<Tally>();
        t.add("frmConfig", "chkClimMode", Every)
            .does("OUT1 as climate: a row ticked frees its settings; without key dependence the next row copies it")
            .first([](Program&) {
                choose_in_list(cfg().cboOUT(0), 6);
                EXPECT_TRUE(reachable(cfg().chkClimMode(0))) << "the climate frame did not open";
                // The copying tested here applies without key dependence, so the box must be off;
                // the row after this one ticks it.
                EXPECT_FALSE(on(cfg().chkPlusKeyless.get()));
            })
            .by([tally](Program&) {
                // Indexes 1 and 3 are the key-dependent rows, off the screen at this stage. They
                // still have values, which the copy check below reads.
                for (int row : {1, 3}) EXPECT_FALSE(seen_on_screen(cfg().chkClimMode(row))) << "key-dependent row " << row;
                for (int row : {0, 2}) {
                    // Unticking first gives both halves of the rule: the settings are seen greyed,
                    // then freed by the click.
                    set_box(cfg().chkClimMode(row), false);
                    tally->check(!row_free(row), QString("climate row %1 unticked keeps its settings free").arg(row));
                    click(cfg().chkClimMode(row));
                    tally->check(on(cfg().chkClimMode(row)) && row_free(row), QString("climate row %1 ticked: settings not free").arg(row));
                    // Row 0 is copied to row 1 and row 2 to row 3, even though the target rows are
                    // hidden.
                    tally->check(on(cfg().chkClimMode(row + 1)), QString("climate row %1 not copied to row %2").arg(row).arg(row + 1));
                }
            })
            .holds(all_held(tally));
    }
    // Rows 2 and 4 in the text are the indexes 1 and 3. The tick stays on for the trigger and
    // immediate stop rows, which work on all four rows.
    t.add("frmConfig", "chkPlusKeyless")
        .does("ticked, key dependence: the key-dependent rows 2 and 4 shown and free")
        .holds([] {
            return on(cfg().chkPlusKeyless.get()) && reachable(cfg().chkClimMode(1)) && reachable(cfg().chkClimMode(3)) &&
                   cFormProcess().Climate_Key_Dependence == 1;
        });
    {
        auto tally = std::make_shared<Tally>();
        t.add("frmConfig", "chkClimTriggerOn", Every)
            .does("a row's trigger ticked: its set delay 0 and greyed; unticked: free again")
            .by([tally](Program&) {
                for (int row = 0; row <= 3; ++row) {
                    // A row's settings are greyed while the row itself is unticked, so it is
                    // ticked before its trigger is clicked. This also leaves all four rows ticked
                    // by the end of the loop.
                    set_box(cfg().chkClimMode(row), true);
                    set_box(cfg().chkClimTriggerOn(row), false);
                    click(cfg().chkClimTriggerOn(row));
                    tally->check(on(cfg().chkClimTriggerOn(row)) && cfg().txtClimSetDelay(row).Text() == "0" &&
                                     !cfg().txtClimSetDelay(row).Enabled(),
                                 QString("climate row %1: the trigger left the set delay").arg(row));
                    // The second click on the same box unticks it, and the set delay must become
                    // editable again.
                    click(cfg().chkClimTriggerOn(row));
                    tally->check(cfg().txtClimSetDelay(row).Enabled(), QString("climate row %1: the set delay stays greyed").arg(row));
                }
            })
            .holds(all_held(tally));
    }
    {
        auto tally = std::make_shared<Tally>();
        t.add("frmConfig", "chkImmediatOff", Every)
            .does("a row's immediate stop ticks alone while the rows depend on the key")
            .by([tally](Program&) {
                // All four boxes are cleared in a loop of their own first, because the count below
                // assumes that none is ticked at the start.
                for (int row = 0; row <= 3; ++row) set_box(cfg().chkImmediatOff(row), false);
                for (int row = 0; row <= 3; ++row) {
                    click(cfg().chkImmediatOff(row));
                    int ticked = 0;
                    for (int r = 0; r <= 3; ++r) ticked += on(cfg().chkImmediatOff(r)) ? 1 : 0;
                    // The boxes stay ticked as the loop advances, so after index 2 exactly 3 may
                    // be on. A click that also copied itself to the next row would give 2 already
                    // at index 0.
                    tally->check(on(cfg().chkImmediatOff(row)) && ticked == row + 1,
                                 QString("climate row %1: the immediate stop changed other rows").arg(row));
                }
            })
            .holds(all_held(tally));
    }
    // Indexes 2 and 3 are the hot rows and 0 and 1 the cold ones. The first cold row must stay
    // enabled, so greying the whole frame would fail here.
    t.add("frmConfig", "optHeatMode", 1)
        .does("heater: the hot rows unticked and greyed")
        .holds([] {
            return cfg().optHeatMode(1).selected() && !on(cfg().chkClimMode(2)) && !cfg().chkClimMode(2).Enabled() &&
                   !on(cfg().chkClimMode(3)) && cfg().chkClimMode(0).Enabled();
        });
    t.add("frmConfig", "optHeatMode", 2)
        .does("cooler: the cold rows unticked and greyed")
        .holds([] {
            return cfg().optHeatMode(2).selected() && !on(cfg().chkClimMode(0)) && !cfg().chkClimMode(0).Enabled() &&
                   !on(cfg().chkClimMode(1)) && cfg().chkClimMode(2).Enabled();
        });
    t.add("frmConfig", "optHeatMode", 3)
        .does("both: every row offered again")
        .holds([] {
            // Only asks that the rows are enabled again; whether they are ticked is left open, as
            // the two modes before have unticked them.
            for (int row = 0; row <= 3; ++row)
                if (!cfg().chkClimMode(row).Enabled()) return false;
            return cfg().optHeatMode(3).selected();
        });
    t.add("frmConfig", "optHeatMode", 0).hidden("the blower mode is not offered on the climate frame");
    // Takes key dependence away again, leaving the box as the climate rows first found it.
    t.add("frmConfig", "chkPlusKeyless")
        .does("unticked: the key-dependent rows hidden and unticked")
        .holds([] {
            return !on(cfg().chkPlusKeyless.get()) && !seen_on_screen(cfg().chkClimMode(1)) && !on(cfg().chkClimMode(1)) &&
                   !on(cfg().chkClimMode(3));
        });

    // ---- A keyless ignition pulse output ------------------------------------------------------------
    t.add("frmConfig", "optKlessIGNActiveMode1")
        .does("OUT1 as keyless ignition pulse, the other activation: no pulse delay")
        .first([](Program&) {
            choose_in_list(cfg().cboOUT(0), 15);
            EXPECT_TRUE(reachable(*FormCtrl1().optKlessIGNActiveMode1)) << "the keyless ignition frame did not open";
        })
        .holds([] {
            // The mode without a delay is tried first, so that the next row can see the delay box
            // and its label come back.
            return FormCtrl1().optKlessIGNActiveMode1->selected() && !seen_on_screen(*FormCtrl1().txtPulseKlessIGNDelay);
        });
    t.add("frmConfig", "optKlessIGNActiveMode0")
        .does("a pulse on activation: its delay shown")
        .holds([] {
            return FormCtrl1().optKlessIGNActiveMode0->selected() && reachable(*FormCtrl1().txtPulseKlessIGNDelay) &&
                   seen_on_screen(*FormCtrl1().lblPulseKlessIGNDelay);
        });
}

void multiplex_box_rows(Table& t) {
    // The expected order is the question 45, answered with OK, and then message 46. The box must
    // be off beforehand, since the row's click has to be the one that ticks it.
    t.add("frmConfig", "chkEnable").on(RF | ST)
        .does("ticked, with the start enabled: the wiring question (45), on OK the wiring done (46), the multiplex settings usable")
        .first([](Program&) { EXPECT_FALSE(on(cfg().chkEnable.get())); })
        .answer(45, forms::vbOK)
        .messages_in_order({45, 46})
        .holds([] { return on(cfg().chkEnable.get()) && cfg().txtResistor->Enabled() && cfg().cmdMTPLValidate->Enabled(); });
    t.add("frmConfig", "chkEnable").on(QK).hidden("the multiplex tab is removed in the quick edition");
}

}  // namespace sweep
