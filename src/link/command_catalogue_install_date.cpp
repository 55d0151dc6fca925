// The installation date on the wire (command_catalogue.h), below the parameter table: the
// table's installation date row reads its bytes.
#include "link/command_catalogue.h"

#include "platform/runtime/vb.h"

namespace command_catalogue {

// Packs the date as year low, year high, month, day, hour, minute, second. The year 2024 is 7 *
// 256 + 232, so the first two bytes are 232 and 7.
std::array<uint8_t, 7> Install_Date_Bytes(const Install_Date_Time& d) {
    std::array<uint8_t, 7> b{};
    const QString date = vb::Trim(d.Install_Date);
    const vb::Integer year = vb::CInt(vb::Val(vb::Left(date, 4)));
    // A date whose first four characters read as 0, such as a blank one, gives seven zero bytes,
    // and the time is not parsed at all.
    if (year == 0) return b;
    vb::DateTime day, time;
    if (!vb::Parse_Date(date, day) || !vb::Parse_Date(d.Install_Time, time)) vb::raise(13);
    b[0] = static_cast<uint8_t>(year & 255);
    // Int drops the fraction before CByte can round it: 2024 / 256 is 7.9, which must give 7.
    b[1] = vb::CByte(vb::Int(year / 256.0));
    b[2] = vb::CByte(day.month);
    b[3] = vb::CByte(day.day);
    b[4] = vb::CByte(time.hour);
    b[5] = vb::CByte(time.minute);
    b[6] = vb::CByte(time.second);
    return b;
}

Install_Date_Time Install_Date_From_Bytes(const std::array<uint8_t, 7>& b) {
    // Seven zero bytes become "0000-00-00", which Install_Date_Bytes packs back to zeros.
    const vb::Integer year = vb::CInt(b[1] * 256.0 + b[0]);
    Install_Date_Time d;
    d.Install_Date = vb::Format(year, QStringLiteral("0000")) + QLatin1Char('-') +
                     vb::Format(b[2], QStringLiteral("00")) + QLatin1Char('-') +
                     vb::Format(b[3], QStringLiteral("00"));
    d.Install_Time = vb::Format(b[4], QStringLiteral("00")) + QLatin1Char(':') +
                     vb::Format(b[5], QStringLiteral("00")) + QLatin1Char(':') +
                     vb::Format(b[6], QStringLiteral("00"));
    return d;
}

}  // namespace command_catalogue
