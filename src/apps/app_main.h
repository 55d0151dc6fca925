#pragma once
#include "editions/edition.h"

// Shared body of the three deliverables' main(): picks the edition and runs the program.
int run_kestrelon(int argc, char** argv, EditionKind kind);
