#pragma once
// The module's command catalogue: one row per module parameter of the configuration
// image, with the query and set forms the module understands, how the parameter's index
// travels, the width the module keeps, how a reply is read into the image, the image field it
// maps to and its place in its block's download and upload. The transfers (clsDULoad), the
// module simulator's parameter store and the tests all read this one table.
//
// Every set frame starts with a four-character prefix (a four-letter mnemonic, or a stem and
// its index digit(s): "CON1", "AV21", "TOS0") followed at once by the value; every query is
// that mnemonic (or stem and digit, "AVL2") followed by "?" and, for indexed parameters, the
// index in decimal.
//
// Beside the parameters: the RF fleet commands a master module passes to the network (read by
// the RF engine, the transport's time-outs and relay, and the simulator's fleet).
#include "config/config_image.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace command_catalogue {

// Transfer blocks. ID, PO, AL and CL move one relay or one output (the "entity") at a time.
enum class Block : uint8_t { CAL, HS, GEN, ID, STA, AUX, PO, AL, CL, MTP, RF };
QString Block_Name(Block b);  // the progress caption name: "CAL", "HS", "GEN", "ID", ...
bool Is_Entity_Block(Block b);

// How a parameter's index travels.
enum class Form : uint8_t {
    Plain,        // "DMAP?"                "DMAP" & v
    Digit,        // "CONI?" & d            "CON" & d & v          (stem, then the digit)
    Digit_Pair,   // "AVL" & d & "?" & k    "AV" & d & k & v
    Packed,       // "LDOP?" & i            "LDOP" & (i * 256 + v)
    Query_Digit,  // "RIHT?" & d            "RIHT" & v             (d only in the query)
    Byte_Pair,    // "SPDL?" & n (whole)    "SPDL" & ((2n) * 256 + low), then ((2n + 1) * 256 + high)
    Text,         // "NSER?"                "NSER" & text
};

// What the module keeps for one value.
enum class Width : uint8_t {
    Byte,     // 0 to 255
    Integer,  // -32768 to 32767
    Long,     // 32-bit signed
    Word,     // 0 to 65535: one half of a value carried by two commands
    Milli,    // a factor times 1000, 32-bit signed
    Text,
};

// How a download turns the reply into the image's value.
enum class Read : uint8_t {
    Byte,          // leading number, rounded half to even, 0..255
    Integer,       // ... -32768..32767
    Long,          // ... 32-bit signed
    Long_Mod_255,  // as Long, then the remainder of its division by 255
    Milli_Direct,  // leading number / 1000 as Single, no rounding first
    Milli_Long,    // as Long, then / 1000 as Single
    Double,        // the leading number unchanged
    Text,          // the reply text as received (already trimmed)
};

// Image binding. slot is the entity or array element (relay r, output n, input c, byte i...),
// sub the element inside it (analog limit k, climate condition k).
using Getter = double (*)(const Config_Image&, int slot, int sub);
using Putter = void (*)(Config_Image&, int slot, int sub, double value);
using Text_Getter = QString (*)(const Config_Image&);
using Text_Putter = void (*)(Config_Image&, const QString&);

// Step flags of a row in each direction.
enum Step_Flags : uint8_t {
    Down_Step = 1,   // the download advances the bar after its query
    Up_Send = 2,     // the block's upload sends it
    Up_Step = 4,     // the block's upload advances the bar for it (also when not sent)
    Composite = 8,   // several rows together make one image field (date, address, SROT)
};

// What a value measures, for the views that convert it for the user and for its default.
enum class Quantity : uint8_t {
    Plain,        // shown as the module keeps it (or through a conversion of its own)
    Temperature,  // a count of the row's sensor: whole degrees of the unit system in the window
    Hysteresis,   // a difference of sensor counts: whole kelvin (or F degrees) in the window
};

// After a download stored a row's value for `slot`: the image fields that follow from it, with
// the calibration of the module it was read from (the sensor offsets, the speed divisor).
using Derive = void (*)(Config_Image&, int slot, const Calibration_Block& calibration);

struct Row {
    Block block;
    const char* query;   // mnemonic before "?" ("AVL": the stem before the relay digit); null: never asked
    const char* set;     // set mnemonic or stem; null: never set
    Form form;
    int8_t first;        // first module index (relay number 1, relay index 0 ...)
    int8_t slot_count;        // image slot_count (entities or array elements); 1 for a single field
    int8_t sub_count;         // elements per slot (AVL 3, climate delays 4); 1 otherwise
    bool shared;         // the module keeps one value for all slot_count of the image
    Width width;
    Read read;
    int8_t down;         // place in the block's download; 0: not read by the block
    int8_t up;           // place in the block's upload; 0: not in it
    uint8_t flags;       // Step_Flags
    Getter get;          // image -> value (before the width conversion); null for OVER
    Putter put;          // value -> image; null when the block assembles it itself
    Text_Getter get_text;
    Text_Putter put_text;
    const char* meaning;
    Quantity quantity;   // Plain unless the row is a temperature or a hysteresis
    uint8_t sensor;      // a Temperature's sensor: 0 external, 1 internal
    // The value of every slot and element in a new image (the default configuration), in the
    // row's quantity: a Temperature in degrees C, a Hysteresis in kelvin, else the field's own
    // value (a composite's whole value through its putter). A text row's is `default_text`.
    double default_value;
    const char* default_text;
    Derive derive;       // null: nothing follows from the value
};
// The value a row's default puts into the image: a temperature as its sensor's count with the
// offsets of `calibration`, a hysteresis as its count.
double Default_Field_Value(const Row& r, const Calibration_Block& calibration);

// The whole catalogue, block by block.
const std::vector<Row>& Rows();
// The row whose query or set mnemonic is `mnemonic` (first match), or null.
const Row* Find(const QString& mnemonic);

// Module indexes of one value: index (the one after "?", or in the stem) and index2 (Digit_Pair's
// k); -1 when none.
struct Module_Index {
    int index = -1;
    int index2 = -1;
};
Module_Index Index_Of(const Row& r, int slot, int sub);
// Number of values the module keeps for a row (1 for shared and plain rows).
int Module_Value_Count(const Row& r);
// Position of (slot, sub) in the module's values of a row (0 for shared and plain rows).
int Module_Position(const Row& r, int slot, int sub);

// Command texts.
QString Query_Text(const Row& r, int slot, int sub);
QStringList Set_Texts(const Row& r, int slot, int sub, long long value);
QString Set_Text(const Row& r, const QString& text);  // a text row: trimmed

// The value a set frame (as written, blanks around it ignored) sets: its row and the (slot, sub)
// of the image it came from (for a packed row, read from the index before the value); nullopt
// for a frame that sets no catalogue value (the wake-up, "SMTP", a query).
struct Set_Target {
    const Row* row = nullptr;
    int slot = 0;
    int sub = 0;
};
std::optional<Set_Target> Set_Target_Of(const QString& frame);
// The mnemonic that names a row: its query mnemonic, or its set mnemonic when it has no query.
QString Row_Mnemonic(const Row& r);

// The value the module should hold for (slot, sub) of an image: the field through the row's
// width (Byte, Integer and Long range checked, factors x 1000 rounded half to even, a
// Byte_Pair value 0 to 65535). Raises vb::VbError(6) when it cannot be formed.
long long Module_Value(const Row& r, const Config_Image& image, int slot, int sub);
QString Module_Text(const Row& r, const Config_Image& image);
// A reply read as the row's Read rule says (vb::VbError(6) when outside the field's type).
double Read_Reply(const Row& r, const QString& reply);

// Values that the module keeps once but the image holds per relay or per output: copies the
// value of slot 0 into every other slot of each shared row of the block.
void Share_Values(Config_Image& image, Block block);

// The image with every shared value of every block taken from slot 0.
Config_Image With_Shared_Values(Config_Image image);

// One command of a block transfer, in order.
struct Step {
    const Row* row;
    int slot;
    int sub;
    bool send;   // a command goes out (false: a counted step that sends nothing)
    bool count;  // the progress bar advances after it
};
enum class Direction : uint8_t { Down, Up };
// The commands of a block in transfer order. entity: the relay or output of an entity block
// (ignored otherwise). Only rows whose place lies in [from, to] are taken. Rows that share a
// place are sent together for each (slot, sub): "ACAL" c, "AOFS" c; "CLSD" c, "CLAD" c, "CLDD" c.
std::vector<Step> Plan(Block b, Direction d, int entity = 0, int from = 1, int to = 127);
// The progress steps of a plan: its counted steps, a counted value sent as two commands (a
// Byte_Pair upload) counting one per command. The transfers size their bars with it.
int Counted_Steps(const std::vector<Step>& plan, Direction d);

// Installation date on the wire: bytes 0 to 6 (year low, year high, month, day, hour, minute,
// second). All zero when the year of the date text is 0; raises vb::VbError(13) when the date
// or the time text cannot be read.
std::array<uint8_t, 7> Install_Date_Bytes(const Install_Date_Time& d);
Install_Date_Time Install_Date_From_Bytes(const std::array<uint8_t, 7>& b);

// Commands outside the image.
inline constexpr const char* Wake_Up = "WKUP";
inline constexpr const char* Board_Test = "TEST?";
inline constexpr const char* Board_Test_Reply = "DONE";  // no other frame is answered so
inline constexpr const char* Multiplex_Store = "SMTP";
inline constexpr const char* Counter_Query = "DISP?";     // & (k + 3), k = 0 to 4
inline constexpr int Counter_First_Channel = 3;
inline constexpr int Counter_Count = 5;
inline constexpr const char* Counter_Reset = "EIDL";     // & (k + 1); "EIDL6" resets counter 6
// Counter 6 (the total time, k = 5) is read on its own status channel.
inline constexpr int Counter6_Channel = 15;
// The status channel counter k (0 to 5) is read on.
constexpr int Counter_Channel(int k) { return k < Counter_Count ? Counter_First_Channel + k : Counter6_Channel; }
inline constexpr const char* Counter_Byte = "IDLT";      // & (n * 256 + byte), n = 0 to 19
inline constexpr const char* Counter_Commit = "RIDL";
inline constexpr double Counter_Unreadable = 4000000000.0;  // replies from here on read 0

// ---- RF fleet commands ------------------------------------------------------------------------
// The commands the program sends to the RF network through a master module: one row each, with
// what follows the mnemonic, the reply the program reads, the base of its reply time-out and the
// pause the network needs after it. A frame starts with its mnemonic; "RFTX" relays the frame
// after it to the vehicle selected last.
enum class Fleet : uint8_t { RFSR, RFIL, RFRW1, RFTX, RFLS, RFGS, RFPS, RFDT, RFPC };
enum class Fleet_Arg : uint8_t {
    None,      // the mnemonic alone (RFRW1, RFDT)
    Vehicle,   // a vehicle number (RFSR, RFIL, RFGS)
    Digit,     // one digit (RFLS0, RFLS1)
    Repeater,  // a repeater's PAN number (RFPS, RFPC)
    Frame,     // a whole module command (RFTX)
};
enum class Fleet_Reply : uint8_t {
    None,            // sent with Send_TX, nothing awaited (RFRW1)
    Vehicle_Status,  // "<vehicle> <status>" (RFSR; RFLS, empty when the round ran dry)
    Idle_Reading,    // "<vehicle words> <yyyymmddhhmmss> <version> <5 counters s>" (RFIL)
    Signal,          // "<level>" (RFGS, RFPS)
    Repeater,        // "<n>" (RFPC)
    Repeater_List,   // "<n> <n> ..." (RFDT)
    Relayed,         // the inner command's reply (RFTX)
};
struct Fleet_Row {
    Fleet id;
    const char* mnemonic;
    Fleet_Arg arg;
    Fleet_Reply reply;
    int16_t reply_base_ms;  // the reply time-out before the extra PAN hops
    int16_t settle_ms;      // the pause after the frame before the network is asked again
    const char* meaning;
};
const std::vector<Fleet_Row>& Fleet_Rows();
const Fleet_Row& Fleet_Of(Fleet id);
// The row whose mnemonic starts `frame` (blanks around it ignored), or null.
const Fleet_Row* Find_Fleet(const QString& frame);
// The frame of a fleet command: its mnemonic, then the argument.
QString Fleet_Text(Fleet id, const QString& arg = {});
// The reply time-out of a frame: its fleet row's base (a module command's: Module_Reply_Base_Ms)
// plus Extra_Hop_Ms for each PAN hop beyond the first.
inline constexpr int32_t Module_Reply_Base_Ms = 144;
inline constexpr int32_t Extra_Hop_Ms = 15;
int32_t Reply_Timeout(const QString& frame, int extra_hops);
// The prefix that relays a module command to the selected vehicle.
inline constexpr const char* Relay_Prefix = "RFTX";

// ---- Reply shapes --------------------------------------------------------------------------------
// What the reply to a frame looks like, so that a line is taken only as the answer of a frame it
// fits. A line is looked at without the blanks around it. An empty line (a bare CR) and the
// module's refusal fit every frame that awaits a reply: they tell nothing of whose they are.
enum class Reply_Shape : uint8_t {
    None,            // no reply (RFRW1)
    Any,             // any line: a text query ("NSER?", "WFUP?"), a command outside the catalogue
    Number,          // a decimal number: every numeric parameter, "DISP?", "VLIR?", a signal level
    Word,            // one word of letters: the acknowledgement or refusal of a set command
                     // (Is_Acknowledgement, "ERRO"), the board check's "DONE"
    Vehicle_Status,  // "<vehicle> <status>", 2 to 4 items, the status a byte
    Idle_Reading,    // "<vehicle> <date> <version> <5 counters>", 8 items or more
    Repeater_List,   // one whole number per repeater that answered, blank-separated
};
struct Expected_Reply {
    Reply_Shape shape = Reply_Shape::Any;
    // Vehicle_Status, Idle_Reading: the vehicle the frame names, which its reply names too;
    // empty for "RFLS", whose reply names any vehicle.
    QString vehicle;
    // Repeater_List: the most numbers a reply names (the network's repeaters).
    int repeaters = 15;
};
// The reply a frame (as written, blanks and CR around it ignored; a relayed frame answers as the
// command it carries) awaits. `repeaters`: the repeaters of the RF network (at least 1 counts).
Expected_Reply Expected_Reply_Of(const QString& frame, int repeaters);
// A reply read as the shape it fits: its parts, typed. Only the parts of its shape are set.
struct Vehicle_Status_Reply {
    QString vehicle;     // the words before the last blank: a safe vehicle number
    uint8_t status = 0;  // the byte after it
};
struct Idle_Reading_Reply {
    QString vehicle;                   // the words before the date: a safe vehicle number
    QString date;                      // the vehicle's "yyyymmddhhmmss" as it came (not checked)
    QString version;
    std::array<double, 5> counters{};  // seconds
};
struct Reply {
    // An empty line or the module's refusal: it fits every frame and tells nothing.
    bool answers_any = false;
    QString text;                       // the line without the blanks around it
    double number = 0;                  // Number
    Vehicle_Status_Reply vehicle_status;  // Vehicle_Status
    Idle_Reading_Reply reading;         // Idle_Reading
    std::vector<int> repeaters;         // Repeater_List, in the order named
};
// The line read as the shape `expected` awaits (blanks around it ignored); nullopt when it does
// not fit that shape. The one reading of a reply: the link takes a line by it, and the users of
// a reply take its parts from it.
std::optional<Reply> Reply_Fits(const Expected_Reply& expected, const QString& line);
// The module's answer to a command it refuses (a malformed one, a set command within the
// wake-up time, a query it does not know), whatever the command.
inline constexpr const char* Refusal = "ERRO";
// The module's answer to a set command it performed (a word, as every set command's reply).
inline constexpr const char* Acknowledgement = "OK";
// The line is the module's acknowledgement: "OK" in any case, blanks around it ignored. Only it
// confirms a set command; it fits the reply every set command awaits (Word).
bool Is_Acknowledgement(const QString& line);
// The line could answer any frame: empty, or the refusal.
bool Answers_Any_Frame(const QString& line);
// A reply to a frame awaiting `late` (other than one that answers any frame) could be taken for
// the answer to a frame awaiting `next` although it answers another question: the two cannot be
// told apart when a reply comes late. Replies that name their vehicle are never mistaken: one that fits a frame naming a
// vehicle names that vehicle, and the list turn ("RFLS") asks for any vehicle.
bool Could_Be_Mistaken(const Expected_Reply& late, const Expected_Reply& next);
// The latest a reply can come on this link, in reply time-outs after its frame: a frame left
// unanswered may still be answered until then. Replies later still are outside what the link
// accepts; they are taken only where they fit.
inline constexpr int Late_Reply_Limit_Timeouts = 4;

}  // namespace command_catalogue
