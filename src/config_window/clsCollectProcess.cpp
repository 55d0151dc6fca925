#include "config_window/clsCollectProcess.h"

#include "platform/singleton.h"

clsCollectProcess& CollectProcess() { return Singleton<clsCollectProcess>::get(); }
void Release_CollectProcess() { Singleton<clsCollectProcess>::release(); }

void clsCollectProcess::Show_Configuration(const Config_Record& record) { shown_ = record; }
