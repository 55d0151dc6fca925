#include "platform/forms/form_host.h"

#include "platform/forms/event.h"

#include <QObject>
#include <QSet>

namespace forms {

namespace {
// Every host alive (a handler scope may outlive its form when a handler released it). Never
// destroyed: a form instance made before the first Load (a function-static created earlier) is
// destroyed at exit after any static made later, and still takes itself out.
QSet<const FormHost*>& live_hosts() {
    static auto* s = new QSet<const FormHost*>;
    return *s;
}
}  // namespace

FormHost::FormHost() { live_hosts().insert(this); }

FormHost::~FormHost() { live_hosts().remove(this); }

void FormHost::bury(QObject* graveyard) {
    if (handler_depth_ > 0)
        buried_.emplace_back(graveyard);
    else
        graveyard->deleteLater();
}

void FormHost::retire() {
    live_hosts().remove(this);
    for (auto& g : buried_)
        if (g) g->deleteLater();
}

namespace detail {

HandlerScope::HandlerScope(FormHost* host) : host_(host) {
    if (host_) ++host_->handler_depth_;
}

HandlerScope::~HandlerScope() {
    // The form may have been destroyed by its own handler.
    if (!host_ || !live_hosts().contains(host_)) return;
    if (--host_->handler_depth_ > 0) return;
    std::vector<QPointer<QObject>> released;
    released.swap(host_->buried_);
    for (auto& g : released)
        if (g) g->deleteLater();  // Qt's code that raised the handler is still beneath us
}

}  // namespace detail

}  // namespace forms
