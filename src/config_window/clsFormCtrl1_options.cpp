// clsFormCtrl1: the input and anti-theft option controls (fast-idling inputs, advanced and
// winter anti-theft controls, the deactivation-timer frame of OUT1), their routines, and the
// properties that read and write the role and option boxes as bit masks.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config_window/frmConfig.h"
#include "shell/clsTools.h"

#include <algorithm>

using namespace forms;
using namespace formctrl1;

namespace {

// Bit i of the result stands for boxes[i]. A null entry, an unchecked box and a grey box (Value 2)
// all give 0. With boxes 0 and 3 checked the result is 1 + 8 = 9. A byte has room for eight boxes,
// so count must not exceed 8.
vb::Byte mask_of(const CheckBox* const* boxes, int count) {
    int mask = 0;
    for (int i = 0; i < count; ++i)
        if (boxes[i] && boxes[i]->Value() == 1) mask |= 1 << i;
    return static_cast<vb::Byte>(mask);
}

// The reverse of mask_of: each existing box is written, so a 0 bit unchecks its box. Mask 9 with
// count 4 checks boxes 0 and 3 and unchecks 1 and 2; bits from count upwards are ignored.
void set_mask(CheckBox* const* boxes, int count, vb::Byte mask) {
    for (int i = 0; i < count; ++i)
        if (boxes[i]) boxes[i]->setValue((mask >> i) & 1);
}

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

void clsFormCtrl1::Create_Antivol_Advanced_Controls() {
    // The controls get captions, widths and start texts here but no Move, so they still have to be
    // arranged in fraAntivol before Adjust_Antivol_Frame can measure the lowest field.
    frmConfig& f = *form_;
    Frame& antivol = f.fraAntivol;
    cmdAntivolAdvanced = &make<CommandButton>(f, "cmdAntivolAdvanced", &antivol);
    Set_Object_Caption(*cmdAntivolAdvanced, vb::True, vb::False, "V");
    cmdAntivolAdvanced->setWidth(cmdAntivolAdvanced->Height());
    // The three helpers return references because the caller keeps the address of the new control
    // in a member.
    auto box = [&](const char* name, const QString& caption, float width) -> CheckBox& {
        CheckBox& c = make<CheckBox>(f, name, &antivol);
        Set_Object_Caption(c, vb::False, vb::True, caption);
        c.setWidth(width);
        return c;
    };
    auto text = [&](const char* name, const char* value, float width) -> TextBox& {
        TextBox& t = make<TextBox>(f, name, &antivol);
        t.setWidth(width);
        t.setText(QString::fromLatin1(value));
        // In VB's alignment values 1 is right-justified, 0 left and 2 centred.
        t.setAlignment(1);
        return t;
    };
    auto label = [&](const char* name, const QString& caption) -> Label& {
        Label& l = make<Label>(f, name, &antivol);
        l.setCaption(caption);
        l.setWidth(1600);
        return l;
    };
    chkAntvDelay2MMode = &box("chkAntvDelay2MMode", "Antivol Delay Mode", 2240);
    txtAntvDelay2MSecs = &text("txtAntvDelay2MSecs", "120", 600);
    chkQuickAntivol = &box("chkQuickAntivol", "Antivol rapide", 1600);
    chkAntivolNoInput = &box("chkAntivolNoInput", "Automatique", 1600);
    chkAntvResetIdle = &box("chkAntvResetIdle", "Reset Idle", 2000);
    // Starts disabled to agree with chkAntivolNoInput, which starts out unticked;
    // Update_Antitheft_Input enables the box once that one is ticked.
    chkAntvResetIdle->setEnabled(false);
    lblAntvWinterTitle = &make<Label>(f, "lblAntvWinterTitle", &antivol);
    Set_Object_Caption(*lblAntvWinterTitle, vb::True, vb::True, "Winter Parameters");
    lblAntvWinterTitle->setWidth(1600);
    lblAntvWinterTemp = &label("lblAntvWinterTemp", QString::fromUtf8("Tempe. (°C)"));
    txtAntvWinterTemp = &text("txtAntvWinterTemp", "-200", 600);
    lblAntvWinterDelay = &label("lblAntvWinterDelay", QString::fromUtf8("Délai (HH:MM)"));
    txtAntvWinterDelayHrs = &text("txtAntvWinterDelayHrs", "00", 350);
    txtAntvWinterDelayMins = &text("txtAntvWinterDelayMins", "00", 350);
}

void clsFormCtrl1::Create_FID_Input_Controls() {
    frmConfig& f = *form_;
    // Null entries are skipped by mask_of and set_mask, so the mask property can be used even
    // while some boxes are not made yet.
    chkFIDInputs.fill(nullptr);
    fraFIDInputs = &make<Frame>(f, "fraFIDInputs", &f.fraAllConfig.get());
    fraFIDInputs->setFontBold(true);
    Tools().Set_BoxSize(*fraFIDInputs, static_cast<float>(f.fraInputPos->Width()), 800);
    lblFIDInputs = &make<Label>(f, "lblFIDInputs", fraFIDInputs);
    lblFIDInputs->setVisible(true);
    Set_Object_Caption(*lblFIDInputs, vb::True, vb::True, QString::fromUtf8("Accélération"));
    Tools().Set_BoxSize(*lblFIDInputs, 1200, 400);
    lblFIDInputs->Move(120, 300);
    for (int i = 0; i <= 7; ++i) {
        CheckBox& c = make<CheckBox>(f, QStringLiteral("chkFIDInputs%1").arg(i), fraFIDInputs);
        c.setVisible(true);
        c.setFontBold(false);
        c.setFontItalic(false);
        Tools().Set_BoxSize(c, 876, 300);
        c.setCaption(QString());
        // Each box takes its Left from the digital input of the same index, so both frames show
        // input i in the same column.
        c.Move(f.chkInput(i).Left(), lblFIDInputs->Top());
        chkFIDInputs[i] = &c;
    }
}

// The frame's contents are created and sized first, then chained from optTMRDelay[0], and the
// frame is fitted around them at the end. Each placing call reads the position of the control
// before it, so the order matters.
void clsFormCtrl1::Create_TMR_Delay_Frame() {
    frmConfig& f = *form_;
    fraTMRDelay = &make<Frame>(f, "fraTMRDelay", nullptr);
    Set_Object_Caption(*fraTMRDelay, vb::True, vb::False,
                       QString::fromUtf8("Sortie avec minuterie de désactivation (OUT 1)"));
    Tools().Set_BoxSize(*fraTMRDelay, static_cast<float>(f.fraAuxOutputs->Width()), 800);
    fraTMRDelay->Move(160, 200);
    fraTMRDelay->setForeColor(Pure_Blue);
    lblTMRDelay = &make<Label>(f, "lblTMRDelay", fraTMRDelay);
    lblTMRDelay->setCaption(QString::fromUtf8("Délai de désactivation (min)"));
    lblTMRDelay->setWidth(2550);
    lblTMRDelay->setVisible(true);
    txtTMRDelay = &make<TextBox>(f, "txtTMRDelay", fraTMRDelay);
    txtTMRDelay->setText("0");
    txtTMRDelay->setAlignment(1);
    txtTMRDelay->setWidth(588);
    txtTMRDelay->setVisible(true);
    for (int i = 0; i <= 1; ++i) {
        OptionButton& o = make<OptionButton>(f, QStringLiteral("optTMRDelay%1").arg(i), fraTMRDelay);
        // Wide enough for "Moteur-Arrêt" beside its button in the window's font (1200 cut it).
        o.setWidth(1400);
        o.setVisible(true);
        optTMRDelay[i] = &o;
    }
    // Gives the pair a definite start: DisableTimer_Mode reads 0 until the other button is chosen.
    optTMRDelay[0]->setValue(vb::True);
    optTMRDelay[0]->Move(150, 300);
    Tools().PlaceHorizontal(*optTMRDelay[0], *optTMRDelay[1], 50);
    Tools().PlaceVertical(*optTMRDelay[0], *lblTMRDelay, 150);
    Tools().PlaceHorizontal(*lblTMRDelay, *txtTMRDelay, 150);
    Tools().Set_ObjectSize(*fraTMRDelay, *txtTMRDelay, *txtTMRDelay, 150, 150);
}

// ---- Routines -----------------------------------------------------------------------------------

void clsFormCtrl1::Enabling_Selection_Devices() {
    frmConfig& f = *form_;
    // A chkAcquiMode that has not been created counts as unticked, which leaves the relay boxes
    // enabled.
    const bool enabled = !chkAcquiMode || chkAcquiMode->Value() != 1;
    const bool multiplex = f.chkEnable->Value() == 1;
    // With both chkAcquiMode and chkEnable ticked, the boxes at indexes 0 and 1 are disabled here
    // while those at 2 and 3 keep their state.
    for (int i = 0; i <= 3; ++i) {
        if (i >= 2 && multiplex) continue;  // the multiplex rule keeps relays 3 and 4 as it set them
        f.chkRelActive(i).setEnabled(enabled);
        f.chkAsAccessory(i).setEnabled(enabled);
        f.chkStartRelay(i).setEnabled(enabled);
    }
}

// Swaps fraFIDInputs with the analog and combination frames, which share the space under the
// digital inputs. The place is worked out again at each showing, because the page layouts can move
// or resize fraInputPos.
void clsFormCtrl1::Show_Idle_Inputs(vb::Boolean show) {
    frmConfig& f = *form_;
    const bool on = show != vb::False;
    fraFIDInputs->setVisible(on);
    f.fraANInputs->setVisible(!on);
    f.fraCombinInputs(0).setVisible(!on);
    f.fraCombinInputs(1).setVisible(!on);
    if (on) fraFIDInputs->Move(f.fraInputPos->Left(), f.fraInputPos->Top() + f.fraInputPos->Height());
    // The compact view keeps the analog and combination frames hidden (they would show as a
    // strip of clipped captions under the digital inputs) and fits its page to what it shows.
    if (Compact_Shown != vb::False) Arrange_Relay_Page_View(vb::True);
}

// Bit i is chkFIDInputs[i]; the eight boxes use the whole byte.
vb::Byte clsFormCtrl1::FID_Input_Configuration() const { return mask_of(chkFIDInputs.data(), 8); }
void clsFormCtrl1::set_FID_Input_Configuration(vb::Byte mask) { set_mask(chkFIDInputs.data(), 8, mask); }

void clsFormCtrl1::Adjust_Antivol_Frame() {
    Frame& antivol = form_->fraAntivol;
    // This is a toggle: each call flips the state, so calling it twice brings the frame back to
    // where it was.
    Antivol_Advanced_Shown = vb::B(Antivol_Advanced_Shown == vb::False);
    if (Antivol_Advanced_Shown == vb::False)
        antivol.setHeight(Antivol_Frame_Height);
    else
        antivol.setHeight(txtAntvWinterDelayMins->Top() + txtAntvWinterDelayMins->Height() + 150);
}

// Brings the input list and chkAntvResetIdle in line with chkAntivolNoInput. Unticking that box
// leaves the list's selection as it is.
void clsFormCtrl1::Update_Antitheft_Input() {
    if (chkAntivolNoInput->Value() == 1) {
        ComboBox& list = form_->cboAntivolInput;
        // Index 8 is the ninth entry; the count check avoids selecting it in a list that is not
        // filled that far.
        if (list.ListCount() > 8) list.setListIndex(8);
        chkAntvResetIdle->setEnabled(true);
    } else {
        chkAntvResetIdle->setEnabled(false);
        // Cleared as well as disabled, so a greyed-out box cannot go on reporting a ticked option.
        chkAntvResetIdle->setValue(0);
    }
}

void clsFormCtrl1::Clear_Antitheft_Without_Input() {
    // The language tables select the list's entry before the run-time controls exist.
    if (!form_ || !chkAntivolNoInput) return;
    // An index of -1, meaning no selection, also unticks the box. Entry 8 leaves it alone, so the
    // selection made by Update_Antitheft_Input does not undo the tick that led to it.
    if (form_->cboAntivolInput->ListIndex() < 8) chkAntivolNoInput->setValue(0);
}

// ---- Properties ---------------------------------------------------------------------------------

vb::Byte clsFormCtrl1::AsIGN_Config() const { return mask_of(chkAsIGNREL.data(), 4); }
// Only the low four bits count: 0xF5 ticks boxes 0 and 2, and AsIGN_Config then reads back 5.
void clsFormCtrl1::set_AsIGN_Config(vb::Byte mask) { set_mask(chkAsIGNREL.data(), 4, mask); }
vb::Byte clsFormCtrl1::EquipmentRelay_Config() const { return mask_of(chkEquipmentREL.data(), 4); }
void clsFormCtrl1::set_EquipmentRelay_Config(vb::Byte mask) { set_mask(chkEquipmentREL.data(), 4, mask); }
vb::Byte clsFormCtrl1::Keyless_StopInputs_Configuration() const { return mask_of(chkKlessStopInput.data(), 8); }
void clsFormCtrl1::set_Keyless_StopInputs_Configuration(vb::Byte mask) {
    set_mask(chkKlessStopInput.data(), 8, mask);
}

// Unlike the masks above, the second box counts with its full Value, so its grey state (2) is
// kept: first box ticked and second grey gives 1 + 2 * 2 = 5.
vb::Byte clsFormCtrl1::KeylessOption_Input() const {
    return static_cast<vb::Byte>(chkKeylessOption[0]->Value() + 2 * chkKeylessOption[1]->Value());
}

// Splits the value again: 5 ticks the first box and greys the second. The cap keeps the second box
// within its three states, so 7 also ends as ticked and grey and reads back as 5.
void clsFormCtrl1::set_KeylessOption_Input(vb::Byte value) {
    chkKeylessOption[0]->setValue(value & 1);
    chkKeylessOption[1]->setValue(std::min(value / 2, 2));  // 2: the grey state
}

// Only the first button is read, so the result is 1 also when neither is selected.
vb::Byte clsFormCtrl1::DisableTimer_Mode() const { return optTMRDelay[0]->selected() ? 0 : 1; }
// Any non-zero value chooses the second button. Just the chosen button is set; clearing the other
// is left to the option group.
void clsFormCtrl1::set_DisableTimer_Mode(vb::Byte value) { optTMRDelay[value != 0 ? 1 : 0]->setValue(vb::True); }

// The numbering runs opposite to DisableTimer_Mode: here the first button means 1 and the second
// 0. The setter keeps the same reversal, so change both together.
vb::Byte clsFormCtrl1::PulseKlessIGN_ActiveMode() const { return optKlessIGNActiveMode0->selected() ? 1 : 0; }
void clsFormCtrl1::set_PulseKlessIGN_ActiveMode(vb::Byte value) {
    (value != 0 ? optKlessIGNActiveMode0 : optKlessIGNActiveMode1)->setValue(vb::True);
}

// An index outside 0 to 1, or a null button, is ignored.
void clsFormCtrl1::Timer_Delay_Mode(int index, const QString& caption) {
    if (index >= 0 && index <= 1 && optTMRDelay[index]) optTMRDelay[index]->setCaption(caption);
}
