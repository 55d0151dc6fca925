/*
 * Passes requests for account window texts on to this namespace's own functions, through one
 * object that holds no data.
 */
#include "server/server_texts_source.h"

#include "server/server_texts.h"
#include "texts/text_sources.h"

namespace server_texts {

namespace {

class Account_Texts_Table final : public Account_Texts_Source {
public:
    void Caption_Password_Window() override { Update_Controls_of_frmPassword_Captions(); }
    QString Password_Window_Title(int panel) override { return PWD_Form_Caption(panel); }
    QString Remote_Files_Caption() override { return FTPFIlesSelection(); }
};

}  // namespace

void Register_Text_Source() {
    // Static, so the object outlives this call and a repeated call hands over the same one.
    static Account_Texts_Table source;
    Register_Account_Texts_Source(source);
}

}  // namespace server_texts
