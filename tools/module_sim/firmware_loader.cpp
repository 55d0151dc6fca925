/*
 * Plays the receiving end of a firmware download inside the simulator. A frame given to handle is
 * either answered with bytes or declined with nullopt, so that another handler may claim it. Lines
 * that begin with a colon pass the checks of decode_record and then reach take_line, which writes
 * data into a sparse image or moves the address base for the records that follow. A registry
 * behind a mutex maps a simulator to its loader, so a caller can reach the same state that the
 * installed handler works on.
 */
#include "module_sim/firmware_loader.h"

#include "module_sim/module_sim.h"

#include <memory>
#include <mutex>

namespace modsim {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes ":" + hex pairs into bytes; false on any malformation (the module's own check).
bool decode_record(const QByteArray& frame, QByteArray& bytes) {
    QByteArray text = frame.trimmed();
    // The shortest record is the colon plus five bytes (count, two address bytes, type, checksum)
    // as ten hex digits, hence 11 characters.
    if (text.size() < 11 || text[0] != ':' || (text.size() - 1) % 2 != 0) return false;
    bytes.clear();
    for (int i = 1; i + 1 < text.size(); i += 2) {
        const int hi = hex_value(text[i]), lo = hex_value(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.append(char(hi * 16 + lo));
    }
    const int count = uint8_t(bytes[0]);
    if (bytes.size() != count + 5) return false;
    unsigned sum = 0;
    for (char b : bytes) sum += uint8_t(b);
    // The checksum byte makes the whole record sum to a multiple of 256: 00 00 00 01 FF adds up to
    // 0x100, so its low byte is 0.
    if ((sum & 0xFF) != 0) return false;
    const int type = uint8_t(bytes[3]);
    if (type > 5) return false;
    if (type == 1 && count != 0) return false;
    if ((type == 2 || type == 4) && count != 2) return false;
    if ((type == 3 || type == 5) && count != 4) return false;
    return true;
}

QByteArray handshake(char first) { return QByteArray(1, first) + XON; }

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
std::map<Simulator*, std::weak_ptr<FirmwareLoader>>& registry() {
    static std::map<Simulator*, std::weak_ptr<FirmwareLoader>> r;
    return r;
}

}  // namespace

QByteArray FirmwareLoader::image_bytes(uint32_t base) const {
    QByteArray out;
    uint32_t next = base;
    for (auto it = image_.find(base); it != image_.end() && it->first == next; ++it, ++next)
        out.append(char(it->second));
    return out;
}

void FirmwareLoader::reset_image() {
    image_.clear();
    upper_linear_ = segment_base_ = 0;
    lines_received = lines_taken = enq_sent = damaged_lines = 0;
    end_seen = false;
}

bool FirmwareLoader::take_line(const QByteArray& frame) {
    QByteArray b;
    if (!decode_record(frame, b)) {
        ++damaged_lines;
        return false;
    }
    const int count = uint8_t(b[0]);
    const uint32_t offset = uint32_t(uint8_t(b[1])) << 8 | uint8_t(b[2]);
    const int type = uint8_t(b[3]);
    switch (type) {
        case 0: {
            // At most one base is non-zero, because record types 2 and 4 each clear the other's.
            // With an upper part of 0x0800, offset 0x0100 lands at 0x08000100.
            const uint32_t base = upper_linear_ + segment_base_ + offset;
            for (int i = 0; i < count; ++i) image_[base + uint32_t(i)] = uint8_t(b[4 + i]);
            break;
        }
        case 1:
            end_seen = true;
            break;
        case 2:
            segment_base_ = (uint32_t(uint8_t(b[4])) << 8 | uint8_t(b[5])) << 4;
            upper_linear_ = 0;
            break;
        case 4:
            upper_linear_ = (uint32_t(uint8_t(b[4])) << 8 | uint8_t(b[5])) << 16;
            segment_base_ = 0;
            break;
        default:
            break;  // start addresses: nothing to store
    }
    return true;
}

std::optional<QByteArray> FirmwareLoader::handle(const QByteArray& frame, const QByteArray& set_reply) {
    if (frame == "WFUP?") {
        ++wfup_queries;
        return line(wfup_reply);
    }
    if (frame.startsWith("CHPR")) {
        bool ok = false;
        const long v = frame.mid(4).toLong(&ok);
        if (!ok || v < 0 || v > 4 * 256 - 1) return std::nullopt;
        // "CHPR258" stores byte 2 at index 1; the limit of 1023 above keeps the index within 0 to
        // 3.
        marker[size_t(v / 256)] = uint8_t(v % 256);
        marker_received[size_t(v / 256)] = true;
        return set_reply.isEmpty() ? QByteArray() : line(set_reply);
    }
    if (!frame.startsWith(':')) return std::nullopt;

    ++lines_received;
    const int waiting_for = lines_taken + 1;
    if (silent_from_line > 0 && waiting_for >= silent_from_line) return QByteArray();
    if (auto it = refusals_.find(waiting_for); it != refusals_.end() && it->second > 0) {
        --it->second;
        ++enq_sent;
        return handshake(ENQ);
    }
    if (!take_line(frame)) {
        ++enq_sent;
        return handshake(ENQ);
    }
    ++lines_taken;
    return handshake(ACK);
}

void install_firmware_loader(Simulator& sim) {
    auto state = std::make_shared<FirmwareLoader>();
    {
        std::lock_guard<std::mutex> g(registry_mutex());
        registry()[&sim] = state;
    }
    sim.add_handler([&sim, state](const QByteArray& frame) -> std::optional<QByteArray> {
        return state->handle(frame, sim.options_locked().set_reply);
    });
}

FirmwareLoader* firmware_loader(Simulator& sim) {
    std::lock_guard<std::mutex> g(registry_mutex());
    auto it = registry().find(&sim);
    if (it == registry().end()) return nullptr;
    // The handler's shared pointer owns the loader; the raw pointer returned here is valid only as
    // long as that handler exists.
    return it->second.lock().get();
}

}  // namespace modsim
