#pragma once
// Whether the configuration window shows the module's readings live, said in one place: what
// the live readings show is live only while they run and the module commands are usable (a
// command the user runs holds the line and pauses them). Every control that shows a reading or
// acts on the readings follows it: the reading panel ("Lecture") with its idle times frame and
// their reset buttons, the total time's reset button ("R.A.Z") and the readings shown outside
// the panel are greyed while the readings are not live; once they end, what they showed that
// is not greyed is cleared: the lamps (the header's stop signal among them) go grey, and the
// status bar's module state and total time and the system error text are emptied.

namespace readings_view {

// The readings are live: they run, the link is up and the module commands are usable.
bool Live();
// The window shows the readings as they stand now (the commands' state as the flag holds it).
void Show();
// The same while the module commands are being made usable (`commands_on`) or not: the flag is
// set after the window has followed it.
void Show(bool commands_on);
// The readings ended: what they showed is cleared (then greyed as Show greys it).
void Readings_Ended();

}  // namespace readings_view
