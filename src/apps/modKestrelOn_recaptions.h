#pragma once
// Subscribes each subsystem's recaption to the text layer's change notification
// (texts/text_change.h), in the order a language change recaptions the windows: the
// configuration window first (its list refills raise their Click handlers), then the idle data,
// the module link's, the account and the RF windows. Run by Register_Program_Ports.
void Subscribe_Recaptions();
