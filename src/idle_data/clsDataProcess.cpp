// The idle data page: module facts, opening files, the acquisition and the export.
#include "idle_data/clsDataProcess.h"

#include "editions/edition.h"
#include "config/program_records.h"
#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_file.h"
#include "idle_data/idle_texts.h"
#include "idle_data/modDataProcess.h"
#include "idle_data/modKestrelOn_chart.h"
#include "link/clsCommunicationProcess.h"
#include "link/step_keeper.h"
#include "link/clsDULoad.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_values.h"
#include "texts/clsLanguageProcess.h"

#include <functional>
#include <QDir>
#include <QFileInfo>

clsDataProcess& DataProcess() { return Singleton<clsDataProcess>::get(); }
bool DataProcess_Exists() { return Singleton<clsDataProcess>::exists(); }
void Release_DataProcess() { Singleton<clsDataProcess>::release(); }

namespace {

// Counts the operations that talk to the module while they run.
struct Busy_Scope {
    explicit Busy_Scope(int& n) : n_(n) { ++n_; }
    ~Busy_Scope() { --n_; }
    int& n_;
};

void show(int n) { Message_Status.Answer = modErrInfo::Show_Message(n); }
// The session's language as the message table numbers it: 1 French, 0 English.
int language() { return LanguageProcess().LanguageID == 1 ? 1 : 0; }

// The format of a file that holds no reading (File_Type's Code_No_Data): its header's, the record
// format for an empty one (a new file starts as one), 0 for a line that is no header.
uint8_t Format_Without_Reading(const QString& path) {
    const auto head = textfile::read_head(path);
    const QString first = head ? vb::Trim(idle_file::Without_Byte_Order_Mark(head->First_Line)) : QString();
    return first.isEmpty() ? modDataProcess::Record_File : idle_file::Header_Type(first);
}

// Acquérir and Exporter held disabled while one lives; given back while the page is loaded.
class Actions_Held {
public:
    explicit Actions_Held(frmData& w) : w_(w) {
        w_.cmdAction(0).setEnabled(false);
        w_.cmdAction(1).setEnabled(false);
    }
    ~Actions_Held() {
        if (!w_.is_loaded()) return;
        w_.cmdAction(0).setEnabled(true);
        w_.cmdAction(1).setEnabled(true);
    }
    Actions_Held(const Actions_Held&) = delete;
    Actions_Held& operator=(const Actions_Held&) = delete;

private:
    frmData& w_;
};

}  // namespace

clsDataProcess::clsDataProcess() : Idle_Form(&frmData_()) { Reset_Page_State(); }

clsDataProcess::~clsDataProcess() { Idle_Form = nullptr; }

// ---- State resets ------------------------------------------------------------------------------

void clsDataProcess::Reset_Plot_State() {
    Next_Free_Row = 1;
    First_Counted_Row = 1;
    Plot_State = modKestrelOn::Default_Chart_Settings();
}

void clsDataProcess::Reset_Page_State() {
    Reset_Plot_State();
    Page_File_Info = Idle_File_Info{};
    Unreadable_Lines.clear();
}

void clsDataProcess::Reset_Page_Controls() {
    frmData& w = *Idle_Form;
    for (forms::CheckBox* c : {&w.chkPlotChart.get(), &w.chkPlotOtherPage.get(), &w.chkPlotAll.get()})
        if (c->Value() != 0) c->setValue(0);
    w.lblVehicle->setCaption(QString());
    w.optIdleMode(0).setValue(vb::True);
    w.optTimeUnit(1).setValue(vb::True);
    w.staIdleFileName->setSimpleText(QString());
    Clear_Idle_Grids();
}

// ---- Module facts ------------------------------------------------------------------------------

uint8_t clsDataProcess::Version_Class(const QString& hardware_version) {
    int v = 0;
    try {
        v = vb::CInt(vb::Val(hardware_version));
    } catch (const vb::VbError&) {
        return 0;  // a version beyond the 16-bit range belongs to no known class
    }
    if (v > 2500 && v < 2600) return 2;
    if ((v > 2400 && v < 2500) || v > 24106) return 1;
    return 0;
}

Idle_File_Info clsDataProcess::Build_Idle_File_Info() {
    Idle_File_Info info;
    if (Program_State.Connected == vb::False) return info;
    clsCommunicationProcess& comm = CommunicationProcess();
    // A query the module left unanswered (or the send failed) reads nothing.
    const auto ask = [&](const char* query, uint8_t unread) {
        const QString reply = vb::Trim(comm.Send_Command(QLatin1String(query)));
        if (Transport_State.Timeout_Flag == vb::False && Transport_State.Error_Flag == vb::False) return reply;
        info.Unread |= unread;
        return QString();
    };
    info.Vehicle = ask("NSER?", Idle_File_Info::Unread_Vehicle);
    info.Hardware_Version = ask("HVER?", Idle_File_Info::Unread_Version);
    clsDULoad& du = DULoad();
    Install_Date_Time date;
    if (du.Counted([&] { date = du.Download_Install_Date(); }).failures == 0)
        info.Install_Date = vb::Trim(modKestrelOn::Format_Date_Time(date));
    else
        info.Unread |= Idle_File_Info::Unread_Install_Date;
    info.Idle_File = modDataProcess::Idle_File_Name(info.Vehicle);
    info.Vehicle_Refused = !info.Vehicle.isEmpty() && info.Idle_File.isEmpty();
    info.Version_Class = Version_Class(info.Hardware_Version);
    info.File_Type = modDataProcess::Idle_File_Type(info.Idle_File, info.File_Error);
    return info;
}

Idle_File_Info clsDataProcess::Read_Page_Facts() {
    if (Program_State.Connected == vb::False) return {};
    // A line more or less on the link would put each fact in the next one's place: the facts
    // are read again once the link is back in step, and kept only when read in step.
    Idle_File_Info info;
    Step_Keeper keeper(CommunicationProcess());
    const Step_Keeper::Read_End read = keeper.Read(
        [&] {
            info = Build_Idle_File_Info();
            return Step_Keeper::Run::Read;
        },
        2);
    if (read == Step_Keeper::Read_End::In_Step) return info;
    Idle_File_Info none;
    none.Unread = Idle_File_Info::Unread_All;
    return none;
}

void clsDataProcess::Show_Unread_Facts(uint8_t unread) {
    const int language = LanguageProcess().LanguageID == 1 ? 1 : 0;
    QStringList names;
    for (const auto& [bit, fact] : {std::pair{Idle_File_Info::Unread_Vehicle, idle_texts::Module_Fact::Vehicle},
                                    std::pair{Idle_File_Info::Unread_Version, idle_texts::Module_Fact::Version},
                                    std::pair{Idle_File_Info::Unread_Install_Date, idle_texts::Module_Fact::Install_Date}})
        if (unread & bit) names << idle_texts::Module_Fact_Name(fact);
    Message_Info m = modErrInfo::Message_For(Unread_Facts_Message, language);
    m.Prompt = m.Prompt.arg(names.join(QStringLiteral(", ")));
    Message_Status.Answer = modErrInfo::Show_Message(255, m);
}

void clsDataProcess::Show_Idle_File_Info(const Idle_File_Info& info) {
    Idle_Form->lblVehicle->setCaption(info.Vehicle);
    Idle_Form->lblInstDate->setCaption(info.Install_Date);
    Idle_Form->lblVersion->setCaption(info.Hardware_Version);
}

Idle_Reading clsDataProcess::Read_Idle_Reading(const QString& vehicle, bool& complete, Step_Keeper& keeper) {
    Idle_Reading r;
    r.Vehicle = vehicle;
    r.Acquisition_Date = vb::Format_Date(vb::Now(), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    // A counter without a reply reads as 0: such a reading is no reading.
    complete = DULoad().Get_All_Idle_Counters(&keeper).failures == 0;
    for (size_t k = 0; k < r.Counters.size(); ++k) r.Counters[k] = Idle_Counter_Texts[k];
    return r;
}

// ---- Page ----------------------------------------------------------------------------------------

void clsDataProcess::Open_Idle_Data_Page(bool& reopen) {
    Busy_Scope busy(busy_);
    Setup_Idle_Data_Window();
    Reset_Plot_State();
    Reset_Page_Controls();
    reopen = false;
    Page_File_Info = Read_Page_Facts();
    Show_Idle_File_Info(Page_File_Info);
    if (Page_File_Info.Unread != 0) {
        // The page shows what was read and names the rest; without all of the module's facts
        // no file is taken for the module's. (A program closing meanwhile says nothing.)
        if (Program_State.Closing == vb::False) Show_Unread_Facts(Page_File_Info.Unread);
        return;
    }
    Plot_State.File_Name = Page_File_Info.Idle_File;
    if (Page_File_Info.Vehicle_Refused) {
        show(76);
        return;
    }
    if (Page_File_Info.File_Type != 0 && Page_File_Info.File_Error <= 0) {
        (void)Open_Idle_Data_File(Page_File_Info.Idle_File, true);
    } else if (!Page_File_Info.Idle_File.isEmpty() &&
               (Page_File_Info.File_Error <= 0 || (Page_File_Info.File_Error == modDataProcess::Code_No_Data &&
                                                   Format_Without_Reading(Page_File_Info.Idle_File) == 0))) {
        // The module's file is no idle file (no header): named as the page opens it, and left as
        // it is.
        Idle_Form->staIdleFileName->setSimpleText(Page_File_Info.Idle_File);
        Refused_File = Page_File_Info.Idle_File;
        Show_Status(modDataProcess::Invalid_File_Message);
    }
    // Only the RF edition, whose scan writes record files, offers to convert a table file.
    if (Page_File_Info.File_Type != modDataProcess::Table_File || !edition().RF_Display) return;

    // The module's file is still a table file: offer to convert it to the record format.
    show(116);
    if (Message_Status.Answer != 1) return;
    const int16_t status = Idle_Data_Acquisition();
    if (status != 0) {
        // Without this last reading safely in the table file, nothing is reset or converted.
        show(status);
        return;
    }
    // The file becomes a record file only once the counters it ends with are reset: a reset the
    // module refused or did not confirm is told (the counters named), and the file stays as it is.
    const std::vector<int> counters{0, 1, 2, 3, 4};
    const clsDULoad::Judged_Resets resets = DULoad().Reset_And_Judge_Idle_Counters(counters);
    QStringList not_reset;
    for (size_t k = 0; k < counters.size(); ++k)
        if (resets.verdicts[k] != clsDULoad::Reset_Verdict::Reset) not_reset << idle_texts::Chart_Idle_Mode_Names(static_cast<int>(k));
    if (!not_reset.isEmpty()) {
        Message_Info m = modErrInfo::Message_For(clsDULoad::Reset_Not_Confirmed_Message, LanguageProcess().LanguageID == 1 ? 1 : 0);
        m.Prompt = m.Prompt.arg(not_reset.join(QStringLiteral(", ")));
        Message_Status.Answer = modErrInfo::Show_Message(255, m);
        return;
    }
    const int16_t result = modDataProcess::Rewrite_Idle_File_After_Reset(
        Page_File_Info.Idle_File, Page_File_Info.Install_Date, Page_File_Info.Hardware_Version);
    if (result != 0) {
        show(result);
        return;
    }
    reopen = true;
}

int16_t clsDataProcess::Open_Idle_Data_File(const QString& path, bool page) {
    uint8_t type = 0;
    int16_t code = 0;
    if (page) {
        type = Page_File_Info.File_Type;
        code = Page_File_Info.File_Error;
    } else {
        type = modDataProcess::Idle_File_Type(path, code);
        // A lone line that is no header: no idle file, refused by its name (message 80) as the
        // page refuses it, not a file without data.
        if (code == modDataProcess::Code_No_Data && Format_Without_Reading(path) == 0) code = 0;
    }
    Idle_File_Error = code;
    if (code > 0) return code;

    Clear_Idle_Grids();
    Next_Free_Row = 1;
    Unreadable_Lines.clear();
    Idle_Form->staIdleFileName->setSimpleText(path);
    switch (type) {
    case modDataProcess::Table_File:
        Next_Free_Row = Read_Table_Idle_File(path);
        if (Next_Free_Row > 1) Show_Period_Totals();
        break;
    case modDataProcess::Record_File:
        Next_Free_Row = Read_Record_Idle_File(path);
        if (Next_Free_Row > 1) Show_Cumulative_Totals(vb::Trim(Idle_Form->lblInstDate->Caption()), Next_Free_Row - 1);
        break;
    default:
        Refused_File = path;
        Show_Status(modDataProcess::Invalid_File_Message);
        break;
    }
    Show_Read_Outcome(path, type, page);
    return Idle_File_Error;
}

int clsDataProcess::Show_Status(int16_t status) {
    if (status == modDataProcess::Invalid_File_Message && !Refused_File.isEmpty()) {
        Message_Info m = modDataProcess::File_Message(status, Refused_File, language());
        Message_Status.Answer = modErrInfo::Show_Message(255, m);
    } else {
        show(status);
    }
    return Message_Status.Answer;
}

void clsDataProcess::Show_Read_Outcome(const QString& path, uint8_t type, bool page) {
    if (Next_Free_Row <= 1 && (type == modDataProcess::Table_File || type == modDataProcess::Record_File)) {
        // No reading to take the labels from: the module's own file keeps the module's facts,
        // and the vehicle the unreadable lines name is the file's.
        if (page) Show_Idle_File_Info(Page_File_Info);
        for (const modDataProcess::Unreadable_Line& l : Unreadable_Lines) {
            const QString vehicle = modDataProcess::Vehicle_Named(l.Text, type);
            if (vehicle.isEmpty()) continue;
            Idle_Form->lblVehicle->setCaption(vehicle);
            break;
        }
    }
    if (Unreadable_Lines.empty()) return;
    const int language = ::language();
    Message_Info m = modErrInfo::Message_For(modDataProcess::Unreadable_Lines_Message, language);
    // The file by its name (its folder is the data folder, or the one the user chose it in): a
    // whole path is no help and breaks over the box's lines.
    m.Prompt = m.Prompt.arg(QFileInfo(path).fileName(), modDataProcess::Line_Numbers_Text(Unreadable_Lines, language == 1));
    Message_Status.Answer = modErrInfo::Show_Message(255, m);
}

// ---- Acquisition ---------------------------------------------------------------------------------

void clsDataProcess::Remove_Last_Row() {
    if (Next_Free_Row <= 1) return;
    --Next_Free_Row;
    forms::Grid& g = Idle_Grid();
    for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(Next_Free_Row, c, QString());
}

int16_t clsDataProcess::Idle_Data_Acquisition() {
    if (Program_State.Connected == vb::False) return 21;
    Busy_Scope busy(busy_);
    frmData& w = *Idle_Form;
    // Acquérir and Exporter come back however the acquisition ends (an error thrown included).
    const Actions_Held held(w);
    int16_t status = 0;

    // The module's facts and counters, known to be in step before anything is stored or reset:
    // a line more or less on the link would put each value in the next one's place.
    Idle_File_Info info;
    bool complete = false;
    using Step_Read = Step_Keeper::Read_End;
    Step_Keeper keeper(CommunicationProcess());
    const Step_Read read = keeper.Read(
        [&] {
            info = Build_Idle_File_Info();
            Reading = Read_Idle_Reading(info.Vehicle, complete, keeper);
            // A counter unanswered when asked again gives up (the module stopped answering);
            // the board test answered only by other frames' replies leaves the keeper stopped
            // out of step, and the read ends so (the module answers).
            if (complete) return Step_Keeper::Run::Read;
            return keeper.state() == Step_Keeper::State::Lost ? Step_Keeper::Run::Set_Aside : Step_Keeper::Run::Gave_Up;
        },
        3);
    if (read != Step_Read::In_Step) complete = false;
    // A page opened without the module's facts (message 147) that shows no file since: the facts
    // just read whole in step become the page's, as its opening would have taken them (the
    // module's file shown; one that is no idle file is named below), before the reading is
    // compared with what the page shows.
    if (complete && info.Unread == 0 && Page_File_Info.Unread != 0 && w.staIdleFileName->SimpleText().isEmpty()) {
        Page_File_Info = info;
        Show_Idle_File_Info(info);
        Plot_State.File_Name = info.Idle_File;
        if (!info.Vehicle_Refused && info.File_Type != 0 && info.File_Error <= 0)
            (void)Open_Idle_Data_File(info.Idle_File, true);
    }

    const QString shown = vb::Trim(w.lblVehicle->Caption());
    if (read == Step_Read::Out_Of_Step)
        status = Out_Of_Step_Message;  // the module answers, but never in step with the frames
    else if (!complete)
        status = 21;  // the module stopped answering: no reading to compare
    else if (shown != info.Vehicle ||
             (Next_Free_Row > 1 && vb::Trim(Idle_Grid().TextMatrix(Next_Free_Row - 1, 0)) != info.Vehicle))
        status = 3;
    else if (info.Vehicle.isEmpty())
        status = 21;
    else if (info.Vehicle_Refused)
        status = 76;

    // The format of the file the reading goes to.
    uint8_t type = info.File_Type;
    if (info.File_Error == modDataProcess::Code_Missing) {
        // A new file: the RF edition's are record files; the other editions choose by the
        // module's version class (class 2 record, else table).
        type = edition().RF_Display || info.Version_Class == 2 ? modDataProcess::Record_File
                                                                : modDataProcess::Table_File;
    } else if (info.File_Error == modDataProcess::Code_No_Data) {
        // A file without reading: its header tells the format; an empty one starts anew.
        type = Format_Without_Reading(info.Idle_File);
    }
    // Without the RF display, a class-1 module's first reading follows an installation row:
    // the installation date with every counter at zero, the start of its first period.
    int added_rows = 0;
    Idle_Reading installation;
    // (Not before a file whose lines could not be read: it was begun already.)
    const bool with_installation = status == 0 && !edition().RF_Display && info.Version_Class == 1 &&
                                   Grid_Row_Is_Empty(1) && Unreadable_Lines.empty();
    // A table line holds the time since the previous reading: only what the module counted
    // beyond what the file has counted already (modDataProcess, the kept counters).
    const bool table = status == 0 && type == modDataProcess::Table_File;
    modDataProcess::Table_Reading_Plan plan;
    if (table) {
        plan = modDataProcess::Plan_Table_Reading(info.Idle_File, Reading, with_installation ? 2 : 1);
        Reading = plan.Line;
    }
    if (with_installation) {
        // The date the module gave just now; the configuration's own when it gave none.
        const Install_Date_Time& d = Current_Config.Calibration.INDA;
        installation.Vehicle = info.Vehicle;
        installation.Acquisition_Date =
            info.Install_Date.isEmpty() ? d.Install_Date + QLatin1Char(' ') + d.Install_Time : info.Install_Date;
        installation.Counters.fill(QStringLiteral("000:00:00:00"));
        Next_Free_Row = Add_Reading_Row(Next_Free_Row, installation, status);
        if (status == 0) ++added_rows;
    }
    if (status == 0) Next_Free_Row = Add_Reading_Row(Next_Free_Row, Reading, status);
    if (status == 0) ++added_rows;
    else if (added_rows > 0) Remove_Last_Row();

    if (status == 0) {
        bool written = false;
        // The new rows go to the file in one write: the installation row (when added) and the
        // reading.
        auto lines_of = [&](const std::function<QString(const Idle_Reading&)>& line) {
            return with_installation && added_rows == 2 ? line(installation) + QStringLiteral("\r\n") + line(Reading)
                                                        : line(Reading);
        };
        if (type == modDataProcess::Record_File) {
            written = modDataProcess::Append_Idle_Line(
                info.Idle_File, idle_file::Record_Header(), lines_of([&](const Idle_Reading& r) {
                    Idle_Reading row = r;
                    row.Install_Date = info.Install_Date;
                    row.Version = vb::Trim(info.Hardware_Version);
                    return idle_file::Record_Line(row);
                }));
        } else if (type == modDataProcess::Table_File) {
            // What the module will hold once the line is in goes beside the file first: it
            // applies only once the file ends with this reading's line, so the two writes act
            // as one.
            modDataProcess::Before_Acquisition_Write(modDataProcess::Acquisition_Write::Entry_Before_Line);
            if (modDataProcess::Write_Unreset_Entries(info.Idle_File, plan.Before)) {
                modDataProcess::Before_Acquisition_Write(modDataProcess::Acquisition_Write::Idle_Line);
                written = modDataProcess::Append_Idle_Line(
                    info.Idle_File, idle_file::Table_Header(),
                    lines_of([](const Idle_Reading& r) { return idle_file::Table_Line(r); }));
            }
        }
        if (type != modDataProcess::Record_File && type != modDataProcess::Table_File) {
            status = modDataProcess::Invalid_File_Message;  // the file at the vehicle's path is no idle file: it is left alone
            Refused_File = info.Idle_File;
            for (int k = 0; k < added_rows; ++k) Remove_Last_Row();
        } else if (!written) {
            status = 65;
            for (int k = 0; k < added_rows; ++k) Remove_Last_Row();
        } else if (type == modDataProcess::Table_File) {
            // The reading is on disk: now the module may start the next period from zero.
            status = modDataProcess::Reset_After_Table_Line(info.Idle_File, plan.Pending);
            Show_Period_Totals();
            modDataProcess::Show_Uncertain_Reset(plan);
        } else {
            Show_Cumulative_Totals(info.Install_Date, Next_Free_Row - 1);
        }
    }
    return status;
}

// ---- Export ----------------------------------------------------------------------------------------

void clsDataProcess::Process_Idle_File_Export(const QString& given) {
    QString path = given;
    if (path.isEmpty()) path = modDataProcess::Idle_File_Name(vb::Trim(Idle_Form->lblVehicle->Caption()));
    int16_t code = 0;
    const uint8_t type = modDataProcess::Idle_File_Type(path, code);
    Idle_File_Error = code;
    ::Idle_File_Type = type;
    if (code > 0) {
        show(code);
        return;
    }
    if (type == 0) {
        Idle_File_Error = 79;
        Message_Info m = modDataProcess::File_Message(79, path, language());
        Message_Status.Answer = modErrInfo::Show_Message(255, m);
        return;
    }
    const int16_t result = type == modDataProcess::Table_File ? ProcessNewExcel().Exporting_File(path)
                                                             : ProcessNewExcel().RF_Exporting_File(path);
    Message_Status.Code = result;
    // A workbook that could not be saved has shown its own error already.
    if (result > 0 && result != clsProcessNewExcel::Status_Save_Failed) show(result);
}
