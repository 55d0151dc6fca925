#pragma once
// Line numbers of a configuration file as the tests of the format write them by hand from its
// tables: the lines of a file of version 2809. A row that a later version adds (a new parameter,
// read from its own version on) moves the lines after it in a file of the current version, not
// the rows these numbers name; Current_Line finds where such a line lies in the current layout.
#include "config/krx_layout.h"

#include <QString>
#include <map>

namespace krx_lines {

inline constexpr int16_t Hand_Written_Version = 2809;

// The line of a file of the current version that holds line `line` of a version-2809 file.
inline int Current_Line(int line) {
    static const std::map<int, int> lines = [] {
        std::map<int, int> m;
        for (int l = 1; l <= krx_layout::Header_Line_Count; ++l) m[l] = l;
        const QString version_line = QStringLiteral("Version: %1").arg(Hand_Written_Version);
        int at = krx_layout::Header_Line_Count + 1;
        for (const krx_layout::Row& row : krx_layout::Rows()) {
            if (!row.gate.admits(Hand_Written_Version, version_line)) continue;
            const int n = row.kind == krx_layout::Line_Kind::Pair ? 2 : 1;
            for (int k = 0; k < n; ++k) m[at + k] = row.line + k;
            at += n;
        }
        return m;
    }();
    const auto it = lines.find(line);
    return it == lines.end() ? -1 : it->second;
}

// The same, 0-based: the index of that line in a file's list of lines.
inline qsizetype Current_Index(int line) { return Current_Line(line) - 1; }

// The first line a row takes in a version-2809 file; -1 for a row that version does not hold.
inline int Hand_Written_Line(const krx_layout::Row& row) {
    for (int l = 1; l <= 2 * krx_layout::File_Line_Count(); ++l) {
        const int current = Current_Line(l);
        if (current == row.line) return l;
        if (current < 0) break;
    }
    return -1;
}

}  // namespace krx_lines
