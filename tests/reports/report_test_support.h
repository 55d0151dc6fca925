#pragma once
// Reading written workbooks back with openpyxl (read_workbook.py), and placing the hand-written
// idle file fixtures into the test's program root.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "support/test_env.h"

namespace reports_test {

inline QString python() {
    return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// The first sheet of a workbook as openpyxl reads it.
struct Book {
    QJsonObject root;
    QJsonObject cells;

    explicit Book(const QString& path) {
        QProcess p;
        p.start(python(), {QStringLiteral(KR_SOURCE_DIR "/tests/reports/read_workbook.py"), path});
        const bool done = p.waitForFinished(120000);
        EXPECT_TRUE(done && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        cells = root.value("cells").toObject();
    }
    QJsonObject cell(const QString& a) const { return cells.value(a).toObject(); }
    bool has(const QString& a) const { return cells.contains(a) && !cell(a).value("value").isNull(); }
    QJsonValue value(const QString& a) const { return cell(a).value("value"); }
    QString text(const QString& a) const { return value(a).toString(); }
    double number(const QString& a) const { return value(a).toDouble(); }
    // The value stored with a formula (or the value of a plain cell).
    QJsonValue cached(const QString& a) const { return cell(a).value("cached"); }
    QString format(const QString& a) const { return cell(a).value("format").toString(); }
    bool bold(const QString& a) const { return cell(a).value("bold").toBool(); }
    QString align(const QString& a) const { return cell(a).value("align").toString(); }
    QString fill(const QString& a) const { return cell(a).value("fill").toString(); }
    bool locked(const QString& a) const { return cell(a).value("locked").toBool(true); }
    // "top", "bottom", "left", "right" -> "thick", "thin" or "" (none).
    QString border(const QString& a, int edge) const {
        const QJsonValue v = cell(a).value("border").toArray().at(edge);
        return v.isString() ? v.toString() : QString();
    }
};

inline QString data_folder() {
    const QString d = paths::sub_folder(QStringLiteral("Data"));
    QDir().mkpath(d);
    return d;
}

// Copies a fixture of tests/reports/fixtures to `target` (a folder is created when missing).
inline QString place_fixture(const QString& name, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    const QString source = QStringLiteral(KR_SOURCE_DIR "/tests/reports/fixtures/") + name;
    EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

}  // namespace reports_test
