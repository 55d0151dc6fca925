// COM numbers to device paths, and the USB adapter search through sysfs.
#include "platform/serial/port_map.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct EnvGuard {
    QByteArray name, old;
    bool had;
    // The old value and the set flag are read in the initializers, before the body overwrites the
    // variable.
    EnvGuard(const char* n, const QByteArray& value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
        qputenv(n, value);
    }
    ~EnvGuard() {
        // A variable that was set but empty is put back as empty, not removed, so later tests see
        // the environment unchanged.
        if (had) qputenv(name.constData(), old);
        else qunsetenv(name.constData());
    }
};

TEST(PortMap, KestrelonPortsListsComOneFirst) {
    // The blank second entry still holds its place: it reads as COM2 without a device, so ttyUSB3
    // stays COM3 and pts/9 stays COM4.
    EnvGuard g("KESTRELON_PORTS", "/dev/pts/7, ,/tmp/x/ttyUSB3,/dev/pts/9");
    EXPECT_EQ(kserial::port_paths(), (QStringList{"/dev/pts/7", "", "/tmp/x/ttyUSB3", "/dev/pts/9"}));
    struct Case {
        int com;
        QString path;
    } cases[] = {{1, "/dev/pts/7"}, {2, ""}, {3, "/tmp/x/ttyUSB3"}, {4, "/dev/pts/9"}, {5, ""}, {0, ""}, {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(kserial::device_path_for_com(c.com), c.path) << c.com;
    EXPECT_EQ(kserial::com_number_for_device("/dev/pts/9"), 4);
    EXPECT_EQ(kserial::com_number_for_device("ttyUSB3"), 3);  // bare device name
    // A full path has to match entirely; sharing the last part with /tmp/x/ttyUSB3 is not enough.
    EXPECT_EQ(kserial::com_number_for_device("/dev/ttyUSB3"), 0);
    // An empty name must not match the empty COM2 entry.
    EXPECT_EQ(kserial::com_number_for_device(""), 0);
}

TEST(PortMap, EmptyVariableMeansNoPorts) {
    EnvGuard g("KESTRELON_PORTS", "");
    EXPECT_TRUE(kserial::port_paths().isEmpty());
    EXPECT_EQ(kserial::device_path_for_com(1), "");
}

void write_file(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A sysfs tree as the kernel lays it out for USB-serial adapters.
void add_usb_tty(const QString& sys, const QString& tty, const QString& usbdev, const QByteArray& vid,
                 const QByteArray& pid, const QByteArray& serial) {
    const QString dev = sys + "/devices/pci0000:00/usb1/" + usbdev;
    write_file(dev + "/idVendor", vid + "\n");
    write_file(dev + "/idProduct", pid + "\n");
    if (!serial.isEmpty()) write_file(dev + "/serial", serial + "\n");
    // For ttyUSB1 this gives 1-2/1-2:1.0/ttyUSB1, so the id files lie two folders above the target
    // of the device link.
    const QString iface = dev + "/" + usbdev + ":1.0/" + tty;
    QDir().mkpath(iface);
    QDir().mkpath(sys + "/class/tty/" + tty);
    QFile::link(iface, sys + "/class/tty/" + tty + "/device");
}

TEST(PortMap, FindsUsbAdaptersThroughSysfs) {
    const QString sys = testenv::root() + "/sys";
    // ttyUSB1 is created before ttyUSB0, yet ttyUSB0 is expected first: the result must not follow
    // creation order.
    add_usb_tty(sys, "ttyUSB1", "1-2", "0403", "6001", "BRNKRXRFA");
    add_usb_tty(sys, "ttyUSB0", "1-1", "067b", "2303", "");
    QDir().mkpath(sys + "/class/tty/ttyS0");  // no device link: not listed
    QDir().mkpath(sys + "/class/tty/tty1");
    EnvGuard g("KESTRELON_SYSFS_ROOT", sys.toLocal8Bit());
    const auto devs = kserial::usb_serial_devices();
    ASSERT_EQ(devs.size(), 2);
    EXPECT_EQ(devs[0].name, "ttyUSB0");
    // The id files hold hexadecimal text without a prefix, so "067b" has to come back as 0x067b.
    EXPECT_EQ(devs[0].vendor, 0x067b);
    EXPECT_EQ(devs[1].name, "ttyUSB1");
    EXPECT_EQ(devs[1].path, "/dev/ttyUSB1");
    EXPECT_EQ(devs[1].vendor, 0x0403);
    EXPECT_EQ(devs[1].product, 0x6001);
    EXPECT_EQ(devs[1].serial, "BRNKRXRFA");
}

}  // namespace
