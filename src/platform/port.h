#pragma once
// Ports: how a lower folder calls up into a higher one.
//
// A port is a plain interface (pure virtual entries, no widget types) declared in the lowest
// folder that needs it, together with its Slot. The higher folder that implements it registers
// the implementation at start-up (apps/modKestrelOn_ports.cpp). A missing entry fails to compile;
// a port left unregistered fails at start-up (Check_All_Registered) or at its first use: there is
// no default that quietly does nothing.
#include <QStringList>

#include <stdexcept>
#include <string>

namespace ports {

class Slot_Base {
public:
    explicit Slot_Base(const char* name);
    Slot_Base(const Slot_Base&) = delete;
    Slot_Base& operator=(const Slot_Base&) = delete;
    const char* Name() const { return name_; }
    virtual bool Registered() const = 0;

protected:
    ~Slot_Base() = default;
    [[noreturn]] void Missing() const;

private:
    const char* name_;
};

// Holds the registered implementation of port P. Define one per port, at namespace scope in the
// .cpp that declares the port's accessor.
template <class P>
class Slot final : public Slot_Base {
public:
    explicit Slot(const char* name) : Slot_Base(name) {}
    P& operator()() const {
        if (!port_) Missing();
        return *port_;
    }
    void Register(P& port) { port_ = &port; }
    bool Registered() const override { return port_ != nullptr; }

    // Tests only: replaces the registered implementation while it lives.
    class Override {
    public:
        Override(Slot& slot, P& port) : slot_(slot), before_(slot.port_) { slot.port_ = &port; }
        ~Override() { slot_.port_ = before_; }
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Slot& slot_;
        P* before_;
    };

private:
    P* port_ = nullptr;
};

// Names of the ports linked into this program that nothing registered.
QStringList Unregistered();
// Throws std::logic_error naming every port left unregistered.
void Check_All_Registered();

}  // namespace ports
