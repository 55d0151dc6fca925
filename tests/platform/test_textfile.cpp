#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(TextCodec, AccentedLabelsRoundTripAsSingleBytes) {
    const QString text = QString::fromUtf8("Température °C É È œ €");
    const QByteArray bytes = textcodec::to_ansi(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0xB0))]), 0xB0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0xC9))]), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0xC8))]), 0xC8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0x20AC))]), 0x80);
    EXPECT_EQ(textcodec::from_ansi(bytes), text);
    EXPECT_FALSE(textcodec::is_ansi_representable(QString::fromUtf8("漢")));
}

TEST(TextFile, WritesCrLfAndReadsAnyLineEnd) {
    const QString p = QDir(testenv::root()).filePath("a.txt");
    ASSERT_TRUE(textfile::write_lines(p, {"Version", QString::fromUtf8("Délai"), ""}));
    EXPECT_EQ(*textfile::read_bytes(p), QByteArray("Version\r\nD\xe9lai\r\n\r\n"));
    EXPECT_EQ(*textfile::read_lines(p), (QStringList{"Version", QString::fromUtf8("Délai"), ""}));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\nb\rc\r\nd");
    f.close();
    EXPECT_EQ(*textfile::read_lines(p), (QStringList{"a", "b", "c", "d"}));
    EXPECT_FALSE(textfile::read_lines(p + ".missing").has_value());
}

TEST(TextFile, FailedWriteLeavesTheOldFile) {
    const QString dir = QDir(testenv::root()).filePath("ro");
    QDir().mkpath(dir);
    const QString p = QDir(dir).filePath("keep.txt");
    ASSERT_TRUE(textfile::write_lines(p, {"old"}));
    // A read-only folder refuses the temporary file: the write fails before touching keep.txt.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    const bool wrote = textfile::write_lines(p, {"new", "content"});
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() != 0) { EXPECT_FALSE(wrote); }
    if (!wrote) { EXPECT_EQ(*textfile::read_lines(p), QStringList{"old"}); }
    // A writer interrupted before commit leaves the old content and no stray file.
    {
        QSaveFile s(p);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("partial");
        // destroyed without commit(): the write is abandoned
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"keep.txt"});
    EXPECT_FALSE(textfile::read_lines(p)->isEmpty());
}
