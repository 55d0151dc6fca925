#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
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

TEST(TextFile, InterruptedWriteLeavesTheOldFile) {
    const QString p = QDir(testenv::root()).filePath("keep.txt");
    ASSERT_TRUE(textfile::write_lines(p, {"old"}));
    // A writer that dies half-way (no destructor, no commit) leaves the file as it was.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QSaveFile s(p);
        if (s.open(QIODevice::WriteOnly)) {
            s.write("new content, half written");
            s.flush();
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(*textfile::read_lines(p), QStringList{"old"});
    // A write into a folder that does not exist fails and creates nothing.
    EXPECT_FALSE(textfile::write_lines(QDir(testenv::root()).filePath("no/such/dir/f.txt"), {"x"}));
    EXPECT_FALSE(QDir(testenv::root()).exists("no"));
}
