#pragma once
// The firmware update behind the firmware window frmFWLoad: reads an Intel HEX file (every record
// checked, boot-loader data below 0x800 dropped), asks the module with "WFUP?" whether it takes
// this firmware, writes the four-byte loader marker with "CHPR", then sends the kept lines one
// per frame, each waiting for the loader's handshake: ACK then XON takes the next line, ENQ then
// XON sends the same line again (at most Max_Line_Resends times). A 1-second timer gives up when
// the loader stays silent for more than 3 ticks. The port is closed at the end of every transfer.
//
// One global instance, ProcessFWLoad(), created on first use (which loads the window) and
// released when the window unloads (Release_ProcessFWLoad()).
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class Step_Keeper;
class frmFWLoad;

class clsProcessFWLoad {
public:
    clsProcessFWLoad();
    ~clsProcessFWLoad();
    clsProcessFWLoad(const clsProcessFWLoad&) = delete;
    clsProcessFWLoad& operator=(const clsProcessFWLoad&) = delete;

    // Asks for a file with the window's file dialog and reads it. A cancelled dialog changes
    // nothing and shows nothing.
    void Open_Firmware_File();
    // Takes the link over from the configuration window, then clears the file fields.
    void FirmWare_Page_Init();
    // The whole transfer (messages 52 success, 53 failure, 122 refused by the module).
    void Load_FWFile_To_Module();
    // One tick of the time-out timer.
    void Check_FW_Load_Timeout();

    // Reads the file at `path` (the part of Open_Firmware_File after the dialog): message shown
    // and returned (0 when the file was taken).
    int Read_Firmware_File(const QString& path);

    // Seconds left when lines_done of line_count lines took elapsed_ms; nullopt while no time
    // has passed (no estimate rather than a division by zero).
    static std::optional<double> Time_Left(int line_count, int lines_done, int64_t elapsed_ms);

    // True while Load_FWFile_To_Module runs.
    bool Transfer_Running() const { return running_; }
    // Ends a running transfer at its next turn as a failure (message 53).
    void Abort_Transfer() { abort_requested_ = true; }

    // ---- State (read by the window and the tests) ----
    QString File_Path;
    QStringList Hex_Lines;   // the kept lines, exactly as read
    int Line_Count = 0;
    std::array<uint8_t, 4> Loader_Marker{};
    // The message number the last transfer ended with (52, 53, 122, 0 while none ran).
    int Last_Transfer_Message = 0;
    // Lines acknowledged and resends of the last transfer.
    int Lines_Acknowledged = 0;
    int Resends = 0;

    // A line answered ENQ is sent again at most this many times in a row.
    static constexpr int Max_Line_Resends = 5;
    // Timer ticks (1 s) without a handshake before the transfer is given up.
    static constexpr int Timeout_Tick_Limit = 3;
    // The loader marker the module's boot loader expects ("KRX" and the loader version 1).
    static constexpr std::array<uint8_t, 4> Default_Loader_Marker{0x4B, 0x52, 0x58, 0x01};

private:
    void Reset_Load_State();
    void Init_Firmware_Window();
    QString Ask_Firmware_File();
    void Take_Over_Link();
    int Prepare_Module_For_Load();
    // False when the module's replies stayed out of step (nothing more is sent).
    bool Write_Loader_Marker(Step_Keeper& keeper);
    void Clear_File_Fields();
    void End_Load();
    void Show_Time_Left(int lines_done);

    frmFWLoad* window_ = nullptr;
    bool dialog_cancelled_ = false;
    bool send_next_ = false;
    bool load_timed_out_ = false;
    int timeout_ticks_ = 0;
    bool running_ = false;
    bool abort_requested_ = false;
    int64_t start_tick_ = 0;
};

clsProcessFWLoad& ProcessFWLoad();
bool ProcessFWLoad_Exists();
void Release_ProcessFWLoad();
