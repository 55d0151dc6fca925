#include "texts/clsLanguageProcess.h"

#include "platform/singleton.h"

clsLanguageProcess& LanguageProcess() { return Singleton<clsLanguageProcess>::get(); }
