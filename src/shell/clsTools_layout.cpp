// The screen size used by the centring helpers of clsTools.
#include "shell/clsTools.h"

#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/form.h"

double clsTools::Screen_Width_Twips() { return forms::Screen::Width(); }

double clsTools::Screen_Height_Twips() { return forms::Screen::Height(); }
