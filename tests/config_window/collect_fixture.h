#pragma once
// The configuration window set up as at start-up, its lists filled with their entries (the
// language tables fill them in the program), and the default image as the current one.
#include "window_fixture.h"

#include "link/default_image.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clscFormProcess.h"
#include "platform/runtime/vb.h"

class CollectTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Release_CollectProcess();
        Release_cFormProcess();
        Program_Settings.Unit_System = 0;
        vb::user_locale().decimal = '.';
        Current_Config = modKestrelOn::Default_Config_Image();
    }
    void TearDown() override {
        Release_CollectProcess();
        Release_cFormProcess();
        Program_Settings.Unit_System = 0;
        vb::user_locale().decimal = '.';
        WindowTest::TearDown();
    }

    // Controls set as start-up sets them: the window's rules (refusals, frame hand-overs) wait.
    template <class Fn>
    static void quietly(Fn fn) {
        Program_State.Initialising = vb::True;
        fn();
        Program_State.Initialising = vb::False;
    }

    static void fill(forms::ComboBox& list, int count) {
        if (list.ListCount() >= count) return;
        list.Clear();
        for (int i = 0; i < count; ++i) list.AddItem(QStringLiteral("E%1").arg(i));
    }

    frmConfig& Window() {
        frmConfig& f = Set_Up_Window();
        clsFormCtrl1& c = FormCtrl1();
        for (int n = 0; n < 4; ++n) fill(f.cboOUT.exists(n) ? f.cboOUT(n) : f.cboOUT.Load(n), 23);
        for (int e = 0; e < 2; ++e) fill(f.cboExtOUT.exists(e) ? f.cboExtOUT(e) : f.cboExtOUT.Load(e), 10);
        fill(*f.cboDevice, 5);
        for (forms::ComboBox* l : {&f.cboPulse.get(), &f.cboAntivolInput.get(), &f.cboAntiStartPort.get(),
                                   &f.cboCLIMInput.get(), &f.cboIdleInput.get(), c.cboStartInput, c.cboStartOffInput,
                                   c.cboSTPUSEInput, c.cboBRAKEInput})
            fill(*l, 9);
        fill(*f.cboStartPort2, 11);
        fill(*c.cboNonRPMInput, 11);
        fill(*f.cboBAT2Channel, 3);
        fill(*f.cboStartOutput, 5);
        fill(*c.cboBRAKEOutput, 5);
        // Relay 1 selected as start-up leaves it (outside start-up a single relay asks for the
        // independence mode).
        Program_State.Initialising = vb::True;
        f.cboDevice->setListIndex(0);
        Program_State.Initialising = vb::False;
        return f;
    }
};
