#pragma once
// A change of the interface language or of the unit system, told to every subsystem that shows
// texts: the text layer fills its own texts first, then each subscriber recaptions its own loaded
// windows (and refreshes the texts it keeps beside them). The subsystems subscribe once, at the
// registration of the program's ports; they are told in the order they subscribed.
#include <QString>
#include <QStringList>
#include <functional>

namespace texts {

struct Text_Change {
    enum class Kind {
        Language,     // a language selection: every text of the subsystem's windows
        Unit_System,  // the unit system changed: the unit-dependent texts only
    };
    Kind kind = Kind::Language;
    int language = 0;     // the interface language: 1 French, 0 English, anything else unknown
    int unit_system = 0;  // 1 US, anything else metric

    bool known() const { return language == 0 || language == 1; }
    bool french() const { return language == 1; }
};

using Recaption = std::function<void(const Text_Change&)>;

// Subscribes `subsystem`'s recaption; subscribing the same name again replaces its recaption and
// keeps its place. An empty recaption is a fault (std::logic_error).
void Subscribe_Recaption(const QString& subsystem, Recaption recaption);
// The subscribers' names in the order they are told.
QStringList Recaption_Subscribers();
// Tells every subscriber, in order.
void Notify_Recaption(const Text_Change& change);

}  // namespace texts
