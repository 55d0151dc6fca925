#pragma once
// Shared by the table's row files: the windows, the module's block frames from the command
// catalogue, the user's moves that the rows' preparations make.
#include "sweep/sweep_table.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/command_catalogue.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace sweep {

inline frmConfig& cfg() { return frmConfig_(); }
inline bool connected() { return Program_State.Connected != vb::False; }
inline QString temp_file(const QString& name) { return QDir(paths::sub_folder("Temp")).filePath(name); }
inline QString app_file(const QString& name) { return paths::app_file(name); }
inline QString root_path(const QString& name) { return QDir(paths::program_root()).filePath(name); }

// The loaded window of that name (a failure when it is not loaded).
forms::Form& window(const QString& name);
template <class T = forms::Control>
T& control(const QString& form, const QString& name, int index = -1) {
    return window(form).ctl<T>(name, index);
}

// The frames a block's transfer starts with: its first query (download) or its wake-up and first
// set command (upload), as frame prefixes.
QStringList download_frames(command_catalogue::Block b);
QStringList upload_frames(command_catalogue::Block b);

// The user's moves.
void choose_in_list(forms::Control& combo, int index);  // a combo box entry, through its drop-down
void click_toolbar(forms::Control& bar, int index);      // a toolbar button (1-based)
void close_window(forms::Form& f);                       // the title bar's close box
void click_menu_of(const QString& form, const QString& item, int index = -1);
void close_menus();  // Escape on each open drop-down

// The trace file's texts (without date and time).
QStringList trace_texts();

}  // namespace sweep
