#pragma once
// The entries of the server folder listed last (folders and files, as the server words them):
// the manual FTP window's remote list shows them, the FTP link and the file chooser read them.
// Filled together with that list (frmFTP::Fill_Remote_List), so the two never differ; emptied
// with it when the window unloads.
#include <QStringList>

namespace Remote_List {

void Fill(const QStringList& entries);
const QStringList& Entries();

}  // namespace Remote_List
