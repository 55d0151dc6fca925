// The command catalogue's RF fleet commands and reply shapes: what follows each fleet mnemonic,
// the reply time-out of a frame, and which lines a frame's reply may be.
#include "link/command_catalogue.h"

#include "platform/runtime/vb.h"
#include "shell/vehicle_text.h"

#include <algorithm>

namespace command_catalogue {

// The order is binding: Fleet_Of uses the enumerator's value as the index into this list.
const std::vector<Fleet_Row>& Fleet_Rows() {
    static const std::vector<Fleet_Row> rows = {
        {Fleet::RFSR, "RFSR", Fleet_Arg::Vehicle, Fleet_Reply::Vehicle_Status, 48, 0, "status of one vehicle"},
        {Fleet::RFIL, "RFIL", Fleet_Arg::Vehicle, Fleet_Reply::Idle_Reading, 111, 0, "idle counters of one vehicle"},
        {Fleet::RFRW1, "RFRW1", Fleet_Arg::None, Fleet_Reply::None, 144, 500, "wake the vehicles in range"},
        {Fleet::RFTX, "RFTX", Fleet_Arg::Frame, Fleet_Reply::Relayed, 48, 0, "relay a command to the selected vehicle"},
        {Fleet::RFLS, "RFLS", Fleet_Arg::Digit, Fleet_Reply::Vehicle_Status, 48, 0, "next awake vehicle of the round"},
        {Fleet::RFGS, "RFGS", Fleet_Arg::Vehicle, Fleet_Reply::Signal, 64, 0, "signal level of a vehicle"},
        {Fleet::RFPS, "RFPS", Fleet_Arg::Repeater, Fleet_Reply::Signal, 144, 0, "signal level of a repeater"},
        {Fleet::RFDT, "RFDT", Fleet_Arg::None, Fleet_Reply::Repeater_List, 64, 0, "test of the repeater chain"},
        {Fleet::RFPC, "RFPC", Fleet_Arg::Repeater, Fleet_Reply::Repeater, 48, 0, "check of one repeater"},
    };
    return rows;
}

// There is no range check, so a new enumerator needs its row at the same position.
const Fleet_Row& Fleet_Of(Fleet id) { return Fleet_Rows()[static_cast<size_t>(id)]; }

// Matches by prefix, so the argument may follow directly. The radio parameters (RFEN, RFPA and the
// like) share no four letters with a fleet mnemonic and give null. The pointer stays valid, since
// the table is static.
const Fleet_Row* Find_Fleet(const QString& frame) {
    const QString f = vb::Trim(frame);
    for (const Fleet_Row& r : Fleet_Rows())
        if (f.startsWith(QLatin1String(r.mnemonic))) return &r;
    return nullptr;
}

QString Fleet_Text(Fleet id, const QString& arg) { return QLatin1String(Fleet_Of(id).mnemonic) + arg; }

// A frame without a fleet row takes the module's base time. A relay frame that matches the RFTX
// row takes that row's base, whatever command it carries.
int32_t Reply_Timeout(const QString& frame, int extra_hops) {
    const Fleet_Row* r = Find_Fleet(frame);
    return (r ? r->reply_base_ms : Module_Reply_Base_Ms) + Extra_Hop_Ms * extra_hops;
}

// ---- Reply shapes --------------------------------------------------------------------------------

namespace {

// ASCII digits only, where QChar::isDigit would also take digits of other scripts.
bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool all_digits(const QString& t) {
    // An empty item, as two blanks in a row leave after a split, is not a number.
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!is_digit(c)) return false;
    return true;
}

// A decimal number: an optional sign, digits, optionally a point and more digits.
bool is_number(const QString& t) {
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const qsizetype first = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    // A sign alone or a leading point stops here, so "-" and ".5" are refused; "5." is refused at
    // the point below.
    if (i == first) return false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        const qsizetype point = ++i;
        while (i < t.size() && is_digit(t[i])) ++i;
        if (i == point) return false;
    }
    return i == t.size();
}

// The value part of a set command: the index digits of the stem forms, then the value, which
// may be signed ("TSE1-300", "AV21-300").
bool is_set_value(const QString& t) {
    // For "21-300" the scan stops at the minus and "-300" is tested as a number. Plain "12" is
    // digits to the end and passes, while an empty value does not.
    qsizetype i = 0;
    while (i < t.size() && is_digit(t[i])) ++i;
    return i == t.size() ? i > 0 : is_number(t.mid(i));
}

bool is_word(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return true;
}

// The parameter row a query's mnemonic (the text before "?") names: "CONI", or a stem and its
// relay digit ("AVL1").
const Row* query_row(const QString& mnemonic) {
    // The full name is tried first because some queries end in a digit themselves, such as "VBA2"
    // and "SRO2".
    for (const Row& r : Rows())
        if (r.query && mnemonic == QLatin1String(r.query)) return &r;
    QString stem = mnemonic;
    while (!stem.isEmpty() && is_digit(stem.back())) stem.chop(1);
    if (stem.size() == mnemonic.size()) return nullptr;
    for (const Row& r : Rows())
        if (r.query && r.form == Form::Digit_Pair && stem == QLatin1String(r.query)) return &r;
    return nullptr;
}

// Module commands outside the parameter rows.
constexpr const char* Numeric_Queries[] = {"DISP", "VLIR", "ARTC", "STFO", "FORT"};
constexpr const char* Plain_Sets[] = {"WKUP", "SMTP", "RIDL"};
// Each name must have four letters: module_reply takes the value from the fifth character on.
constexpr const char* Value_Sets[] = {"EIDL", "IDLT", "VLIR", "ARTC", "STFO", "FORT", "CHPR"};

// A "?" marks a query, otherwise the frame is a set command. The repeater count of 1 is a filler
// that Expected_Reply_Of overwrites.
Expected_Reply module_reply(const QString& f) {
    const qsizetype q = f.indexOf(QLatin1Char('?'));
    if (q >= 0) {
        const QString mnemonic = f.left(q);
        if (mnemonic == QLatin1String("TEST")) return {Reply_Shape::Word, {}, 1};
        for (const char* m : Numeric_Queries)
            if (mnemonic == QLatin1String(m)) return {Reply_Shape::Number, {}, 1};
        if (const Row* r = query_row(mnemonic)) return {r->read == Read::Text ? Reply_Shape::Any : Reply_Shape::Number, {}, 1};
        return {};
    }
    // A set command: the module acknowledges or refuses it with a word.
    for (const char* m : Plain_Sets)
        if (f == QLatin1String(m)) return {Reply_Shape::Word, {}, 1};
    for (const char* m : Value_Sets)
        if (f.startsWith(QLatin1String(m)) && is_number(f.mid(4))) return {Reply_Shape::Word, {}, 1};
    for (const Row& r : Rows()) {
        // Read-only rows (OVER, HVER, MASK) have a null set mnemonic.
        if (!r.set || !f.startsWith(QLatin1String(r.set))) continue;
        const QString value = f.mid(static_cast<qsizetype>(qstrlen(r.set)));
        // A prefix match alone does not decide, as stems overlap. "TSER5" first meets the stem
        // "TSE", whose rest "R5" is no value, and the search goes on to the TSER row with "5".
        if (r.form == Form::Text ? !value.isEmpty() : is_set_value(value)) return {Reply_Shape::Word, {}, 1};
    }
    return {};
}

}  // namespace

Expected_Reply Expected_Reply_Of(const QString& frame, int repeaters) {
    // Carriage returns go before the trim, so that blanks in front of them are trimmed too.
    QString f = frame;
    while (f.endsWith(QLatin1Char('\r'))) f.chop(1);
    f = vb::Trim(f);
    repeaters = std::max(1, repeaters);
    // A relayed frame is judged by the command inside it. Each call drops four characters, so the
    // recursion ends.
    if (f.startsWith(QLatin1String(Relay_Prefix))) return Expected_Reply_Of(f.mid(4), repeaters);
    if (const Fleet_Row* r = Find_Fleet(f)) {
        const QString arg = vb::Trim(f.mid(static_cast<qsizetype>(qstrlen(r->mnemonic))));
        switch (r->reply) {
        case Fleet_Reply::None: return {Reply_Shape::None, {}, repeaters};
        case Fleet_Reply::Vehicle_Status:
            // RFLS carries a digit and not a vehicle, so its expected vehicle stays empty and
            // Reply_Fits accepts any valid number.
            return {Reply_Shape::Vehicle_Status, r->arg == Fleet_Arg::Vehicle ? arg : QString(), repeaters};
        case Fleet_Reply::Idle_Reading: return {Reply_Shape::Idle_Reading, arg, repeaters};
        case Fleet_Reply::Signal:
        case Fleet_Reply::Repeater: return {Reply_Shape::Number, {}, repeaters};
        case Fleet_Reply::Repeater_List: return {Reply_Shape::Repeater_List, {}, repeaters};
        case Fleet_Reply::Relayed: break;
        }
    }
    Expected_Reply e = module_reply(f);
    e.repeaters = repeaters;
    return e;
}

bool Answers_Any_Frame(const QString& line) {
    const QString t = vb::Trim(line);
    return t.isEmpty() || t == QLatin1String(Refusal);
}

bool Is_Acknowledgement(const QString& line) {
    return vb::StrEqualNoCase(vb::Trim(line), QLatin1String(Acknowledgement));
}

// Returns the parsed reply, or nullopt when the line cannot answer the frame. A frame that expects
// nothing refuses even a blank line, because that test comes first.
std::optional<Reply> Reply_Fits(const Expected_Reply& expected, const QString& line) {
    if (expected.shape == Reply_Shape::None) return std::nullopt;
    Reply r;
    r.text = vb::Trim(line);
    const QString& t = r.text;
    // A blank line or a refusal passes before its shape is looked at, so the parsed fields hold no
    // data when answers_any is set.
    if (Answers_Any_Frame(t)) {
        r.answers_any = true;
        return r;
    }
    // The vehicle named by a reply's leading words: a safe number, the one the frame asked for.
    auto names_vehicle = [&](const QString& vehicle) {
        return vehicle_text::Is_Valid_Vehicle_Number(vehicle) && (expected.vehicle.isEmpty() || vehicle == expected.vehicle);
    };
    switch (expected.shape) {
    case Reply_Shape::None: return std::nullopt;
    case Reply_Shape::Any: return r;
    case Reply_Shape::Number:
        if (!is_number(t)) return std::nullopt;
        r.number = vb::Val(t);
        return r;
    case Reply_Shape::Word: return is_word(t) ? std::optional<Reply>(r) : std::nullopt;
    case Reply_Shape::Vehicle_Status: {
        const QStringList items = vb::Split(t, QStringLiteral(" "));
        // The vehicle may have one to three words and the status is the last: "AB 12 200" gives
        // vehicle "AB 12" and status 200.
        if (items.size() < 2 || items.size() > 4) return std::nullopt;
        // The length is tested before the conversion, and the limit of 255 makes the cast to a
        // byte exact.
        if (!all_digits(items.last()) || items.last().size() > 3 || items.last().toInt() > 255) return std::nullopt;
        r.vehicle_status.vehicle = vb::Trim(t.left(t.lastIndexOf(QLatin1Char(' '))));
        r.vehicle_status.status = static_cast<uint8_t>(items.last().toInt());
        if (!names_vehicle(r.vehicle_status.vehicle)) return std::nullopt;
        return r;
    }
    case Reply_Shape::Idle_Reading: {
        const QStringList items = vb::Split(t, QStringLiteral(" "));
        const qsizetype n = items.size();
        // Items are counted from the end: five counters, then version, then date, and the rest is
        // the vehicle. With nine items the vehicle is items 0 and 1, the date 2, the version 3 and
        // the counters 4 to 8.
        if (n < 8) return std::nullopt;
        for (qsizetype k = n - 5; k < n; ++k)
            if (!all_digits(items[k])) return std::nullopt;
        Idle_Reading_Reply& reading = r.reading;
        reading.vehicle = vb::Trim(QStringList(items.mid(0, n - 7)).join(QLatin1Char(' ')));
        if (!names_vehicle(reading.vehicle)) return std::nullopt;
        reading.date = items[n - 7];
        reading.version = items[n - 6];
        for (qsizetype k = 0; k < 5; ++k) reading.counters[static_cast<size_t>(k)] = vb::Val(items[n - 5 + k]);
        return r;
    }
    case Reply_Shape::Repeater_List: {
        for (const QString& item : vb::Split(t, QStringLiteral(" "))) {
            if (item.isEmpty()) continue;  // two blanks in a row
            if (!all_digits(item)) return std::nullopt;
            r.repeaters.push_back(item.toInt());  // 0 for a number past int: no repeater's
        }
        const int numbers = static_cast<int>(r.repeaters.size());
        // A list may be shorter than the chain but not longer than the repeaters expected.
        if (numbers < 1 || numbers > std::max(1, expected.repeaters)) return std::nullopt;
        return r;
    }
    }
    return std::nullopt;
}

// Tells whether a late reply to one frame could pass for the reply to the next. It mirrors the
// tests of Reply_Fits, so the two must change together.
bool Could_Be_Mistaken(const Expected_Reply& late, const Expected_Reply& next) {
    using S = Reply_Shape;
    if (late.shape == S::None || next.shape == S::None) return false;
    if (late.shape == S::Any || next.shape == S::Any) return true;
    // Lines of these three shapes name no vehicle, so nothing in them ties them to one frame.
    if (late.shape == next.shape)
        return late.shape == S::Number || late.shape == S::Word || late.shape == S::Repeater_List;
    auto pair = [&](S a, S b) { return (late.shape == a && next.shape == b) || (late.shape == b && next.shape == a); };
    // A single number is a list of one repeater.
    if (pair(S::Number, S::Repeater_List)) return true;
    // A vehicle named by digits with its status (or a reading of digits) reads as a list of
    // repeaters when the network has that many.
    const int repeaters = late.shape == S::Repeater_List ? late.repeaters : next.repeaters;
    if (pair(S::Vehicle_Status, S::Repeater_List)) return repeaters >= 2;
    // The bounds 2 and 8 are the fewest words Reply_Fits accepts for a status and for a reading.
    if (pair(S::Idle_Reading, S::Repeater_List)) return repeaters >= 8;
    return false;
}

}  // namespace command_catalogue
