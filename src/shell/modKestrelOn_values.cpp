/*
 * Turns version, date and year texts into values and builds the record of a new configuration.
 */
#include "shell/modKestrelOn_values.h"

#include "texts/clsLanguageProcess.h"

namespace modKestrelOn {

int16_t Version_To_Number(const QString& version) {
    if (version.isEmpty()) return 0;
    QString digits = version;
    // "1.2.3" gives 123, but "1.10" gives 110 and "2.0" gives 20, so results follow version order
    // only between texts with equally long parts.
    digits.remove(QLatin1Char('.'));
    return vb::CInt(vb::Val(digits));
}

QString Format_Date_Time(const Install_Date_Time& date_time) {
    const QString text = date_time.Install_Date + QLatin1Char(' ') + date_time.Install_Time;
    vb::DateTime parsed;
    if (!vb::Parse_Date(text, parsed)) return text;
    return vb::Format_Date(parsed, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

vb::Boolean Is_Valid_Year(const QString& date_text) {
    // "2004-12-31" gives False, "2005-01-01" True.
    return vb::B(vb::Val(vb::Left(date_text, 4)) > 2004);
}

Config_File_Info New_Config_File_Info() {
    // The new-configuration caption of the current interface language.
    return Config_File_Info{QStringLiteral("newkrx.tmp"), 0, LanguageProcess().NewConfigString};
}

}  // namespace modKestrelOn
