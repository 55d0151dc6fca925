#pragma once
// Commands of the module link that the simulator answers beyond the built-in board check:
// the version sequence ("OVER?", "VLIR?", "VLIR<n>"), the application mode ("ARTC", "STFO",
// "FORT" with "?" or a value) and the wake-up "WKUP". Their values live in the simulator's
// Options (over, vlir, artc, stfo, fort), read and changed under its lock.
namespace modsim {
class Simulator;
void install_link_handlers(Simulator& sim);
}  // namespace modsim
