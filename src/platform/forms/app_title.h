#pragma once
// The application title (VB App.Title): the title of message boxes given none.
#include <QString>

namespace forms {

QString App_Title();
void set_App_Title(const QString& title);

}  // namespace forms
