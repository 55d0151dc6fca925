#pragma once
// The RF engine of the RF edition (clsRFControlsSetup, global RFControlsSetup()): the commands
// of the RF master radio and the parsing of their replies, the four RF activities (remote
// vehicle link, continuous idle read, signal strength poll, wake-up scan) and their control,
// the per-vehicle idle files fed by the scan, the repeater diagnostic and the scan times.
//
// The class is split over files named for what they hold, from the bottom up: _commands
// (command set, replies) and _activity (the activities' flags and shared helpers); the
// activities' steps and stops in _link, _scan (with _scan_files and _scan_status), _idle and
// _signal, and _scan_times; _control (the step timer, the running activity's step and stop);
// _diagnostic; _start (the activities' starts). The engine shows its state on the RF panel
// through the panel's view (rf_panel_view_port.h) and names none of its controls; what it
// showed and needs again (the linked vehicle, the scan time texts) it keeps.
//
// One thread. The activities that run for a long time (the scan, the idle read, the signal poll)
// are state machines: one timer on the window thread calls the running activity's step, and a
// step sends at most one command and waits only for that command's reply (the transport's own
// wait). Starting an activity starts its machine and returns; no activity runs inside another's
// handler. Every time window is kept in 64-bit ticks of the program clock (kclock), which tests
// replace to run weeks of cycles in fake time.
#include "platform/runtime/vb.h"
#include "rf/engine/rf_idle_data.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
namespace modKestrelOn {
enum class Poll_End;
}
namespace command_catalogue {
enum class Fleet : uint8_t;
struct Idle_Reading_Reply;
struct Reply;
}  // namespace command_catalogue
enum class RF_Vehicle_List : uint8_t;

// Mirrors the wake-up scan's running flag for the shell (True while the scan runs).
extern int16_t RF_WakeupScan_Status;

class clsRFControlsSetup {
public:
    clsRFControlsSetup();
    ~clsRFControlsSetup();

    // ---- Command set and replies -------------------------------------------------------------
    // An "RFIL" reply: vehicle words, 14-digit install date, version, five counters in seconds.
    RF_Idle_Data Analyze_Downloaded_RF_Idle_Data_String(const QString& reply);
    static QString Format_Install_Date(const QString& text);
    // What the wake-up scan's step asks at a turn outside its wake-up phases; the numbers are
    // those of its trace.
    enum class Scan_States : uint8_t {
        None = 0,           // nothing: the idle files update runs, or the scan has ended
        List = 1,           // the round of the awake vehicles (RFLS)
        Read = 2,           // the idle counters of one vehicle (RFIL)
        Repeater_Test = 3,  // the test of the repeater chain (RFDT)
        Rescan = 5,         // the absent vehicles, one by one (RFSR)
    };
    // The fleet command a state sends (its row of the command catalogue); false for None. The
    // state's turn is handed the reply as the link read it by that row's reply shape.
    static bool Scan_Command(Scan_States state, command_catalogue::Fleet& command);
    // The idle data of an "RFIL" reply as the catalogue reads it: the counters as "DDD:HH:MM:SS",
    // the install date as "yyyy-mm-dd hh:mm:ss" ("" unless 14 digits), the acquisition date
    // now; empty (traced) when a counter cannot be converted.
    static RF_Idle_Data Idle_Data_Of(const command_catalogue::Idle_Reading_Reply& reading);
    // "RFSR" + vehicle: the status it answered under its own number (its reply as the link read
    // it by the catalogue's shape); nullopt when no such reply came.
    std::optional<uint8_t> Vehicle_Status_Answer(const QString& vehicle);
    // "RFSR" + RFDID answered under the same number (RFDID trimmed in place), in time or late.
    bool Check_RF_Vehicle_Number(QString& RFDID);
    // Up to six "RFRW1" + 500 ms + "RFSR"; true at the first answer under its own number (a late
    // one counts: it comes during the next attempt's pause, and after the last it is awaited).
    bool Wakeing_Up_RF_Device(const QString& RFDID);

    // ---- Activity control --------------------------------------------------------------------
    bool RF_Activity_Status() const;
    bool RF_WakeupScan_Status() const { return Wakeup_Scan_Active != 0; }
    bool Idle_Read_Running() const { return Idle_Read_Active != 0; }
    bool Signal_Poll_Running() const { return Signal_Poll_Active != 0; }
    void Stop_Current_RF_Activity();
    int16_t Requiring_WKScan() const { return New_Cycle_Request; }
    void Requiring_WKScan(int16_t Required);
    bool Do_RF_Communication() const;
    void Do_RF_Communication(bool doRequired);
    bool RF_Network_Ready() const;
    // The vehicle selected in one of the panel's lists (key: True for the key list); "" when
    // none, or one in each.
    QString Selected_RF_Vehicle(int16_t& key) const;
    // All activity state back to stopped (start-up).
    void Reset_RF_State();

    // ---- Remote vehicle link -----------------------------------------------------------------
    int16_t Activating_RF_Communication();
    void Close_RF_Communication();
    // Whether a vehicle is linked over the radio (its live readings then have the line).
    bool Vehicle_Link_Running() const { return Vehicle_Link_Active != 0; }
    // The live readings ended (link/line_hand_over.h hands them the line): a linked vehicle
    // that stopped answering closes the link (the master's board test tells it from a line that
    // is gone, message 21; the master still answering, the message that the vehicle no longer
    // answers), and so does a port closed meanwhile. The message is kept for
    // Tell_Status_Loop_End, which the hand-over calls once the line has gone on.
    void Status_Loop_Ended(modKestrelOn::Poll_End end);
    void Tell_Status_Loop_End();
    // The scan started from the window loop, once the handler that asks has returned (with its
    // repeater check; a code it answers is left in Message_Status). Nothing while the line is not
    // the RF activity's, or a scan runs.
    void Queue_Scan_Start();
    void Changing_Vehicle_Number_Alarm(const QString& strCmd);
    // The vehicle the link is open to, as one number per vehicle linked since start-up (a vehicle
    // renamed over its link keeps its number); 0 while no link is open. A configuration read
    // from one vehicle is another vehicle's whenever this changes.
    uint64_t Linked_Vehicle_Identity() const;

    // ---- Wake-up scan ------------------------------------------------------------------------
    // Runs the repeater check, then starts the scan's machine and returns (77 when a repeater
    // does not answer: the scan does not start). A second call stops the running scan.
    int16_t Activating_RF_Wakeup_Scan();
    void Stop_nd_Reset_Wakeup_Scan();
    uint8_t WKScanMessageID = 0;

    // ---- Idle data over RF -------------------------------------------------------------------
    int16_t Activating_Scan_IDLE_Data();
    void Load_Idle_Time_Name(const std::array<QString, 6>& idlNam);
    // Reads the selected vehicle now into its idle file. A running scan is stopped first and
    // started again once the result has been returned (the caller shows it first).
    int16_t Save_Specific_Vehicle_IDLE_File();
    // 0 only when a reading was stored; 73 no vehicle, 85 no answer or no vehicle in the reply,
    // Idle_Save_Failed_Message when the idle file could not be written.
    int16_t Request_Idling_Counters_of_Vehicle_forSaving(const QString& vehName, int16_t withKey);
    void FTP_Save_IDLE_Files();
    void Delete_RF_Idle_Temp_File();
    static QString RF_Idle_Temp_File_Path();
    // Stores one RF idle data line in its vehicle's idle file (one line per vehicle and day).
    // False when the vehicle number is unsafe, the dates do not read, or the file write failed.
    bool Save_Idle_Data_File(const QString& line);
    bool Vehicle_Needs_Idle_Read(const QString& vehicle);
    static constexpr int16_t Idle_Save_Failed_Message = 82;
    // Readings of the scan that are not yet in their idle files and not in the temporary file
    // either (a full disk): they wait in memory for the next files update.
    static bool Idle_Readings_Waiting();

    // ---- Repeater diagnostic -----------------------------------------------------------------
    int16_t Activate_RF_Diagnostic();

    // ---- Signal strength poll ----------------------------------------------------------------
    int16_t Activating_Get_RF_Signal_Strength();
    static QString Signal_Strength_Percent(uint8_t value);
    void Update_RF_Combo_Items();
    void Update_RF_Combo_Items_From();

    // ---- Scan times --------------------------------------------------------------------------
    // Index 0 the scan period boxes, 1 the key duration boxes; in each pair element 1 holds the
    // minutes and element 0 the seconds.
    void RF_Scan_Times(int ParN, int16_t nSecs);
    int16_t RF_Scan_Times(int ParN) const;
    // Copies the boxes into ::RF_Scan_Times, clamped (key >= 1 s, period >= key + 3 s so that
    // the key ends before the cycle's silent last two seconds, <= 32767 s), writing corrected
    // values back into the boxes.
    void Reading_Scan_Times();
    // The box texts while the panel's controls do not exist yet (settings read at start-up).
    QString txtRFScanPeriod0, txtRFScanPeriod1;
    QString txt0KeyDuration0, txt0KeyDuration1;

    // ---- What tests and the benchmark look at ------------------------------------------------
    struct Scan_Snapshot {
        Scan_States Scan_State = Scan_States::None;
        int32_t Cycle_Number = 0;
        int64_t Start = 0, Period_End = 0, First_Wake_End = 0, Key_End = 0, Dead_Start = 0;
        int64_t Next_Wake_Slot = 0, Break_End = 0;
        bool First_Wake_Phase = false, Second_Wake_Phase = false, Dead_Period_Logged = false;
        bool Waiting = false;  // the scan has nothing to do before Next_Rule
        // The tick at which the next time rule, break end or pause end falls due (the cycle's
        // elapsed time shown aside); the scan's own "now" when it has work to do at once.
        int64_t Next_Rule = 0;
        bool Files_Update_Done = false;
        bool Files_Updating = false;  // the idle files update runs (its pause or its slices)
        int16_t Rescan_Count = 0, Rescan_Index = 0;
        uint8_t Break_Count = 0;
        int32_t Replies_Heard = 0;  // vehicles heard this cycle (key and keyless)
        bool Waking = false;        // a vehicle heard is confirmed, or woken before its reading
    };
    Scan_Snapshot Scan_State_Snapshot() const;
    int16_t Repeater_Test_Turns_Value() const { return Repeater_Test_Turns; }
    uint8_t Empty_Signal_Reply_Count() const { return Empty_Signal_Replies; }
    const RF_Idle_Data& Last_Idle_Data_Value() const { return Last_Idle_Data; }
    // Runs one step of the running activity now (the timer does this on its own).
    void Run_Activity_Step();
    // Runs the running activity's next step as soon as the window loop turns, instead of at the
    // deadline it was armed for: a flag the scan reads has changed, or the clock was moved.
    void Wake_Step();
    // The line is free and the RF activity's (line_owner::Give_Next): the running activity steps
    // now, unless a step of it runs or its turn's answer is owed (their end steps it on).
    void Line_Given();
    // An RF activity runs and waits for the line alone: no step under way, no turn's answer owed,
    // no step of its own timed (a time rule, a pause), no scan start queued.
    bool Waits_For_Line() const;
    // True while a step runs (a reply wait of its own lets the window loop run), or while the
    // scan's turn awaits its frame's answer.
    bool Step_Running() const { return In_Step || (Scan_Awaiting && Wakeup_Scan_Active); }
    // Steps run since the engine was made.
    uint64_t Steps_Run = 0;
    // Status list writes made by the scan (see Write_Pending_Status_List) and the longest, in
    // microseconds.
    uint64_t Status_List_Writes = 0;
    int64_t Max_Status_List_Write_Us = 0;
    // The scan changed the fleet the display shows (a vehicle heard, the absent ones marked) and
    // has not written the status list since.
    bool Status_List_Pending() const { return Status_List_Changed; }
    // A status list write is flushing (the window loop turns meanwhile).
    bool Status_List_Being_Written() const { return Status_List_Writing; }
    // Writes the vehicle status list now when the scan left it pending.
    void Write_Pending_Status_List();
    // Run right after a scan reading went into the temporary file, while RF_Files_Updating is
    // still set: where the file's flush lets the window loop run and a click may arrive.
    std::function<void()> On_Reading_Written;

private:
    // ---- Activity plumbing -------------------------------------------------------------------
    void Ensure_Step_Timer();
    void Schedule_Step(int64_t ms);
    void On_Step_Timer();
    // After a scan step: the tick at which the next step has something to do. A step that sent
    // a command, or has one to send, is followed at once; a scan that only waits for a time
    // rule (a wake-up slot, the first wake phase's end, the key's end, the dead period, the
    // cycle's end, a break's end, a pause) sleeps until it, or until the elapsed time shown
    // changes when `with_display` (once a second). While the line is another user's (a command
    // of the display holding it included) INT64_MAX: the line steps the scan when it comes back.
    int64_t Next_Scan_Step_Due(bool with_display) const;
    bool In_Step = false;
    // The step found the line not free for its frame (a command's exchange, a late reply that
    // could be taken for its own): the line steps the activity once it is.
    bool Line_Busy = false;
    QTimer* Step_Timer = nullptr;
    // Whether the line is the RF activity's now (link/line_owner.h): the activities send nothing
    // while it is another user's.
    static bool Line_Is_Ours();
    bool Link_Available() const;
    // A vehicle is linked over the radio: frames go to it, relayed. A command of the user's run
    // inside an activity's wait may have linked one: the master's own commands (the repeater
    // test, the scan) must then not go on.
    static bool Vehicle_Linked();
    // Waits for the line to settle and resets the transport; false when the link went (an exit or
    // a close ran inside the wait): the caller then touches no window.
    [[nodiscard]] bool Wait_And_Reset_Transport();

    int16_t Vehicle_Link_Active = 0;
    int16_t Idle_Read_Active = 0;
    int16_t Signal_Poll_Active = 0;
    int16_t Wakeup_Scan_Active = 0;
    int16_t New_Cycle_Request = 0;

    // ---- Link --------------------------------------------------------------------------------
    void Open_RF_Communication(const QString& vehicle);
    // The vehicle the link was last shown open with ("" once closed).
    QString Linked_Vehicle;
    // The end of a link to a vehicle lost, still to be told: the vehicle that no longer answers,
    // or, with the master silent too, the lost line (message 21).
    enum class Link_End_Told : uint8_t { Nothing, Vehicle_Lost, Line_Lost };
    Link_End_Told Link_End_To_Tell = Link_End_Told::Nothing;
    QString Lost_Vehicle;
    // One number for each vehicle linked since start-up, by its vehicle number (moved to the new
    // number when a vehicle is renamed over its link).
    QHash<QString, uint64_t> Vehicle_Identities;
    uint64_t Last_Vehicle_Identity = 0;

    // ---- Scan --------------------------------------------------------------------------------
    void Start_RF_Wakeup_Scan();
    void Stop_RF_Wakeup_Scan();
    // One step of the scan (clsRFControlsSetup_scan.cpp): the entry checks, a pending files
    // update or wake-up job, a new cycle, then the wake-up phase's slot or one turn of the state
    // machine, and the time rules.
    void Scan_Step();
    enum class Step_End : uint8_t {
        Time_Rules,  // the time rules follow, then the end of the step
        End,         // the end of the step at once
        Stop,        // the scan stops
        Awaiting,    // the turn's frame went out: its answer, an event, ends the turn and the step
    };
    // The turn's frame went out (its command's counters move on: the list digit, the rescan's
    // place); a frame the line was not free for leaves them as they were.
    void Scan_Frame_Sent();
    Step_End Scan_Step_Work();
    // The rest of a step once its work is done (the stop path, the time rules, the end of the
    // step, the status list written at its end).
    void Scan_Step_Finish(Step_End end);
    // The answer (or none, past its time-out) of the turn's frame sent as an event, `send` its
    // number: the turn ends with it, then the step, and the next step follows at once.
    void Scan_Answer(uint64_t send, const std::optional<command_catalogue::Reply>& reply);
    // The turn's state function given the reply of its command.
    Step_End Scan_Turn_Reply(const std::optional<command_catalogue::Reply>& reply);
    bool Scan_Awaiting = false;  // a turn's frame awaits its answer
    uint64_t Scan_Sends = 0;     // turns' frames sent so, numbered
    void Scan_New_Cycle();
    void Scan_Send_Wake_Up();
    void Scan_First_Wake_Slot();
    void Scan_Second_Wake_Slot();
    // The command of the state's turn ("RFLS" & digit, the pending "RFIL", "RFDT", the next
    // "RFSR" of the rescan); nullopt when the state sends nothing.
    std::optional<QString> Scan_Frame();
    Step_End Scan_Turn();
    // One function per state, each given the reply of the state's command as the catalogue read
    // it (nullopt when nothing was sent).
    Step_End Scan_Turn_None(const std::optional<command_catalogue::Reply>& reply);
    Step_End Scan_Turn_List(const std::optional<command_catalogue::Reply>& reply);
    Step_End Scan_Turn_Read(const std::optional<command_catalogue::Reply>& reply);
    Step_End Scan_Turn_Repeater_Test(const std::optional<command_catalogue::Reply>& reply);
    Step_End Scan_Turn_Rescan(const std::optional<command_catalogue::Reply>& reply);
    // What the turns share: the network answered (silent turns and breaks counted afresh), the
    // read given up, the chain broken (a minute's break), the end of a turn that heard the
    // network, and a turn that heard nothing.
    void Scan_Network_Answered();
    void Scan_End_Read();
    void Scan_Chain_Break();
    Step_End Scan_Answer_End();
    Step_End Scan_Silence();
    void Scan_Stop_Path(bool failed);
    // The panel follows the scan's running state from here, whichever command started or
    // stopped it: the scan button offers what a click does ("Déactiver" in bold while the scan
    // runs), and the elapsed box (and the display's) shows the cycle's time from its start.
    void Show_Scan_Running();
    static void Show_Scan_Elapsed(const QString& text);
    void Compute_Scan_Window();
    static void Update_Scan_Clock(int64_t& clock, bool& advanced);
    static QString Elapsed_MMSS(int64_t tick);
    int16_t Compute_Repeater_Test_Turns() const;
    bool Scan_Status_Changed();
    void Reset_Vehicle_Lists();
    // The vehicle the user had selected when a new cycle emptied the lists: selected again when
    // the cycle hears it, so a pick made just before the cycle turned still counts.
    QString Kept_Selection;
    void Add_Vehicle_To_List(RF_Vehicle_List list, const QString& vehicle);
    // A vehicle renamed over the link: its entries in the panel's lists and in the signal
    // device list take the new number, a selection staying on it.
    void Rename_In_Panel_Lists(const QString& old_number, const QString& new_number);
    void Load_Rescan_List();
    // The chain test's numbers name every repeater once: their lamps are lit.
    bool Analyze_Repeater_Test_Reply(const std::vector<int>& named);
    void Set_All_Repeater_Lamps(int state);
    void Set_Scan_Message(uint8_t id);
    void Scan_Time_Rules();
    void Scan_End_Of_Step();
    // A vehicle the list turn heard (its reply read by the catalogue's shape): a listed one is
    // shown and put in the panel's lists at once; one the fleet does not list is confirmed first
    // (Wake_Job, joining), in the steps that follow.
    Step_End Scan_Vehicle_Heard(const QString& vehicle, uint8_t status);
    // The display told what the scan learnt of a vehicle (the status list then pending), the
    // vehicle put in the panel's list of its kind and its reading asked when it needs one.
    Step_End Scan_Vehicle_Known(const QString& vehicle, uint8_t status, bool joins);
    void Scan_List_Vehicle(const QString& vehicle, uint8_t status);
    void Scan_Ask_Reading(const QString& vehicle);
    void Scan_Files_Update_Begin();
    // One slice of the idle files update; true when the update has ended.
    bool Scan_Files_Update_Step();
    void Scan_Files_Update_End();
    Step_End Scan_Wake_Job_Step();
    static QString Seconds_Since_Midnight();
    int16_t PAN_Count() const;

    Scan_States Scan_State = Scan_States::None;
    int32_t Scan_Period_Ms = 0, Key_Duration_Ms = 0;
    struct Scan_Window_Ticks {
        int64_t Start = 0, Period_End = 0, First_Wake_End = 0, Key_End = 0, Dead_Start = 0;
    } Scan_Window;
    int16_t Repeater_Test_Turns = 36;
    int32_t Cycle_Number = 0;
    int16_t Files_Update_Request = 0, Files_Update_Done = 0;
    QString List_Command, Pending_RFIL;
    QStringList Rescan_List;
    int16_t Rescan_Count = 0;
    int16_t Key_Reply_Count = 0, Keyless_Reply_Count = 0;
    int16_t Repeater_Lamps_Shown = 0;
    int16_t Last_Scan_Message_ID = -1;
    struct Scan_Counters_Record {
        uint8_t Failure_Count = 0, Break_Count = 0, List_Digit = 0;
        int16_t Silent_Turns = 0;
        int64_t Scan_Clock = 0, Next_Wake_Slot = 0;
        bool First_Wake_Phase = false, Second_Wake_Phase = false, Second_Wake_Done = false;
        uint8_t Wake_Count = 0;
        bool Slot_Due = false, Slot_Sent = false, Dead_Period_Logged = false, Files_Update_Due = false;
        int64_t Break_Start = 0, Break_End = 0;
        int16_t Rescan_Index = 0;
        int16_t Last_Published_Active = -1;
    } Scan_Counters;
    // The idle files update, spread over steps: its one-second pause, then slices of at most
    // about Files_Slice_Us of work each (clsRFControlsSetup_scan_files.cpp).
    struct Files_Update_Job {
        enum class Phase { Pause, Open, Store, Reopen, Page, Lists, Dates, Dates_Write };
        bool Active = false;
        Phase At = Phase::Pause;
        int64_t Resume = 0;           // end of the pause
        QVector<modRFProcess::Temp_Reading> Lines;  // readings of the temporary file, stored from Next on
        int Next = 0;
        QStringList Vehicles;         // the vehicle list, for the acquisition date file
        int Next_Vehicle = 0;
        QStringList Date_Lines;       // last idle line of each listed vehicle so far
    } Files_Job;
    static constexpr int64_t Files_Slice_Us = 4000;
    // Confirming a vehicle the fleet does not list before it joins (a key vehicle asked once
    // with "RFSR", a keyless one woken as below), or waking a keyless vehicle before its
    // reading: one command per step.
    struct Wake_Job_State {
        bool Active = false;
        bool Joining = false;  // confirming a vehicle heard that the fleet does not list
        QString Vehicle;
        uint8_t Status = 0;    // joining: the status heard; a key vehicle's confirming reply replaces it
        int Runs_Left = 0;     // wake-up runs still to make (the first may not count)
        int Attempts = 6;      // "RFSR" asked at most this many times a run
        int Attempt = 0;       // 0..Attempts - 1 within a run
        int Phase = 0;         // 0 send RFRW1, 1 pause, 2 send RFSR
        int64_t Due = 0;
    } Wake_Job;
    bool Scan_Step_Sent = false;
    // List replies that came after their turn had ended (the link keeps a late reply that names
    // its vehicle): each says which vehicle the master heard, and is taken as the reply of a
    // later list turn of the same cycle (Collect_Late_Answers).
    struct Late_Heard_Reply {
        QString vehicle;
        uint8_t status = 0;
        QString text;
    };
    QVector<Late_Heard_Reply> Late_Heard;
    // Status replies ("RFSR") that came after their request's time-out, by the vehicle they
    // name: the vehicle answered (a rescan's go to Late_Heard).
    QHash<QString, uint8_t> Late_Status;
    // Idle readings ("RFIL") that came after their request's time-out, by the vehicle they name:
    // the reply as it came.
    QHash<QString, QString> Late_Readings;
    // Takes the link's late answers that name their vehicle: list and rescan replies into
    // Late_Heard while the scan runs, other status replies into Late_Status, readings into
    // Late_Readings.
    void Collect_Late_Answers();
    // Runs the window loop while the reply to `request` of `vehicle` may still come late, until
    // `came` says it is in.
    void Wait_For_Late_Answer(command_catalogue::Fleet request, const QString& vehicle,
                              const std::function<bool()>& came);
    // Waits, window loop running, while the reply of a reading request left unanswered may still
    // come; the vehicle's late reading (the reply's text), if it came.
    QString Await_Late_Reading(const QString& vehicle);
    std::optional<uint8_t> Take_Late_Status(const QString& vehicle);
    void Forget_Late_Status(const QString& vehicle);
    // Waits, window loop running, while the reply of a status request left unanswered may still
    // come; the vehicle's late answer, if it came.
    std::optional<uint8_t> Await_Late_Status(const QString& vehicle);
    // One status request of a vehicle, an answer that came late for an earlier one counting;
    // with `await_late` its own late reply is awaited.
    std::optional<uint8_t> Ask_Vehicle_Status(const QString& vehicle, bool await_late);
    // Vehicles whose confirmation or wake-up the scan gave up in this cycle: not asked again
    // before the next cycle.
    QSet<QString> Skipped_Vehicles;
    void Scan_Files_Update_Give_Back();
    // The status list left pending by the scan's steps is written by this timer, at most every
    // Status_List_Interval_Ms.
    static constexpr int Status_List_Interval_Ms = 2000;
    bool Status_List_Changed = false;  // the fleet changed since the list was last written
    std::unique_ptr<QTimer> Status_List_Timer;
    bool Status_List_Due = false;  // the timer came during a step
    bool Status_List_Writing = false;  // a status list write is flushing
    void Schedule_Status_List_Write();

    // ---- Idle ----------------------------------------------------------------------------------
    void Do_Scan_IDLE_Data(const QString& vehicle);
    void Scan_IDLE_Data_Step();
    void Stop_Scan_IDLE_Data();
    void Show_Idle_Data_Values();
    void Clear_Idle_Time_Values();
    void Open_RF_Idle_Temp_File();
    bool Open_Temp_For_Writing();
    void Append_Temp_Line(const QString& line);
    // One slice of the scan's idle files update's storing part (clsRFControlsSetup_scan_files
    // .cpp); true when it has ended.
    bool Saving_All_Idle_Data_Files();
    void Update_All_Idle_Data_Files();
    // Update_All_Idle_Data_Files in three parts, for the scan's sliced files update: the
    // temporary file's readings, each line read once there (nullopt, traced, when the file is
    // missing or unreadable), one reading stored into its vehicle's idle file, and the end of the reading once every line is stored
    // (the server link then sends failed uploads again).
    std::optional<QVector<modRFProcess::Temp_Reading>> Read_Idle_Temp_Lines();
    int Temp_Lines_From_Memory = 0;  // readings of the last Read_Idle_Temp_Lines kept in memory
    void Store_Idle_Temp_Line(const modRFProcess::Temp_Reading& reading);
    void End_Idle_Temp_Reading();
    // The end of Saving_All_Idle_Data_Files once every line is stored: the temporary file
    // emptied for the next readings, RF_Idle_Files_Updated; false (traced) when it could not be.
    bool Saving_All_Reopen_Temp();
    RF_Idle_Data Last_Idle_Data;
    QString Idle_Read_Command;
    uint8_t Idle_Temp_Mode = 0;  // 0 closed, 1 reading, 2 writing
    bool Scan_Start_Queued = false;

    // ---- Diagnostic ----------------------------------------------------------------------------
    void Show_PAN_Settings();
    void Clear_PAN_Settings();
    void Set_Repeater_Lamp(int repeater, int state);
    // The lamps of repeater element `element` (repeater element + 1), the panel's and the RF
    // display's.
    static void Show_Repeater_State(int element, int state);

    // ---- Signal ----------------------------------------------------------------------------------
    QString Selected_Signal_Device(bool& is_repeater);
    void Do_Get_RF_Signal_Strength();
    void Get_RF_Signal_Strength_Step();
    void Stop_Get_RF_Signal_Strength();
    QString Signal_Command;
    uint8_t Empty_Signal_Replies = 0;

    // ---- Scan times --------------------------------------------------------------------------------
    int16_t Scan_Time_Seconds(int ParN) const;
    void Show_Scan_Time_Seconds(int ParN, int32_t seconds);
    QString Box_Text(int ParN, int element) const;
    void Set_Box_Text(int ParN, int element, const QString& text);
};

// The global instance, created on first use.
clsRFControlsSetup& RFControlsSetup();
