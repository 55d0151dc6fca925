#pragma once
// The page set-ups and page logic that the two screens run, reached through one place: the
// window logic's frame hiding and scroll origin, the standard and partner page set-ups, the
// outputs and climate start frame layouts and the idle temperature fields of the view switch.
class clsFormCtrl1;

struct Screens_Page_Bridge {
    static void Hide_All_Config_Frames();
    static void Update_STD_Scroll_Origin();
    static void Setup_Standard_Pages(clsFormCtrl1& c);
    static void Setup_Valdrin_Pages(clsFormCtrl1& c);
    static void Arrange_Outputs_Frame_Standard(clsFormCtrl1& c);
    static void Arrange_Outputs_Frame_Valdrin(clsFormCtrl1& c);
    static void Arrange_Climate_Start_Frame_Standard(clsFormCtrl1& c);
    static void Arrange_Climate_Start_Frame_Valdrin(clsFormCtrl1& c);
    static void Setup_IdleTemp_Controls(clsFormCtrl1& c, bool compact);
    static void Hide_Optional_Auxiliary_Frames(clsFormCtrl1& c);
};
using screens_pages = Screens_Page_Bridge;
