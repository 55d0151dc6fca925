#pragma once
// Reading the registry entries of the USB adapter's driver (see platform/serial/device_registry.h
// for what this system holds there).
#include <QString>

namespace modRegistry {

constexpr long HKEY_LOCAL_MACHINE = -2147483646;  // &H80000002

// True when the key can be opened (for enumerating its sub-keys).
bool Registry_Key_Exists(long hive, const QString& key);
// The data of the value `name` (case-insensitive) of the key, cut to its reported length (a
// string value keeps its terminating NUL); "" when the key or the value is missing.
QString Registry_Value_By_Name(long hive, const QString& key, const QString& name);

}  // namespace modRegistry
