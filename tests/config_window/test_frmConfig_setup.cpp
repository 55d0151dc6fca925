// The configuration window after its share of start-up: window and page area sizes, the fit to
// the screen, frame colours, the input and anti-theft options, the backup folder commands, and
// every control the window's logic names.
#include "window_fixture.h"

#include "config/rf_globals.h"
#include "platform/forms/forms.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_folder.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The screen height of 20000 leaves ample room, so the full layout is used and nothing is
// shortened. The expected positions build on each other: the page area starts at 200 and is 11000
// wide, which ends at 11200, and the reading panel follows 150 further on at 11350. A change to
// one width therefore moves the values after it.
TEST_F(WindowTest, SetUpPlacesTheReadingPanelAndSizesTheWindow) {
    frmConfig& f = Set_Up_Window(20000);
    EXPECT_DOUBLE_EQ(f.tabConfig->Left(), 200);
    EXPECT_DOUBLE_EQ(f.tabConfig->Top(), 1700);
    EXPECT_DOUBLE_EQ(f.tabConfig->Width(), 11000);
    EXPECT_DOUBLE_EQ(f.tabConfig->Height(), 7700);
    EXPECT_DOUBLE_EQ(f.fraAllReading->Left(), 11350);
    EXPECT_DOUBLE_EQ(f.fraAllReading->Top(), 1700);
    EXPECT_DOUBLE_EQ(f.fsbConfig->Left(), 13860);
    // The client area ends 320 beyond the scroll bar's left edge, 14180 less 13860.
    EXPECT_DOUBLE_EQ(f.ScaleWidth(), 14180);  // the scroll bar and 100 inside the client area
    EXPECT_DOUBLE_EQ(f.Height(), 10912);
    // The whole height of 10912 fits this screen, so there is nothing to scroll.
    EXPECT_FALSE(f.fsbConfig->Visible());
    EXPECT_DOUBLE_EQ(f.fraInfo->Height(), 1200);
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Width(), 10700);
    // The version frame and the transfer progress frame share the same left edge; the progress
    // frame stays hidden after set-up.
    EXPECT_DOUBLE_EQ(f.fraVersion->Left(), f.fraDownUpload->Left());
    EXPECT_FALSE(f.fraDownUpload->Visible());
    EXPECT_DOUBLE_EQ(f.prgLoadParam->Left(), 150);
    EXPECT_DOUBLE_EQ(f.prgLoadParam->Top(), 450);
    EXPECT_EQ(f.fsbConfig->SmallChange(), 1638);
    EXPECT_EQ(f.fsbConfig->LargeChange(), 1638);
    // The vehicle number box centred in its frame.
    EXPECT_DOUBLE_EQ(f.txtnewNserie->Left(), (f.fraNSerie->Width() - f.txtnewNserie->Width()) / 2);
    // Input polarity row, keyless stop row as high as it.
    EXPECT_DOUBLE_EQ(f.chkInpPolar(1).Left(), f.chkInpPolar(0).Left() + f.chkInpPolar(0).Width() + 300);
    // The polarity frame is widened from its design width of 2292 to hold the boxes in a row, each
    // starting 300 after the end of the one before, as checked above for the first two.
    EXPECT_DOUBLE_EQ(f.fraInpPolar->Width(), 10000);
    EXPECT_DOUBLE_EQ(FormCtrl1().fraKlessStopInput->Height(), f.fraInpPolar->Height());
    // Status bar panel 6 reaches 150 past 11000 twips; the menus wait for a module.
    forms::StatusBar::Panel& p5 = f.staTitle->Panels(5);
    // Panel 6 is measured from the right edge of panel 5, so its width depends on the five panels
    // before it. The sum must be 11000 plus 150.
    EXPECT_DOUBLE_EQ(p5.Left() + p5.Width() + f.staTitle->Panels(6).Width(), 11150);
    // The two bars lie one above the other, so equal panel widths keep each title over its value.
    EXPECT_DOUBLE_EQ(f.staKrx->Panels(6).Width(), f.staTitle->Panels(6).Width());
    EXPECT_FALSE(f.mnuUpDownload->Enabled());
    EXPECT_FALSE(f.mnuTools->Enabled());
    // The fourteen frames with blue captions.
    for (forms::Frame* fr : {&f.fraGenConfig.get(), &f.fraInpPolar.get(), &f.fraAllConfig.get(), &f.fraTime.get(),
                             &f.fraAllReading.get(), &f.fraStartConfig.get(), &f.fraAuxOutputs.get(),
                             &f.fraNSerie.get(), &f.fraAutonomeDelay.get(), &f.fraSystemError.get(),
                             &f.fraLEDOptions.get(), &f.fraVersion.get(), &f.fraClimate.get(), &f.fraAntivol.get()})
        EXPECT_EQ(fr->ForeColor(), forms::RGB(0, 0, 255)) << fr->Name().toStdString();
}

// The full height of 10912 does not fit a screen of 9000, so the window takes the screen height
// less the room for the title bar. Part of the content then lies outside, and the scroll bar
// appears to reach it.
TEST_F(WindowTest, ShortScreenShortensTheWindowAndShowsTheScrollBar) {
    frmConfig& f = Set_Up_Window(9000);
    EXPECT_DOUBLE_EQ(f.Height(), 9000 - forms::Screen::TitleRoomHeight());
    EXPECT_TRUE(f.fsbConfig->Visible());
    // The bar starts at the top of the client area and stops 702 short of its bottom. It follows
    // the shortened client height, not the full one.
    EXPECT_DOUBLE_EQ(f.fsbConfig->Height(), f.ScaleHeight() - 702);
    EXPECT_DOUBLE_EQ(f.fsbConfig->Top(), f.ScaleTop());
    EXPECT_TRUE(f.staKrx->Visible());
    EXPECT_TRUE(f.staTitle->Visible());
    // Exactly as high as the screen allows: kept, bar hidden.
    FormCtrl1().Screen_Height = [] { return 10912.0 + forms::Screen::TitleRoomHeight(); };
    // Placing again reads the replaced screen height. The room is now 10912 plus the title room,
    // less that same title room, so exactly 10912. Equality has to count as fitting, and a window
    // shortened before has to grow back to its full height.
    FormCtrl1().Place_Reading_Panel();
    EXPECT_DOUBLE_EQ(f.Height(), 10912);
    EXPECT_FALSE(f.fsbConfig->Visible());
}

// The titles' bar lies on the values' bar, which keeps to the window's bottom.
TEST_F(WindowTest, StatusBarsTitlesAboveValues) {
    frmConfig& f = Set_Up_Window();
    EXPECT_DOUBLE_EQ(f.staTitle->Top() + f.staTitle->Height(), f.staKrx->Top());
    // Measured against the client height, not the outer height, which also includes the title bar
    // and borders.
    EXPECT_DOUBLE_EQ(f.staKrx->Top() + f.staKrx->Height(), f.ScaleHeight());
    EXPECT_EQ(f.staTitle->Panels(1).Text(), "USB");
}

// No run-time control shows on the window itself before a layout has placed it (a stray
// caption-less button sat at the window's top left).
TEST_F(WindowTest, RunTimeControlsOnTheWindowStayHidden) {
    frmConfig& f = Set_Up_Window();
    FormCtrl1().Setup_Controls_KRXCHR(vb::False);
    int run_time = 0;
    for (forms::Control* c : f.Controls()) {
        // Design-time controls have their visibility laid down by the form and menus have no place
        // on the window's surface, so only the controls created while running are examined.
        if (c->design_time() || c->kind() == "Menu") continue;
        ++run_time;
        // Only controls without a container could appear on the window itself. One inside a frame
        // may be visible already, as the button checked below is.
        if (!c->Container()) {
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
        }
    }
    // Makes sure the loop really met the run-time controls. If they were not created or were
    // wrongly marked as design-time, the visibility check would pass without testing anything.
    EXPECT_GE(run_time, 159);
    EXPECT_TRUE(FormCtrl1().cmdAntivolAdvanced->Visible());  // the full view shows it
    EXPECT_EQ(FormCtrl1().cmdAntivolAdvanced->Container(), &f.fraAntivol.get());
}

// Checks the eight-box mask in both directions, then the frame that holds the boxes being swapped
// in and out.
TEST_F(WindowTest, FastIdlingInputMask) {
    frmConfig& f = Set_Up_Window();
    clsFormCtrl1& c = FormCtrl1();
    // 0xA5 is 1010 0101 in binary, so boxes 0, 2, 5 and 7 are ticked and 1, 3, 4 and 6 are clear.
    // The pattern reads the same in both directions, so the loop's shift by i ties bit to box
    // number only as far as this value can.
    c.set_FID_Input_Configuration(0xA5);
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(f.ctl(QStringLiteral("chkFIDInputs%1").arg(i)).Value(), (0xA5 >> i) & 1) << i;
    EXPECT_EQ(c.FID_Input_Configuration(), 0xA5);
    // Zero must clear the boxes ticked before, not just leave out setting them.
    c.set_FID_Input_Configuration(0);
    EXPECT_EQ(c.FID_Input_Configuration(), 0);
    // Each box under its input's selection box.
    EXPECT_DOUBLE_EQ(f.ctl(QStringLiteral("chkFIDInputs3")).Left(), f.chkInput(3).Left());
    // Shown below the input frame in place of the analog and combination frames; hidden again
    // where it was.
    f.cmdShowFIDInputs_Click();
    // The click is a toggle, and this flag holds which of the two views is on.
    EXPECT_EQ(c.ShowFID_Enabled, vb::True);
    EXPECT_TRUE(c.fraFIDInputs->Visible());
    EXPECT_FALSE(f.fraANInputs->Visible());
    EXPECT_FALSE(f.fraCombinInputs(1).Visible());
    // The frame's top is the bottom edge of the input frame, so no gap is left between them.
    EXPECT_DOUBLE_EQ(c.fraFIDInputs->Top(), f.fraInputPos->Top() + f.fraInputPos->Height());
    const double top = c.fraFIDInputs->Top();
    // Moving the input frame makes a second placement visible. If hiding computed the position
    // again, the top would follow the input frame; it has to stay at the value saved above.
    f.fraInputPos->setTop(0);
    f.cmdShowFIDInputs_Click();
    EXPECT_FALSE(c.fraFIDInputs->Visible());
    EXPECT_TRUE(f.fraANInputs->Visible());
    EXPECT_TRUE(f.fraCombinInputs(0).Visible());
    EXPECT_DOUBLE_EQ(c.fraFIDInputs->Top(), top);
}

// Unfolding computes a new height, and folding must give back the saved one exactly, without drift
// from rounding or from adding and subtracting.
TEST_F(WindowTest, AntiTheftFrameFoldsBackToItsExactHeight) {
    frmConfig& f = Set_Up_Window();
    clsFormCtrl1& c = FormCtrl1();
    EXPECT_EQ(f.cmdATVAdvanced, c.cmdAntivolAdvanced);  // the window's second name for the button
    const double folded = f.fraAntivol->Height();
    // The remembered height is compared at single precision here, while the frame's own height is
    // compared as a double once it has been folded back.
    EXPECT_FLOAT_EQ(c.Antivol_Folded_Height(), folded);
    // The unfolded height is taken from where this box stands, so moving it shows that the value
    // is computed and not fixed. With the top at 2000 the frame becomes 2000 + 252 + 150 = 2402
    // high.
    c.txtAntvWinterDelayMins->setTop(2000);
    c.cmdAntivolAdvanced->press();
    EXPECT_EQ(c.Antivol_Unfolded(), vb::True);
    EXPECT_DOUBLE_EQ(f.fraAntivol->Height(), 2000 + 252 + 150);
    c.cmdAntivolAdvanced->press();
    EXPECT_EQ(c.Antivol_Unfolded(), vb::False);
    EXPECT_DOUBLE_EQ(f.fraAntivol->Height(), folded);
    // While start-up runs the button does nothing.
    Program_State.Initialising = vb::True;
    // The frame is folded at this point, so a press that worked would raise it to 2402. The
    // unchanged height shows that the press was ignored.
    c.cmdAntivolAdvanced->press();
    EXPECT_DOUBLE_EQ(f.fraAntivol->Height(), folded);
}

// Two independent toggles: the keyless stop inputs trade places with the main outputs frame, and
// the brake section enlarges the auxiliary outputs frame.
TEST_F(WindowTest, KeylessStopInputsAndBrakeFrameToggle) {
    frmConfig& f = Set_Up_Window();
    clsFormCtrl1& c = FormCtrl1();
    // A position unlike the others, so that the checks for 300 and 4000 show the stop input frame
    // taking over the outputs frame's place.
    f.fraGenConfig->Move(300, 4000);
    f.fraGenConfig->setVisible(true);
    f.cmdShowKlessStopInput_Click();
    EXPECT_TRUE(c.fraKlessStopInput->Visible());
    EXPECT_FALSE(f.fraGenConfig->Visible());
    EXPECT_DOUBLE_EQ(c.fraKlessStopInput->Left(), 300);
    EXPECT_DOUBLE_EQ(c.fraKlessStopInput->Top(), 4000);
    // The second click reverses the swap, so the two frames are not shown over each other.
    f.cmdShowKlessStopInput_Click();
    EXPECT_FALSE(c.fraKlessStopInput->Visible());
    EXPECT_TRUE(f.fraGenConfig->Visible());

    // The brake section opens below the outputs; the transfer buttons follow the frame.
    f.cmdShowBrakeFrame_Click();
    // The width is set by the last output box, number 3, plus a margin of 150.
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Width(), f.cboOUT(3).Left() + f.cboOUT(3).Width() + 150);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), c.fraBRAKEOutput->Top() + c.fraBRAKEOutput->Height() + 100);
    // The buttons hang on the resized frame, so the height and width must be settled first.
    // Download lies 150 below the frame with its right edge on the frame's right edge, and upload
    // ends 200 to the left of download on the same line.
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), f.fraAuxOutputs->Top() + f.fraAuxOutputs->Height() + 150);
    EXPECT_DOUBLE_EQ(f.cmdDownload->Left() + f.cmdDownload->Width(), f.fraAuxOutputs->Left() + f.fraAuxOutputs->Width());
    EXPECT_DOUBLE_EQ(f.cmdUpload->Left() + f.cmdUpload->Width() + 200, f.cmdDownload->Left());
    EXPECT_DOUBLE_EQ(f.cmdUpload->Top(), f.cmdDownload->Top());
    f.cmdShowBrakeFrame_Click();
    // With the section closed the frame ends 100 below the first extended output box, no longer
    // below the brake frame.
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), f.cboExtOUT(0).Top() + f.cboExtOUT(0).Height() + 100);
}

// The tick box and the input list drive each other: ticking selects the "none" entry, and
// selecting anything else clears the tick. The idle reset box is usable only while the tick is
// set.
TEST_F(WindowTest, AntiTheftWithoutInput) {
    frmConfig& f = Set_Up_Window();
    clsFormCtrl1& c = FormCtrl1();
    // Fills entries 0 to 7 with INP0 to INP7 and entry 8 with the dash, which stands for no input.
    // The index 8 used below depends on this order.
    for (int i = 0; i <= 8; ++i) f.cboAntivolInput->AddItem(i < 8 ? QStringLiteral("INP%1").arg(i) : "-");
    EXPECT_FALSE(c.chkAntvResetIdle->Enabled());
    // Setting the value from code runs the box's Click handling, which moves the list to 8 and
    // enables the reset box.
    c.chkAntivolNoInput->setValue(1);
    EXPECT_EQ(f.cboAntivolInput->ListIndex(), 8);
    EXPECT_TRUE(c.chkAntvResetIdle->Enabled());
    // Ticked so that the clearing below can be seen; a box that was already clear would prove only
    // the disabling.
    c.chkAntvResetIdle->setValue(1);
    // An input chosen: the box cleared, whose Click disables and clears the reset box.
    f.cboAntivolInput->setListIndex(3);
    EXPECT_EQ(c.chkAntivolNoInput->Value(), 0);
    EXPECT_FALSE(c.chkAntvResetIdle->Enabled());
    EXPECT_EQ(c.chkAntvResetIdle->Value(), 0);
    // No entry selected clears it too; the "none" entry leaves it.
    c.chkAntivolNoInput->setValue(1);
    f.cboAntivolInput->setListIndex(-1);
    EXPECT_EQ(c.chkAntivolNoInput->Value(), 0);
    c.chkAntivolNoInput->setValue(1);
    // Ticking has already moved the list to 8, so this selects the same entry once more. The
    // "none" entry agrees with the tick, which therefore has to stay.
    f.cboAntivolInput->setListIndex(8);
    EXPECT_EQ(c.chkAntivolNoInput->Value(), 1);
}

// The acquisition box locks the role boxes of outputs 0 and 1 while multiplex is on, and those of
// all four outputs while it is off.
TEST_F(WindowTest, AcquisitionModeLocksTheRoleBoxes) {
    frmConfig& f = Set_Up_Window();
    clsFormCtrl1& c = FormCtrl1();
    // Multiplex on as a shown record sets it (the user's tick asks for the start configuration).
    Program_State.Initialising = vb::True;
    f.chkEnable->setValue(1);
    // The flag is held only around the multiplex change. It has to be off again before the
    // acquisition box is set, so that the box is handled as in normal use.
    Program_State.Initialising = vb::False;
    // Outputs 2 and 3 are given opposite states, so a handler that wrongly enabled or disabled
    // both would change one of them.
    f.chkRelActive(2).setEnabled(true);
    f.chkRelActive(3).setEnabled(false);
    c.chkAcquiMode->setValue(1);
    for (int i = 0; i <= 1; ++i) {
        EXPECT_FALSE(f.chkRelActive(i).Enabled()) << i;
        EXPECT_FALSE(f.chkAsAccessory(i).Enabled()) << i;
        EXPECT_FALSE(f.chkStartRelay(i).Enabled()) << i;
    }
    EXPECT_TRUE(f.chkRelActive(2).Enabled());
    EXPECT_FALSE(f.chkRelActive(3).Enabled());
    // Grey frees them as clear does; with multiplex off all four follow.
    c.chkAcquiMode->setValue(2);
    // The value 2 is the grey, undetermined state. Only 1 locks the boxes, so a test for "not
    // zero" in the handler would fail here.
    EXPECT_TRUE(f.chkRelActive(0).Enabled());
    Program_State.Initialising = vb::True;
    f.chkEnable->setValue(0);
    Program_State.Initialising = vb::False;
    c.chkAcquiMode->setValue(1);
    EXPECT_FALSE(f.chkRelActive(3).Enabled());
    c.chkAcquiMode->setValue(0);
    // Output 3 was disabled by hand further up. Its becoming enabled when the box is cleared shows
    // that, without multiplex, the acquisition box governs it too.
    EXPECT_TRUE(f.chkRelActive(3).Enabled());
}

// Each setter is followed by its getter, and the value must survive the round trip through the
// controls.
TEST_F(WindowTest, RoleAndOptionMasks) {
    Set_Up_Window();
    clsFormCtrl1& c = FormCtrl1();
    // 0x0A sets bits 1 and 3, and the 0x05 used for the next mask sets bits 0 and 2. With no bit
    // in common, a getter that read the wrong row of boxes would give a different number.
    c.set_AsIGN_Config(0x0A);
    EXPECT_EQ(c.AsIGN_Config(), 0x0A);
    c.set_EquipmentRelay_Config(0x05);
    EXPECT_EQ(c.EquipmentRelay_Config(), 0x05);
    // Bits 0 and 7 are the two ends of an eight-bit mask, where a loop that starts late or stops
    // early would lose one.
    c.set_Keyless_StopInputs_Configuration(0x81);
    EXPECT_EQ(c.Keyless_StopInputs_Configuration(), 0x81);
    // The values 0 to 3 are all the combinations of two bits.
    for (int v = 0; v <= 3; ++v) {
        c.set_KeylessOption_Input(static_cast<vb::Byte>(v));
        EXPECT_EQ(c.KeylessOption_Input(), v);
    }
}

// The backup (simulation) folder commands: nothing while start-up runs; the choice of an
// existing tree, with its trace line and the scan status; the creation asks first.
TEST_F(WindowTest, BackupFolderCommands) {
    frmConfig& f = Set_Up_Window();
    ASSERT_TRUE(QDir().mkpath(paths::sub_folder("Temp")));
    // Stands in for the network root. The folder and the tree created in it are removed when this
    // object goes out of scope.
    QTemporaryDir network;
    const QString root = network.path();
    // Reads the log afresh at each call, so a check sees the lines written up to that moment. A
    // log that does not exist yet counts as empty text, which the first check relies on.
    auto trace = [] {
        return textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()).join('\n');
    };
    // Supplies the answers to file dialogs and records message boxes, so nothing waits for a user.
    // An answer has to be queued before the press that asks for it.
    forms::ScriptedAnswerer answers;
    Program_State.Initialising = vb::True;
    f.mnuSetFdr->press();
    f.mnuCreateFdr->press();
    EXPECT_TRUE(answers.files.empty());
    EXPECT_FALSE(trace().contains("dossier simulation"));
    Program_State.Initialising = vb::False;

    // Choosing a root without the tree: message 129, nothing written.
    answers.push_file(QDir(root).filePath("KRX_bckfolder.dat"));
    f.mnuSetFdr->press();
    // Asserted, because the count of one is the base for the later check that no further message
    // appeared.
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(modRFProcess::Network_Folder_File_Path()));
    EXPECT_TRUE(trace().contains("Configurer le dossier simulation"));

    // Creating: cancelled leaves everything; chosen makes the tree and the choice file.
    answers.push_file_cancel();
    // The trace line is written although the dialog is cancelled, so a line in the log does not
    // mean that a folder was created.
    f.mnuCreateFdr->press();
    EXPECT_FALSE(QFileInfo::exists(modRFProcess::Network_Folder_File_Path()));
    EXPECT_TRUE(trace().contains(QString::fromUtf8("Vérifier le dossier simulation")));
    // Only the folder of the chosen file counts: the name any.dat does not exist, and the root
    // path comes out as the folder alone.
    answers.push_file(QDir(root).filePath("any.dat"));
    f.mnuCreateFdr->press();
    EXPECT_TRUE(modRFProcess::Backup_Tree_Exists(root));
    EXPECT_EQ(Network_Folder.Root_Path, root);
    EXPECT_EQ(Network_Folder.Enabled, vb::False);
    // Creating saves the choice as well, so the file must exist before the tree is chosen again.
    ASSERT_TRUE(QFileInfo::exists(modRFProcess::Network_Folder_File_Path()));

    // Choosing the tree now: the setting written again, still the publishing side.
    Network_Folder = Network_Folder_Setting{};
    answers.push_file(QDir(root).filePath("KRX_bckfolder.dat"));
    f.mnuSetFdr->press();
    // The setting in memory was blanked just before, so the root can only have come from this
    // command.
    EXPECT_EQ(Network_Folder.Root_Path, root);
    EXPECT_EQ(Network_Folder.Valid, vb::True);
    // Still the single message from the first attempt: neither creating the tree nor choosing it
    // afterwards raised another.
    EXPECT_EQ(answers.msgboxes.size(), 1u);
    // Read back from disk, to show that the saved choice agrees with the one in memory.
    EXPECT_EQ(modRFProcess::Read_Network_Folder_File().Root_Path, root);
}

// Quit unloads the window; the per-tab download does nothing during start-up and closes the
// command bracket without a link.
TEST_F(WindowTest, QuitAndPerTabDownload) {
    frmConfig& f = Set_Up_Window();
    Program_State.Connected = vb::False;
    Program_State.Initialising = vb::True;
    // Taken before the press, because the start-up case is about leaving the state as it was,
    // whichever value that is.
    const vb::Boolean before = modKestrelOn::Commands_Enabled();
    f.cmdDownload->press();
    EXPECT_EQ(modKestrelOn::Commands_Enabled(), before);
    Program_State.Initialising = vb::False;
    f.cmdDownload->press();
    // Commands are disabled while a transfer runs and must be enabled again at its end. Without a
    // link the transfer stops early, and that way out has to enable them too, or the window would
    // stay locked.
    EXPECT_EQ(modKestrelOn::Commands_Enabled(), vb::True);
    f.mnuFileQuit->press();
    // The form object outlives its unloading, so the reference may still be asked for its state.
    EXPECT_FALSE(f.is_loaded());
}

// Every control that the window's logic and layouts name is found under that name (a family
// by its element 0): the form and the factory cannot drift from the code that uses them.
const char* const Named_By_The_Logic[] = {
    "cboAntiStartPort", "cboAntivolInput", "cboAppMode", "cboBAT2Channel", "cboBRAKEInput",
    "cboBRAKEOutput", "cboCLIMInput", "cboDevice", "cboExtOUT", "cboIdleInput", "cboNonRPMInput",
    "cboOUT", "cboPulse", "cboSTPUSEInput", "cboStartInput", "cboStartOffInput", "cboStartOutput",
    "cboStartPort2", "chk2ndDelayEnable", "chkAINPInvert", "chkANInp", "chkANTVSwitch",
    "chkAcquiMode", "chkAntiStartReset", "chkAntivolNoInput", "chkAntvDelay2MMode",
    "chkAsAccessory", "chkAsIGNREL", "chkAsIGNREL0", "chkAsIGNREL3", "chkClimMode",
    "chkClimTriggerOn", "chkClimUseText", "chkEnable", "chkEquipmentREL", "chkEquipmentREL0",
    "chkEquipmentREL3", "chkFIDInputs", "chkFIDInputs0", "chkFIDInputs7", "chkHoodInversion",
    "chkHotStartByText", "chkImmediatOff", "chkInpInvert", "chkInpPolar", "chkInput",
    "chkInvStarterNO", "chkKeylessBlinking", "chkKeylessOption0", "chkKeylessOption1",
    "chkKlessStopInput", "chkKlessStopInput0", "chkKlessStopInput7", "chkOrLogic", "chkPlusKeyless",
    "chkPulseInpStart", "chkPulseInpStop", "chkRelActive", "chkShowResValue",
    "chkStartPort2Inversion", "chkStartRelay", "chkStartVehEnable", "chkStarterNOActive",
    "chkStopANInput", "chkStopInput", "chkUseWithExtSensor", "chkVDNCoolingStart",
    "chkWithStartOffInput", "cmdAPPUpload", "cmdAlarmSave", "cmdAntivolAdvanced", "cmdAppMode",
    "cmdDoorLockOK", "cmdDownload", "cmdLEDSave", "cmdMTPLValidate", "cmdReset", "cmdResetAll",
    "cmdResetIdl", "cmdShowBrakeFrame", "cmdShowFIDInputs", "cmdShowKlessStopInput", "cmdUpload",
    "dlgConfig", "fraANInputs", "fraAlarm", "fraAllConfig", "fraAllReading", "fraAntiStart",
    "fraAntivol", "fraAppMode", "fraAutonomeDelay", "fraAuxOutputs", "fraBRAKEApp",
    "fraBRAKEOutput", "fraCLIMConfig", "fraChargingDelay", "fraClimStart", "fraClimate",
    "fraCombinInputs", "fraControlsInfo", "fraDevice", "fraFIDDelay", "fraGenConfig", "fraIdlTime",
    "fraInfo", "fraInpPolar", "fraInputPos", "fraInvisibleBox", "fraKeylessAntivol",
    "fraKlessStopInput", "fraLEDOptions", "fraMTPLex", "fraMotorRotation", "fraMultiplex",
    "fraNSerie", "fraNonRPMInputt", "fraNone", "fraNone2", "fraPulse", "fraPulseKlessIGN",
    "fraRelayBoost", "fraSTPDelay", "fraSTPULSE", "fraStartConditions", "fraStartConfig",
    "fraStartDuration", "fraStartOutput2", "fraStartVolt2", "fraStarterNO", "fraSystemError",
    "fraTMRDelay", "fraTempC", "fraTime", "fraVDNIdlingReset", "fraVdrStartConfig", "fraVersion",
    "fsbConfig", "lbl2ndDelayUnit", "lblAINPInvers", "lblAINPLimit", "lblAINPSelect",
    "lblAINPSignal", "lblANTVElapsedTitle", "lblAntivolDelay", "lblAsAccessory", "lblAsIGNREL",
    "lblAutonomeComment", "lblAutonomeMode", "lblAuxOut", "lblClimTCold", "lblClimTHot",
    "lblClimTMaxMinus", "lblClimTminPlus", "lblClimVreadDisablingTime", "lblControlsHeader",
    "lblControlsInfo", "lblDutyIn", "lblEquipmentREL", "lblFIDInputs", "lblGreaterSign",
    "lblIdlTime", "lblIdleTempC", "lblIdleTotalTime", "lblInpInvers", "lblInpPolComment",
    "lblInpPolar", "lblInpSelect", "lblInpSignal", "lblInputHint", "lblInputHint0", "lblInputHint5",
    "lblInputName", "lblInputName0", "lblInputName4", "lblInputName5", "lblKlessStopInput",
    "lblMultiplexRelays", "lblNResp", "lblPulseKlessIGNDelay", "lblRelSelect", "lblRelSignal",
    "lblRelWireColor", "lblRelay", "lblRelayNo", "lblResistor", "lblSTTemperatureMax",
    "lblSTTemperatureMin", "lblStartRelay", "lblStartTemp", "lblStartWithText", "lblStopHint",
    "lblStopInput", "lblTSigne", "lblTimeSeparate", "lblTintHyste", "lblVAINP",
    "lblVDNAntitheftDelayUnit", "lblVDNIdleLimit", "lblVDNOut", "lblVDNOut0", "lblVDNOut2",
    "lblVDNOut3", "lblVDNRelConnection", "lblVDNRelConnection0", "lblVDNRelConnection3",
    "lblVDNRelConnectionTitle", "lblVDNTColdLim", "lblVehNSerie", "lblVersion", "lblWireColorTitle",
    "mnuAnaIDLE", "mnuBar3", "mnuCOMDignostic", "mnuConnect", "mnuDowload", "mnuFTDIPort",
    "mnuFile", "mnuFileFTP", "mnuFileNew", "mnuFileOpen", "mnuFileQuit", "mnuFileSave",
    "mnuFileSaveAs", "mnuFirmwareUpgrade", "mnuInstallDate", "mnuInterface", "mnuLanguageSelect",
    "mnuLangue", "mnuList", "mnuPriorityMode", "mnuProgramming", "mnuRFApplicaton", "mnuSetCom",
    "mnuSettings", "mnuShowFullVersion", "mnuStatus", "mnuTermCalib", "mnuTools", "mnuUnit",
    "mnuUnitSystem", "mnuUpDownload", "mnuUpload", "mnuView", "mnuViewMode", "optAlarmMode",
    "optHeatMode", "optKlessIGNActiveMode0", "optKlessIGNActiveMode1", "optLedActivity",
    "optTMRDelay", "shpAuxOutput2", "shpHoodSignal", "shpKeylessSwitch", "shpPicInput",
    "shpRelState", "staKrx", "staTitle", "tabConfig", "tmrKeyReading", "txtAINPLimit",
    "txtAlarmBatteryLevel", "txtAlarmDutyCycle", "txtAlarmNumPeriods", "txtAlarmPeriod",
    "txtAntvDelay2MSecs", "txtAntvWinterTemp", "txtAutoHysteresis", "txtAutonomeDelay",
    "txtChargingDelay", "txtClimActiDelay", "txtClimDeactiDelay", "txtClimSetDelay", "txtClimTCold",
    "txtClimTHot", "txtClimTMaxMinus", "txtClimTminPlus", "txtClimVreadDisablingTime",
    "txtColdStartText", "txtColdTemp", "txtDIPSW", "txtDutyIn", "txtDutyOut", "txtFIDDelay",
    "txtHotStartText", "txtIdleSpeed", "txtNumTry", "txtPulseKlessIGNDelay", "txtRelayBoostDelay",
    "txtResistor", "txtSTPDelay", "txtSTTemperatureMax", "txtSTTemperatureMin", "txtStartDelay",
    "txtStartDuration", "txtStartRotation", "txtStartVoltage", "txtStartVoltage2",
    "txtStarterLimit", "txtTMRDelay", "txtTmaxErr", "txtTminErr", "txtTryPeriod", "txtVDNStopTin",
    "txtdDelay", "txtloBATDelay", "txtnewNserie",
};

TEST_F(WindowTest, EveryControlTheLogicNamesResolves) {
    // Set up, not merely loaded, because the list also names controls created at run time, such as
    // cmdAntivolAdvanced.
    frmConfig& f = Set_Up_Window();
    for (const char* raw : Named_By_The_Logic) {
        const QString name = QString::fromLatin1(raw);
        // A name may be a single control, a control array, or a family of separate controls with
        // the number in the name. For chkFIDInputs the last attempt looks for chkFIDInputs0.
        const bool found = f.find_control(name) || !f.array_indexes(name).empty() ||
                           f.find_control(name + QLatin1Char('0'));
        // EXPECT lets the loop go on, so one run lists all the names that do not resolve.
        EXPECT_TRUE(found) << raw;
    }
}

}  // namespace
