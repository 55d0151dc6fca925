/*
 * Validates Intel HEX records and turns a firmware file into the lines to send. read_file walks
 * the file in order: check_record decodes a line, keep_record advances the shared Address_State
 * and decides whether the line stays, and loader_part saves the upper piece of a data record that
 * straddles the loader boundary. Order matters, because a data record's absolute address depends
 * on the address records before it. image_of replays lines through the same state to build a byte
 * map. When read_file reports a nonzero code, its line list is empty, so no partial file is handed
 * on.
 */
#include "link/intel_hex.h"

#include "platform/textfile.h"

#include <QFileInfo>

namespace intel_hex {

namespace {

// Returns the digit's value, or -1 for anything else. Only ASCII digits and letters match; other
// Unicode digits are refused.
int hex_digit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// Strips spaces and tabs only. Another character at the end, such as a carriage return, stays and
// makes the record fail as Not_Hex.
QString trimmed_blanks(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.mid(b, e - b);
}

}  // namespace

QString fault_text(Record_Fault f) {
    switch (f) {
        case Record_Fault::None: return QStringLiteral("record sound");
        case Record_Fault::No_Colon: return QStringLiteral("line does not begin with ':'");
        case Record_Fault::Too_Short: return QStringLiteral("record too short");
        case Record_Fault::Not_Hex: return QStringLiteral("character that is not a hexadecimal digit");
        case Record_Fault::Length_Mismatch: return QStringLiteral("length does not match the byte count");
        case Record_Fault::Bad_Checksum: return QStringLiteral("checksum error");
        case Record_Fault::Bad_Type: return QStringLiteral("unknown record type");
        case Record_Fault::Bad_Layout: return QStringLiteral("wrong byte count for the record type");
    }
    return {};
}

// Tests run from the characters up to the record's meaning, and the first failure is returned.
// *out is written only after the last test, so a faulty line leaves it untouched.
Record_Fault check_record(const QString& raw, Record* out) {
    const QString line = trimmed_blanks(raw);
    if (line.isEmpty() || line[0] != ':') return Record_Fault::No_Colon;
    if (line.size() < 11) {
        // A wrong character is reported in preference to the short length.
        for (int i = 1; i < line.size(); ++i)
            if (hex_digit(line[i]) < 0) return Record_Fault::Not_Hex;
        return Record_Fault::Too_Short;
    }
    for (int i = 1; i < line.size(); ++i)
        if (hex_digit(line[i]) < 0) return Record_Fault::Not_Hex;
    if ((line.size() - 1) % 2 != 0) return Record_Fault::Length_Mismatch;

    const int nbytes = (line.size() - 1) / 2;
    QByteArray bytes(nbytes, '\0');
    for (int i = 0; i < nbytes; ++i)
        bytes[i] = char(hex_digit(line[1 + 2 * i]) * 16 + hex_digit(line[2 + 2 * i]));
    const int count = uint8_t(bytes[0]);
    // Besides its data, a record has five bytes: count, two address bytes, type and checksum.
    // ":0400000001020304F2" holds 9 bytes for a count of 4.
    if (nbytes != count + 5) return Record_Fault::Length_Mismatch;
    unsigned sum = 0;
    for (char b : bytes) sum += uint8_t(b);
    // The checksum is the two's complement of the other bytes, so the sum including it ends in 00.
    // For ":00000001FF", 0x01 + 0xFF = 0x100.
    if ((sum & 0xFF) != 0) return Record_Fault::Bad_Checksum;
    const uint8_t type = uint8_t(bytes[3]);
    if (type > Start_Linear_Address) return Record_Fault::Bad_Type;
    switch (type) {
        case End_Of_File:
            if (count != 0) return Record_Fault::Bad_Layout;
            break;
        case Extended_Segment_Address:
        case Extended_Linear_Address:
            if (count != 2) return Record_Fault::Bad_Layout;
            break;
        case Start_Segment_Address:
        case Start_Linear_Address:
            if (count != 4) return Record_Fault::Bad_Layout;
            break;
        default: break;
    }
    if (out) {
        out->count = uint8_t(count);
        out->offset = uint16_t(uint8_t(bytes[1]) << 8 | uint8_t(bytes[2]));
        out->type = type;
        out->data = bytes.mid(4, count);
    }
    return Record_Fault::None;
}

Intel_Hex_Line Parse_Hex_Line(const QString& raw) {
    const QString line = trimmed_blanks(raw);
    Intel_Hex_Line h;
    h.Start_Char = line.left(1);
    h.Count_Text = line.mid(1, 2);
    h.Address_Text = line.mid(3, 4);
    h.Type_Text = line.mid(7, 2);
    h.Has_Colon = h.Start_Char == ":";
    bool ok = false;
    const int type = h.Type_Text.toInt(&ok, 16);
    // An unreadable type gives 0, the same value as Data; Type_Text still shows what the line
    // held.
    h.Record_Type = ok ? uint8_t(type) : 0;
    const int count = h.Count_Text.toInt(&ok, 16);
    if (ok)
        for (int i = 0; i < count; ++i) h.Data_Pairs << line.mid(9 + 2 * i, 2);
    return h;
}

// Each address kind clears the other, so absolute() never adds both bases. Type 4 with data 0001
// gives 0x10000, and so does type 2 with data 1000. Other record types change nothing.
void Address_State::apply(const Record& r) {
    if (r.data.size() < 2) return;
    const uint32_t word = uint32_t(uint8_t(r.data[0])) << 8 | uint8_t(r.data[1]);
    if (r.type == Extended_Linear_Address) {
        upper_linear = word << 16;
        segment_base = 0;
    } else if (r.type == Extended_Segment_Address) {
        segment_base = word << 4;
        upper_linear = 0;
    }
}

bool keep_record(const Record& r, Address_State& state) {
    state.apply(r);
    if (r.type != Data) return true;
    // Judged by the start address alone: a record that begins below the limit is refused here even
    // if it runs past it, and read_file then asks loader_part.
    return state.absolute(r.offset) >= Loader_Start_Address;
}

// Example: 16 bytes at 0x7F8 end at 0x808 (exclusive), so skip is 8 and the result carries the
// last 8 bytes at offset 0x800.
QString loader_part(const Record& r, const Address_State& state) {
    if (r.type != Data) return {};
    const uint32_t start = state.absolute(r.offset);
    const uint32_t end = start + uint32_t(r.data.size());
    if (start >= Loader_Start_Address || end <= Loader_Start_Address) return {};
    const uint32_t skip = Loader_Start_Address - start;
    const QByteArray data = r.data.mid(int(skip));
    // Cannot overflow 16 bits: a start below the limit means the offset is below it too, and the
    // sum is at most 0x800.
    const uint16_t offset = uint16_t(r.offset + skip);
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char(offset >> 8));
    bytes.append(char(offset & 0xFF));
    bytes.append(char(Data));
    bytes.append(data);
    unsigned sum = 0;
    for (char c : bytes) sum += uint8_t(c);
    // The count, offset and data have changed, so the checksum is computed anew. The outer mask
    // turns 0x100 into 0 when the sum already ends in 00.
    bytes.append(char((0x100 - (sum & 0xFF)) & 0xFF));
    return QLatin1Char(':') + QString::fromLatin1(bytes.toHex().toUpper());
}

File_Read read_file(const QString& path) {
    File_Read res;
    if (!QFileInfo(path).isFile()) {
        res.code = 82;
        return res;
    }
    // The module's program memory is far below 1 MB; its HEX file (about 2.8 characters per
    // byte) stays under a few MB. A much larger file is refused as damaged, unread.
    if (QFileInfo(path).size() > Max_File_Bytes) {
        res.code = 59;
        return res;
    }
    const auto lines = textfile::read_lines(path, Max_File_Bytes);
    if (!lines) {
        res.code = 82;
        return res;
    }
    // Only a blank first line gives 102; a blank line further down, before the end record, fails
    // check_record and gives 59.
    if (lines->isEmpty() || trimmed_blanks(lines->first()).isEmpty()) {
        res.code = 102;
        return res;
    }
    Address_State state;
    bool ended = false;
    for (int i = 0; i < lines->size(); ++i) {
        const QString& line = (*lines)[i];
        Record r;
        const Record_Fault f = check_record(line, &r);
        if (f != Record_Fault::None) {
            res.code = 59;
            res.fault = f;
            res.bad_line_number = i + 1;
            // Lines kept before the fault are dropped too.
            res.lines.clear();
            res.data_bytes = 0;
            return res;
        }
        if (keep_record(r, state)) {
            res.lines << line;
            if (r.type == Data) res.data_bytes += r.count;
        } else if (const QString part = loader_part(r, state); !part.isEmpty()) {
            res.lines << part;
            // Counts only the bytes from the limit on: for 16 bytes at 0x7F8, 0x7F8 + 16 - 0x800 =
            // 8.
            res.data_bytes += uint32_t(state.absolute(r.offset) + r.count - Loader_Start_Address);
        }
        if (r.type == End_Of_File) {
            ended = true;
            // Later lines are not even checked, so trailing text after the end record does no
            // harm.
            break;
        }
    }
    if (!ended) {
        res.code = 59;
        res.fault = Record_Fault::None;
        res.bad_line_number = lines->size() + 1;  // the missing end record
        res.lines.clear();
        res.data_bytes = 0;
    }
    return res;
}

// When records overlap, the later one's byte replaces the earlier. An end record does not stop the
// walk.
std::map<uint32_t, uint8_t> image_of(const QStringList& lines) {
    std::map<uint32_t, uint8_t> img;
    Address_State state;
    for (const QString& line : lines) {
        Record r;
        if (check_record(line, &r) != Record_Fault::None) continue;
        state.apply(r);
        if (r.type != Data) continue;
        const uint32_t base = state.absolute(r.offset);
        for (int i = 0; i < r.data.size(); ++i) img[base + uint32_t(i)] = uint8_t(r.data[i]);
    }
    return img;
}

}  // namespace intel_hex
