/*
 * Plays a serial device on a pseudo-terminal and models when each byte would cross a line of the
 * chosen baud rate. Incoming bytes are cut into frames at CR and wait in a queue until their last
 * byte is due; handle_frame then records the frame, applies a fault or gets a reply, and queues
 * the reply's bytes with their own send times. All of this runs on one thread. Other threads
 * change options, handlers and records under a recursive mutex, and wake that thread through an
 * eventfd when a flag needs its attention.
 */
#include "module_sim/module_sim.h"

#include "link/command_catalogue.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace modsim {

namespace {

// The monotonic clock keeps due times valid when the system's wall time is changed.
int64_t mono_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// At 57600 baud a byte takes 173611 ns. A rate of 0 gives 0, which makes all bytes of a reply due
// at the same moment.
int64_t byte_ns(int baud) { return baud > 0 ? (10LL * 1000000000LL) / baud : 0; }

// A corrupted copy of a reply: the text reversed with bit 0 of every printable byte flipped,
// and a stray DEL in front; the terminating CR stays in place. Never equal to the original.
QByteArray garble(const QByteArray& bytes) {
    // "OK" plus CR becomes DEL, "JN" and CR: reversed to "KO", then K turns into J and O into N.
    // Taking the CR off first keeps it at the end, so the receiver still sees a complete line.
    QByteArray body = bytes;
    const bool cr = body.endsWith('\r');
    if (cr) body.chop(1);
    std::reverse(body.begin(), body.end());
    for (char& c : body)
        if (static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7e) c ^= 0x01;
    QByteArray out = "\x7f" + body;
    if (cr) out += '\r';
    return out;
}

}  // namespace

QString fault_name(Fault f) {
    switch (f) {
    case Fault::None: return "none";
    case Fault::NoReply: return "no-reply";
    case Fault::Garbled: return "garbled";
    case Fault::Disconnect: return "disconnect";
    }
    return "none";
}

std::optional<Fault> fault_from_name(const QString& name) {
    // Compares with fault_name, so the spelling of each name is kept in one place; the match is
    // case-sensitive.
    for (Fault f : {Fault::None, Fault::NoReply, Fault::Garbled, Fault::Disconnect})
        if (fault_name(f) == name) return f;
    return std::nullopt;
}

QString options_help() {
    return QStringLiteral(
        "kestrelon-modsim: module simulator on a pseudo-terminal.\n"
        "Prints \"PORT <path>\" as its first line, then answers commands framed by CR.\n"
        "Options:\n"
        "  --hver N           hardware version answered to \"HVER?\" (default 2570)\n"
        "  --over N           value answered to \"OVER?\" (default 5)\n"
        "  --vlir N           value answered to \"VLIR?\" (default 11000)\n"
        "  --artc N, --stfo N, --fort N   application mode values (default 0)\n"
        "  --latency MS       reply latency in milliseconds, fractions allowed (default 1)\n"
        "  --latency-for KEY=MS   reply latency of the frame or mnemonic KEY (repeatable)\n"
        "  --latency-once KEY=MS  the same for KEY's next reply only\n"
        "  --baud N           modeled line rate, 10 bits per byte both ways; 0 = off (default 57600)\n"
        "  --fault KIND       none | no-reply | garbled | disconnect (default none)\n"
        "  --fault-after N    frames answered normally before the fault applies (default 0)\n"
        "  --fault-count N    frames the fault applies to, 0 = all following (default 0)\n"
        "  --reply KEY=TEXT   answer TEXT + CR to the frame KEY or the mnemonic KEY (repeatable)\n"
        "  --silent KEY       never answer the frame or mnemonic KEY (repeatable)\n"
        "  --extra KEY=TEXT@MS   after every reply to the frame or mnemonic KEY, the line TEXT MS\n"
        "                     later (repeatable; @MS may be left out: at once)\n"
        "  --extra-once KEY=TEXT@MS   the same after the first reply to KEY only\n"
        "  --unknown TEXT     reply to frames nobody answers (default ERRO; empty = silence)\n"
        "  --set-reply TEXT   reply to accepted set commands (default OK)\n"
        "  --log FILE         frame log (default $KESTRELON_SIM_LOG): ms since start, blank, frame\n"
        "  --rf-master PANS   the module starts as the RF master of PANS PANs (default: no master)\n"
        "  --quit-after MS    leave after MS milliseconds (default: run until stdin closes or a signal)\n"
        "  --fleet            RF master with a fleet; stdin lines are fleet control commands\n"
        "  --help             this list\n");
}

// Stops at the first bad argument, and options read before it have already been written to opts.
// Asking for help doesn't end the walk, so a later mistake still makes the call fail.
bool parse_options(const QStringList& args, Options& opts, QString* error, bool* help) {
    auto fail = [&](const QString& msg) {
        if (error) *error = msg;
        return false;
    };
    if (help) *help = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--help" || a == "-h") {
            if (help) *help = true;
            continue;
        }
        if (a == "--quit-after") {  // handled by the program
            // Steps over the value too; otherwise the next round would reject it as an unexpected
            // argument.
            ++i;
            continue;
        }
        if (!a.startsWith("--")) return fail("unexpected argument: " + a);
        if (i + 1 >= args.size()) return fail("missing value after " + a);
        const QString v = args[++i];
        bool ok = true;
        if (a == "--hver") opts.hver = v.toInt(&ok);
        else if (a == "--over") opts.over = v.toInt(&ok);
        else if (a == "--vlir") opts.vlir = v.toLong(&ok);
        else if (a == "--artc") opts.artc = v.toInt(&ok);
        else if (a == "--stfo") opts.stfo = v.toInt(&ok);
        else if (a == "--fort") opts.fort = v.toInt(&ok);
        else if (a == "--latency") {
            opts.latency_ms = v.toDouble(&ok);
            ok = ok && opts.latency_ms >= 0;
        } else if (a == "--latency-for" || a == "--latency-once") {
            const int eq = v.indexOf('=');
            // Refuses both a missing '=' and an empty key. The first '=' splits, so the part after
            // it may contain more of them.
            if (eq <= 0) return fail(a + " needs KEY=MS: " + v);
            const double ms = v.mid(eq + 1).toDouble(&ok);
            ok = ok && ms >= 0;
            if (ok) opts.command_latency_ms[v.left(eq).toLatin1()] = ms;
            // The count of 1 makes command_latency drop this entry after its first use.
            if (ok && a == "--latency-once") opts.command_latency_times[v.left(eq).toLatin1()] = 1;
        } else if (a == "--baud") {
            opts.baud = v.toInt(&ok);
            ok = ok && opts.baud >= 0;
        } else if (a == "--fault") {
            const auto f = fault_from_name(v);
            if (!f) return fail("unknown fault: " + v);
            opts.fault = *f;
        } else if (a == "--fault-after") {
            opts.fault_after = v.toInt(&ok);
            ok = ok && opts.fault_after >= 0;
        } else if (a == "--fault-count") {
            opts.fault_count = v.toInt(&ok);
            ok = ok && opts.fault_count >= 0;
        } else if (a == "--reply") {
            const int eq = v.indexOf('=');
            if (eq <= 0) return fail("--reply needs KEY=TEXT: " + v);
            opts.replies[v.left(eq).toLatin1()] = line(v.mid(eq + 1).toLatin1());
        } else if (a == "--extra" || a == "--extra-once") {
            const int eq = v.indexOf('=');
            if (eq <= 0) return fail(a + " needs KEY=TEXT@MS: " + v);
            QString text = v.mid(eq + 1);
            double after = 0;
            // The last '@' splits off the delay: "A@B@20" gives the text "A@B" and 20 ms. Text
            // that contains an '@' of its own therefore needs a delay after it.
            const int at = text.lastIndexOf('@');
            if (at >= 0) {
                after = text.mid(at + 1).toDouble(&ok);
                ok = ok && after >= 0;
                text = text.left(at);
            }
            if (ok) opts.extra_lines[v.left(eq).toLatin1()] = {line(text.toLatin1()), after, a == "--extra-once" ? 1 : 0};
        } else if (a == "--silent") {
            // An empty entry still counts as a configured reply, so answer stops there and never
            // reaches the handlers or the unknown reply.
            opts.replies[v.toLatin1()] = QByteArray();
        } else if (a == "--unknown") opts.unknown_reply = v.toLatin1();
        else if (a == "--set-reply") opts.set_reply = v.toLatin1();
        else if (a == "--log") opts.log_path = v;
        else if (a == "--rf-master") {
            opts.rf_master_pans = v.toInt(&ok);
            ok = ok && opts.rf_master_pans >= 0 && opts.rf_master_pans <= 16383;
        }
        else return fail("unknown option: " + a);
        if (!ok) return fail("bad value for " + a + ": " + v);
    }
    return true;
}

Simulator::Simulator(Options options) : opts_(std::move(options)) {}

Simulator::~Simulator() { stop(); }

int64_t Simulator::elapsed_ms() const { return (mono_ns() - start_ns_) / 1000000; }

bool Simulator::start(QString* error) {
    // A second start while running changes nothing and reports success.
    if (running()) return true;
    int master = -1, slave = -1;
    char name[256] = {0};
    termios tio{};
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    if (openpty(&master, &slave, name, &tio, nullptr) != 0) {
        if (error) *error = QString("openpty failed: %1").arg(std::strerror(errno));
        return false;
    }
    // Raw and without echo on the slave side too (openpty applies tio, this makes sure).
    tcsetattr(slave, TCSANOW, &tio);
    // Without O_NONBLOCK a client that doesn't read could block the write in flush_due_bytes and
    // hold up the whole thread.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Keeps programs started by this process from inheriting the descriptors, which would hold the
    // terminal open after close_pty.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    master_fd_ = master;
    slave_fd_ = slave;  // held open so the master never sees a hang-up between client sessions
    port_path_ = QString::fromLocal8Bit(name);
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    start_ns_ = mono_ns();
    // Both directions begin idle, so the first byte each way is timed from its own moment and not
    // behind earlier traffic.
    rx_line_free_ns_ = tx_line_free_ns_ = start_ns_;
    disconnected_ = false;
    disconnect_requested_ = false;
    stop_ = false;

    QString log_path;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        // A path in the options wins over the environment variable. If neither is set, log_fd_
        // stays as it is and log_frame has nothing to write to.
        log_path = opts_.log_path.isEmpty() ? qEnvironmentVariable("KESTRELON_SIM_LOG") : opts_.log_path;
    }
    if (!log_path.isEmpty())
        log_fd_ = ::open(QFile::encodeName(log_path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    // Started last, because run uses the descriptors, clocks and flags set above.
    thread_ = std::thread([this] { run(); });
    return true;
}

void Simulator::stop() {
    // Makes repeated calls harmless, including the one from the destructor after an explicit stop.
    if (!thread_.joinable()) return;
    stop_ = true;
    wake();
    // The descriptors may be closed only after the join, since until then the thread can still
    // poll, read and write them.
    thread_.join();
    close_pty();
    if (wake_fd_ >= 0) ::close(wake_fd_);
    wake_fd_ = -1;
    if (log_fd_ >= 0) ::close(log_fd_);
    log_fd_ = -1;
}

void Simulator::wake() {
    if (wake_fd_ >= 0) {
        const uint64_t one = 1;
        // Several wakes before the thread gets to look add up in the eventfd's counter and are
        // cleared by a single read.
        [[maybe_unused]] const auto n = ::write(wake_fd_, &one, sizeof one);
    }
}

void Simulator::close_pty() {
    if (master_fd_ >= 0) ::close(master_fd_);
    if (slave_fd_ >= 0) ::close(slave_fd_);
    // The value -1 marks the terminal as gone: a second call closes nothing, run stops polling it
    // and flush_due_bytes drops its queue.
    master_fd_ = slave_fd_ = -1;
}

void Simulator::add_handler(Handler h) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    handlers_.push_back(std::move(h));
}

void Simulator::add_raw_handler(Handler h) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    raw_handlers_.push_back(std::move(h));
}

void Simulator::set_latency_ms(double ms) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    opts_.latency_ms = std::max(0.0, ms);
}

void Simulator::set_command_latency_ms(const QByteArray& key, double ms, int times) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    // An old count is removed first, or it would end the new latency early. A negative time then
    // restores the general latency, and times of 0 keeps the new one until it is changed.
    opts_.command_latency_times.erase(key);
    if (ms < 0) {
        opts_.command_latency_ms.erase(key);
        return;
    }
    opts_.command_latency_ms[key] = ms;
    if (times > 0) opts_.command_latency_times[key] = times;
}

void Simulator::set_baud(int baud) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    opts_.baud = std::max(0, baud);
}

void Simulator::set_fault(Fault f, int after, int count) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    opts_.fault = f;
    opts_.fault_after = std::max(0, after);
    opts_.fault_count = std::max(0, count);
    // Restarts the count, so after is measured from this call and not from the first frame of the
    // session.
    faults_seen_ = 0;
}

void Simulator::set_reply(const QByteArray& key, const QByteArray& bytes) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    opts_.replies[key] = bytes;
}

void Simulator::clear_reply(const QByteArray& key) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    opts_.replies.erase(key);
}

void Simulator::set_extra_line(const QByteArray& key, const QByteArray& text, double after_ms, int times) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    // A times of 0 repeats the line after each non-empty reply; a positive number is counted down
    // by take_extra_line.
    opts_.extra_lines[key] = {line(text), std::max(0.0, after_ms), std::max(0, times)};
}

void Simulator::clear_extra_line(const QByteArray& key) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    opts_.extra_lines.erase(key);
}

void Simulator::set_hver(int v) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    opts_.hver = v;
}

Options Simulator::options() const {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return opts_;
}

std::vector<FrameRecord> Simulator::frames() const {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return frames_;
}

QList<QByteArray> Simulator::frame_texts() const {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    QList<QByteArray> out;
    for (const auto& f : frames_) out << f.frame;
    return out;
}

int Simulator::frame_count() const {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return static_cast<int>(frames_.size());
}

uint64_t Simulator::frames_received() const {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return frames_seq_;
}

void Simulator::clear_frames() {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    frames_.clear();
    // The two lists run in parallel by index and must be cleared together. frames_seq_ keeps
    // counting, so a reply still on its way can't be credited to a newer frame.
    frame_seqs_.clear();
}

void Simulator::set_stalled(bool stalled) {
    // While stalled, run leaves the terminal out of its poll, so incoming bytes wait unread in the
    // kernel. Replies already queued still go out.
    stalled_ = stalled;
    wake();
}

void Simulator::disconnect_now() {
    if (!running()) {
        // With no thread running nobody else uses the descriptors, so they can be closed right
        // here.
        close_pty();
        disconnected_ = true;
        return;
    }
    // Must be set before the wake, so that the thread finds the request when it comes round. The
    // wait below gives up after about one second (2000 steps of 500 us).
    disconnect_requested_ = true;
    wake();
    // Wait until the thread has closed the pseudo-terminal, so the caller sees the path gone.
    for (int i = 0; i < 2000 && !disconnected_.load(); ++i) ::usleep(500);
}

void Simulator::log_frame(int64_t ms, const QByteArray& frame) {
    if (log_fd_ < 0) return;
    const QByteArray text = QByteArray::number(static_cast<qlonglong>(ms)) + ' ' + frame + '\n';
    [[maybe_unused]] const auto n = ::write(log_fd_, text.constData(), static_cast<size_t>(text.size()));
}

void Simulator::on_bytes(const char* data, ssize_t n, int64_t now_ns) {
    int baud;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        // Copied once under the lock, so all bytes of this read are timed at the same rate even if
        // set_baud is called meanwhile.
        baud = opts_.baud;
    }
    const int64_t per_byte = byte_ns(baud);
    // Frames completed by the same read share this number, which lets their records show that they
    // arrived together.
    ++reads_;
    for (ssize_t i = 0; i < n; ++i) {
        // Each byte needs its 10 bits on the wire after the previous one.
        const int64_t arrival = std::max(now_ns, rx_line_free_ns_) + per_byte;
        // Each byte pushes the line's free time on. Six bytes arriving together on an idle line at
        // 57600 baud are complete about 1.04 ms later.
        rx_line_free_ns_ = arrival;
        const char c = data[i];
        if (c == '\r') {
            // rx_partial_ lives on between calls, so a frame split over two reads is joined. The
            // frame is due when its CR has arrived.
            rx_queue_.push_back({rx_partial_, arrival, reads_});
            rx_partial_.clear();
        } else if (c != '\n' && c != '\0') {
            rx_partial_ += c;
        }
    }
}

QByteArray Simulator::answer(const QByteArray& frame) {
    // Called with the mutex held.
    relayed_ = frame.startsWith(command_catalogue::Relay_Prefix);
    // Configured replies, the later handlers and the built-in commands see the frame without its
    // relay prefix; raw handlers get it whole.
    const QByteArray inner = relayed_ ? frame.mid(4) : frame;
    auto configured = opts_.replies.find(inner);
    // The exact frame is tried first, then its first four characters: "HVER?" finds a key "HVER"
    // only if there is no key "HVER?". Either match comes before all handlers.
    if (configured == opts_.replies.end()) configured = opts_.replies.find(inner.left(4));
    if (configured != opts_.replies.end()) return configured->second;
    for (auto& h : raw_handlers_)
        if (auto r = h(frame)) return *r;
    for (auto& h : handlers_)
        if (auto r = h(inner)) return *r;
    if (inner == "TEST?") return line("DONE");
    if (inner == "HVER?") return line(QByteArray::number(opts_.hver));
    return opts_.unknown_reply.isEmpty() ? QByteArray() : line(opts_.unknown_reply);
}

std::optional<Options::Extra_Line> Simulator::take_extra_line(const QByteArray& frame) {
    // Called with the mutex held.
    const QByteArray inner = frame.startsWith(command_catalogue::Relay_Prefix) ? frame.mid(4) : frame;
    auto e = opts_.extra_lines.find(inner);
    if (e == opts_.extra_lines.end()) e = opts_.extra_lines.find(inner.left(4));
    if (e == opts_.extra_lines.end()) return std::nullopt;
    // Copied before the erase, which would leave the iterator invalid. A line with times 0 matches
    // neither branch below and stays for good.
    const Options::Extra_Line taken = e->second;
    if (taken.times == 1) opts_.extra_lines.erase(e);
    else if (taken.times > 1) --e->second.times;
    return taken;
}

double Simulator::command_latency(const QByteArray& frame) {
    // Called with the mutex held.
    const QByteArray inner = frame.startsWith(command_catalogue::Relay_Prefix) ? frame.mid(4) : frame;
    auto own = opts_.command_latency_ms.find(inner);
    if (own == opts_.command_latency_ms.end()) own = opts_.command_latency_ms.find(inner.left(4));
    if (own == opts_.command_latency_ms.end()) return opts_.latency_ms;
    // Read before the entry may be erased below. With a count of 1 this reply still gets its own
    // latency and the next one falls back to latency_ms; without a count the entry is permanent.
    const double ms = own->second;
    // A latency for a number of replies only ends with the last of them.
    const auto times = opts_.command_latency_times.find(own->first);
    if (times != opts_.command_latency_times.end() && --times->second <= 0) {
        opts_.command_latency_times.erase(times);
        opts_.command_latency_ms.erase(own);
    }
    return ms;
}

void Simulator::handle_frame(const QByteArray& frame, int64_t due_ns, uint64_t read) {
    // Taken from the modelled arrival time rather than the current one, so a late thread doesn't
    // distort the record or the log.
    const int64_t ms = (due_ns - start_ns_) / 1000000;
    QByteArray reply;
    double latency_ms;
    Options::Extra_Line extra;
    Fault fault = Fault::None;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        frames_.push_back({ms, frame});
        frames_.back().read = read;
        // Pushed under the same lock as the record to keep both lists aligned, as record_of relies
        // on equal indexes.
        frame_seqs_.push_back(++frames_seq_);
        log_frame(ms, frame);
        // With fault_after 2 and fault_count 3, indexes 2, 3 and 4 are hit, that is the third to
        // fifth frame. Frames count here whether or not a fault is set.
        const int index = faults_seen_++;
        if (opts_.fault != Fault::None && index >= opts_.fault_after &&
            (opts_.fault_count == 0 || index < opts_.fault_after + opts_.fault_count))
            fault = opts_.fault;
        // Leaves before answer is called, so a set command lost this way changes no value, though
        // its frame is recorded.
        if (fault == Fault::NoReply) return;
        if (fault == Fault::Disconnect) {
            close_pty();
            disconnected_ = true;
            tx_queue_.clear();
            return;
        }
        reply = answer(frame);
        relayed_ = false;
        latency_ms = command_latency(frame);
        // A frame that gets no reply doesn't use up an extra line meant to appear only once.
        if (!reply.isEmpty())
            if (const auto e = take_extra_line(frame)) extra = *e;
    }
    // Spoils only the reply: the handlers have already run, so the command has taken effect.
    if (fault == Fault::Garbled) reply = garble(reply);
    if (reply.isEmpty()) return;
    // Latency counts from the frame's due time, not from now, so the thread's own delay isn't
    // added. 1.5 ms becomes 1500000 ns.
    const int64_t start = due_ns + static_cast<int64_t>(std::llround(latency_ms * 1e6));
    schedule_reply(reply, start, frames_seq_);
    // The delay runs from the planned start of the reply, not its end; if the line is still busy
    // then, schedule_reply moves the extra line back.
    if (!extra.bytes.isEmpty()) schedule_reply(extra.bytes, start + static_cast<int64_t>(std::llround(extra.after_ms * 1e6)));
}

void Simulator::schedule_reply(const QByteArray& bytes, int64_t start_ns, uint64_t frame_seq) {
    int baud;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        baud = opts_.baud;
    }
    const int64_t per_byte = byte_ns(baud);
    // A reply can't start before the previous one has left the line, even if its latency is over.
    int64_t t = std::max(start_ns, tx_line_free_ns_);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        t += per_byte;
        // Only the first byte carries frame_seq and only the last carries last_of, which is how
        // flush_due_bytes knows when to note the start and end. A reply of one byte carries both.
        tx_queue_.push_back({bytes[i], t, i == 0 ? frame_seq : 0, i + 1 == bytes.size() ? frame_seq : 0});
    }
    tx_line_free_ns_ = t;
    // Replies scheduled with different latencies keep the line's order by due time.
    std::stable_sort(tx_queue_.begin(), tx_queue_.end(),
                     [](const PendingByte& a, const PendingByte& b) { return a.due_ns < b.due_ns; });
}

void Simulator::flush_due_bytes(int64_t now_ns) {
    if (master_fd_ < 0) {
        tx_queue_.clear();
        return;
    }
    size_t n = 0;
    while (n < tx_queue_.size() && tx_queue_[n].due_ns <= now_ns) ++n;
    if (n == 0) return;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i) out += tx_queue_[i].byte;
    // The terminal may take fewer bytes than offered. A failed write counts as zero, and whatever
    // was not written stays queued for a later round.
    const ssize_t w = ::write(master_fd_, out.constData(), static_cast<size_t>(out.size()));
    const size_t written = w > 0 ? static_cast<size_t>(w) : 0;
    for (size_t i = 0; i < written; ++i) {
        // Bytes in the middle of a reply have nothing to note, so the lock is skipped for them.
        if (!tx_queue_[i].frame_seq && !tx_queue_[i].last_of) continue;
        std::lock_guard<std::recursive_mutex> g(mutex_);
        const double at_ms = static_cast<double>(now_ns - start_ns_) / 1e6;
        if (tx_queue_[i].frame_seq) {
            // The reply of this frame went out now: how late its thread let it go.
            if (FrameRecord* r = record_of(tx_queue_[i].frame_seq)) {
                r->reply_late_ms = static_cast<double>(now_ns - tx_queue_[i].due_ns) / 1e6;
                r->reply_start_ms = at_ms;
            }
        }
        if (tx_queue_[i].last_of)
            if (FrameRecord* r = record_of(tx_queue_[i].last_of)) r->reply_end_ms = at_ms;
    }
    tx_queue_.erase(tx_queue_.begin(), tx_queue_.begin() + static_cast<std::ptrdiff_t>(written));
}

// Call with the mutex held and use the pointer only until it is released, since a new frame can
// move the records. Searches from the newest, and gives nullptr when clear_frames has removed the
// record.
FrameRecord* Simulator::record_of(uint64_t seq) {
    for (size_t k = frame_seqs_.size(); k-- > 0;)
        if (frame_seqs_[k] == seq) return &frames_[k];
    return nullptr;
}

void Simulator::set_high_priority(bool high) {
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        opts_.high_priority = high;
    }
    // Only passes the wish on: set_thread_priority acts on the thread that calls it, so run has to
    // make the change itself.
    high_wanted_ = high;
    wake();
}

namespace {

// The calling thread ahead of the others (real-time class, else nice -20), or back to normal.
void set_thread_priority(bool high) {
    sched_param rt{};
    rt.sched_priority = high ? 1 : 0;
    // Real-time scheduling usually needs a privilege, so a refusal falls through to the nice
    // value. Going back to normal always resets that value too, whichever of the two had been
    // raised.
    if (pthread_setschedparam(pthread_self(), high ? SCHED_FIFO : SCHED_OTHER, &rt) == 0 && high) return;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), high ? -20 : 0);
}

}  // namespace

void Simulator::run() {
    // The line's bytes leave at their modelled time: an ordinary thread's timer waits may end up
    // to 50 us late by default, which would count as the program's own delay.
    (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        high_wanted_ = opts_.high_priority;
    }
    bool high = false;
    char buf[4096];
    while (!stop_.load()) {
        if (const bool h = high_wanted_.load(); h != high) {
            set_thread_priority(h);
            high = h;
        }
        // The exchange takes the request and clears it in one step, so one call leads to one
        // disconnect.
        if (disconnect_requested_.exchange(false)) {
            close_pty();
            tx_queue_.clear();
            rx_queue_.clear();
            disconnected_ = true;
        }
        int64_t now = mono_ns();
        // Next moment something is due.
        int64_t next = -1;
        // The receive queue is searched in full, while the send queue is kept sorted, so its front
        // is enough. If both are empty, next stays -1 and ppoll waits without a time limit.
        for (const auto& f : rx_queue_) next = (next < 0 || f.due_ns < next) ? f.due_ns : next;
        if (!tx_queue_.empty() && (next < 0 || tx_queue_.front().due_ns < next)) next = tx_queue_.front().due_ns;

        pollfd fds[2];
        int nfds = 0;
        fds[nfds++] = {wake_fd_, POLLIN, 0};
        if (master_fd_ >= 0 && !stalled_.load()) fds[nfds++] = {master_fd_, POLLIN, 0};
        timespec ts{};
        timespec* tsp = nullptr;
        if (next >= 0) {
            // An overdue item gives a wait of 0, as a negative timeout would make ppoll fail. A
            // wait of 1500000000 ns splits into 1 s and 500000000 ns.
            const int64_t wait = std::max<int64_t>(0, next - now);
            ts.tv_sec = static_cast<time_t>(wait / 1000000000LL);
            ts.tv_nsec = static_cast<long>(wait % 1000000000LL);
            tsp = &ts;
        }
        const int r = ppoll(fds, static_cast<nfds_t>(nfds), tsp, nullptr);
        // Read again because ppoll may have slept; the old value would miss what became due
        // meanwhile.
        now = mono_ns();
        if (r > 0) {
            if (fds[0].revents & POLLIN) {
                uint64_t v;
                // Resets the eventfd. Left unread it would stay readable and make each following
                // ppoll return at once.
                [[maybe_unused]] const auto n = ::read(wake_fd_, &v, sizeof v);
            }
            if (nfds > 1 && (fds[1].revents & POLLIN)) {
                const ssize_t n = ::read(master_fd_, buf, sizeof buf);
                if (n > 0) on_bytes(buf, n, now);
            }
        }
        // Frames whose last byte has arrived on the modeled line, in arrival order.
        while (!rx_queue_.empty() && rx_queue_.front().due_ns <= now) {
            PendingFrame f = std::move(rx_queue_.front());
            rx_queue_.erase(rx_queue_.begin());
            handle_frame(f.frame, f.due_ns, f.read);
            // Frames that were waiting behind a disconnect are dropped unanswered, which also ends
            // this loop.
            if (disconnected_.load()) rx_queue_.clear();
        }
        // Uses a fresh time, since handling frames takes a while and may have queued replies that
        // are due already.
        flush_due_bytes(mono_ns());
    }
}

}  // namespace modsim
