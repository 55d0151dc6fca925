/*
 * Gives the account windows their captions again when a known language change is announced; other
 * changes are ignored.
 */
#include "server/server_captions.h"

#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/server_texts.h"

namespace server_captions {

void Recaption(const texts::Text_Change& change) {
    if (change.kind != texts::Text_Change::Kind::Language || !change.known()) return;
    // The existence test comes first, so the accessor is called here only for a window that
    // already exists.
    if (forms::instance_exists<frmPassword>() && frmPassword_().is_loaded())
        server_texts::Update_Controls_of_frmPassword_Captions(frmPassword_());
    if (edition().RF_Display && forms::instance_exists<frmFTPFiles>() && frmFTPFiles_().is_loaded())
        frmFTPFiles_().setCaption(server_texts::FTPFIlesSelection());
}

}  // namespace server_captions
