#pragma once
// The module's firmware loader. "WFUP?" answers the firmware family check (0 by default: this
// program's family); "CHPR<i*256+b>" stores byte b of the four-byte loader marker at index i.
// Every frame that begins with ":" is one Intel HEX line: the loader checks it (hex digits, byte
// count, checksum, record kind) and answers ACK then XON when it takes the line, ENQ then XON
// when it wants the line again. Taken data records are written into the reassembled image at
// their absolute address (extended linear and extended segment addresses honoured); the
// end-of-file record completes the image.
//
// Faults for tests: refuse given lines (by the 1-based number of the line the loader is waiting
// for) a number of times, or fall silent from a given line on.
#include <QByteArray>
#include <QList>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace modsim {

class Simulator;

class FirmwareLoader {
public:
    QByteArray wfup_reply = "0";  // reply text to "WFUP?"

    // Marker bytes received by "CHPR" (index 0..3), and which indexes arrived.
    std::array<uint8_t, 4> marker{};
    std::array<bool, 4> marker_received{};
    int wfup_queries = 0;

    // Handshake statistics.
    int lines_received = 0;  // HEX frames seen (resends included)
    int lines_taken = 0;     // answered ACK
    int enq_sent = 0;        // answered ENQ (damaged or refused)
    int damaged_lines = 0;   // failed the record check
    bool end_seen = false;   // the end-of-file record was taken

    // Refuse the n-th line (1-based, counted in lines taken + 1) `times` times with ENQ.
    void refuse_line(int n, int times = 1) { refusals_[n] = times; }
    // Answer nothing from the n-th line on (0 = never silent).
    int silent_from_line = 0;

    // The reassembled image (absolute address -> byte) and its bytes from `base` on, as long as
    // they are contiguous.
    const std::map<uint32_t, uint8_t>& image() const { return image_; }
    QByteArray image_bytes(uint32_t base) const;
    uint32_t lowest_address() const { return image_.empty() ? 0 : image_.begin()->first; }

    // Clears the image and statistics (not the settings).
    void reset_image();

    std::optional<QByteArray> handle(const QByteArray& frame, const QByteArray& set_reply);

private:
    bool take_line(const QByteArray& frame);

    std::map<uint32_t, uint8_t> image_;
    std::map<int, int> refusals_;
    uint32_t upper_linear_ = 0;
    uint32_t segment_base_ = 0;
};

// Installs the "WFUP?", "CHPR" and HEX-line handler on the simulator.
void install_firmware_loader(Simulator& sim);
// The loader installed on `sim` (nullptr when none). Use under sim.with_lock().
FirmwareLoader* firmware_loader(Simulator& sim);

}  // namespace modsim
