#include "server/modKestrelOn_scrambler.h"

#include <gtest/gtest.h>

using namespace modKestrelOn;

TEST(Scrambler, CodesStandInReverseOrderSixDigitsEach) {
    const QString line = Scramble_Text("abc", "quintel");
    ASSERT_EQ(line.size(), 18);
    for (QChar c : line) EXPECT_TRUE(c.isDigit());
    EXPECT_EQ(line.mid(3, 3), "099");
    EXPECT_EQ(line.mid(9, 3), "098");
    EXPECT_EQ(line.mid(15, 3), "097");
    EXPECT_EQ(Unscramble_Text(line), "abc");
}

TEST(Scrambler, TwoScramblesDifferAndBothReadBack) {
    const QString a = Scramble_Text("quintel", "quintel");
    const QString b = Scramble_Text("quintel", "quintel");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 42);
    EXPECT_EQ(Unscramble_Text(a), "quintel");
    EXPECT_EQ(Unscramble_Text(b), "quintel");
}

TEST(Scrambler, EmptyKeyRepeatsTheLastRandomDigits) {
    Scramble_Text("x", "k");  // draws one number
    const QString line = Scramble_Text("abcd", "");
    for (int g = 1; g < 4; ++g) EXPECT_EQ(line.mid(g * 6, 3), line.left(3));
    EXPECT_EQ(Unscramble_Text(line), "abcd");
}

TEST(Scrambler, EdgeLines) {
    struct Case {
        QString line;
        QString text;
    } cases[] = {
        {"", ""},
        {"1234", ""},                       // too short for one group
        {"123000", QString(QChar(0))},      // code 000 is the character of code 0
        {"12306512306", QString(QChar(6)) + "A"},  // a five-character fragment: its last 2 digits
        {"1230651230", "A"},                // a four-character fragment yields nothing
        {"123233", QString(QChar(0xE9))},   // Windows-1252 code 233
        {"123128", QString(QChar(0x20AC))}, // code 128 is the euro sign
        {"12306x", ""},                     // damaged: not digits
        {"123999", ""},                     // damaged: code above 255
    };
    for (const Case& c : cases) EXPECT_EQ(Unscramble_Text(c.line), c.text) << c.line.toStdString();
    EXPECT_EQ(Scramble_Text("", "key"), "");
}

TEST(Scrambler, AccentedTextRoundTripsAndLongKeysDoNotOverflow) {
    const QString text = QString::fromUtf8("Éléonore€");
    const QString line = Scramble_Text(text, text);
    EXPECT_EQ(line.size(), 6 * text.size());
    EXPECT_EQ(Unscramble_Text(line), text);
    const QString long_key(400, QChar('z'));  // 400 x 122 = 48800, beyond a 16-bit sum
    EXPECT_EQ(Key_Code_Sum(long_key), 48800);
    EXPECT_EQ(Unscramble_Text(Scramble_Text("pw", long_key)), "pw");
}
