#pragma once
// The module simulator: stands in for the module's firmware (and later the RF master radio) on
// a pseudo-terminal. It runs on its own thread with its own poll loop, so a program under test
// may block its GUI thread in event-loop waits while the simulator answers.
//
// Framing: a frame is the bytes up to a CR; LF and NUL bytes are dropped. Every frame received
// is recorded (frames()) and, when $KESTRELON_SIM_LOG names a file (or Options::log_path), one
// line is appended to it: milliseconds since start, a blank, the frame without its CR.
//
// Answering a frame, first match wins:
//   1. a configured reply (set_reply) for the whole frame, else for its first four characters
//      (the "RFTX" relay prefix removed first);
//   2. raw handlers (add_raw_handler), which see the frame exactly as received, prefix included;
//   3. handlers (add_handler), in the order added, which see the frame with any "RFTX" prefix
//      removed (current_frame_relayed() tells whether it was there);
//   4. the built-in commands: "TEST?" -> "DONE", "HVER?" -> the hardware version;
//   5. Options::unknown_reply ("ERRO").
// A handler returns the exact bytes to send back (reply text + "\r" for ordinary replies, raw
// bytes such as ACK + XON for the firmware loader), an empty QByteArray for "no reply", or
// std::nullopt when the frame is not its business. Handlers run on the simulator's thread with
// the simulator's (recursive) mutex held: tests reach handler state through with_lock().
//
// Timing: the reply starts Options::latency_ms (or the command's own latency,
// Options::command_latency_ms) after the frame's CR has arrived. With a line
// rate (baud > 0, default 57600) every byte takes 10 bits on the wire in both directions: a
// frame counts as received when its last byte would have arrived, and reply bytes are
// delivered one by one at the times they would have arrived.
//
// Extra lines (set_extra_line): after its reply to a frame, the module sends one more line a
// given time later, as a module that repeats itself or a noisy line would.
//
// Faults (no reply, garbled reply, port gone) apply to the frames numbered after `fault_after`
// frames (counted from the last set_fault), `fault_count` of them (0: all following). A frame
// that meets "no reply" is recorded but not answered and reaches no handler; "garbled" answers
// with a corrupted reply; "disconnect" closes the pseudo-terminal: the device path disappears.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace modsim {

using Handler = std::function<std::optional<QByteArray>(const QByteArray& frame)>;

enum class Fault { None, NoReply, Garbled, Disconnect };
QString fault_name(Fault f);
std::optional<Fault> fault_from_name(const QString& name);

// Control bytes of the firmware loader handshake.
constexpr char ENQ = 0x05;
constexpr char ACK = 0x06;
constexpr char XON = 0x11;
constexpr char XOFF = 0x13;

// Reply text + CR.
inline QByteArray line(const QByteArray& text) { return text + '\r'; }

struct Options {
    int hver = 2570;             // "HVER?" reply
    int over = 5;                // "OVER?" reply (link handlers)
    long vlir = 11000;           // "VLIR?" reply; "VLIR<n>" sets it (link handlers)
    int artc = 0;                // application mode values: "ARTC?", "STFO?", "FORT?" answer
    int stfo = 0;                // them, "ARTC0"/"ARTC1" ... set them (link handlers)
    int fort = 0;
    double latency_ms = 1.0;     // from the frame's CR to the first reply byte
    // Latency of one command's replies instead (key: the whole frame without CR and without
    // an "RFTX" prefix, else its four-character mnemonic), e.g. {"EIDL", 300}.
    std::map<QByteArray, double> command_latency_ms;
    // Keys of command_latency_ms that hold for that many more replies only.
    std::map<QByteArray, int> command_latency_times;
    int baud = 57600;            // modeled line rate; 0 = no line model
    Fault fault = Fault::None;
    int fault_after = 0;
    int fault_count = 0;
    QByteArray unknown_reply = "ERRO";  // reply text to a frame nobody answers; "" = silence
    QByteArray set_reply = "OK";        // reply text of the link handlers' set commands
    std::map<QByteArray, QByteArray> replies;  // configured replies, exact bytes (see set_reply)
    // One more line after the reply to a frame (key: the whole frame without CR and without an
    // "RFTX" prefix, else its mnemonic): its exact bytes, and how long after the reply's start.
    struct Extra_Line {
        QByteArray bytes;
        double after_ms = 0;
        int times = 0;  // replies still to get it; 0: every one
    };
    std::map<QByteArray, Extra_Line> extra_lines;
    QString log_path;            // frame log; empty = $KESTRELON_SIM_LOG
    int rf_master_pans = 0;      // > 0: the module starts as the RF master of that many PANs
    // The simulator's thread ahead of every other on the machine (the real-time class, else the
    // highest nice value), so that the module keeps its own timing on a busy machine. Where the
    // system allows neither, the thread runs as it is.
    bool high_priority = false;
};

// Parses "--name value" options; unknown or malformed ones go to *error. "--help" sets *help.
bool parse_options(const QStringList& args, Options& opts, QString* error, bool* help);
QString options_help();

struct FrameRecord {
    int64_t ms;        // milliseconds since start when the frame's CR arrived
    QByteArray frame;  // without its CR
    // How much later than its latency the reply's first byte went out (the simulator's thread
    // kept from running on a busy machine), in ms; -1 while none went out.
    double reply_late_ms = -1;
    // When the reply's first and last bytes went out to the line, in ms since start (fractions
    // kept); -1 while they have not (or the frame gets no reply).
    double reply_start_ms = -1;
    double reply_end_ms = -1;
    // The read of the port that brought the frame's last byte (counted from 1): frames read
    // together were written before the simulator could see either, whatever their order.
    uint64_t read = 0;
};

class Simulator {
public:
    explicit Simulator(Options options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the pseudo-terminal (raw, no echo) and starts the thread. False (with *error) when
    // the pseudo-terminal cannot be opened.
    bool start(QString* error = nullptr);
    void stop();
    bool running() const { return thread_.joinable(); }
    QString port_path() const { return port_path_; }

    // Handlers (see above). May be added before or after start.
    void add_handler(Handler h);
    void add_raw_handler(Handler h);
    // Valid inside a handler call: the frame came with the "RFTX" relay prefix.
    bool current_frame_relayed() const { return relayed_; }

    // Run-time settings; safe from any thread.
    void set_latency_ms(double ms);
    // Latency of one command's replies (see Options::command_latency_ms), for its next `times`
    // replies (0: all of them); a negative value removes it.
    void set_command_latency_ms(const QByteArray& key, double ms, int times = 0);
    void set_baud(int baud);
    void set_fault(Fault f, int after = 0, int count = 0);
    // Exact bytes to answer a frame (key: the whole frame without CR, or a four-character
    // mnemonic); "" answers nothing. clear_reply removes it.
    void set_reply(const QByteArray& key, const QByteArray& bytes);
    void clear_reply(const QByteArray& key);
    // After its reply to the frame or mnemonic `key`, the line `text` + CR, `after_ms` after the
    // reply's first byte (a frame answered nothing gets none), for the next `times` replies (0:
    // all of them). clear_extra_line removes it.
    void set_extra_line(const QByteArray& key, const QByteArray& text, double after_ms, int times = 0);
    void clear_extra_line(const QByteArray& key);
    void set_hver(int v);
    // Options::high_priority, applied at once.
    void set_high_priority(bool high);
    Options options() const;

    // The mutex held while handlers run; use it to read or change handler state.
    std::recursive_mutex& mutex() const { return mutex_; }
    template <class F>
    auto with_lock(F&& f) const {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        return f();
    }
    // Direct access to the options (under the lock) for handlers that keep module identity.
    Options& options_locked() { return opts_; }

    // What the simulator has received so far.
    std::vector<FrameRecord> frames() const;
    QList<QByteArray> frame_texts() const;
    int frame_count() const;
    // Frames received since the start, clear_frames() or not.
    uint64_t frames_received() const;
    void clear_frames();

    // A stalled line: the simulator stops taking bytes from the port (the client's output then
    // backs up) until set_stalled(false).
    void set_stalled(bool stalled);

    // Port gone: closes the pseudo-terminal now (also the "disconnect" fault). Not from a handler.
    void disconnect_now();
    bool disconnected() const { return disconnected_.load(); }

    int64_t elapsed_ms() const;

private:
    void run();
    void wake();
    void close_pty();
    void on_bytes(const char* data, ssize_t n, int64_t now_ns);
    void handle_frame(const QByteArray& frame, int64_t due_ns, uint64_t read = 0);
    QByteArray answer(const QByteArray& frame);
    double command_latency(const QByteArray& frame);
    std::optional<Options::Extra_Line> take_extra_line(const QByteArray& frame);
    void schedule_reply(const QByteArray& bytes, int64_t start_ns, uint64_t frame_seq = 0);
    void flush_due_bytes(int64_t now_ns);
    void log_frame(int64_t ms, const QByteArray& frame);

    mutable std::recursive_mutex mutex_;
    Options opts_;
    std::vector<Handler> handlers_;
    std::vector<Handler> raw_handlers_;
    std::vector<FrameRecord> frames_;
    int faults_seen_ = 0;  // frames since the last set_fault
    bool relayed_ = false;

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> disconnected_{false};
    std::atomic<bool> disconnect_requested_{false};
    std::atomic<bool> stalled_{false};
    std::atomic<bool> high_wanted_{false};
    int master_fd_ = -1;
    int slave_fd_ = -1;
    int wake_fd_ = -1;
    QString port_path_;
    int64_t start_ns_ = 0;

    // Owned by the simulator thread.
    QByteArray rx_partial_;
    int64_t rx_line_free_ns_ = 0;
    int64_t tx_line_free_ns_ = 0;
    struct PendingFrame {
        QByteArray frame;
        int64_t due_ns;
        uint64_t read = 0;
    };
    uint64_t reads_ = 0;  // reads of the port that brought bytes
    std::vector<PendingFrame> rx_queue_;
    struct PendingByte {
        char byte;
        int64_t due_ns;
        uint64_t frame_seq = 0;  // the first byte of a reply: its frame (frames_seq_ at arrival)
        uint64_t last_of = 0;    // the last byte of a reply: its frame
    };
    // The record of frame `seq` (under the lock); nullptr once cleared.
    FrameRecord* record_of(uint64_t seq);
    uint64_t frames_seq_ = 0;           // frames received since start
    std::vector<uint64_t> frame_seqs_;  // the sequence number of each record of frames_
    std::vector<PendingByte> tx_queue_;
    int log_fd_ = -1;
};

}  // namespace modsim
