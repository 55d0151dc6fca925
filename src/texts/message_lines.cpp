#include "texts/message_lines.h"

#include <QStringList>

namespace texts {

namespace {

// The last `separator` in `line` that leaves the text before it, `keep` characters of the
// separator included, within `width`: its index, or -1.
qsizetype last_fitting(const QString& line, const QString& separator, int keep, int width) {
    const qsizetype at = line.lastIndexOf(separator, width - keep);
    return at > 0 ? at : -1;
}

}  // namespace

QString Lines_Within(const QString& text, int width) {
    const QString crlf = QStringLiteral("\r\n");
    const QString clause = QStringLiteral("; "), item = QStringLiteral(", ");
    QStringList out;
    for (QString line : text.split(crlf)) {
        while (line.size() > width) {
            // A clause goes to a line of its own, starting as a line of the table does; else the
            // list breaks after an item's comma.
            if (const qsizetype at = last_fitting(line, clause, 0, width); at > 0) {
                out << line.left(at);
                line = line.mid(at + clause.size());
                if (!line.isEmpty()) line[0] = line[0].toUpper();
            } else if (const qsizetype comma = last_fitting(line, item, 1, width); comma > 0) {
                out << line.left(comma + 1);
                line = line.mid(comma + item.size());
            } else {
                break;
            }
        }
        out << line;
    }
    return out.join(crlf);
}

}  // namespace texts
