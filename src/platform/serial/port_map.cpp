/*
 * Gives serial ports COM numbers and finds the USB identity of the adapters behind them. A COM
 * number is the 1-based position in the list from port_paths, which is built again on each call,
 * so numbers can shift when ports come or go. Environment variables can replace the port list and
 * the folder tree searched for adapters.
 */
#include "platform/serial/port_map.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace kserial {

namespace {

// Digits compare as numbers, so ttyUSB2 comes before ttyUSB10.
bool natural_less(const QString& a, const QString& b) {
    static QCollator collator = [] {
        QCollator c(QLocale::c());
        c.setNumericMode(true);
        return c;
    }();
    return collator.compare(a, b) < 0;
}

bool is_usb_name(const QString& name) {
    return name.startsWith("ttyUSB") || name.startsWith("ttyACM");
}

QStringList system_port_paths() {
    QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    std::sort(infos.begin(), infos.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        // USB ports sort ahead of the rest and so get the lowest COM numbers.
        const bool ua = is_usb_name(a.portName()) || a.hasVendorIdentifier();
        const bool ub = is_usb_name(b.portName()) || b.hasVendorIdentifier();
        if (ua != ub) return ua;
        return natural_less(a.portName(), b.portName());
    });
    QStringList out;
    for (const auto& i : infos) out << i.systemLocation();
    return out;
}

QString read_trimmed(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

// Walks up from a tty's device folder to the USB device that holds idVendor/idProduct.
bool usb_identity_from_sysfs(const QString& device_dir, UsbSerialDevice& dev) {
    // Links are resolved first, so that each step up reaches the real parent device; a missing
    // folder gives an empty path and the loop does not run.
    QString dir = QFileInfo(device_dir).canonicalFilePath();
    for (int depth = 0; depth < 6 && !dir.isEmpty() && dir != "/"; ++depth) {
        if (QFile::exists(dir + "/idVendor") && QFile::exists(dir + "/idProduct")) {
            bool ok1 = false, ok2 = false;
            dev.vendor = static_cast<uint16_t>(read_trimmed(dir + "/idVendor").toUInt(&ok1, 16));
            dev.product = static_cast<uint16_t>(read_trimmed(dir + "/idProduct").toUInt(&ok2, 16));
            dev.serial = read_trimmed(dir + "/serial");
            // Only the two ids decide. An adapter without a serial file is kept with an empty
            // serial.
            return ok1 && ok2;
        }
        dir = QFileInfo(dir).path();
    }
    return false;
}

QList<UsbSerialDevice> sysfs_devices(const QString& sys_root) {
    QList<UsbSerialDevice> out;
    QDir tty_dir(sys_root + "/class/tty");
    const QStringList names = tty_dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names) {
        const QString device = tty_dir.filePath(name) + "/device";
        // A tty without a "device" entry has no device folder to climb from.
        if (!QFileInfo::exists(device)) continue;
        UsbSerialDevice dev;
        dev.name = name;
        dev.path = "/dev/" + name;
        if (usb_identity_from_sysfs(device, dev)) out << dev;
    }
    std::sort(out.begin(), out.end(),
              [](const UsbSerialDevice& a, const UsbSerialDevice& b) { return natural_less(a.name, b.name); });
    return out;
}

}  // namespace

QStringList port_paths() {
    // Set but blank means no ports at all; only an unset variable leads to the system's list.
    if (qEnvironmentVariableIsSet("KESTRELON_PORTS")) {
        const QString env = qEnvironmentVariable("KESTRELON_PORTS");
        if (env.trimmed().isEmpty()) return {};
        QStringList out;
        // Empty entries are kept to hold their place: in "a,,b" the port b is COM3.
        for (const QString& p : env.split(',')) out << p.trimmed();
        return out;
    }
    return system_port_paths();
}

QString device_path_for_com(int n) {
    const QStringList paths = port_paths();
    if (n < 1 || n > paths.size()) return {};
    return paths[n - 1];
}

// The reverse of device_path_for_com; 0 means no COM number. A text without "/" may also match the
// file name of a listed path, so "ttyUSB0" finds "/dev/ttyUSB0".
int com_number_for_device(const QString& path_or_name) {
    if (path_or_name.isEmpty()) return 0;
    const QStringList paths = port_paths();
    const bool bare = !path_or_name.contains('/');
    for (int i = 0; i < paths.size(); ++i) {
        // Skipped as a match, but still counted in the numbering.
        if (paths[i].isEmpty()) continue;
        if (paths[i] == path_or_name) return i + 1;
        if (bare && QFileInfo(paths[i]).fileName() == path_or_name) return i + 1;
    }
    return 0;
}

QList<UsbSerialDevice> usb_serial_devices() {
    if (qEnvironmentVariableIsSet("KESTRELON_SYSFS_ROOT"))
        return sysfs_devices(qEnvironmentVariable("KESTRELON_SYSFS_ROOT"));
    QList<UsbSerialDevice> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // Without both ids an adapter can't be told apart by maker and product.
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) continue;
        UsbSerialDevice dev;
        dev.name = info.portName();
        dev.path = info.systemLocation();
        dev.vendor = info.vendorIdentifier();
        dev.product = info.productIdentifier();
        dev.serial = info.serialNumber();
        out << dev;
    }
    // Reads the kernel's device tree directly when Qt reports no port with both ids.
    if (out.isEmpty()) out = sysfs_devices("/sys");
    return out;
}

}  // namespace kserial
