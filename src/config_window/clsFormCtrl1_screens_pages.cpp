// The page set-ups and page logic that the screens run: the window logic's frame hiding and
// scroll origin, the page set-ups of both screens, the outputs and climate start frame layouts
// and the idle temperature fields of the view switch.
#include "config_window/clsFormCtrl1_screens_pages.h"

#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "shell/clsTools.h"

#include <algorithm>

using namespace forms;

// ---- Window logic -------------------------------------------------------------------------------

void Screens_Page_Bridge::Hide_All_Config_Frames() { cFormProcess().Hide_All_Config_Frames(); }

void Screens_Page_Bridge::Update_STD_Scroll_Origin() { cFormProcess().Update_STD_Scroll_Origin(); }

// ---- Page set-ups -------------------------------------------------------------------------------

void Screens_Page_Bridge::Setup_Standard_Pages(clsFormCtrl1& c) { c.Setup_All_Pages_Control_Standard(); }

void Screens_Page_Bridge::Setup_Valdrin_Pages(clsFormCtrl1& c) { c.Setup_All_Pages_Control_Valdrin(); }

// ---- Outputs page -------------------------------------------------------------------------------

void Screens_Page_Bridge::Arrange_Outputs_Frame_Standard(clsFormCtrl1& c) { c.Setup_AUXOutputs_Frame_Control_Standard(); }

void Screens_Page_Bridge::Arrange_Outputs_Frame_Valdrin(clsFormCtrl1& c) { c.Setup_AUXOutputs_Frame_Control_Valdrin(); }

void Screens_Page_Bridge::Arrange_Climate_Start_Frame_Standard(clsFormCtrl1& c) {
    c.Setup_ClimStart_Frame_Control_Standard();
}

void Screens_Page_Bridge::Arrange_Climate_Start_Frame_Valdrin(clsFormCtrl1& c) {
    c.Setup_ClimStart_Frame_Control_Valdrin();
}

// ---- View switch and brake frame ----------------------------------------------------------------

void Screens_Page_Bridge::Setup_IdleTemp_Controls(clsFormCtrl1& c, bool compact) {
    c.Setup_IdleTemp_Controls(vb::B(compact));
}

// The window logic's routine: each open option frame is stored for its output, which then owns
// it no more, before the frame is hidden.
void Screens_Page_Bridge::Hide_Optional_Auxiliary_Frames(clsFormCtrl1&) { cFormProcess().Hide_Optional_Auxiliary_Frames(); }
