#pragma once
// The server and access settings of the installation, in the optional file "KRX_SERVER.ini" in
// the program's folder: lines "Key=Value" (outer blanks ignored; unknown keys, malformed lines
// and empty values are ignored). The maker's FTP server, its account and its web login page
// exist only there: the program carries none built in, and without them the server link stays
// off. The access codes keep their built-in defaults when the file does not change them.
#include <QString>

struct Server_Settings {
    QString RF_Access_Code = QStringLiteral("mirt");            // opens the configuration window
    QString Partner_Password = QStringLiteral("quintel");       // default partner password
    QString Firmware_Access_Code = QStringLiteral("lorqetavim");  // partner firmware mode
    QString FTP_Host;        // "host" or "host:port"
    QString FTP_User;        // the account the server link logs in with
    QString FTP_Password;
    QString Web_Login_Page;  // http or https address of the maker's web login page
    QString Partner_File_Key;  // key of the partner password file's scrambling ("" : none)
    bool FTPS = false;  // explicit TLS on the FTP control and data connections

    // Which of the server's settings is missing ("" when host, user and password are all set).
    QString Missing_Server_Setting() const;
    bool Server_Named() const { return Missing_Server_Setting().isEmpty(); }
};

namespace server_settings {

QString File_Path();  // <program folder>/KRX_SERVER.ini
// The settings in force (read from the file on each call: it is small and rarely read).
Server_Settings Load();

}  // namespace server_settings
