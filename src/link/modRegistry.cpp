#include "link/modRegistry.h"

#include "platform/serial/device_registry.h"

namespace modRegistry {

bool Registry_Key_Exists(long hive, const QString& key) { return kserial::registry_key_exists(hive, key); }

QString Registry_Value_By_Name(long hive, const QString& key, const QString& name) {
    if (!kserial::registry_key_exists(hive, key)) return {};
    // Values are enumerated by index; names and data are read into 255-character buffers.
    for (const auto& v : kserial::registry_values(hive, key)) {
        if (v.first.left(255).compare(name, Qt::CaseInsensitive) == 0) return v.second.left(255);
    }
    return {};
}

}  // namespace modRegistry
