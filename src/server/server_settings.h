#pragma once
// The server and access settings: the codes and the maker's account that the program used to
// carry built in. They live in the optional file "KRX_SERVER.ini" in the program's folder
// (lines "Key=Value"; unknown keys and malformed lines are ignored); a missing file or a
// missing key gives the built-in default, so nothing changes for an installation without it.
#include <QString>

struct Server_Settings {
    QString RF_Access_Code = QStringLiteral("mirt");            // opens the configuration window
    QString Partner_Password = QStringLiteral("quintel");       // default partner password
    QString Firmware_Access_Code = QStringLiteral("lorqetavim");  // partner firmware mode
    QString FTP_Host = QStringLiteral("ftp.brenmore-technologie.com");
    QString FTP_User = QStringLiteral("kestrelon@brenmore-technologie.com");
    QString FTP_Password = QStringLiteral("Kx7mQ2vT9pLw");
    QString Web_Login_Page = QStringLiteral("https://www.brenmore-technologie.com/kestrelon/login");
    bool FTPS = false;  // explicit TLS on the FTP control and data connections
};

namespace server_settings {

QString File_Path();  // <program folder>/KRX_SERVER.ini
// The settings in force (read from the file on each call: it is small and rarely read).
Server_Settings Load();

}  // namespace server_settings
