// Port renumbering view: shows which device path each COM number stands for. The numbering is
// set with $KESTRELON_PORTS (comma-separated paths, COM1 first).
#include "probe_common.h"

int main(int argc, char** argv) {
    return probe::run(argc, argv, "Numérotation des ports COM", "COM port numbering", false, 0);
}
