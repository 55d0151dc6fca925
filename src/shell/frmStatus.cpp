#include "shell/frmStatus.h"

#include "config/config_window_port.h"
#include "config/program_records.h"

using namespace forms;

namespace {

constexpr double Title_Tops[8] = {240, 600, 960, 1320, 1680, 2040, 2520, 2868};
constexpr double Value_Tops[8] = {240, 600, 960, 1320, 1680, 2040, 2520, 2880};
constexpr double Frame_Top = 120, Frame_Height = 3252;

}  // namespace

frmStatus::frmStatus() : Form("frmStatus") {}

QString frmStatus::Status_Title(int index, int language) {
    static const char* const french[8] = {"USB", "Port", "Configuration", "Étape",
                                          "Temps total", "Fichier", "Batterie 1", "Batterie 2"};
    static const char* const english[8] = {"USB", "Port", "Configuration", "Step",
                                           "Total time", "File", "Battery 1", "Battery 2"};
    if (index < 0 || index > 7) return {};
    return QString::fromUtf8(language == 1 ? french[index] : english[index]);
}

void frmStatus::Form_Design() {
    setCaption("Information module");
    setBorderStyle(1);  // fixed single
    setMaxButton(false);
    // Sized here; the status command places it 30, 420 into the configuration window's client
    // area (Place_On), not at the screen's corner over the main window's menu bar. 4095 wide;
    // high enough for the frame and as much room below it as above it (3585, the design's
    // height, ends the window inside the frame and cuts its last row).
    setWidth(4095);
    setHeight(Frame_Top + Frame_Height + Frame_Top + 405);

    Timer& timer = tmrUpdateReading.create();
    timer.setInterval(1000);
    timer.setEnabled(false);
    // The timer refreshes the values it exists to show.
    timer.Tick = [this] { Update_Status_Values(); };

    // The last row (battery 2) ends 120 above the frame's bottom border.
    fraStatus.create().Move(240, Frame_Top, 3612, Frame_Height);
    for (int i = 0; i < 8; ++i) {
        lblStatusTitle.create(i, fraStatus).Move(180, Title_Tops[i], 1160, 252);
        Label& value = lblStatus.create(i, fraStatus);
        value.Move(1400, Value_Tops[i], 2052, 252);
        value.setBorderStyle(1);
        value.setBackColor(vbWindowBackground);
        value.setForeColor(vbWindowText);
    }
    Line& line = Line1.create(fraStatus);
    line.setX1(0);
    line.setY1(2400);
    line.setX2(3600);
    line.setY2(2400);
}

void frmStatus::Form_Load() { Load_Status_Titles(); }

void frmStatus::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    tmrUpdateReading->setEnabled(false);
}

void frmStatus::Load_Status_Titles() {
    for (int i = 0; i < 8; ++i)
        lblStatusTitle(i).setCaption(Status_Title(i, Program_Settings.Current_Language));
}

void frmStatus::Update_Status_Values() {
    Config_Window_Port& config = Config_Window();
    for (int i = 0; i < 6; ++i) lblStatus(i).setCaption(config.Status_Panel_Text(i + 1));
    lblStatus(6).setCaption(*config.Reading_Caption(Reading::Voltage, 0));
    lblStatus(7).setCaption(*config.Reading_Caption(Reading::Voltage, 1));
}
