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
}  // namespace testenv
