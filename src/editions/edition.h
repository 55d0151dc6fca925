#pragma once
// The edition switches and per-edition values. Each deliverable's main() picks its edition
// before anything else runs; one test binary can switch between all three.
#include <QString>

enum class EditionKind { RF, Quick, Standard };

struct Edition {
    EditionKind kind;
    bool RF_Display;          // RF edition only
    bool Charger_Preset;      // quick edition only
    QString Software_Version;
    long Min_Firmware_Revision;
    QString Default_Config_File;
    QString Product_Caption_Word;
    QString Program_Name;     // executable name of the deliverable
};

const Edition& edition();
void set_edition(EditionKind kind);
const Edition& edition_values(EditionKind kind);
