#pragma once
// Firmware files for the firmware tests: random binaries turned into Intel HEX by objcopy, and
// hand-made records.
#include "support/test_env.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace hexfiles {

// A binary of `size` pseudo-random bytes (fixed seed) written to <root>/<name>.bin.
inline QByteArray random_binary(int size, quint32 seed = 1234) {
    QRandomGenerator gen(seed);
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = char(gen.bounded(256));
    return b;
}

// Writes `binary` and converts it with "objcopy -I binary -O ihex", the data placed at
// `address`. Returns the path of the .hex file, or "" when objcopy failed.
inline QString objcopy_hex(const QByteArray& binary, const QString& name, quint32 address,
                           const QString& folder = testenv::root()) {
    const QString bin = QDir(folder).filePath(name + ".bin");
    const QString hex = QDir(folder).filePath(name + ".hex");
    QFile f(bin);
    if (!f.open(QIODevice::WriteOnly) || f.write(binary) != binary.size()) return {};
    f.close();
    QStringList args{"-I", "binary", "-O", "ihex"};
    if (address != 0) args << QStringLiteral("--change-addresses=0x%1").arg(address, 0, 16);
    args << bin << hex;
    QProcess p;
    p.start("objcopy", args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return hex;
}

// One record ":" count address type data checksum, upper-case, with a correct checksum.
inline QString record(int type, int offset, const QByteArray& data) {
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char((offset >> 8) & 0xFF));
    bytes.append(char(offset & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    unsigned sum = 0;
    for (char c : bytes) sum += uint8_t(c);
    bytes.append(char((0x100 - (sum & 0xFF)) & 0xFF));
    return ":" + QString::fromLatin1(bytes.toHex().toUpper());
}

inline QString eof_record() { return QStringLiteral(":00000001FF"); }

// Writes lines with CR LF.
inline QString write_lines(const QString& name, const QStringList& lines) {
    const QString path = QDir(testenv::root()).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    for (const QString& l : lines) f.write(l.toLatin1() + "\r\n");
    return path;
}

}  // namespace hexfiles
