#pragma once
// Form, the base class of every window (platform/forms/form_base.h, see forms.h for a worked
// example), with the typed access to its controls (form_access.h) and the controls themselves.
#include "platform/forms/comctl.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form_access.h"
#include "platform/forms/form_base.h"
#include "platform/forms/menu.h"
