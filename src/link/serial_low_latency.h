#pragma once
// The serial driver's low-latency mode. A USB serial adapter's driver holds received bytes for
// up to its latency timer (16 ms by default) before handing them on; with one short reply per
// command that timer would dominate a whole-image transfer. On Linux the standard request is
// the ASYNC_LOW_LATENCY flag of the port's serial_struct (TIOCGSERIAL / TIOCSSERIAL), which such
// drivers turn into a 1 ms timer. Devices that know no serial_struct (a pseudo-terminal, for
// one) refuse the request and are left exactly as they were.
namespace link_serial {

enum class Low_Latency { Set, Already_Set, Unsupported };

// Asks for low-latency mode on the open serial device `fd`; never fails the open.
Low_Latency Request_Low_Latency(int fd);

}  // namespace link_serial
