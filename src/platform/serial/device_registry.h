#pragma once
// The part of the system registry that the USB-serial driver fills, rebuilt from the adapters
// present (port_map.h): for each FTDI adapter (vendor 0403) the device key
//   SYSTEM\CurrentControlSet\Enum\FTDIBUS\VID_0403+PID_<pid>+<serial>\0000
// under HKEY_LOCAL_MACHINE, and its sub-key "Device Parameters" with the value "PortName"
// ("COM<n>" and a terminating NUL, as the registry reports string data), where n is the COM
// number of the adapter's device (none when the device has no COM number here).
// Key names compare without regard to case. Every other key is absent.
#include <QList>
#include <QPair>
#include <QString>

namespace kserial {

constexpr long HKEY_LOCAL_MACHINE_ = static_cast<long>(static_cast<int32_t>(0x80000002u));

bool registry_key_exists(long hive, const QString& key);
// The values of a key in enumeration order: name and data.
QList<QPair<QString, QString>> registry_values(long hive, const QString& key);

}  // namespace kserial
