#pragma once
// FTP transfer control: one FTP connection (host, account, tracked remote folder) carried by
// libcurl's multi interface and driven from the Qt event loop, so no operation ever blocks the
// window thread. It stands where the program expects an internet transfer control: operations
// are texts ("dir", "cd \"name\"", "put \"local\" \"remote\"", ...), run one at a time in the
// order given (a later operation queues behind the running one, it never cancels it), report
// their progress as numbered states and leave a listing to be read in chunks.
//
// Credentials go to libcurl's user name and password options only: they never appear in a URL,
// an operation text, a state or an error text. FTPS (explicit TLS on the control and data
// connections) is switched on with set_tls.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class QTimer;

namespace ftp {

struct TransferAccess;

// State numbers reported through state_changed.
enum State {
    Resolving_Host = 1,
    Host_Resolved = 2,
    Connecting_Host = 3,
    Host_Connected = 4,  // the server accepted the login
    Failed = 11,
    Completed = 12,
};

// True when `arg` may travel as an operation argument: no CR, LF, NUL or double quote.
bool argument_safe(const QString& arg);

// One parsed operation: its word (lower case) and its quoted arguments.
struct Operation {
    QString word;
    QStringList args;
};
// Parses `word "arg1" "arg2"`; nullopt-like: word empty when the text is malformed or unsafe.
Operation parse_operation(const QString& text);

// Bounds of a listing. A folder of the server holds the files of one fleet (a few hundred
// entries): a listing beyond these is no listing the program can use, and a server that keeps
// sending is cut as soon as it passes them instead of filling the memory until the operation's
// time runs out. Such a "dir" fails, with the bound it passed as its error text.
inline constexpr qsizetype Listing_Byte_Limit = 4 * 1024 * 1024;  // the body as received
inline constexpr int Listing_Entry_Limit = 10000;                  // lines of the body
// The longest name a local file may have (bytes of its UTF-8 form).
inline constexpr int Name_Byte_Limit = 255;

// True when a listed name can be the name of a local file: not empty, at most Name_Byte_Limit
// bytes, no "/" or "\", no control character. Any other name is refused by the listing.
bool listing_name_usable(const QString& name);

// The entries of a listing body (from MLSD, or from LIST when `list_format`) in server order:
// folders end in "/", "." and ".." become "./" and "../". Lines end with CR LF (LF alone from
// servers that send it). A name that holds a CR or LF is dropped, and so is the line that
// carries its rest (no line of the listing's format): its pieces would pass for other files.
// A name that cannot be a local file name (listing_name_usable) is dropped and counted in
// `refused` when given. LIST lines are read in Unix style or DOS style ("01-01-20  10:00AM
// 20 name": the name follows the size or <DIR>); a LIST answer in neither gives one bare name
// a line.
QStringList listing_entries(const QByteArray& body, bool list_format, int* refused = nullptr);

class Transfer : public QObject {
public:
    Transfer();
    ~Transfer() override;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // ---- Connection (takes effect at the next connection; a change drops the current one) ----
    // "ftp://host" or "ftp://host:port"; anything after the host is ignored.
    void set_url(const QString& url);
    QString url() const { return url_; }
    void set_user_name(const QString& user);
    QString user_name() const { return user_; }
    void set_password(const QString& password);
    bool has_password() const { return !password_.isEmpty(); }
    void set_tls(bool on);
    bool tls() const { return tls_; }
    QString protocol() const { return tls_ ? QStringLiteral("FTPS") : QStringLiteral("FTP"); }
    // The tracked remote folder, relative to the login folder ("" = the login folder).
    QString remote_folder() const { return folder_.join(QLatin1Char('/')); }
    // A new connect: the operations queued from now on start from the login folder again, and
    // the first that succeeds reports Host_Connected (also over a connection that stayed open,
    // which the server accepted before and does not log in again).
    void start_over() {
        folder_.clear();
        reannounce_ = true;
    }

    // ---- Operations ----
    // Queues an operation; returns its ticket (> 0), or 0 when the text is malformed, carries
    // an unsafe argument or names an unknown operation (nothing is queued then).
    int execute(const QString& operation);
    // The longest an operation may run (0 = no limit, the default); one that runs longer is
    // cancelled by the control itself, whoever waits for it.
    void set_operation_limit_ms(int64_t ms) { limit_ms_ = ms; }
    // True while any operation is queued or running.
    bool still_executing() const;
    // True while operation `ticket` is queued or running.
    bool pending(int ticket) const;
    // True once operation `ticket` has started running (or finished).
    bool started(int ticket) const;
    // Whether operation `ticket` ended successfully (false while pending or when unknown).
    bool succeeded(int ticket) const;
    // Why operation `ticket` failed ("" when it did not).
    QString error_text(int ticket) const;
    // Cancels operation `ticket` (queued: dropped; running: stopped, partial download deleted).
    void cancel(int ticket);
    // Cancels everything queued or running.
    void cancel_all();

    // The listing left by the last finished "dir": one entry a line, CR LF after each line,
    // folders ending in "/", the parent folder "../". get_chunk hands it out in pieces of at
    // most `size` characters and gives "" once everything was read.
    QString get_chunk(int size);
    // What the last finished "dir" left out of its listing ("" when nothing): the names it
    // refused as no local file name, for the caller's trace.
    QString listing_note() const { return listing_note_; }

    // Raised from the event loop (never from inside libcurl) for each state, in order.
    std::function<void(int state)> state_changed;
    // Raised from the event loop once per operation that ended (done, failed or cancelled),
    // after the states it gave.
    std::function<void(int ticket, bool ok)> operation_finished;

    // The last 500 operation texts started, in order (for traces and tests; no credential).
    const QStringList& operations_started() const { return started_ops_; }

    struct Impl;

private:
    friend struct TransferAccess;
    void pump();
    void start_next();
    void finish_current(bool ok, const QString& error);
    void emit_state(int s);
    void drop_connection();

    std::unique_ptr<Impl> d_;
    QString url_, user_, password_;
    bool tls_ = false;
    int64_t limit_ms_ = 0;
    QStringList folder_;
    QString listing_;
    QString listing_note_;
    int listing_pos_ = 0;
    QStringList started_ops_;
    QTimer* timer_ = nullptr;
    std::deque<int> pending_states_;
    std::deque<int> pending_finished_;
    bool dispatching_ = false;
    bool reannounce_ = false;
};

}  // namespace ftp
