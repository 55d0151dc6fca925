// Placeholder until the message table lands: answers OK without showing anything.
#include "shell/modErrInfo.h"

Message_Info Current_Message;
Message_Status_Info Message_Status;

namespace modErrInfo {
int Show_Message(int, Message_Info&) { return 1; }
}  // namespace modErrInfo
