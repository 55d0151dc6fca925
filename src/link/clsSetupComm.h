#pragma once
// Port set-up: the COM port list, port validation, the FTDI adapter search, the board check
// "TEST?" with its one-time version sequence, connecting and disconnecting, and the link state
// shown on the window it serves (link/port_setup_view_port.h).
//
// Two global instances drive the one serial control: SetupComm() for the configuration window
// and SetupComm_FW() for the firmware window (released with Release_SetupComm_FW() when that
// window unloads). Either tells the link state to the other windows that show it too.
#include "config/program_records.h"

#include <QString>
#include <cstdint>
#include <vector>

class Port_Setup_View_Port;
class SerialControl;

class clsSetupComm {
public:
    clsSetupComm();
    ~clsSetupComm();

    // Error number of the last port operation or search result; 0 when none (start-up: 101 no
    // FTDI device key, 123 FTDI port number above 16).
    int COMM_ERROR_NUM = 0;
    // True while the program releases the link's port (its close and the pause after it, before
    // the link is marked down).
    bool Releasing_Port() const { return releasing_; }

    // Takes the serial control and nCOMs ports, builds the COM port list, marks the usable
    // ports and looks for the FTDI adapter. The first form shows its state on the registered
    // view (the configuration window), the second on `view` (the firmware window's own).
    // Before either the set-up shows nothing of its own.
    void Initialize_General_Communication(SerialControl* comC, uint8_t nCOMs);
    void Initialize_General_Communication(Port_Setup_View_Port& view, SerialControl* comC, uint8_t nCOMs);
    // Port number of the serial control.
    uint8_t COMM_Port() const;
    // Opens that port; on success it becomes the current port ("COM" & n), else the control
    // goes back to the current port number and stays closed (COMM_ERROR_NUM set).
    void set_COMM_Port(uint8_t PortN);
    void Checking_Validate_COM_Ports();
    // The board check (the board test through the step-keeper), then once per instance the
    // version sequence ("HVER?", for 2543 "OVER?", for option 5 "VLIR?", and "VLIR11000" when the
    // limit is above 30000). A version sequence whose values could not be read (out of their
    // fields, or out of step twice) leaves the module not connected.
    enum class Board_Check : uint8_t {
        Connected,
        Silent,        // the board test never got its "DONE" (no module, or the link refused it)
        Out_Of_Step,   // the board test got its "DONE", but the versions could not be read in
                       // step: the module answers, out of step
    };
    Board_Check Check_Board();
    bool check_Board_Connection() { return Check_Board() == Board_Check::Connected; }
    // What the last board check found.
    Board_Check Last_Board_Check() const { return last_check_; }
    // Whether the limit written by the version sequence ("VLIR11000") stayed unconfirmed: the
    // module answered out of step (Setup_Communication tells it).
    bool Limit_Write_Unconfirmed() const { return limit_unconfirmed_; }
    void Menu_COM_Port_Input(int pIndex);
    // Connect or disconnect toggle. When showMsg: message 21 on a module that does not answer,
    // Out_Of_Step_Message (its version not read) on one whose replies stayed out of step, and
    // the same message when the limit it wrote stayed unconfirmed (the module stays connected).
    void Setup_Communication(bool showMsg);
    // A transfer found the module silent: the board check tells whether it answers at all.
    // When it does not, the link is closed (status bar, menus and Program_State.Connected say
    // so). True while the link stays up; false at once when this instance holds no link. A
    // transfer whose own board tests just went unanswered closes the link without asking again.
    bool Check_Link_After_Silence(bool board_test_unanswered = false);
    void Communicating_Device();
    // 0, or 1 on a serial control error.
    uint8_t Open_Communication_Port(bool doOpen);
    void Close_Communication();
    void UpdateStatus(bool updEN);
    void Auto_Connection();
    void Search_FTDI_Port();
    int Search_FTDI_Port_Init();
    void Checking_FTDI_Port();
    bool FTDI_Drivers_Exsisted() const { return FTDI_Key_Found; }
    bool FTDI_Port_Exsisted() const { return FTDI_Port_Found; }
    void Reactivate_Port_Connection();
    uint8_t FTDI_ComPort_Number() const { return Port_Number; }

    // For the program's other classes.
    void Restore_Port_Settings(const Comm_Port_Settings& saved);
    Comm_Port_Settings Get_Port_Settings() const;
    void Set_Port_Settings(const Comm_Port_Settings& settings);
    // Device events of the RF display: the reported device name ("COM5") against the current
    // port name, without regard to case.
    bool Is_Current_Port(const QString& device_name) const;
    bool Release_Port_If_Current(const QString& device_name);
    // The device behind the open port is gone (it hung up or its node went), even where another
    // device has since taken its name.
    bool Current_Device_Gone() const;

    // Read access for windows and tests.
    QString Current_Port_Name() const { return Port_Name; }
    uint8_t Current_Port_Number() const { return Port_Number; }
    bool Link_Is_Connected() const { return Link_Connected; }
    bool Is_Port_Usable(int n) const { return n >= 1 && n < static_cast<int>(Port_Usable.size()) && Port_Usable[n]; }
    bool Version_Sequence_Has_Run() const { return Version_Sequence_Done; }
    int16_t Hardware_Version() const { return Hardware_Version_Value; }
    int16_t Option_Value() const { return Option_Value_; }
    int32_t VLIR_Value() const { return VLIR_Value_; }

private:
    void Initialize(Port_Setup_View_Port* view, SerialControl* comC, uint8_t nCOMs);
    bool Read_Versions();  // false when a value is outside its field
    void Clear_Usable_Ports();
    void Release_Port();
    void Build_COM_Menu();
    void Show_Usable_Ports();
    void Show_Port_Status();
    void Open_Port_Number(uint8_t n);
    void Test_All_Ports();
    void Set_Port_State(bool state);
    void Enable_Link_Menus();
    QString FTDI_COM_Port_Data();
    static uint8_t Port_Number_From_Name(const QString& name);
    void Set_Usable(int n, bool usable);
    bool Usable(int n) const;
    // The view this set-up shows on; nullptr before its initialisation.
    Port_Setup_View_Port* View() const;

    QString Port_Name = "COM0";
    uint8_t Port_Number = 0;
    bool FTDI_Key_Found = false;
    bool FTDI_Port_Found = false;
    bool initialised_ = false;
    Port_Setup_View_Port* own_view_ = nullptr;  // nullptr: the registered view
    SerialControl* comm_ = nullptr;
    uint8_t Port_Count = 0;
    std::vector<bool> Port_Usable;  // index 1..Port_Count
    QString Port_Settings_Text;
    bool Link_Connected = false;
    bool releasing_ = false;
    bool Version_Sequence_Done = false;
    int16_t Hardware_Version_Value = 0;
    int16_t Option_Value_ = 0;
    int32_t VLIR_Value_ = 0;
    Board_Check last_check_ = Board_Check::Silent;
    bool limit_unconfirmed_ = false;
};

clsSetupComm& SetupComm();
clsSetupComm& SetupComm_FW();
void Release_SetupComm_FW();
// The device behind the link's open port is gone (Current_Device_Gone); false, and nothing made,
// once the link's set-up is released at the exit.
bool Link_Device_Gone();

// The FTDI adapter's device key (vendor 0403, product 6001, serial BRNKRXRFA, instance 0000).
extern const QString FTDI_Device_Key;
