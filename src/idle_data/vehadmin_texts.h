#pragma once
// The French and English texts of the vehicle administration window, as one table the language
// layer can take over: the captions and grid headings set at each activation and language
// change, the unit-dependent captions, the heading tooltip, and the window's own messages.
// Language 1 is French, 0 English; for any other value nothing changes (the captions) or the
// English text is given (the messages).
#include <QString>

class frmVehAdmin;

namespace vehadmin_texts {

// Menus, grid headings, price and emission labels, pop-up commands.
void Update_Vehicle_Management_Captions(frmVehAdmin& form, int language);
// The consumption, wear and emission captions, by language and unit system (1 US, else metric).
void Update_Vehicle_Management_Unit_Captions(frmVehAdmin& form, int language, int unit_system);
// The tooltip over the consumption heading.
QString VehList_ColTitle(int language);

// The window's messages.
enum class Save_Failure { Locked, Write_Failed };
QString Message_Title(int language);
// The edits could not be stored at the close: Retry stores again, Cancel closes without saving.
QString Save_Failed_Prompt(int language, const QString& file, Save_Failure why);
// The list update could not write the file: nothing changed.
QString Update_Failed_Prompt(int language, const QString& file, Save_Failure why);
// ";" typed or pasted into the consumption editor.
QString Semicolon_Refused_Prompt(int language);

}  // namespace vehadmin_texts
