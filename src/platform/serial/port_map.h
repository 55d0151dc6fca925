#pragma once
// Where each COM port number lives on this system, and the USB-serial adapters present.
//
// COM n is entry n of $KESTRELON_PORTS (comma-separated device paths, COM1 first; an empty entry
// leaves that number without a device) when the variable is set, else of the system's serial
// ports in a stable order: USB adapters (ttyUSB*, ttyACM*) first, then the others, each group
// in natural name order.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kserial {

QStringList port_paths();                     // index 0 is COM1
QString device_path_for_com(int n);           // "" when COM n has no device
// COM number of a device path or bare device name ("/dev/ttyUSB0", "ttyUSB0"); 0 when none.
int com_number_for_device(const QString& path_or_name);

struct UsbSerialDevice {
    QString name;         // device name, e.g. "ttyUSB0"
    QString path;         // "/dev/ttyUSB0"
    uint16_t vendor = 0;  // 0x0403 for FTDI
    uint16_t product = 0; // 0x6001 for the FT232R
    QString serial;       // the adapter's serial number text
};
// USB-serial adapters: udev data through QSerialPortInfo, falling back to sysfs
// (/sys/class/tty/*/device). $KESTRELON_SYSFS_ROOT (tests) replaces /sys and skips udev.
QList<UsbSerialDevice> usb_serial_devices();

}  // namespace kserial
