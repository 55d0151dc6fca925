#pragma once
// Starting a sibling tool and waiting for it while the windows keep working.
#include <QString>
#include <QStringList>

namespace modShell {
// Starts `program` (an absolute path, never through a shell) with `args` and waits until it
// ends, running the event loop every 100 ms. Returns 0 when it ended or when nothing could be
// started (blank program, missing tool).
long Shell_And_Wait(const QString& program, const QStringList& args = {});

// Full paths of the sibling tools, found beside the program's executable.
QString Sibling_Tool_Path(const QString& tool_name);
}  // namespace modShell
