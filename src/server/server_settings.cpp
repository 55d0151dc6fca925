/*
 * Reads the installation's settings file into a fresh record and tells which server setting is
 * missing. Each load starts from the record's defaults, so a key that is absent or has an empty
 * value leaves its default in place.
 */
#include "server/server_settings.h"

#include "platform/paths.h"
#include "platform/textfile.h"

QString Server_Settings::Missing_Server_Setting() const {
    // The order decides the answer: with several settings missing, the first one tested is named.
    if (FTP_Host.isEmpty()) return QStringLiteral("FTP_Host");
    if (FTP_User.isEmpty()) return QStringLiteral("FTP_User");
    if (FTP_Password.isEmpty()) return QStringLiteral("FTP_Password");
    return QString();
}

namespace server_settings {

QString File_Path() { return paths::app_file(QStringLiteral("KRX_SERVER.ini")); }

Server_Settings Load() {
    Server_Settings s;
    const auto lines = textfile::read_lines(File_Path());
    if (!lines) return s;
    for (const QString& line : *lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no "=" (-1) and lines with no key before it (0).
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        // The first "=" splits the line, so a value may hold more of them: "A=b=c" gives "b=c".
        const QString value = line.mid(eq + 1).trimmed();
        if (value.isEmpty()) continue;  // an empty code would let an empty entry pass
        // Key names are compared with case, and a repeated key takes its last non-empty value. For
        // FTPS, a value other than "1" or "True" in any case means false.
        if (key == "RF_Access_Code") s.RF_Access_Code = value;
        else if (key == "Partner_Password") s.Partner_Password = value;
        else if (key == "Firmware_Access_Code") s.Firmware_Access_Code = value;
        else if (key == "FTP_Host") s.FTP_Host = value;
        else if (key == "FTP_User") s.FTP_User = value;
        else if (key == "FTP_Password") s.FTP_Password = value;
        else if (key == "Web_Login_Page") s.Web_Login_Page = value;
        else if (key == "Partner_File_Key") s.Partner_File_Key = value;
        else if (key == "FTPS") s.FTPS = value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || value == "1";
    }
    return s;
}

}  // namespace server_settings
