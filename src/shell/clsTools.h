#pragma once
// Shared helpers of the program: value helpers (text, numbers, bits, dates, times, waits) and
// control placement and sizing helpers. One global instance, reached through Tools().
#include "platform/runtime/vb.h"

#include <QString>
#include <QStringList>

class clsTools {
public:
    // ---- Value helpers -------------------------------------------------------------------
    // Texts are taken by reference; members that "trim in place" first replace the caller's
    // text by its trimmed form. Overflow (6), bounds (9) and division (11) failures raise
    // vb::VbError to the caller. Arrays are QLists of fixed length (VB arrays from 0).

    // Text
    QString cut_Return(QString& text);                       // text before the first CR
    QString KeepDecimal(QString& text, uint8_t digits);      // cuts (no rounding) after "."
    QString ChangeSymbol(QString& text, const QString& old_symbol, const QString& new_symbol);
    QString ConvertToValueString(QString& text);             // first "," or "." -> "."
    float Validate_Single_Value(QString& text);              // decimal comma accepted
    QString Remove_String(const QString& text, const QString& piece);
    int16_t Split_String(const QString& text, const QString& separator, QStringList& pieces);
    QString FileName_withoutExtension2(QString& file_name);
    vb::Boolean Blank_String(const QString& text);

    // Number checks (trim in place; an empty text is valid)
    vb::Boolean Check_A_Valid_Number_String(QString& text);
    vb::Boolean Check_A_Real_Valid_Number_String(QString& text);
    vb::Boolean Check_A_Real_Positive_Valid_Number_String(QString& text);

    // Hexadecimal: weight x 16 per character from the right; a non-hex digit counts 255;
    // eight characters or more overflow (6).
    int32_t Hexa_To_Dec(QString& text);

    // Numbers, bits and bytes
    int32_t Two_LSB_Bytes(double number);   // number Mod 65536; 0 from 2^31 on
    int32_t Two_MSB_Bytes(double number);   // Int(number / 65536); 0 from 2^31 on
    uint8_t One_LSB_Byte(double number);    // number Mod 256
    uint8_t One_MSB_Byte(double number);    // Int(number / 256)
    int16_t Val_Of_Bit(int16_t bit);        // 2 ^ bit (bits 0 to 14)
    uint8_t Bit_Of_Byte(uint8_t value, uint8_t default_value);
    uint8_t Bit_Of_Value(double value, uint8_t default_value);
    uint8_t DecToBin3(double value, uint8_t length, QList<uint8_t>& digits, int16_t base);
    uint8_t DecToBin2(double value, QList<uint8_t>& digits, int16_t base);
    int16_t Bin_to_Dec(const QList<uint8_t>& bits, uint8_t length);
    uint8_t Set_Bit_of_Byte(uint8_t value, uint8_t bit, uint8_t bit_value);
    uint8_t Bit_Test(uint8_t value, uint8_t bit);
    double Max_Value(double a, double b);
    double MIN_Value(double a, double b);
    int16_t InvertNumber01(uint8_t n);
    uint8_t Boolean_CByte(vb::Boolean flag);
    int16_t Value_of_Byte(double value, double byte_number);  // always 0

    // Dates and times
    QString SecondsToTime(int32_t seconds);          // HH:MM:SS, hours wrap after a day
    QString SecsMinutesToTime(double value);         // high word seconds, low word minutes
    QString SecondsToDate(double seconds);           // DDD:HH:MM:SS (days as Integer)
    QString SecondsToDate_V2(double seconds);        // the same without the Integer limit
    QString SecondsToHours(double seconds);          // MM:SS, HH:MM:SS or DDD:HH:MM:SS
    void Analyze_Date(QString& text, double& days, double& hours, double& minutes,
                      double& seconds);
    double get_Time_In(uint8_t unit, const QString& text);  // 0 days, 1 h, 2 min, 3 s
    double Convert_IDLE_Time_To_Seconds(const QString& text);
    float Convert_IDLE_Time_To_Hours(const QString& text);
    int16_t getYear(QString& date_text);
    uint8_t getMonth(QString& date_text);
    uint8_t getDay(QString& date_text);

    // Arrays, sorting and waits
    void reset_Arrays(QList<uint8_t>& values, uint8_t count);
    void Fill_Arrays(QList<uint8_t>& values, double count, uint8_t value);
    void Fill_intArrays(QList<int16_t>& values, uint8_t count, double value);
    void Fill_longArrays(QList<int32_t>& values, uint8_t count, double value);
    void Fill_2D_Arrays(QList<QList<uint8_t>>& values, double count1, double count2,
                        double value);
    void Quicksort(QList<int32_t>& list, int16_t first, int16_t last);
    void Delay0_sec(float seconds);
    // True when the wait timed out; False at once when the flag is already False, or as soon
    // as an event handler clears it.
    vb::Boolean Waiting_Condition_Timed_Out(vb::Boolean& flag, float seconds);

private:
    int16_t Double_Space_Position(const QString& text);
    vb::Boolean Is_Digit_Char(const QString& text);
    vb::Boolean Is_Real_Number_Char(const QString& text);
    vb::Boolean Is_Positive_Real_Number_Char(const QString& text);
    uint8_t Hex_Digit_Value(const QString& digit);

public:

    // ---- Placement and sizing helpers ----------------------------------------------------
    // (placement helpers section)
};

clsTools& Tools();
