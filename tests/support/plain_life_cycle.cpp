#include "support/plain_life_cycle.h"

namespace test_support {

void Use_Plain_Life_Cycle() {
    static Plain_Window_Life_Cycle plain;
    Register_Config_Life_Cycle(plain);
}

}  // namespace test_support
