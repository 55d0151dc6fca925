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
    // Plain geometry in twips on any control or window with the named properties (Left, Top,
    // Width, Height, Visible, Caption, FontBold, ScaleLeft, ScaleTop): read from the reference
    // (c1, never changed), written to the target (c2). A control kind without a property raises
    // vb::VbError 438 through the forms layer, as a late-bound property access does.
    static constexpr float Column_Gap = 150;  // vertical gap of the column members

    // Placing one control next to another.
    template <class A, class B>
    void PlaceHorizontal(A& c1, B& c2, float gap) {
        c2.setLeft(c1.Left() + c1.Width() + gap);
        c2.setTop(c1.Top());
    }
    template <class A, class B>
    void PlaceHorizontalCentering(A& c1, B& c2, float gap) {
        c2.setLeft(c1.Left() + c1.Width() + gap);
        c2.setTop(c1.Top() + (c1.Height() - c2.Height()) * 0.5);
    }
    template <class A, class B>
    void PlaceHorizontal_On_Bottom(A& c1, B& c2, float gap) {
        c2.setLeft(c1.Left() + c1.Width() + gap);
        c2.setTop(c1.Top() + c1.Height() - c2.Height());
    }
    template <class A, class B>
    void PlaceHorizontalFromRight(A& c1, B& c2, float gap) {
        c2.setLeft(c1.Left() - gap - c2.Width());
        c2.setTop(c1.Top());
    }
    template <class A, class B>
    void PlaceVertical(A& c1, B& c2, float gap) {
        c2.setTop(c1.Top() + c1.Height() + gap);
        c2.setLeft(c1.Left());
    }
    template <class A, class B>
    void PlaceVerticalFromRight(A& c1, B& c2, float gap) {
        c2.setTop(c1.Top() + c1.Height() + gap);
        c2.setLeft(c1.Left() + c1.Width() - c2.Width());
    }
    template <class A, class B>
    void PlaceVerticalFromTopRight(A& c1, B& c2, float gap) {
        c2.setTop(c1.Top() - gap);
        c2.setLeft(c1.Left() + c1.Width() - c2.Width());
    }
    template <class A, class B>
    void PlaceVerticalCenter(A& c1, B& c2, float gap) {
        c2.setTop(c1.Top() + c1.Height() + gap);
        c2.setLeft(c1.Left() + (c1.Width() - c2.Width()) * 0.5);
    }
    // A zero coordinate leaves that coordinate unchanged.
    template <class C>
    void PlaceObj(C& c, float left, float top) {
        if (left != 0) c.setLeft(left);
        if (top != 0) c.setTop(top);
    }
    // c takes the reference's place: the reference is hidden when visible, c shown when hidden.
    template <class R, class C>
    void PlaceObjAt(R& reference, C& c) {
        c.setLeft(reference.Left());
        c.setTop(reference.Top());
        if (reference.Visible()) reference.setVisible(false);
        if (!c.Visible()) c.setVisible(true);
    }

    // Sizing.
    template <class A, class B>
    void Set_Equal_Two_Objects(A& c1, B& c2) {
        c2.setWidth(c1.Width());
        c2.setHeight(c1.Height());
        c2.setLeft(c1.Left());
        c2.setTop(c1.Top());
    }
    // Only sizes above 0 are applied.
    template <class C>
    void Set_BoxSize(C& c, float width, float height) {
        if (width > 0) c.setWidth(width);
        if (height > 0) c.setHeight(height);
    }
    // c takes the reference's Width and Height.
    template <class C, class R>
    void Object_Size(C& c, R& reference) {
        c.setWidth(reference.Width());
        c.setHeight(reference.Height());
    }
    // The container ends gap_x / gap_y past its right-most and bottom-most controls.
    template <class K, class R, class B>
    void Set_ObjectSize(K& container, R& right, B& bottom, float gap_x, float gap_y) {
        container.setWidth(right.Left() + right.Width() + gap_x);
        container.setHeight(bottom.Top() + bottom.Height() + gap_y);
    }
    // As Set_ObjectSize, with the container's ScaleLeft added to the width and its ScaleTop to
    // the height.
    template <class K, class R, class B>
    void Set_FormSize(K& container, R& right, B& bottom, float gap_x, float gap_y) {
        container.setWidth(right.Left() + right.Width() + gap_x + container.ScaleLeft());
        container.setHeight(bottom.Top() + bottom.Height() + gap_y + container.ScaleTop());
    }
    // ScaleLeft and ScaleTop to 0, then as Set_ObjectSize.
    template <class W, class R, class B>
    void Set_FormSize2(W& window, R& right, B& bottom, float gap_x, float gap_y) {
        window.setScaleLeft(0);
        window.setScaleTop(0);
        Set_ObjectSize(window, right, bottom, gap_x, gap_y);
    }
    template <class C>
    void Set_Object_Caption(C& c, const QString& caption, vb::Boolean bold) {
        c.setCaption(caption);
        c.setFontBold(bold != vb::False);
    }

    // Centring.
    // The screen in twips (the primary screen, task bar included).
    double Screen_Width_Twips();
    double Screen_Height_Twips();
    template <class W>
    void Centering_Form(W& window) {
        window.setLeft((Screen_Width_Twips() - window.Width()) * 0.5);
        window.setTop((Screen_Height_Twips() - window.Height()) * 0.5);
    }
    template <class P, class W>
    void Centering_2Forms(P& parent, W& child) {
        child.setLeft(parent.Left() + (parent.Width() - child.Width()) * 0.5);
        child.setTop(parent.Top() + (parent.Height() - child.Height()) * 0.5);
    }
    template <class O, class C>
    void Centering_Object(O& outer, C& inner, float correction_x, float correction_y) {
        const float dx = static_cast<float>((outer.Width() - inner.Width()) * 0.5);
        const float dy = static_cast<float>((outer.Height() - inner.Height()) * 0.5);
        inner.setLeft(outer.Left() + dx + correction_x);
        inner.setTop(outer.Top() + dy + correction_y);
    }
    template <class O, class C>
    void Centering_Hirizontal_Object(O& outer, C& inner) {
        const float dx = static_cast<float>((outer.Width() - inner.Width()) * 0.5);
        inner.setLeft(outer.Left() + dx);
    }
    // Centres inner inside the frame that contains it.
    template <class F, class C>
    void Centering_Object_inFrame(F& frame, C& inner, float correction_x, float correction_y) {
        inner.setLeft((frame.Width() - inner.Width()) * 0.5 + correction_x);
        inner.setTop((frame.Height() - inner.Height()) * 0.5 + correction_y);
    }
    // A left-aligned column of controls, gaps of Column_Gap, whose widest control and total
    // height are centred on outer, shifted by the corrections.
    template <class O, class... C>
    void Centering_Column(O& outer, float correction_x, float correction_y, C&... column) {
        double w = 0, heights = 0;
        bool first = true;
        auto widest = [&](auto& c) {
            w = first ? c.Width() : Max_Value(w, c.Width());
            first = false;
            heights += c.Height();
        };
        (widest(column), ...);
        const int n = static_cast<int>(sizeof...(column));
        const float dx = static_cast<float>((outer.Width() - w) * 0.5);
        const float dy = static_cast<float>((outer.Height() - heights - (n - 1) * Column_Gap) * 0.5);
        bool placed_first = false;
        auto stack = [&](auto& prev, auto& c) {
            if (!placed_first) {
                c.setLeft(outer.Left() + dx + correction_x);
                c.setTop(outer.Top() + dy + correction_y);
                placed_first = true;
            } else {
                PlaceVertical(prev, c, Column_Gap);
            }
        };
        place_chain(stack, column...);
    }
    template <class O, class A, class B>
    void Centering_2Objects(O& outer, A& c1, B& c2, float correction_x, float correction_y) {
        Centering_Column(outer, correction_x, correction_y, c1, c2);
    }
    template <class O, class A, class B, class C>
    void Centering_3Objects(O& outer, A& c1, B& c2, C& c3, float correction_x, float correction_y) {
        Centering_Column(outer, correction_x, correction_y, c1, c2, c3);
    }
    template <class O, class A, class B, class C, class D>
    void Centering_4Objects(O& outer, A& c1, B& c2, C& c3, D& c4, float correction_x,
                            float correction_y) {
        Centering_Column(outer, correction_x, correction_y, c1, c2, c3, c4);
    }
    template <class O, class A, class B, class C, class D, class E>
    void Centering_5Objects(O& outer, A& c1, B& c2, C& c3, D& c4, E& c5, float correction_x,
                            float correction_y) {
        Centering_Column(outer, correction_x, correction_y, c1, c2, c3, c4, c5);
    }

private:
    // Calls f(previous, current) for each control of the chain (previous = current first).
    template <class F, class First, class... Rest>
    static void place_chain(F& f, First& first, Rest&... rest) {
        f(first, first);
        place_chain_from(f, first, rest...);
    }
    template <class F, class Prev>
    static void place_chain_from(F&, Prev&) {}
    template <class F, class Prev, class Next, class... Rest>
    static void place_chain_from(F& f, Prev& prev, Next& next, Rest&... rest) {
        f(prev, next);
        place_chain_from(f, next, rest...);
    }
};

clsTools& Tools();
