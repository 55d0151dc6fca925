/*
 * Keeps a form's set of controls: creates, finds, copies and destroys them, with VB's error
 * numbers for wrong names and indexes. The form owns the controls through d_->controls;
 * d_->by_name finds them by lower-case name and then index, -1 standing for a control outside an
 * array, and d_->arrays marks the names that are arrays. Design-time and run-time creation both
 * end in create_control, and removals in destroy_control, which keep these three in step and raise
 * generation_ so that Ctl caches look their control up again. The plain queries neither load the
 * form nor raise errors.
 */
#include "platform/forms/form_impl.h"

#include "platform/forms/bars.h"
#include "platform/forms/buttons.h"
#include "platform/forms/drawn.h"
#include "platform/forms/menu.h"
#include "platform/runtime/vb.h"

namespace forms {

// ---- Controls ----

QWidget* Form::window() {
    ensure_loaded();
    return d_->window;
}

QWidget* Form::client_area() {
    ensure_loaded();
    return d_->window ? d_->window->client : nullptr;
}

// The load comes first because ensure_menu_bar needs an existing window.
QMenuBar* Form::menu_bar() {
    ensure_loaded();
    return ensure_menu_bar();
}

// Adds one control and attaches it to its host. Refusals come before registration, and a failed
// attach is rolled back, so an error leaves no half-made control in the tables.
Control& Form::create_control(const QString& type_name, const QString& name, Control* container, int index,
                              bool design_time, const std::function<Control*(const Control::Init&)>& maker) {
    ensure_loaded();
    if (name.isEmpty()) vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (empty name)"), name_);
    const QString key = name.toLower();
    auto it = d_->by_name.find(key);
    // A name in use is accepted only for a new element of an existing array. With elements 0 and 1
    // present, index 2 passes, index 1 raises 360 and index -1 raises 727.
    if (it != d_->by_name.end() && !it->empty()) {
        const bool is_arr = d_->arrays.contains(key);
        if (index < 0 || !is_arr)
            vb::raise(kErrNameInUse, QStringLiteral("There is already a control with the name '%1'").arg(name), name_);
        if (it->count(index)) vb::raise(kErrAlreadyLoaded, QStringLiteral("Object already loaded"), name_);
    }
    if (container) {
        if (&container->Parent() != this)
            vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (container)"), name_);
    }
    Control::Init init{this, this, name, index, type_name, design_time};
    std::unique_ptr<Control> owned(maker(init));
    Control* c = owned.get();
    // add<T> passes an empty type name, so the class is filled in from the kind; Load(name, index)
    // later reads it to find the maker for a copy.
    if (c->type_name_.isEmpty()) c->type_name_ = class_name_of(c->kind());
    const bool is_menu = dynamic_cast<MenuItem*>(c) != nullptr;
    // Whether the container fits depends on the kind of the new control, so this waits until it is
    // made. On an error, owned deletes it, as nothing else refers to it yet.
    if (container) {
        const bool ok = is_menu ? dynamic_cast<MenuItem*>(container) != nullptr : container->is_container();
        if (!ok) vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (container)"), name_);
    }
    // Registration precedes attach, so the catch below can undo everything through
    // destroy_control.
    d_->controls.push_back(std::move(owned));
    d_->by_name[key][index] = c;
    if (index >= 0) d_->arrays.insert(key);
    ++generation_;
    QWidget* host = container ? container->child_host() : d_->window->client;
    try {
        c->attach(is_menu ? nullptr : host, container);
    } catch (...) {
        destroy_control(c);
        throw;
    }
    if (host && !is_menu) restack(host);
    return *c;
}

// Removes a control and, by recursion, what it contains, from the tables and the screen.
void Form::destroy_control(Control* c) {
    // Controls inside it go first.
    std::vector<Control*> inside;
    // The children are collected first because the recursive calls erase from d_->controls, which
    // would invalidate a loop running over it.
    for (auto& o : d_->controls)
        if (o->Container() == c) inside.push_back(o.get());
    for (Control* o : inside) destroy_control(o);
    c->detach();
    if (QWidget* w = c->widget()) w->hide();
    const QString key = c->Name().toLower();
    auto it = d_->by_name.find(key);
    if (it != d_->by_name.end()) {
        it->erase(c->Index());
        // With the last element gone the array mark goes too, so the name can be used again for a
        // plain control.
        if (it->empty()) {
            d_->by_name.erase(it);
            d_->arrays.remove(key);
        }
    }
    auto pos = std::find_if(d_->controls.begin(), d_->controls.end(), [c](const auto& p) { return p.get() == c; });
    if (pos != d_->controls.end()) {
        // Ownership moves to a Graveyard instead of the control being deleted here, since one of
        // its own handlers may be what asked for the removal.
        auto* g = new Graveyard;
        g->controls.push_back(std::move(*pos));
        d_->controls.erase(pos);
        bury(g);
    }
    // Without this, Ctl::get() would go on returning its cached pointer to the removed control.
    ++generation_;
    layout_aligned_bars();
}

Control& Form::control_ref(const QString& name, int index) {
    ensure_loaded();
    const QString key = name.toLower();
    auto it = d_->by_name.find(key);
    if (it == d_->by_name.end() || it->empty())
        vb::raise(kErrControlNotFound, QStringLiteral("Control '%1' not found").arg(name), name_);
    const bool is_arr = d_->arrays.contains(key);
    // An index must be given exactly when the name is an array. For an array with elements 0 and
    // 2, no index raises 343 and index 1 raises 340 below; a plain control asked for with index 0
    // raises 343.
    if (is_arr != (index >= 0))
        vb::raise(kErrNotArray, is_arr ? QStringLiteral("'%1' is a control array: an index is needed").arg(name)
                                       : QStringLiteral("Object not an array ('%1')").arg(name),
                  name_);
    auto e = it->find(index);
    if (e == it->end())
        vb::raise(kErrElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name_);
    return *e->second;
}

void Form::raise_type_mismatch(const QString& name) const {
    vb::raise(13, QStringLiteral("Type mismatch (control '%1')").arg(name), name_);
}

// Asking for an array without an index gives nullptr, because no element is stored under -1.
Control* Form::find_control(const QString& name, int index) const {
    auto it = d_->by_name.find(name.toLower());
    if (it == d_->by_name.end()) return nullptr;
    auto e = it->find(index);
    return e == it->end() ? nullptr : e->second;
}

std::vector<Control*> Form::Controls() const {
    std::vector<Control*> v;
    v.reserve(d_->controls.size());
    for (auto& c : d_->controls) v.push_back(c.get());
    return v;
}

// Load(name, index) relies on the ascending order: it takes the front as the model and the back as
// the last element.
std::vector<int> Form::array_indexes(const QString& name) const {
    std::vector<int> v;
    const QString key = name.toLower();
    if (!d_->arrays.contains(key)) return v;
    auto it = d_->by_name.find(key);
    if (it == d_->by_name.end()) return v;
    for (auto& [i, c] : *it)
        if (i >= 0) v.push_back(i);
    return v;
}

bool Form::is_array(const QString& name) const { return d_->arrays.contains(name.toLower()); }

void Form::Controls_Remove(const QString& name) {
    ensure_loaded();
    // The lookup uses index -1, so array elements are not found here and raise 730; they are
    // removed with Unload(name, index).
    Control* c = find_control(name);
    if (!c) vb::raise(kErrControlNotFound, QStringLiteral("Control '%1' not found").arg(name), name_);
    if (c->design_time())
        vb::raise(kErrCantUnloadDesign, QStringLiteral("Can't remove controls created at design time"), name_);
    destroy_control(c);
}

Control& Form::Load(const QString& name, int index) {
    ensure_loaded();
    if (index < 0) vb::raise(kErrSubscript, QStringLiteral("Subscript out of range"), name_);
    const QString key = name.toLower();
    if (!d_->arrays.contains(key)) {
        if (find_control(name)) vb::raise(kErrNotArray, QStringLiteral("Object not an array ('%1')").arg(name), name_);
        vb::raise(kErrElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name_);
    }
    if (find_control(name, index)) vb::raise(kErrAlreadyLoaded, QStringLiteral("Object already loaded"), name_);
    // Read before the new element exists, so last is an older one. With elements 0 and 3, loading
    // 1 copies 0, and a menu item goes after 3, not between them.
    const std::vector<int> idx = array_indexes(name);
    Control* proto = find_control(name, idx.front());
    Control* last = find_control(name, idx.back());
    const QString cls = proto->TypeName();
    const Maker m = maker_of(cls);
    if (!m) vb::raise(kErrInvalidClass, QStringLiteral("Invalid class string '%1'").arg(cls), name_);
    // Uses the model's own spelling of the name, whatever case the caller typed. Passing false for
    // design_time is what lets Unload accept the element later.
    Control& c = create_control(cls, proto->Name(), proto->Container(), index, false,
                                [m](const Control::Init& i) { return m(i); });
    c.copy_from(*proto);
    if (auto* mi = dynamic_cast<MenuItem*>(&c)) {
        // A menu element: after the array's last element in the same menu, visible as its model.
        auto* last_mi = static_cast<MenuItem*>(last);
        QWidget* target = mi->parent_item() ? static_cast<QWidget*>(mi->parent_item()->submenu()) : menu_bar();
        // create_control has already attached the item, so its action is taken out and placed
        // again behind the last element's.
        target->removeAction(mi->action());
        mi->insert_after_ = last_mi->action();
        mi->place_action();
        static_cast<Control&>(c).visible_ = proto->Visible();
        mi->apply_action();
        layout_aligned_bars();
        return c;
    }
    // The values were copied after the control was attached, so they still have to be applied to
    // it.
    c.apply_all();
    c.apply_geometry();
    if (c.widget()) {
        c.widget()->raise();
        if (c.widget()->parentWidget()) restack(c.widget()->parentWidget());
    }
    return c;
}

void Form::Unload(const QString& name, int index) {
    ensure_loaded();
    Control* c = find_control(name, index);
    if (!c) vb::raise(kErrElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name_);
    // With element 0 from Form_Design and 5 loaded at run time, 5 can be unloaded, 0 raises 362
    // and a missing 1 raises 340.
    if (c->design_time())
        vb::raise(kErrCantUnloadDesign, QStringLiteral("Can't unload controls created at design time"), name_);
    destroy_control(c);
}

Control& Form::Controls_Add(const QString& type_name, const QString& name, Control* container) {
    ensure_loaded();
    // An unknown class is refused before anything is created.
    Maker m = maker_of(type_name);
    if (!m) vb::raise(kErrInvalidClass, QStringLiteral("Invalid class string '%1'").arg(type_name), name_);
    Control& c = create_control(type_name, name, container, -1, false, [m](const Control::Init& i) { return m(i); });
    c.setVisible(false);
    // The cast relies on maker_of giving a ScrollBar for this class name, in whatever case it is
    // written.
    if (type_name.compare("VB.HScrollBar", Qt::CaseInsensitive) == 0) static_cast<ScrollBar&>(c).setOrientation(1);
    return c;
}

Control* Form::Add_Form_Control(const QString& type_name, const QString& name, Control* container) {
    Control* c = nullptr;
    try {
        // c is set only once Controls_Add returns, so a failed add gives nullptr, while a later
        // VbError returns the control as prepared so far. Other exceptions pass through to the
        // caller.
        c = &Controls_Add(type_name, name, container);
        c->ZOrder(0);
        c->setVisible(false);
        if (type_name == "VB.Line" || type_name == "MSComctlLib.ProgCtrl.2" || type_name == "VB.Combobox") return c;
        if (type_name == "VB.Shape") {
            auto* s = static_cast<Shape*>(c);
            s->setHeight(192);
            s->setWidth(192);
            s->setShape(3);
            s->setFillStyle(0);
            return c;
        }
        // Other types, such as "VB.ListBox", keep their default height and get just the plain font
        // and the width.
        if (type_name == "VB.Label" || type_name == "VB.Checkbox") c->setHeight(220);
        else if (type_name == "VB.TextBox" || type_name == "VB.CommandButton") c->setHeight(252);
        else if (type_name == "VB.Frame") c->setHeight(1100);
        c->setFontBold(false);
        c->setFontItalic(false);
        c->setWidth(800);
    } catch (const vb::VbError&) {
        // The factory ends quietly; the control is as far as it got.
    }
    return c;
}

}  // namespace forms
