/*
 * Holds one port slot per text source and puts three free functions in front of each. A subsystem
 * passes its implementation to the registering function, and the text layer reaches it through the
 * plain accessor, which calls the slot. Registration therefore has to come before the first use of
 * a source.
 */
#include "texts/text_sources.h"

namespace {
ports::Slot<Report_Texts_Source> report_slot("Report_Texts_Source");
ports::Slot<Vehicle_Admin_Texts_Source> vehicle_admin_slot("Vehicle_Admin_Texts_Source");
ports::Slot<Account_Texts_Source> account_slot("Account_Texts_Source");
}  // namespace

Report_Texts_Source& Report_Texts() { return report_slot(); }
void Register_Report_Texts_Source(Report_Texts_Source& source) { report_slot.Register(source); }
ports::Slot<Report_Texts_Source>& Report_Texts_Slot() { return report_slot; }

Vehicle_Admin_Texts_Source& Vehicle_Admin_Texts() { return vehicle_admin_slot(); }
void Register_Vehicle_Admin_Texts_Source(Vehicle_Admin_Texts_Source& source) { vehicle_admin_slot.Register(source); }
ports::Slot<Vehicle_Admin_Texts_Source>& Vehicle_Admin_Texts_Slot() { return vehicle_admin_slot; }

Account_Texts_Source& Account_Texts() { return account_slot(); }
void Register_Account_Texts_Source(Account_Texts_Source& source) { account_slot.Register(source); }
ports::Slot<Account_Texts_Source>& Account_Texts_Slot() { return account_slot; }
