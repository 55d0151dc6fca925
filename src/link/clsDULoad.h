#pragma once
// Parameter transfers between the configuration image and the module: one query per parameter
// on download, one set command per parameter on upload, block by block, in the order and with
// the command forms of the command catalogue (link/command_catalogue.h). One global instance,
// reached through DULoad().
//
// Every frame of a transfer goes through the transfer's Step_Keeper (link/step_keeper.h), which
// keeps step for reads and writes alike: a read counts only once confirmed in step (else it is
// read again once the link is back in step, else told), a set command's outcome ("OK", or "ERRO"
// for a refusal) counts only once confirmed in step (else it goes out again, else the upload
// stops, its outcome uncertain: neither taken nor refused). A late reply costs its own frame. A
// clean link sends exactly the frames it always sent. The wake-up's reply is not examined. A query
// without a reply reads as 0 (a text as empty). A query outside any transfer (a single value read
// inside a caller's own Step_Keeper read) goes to the link as it is. Blocks that trap their own run-time errors end at the failing
// command and return what they read so far; the others pass the error (a vb::VbError) to their
// caller. Every block with a caption name shows its progress in the configuration window's
// transfer frame and bar.
//
// Every transfer hands back what it did as one record (a Transfer_Result, alone or with the value
// read in a Transferred<T>): what was read whole, each set command's outcome, the blocks of a whole
// upload, the refusals (known in step only), the vehicle number taken, and where it stopped. A
// single value's set command outside a block transfer is a transfer of its own. Called inside a
// larger transfer (from a read it runs), a transfer's record is only its part so far
// (Transfer_Result::part): the larger transfer's record tells the whole.
//
// Cut-off: a block transfer (a block's download or upload, or a whole image) ends at a frame
// unanswered twice (or whose board test went unanswered). Nothing more of it goes out, the blocks
// after it in a whole image included, and its progress display ends. The module is then checked
// with the board check: when it does not answer, the link is closed, so that the status bar and
// the commands no longer claim a module that does not answer. (Not over an RF relay, where the
// local link may be whole, nor while the program closes.) A frame answered only by lines of the
// wrong shape, and a board test answered only by other frames' replies, stop it as out of step
// instead: the module answers. The idle counters and the single calibration values are not block
// transfers: each of their commands goes out.
//
// The user's disconnection: asked to stop (Stop_For_Disconnect), a transfer sends no frame more (the
// frame awaiting its reply gets it) and ends stopped there, its record's end Disconnected; nothing
// of a download is taken, and no board check asks whether the module is there. Asked to close
// after it (Close_After_Transfer), the transfer under way goes on to its end. Either way the link
// is closed as the outermost transfer ends, before it returns and its caller tells the user.
#include "config/config_image.h"
#include "link/command_catalogue.h"
#include "link/line_owner.h"
#include "link/step_keeper.h"
#include "link/transfer_result.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class clsTools;
struct Message_Info;

// A transfer's value and what the transfer did.
template <class T>
struct [[nodiscard]] Transferred {
    T value{};
    Transfer_Result result;
};
class clsCommunicationProcess;

// The five idle counters of the connected module (index 0 to 4): seconds and "DDD:HH:MM:SS".
extern std::array<double, 5> Idle_Counter_Seconds;
extern std::array<QString, 5> Idle_Counter_Texts;

class clsDULoad {
public:
    clsDULoad();

    // ---- Calibration values, one query or set command each --------------------------------
    int16_t RMaxCalib_DownUpload();
    Transfer_Result RMaxCalib_DownUpload(int16_t value);
    int16_t RMinCalib_DownUpload();
    Transfer_Result RMinCalib_DownUpload(int16_t value);
    int16_t RStepCalib_DownUpload();
    Transfer_Result RStepCalib_DownUpload(int16_t value);
    float VoltageCalib_DownUpload();                  // "VCAL?" as Long / 1000
    Transfer_Result VoltageCalib_DownUpload(float factor);       // "VCAL" & factor x 1000 (half to even)
    float ANInput_VoltageCalib_DownUpload(uint8_t input);
    Transfer_Result ANInput_VoltageCalib_DownUpload(uint8_t input, float factor);  // "ACA" & c & value
    int16_t ANInput_CountOffset_DownUpload(uint8_t input);
    Transfer_Result ANInput_CountOffset_DownUpload(uint8_t input, int16_t offset);  // "AOFS" & c*256+off
    int16_t TemperCalib_DownUpload(uint8_t sensor);
    Transfer_Result TemperCalib_DownUpload(uint8_t sensor, int16_t value);          // "TOS" & n & value
    float RPMCalib_DownUpload();                      // "RCAL?" / 1000, no rounding first
    Transfer_Result RPMCalib_DownUpload(float factor);

    // ---- Calibration, hardware, installation date, vehicle number --------------------------
    Calibration_Block Download_CAL_Block();
    Transfer_Result Upload_CAL_Block(const Calibration_Block& block);
    Hardware_Block Download_HS_Block();
    Transfer_Result Upload_HS_Block(const Hardware_Block& block);
    Install_Date_Time Download_Install_Date();
    Transfer_Result Upload_Install_Date(const Install_Date_Time& date);
    QString Download_Vehicle_Number();
    Transfer_Result Upload_Vehicle_Number(const QString& number);

    // ---- Configuration blocks ----------------------------------------------------------------
    General_Block Download_GEN_Block();
    Transfer_Result Upload_GEN_Block(const General_Block& block);
    Idle_Block Download_ID_Block(uint8_t relay);  // relay index 0 to 3
    Transfer_Result Upload_ID_Block(uint8_t relay, const Idle_Block& block);
    std::array<Idle_Block, 4> Download_All_ID_Blocks();
    // Values the module keeps once (the hot limit RIHT and the unindexed inputs) are sent from
    // relay 1's block in every relay's commands.
    Transfer_Result Upload_All_ID_Blocks(const std::array<Idle_Block, 4>& blocks);
    Start_Block Download_STA_Block();
    Transfer_Result Upload_STA_Block(const Start_Block& block);
    Auxiliary_Block Download_AUX_Block();
    // The battery mode and level of the alarms (ALBE, ALVB), kept once by the module, are sent
    // from OUT1's alarm sub-block for every output.
    Transfer_Result Upload_AUX_Block(const Auxiliary_Block& block);
    Pulse_Output_Block Download_PO_Block(uint8_t output);  // output 0 to 3
    Transfer_Result Upload_PO_Block(uint8_t output, const Pulse_Output_Block& block);
    Alarm_Block Download_AL_Block(uint8_t output);
    Transfer_Result Upload_AL_Block(uint8_t output, const Alarm_Block& block);
    Climate_Block Download_CL_Block(uint8_t output);
    Transfer_Result Upload_CL_Block(uint8_t output, const Climate_Block& block);
    Multiplex_Block Download_MTP_Block();
    Transfer_Result Upload_MTP_Block(const Multiplex_Block& block);  // ends with "SMTP" while chkShowResValue is ticked

    // ---- Idle counters -----------------------------------------------------------------------
    using Set_Outcome = Step_Keeper::Outcome;
    // Resets the counters `counters` (0 to 5, "EIDL" & k + 1; counter 6 is the total time), each
    // sent once (a second reset would lose what the counter counted in between), by the
    // step-keeper's Write_Once: an outcome is what the module answered when the resets are
    // confirmed in step (only its acknowledgement takes), else Uncertain, the link then brought
    // back in step for the caller's read-back (Read_Idle_Counters_In_Step).
    struct [[nodiscard]] Counter_Resets {
        std::vector<Set_Outcome> outcomes;  // in the order given
        int64_t sent_at = 0;                // tick count (kclock) when the first reset went out
    };
    Counter_Resets Reset_Idle_Counters(const std::vector<int>& counters);
    // What became of a counter's reset: the one rule every caller judges by.
    enum class Reset_Verdict : uint8_t {
        Reset,    // confirmed in step, or read back holding no more than it can have counted
                  // since the reset went out (or less than it held before)
        Kept,     // refused in step, or read back holding more than it can have counted since
        Unknown,  // not confirmed, and read back not at all, or holding what it would hold
                  // either way (it held no more than that before)
    };
    struct [[nodiscard]] Judged_Resets {
        std::vector<Set_Outcome> outcomes;          // as the module answered, in the order given
        std::vector<Reset_Verdict> verdicts;        // what became of each counter
        std::vector<std::optional<double>> values;  // read back in step (the resets not confirmed)
    };
    // Resets `counters` (each once: Reset_Idle_Counters) and judges each reset: those not
    // confirmed in step are read back in step (Read_Idle_Counters_In_Step), and a counter that
    // holds more than it can have counted since the first reset went out was not reset. `held`
    // (by the order of `counters`, when known): the seconds each held before; a counter that held
    // none is not read back (nothing of it can be lost). Nothing is read back while the program
    // closes or the link is down.
    Judged_Resets Reset_And_Judge_Idle_Counters(const std::vector<int>& counters, const std::vector<double>& held = {});
    // Counter resets whose outcome is not known (message 150, "%1" the counters).
    static constexpr int Reset_Not_Confirmed_Message = 150;
    // Counter k (0 to 5: "DISP?" & k + 3, counter 6 "DISP?15") read once: the value when the
    // reply is a counter value (decimal digits only, below 4 000 000 000), else nullopt (no
    // reply, or a line that is no counter value). The arrays are left alone.
    std::optional<double> Read_Idle_Counter(int k);
    // The counters `counters` read back in step (the step-keeper's read, three runs), in the
    // order given: nullopt for one whose reply was no counter value, every one when the link
    // could not be brought in step.
    std::vector<std::optional<double>> Read_Idle_Counters_In_Step(const std::vector<int>& counters);
    // The five counters into Idle_Counter_Seconds and Idle_Counter_Texts (a counter without a
    // reply reads as 0: its record counts it as a failure). Read inside the caller's read of
    // `keeper` (when given), a counter left unanswered is asked once more by that keeper's rule
    // once the link is back in step (Counted).
    Transfer_Result Get_All_Idle_Counters(Step_Keeper* keeper = nullptr);
    // Values 0 to 4294967295 seconds, written as unsigned 32-bit counts; any other value
    // raises vb::VbError(6) before anything is sent.
    Transfer_Result Let_All_Idle_Counters(const std::array<double, 5>& seconds);
    // The counter text "DDD:HH:MM:SS" (days on three digits or more) of a counter value.
    static QString Idle_Counter_Text(double seconds);

    // ---- RF block ------------------------------------------------------------------------------
    // A reply outside its field is a failed read (0). Read alone, it is a transfer of its own by
    // the reads' rule (Read_Confirmed): a read that failed so or found the link out of step is
    // made once more after the link is brought back in step, and its record tells the last read.
    Transferred<RF_Block> Download_RF_Block();
    Transfer_Result Upload_RF_Block(const RF_Block& block);
    int32_t Download_RF_PAN();
    Transfer_Result Upload_RF_PAN(int32_t pan);
    RF_Address Download_RF_Address();
    Transfer_Result Upload_RF_Address(const RF_Address& address);

    // ---- Whole image -------------------------------------------------------------------------
    // Reads the image and returns it; the caller shows it and stores it as Current_Config. The
    // idle and start blocks derive their computed fields from the calibration just read; the
    // replies count as in step only once the line is quiet after the last one. A read set aside
    // (not cut off) is made once more after the link is brought back in step. On failure:
    // message 138 (the module stopped answering) or 144 (its replies stayed out of step) naming
    // the block, and Current_Config untouched and returned as the value.
    Transferred<Config_Image> Download_All();
    // Runs `read` (block downloads, a tab's) as one transfer by the whole download's rule: its
    // replies count once the line is quiet after the last one; set aside, it runs once more
    // after the link is brought back in step; not read whole then (its record's read_whole
    // false), message 138 or 144 names the block (the caller stores nothing of it).
    Transfer_Result Download_In_Step(const std::function<void()>& read);
    // The same rule for a read whose caller tells its own failure: no message.
    Transfer_Result Read_Confirmed(const std::function<void()>& read);
    // Read_Confirmed for reading back what the module holds after it refused a value: a query it
    // answers with its refusal ("ERRO") is a failed read too, not a value 0.
    Transfer_Result Read_Back(const std::function<void()>& read);
    // Runs `body` (single values read inside a caller's own Step_Keeper read) and hands back what
    // it met: its failures (queries unanswered or answered with noise, values outside their
    // field). Not a transfer: nothing is asked again and nothing is confirmed here.
    Transfer_Result Counted(const std::function<void()>& body);
    // The same inside the caller's read of `keeper`: each query goes through that keeper's
    // Query, so that one left unanswered is asked once more once the link is back in step, as a
    // transfer's query is (the keeper's read then confirms or sets aside what was read).
    Transfer_Result Counted(Step_Keeper& keeper, const std::function<void()>& body);
    // Sends `image`: the calibration, hardware, configuration and RF blocks (the caller collects
    // the window's tabs, and the RF address window while open, into it).
    Transfer_Result Upload_All(const Config_Image& image);
    Config_Record Download_Config_Blocks();
    Transfer_Result Upload_Config_Blocks(const Config_Record& record);

    // What the last outermost transfer handed back, for the tests and the benchmarks that drive
    // a window: the program itself reads each transfer's record where the transfer returns it.
    const Transfer_Result& Last_Transfer() const { return last_; }
    using Block_Outcome = Transfer_Result::Block_Outcome;
    // The blocks of a whole-image upload, in order.
    static const std::vector<command_catalogue::Block>& Image_Upload_Order();
    // The set commands an upload of the part `progress_name` sends (a clean link's count).
    static int Part_Set_Commands(const QString& progress_name, bool resistor_shown);
    // The messages of a cut-off: a download ("%1" the block's progress name) and a whole-image
    // upload ("%1" the blocks received, "%2" the block cut off while sent, "%3" those not sent).
    static constexpr int Download_Cut_Off_Message = 138;
    static constexpr int Upload_Cut_Off_Message = 139;
    // The same two ends when the module answered but its replies stayed out of step.
    static constexpr int Download_Out_Of_Step_Message = 144;
    static constexpr int Upload_Out_Of_Step_Message = 145;

    // The messages of a transfer stopped by the user's disconnection: a download ("%1" the block it
    // stopped in) and an upload ("%1" the blocks received, "%2" the block it stopped in, "%3"
    // those not received).
    static constexpr int Download_Disconnected_Message = 154;
    static constexpr int Upload_Disconnected_Message = 155;

    // ---- The user's disconnection --------------------------------------------------------------
    // A transfer is under way (its outermost scope open).
    bool Transfer_Under_Way() const { return scope_depth_ > 0; }
    // The user closes the link: the transfer under way, or else the next one to begin, stops at
    // its next frame; `close` closes the link once it ended. A disconnection already asked for
    // keeps its own close.
    void Stop_For_Disconnect(std::function<void()> close);
    // The user closes the link while a transfer that is not to be stopped runs: it goes on to its
    // end, then `close` closes the link.
    void Close_After_Transfer(std::function<void()> close);
    // A disconnection asked for that no transfer has ended since: taken back, its close returned
    // (to run now by the caller); empty when none is asked for.
    std::function<void()> Take_Disconnect();

    // Message 67 when the module's firmware (Current_Config's hardware version) is older than
    // the edition's minimum revision of the same line (same two leading digits); its answer is
    // kept in Message_Status.Answer. The window runs it after a complete whole-image download.
    static bool Firmware_Older(long version, long min_revision);
    void Check_Firmware_Version();

private:
    friend struct DULoad_Access;
    // One block transfer under way; the outermost one begins with no cut-off.
    class Transfer_Scope {
    public:
        explicit Transfer_Scope(clsDULoad& d, std::optional<command_catalogue::Block> block = {});
        ~Transfer_Scope();
        Transfer_Scope(const Transfer_Scope&) = delete;
        Transfer_Scope& operator=(const Transfer_Scope&) = delete;

    private:
        clsDULoad& d_;
        // The transfer holds the line: the activities send nothing until it ends.
        std::optional<line_owner::Command_Hold> hold_;
        bool pushed_ = false;
        QString name_before_;
        int exceptions_ = 0;  // exceptions under way when it began
    };
    // The progress display, left alone once the transfer is cut off.
    void Begin_Progress(const QString& name, int steps);
    void Step_Progress();
    void End_Progress();
    // A command got no reply: inside a block transfer, the transfer ends here.
    void Note_Unanswered();
    // The keeper stopped the transfer (cut off, or out of step): where, noted once; the progress
    // ends, and a module that stopped answering is checked.
    void Note_Stop();
    // Whether the module still answers at all, the board check tells (not over an RF relay,
    // nor while the program closes or the RF files update).
    void Check_Module_After_Silence();
    // A failure; the first one of a transfer notes the block under way.
    void Note_Failure();
    // The whole image read once, every block in order (Download_All's read).
    Config_Image Read_Whole_Image();
    bool Transfer_Cut() const { return scope_depth_ > 0 && (keeper_.Stopped() || disconnect_stopped_); }
    // The outermost transfer ends: an upload's outcomes not yet confirmed are (not while an error
    // passes), then its outcomes are told and the transfer's record is made.
    void End_Transfer(bool error_passing);
    // The download message of a read not taken (138 or 144, the block named).
    void Report_Download_Not_Taken();
    // At a frame's turn inside a transfer: the user's disconnection asked for stops it here,
    // before the frame goes out (noted once: where, and a trace line).
    bool Disconnect_Stops_Here();
    // The outermost transfer ended: a disconnection asked for closes the link now.
    void Close_For_Disconnect();
    using Step = command_catalogue::Step;
    using After_Query = std::function<void(const Step&, const QString& reply, double value)>;
    // The calibration the fields derived during a download follow (the sensor offsets, the
    // speed divisor): the one a whole-image download has just read, else the one in use.
    const Calibration_Block& Derive_Calibration() const;
    const Calibration_Block* download_calibration_ = nullptr;

    QString Query(const QString& command);  // through the keeper inside a transfer, failures noted
    void Send(const QString& command);      // a set command through the keeper, failures noted
    // Whether a block's upload wakes the module first.
    static bool Wakes_Module(const std::optional<command_catalogue::Block>& block);
    void Wake_Up();                         // "WKUP", then 200 ms, the outcomes so far confirmed
    // Runs the queries of a plan into `into`; after_query sees every reply (composite fields).
    void Run_Down(const std::vector<Step>& plan, Config_Image& into, const After_Query& after = {});
    void Run_Up(const std::vector<Step>& plan, const Config_Image& from);
    // One block (element `entity` of an indexed one) read into `into`, or written from `from`,
    // under its progress bar, a failure trapped as the transfers trap it.
    void Read_Block(command_catalogue::Block block, Config_Image& into, int entity = 0);
    void Write_Block(command_catalogue::Block block, const Config_Image& from, int entity = 0);
    // A reply read as its row says; one outside the field's type is a failed read (0), not an
    // error thrown at the window that asked.
    double Read_Value(const command_catalogue::Row& row, const QString& reply);
    RF_Block Read_RF_Block();
    // A block that traps its own errors: runs body, and on a vb::VbError hides the progress
    // display and notes the failure.
    void Trapped(const std::function<void()>& body);
    // A set command the module refused, noted and traced with the parameter in words.
    void Note_Refusal(const QString& block, const QString& command);
    // Runs `read` as one read of the keeper's read policy (see Download_In_Step): its failures
    // set it aside, a cut-off gives up.
    Step_Keeper::Read_End Read_Policy(const std::function<void()>& read);
    // Runs `body` as one transfer (a scope; `block` its outermost block when it has one) and
    // hands back its record: the whole transfer's when it was the outermost, else its part so far.
    Transfer_Result Transfer(std::optional<command_catalogue::Block> block, const std::function<void()>& body);
    // The record of a part of a larger transfer: its failures since `failures_before`.
    Transfer_Result Part_Result(int failures_before) const;
    // A part sent inside the transfer under way (a sub-block, a relay's idle block, the PAN id of
    // the RF block): its outcomes, failures and where it stopped are that transfer's own, told by
    // the record that transfer hands back; nothing of the part is left to read here.
    static void Part_Of_Transfer(const Transfer_Result& part) { (void)part; }

    clsTools* tools_ = nullptr;
    clsCommunicationProcess* comm_ = nullptr;
    Step_Keeper keeper_;
    Transfer_Result last_;
    int failures_ = 0;
    int failures_at_start_ = 0;
    std::vector<Transfer_Result::Refusal> refused_;
    // The general block's vehicle number sent (its record), told once the module is known to
    // have taken it.
    std::optional<size_t> number_record_;
    QString number_sent_;
    std::optional<QString> vehicle_number_taken_;
    bool read_set_aside_ = false;  // a sign came during the read under way: it is not taken
    bool read_whole_ = false;      // the transfer's read was confirmed whole and in step
    bool refusal_fails_read_ = false;  // a query answered "ERRO" is a failed read (Read_Back)
    // The caller's keeper whose read the queries outside a transfer belong to (Counted).
    Step_Keeper* reads_keeper_ = nullptr;
    bool stop_noted_ = false;
    // The user's disconnection: asked for (and whether it stops the transfer, or waits for its
    // end), the close to run once the outermost transfer ends, and whether it stopped this one.
    bool disconnect_asked_ = false;
    bool disconnect_stops_ = false;
    bool disconnect_stopped_ = false;
    std::function<void()> disconnect_close_;
    std::vector<Transfer_Result::Block_Outcome> upload_blocks_;
    // Each noted block's set commands (a range of the keeper's records) and whether it ended
    // with no failure other than a refusal; its Received is told from its commands' outcomes.
    struct Block_Range {
        size_t first = 0, end = 0;
        bool clean = false;
    };
    std::vector<Block_Range> upload_ranges_;
    // Runs one block's upload, a part of the whole upload under way, and notes from the part's
    // record whether every command of it was answered.
    void Upload_Noted(command_catalogue::Block block, const std::function<Transfer_Result()>& body);
    // Notes every block of the image order not noted yet as not received.
    void Note_Blocks_Not_Sent();
    int scope_depth_ = 0;
    std::vector<command_catalogue::Block> block_stack_;
    QString block_name_;  // the block under way, as its progress caption names it
    std::optional<command_catalogue::Block> cut_block_;
    QString cut_name_;
    QString failed_name_;  // the block of the transfer's first failure
    QString last_part_;    // the block the transfer began last, as its progress caption names it
};

clsDULoad& DULoad();
