// COM-port check tool: lists the serial ports with their adapter and board check result.
#include "probe_common.h"

int main(int argc, char** argv) {
    return probe::run(argc, argv, "Diagnostique des ports COM", "COM port diagnostic", true, 0);
}
