/*
 * Entry point that runs the shared program body as the Quick edition.
 */
#include "apps/app_main.h"

int main(int argc, char** argv) { return run_kestrelon(argc, argv, EditionKind::Quick); }
