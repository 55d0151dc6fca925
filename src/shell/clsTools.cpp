/*
 * Gives callers access to the one shared helper object.
 */
#include "shell/clsTools.h"

#include "platform/singleton.h"

clsTools& Tools() { return Singleton<clsTools>::get(); }
