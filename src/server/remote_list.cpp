/*
 * Keeps one shared list that each fill replaces whole; a reference taken earlier shows the new
 * entries.
 */
#include "server/remote_list.h"

#include "platform/globals.h"

namespace {

QStringList& entries() {
    static QStringList e;
    return e;
}

const GlobalReset reset_entries([] { entries().clear(); });

}  // namespace

namespace Remote_List {

void Fill(const QStringList& list) { entries() = list; }

const QStringList& Entries() { return entries(); }

}  // namespace Remote_List
