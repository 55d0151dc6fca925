#pragma once
// Table-driven checks of the VB runtime layer: each case computes a text with the runtime, and a
// raised VbError reads as "error <number>".
#include "platform/runtime/vb.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace vbtest {

struct Case {
    const char* what;
    std::function<QString()> run;
    const char* expected;
};

inline QString eval(const std::function<QString()>& f) {
    try {
        return f();
    } catch (const vb::VbError& e) {
        return QStringLiteral("error %1").arg(e.number);
    }
}

inline void check_all(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.run).toStdString(), std::string(c.expected)) << c.what;
}

// A result as CStr writes it (a float with a Single's 7 digits).
template <class T>
QString n(T v) { return vb::CStr(v); }

}  // namespace vbtest
