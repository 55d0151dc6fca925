/*
 * Turns on the low-latency flag of an open serial port by reading the driver's settings, adding
 * the one bit and writing the whole structure back, which keeps the other settings; a failed ioctl
 * gives Unsupported.
 */
#include "link/serial_low_latency.h"

#if defined(__linux__)
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace link_serial {

Low_Latency Request_Low_Latency(int fd) {
#if defined(__linux__) && defined(TIOCGSERIAL) && defined(TIOCSSERIAL) && defined(ASYNC_LOW_LATENCY)
    if (fd < 0) return Low_Latency::Unsupported;
    serial_struct ss{};
    if (::ioctl(fd, TIOCGSERIAL, &ss) != 0) return Low_Latency::Unsupported;
    if (ss.flags & ASYNC_LOW_LATENCY) return Low_Latency::Already_Set;
    ss.flags |= ASYNC_LOW_LATENCY;
    if (::ioctl(fd, TIOCSSERIAL, &ss) != 0) return Low_Latency::Unsupported;
    return Low_Latency::Set;
#else
    (void)fd;
    return Low_Latency::Unsupported;
#endif
}

}  // namespace link_serial
