#include "link/clsProcessFWLoad.h"

#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/frmFWLoad.h"
#include "link/intel_hex.h"
#include "link/line_owner.h"
#include "link/step_keeper.h"
#include "link/transfer_result.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Handshake codes left by the receive side: ACK (2) or ENQ (1), each followed by one XON (+4).
constexpr uint8_t Handshake_Ack_Xon = 6;
constexpr uint8_t Handshake_Enq_Xon = 5;
// Longest wait for one window event inside the transfer loop.
constexpr int Turn_Wait_Ms = 100;

constexpr int Message_Success = 52;
constexpr int Message_Failure = 53;
constexpr int Message_Not_Update_File = 58;
constexpr int Message_Refused = 122;
// The module answered the preparation out of step (message 149, with what could not be done).
constexpr int Message_Out_Of_Step = Transfer_Result::Out_Of_Step_Message;

}  // namespace

clsProcessFWLoad& ProcessFWLoad() { return Singleton<clsProcessFWLoad>::get(); }
bool ProcessFWLoad_Exists() { return Singleton<clsProcessFWLoad>::exists(); }
void Release_ProcessFWLoad() { Singleton<clsProcessFWLoad>::release(); }

clsProcessFWLoad::clsProcessFWLoad() {
    window_ = &frmFWLoad_();
    window_->Load();
    Init_Firmware_Window();
    Reset_Load_State();
}

clsProcessFWLoad::~clsProcessFWLoad() = default;

void clsProcessFWLoad::Init_Firmware_Window() {
    frmFWLoad& w = *window_;
    Tools().PlaceObj(*w.fraFWConfig, 200, 150);
    Tools().PlaceVertical(*w.fraFWConfig, *w.fraFWLoad, 100);
    Tools().Set_FormSize(w, *w.fraFWLoad, *w.fraFWLoad, 200, 1700);
    w.fraFWConfig->setVisible(true);
    w.fraFWConfig->setForeColor(forms::RGB(0, 0, 255));  // light blue, colour 9 of the palette
}

void clsProcessFWLoad::Reset_Load_State() {
    File_Path.clear();
    dialog_cancelled_ = false;
    Loader_Marker = Default_Loader_Marker;
}

void clsProcessFWLoad::Clear_File_Fields() {
    Line_Count = 0;
    Hex_Lines.clear();
    window_->txtFWFolder->setText(QString());
    window_->lblFWFile->setCaption(QString());
    window_->cmdFWLoad->setEnabled(false);
}

void clsProcessFWLoad::FirmWare_Page_Init() {
    Take_Over_Link();
    Clear_File_Fields();
}

void clsProcessFWLoad::Take_Over_Link() {
    frmFWLoad& w = *window_;
    if (Program_State.Connected != vb::False) {
        w.mnuSettings->setEnabled(false);
        w.mnuConnect->setEnabled(false);
        SetupComm().Setup_Communication(false);     // the configuration window lets go
        SetupComm_FW().Setup_Communication(false);  // the firmware window connects
    } else {
        w.mnuSettings->setEnabled(true);
        w.mnuConnect->setEnabled(false);
        SetupComm().Setup_Communication(false);
        if (Program_State.Connected != vb::False) Take_Over_Link();
    }
}

QString clsProcessFWLoad::Ask_Firmware_File() {
    forms::CommonDialog& dlg = *window_->dlgFWFile;
    dlg.setFilter("Fichier de programmation (*.HEX)|*.hex");
    dlg.setFilterIndex(1);
    dlg.setCancelError(true);
    dialog_cancelled_ = false;
    try {
        dlg.ShowOpen();
        return vb::Trim(dlg.FileName());
    } catch (const vb::VbError&) {
        dialog_cancelled_ = true;
        return QString();
    }
}

void clsProcessFWLoad::Open_Firmware_File() {
    if (running_) return;  // a file is being sent
    window_->setEnabled(false);
    const QString path = Ask_Firmware_File();
    if (!dialog_cancelled_) Read_Firmware_File(path);
    QDir::setCurrent(paths::app_folder());
    window_->setEnabled(true);
}

int clsProcessFWLoad::Read_Firmware_File(const QString& path) {
    int code = 0;
    if (QFileInfo(path).suffix().compare("hex", Qt::CaseInsensitive) != 0) {
        code = Message_Not_Update_File;  // the file read before stays loaded
    } else {
        File_Path = path;
        const intel_hex::File_Read rd = intel_hex::read_file(path);
        code = rd.code;
        if (code == 0) {
            Hex_Lines = rd.lines;
            Line_Count = int(rd.lines.size());
            const QFileInfo info(path);
            window_->lblFWFile->setCaption(info.fileName());
            window_->txtFWFolder->setText(QDir::toNativeSeparators(info.absolutePath()));
            window_->cmdFWLoad->setEnabled(true);
        } else {
            if (rd.bad_line_number > 0)
                modKestrelOn::Log_To_Interface(QStringLiteral("HEX line %1: %2")
                                                   .arg(rd.bad_line_number)
                                                   .arg(rd.fault == intel_hex::Record_Fault::None
                                                            ? QStringLiteral("no end record")
                                                            : intel_hex::fault_text(rd.fault)));
            Clear_File_Fields();
        }
    }
    if (code > 0) modErrInfo::Show_Message(code);
    return code;
}

bool clsProcessFWLoad::Write_Loader_Marker(Step_Keeper& keeper) {
    // The four marker commands through the step-keeper's writes: their outcomes are kept step
    // with (sent again after a sign). Refused or unanswered, the load goes on as the module's
    // loader decides; only a module whose replies stayed out of step stops it.
    keeper.Start();
    for (int i = 0; i < 4; ++i)
        (void)keeper.Write("CHPR" + QString::number(i * 256 + Loader_Marker[size_t(i)]), QStringLiteral("HS"), std::nullopt, false);
    keeper.Finish();
    return keeper.state() != Step_Keeper::State::Lost;
}

int clsProcessFWLoad::Prepare_Module_For_Load() {
    SetupComm_FW().Communicating_Device();
    SetupComm_FW().Setup_Communication(false);
    if (Program_State.Connected != vb::False) {
        // Whether the module takes this firmware, read in step (the step-keeper's read): a reply
        // out of step may be another frame's, and a "0" taken so would load a firmware the
        // module refuses. Unanswered or refused ("ERRO"), the module does not refuse it.
        Step_Keeper keeper(CommunicationProcess());
        QString reply;
        const Step_Keeper::Read_End read = keeper.Read(
            [&] {
                reply = keeper.Query(QStringLiteral("WFUP?")).reply;
                return Step_Keeper::Run::Read;
            },
            2);
        if (read == Step_Keeper::Read_End::Out_Of_Step) return Message_Out_Of_Step;
        if (read == Step_Keeper::Read_End::In_Step && reply != QLatin1String("ERRO") && vb::Val(reply) == 1) return Message_Refused;
        if (!Write_Loader_Marker(keeper)) return Message_Out_Of_Step;
        return 0;
    }
    // The module failed the board check: its loader takes the lines without the check.
    SetupComm_FW().Open_Communication_Port(true);
    return 0;
}

void clsProcessFWLoad::End_Load() {
    window_->fraFWLoad->setVisible(false);
    window_->tmrFWTimeout->setEnabled(false);
    SetupComm_FW().Open_Communication_Port(false);
    // The port is closed now: the port settings and the connect command are the user's again
    // (they were greyed while the firmware window held the link), so the window can go on.
    window_->mnuSettings->setEnabled(true);
    window_->mnuConnect->setEnabled(true);
}

void clsProcessFWLoad::Check_FW_Load_Timeout() {
    ++timeout_ticks_;
    if (timeout_ticks_ > Timeout_Tick_Limit) load_timed_out_ = true;
}

std::optional<double> clsProcessFWLoad::Time_Left(int line_count, int lines_done, int64_t elapsed_ms) {
    if (elapsed_ms <= 0 || lines_done <= 0 || lines_done > line_count) return std::nullopt;
    const double lines_per_second = lines_done / (double(elapsed_ms) / 1000.0);
    return (line_count - lines_done) / lines_per_second;
}

void clsProcessFWLoad::Show_Time_Left(int lines_done) {
    // Measured on the monotonic clock: no midnight wrap, and no estimate before time has passed.
    const std::optional<double> left =
        Time_Left(Line_Count, lines_done, kclock::tick_count() - start_tick_);
    if (left) window_->lblTimeLeft->setCaption(vb::Format(*left, "######.0"));
}

void clsProcessFWLoad::Load_FWFile_To_Module() {
    if (running_ || Line_Count <= 0) return;  // nothing read (or a refused file): nothing sent
    running_ = true;
    abort_requested_ = false;
    Last_Transfer_Message = 0;
    Lines_Acknowledged = 0;
    Resends = 0;
    frmFWLoad& w = *window_;
    w.mnuFileOpen->setEnabled(false);

    const int code = Prepare_Module_For_Load();
    Message_Status.Code = code;
    int result = code;
    // The program closing meanwhile (its exit ran inside a wait of this transfer): nothing more
    // is sent or shown; the window unloads once this call has returned.
    auto closing = [] { return Program_State.Closing != vb::False; };
    if (closing()) {
        Last_Transfer_Message = Message_Failure;
        running_ = false;
        return;
    }
    if (code == 0) {
        w.fraFWLoad->setVisible(true);
        w.prgFWLoad->setMin(0);
        w.prgFWLoad->setMax(Line_Count);
        w.prgFWLoad->setValue(0);
        w.lblTotLines->setCaption(QString::number(Line_Count));
        w.lblLines->setCaption(QString::number(0));

        send_next_ = true;
        Transport_State.Handshake_Status = 0;
        load_timed_out_ = false;
        w.tmrFWTimeout->setInterval(1000);
        w.tmrFWTimeout->setEnabled(true);
        timeout_ticks_ = 0;
        start_tick_ = kclock::tick_count();
        int i = 0;
        int line_resends = 0;
        result = Message_Failure;
        // The lines and their handshakes own the link: other commands are refused meanwhile.
        const line_owner::Loader_Hold hold;
        while (i < Line_Count) {
            kclock::do_events();
            if (load_timed_out_ || abort_requested_ || closing()) break;
            if (send_next_) {
                send_next_ = false;
                if (!CommunicationProcess().Send_Simple_String(Hex_Lines[i])) break;  // port gone
            }
            const uint8_t hs = Transport_State.Handshake_Status;
            if (hs == Handshake_Ack_Xon) {
                ++i;
                Lines_Acknowledged = i;
                w.lblLines->setCaption(QString::number(i));
                if (i == Line_Count) {
                    result = Message_Success;
                    break;
                }
                if (i % 10 == 0) Show_Time_Left(i);
                w.prgFWLoad->setValue(i);
                timeout_ticks_ = 0;
                load_timed_out_ = false;
                Transport_State.Handshake_Status = 0;
                line_resends = 0;
                send_next_ = true;
            } else if (hs == Handshake_Enq_Xon) {
                if (++line_resends > Max_Line_Resends) break;  // the loader keeps refusing
                ++Resends;
                timeout_ticks_ = 0;
                Transport_State.Handshake_Status = 0;
                send_next_ = true;
            } else {
                // Wait for the handshake, the time-out tick or another window event.
                kclock::wait_until(
                    [this] {
                        const uint8_t s = Transport_State.Handshake_Status;
                        return s == Handshake_Ack_Xon || s == Handshake_Enq_Xon || load_timed_out_ ||
                               abort_requested_;
                    },
                    Turn_Wait_Ms);
            }
        }
        End_Load();
        Message_Status.Code = 0;
        if (!closing()) modErrInfo::Show_Message(result);
    } else {
        End_Load();
        if (Message_Status.Code == Message_Out_Of_Step) {
            // The module answered out of step: said so, with what could not be done.
            Message_Info m = Transfer_Result::Out_Of_Step_Message_Info(Transfer_Result::Not_Done::Firmware, LanguageProcess().LanguageID);
            modErrInfo::Show_Message(255, m);
        } else if (Message_Status.Code > 0) {
            modErrInfo::Show_Message(Message_Status.Code);
        }
    }
    Last_Transfer_Message = result;
    w.mnuFileOpen->setEnabled(true);
    running_ = false;
}
