#pragma once
// Every window of the program, released at its end: a window holds widgets, which must go
// before the application object. A window unloaded while one of its handlers ran keeps its
// controls until the window object itself goes (the exit may run inside such a handler: the
// idle data window's acquisition); left to the end of the process, they would be destroyed
// after the application object.

namespace program_windows {

// Releases the global instance of every window, the windows others own first, then the main
// windows; runs what was released while a step still ran beneath.
void Release_All();

}  // namespace program_windows
