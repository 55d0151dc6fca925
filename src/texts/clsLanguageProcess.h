#pragma once
// Interface texts and languages. For now: the current interface language, which the numbered
// messages follow. One global instance, reached through LanguageProcess().
#include "platform/runtime/vb.h"

#include <QString>

class clsLanguageProcess {
public:
    // Current interface language: 0 English, 1 French.
    vb::Byte LanguageID = 0;
    // Caption of the full-view menu entry in the current language ("Complet" / "Full").
    QString FullViewString = QStringLiteral("Complet");
};

clsLanguageProcess& LanguageProcess();
