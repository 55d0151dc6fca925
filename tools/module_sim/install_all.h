#pragma once
// Installs every command handler of the module simulator (the program and the tests both use it).
namespace modsim {
class Simulator;
void install_all(Simulator& sim);
}  // namespace modsim
