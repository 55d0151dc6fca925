#include "server/frmFTPFiles.h"

#include "config/program_records.h"
#include "link/line_hand_over.h"
#include "idle_data/modDataProcess.h"
#include "platform/paths.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/display/modRFShow.h"
#include "server/clsInetProcess.h"
#include "server/modFTPFile.h"
#include "server/remote_list.h"
#include "server/server_texts.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFile>

frmFTPFiles& frmFTPFiles_() { return forms::instance<frmFTPFiles>(); }

frmFTPFiles::frmFTPFiles() : Form("frmFTPFiles") {}

void frmFTPFiles::Form_Design() {
    using namespace forms;
    setCaption(server_texts::FTPFIlesSelection());
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    // Placed by its opener (centred on the RF display). 5775 wide; high enough for its frame and
    // the same margin below it as above it (5400 left the frame's lower edge out of the window).
    setWidth(5775);
    fraFiles.create().Move(240, 240, 5292, 4932);
    setScaleHeight(240 + 4932 + 240);
    lstFiles.create(fraFiles).Move(240, 360, 2172, 3765);
    lstFiles->setMultiSelect(2);
    lstFiles->DblClick = [this] { lstFiles_DblClick(); };
    lstFiles->KeyDown = [this](int& KeyCode, int Shift) { lstFiles_KeyDown(KeyCode, Shift); };
    lstFiles->KeyUp = [this](int& KeyCode, int Shift) { lstFiles_KeyUp(KeyCode, Shift); };
    // The arrow in its 12-point font needs a little more room than 372 x 252: it has the gap
    // between the two lists.
    Label1.create(fraFiles).Move(2460, 2130, 420, 300);
    Label1->setCaption(QStringLiteral("=>"));
    Label1->setAlignment(2);
    Label1->setFontName(QStringLiteral("MS Sans Serif"));
    Label1->setFontSize(12);
    Label1->setFontBold(true);
    lstSelFiles.create(fraFiles).Move(2880, 372, 2172, 3765);
    lstSelFiles->DblClick = [this] { Remove_File(); };
    cmdRun.create(fraFiles).Move(252, 4320, 972, 372);
    cmdRun->setCaption(QStringLiteral("OK"));
    cmdRun->Click = [this] { cmdRun_Click(); };
    cmdQuit.create(fraFiles).Move(1440, 4320, 972, 372);
    cmdQuit->setCaption(QStringLiteral("Quit"));
    cmdQuit->Click = [this] { cmdQuit_Click(); };
}

void frmFTPFiles::Open_Application() {
    setCaption(server_texts::FTPFIlesSelection());
    Selection_Key = 0;
    lstFiles->Clear();
    lstSelFiles->Clear();
    for (const QString& row : Remote_List::Entries()) lstFiles->AddItem(row);
}

void frmFTPFiles::Remove_File() {
    if (lstSelFiles->ListCount() == 0) return;
    const int row = lstSelFiles->ListIndex();
    if (row >= 0) lstSelFiles->RemoveItem(row);
}

void frmFTPFiles::lstFiles_DblClick() {
    if (lstFiles->ListCount() == 0) return;
    const QString row = lstFiles->Text();
    for (int i = 0; i < lstSelFiles->ListCount(); ++i)
        if (lstSelFiles->List(i).compare(row, Qt::CaseInsensitive) == 0) return;
    lstSelFiles->AddItem(row);
}

void frmFTPFiles::lstFiles_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    Selection_Key = (KeyCode == 16 || KeyCode == 17) ? KeyCode : 0;
}

void frmFTPFiles::lstFiles_KeyUp(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != 16 && KeyCode != 17) return;
    if (lstFiles->ListCount() == 0 || (Selection_Key != 16 && Selection_Key != 17)) return;
    lstSelFiles->Clear();
    for (int i = 0; i < lstFiles->ListCount(); ++i)
        if (lstFiles->Selected(i)) lstSelFiles->AddItem(lstFiles->List(i));
}

void frmFTPFiles::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    lstFiles->Clear();
    lstSelFiles->Clear();
}

void frmFTPFiles::cmdQuit_Click() { Unload(); }

QString frmFTPFiles::Fetch_Chosen_Files(int& count) {
    count = 0;
    QStringList accepted;
    const QString folder = paths::sub_folder(QStringLiteral("FTP"));
    QDir().mkpath(folder);
    for (int i = 0; i < lstSelFiles->ListCount(); ++i) {
        const QString row = lstSelFiles->List(i);
        // Only a plain file name from the server becomes a local file name.
        const QString local_name = modFTPFile::Local_File_Name(row);
        const QString local = local_name.isEmpty() || row.endsWith(QLatin1Char('/')) ? QString() : QDir(folder).filePath(local_name);
        if (!local.isEmpty()) {
            QFile::remove(local);  // an older copy must not pass for the file just fetched
            InetProcess().Download_File(row, local);
        } else {
            modErrorLog::Write_Scan_History_Log(QStringLiteral("frmFTPFiles: remote entry refused as a local file name"));
        }
        if (local.isEmpty() || !QFile::exists(local)) {
            vb::Boolean waiting = vb::True;
            Tools().Waiting_Condition_Timed_Out(waiting, 1);
            continue;
        }
        // Only an idle file of the newer ";" format with data is compiled.
        int16_t error = 0;
        if (modDataProcess::Idle_File_Type(local, error) != modDataProcess::Record_File || error != 0) continue;
        accepted << local;
        ++count;
    }
    return accepted.join(QChar(0));
}

void frmFTPFiles::cmdRun_Click() {
    cmdRun->setEnabled(false);
    int count = 0;
    Remote_Listing = Fetch_Chosen_Files(count);
    if (count > 0) Message_Status.Code = modRFProcess::Compile_Idle_Files(Remote_Listing, static_cast<int16_t>(count));
    cmdRun->setEnabled(true);
    Unload();
    // The display's fleet is served again: the scan starts where the line is the RF activity's.
    (void)line_hand_over::Hand_Over(line_hand_over::Scan_Start::Now);
}
