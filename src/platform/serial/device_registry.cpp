/*
 * Answers registry lookups for FTDI adapters without a registry. Both lookups build the key list
 * anew from usb_serial_devices, so a change in the adapters shows at the next call. The COM number
 * comes from port_map and follows the current port list.
 */
#include "platform/serial/device_registry.h"

#include "platform/serial/port_map.h"

#include <QRegularExpression>

namespace kserial {

namespace {

struct DeviceKey {
    QString base;  // ...\FTDIBUS\VID_xxxx+PID_yyyy+serial\0000
    UsbSerialDevice dev;
};

QList<DeviceKey> ftdi_keys() {
    QList<DeviceKey> out;
    for (const UsbSerialDevice& d : usb_serial_devices()) {
        if (d.vendor != 0x0403) continue;
        // Both ids are padded to four hex digits, so 0x0403 gives "VID_0403".
        const QString id = QString("VID_%1+PID_%2+%3")
                               .arg(d.vendor, 4, 16, QChar('0'))
                               .arg(d.product, 4, 16, QChar('0'))
                               .arg(d.serial)
                               .toUpper();
        out << DeviceKey{"SYSTEM\\CurrentControlSet\\Enum\\FTDIBUS\\" + id + "\\0000", d};
    }
    return out;
}

QString normalise(const QString& key) {
    // "...\0000\" and "...\0000" must name the same key.
    QString k = key;
    while (k.endsWith('\\')) k.chop(1);
    return k;
}

}  // namespace

bool registry_key_exists(long hive, const QString& key) {
    if (hive != HKEY_LOCAL_MACHINE_) return false;
    const QString k = normalise(key);
    for (const DeviceKey& d : ftdi_keys()) {
        if (k.compare(d.base, Qt::CaseInsensitive) == 0) return true;
        if (k.compare(d.base + "\\Device Parameters", Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

QList<QPair<QString, QString>> registry_values(long hive, const QString& key) {
    QList<QPair<QString, QString>> out;
    if (hive != HKEY_LOCAL_MACHINE_) return out;
    const QString k = normalise(key);
    for (const DeviceKey& d : ftdi_keys()) {
        if (k.compare(d.base + "\\Device Parameters", Qt::CaseInsensitive) != 0) continue;
        int com = com_number_for_device(d.dev.path);
        // The port list may hold the device under another folder; the bare name then matches by
        // file name.
        if (com == 0) com = com_number_for_device(d.dev.name);
        out << qMakePair(QString("PollingPeriod"), QString());
        // The NUL is part of the data, so a reader has to strip it before comparing with "COM3".
        if (com > 0) out << qMakePair(QString("PortName"), QString("COM%1").arg(com) + QChar(0));
        break;
    }
    return out;
}

}  // namespace kserial
