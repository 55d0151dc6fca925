#pragma once
// Shared helpers of the program: value helpers (text, numbers, bits, dates, times, waits) and
// control placement and sizing helpers. One global instance, reached through Tools().
#include "platform/runtime/vb.h"

#include <QString>
#include <QStringList>

class clsTools {
public:
    // ---- Value helpers -------------------------------------------------------------------
    // (value helpers section)

    // ---- Placement and sizing helpers ----------------------------------------------------
    // (placement helpers section)
};

clsTools& Tools();
