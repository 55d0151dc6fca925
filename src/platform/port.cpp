/*
 * Lists slots as they are constructed, so that a start-up check can name those still without an
 * implementation.
 */
#include "platform/port.h"

#include <vector>

namespace ports {

namespace {
// Filled during static initialisation, read after main() has started.
std::vector<const Slot_Base*>& declared_ports() {
    // Built on first use, so it exists whichever .cpp constructs its slot first.
    static std::vector<const Slot_Base*> list;
    return list;
}
}  // namespace

// Only pointers are kept and no slot is ever removed, so slot and name must outlive every check.
Slot_Base::Slot_Base(const char* name) : name_(name) { declared_ports().push_back(this); }

void Slot_Base::Missing() const {
    throw std::logic_error(std::string("the port \"") + name_ + "\" was not registered at start-up");
}

QStringList Unregistered() {
    QStringList names;
    for (const Slot_Base* s : declared_ports())
        if (!s->Registered()) names << QString::fromUtf8(s->Name());
    return names;
}

void Check_All_Registered() {
    const QStringList missing = Unregistered();
    if (!missing.isEmpty())
        throw std::logic_error("ports not registered at start-up: " + missing.join(QStringLiteral(", ")).toStdString());
}

}  // namespace ports
