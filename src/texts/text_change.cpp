#include "texts/text_change.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace texts {

namespace {

struct Subscriber {
    QString subsystem;
    Recaption recaption;
};

// Subscriptions last for the program (the ports are registered once per program).
std::vector<Subscriber>& subscribers() {
    static std::vector<Subscriber> list;
    return list;
}

}  // namespace

void Subscribe_Recaption(const QString& subsystem, Recaption recaption) {
    if (!recaption) throw std::logic_error("empty recaption subscribed for " + subsystem.toStdString());
    for (Subscriber& s : subscribers())
        if (s.subsystem == subsystem) {
            s.recaption = std::move(recaption);
            return;
        }
    subscribers().push_back({subsystem, std::move(recaption)});
}

QStringList Recaption_Subscribers() {
    QStringList names;
    for (const Subscriber& s : subscribers()) names << s.subsystem;
    return names;
}

void Notify_Recaption(const Text_Change& change) {
    // A copy: a recaption may subscribe (a window's first load registering its subsystem).
    const std::vector<Subscriber> list = subscribers();
    for (const Subscriber& s : list) s.recaption(change);
}

}  // namespace texts
