#pragma once
// The RF display: the RF edition's main window. It shows the vehicle page as a grid of cells
// (clsRFShow) above four status bars (0 headings and 1 values of the scanning program, 2
// headings and 3 values of the visualisation mode), offers the fleet commands in its menus,
// runs the three RF timers (the 60 s scan watchdog tmrMonitoring and the two 2 s visualisation
// timers) and watches the system's serial devices for the USB adapter being plugged in or
// pulled out.
//
// Reached through frmRFShow_() (created on first use, loaded hidden on the first reference to
// a control). The window's files: the object with what its vehicle page calls back, the grid view
// among it (frmRFShow.cpp), its design (_design), events (_events), status bars (_status_bars),
// menus and commands (_commands), timers and serial device watch (_timers) and notification icon
// (_tray); its visualisation mode is modRFProcess_visualisation.cpp. In the editions without RF the window exists, hidden and disabled, so that the
// shared start-up and exit code can reach its timers; there its handlers do nothing but the
// device events' trace lines.
#include <QWidget>  // complete type for the forms headers
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"

#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>

class frmRFShow : public forms::Form {
public:
    frmRFShow();
    ~frmRFShow() override;

    // The designed cell 0 of the grid and the bars (twips).
    struct Design {
        static constexpr double Cell_Left = 120, Cell_Top = 120, Cell_Width = 1215, Cell_Height = 285;
        static constexpr double Lamp_Left = 1395, Lamp_Size = 195;
        static constexpr double Bar_Height = 315;
    };

    // Window state to restore from the notification area (normal or maximised).
    vb::Integer Saved_Window_State = forms::vbNormal;
    // Whether the published status list existed at the last visualisation clock tick.
    vb::Integer Source_Published = vb::False;

    // Creates the menu elements made at run time, with their first states, ticks the
    // start-with-the-session entry of the notification menu, and starts the device watch.
    void Setup_RFShow_Menu();
    // Panel 7 of the value bar and the login command's caption: flag -1 logged in.
    void Update_NetLogin_Status(vb::Integer flag);
    // The Internet menu: usable when the settings name a server (else disabled, its tooltip and
    // that of the value bar's panel 7 saying which setting is missing); "New user register"
    // only while nobody is logged in, the web login page item only when a page is set.
    void Update_Internet_Menu();
    // The notification icon's mouse message (514 left release, 515 left double click, 517
    // right release; y the event's Y value). Ignored while the program closes.
    void Tray_Mouse_Message(int message, int y = 0);
    // Left click on the notification icon.
    void Restore_From_Tray();

    // ---- Commands ------------------------------------------------------------------------------
    // The command of item `index` of the top-level menu (0 quit, 1 connect, 2 Excel, 3
    // configuration access, 4 reset, 5 idle counters download, 6 vehicle administration).
    void RFShow_Menu_Select(int index);
    // The selected vehicle's idle file to the workbook report: 82 no file, 79 old format, else
    // the report's status.
    int16_t Export_Vehicle_File(const QString& path);
    // The selected vehicle's idle counters over the radio: 73 none selected, 87 absent, else the
    // download's result (0 read and stored).
    int16_t Download_Selected_Counters();
    // Compilation from 0 the screen, 1 the server, 2 the hard disk.
    void Compilation_Command(int index);
    // Opens the vehicle search box (Ctrl+F).
    void Open_Search_Box();
    // Fits the grid's view to the window above the visible status bars and shows a scroll bar
    // for each direction in which the cells in use (RFShow().Grid_Extent) do not fit. Run on
    // resize and paint, and by the page when its vehicle count changes; does nothing when the
    // result is what is shown.
    void Place_Grid_View();
    // Brings the cell of vehicle index `i` of the grid into view.
    void Scroll_To_Cell(int i);
    // The text of panel `panel` (from 1) of status bar `bar`, when both exist and it differs.
    void Set_Panel_Text(int bar, int panel, const QString& text);

    // ---- Handlers (public so that tests and the start-up can raise them) ---------------------
    // While the scan writes idle files (RF_Files_Updating: a reading going into the temporary
    // file, or the whole files update), the top-level, compilation and login commands and the
    // cell's double click do not run at once: the command is kept (traced, wait cursor shown)
    // and carried out as soon as the writing has ended, the flag being looked at every
    // Kept_Command_Poll_Ms. One command is kept: a later click replaces it, except that
    // nothing replaces a kept "Quitter".
    void mnuRFShow_Click(int Index);
    static constexpr int Kept_Command_Poll_Ms = 50;
    void mnuCompilFrom_Click(int Index);
    void mnuNetLogin_Click(int Index);
    void mnuSortMode_Click(int Index);
    void mnuSysAction_Click(int Index);
    void mnuSimAction_Click(int Index);
    void mnuVehDelete_Click();
    void lblVeh_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void lblVeh_DblClick(int Index);
    void tmrMonitoring_Timer();
    // The user closed the link (true) or opened it (false) with a connect command of another
    // window: the watchdog leaves a link the user closed closed, as after the display's own.
    void Link_Closed_By_User(bool closed) { link_closed_by_user_ = closed; }
    void tmrSimulationClock_Timer();
    void tmrVehMonitor_Timer();
    // The system's serial devices (the stand-in for the system information control's device
    // events): `device_name` is the port's name ("COM3").
    void SysInfo1_DeviceArrival(const QString& device_name);
    void SysInfo1_DeviceRemoveComplete(const QString& device_name);
    // One look at the system's serial devices: a device that appeared raises the arrival, one
    // that vanished the removal (the device watch timer runs it every second).
    void Poll_Serial_Devices();
    // The serial devices present now, as port names.
    static QSet<QString> Present_Serial_Devices();

    // ---- Menus -------------------------------------------------------------------------------
    // Shown over the empty grid while no vehicle is on the page: what the user can expect.
    FORM_CONTROL(Label, lblEmptyPage);
    void Show_Empty_Page_Hint(bool empty);
    // The outer width the window needs for its status bars' panels to hold their texts in the
    // design's font, or (`least`) in the smallest font the bars take in a narrower window.
    double Status_Bars_Width(bool least = false);
    FORM_CONTROL_ARRAY(MenuItem, mnuRFShow);  // top level: 0 quit; 1..6 made at start-up
    FORM_CONTROL(MenuItem, mnuInternet);
    FORM_CONTROL_ARRAY(MenuItem, mnuNetLogin);
    FORM_CONTROL(MenuItem, mnuCompilation);
    FORM_CONTROL_ARRAY(MenuItem, mnuCompilFrom);
    FORM_CONTROL(MenuItem, mnuSorting);
    FORM_CONTROL_ARRAY(MenuItem, mnuSortMode);
    FORM_CONTROL(MenuItem, mnuSimulation);
    FORM_CONTROL_ARRAY(MenuItem, mnuSimAction);
    FORM_CONTROL(MenuItem, mnuVehProcess);     // pop-up only
    FORM_CONTROL(MenuItem, mnuVehDelete);
    FORM_CONTROL(MenuItem, mnuPopupSys);       // pop-up only: the notification menu
    FORM_CONTROL_ARRAY(MenuItem, mnuSysAction);  // 0 restore; 1 quit, 2 start-up made at start-up

    // ---- Grid --------------------------------------------------------------------------------
    // The grid is sized from the screen, so a window smaller than the screen cannot show all of
    // it: the cells lie on picGrid, inside picGridView (the window above the status bars), and
    // the two scroll bars move picGrid when the cells in use do not fit (frmRFShow.cpp).
    FORM_CONTROL(PictureBox, picGridView);
    FORM_CONTROL(PictureBox, picGrid);
    FORM_CONTROL(ScrollBar, vsbGrid);
    FORM_CONTROL(ScrollBar, hsbGrid);
    FORM_CONTROL_ARRAY(Label, lblVeh);     // cell labels; 0 designed, the others made at start-up
    FORM_CONTROL_ARRAY(Shape, shpStatus);  // cell lamps
    FORM_CONTROL(ListBox, lstSortVeh);     // hidden sorted list

    // ---- Status bars, lamps, timers --------------------------------------------------------
    FORM_CONTROL_ARRAY(StatusBar, staRFShow);  // 0..3, see above
    FORM_CONTROL(PictureBox, picPanStatus);    // repeater lamps strip
    FORM_CONTROL_ARRAY(Label, lblPANStatus);
    FORM_CONTROL_ARRAY(Shape, shpPanStatus);
    FORM_CONTROL(PictureBox, picNetFdrStat);
    FORM_CONTROL(Shape, shpNetFdr);            // network folder lamp
    FORM_CONTROL(Timer, tmrMonitoring);        // 60000 ms scan watchdog
    FORM_CONTROL(Timer, tmrSimulationClock);   // 2000 ms visualisation clock
    FORM_CONTROL(Timer, tmrVehMonitor);        // 2000 ms visualisation monitor
    FORM_CONTROL(Timer, tmrDeviceWatch);       // 1000 ms look at the serial devices
    FORM_CONTROL(CommonDialog, dlgCompile);

protected:
    void Form_Design() override;
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Click() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    void Form_Paint() override;

private:
    void Bind_Design_Events();
    // The window in `window_state`, shown in front of the configuration window, which hides.
    void Bring_Back(int window_state);
    void Grid_Scrolled();
    // The panels' widths for the window's width now; a window too narrow for them in the design's
    // font gives the bars a smaller one (regular weight, then smaller sizes).
    void Size_Status_Panels();
    // The width (twips) of panel `panel` of bar `bar` in `font`, with `margin` beside its text,
    // and the width of all the bar's panels.
    double Panel_Sample_Width(int bar, int panel, const QFont& font, double margin);
    double Panels_Width(int bar, const QFont& font, double margin);
    void Login_Command(int index);
    void Connect_Tray_Icon();
    // Keeps `command` (named `name` in the trace) until the idle files are written.
    void Run_After_Files_Update(const QString& name, bool quit, std::function<void()> command);
    QTimer kept_wait_;  // a command kept until the idle files are written
    bool kept_wait_bound_ = false;
    std::function<void()> kept_command_;
    bool kept_quit_ = false;
    QSet<QString> known_devices_;
    bool devices_seen_ = false;
    // The user closed the link with a connect command (this window's or the configuration
    // window's): the watchdog leaves it closed (it reconnects only a link the program lost),
    // until a connect or a plugged-in adapter.
    bool link_closed_by_user_ = false;
    bool tray_connected_ = false;
};

inline frmRFShow& frmRFShow_() { return forms::instance<frmRFShow>(); }
