// COM-port check run at start-up: checks the ports, shows the result briefly and ends by itself.
#include "probe_common.h"

int main(int argc, char** argv) {
    return probe::run(argc, argv, "Vérification des ports COM", "Checking COM ports", true, 1500);
}
