#pragma once
// Intel HEX firmware files: one record per line, ":" count(2) address(4) type(2) data(2*count)
// checksum(2), all hexadecimal. The firmware window keeps the lines as read and sends them one by
// one; before that, every record of the file is checked here (digits, length, checksum, record
// kind), so a damaged file is refused before the module receives anything.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

// One line split into its fields, as the firmware loader reads them.
struct Intel_Hex_Line {
    QString Start_Char;      // character 1
    QString Count_Text;      // characters 2-3: byte count
    QString Address_Text;    // characters 4-7: load offset
    QString Type_Text;       // characters 8-9: record type
    QStringList Data_Pairs;  // two characters per data byte, from character 10
    bool Has_Colon = false;  // Start_Char is ":"
    uint8_t Record_Type = 0;
};

namespace intel_hex {

enum Record_Type : uint8_t {
    Data = 0,
    End_Of_File = 1,
    Extended_Segment_Address = 2,
    Start_Segment_Address = 3,
    Extended_Linear_Address = 4,
    Start_Linear_Address = 5,
};

enum class Record_Fault {
    None,
    No_Colon,        // first character is not ":"
    Too_Short,       // fewer than the 11 characters of an empty record
    Not_Hex,         // a character after ":" is not a hexadecimal digit
    Length_Mismatch, // the line's length does not match its byte count
    Bad_Checksum,    // the bytes do not sum to 0 modulo 256
    Bad_Type,        // record type above 5
    Bad_Layout,      // record kind with the wrong byte count (EOF 0, addresses 2, starts 4)
};

// English description of a fault, for traces and the interface log.
QString fault_text(Record_Fault f);

// A record decoded from a line that passed check_record.
struct Record {
    uint8_t count = 0;
    uint16_t offset = 0;
    uint8_t type = 0;
    QByteArray data;
};

// Checks one line (surrounding blanks ignored) and decodes it into *out when it is sound.
Record_Fault check_record(const QString& line, Record* out = nullptr);

// Splits a line into its fields without checking it (the line is trimmed first). A line too short
// for a field gives that field empty; Data_Pairs has as many entries as the count field says,
// each possibly short when the line ends early.
Intel_Hex_Line Parse_Hex_Line(const QString& line);

// Address tracking while reading a file in order: extended linear (type 4) sets the upper 16
// bits; extended segment (type 2) sets a base of segment x 16. Both reach data records.
struct Address_State {
    uint32_t upper_linear = 0;  // type 4 data << 16
    uint32_t segment_base = 0;  // type 2 data << 4
    void apply(const Record& r);
    uint32_t absolute(uint16_t offset) const { return upper_linear + segment_base + offset; }
};

// Lowest absolute address the module's loader takes: data below it belongs to the boot loader
// and is never sent.
constexpr uint32_t Loader_Start_Address = 0x800;

// Largest firmware file read (bytes); a larger one is refused as damaged (code 59).
constexpr qint64 Max_File_Bytes = 16LL * 1024 * 1024;

// Result of reading a firmware file for sending.
struct File_Read {
    int code = 0;              // 0 ok; 82 missing/unreadable; 102 empty or first line blank;
                               // 59 a bad line (not ":", damaged record, no end record)
                               // or a file larger than Max_File_Bytes
    QStringList lines;         // kept lines, exactly as read, in file order
    int bad_line_number = 0;   // 1-based line of the fault when code is 59 (0 otherwise)
    Record_Fault fault = Record_Fault::None;
    uint32_t data_bytes = 0;   // bytes carried by the kept data records
};

// Reads the file: every line up to and including the end-of-file record must be a sound record;
// data records below Loader_Start_Address are dropped (one that runs past it is cut there and its
// upper part kept as a line of its own); lines after the end record are ignored.
// A file without an end record is refused as truncated (code 59).
File_Read read_file(const QString& path);

// True when the line (already checked) is sent to the module: every record but data records
// below Loader_Start_Address. `state` is advanced by address records.
bool keep_record(const Record& r, Address_State& state);

// For a data record that starts below Loader_Start_Address and runs past it: the part from that
// address on, as a record line of its own (upper-case, its own checksum); empty otherwise.
// `state` is the address state at the record (after keep_record saw it).
QString loader_part(const Record& r, const Address_State& state);

// The memory image a sequence of sound records describes: absolute address -> byte.
// Lines that do not pass check_record are skipped.
std::map<uint32_t, uint8_t> image_of(const QStringList& lines);

}  // namespace intel_hex
