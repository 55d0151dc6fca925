/*
 * Runs FTP operations one after another over libcurl, polled by a 5 ms Qt timer. execute parses a
 * text into a Job and queues it, start_next turns the front Job into a libcurl easy handle, pump
 * moves that transfer on, and finish_current takes the Job off the queue, stores its result and
 * frees its handles. The libcurl callbacks get the Job as their user pointer, so a Job must keep
 * its address while its handle lives. States and finished tickets are put in two queues on the way
 * and handed to the program's handlers at the end of pump. The listing functions keep no state:
 * they turn a received body into entry names.
 */
#include "platform/ftp_transfer.h"

#include "platform/clock.h"

#include "platform/textfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <curl/curl.h>
#include <map>
#include <sys/socket.h>

namespace ftp {

// The argument of mkdir, rmdir and delete goes straight into an FTP command line, where a CR or LF
// would end the command early. An empty argument passes.
bool argument_safe(const QString& arg) {
    for (QChar c : arg) {
        const char16_t u = c.unicode();
        if (u == 0 || u == '\r' || u == '\n' || u == '"') return false;
    }
    return true;
}

// Cuts the word at the first blank, then takes quoted arguments off the front of the rest. 'PUT "a
// b" "c"' gives the word "put" and the arguments "a b" and "c". Known words and argument counts
// are not looked at here: execute checks them through arity.
Operation parse_operation(const QString& text) {
    Operation op;
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString word = (blank < 0 ? text : text.left(blank)).toLower();
    // A text that starts with a blank has an empty word and ends here.
    if (word.isEmpty()) return {};
    if (blank >= 0) {
        // Arguments: "a" or "a" "b", one blank between them.
        QString rest = text.mid(blank + 1);
        while (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char('"'))) return {};
            // The search starts at 1 to pass the opening quote. In '"ab" "c"' close is 3, so the
            // argument is the 2 characters from position 1.
            const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
            if (close < 0) return {};
            const QString arg = rest.mid(1, close - 1);
            if (!argument_safe(arg)) return {};
            op.args << arg;
            rest = rest.mid(close + 1);
            if (rest.isEmpty()) break;
            if (!rest.startsWith(QLatin1Char(' '))) return {};
            rest = rest.mid(1);
            // A blank after an argument must be followed by another argument. A blank after the
            // bare word ("dir ") is accepted, since the loop is not entered then.
            if (rest.isEmpty()) return {};
        }
    }
    // Catches a quote stuck to the word, as in 'dir"x"', which the blank search takes as one word.
    if (!argument_safe(word)) return {};
    op.word = word;
    return op;
}

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The local static makes the initialisation run once for the process, however many Transfer
// objects call this.
void curl_global() { static CurlGlobal g; }

// The arguments each operation takes.
int arity(const QString& word) {
    if (word == "dir" || word == "pwd" || word == "quit" || word == "cdup") return 0;
    if (word == "cd" || word == "mkdir" || word == "rmdir" || word == "delete") return 1;
    if (word == "put" || word == "get") return 2;
    // No argument count equals -1, so the comparison in execute rejects an unknown word together
    // with a wrong count.
    return -1;
}

// A "/" is encoded too ("a/b" becomes "a%2Fb"), so a segment cannot split into two in the URL. The
// encoded form is plain ASCII, which makes the Latin-1 conversion lossless.
QString encode_segment(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

// Decodes listing bytes: UTF-8 when they are valid UTF-8, else Windows-1252 (Latin-1 close
// enough for names).
QString decode_names(const QByteArray& bytes) {
    QString s = QString::fromUtf8(bytes);
    // fromUtf8 puts U+FFFD where bytes are invalid, so its presence is the test. The choice holds
    // for the whole body: one invalid name has all of it read as Latin-1.
    if (s.contains(QChar(0xFFFD))) s = QString::fromLatin1(bytes);
    return s;
}

// What one listing line gives.
struct Line_Entry {
    // Skip lines give nothing and leave their neighbours alone. A Foreign line also makes
    // listing_entries drop the entry just before it, so the choice between the two matters.
    enum Kind { Skip, Entry, Foreign } kind = Skip;  // Foreign: not a line of the listing's format
    QString entry;
};

QString special_names(const QString& name, bool folder) {
    if (name == ".") return QStringLiteral("./");
    if (name == "..") return QStringLiteral("../");
    return folder ? name + "/" : name;
}

// One MLSD line "fact=v;fact=v; name".
Line_Entry entry_from_mlsd(const QString& line) {
    // The first "; " ends the facts, so a name may hold the same characters: "type=file;size=3; a;
    // b" gives the name "a; b".
    const qsizetype sep = line.indexOf(QLatin1String("; "));
    if (sep < 0) return {Line_Entry::Foreign, {}};
    // Only the facts are lower-cased, for the comparisons below; the name keeps its case.
    const QString facts = line.left(sep).toLower();
    const QString name = line.mid(sep + 2);
    // Skip, not Foreign: a line without a name must not cost the entry before it.
    if (name.isEmpty()) return {};
    QString type;
    for (const QString& f : facts.split(QLatin1Char(';'))) {
        if (f.startsWith(QLatin1String("type="))) type = f.mid(5);
    }
    if (type == "cdir") return {Line_Entry::Entry, QStringLiteral("./")};
    if (type == "pdir") return {Line_Entry::Entry, QStringLiteral("../")};
    // A symbolic link is listed as a folder. The prefix test is there because a link's type may
    // carry its target after "slink".
    return {Line_Entry::Entry, special_names(name, type == "dir" || type.startsWith(QLatin1String("os.unix=slink")))};
}

// Position just after field `count` of `line` (fields separated by runs of blanks), or -1.
qsizetype after_fields(const QString& line, int count) {
    qsizetype pos = 0;
    // Each turn passes the blanks before a field and then the field: for "a  bc d" and a count of
    // 2 the result is 5, the blank after "bc".
    for (int field = 0; field < count; ++field) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) return -1;
        while (pos < line.size() && line[pos] != ' ') ++pos;
    }
    return pos;
}

// One LIST line, Unix style ("drwxr-xr-x 2 o g 4096 Jan 1 10:00 name") or DOS style
// ("01-01-20  10:00AM  <DIR>  name", "01-01-20  10:00AM  20 name").
Line_Entry entry_from_list(const QString& line) {
    // The trimmed copy serves for tests and for the bare name returned at the end. Names of
    // recognised lines are cut from `line` itself, so their trailing blanks survive.
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("total "))) return {};
    static const QRegularExpression unix_mode(QStringLiteral("^[-dlbcps][-rwxsStTl]{9}[+.@]?$"));
    static const QRegularExpression dos_date(QStringLiteral("^\\d{1,2}-\\d{1,2}-\\d{2,4}$"));
    static const QRegularExpression dos_time(QStringLiteral("^\\d{1,2}:\\d{2}([AaPp][Mm])?$"));
    static const QRegularExpression dos_size(QStringLiteral("^(<DIR>|\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Nine parts are the eight fields before the name and at least one piece of the name, which
    // may itself hold blanks.
    if (parts.size() >= 9 && unix_mode.match(parts[0]).hasMatch()) {
        // The name follows the eighth field.
        const qsizetype pos = after_fields(line, 8);
        if (pos < 0 || pos + 1 >= line.size()) return {Line_Entry::Foreign, {}};
        // Exactly one blank is skipped, so a name that begins with blanks keeps them.
        QString name = line.mid(pos + 1);
        if (t[0] == 'l') {
            // A link line reads "name -> target"; what stands before the first arrow is kept. The
            // link is entered without "/", as its mode does not start with "d".
            const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
            if (arrow >= 0) name = name.left(arrow);
        }
        return {Line_Entry::Entry, special_names(name, t[0] == 'd')};
    }
    if (parts.size() >= 4 && dos_date.match(parts[0]).hasMatch() && dos_time.match(parts[1]).hasMatch() &&
        dos_size.match(parts[2]).hasMatch()) {
        // Date, time, then <DIR> or the size: the name is what follows the third field.
        const qsizetype pos = after_fields(line, 3);
        // This style pads its columns, so the whole run of blanks is passed, unlike the single one
        // in the Unix branch.
        qsizetype start = pos;
        while (start < line.size() && line[start] == ' ') ++start;
        if (pos < 0 || start >= line.size()) return {Line_Entry::Foreign, {}};
        const bool dir = parts[2].compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) == 0;
        return {Line_Entry::Entry, special_names(line.mid(start), dir)};
    }
    // The text goes along because listing_entries takes it as a bare name when no line of the
    // answer has a known format.
    return {Line_Entry::Foreign, t};
}

// Tells pump which errors call for a new connection. Other failures, such as a refused command,
// leave the connection for the next operation.
bool connection_lost(CURLcode c) {
    switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool listing_name_usable(const QString& name) {
    if (name.isEmpty() || name.size() > Name_Byte_Limit) return false;  // UTF-8 takes a byte at least a character
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == '/' || u == '\\') return false;
    }
    // The earlier size test counts UTF-16 units. A name of 200 "é" passes that one but takes 400
    // bytes, and is refused here.
    return name.toUtf8().size() <= Name_Byte_Limit;
}

// Works in two passes: each line is classified first, then names are taken, because whether a name
// is kept depends on the line after it and the bare name reading depends on there being no
// recognised line at all.
QStringList listing_entries(const QByteArray& body, bool list_format, int* refused) {
    const QString text = decode_names(body);
    // One CR LF anywhere makes it the separator for the whole body. A lone LF then stays inside
    // its line, where `broken` finds it, instead of splitting a name into two entries.
    const bool crlf = text.contains(QLatin1String("\r\n"));
    QStringList lines = text.split(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // after the last line end
    std::vector<Line_Entry> parsed;
    bool any_entry = false;
    for (const QString& line : lines) {
        Line_Entry e;
        if (line.isEmpty())
            e.kind = Line_Entry::Foreign;  // a blank line inside a listing: the rest of a name
        else
            e = list_format ? entry_from_list(line) : entry_from_mlsd(line);
        any_entry = any_entry || e.kind == Line_Entry::Entry;
        parsed.push_back(e);
    }
    auto broken = [](const QString& name) { return name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')); };
    int dropped = 0;
    QStringList entries;
    // A name that cannot be a local file name is left out (and counted).
    auto take = [&](const QString& entry) {
        if (entry == "./" || entry == "../") {
            entries << entry;
            return;
        }
        // The "/" that marks a folder comes off for the check, which refuses names with a slash;
        // the entry itself keeps it.
        const QString name = entry.endsWith(QLatin1Char('/')) ? entry.chopped(1) : entry;
        if (listing_name_usable(name))
            entries << entry;
        else
            ++dropped;
    };
    // An MLSD body without entries takes the other branch and gives an empty list: its unknown
    // lines are not read as names.
    if (list_format && !any_entry) {
        // A LIST answer in no known format: one bare name a line.
        for (const Line_Entry& e : parsed)
            if (!e.entry.isEmpty() && !broken(e.entry)) take(e.entry);
    } else {
        // Example: the lines "type=file; a", "b" and "type=file; c" give "c" alone. "b" has no
        // facts and so is Foreign, which drops "a" as a name cut in two. Such drops are not
        // counted in `refused`.
        for (size_t i = 0; i < parsed.size(); ++i) {
            const Line_Entry& e = parsed[i];
            if (e.kind != Line_Entry::Entry || broken(e.entry)) continue;
            // A line that is no line of the listing's format carries the rest of this name.
            if (i + 1 < parsed.size() && parsed[i + 1].kind == Line_Entry::Foreign) continue;
            take(e.entry);
        }
    }
    if (refused) *refused = dropped;
    return entries;
}

struct Transfer::Impl {
    // One queued or running operation. libcurl holds raw pointers to the Job and to its errbuf,
    // hence the unique_ptr in the queue: the address stays the same while the deque changes.
    struct Job {
        int ticket = 0;
        QString text;
        Operation op;
        bool running = false;
        int64_t started_at = 0;
        CURL* easy = nullptr;
        // libcurl does not copy this list, so it must live as long as the easy handle that uses
        // it.
        curl_slist* quote = nullptr;
        QByteArray body;
        // Set for "get" alone. write_body tells by it whether received bytes go to a file or into
        // `body`.
        std::unique_ptr<textfile::Checked_Writer> out;
        std::unique_ptr<QFile> in;
        // Set when MLSD was refused and the job runs again with LIST; it also picks the line
        // parser.
        bool list_fallback = false;
        bool write_failed = false;
        bool listing_too_large = false;  // the listing passed Listing_Byte_Limit: cut there
        // Where a "cd" or "cdup" would lead; it becomes folder_ once the server accepted it.
        QStringList new_folder;
        char errbuf[CURL_ERROR_SIZE] = {0};
        Transfer* owner = nullptr;
    };
    struct Result {
        bool ok = false;
        QString error;
    };

    CURLM* multi = nullptr;
    std::deque<std::unique_ptr<Job>> jobs;  // front = running
    // Results by ticket. finish_current trims the map to 256, lowest ticket first, after which the
    // queries treat that ticket as unknown.
    std::map<int, Result> finished;
    // Starts at 1 because execute returns 0 for a refused text.
    int next_ticket = 1;
    bool connected = false;  // the server accepted the login on the live connection
    bool announced = false;  // "Resolving Host" given for the connection being made
    // open_socket runs for each socket libcurl opens, data connections and further addresses
    // included. This flag keeps the states to one set per connection.
    bool socket_announced = false;

    // The easy handles must leave the multi handle before it is cleaned up.
    ~Impl() {
        for (auto& j : jobs) release(*j);
        if (multi) curl_multi_cleanup(multi);
    }
    // Created on demand, since drop_connection destroys it and the next operation needs a new one.
    CURLM* get_multi() {
        if (!multi) {
            curl_global();
            multi = curl_multi_init();
            // One cached connection is kept, so successive operations use the same login.
            curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 1L);
        }
        return multi;
    }
    // The easy handle goes first because it points to the quote list and the Job. A writer still
    // present here was not committed, so it is cancelled. Pointers are cleared, which lets the
    // destructor or a second call pass over them.
    void release(Job& j) {
        if (j.easy) {
            if (multi) curl_multi_remove_handle(multi, j.easy);
            curl_easy_cleanup(j.easy);
            j.easy = nullptr;
        }
        if (j.quote) {
            curl_slist_free_all(j.quote);
            j.quote = nullptr;
        }
        if (j.out) {
            j.out->cancel();
            j.out.reset();
        }
        j.in.reset();
    }
};

namespace {

size_t write_body(char* ptr, size_t size, size_t n, void* ud) {
    auto* j = static_cast<Transfer::Impl::Job*>(ud);
    const size_t len = size * n;
    if (j->out) {
        if (!j->out->write(ptr, qint64(len))) {
            j->write_failed = true;
            return 0;  // libcurl ends the transfer with a write error
        }
    } else {
        // Tested before appending, so `body` itself does not grow beyond the limit.
        if (j->body.size() + qsizetype(len) > Listing_Byte_Limit) {
            j->listing_too_large = true;
            return 0;  // libcurl ends the transfer at once
        }
        j->body.append(ptr, qsizetype(len));
    }
    return len;
}

size_t read_body(char* ptr, size_t size, size_t n, void* ud) {
    auto* j = static_cast<Transfer::Impl::Job*>(ud);
    if (!j->in) return 0;
    const qint64 got = j->in->read(ptr, qint64(size * n));
    // 0 means the end of the file to libcurl. A read error must abort instead, or a cut upload
    // would pass for a complete one.
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

}  // namespace

// libcurl callbacks reach the transfer's private state through these.
struct TransferAccess {
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* ud) {
        // Only server replies are looked at (never what is sent: that holds the password).
        if (type != CURLINFO_HEADER_IN) return 0;
        auto* j = static_cast<Transfer::Impl::Job*>(ud);
        Transfer* t = j->owner;
        // 230 is the FTP reply for a completed login. The length is tested first because `data` is
        // not null-terminated. Looking at `connected` gives one Host_Connected per connection.
        if (size >= 3 && QByteArray(data, 3) == "230" && !t->d_->connected) {
            t->d_->connected = true;
            // This login already reports the state that start_over asked for, so finish_current
            // must not give it a second time.
            t->reannounce_ = false;
            t->emit_state(Host_Connected);
        }
        return 0;
    }
    // Stands in for libcurl's own socket creation because the call itself is the news: libcurl has
    // an address by now, so the host name is resolved and connecting comes next.
    static curl_socket_t open_socket(void* ud, curlsocktype, struct curl_sockaddr* addr) {
        auto* j = static_cast<Transfer::Impl::Job*>(ud);
        Transfer* t = j->owner;
        if (!t->d_->connected && !t->d_->socket_announced) {
            if (!t->d_->announced) t->emit_state(Resolving_Host);
            t->d_->announced = true;
            t->d_->socket_announced = true;
            t->emit_state(Host_Resolved);
            t->emit_state(Connecting_Host);
        }
        return ::socket(addr->family, addr->socktype, addr->protocol);
    }
};

Transfer::Transfer() : d_(std::make_unique<Impl>()) {
    timer_ = new QTimer(this);
    // The timer runs while there is work: start_next, emit_state and cancel start it, and pump
    // stops it once its queues are empty.
    timer_->setInterval(5);
    connect(timer_, &QTimer::timeout, this, [this] { pump(); });
}

// Defined here because Impl must be a complete type where its unique_ptr is destroyed.
Transfer::~Transfer() = default;

void Transfer::set_url(const QString& url) {
    QString u = url.trimmed();
    for (const char* scheme : {"ftp://", "ftps://"}) {
        if (u.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) u = u.mid(int(strlen(scheme)));
    }
    const qsizetype slash = u.indexOf(QLatin1Char('/'));
    if (slash >= 0) u = u.left(slash);
    // A host (and port) only: user information or odd characters are dropped.
    QString host;
    for (QChar c : u) {
        if (c.isLetterOrNumber() || c == '.' || c == '-' || c == ':' || c == '[' || c == ']' || c == '_')
            host += c;
    }
    const QString next = "ftp://" + host;
    // Setting the same address again keeps the connection. A different one also forgets the
    // folder, which belonged to the other server.
    if (next != url_) {
        url_ = next;
        drop_connection();
        folder_.clear();
    }
}

void Transfer::set_user_name(const QString& user) {
    if (user != user_) {
        user_ = user;
        drop_connection();
        folder_.clear();
    }
}

// The tracked folder stays, as the account is the same.
void Transfer::set_password(const QString& password) {
    if (password != password_) {
        password_ = password;
        drop_connection();
    }
}

void Transfer::set_tls(bool on) {
    if (on != tls_) {
        tls_ = on;
        drop_connection();
    }
}

void Transfer::drop_connection() {
    // Closing the multi handle closes the cached connection (libcurl says QUIT on the way).
    if (!d_->jobs.empty() && d_->jobs.front()->running) return;  // dropped after the job
    if (d_->multi) {
        curl_multi_cleanup(d_->multi);
        d_->multi = nullptr;
    }
    // With the flags cleared, the next connection reports its states from Resolving_Host on.
    d_->connected = false;
    d_->announced = false;
    d_->socket_announced = false;
}

int Transfer::execute(const QString& operation) {
    Operation op = parse_operation(operation);
    // One test covers a malformed text (empty word), an unknown word (arity -1) and a wrong number
    // of arguments.
    if (op.word.isEmpty() || arity(op.word) != op.args.size()) return 0;
    auto job = std::make_unique<Impl::Job>();
    job->ticket = d_->next_ticket++;
    job->text = operation;
    job->op = op;
    job->owner = this;
    // Copied now because start_next may finish and destroy the job before it returns, as with
    // "quit" or a local file that cannot be opened.
    const int ticket = job->ticket;
    d_->jobs.push_back(std::move(job));
    // A size of 1 means the queue was empty. Otherwise the job waits until the one before it ends.
    if (d_->jobs.size() == 1) start_next();
    return ticket;
}

bool Transfer::still_executing() const { return !d_->jobs.empty(); }

bool Transfer::pending(int ticket) const {
    for (const auto& j : d_->jobs)
        if (j->ticket == ticket) return true;
    return false;
}

bool Transfer::started(int ticket) const {
    if (d_->finished.count(ticket)) return true;
    return !d_->jobs.empty() && d_->jobs.front()->ticket == ticket && d_->jobs.front()->running;
}

bool Transfer::succeeded(int ticket) const {
    auto it = d_->finished.find(ticket);
    return it != d_->finished.end() && it->second.ok;
}

QString Transfer::error_text(int ticket) const {
    auto it = d_->finished.find(ticket);
    return it == d_->finished.end() ? QString() : it->second.error;
}

void Transfer::cancel(int ticket) {
    for (auto it = d_->jobs.begin(); it != d_->jobs.end(); ++it) {
        if ((*it)->ticket != ticket) continue;
        if (it == d_->jobs.begin() && (*it)->running) {
            // The connection is closed with the transfer: the next operation opens a new one.
            finish_current(false, QStringLiteral("cancelled"));
            drop_connection();
            start_next();
        } else {
            // A queued job has done nothing yet, so it gives no Failed state, just its finished
            // ticket. The timer may be idle and has to run to deliver it.
            d_->finished[ticket] = {false, QStringLiteral("cancelled")};
            d_->jobs.erase(it);
            pending_finished_.push_back(ticket);
            if (!timer_->isActive()) timer_->start();
        }
        return;
    }
}

// Goes from the back so that the running job comes last. From the front, each cancel would start
// the next job just to stop it again.
void Transfer::cancel_all() {
    while (!d_->jobs.empty()) cancel(d_->jobs.back()->ticket);
}

// Pieces are cut by length, not by line: "a\r\nb\r\n" read with size 4 gives "a\r\nb", then
// "\r\n", then "".
QString Transfer::get_chunk(int size) {
    if (size <= 0 || listing_pos_ >= listing_.size()) return QString();
    const QString piece = listing_.mid(listing_pos_, size);
    listing_pos_ += int(piece.size());
    return piece;
}

// Queues the state without calling the handler, because this also runs inside libcurl callbacks.
void Transfer::emit_state(int s) {
    pending_states_.push_back(s);
    if (!timer_->isActive()) timer_->start();
}

// Loops because a job may end without a transfer ("quit", a local file that cannot be opened), and
// the next one must then start. Does nothing while the front job runs.
void Transfer::start_next() {
    while (!d_->jobs.empty() && !d_->jobs.front()->running) {
        Impl::Job& j = *d_->jobs.front();
        j.running = true;
        j.started_at = kclock::tick_count();
        started_ops_ << j.text;
        if (started_ops_.size() > 500) started_ops_.removeFirst();  // a resident program runs for weeks
        const QString& w = j.op.word;

        if (w == "quit") {
            // The job is ended first because drop_connection does nothing while the front job is
            // marked running. `j` and `w` are gone after this call.
            finish_current(true, QString());
            drop_connection();
            continue;
        }

        // Works on a copy: folder_ changes in finish_current, when the server has accepted the
        // move.
        QStringList folder = folder_;
        auto enter = [&folder](const QString& path) {
            for (const QString& seg : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
                if (seg == ".") continue;
                // ".." takes off the last segment, so from "pub/a" the path "../b/c" leads to
                // "pub/b/c". With nothing left to take off, ".." is kept as a segment and leads
                // above the login folder.
                if (seg == ".." && !folder.isEmpty() && folder.last() != "..")
                    folder.removeLast();
                else
                    folder << seg;
            }
        };
        if (w == "cd") enter(j.op.args[0]);
        if (w == "cdup") enter(QStringLiteral(".."));
        j.new_folder = folder;

        // The URL ends in "/", which makes libcurl treat it as a folder; "put" and "get" add their
        // file name below.
        QString url = url_ + "/";
        for (const QString& seg : folder) url += encode_segment(seg) + "/";

        CURL* e = curl_easy_init();
        j.easy = e;
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, j.errbuf);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // libcurl copies string options, so these temporary byte arrays may go right after the
        // call.
        curl_easy_setopt(e, CURLOPT_USERNAME, user_.toUtf8().constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password_.toUtf8().constData());
        // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, rather than go on
        // in plain text.
        curl_easy_setopt(e, CURLOPT_USE_SSL, long(tls_ ? CURLUSESSL_ALL : CURLUSESSL_NONE));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
        // libcurl calls the debug function in verbose mode only, and the login is noticed there.
        curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &TransferAccess::debug);
        curl_easy_setopt(e, CURLOPT_DEBUGDATA, &j);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &TransferAccess::open_socket);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &j);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &write_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &j);

        bool ok_to_start = true;
        QString failure;
        if (w == "dir") {
            // Without a custom request libcurl lists with LIST, which is what the second attempt
            // wants.
            if (!j.list_fallback) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "MLSD");
        } else if (w == "pwd" || w == "cd" || w == "cdup") {
            // Nothing is transferred: libcurl just changes into the folder of the URL, and the
            // operation fails if the server refuses that.
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (w == "mkdir" || w == "rmdir" || w == "delete") {
            const char* verb = w == "mkdir" ? "MKD " : w == "rmdir" ? "RMD " : "DELE ";
            j.quote = curl_slist_append(nullptr, (verb + j.op.args[0].toUtf8()).constData());
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            // Sent after libcurl changed into the folder of the URL, so the name is relative to
            // it: in "pub", 'mkdir "x"' sends "MKD x" there.
            curl_easy_setopt(e, CURLOPT_POSTQUOTE, j.quote);
        } else if (w == "put") {
            j.in = std::make_unique<QFile>(j.op.args[0]);
            if (!j.in->open(QIODevice::ReadOnly)) {
                ok_to_start = false;
                failure = "cannot read " + j.op.args[0];
            } else {
                url += encode_segment(j.op.args[1]);
                curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(e, CURLOPT_READFUNCTION, &read_body);
                curl_easy_setopt(e, CURLOPT_READDATA, &j);
                curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(j.in->size()));
            }
        } else if (w == "get") {
            // Received into a temporary file beside the target, every write checked, renamed
            // into place only when the whole file reached the disk: a cut transfer or a full
            // disk never leaves a partial file behind nor replaces the old one.
            j.out = std::make_unique<textfile::Checked_Writer>(j.op.args[1]);
            if (!j.out->open()) {
                ok_to_start = false;
                failure = "cannot write " + j.op.args[1];
            } else {
                // "get" names the remote file first and the local one second, the reverse of
                // "put".
                url += encode_segment(j.op.args[0]);
            }
        }
        // Set last, as the branches above may still have added a file name.
        curl_easy_setopt(e, CURLOPT_URL, url.toUtf8().constData());

        if (!ok_to_start) {
            finish_current(false, failure);
            continue;
        }
        if (!d_->connected && !d_->announced) {
            d_->announced = true;
            emit_state(Resolving_Host);
        }
        // This just registers the transfer; its data moves when the timer calls pump.
        curl_multi_add_handle(d_->get_multi(), e);
        if (!timer_->isActive()) timer_->start();
        return;
    }
}

void Transfer::finish_current(bool ok, const QString& error) {
    if (d_->jobs.empty()) return;
    // Taken off the queue before anything else, so that a following drop_connection or start_next
    // no longer sees it as the running job.
    std::unique_ptr<Impl::Job> j = std::move(d_->jobs.front());
    d_->jobs.pop_front();
    QString why = error;
    if (ok && j->out) {
        // Must come before release, which cancels a writer that is still there. A failed commit
        // turns the success into a failure.
        if (!j->out->commit()) {
            ok = false;
            why = "cannot write " + j->op.args.value(1);
        }
        j->out.reset();
    }
    d_->release(*j);
    if (ok) {
        if (j->op.word == "cd" || j->op.word == "cdup") folder_ = j->new_folder;
    } else if (j->op.word == "dir") {
        // A failed listing (cut, timed out, refused) leaves none: never the one before it.
        listing_.clear();
        listing_pos_ = 0;
        listing_note_.clear();
    }
    d_->finished[j->ticket] = {ok, ok ? QString() : (why.isEmpty() ? QStringLiteral("failed") : why)};
    while (d_->finished.size() > 256) d_->finished.erase(d_->finished.begin());
    pending_finished_.push_back(j->ticket);
    // After start_over on a connection that stayed open no 230 reply arrives, so the state is
    // given here, ahead of Completed.
    if (ok && reannounce_ && d_->connected && j->op.word != "quit") {
        reannounce_ = false;
        emit_state(Host_Connected);
    }
    emit_state(ok ? Completed : Failed);
}

// Three steps: end a job that is over its time, let libcurl work and handle a finished transfer,
// then deliver the queued states and tickets.
void Transfer::pump() {
    if (limit_ms_ > 0 && !d_->jobs.empty() && d_->jobs.front()->running &&
        kclock::tick_count() - d_->jobs.front()->started_at > limit_ms_) {
        // Over its time: given up here, so a caller waiting deeper in the stack cannot hold it.
        finish_current(false, QStringLiteral("timed out after %1 ms").arg(limit_ms_));
        drop_connection();
        start_next();
    }
    if (d_->multi && !d_->jobs.empty() && d_->jobs.front()->running && d_->jobs.front()->easy) {
        int running = 0;
        // Does not block: it does what is possible now, and the callbacks run inside this call.
        curl_multi_perform(d_->multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(d_->multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            if (d_->jobs.empty() || d_->jobs.front()->easy != m->easy_handle) continue;
            Impl::Job& j = *d_->jobs.front();
            // Copied because the message is no longer valid once the handle is removed.
            const CURLcode code = m->data.result;
            long reply = 0;
            curl_easy_getinfo(j.easy, CURLINFO_RESPONSE_CODE, &reply);
            // A listing beyond its bounds fails the "dir" (and the connection goes with it: the
            // server may still be sending).
            QString refused_listing;
            if (j.op.word == "dir" && j.listing_too_large)
                refused_listing = QStringLiteral("listing refused: more than %1 bytes").arg(Listing_Byte_Limit);
            else if (code == CURLE_OK && j.op.word == "dir" && j.body.count('\n') > Listing_Entry_Limit)
                refused_listing = QStringLiteral("listing refused: more than %1 entries").arg(Listing_Entry_Limit);
            if (!refused_listing.isEmpty()) {
                finish_current(false, refused_listing);
                drop_connection();
                start_next();
                break;
            }
            if (code == CURLE_OK && j.op.word == "dir") {
                int refused = 0;
                // The parser has to match the command that was sent, MLSD first or LIST on the
                // second attempt.
                QStringList entries = listing_entries(j.body, j.list_fallback, &refused);
                QString text;
                const bool parent = entries.contains(QStringLiteral("../"));
                // The parent folder is offered whenever the tracked folder is below the login
                // folder (servers that send no parent entry included).
                if (!parent && !folder_.isEmpty()) entries.prepend(QStringLiteral("../"));
                for (const QString& e : entries) text += e + "\r\n";
                // Replaced as a whole, with the read position back at the start, so get_chunk
                // cannot mix two listings.
                listing_ = text;
                listing_pos_ = 0;
                listing_note_ = refused == 0 ? QString()
                                             : QStringLiteral("%1 name(s) refused: longer than %2 bytes or no file name")
                                                   .arg(refused)
                                                   .arg(Name_Byte_Limit);
            }
            if (code != CURLE_OK && j.op.word == "dir" && !j.list_fallback && reply >= 500 &&
                reply <= 504) {
                // No MLSD on this server: the same listing with LIST.
                d_->release(j);
                j.running = false;
                j.list_fallback = true;
                j.body.clear();
                // start_next adds the text a second time; without this the operation would show
                // twice.
                started_ops_.removeLast();
                start_next();
                break;
            }
            QString error;
            if (code != CURLE_OK) {
                error = QString::fromUtf8(j.errbuf);
                if (error.isEmpty()) error = QString::fromUtf8(curl_easy_strerror(code));
                // Names the target file in place of libcurl's general write error.
                if (j.write_failed) error = "cannot write " + j.op.args.value(1);
            }
            finish_current(code == CURLE_OK, error);
            if (code != CURLE_OK && connection_lost(code)) drop_connection();
            start_next();
            // The loop must end here: the handle is released and drop_connection may have
            // destroyed the multi handle.
            break;
        }
    }
    // States are handed out here, outside libcurl, so a handler may queue operations.
    if (!dispatching_) {
        // A handler may run an event loop that enters pump again. The inner call still moves
        // transfers but leaves delivery to this loop, which keeps the order.
        dispatching_ = true;
        while (!pending_states_.empty() || !pending_finished_.empty()) {
            if (!pending_states_.empty()) {
                const int s = pending_states_.front();
                pending_states_.pop_front();
                if (state_changed) state_changed(s);
                // States go first: a ticket is handed out when no state is waiting, so the handler
                // has seen the states of its operation.
                continue;
            }
            const int ticket = pending_finished_.front();
            pending_finished_.pop_front();
            if (operation_finished) operation_finished(ticket, succeeded(ticket));
        }
        dispatching_ = false;
    }
    // Checked after delivery, because a handler may have queued new work.
    if (d_->jobs.empty() && pending_states_.empty() && pending_finished_.empty()) timer_->stop();
}

}  // namespace ftp
