// The sweep's user (tests/sweep/sweep_support.*), built into this test program too: the journeys
// here start the whole RF program and drive it as a person does.
#include "sweep/sweep_support.cpp"  // NOLINT(bugprone-suspicious-include)
