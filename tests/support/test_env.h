#pragma once
// Shared test environment: every test runs with QT_QPA_PLATFORM=offscreen, its own temporary
// program root ($KESTRELON_ROOT) and freshly reset globals.
#include <QString>

namespace testenv {
// The temporary program root of the running test.
QString root();
// Path of a file under tests/fixtures.
QString fixture(const QString& name);
// Path of a built executable (kestrelon-modsim, Kestrelon_II_RF, ...).
QString binary(const QString& name);
// A part of the running test that it could not check here, and why: the test passes on what it
// did check, and the program's end lists the part with the tests that skipped
// ("Skipped test: <Suite.Name> (in part): <reason>").
void skipped_in_part(const QString& reason);
}  // namespace testenv
