#pragma once
// Helpers shared by the control implementations (not for windows): caption and line-end
// conversions, alignment, and the errors a bad property value or index raises.
#include "platform/forms/control.h"
#include "platform/runtime/vb.h"

#include <QString>

namespace forms::detail {

// VB shows "&x" as an underlined x and "&&" as "&"; widgets that do not interpret "&" get the
// visible text.
inline QString visible_caption(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// VB text (CR LF or a lone CR) -> Qt text (LF).
inline QString to_qt_lines(const QString& s) {
    QString t = s;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

inline Qt::Alignment h_align(int a) {
    switch (a) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

inline void invalid_value(const Control* c, const char* what) {
    vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (%1)").arg(QString::fromLatin1(what)),
              c->Name());
}

[[noreturn]] inline void out_of_bounds(const Control* c) {
    vb::raise(35600, QStringLiteral("Index out of bounds"), c->Name());
}

}  // namespace forms::detail
