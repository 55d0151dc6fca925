#pragma once
// Common controls: TabStrip, StatusBar, ProgressBar, ListView (report mode) and a basic Grid.
// Collections are 1-based as in VB (Tabs(1), Panels(1), ColumnHeaders(1), ListItems(1)); the
// grid's rows and columns are 0-based as in the flex grid.
#include "platform/forms/bars.h"
#include "platform/forms/grid.h"
#include "platform/forms/listview.h"
