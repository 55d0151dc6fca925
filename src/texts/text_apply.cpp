// Walking the text tables: a target string parsed into control, element and part, written
// through the forms layer.
#include "texts/text_tables.h"

#include "editions/edition.h"
#include "platform/forms/forms.h"

#include <QRegularExpression>

namespace texts {

namespace {

// The pieces of one target string. An index of -1 means that no element was given, which keeps a
// plain name distinct from element 0 of a control array.
struct Target {
    QString name;     // empty: the window title
    int index = -1;   // control array element
    QString part;     // "", "ToolTipText", "Tabs", "Panels", "TextMatrix", "Text"
    int a = 0, b = 0; // the part's arguments
    bool product = false;  // window title after the product word
};

// "staTitle.Panels(4)" gives name staTitle, index -1, part Panels and a = 4;
// "lblIdleTotalTime(2).ToolTipText" gives index 2 and part ToolTipText.
Target parse(const char* target) {
    Target t;
    const QString s = QString::fromLatin1(target);
    if (s == "@" || s == "@@") {
        t.product = s == "@";
        return t;
    }
    // Static, so the pattern is built once and not for each row. It is anchored at both ends: a
    // target with anything left over does not match.
    static const QRegularExpression re(
        QStringLiteral(R"(^([A-Za-z_0-9]+)(?:\((\d+)\))?(?:\.([A-Za-z]+)(?:\((\d+)(?:,(\d+))?\))?)?$)"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch()) return t;  // an unreadable target names no control
    t.name = m.captured(1);
    // A group that took no part in the match has length 0, and the default set in Target then
    // stays.
    if (m.capturedLength(2)) t.index = m.captured(2).toInt();
    t.part = m.captured(3);
    if (m.capturedLength(4)) t.a = m.captured(4).toInt();
    if (m.capturedLength(5)) t.b = m.captured(5).toInt();
    return t;
}

}  // namespace

QString pick(const Text_Row& r, bool french) { return QString::fromUtf8(french ? r.french : r.english); }
QString pick(const Text_Pair& p, bool french) { return QString::fromUtf8(french ? p.french : p.english); }
QString pick(const Unit_Row& r, bool french, int unit_system) {
    const bool us = unit_system == 1;
    const char* s = french ? (us ? r.french_us : r.french_metric) : (us ? r.english_us : r.english_metric);
    return QString::fromUtf8(s);
}

QStringList pick_list(Pair_List list, bool french) {
    QStringList out;
    out.reserve(qsizetype(list.size()));
    for (const Text_Pair& p : list) out << pick(p, french);
    return out;
}

forms::Control* target_control(forms::Form& form, const char* target) {
    const Target t = parse(target);
    if (t.name.isEmpty()) return nullptr;
    return form.find_control(t.name, t.index);
}

bool target_exists(forms::Form& form, const char* target) {
    const Target t = parse(target);
    if (t.name.isEmpty()) return true;
    forms::Control* c = form.find_control(t.name, t.index);
    if (!c) return false;
    if (t.part == "Tabs") {
        auto* ts = dynamic_cast<forms::TabStrip*>(c);
        // Tabs count from 1, so a target without a number (a = 0) is refused too, as is a control
        // that is not a tab strip.
        return ts && t.a >= 1 && t.a <= ts->TabCount();
    }
    if (t.part == "Panels") {
        auto* sb = dynamic_cast<forms::StatusBar*>(c);
        return sb && t.a >= 1 && t.a <= sb->PanelCount();
    }
    if (t.part == "TextMatrix") {
        auto* g = dynamic_cast<forms::Grid*>(c);
        // Grid cells count from 0. The pattern accepts digits only, so no lower bound is needed.
        return g && t.a < g->Rows() && t.b < g->Cols();
    }
    return t.part.isEmpty() || t.part == "ToolTipText" || t.part == "Text";
}

bool apply_text(forms::Form& form, const char* target, const QString& text) {
    // This check makes the rest valid: the control has been found, its type tested by dynamic_cast
    // and the numbers compared with its size, so the pointer needs no null test and the
    // static_casts below are sound.
    if (!target_exists(form, target)) return false;
    const Target t = parse(target);
    if (t.name.isEmpty()) {
        form.setCaption(t.product ? edition().Product_Caption_Word + "-" + text : text);
        return true;
    }
    forms::Control* c = form.find_control(t.name, t.index);
    if (t.part.isEmpty())
        c->setCaption(text);
    else if (t.part == "ToolTipText")
        c->setToolTipText(text);
    else if (t.part == "Text")
        c->setText(text);
    else if (t.part == "Tabs")
        static_cast<forms::TabStrip*>(c)->Tabs(t.a).setCaption(text);
    else if (t.part == "Panels")
        static_cast<forms::StatusBar*>(c)->Panels(t.a).setText(text);
    else if (t.part == "TextMatrix")
        static_cast<forms::Grid*>(c)->setTextMatrix(t.a, t.b, text);
    return true;
}

void apply_table(forms::Form& form, Table table, bool french) {
    // The result is ignored on purpose of the walk: a row whose control is absent from this form
    // is skipped and the next ones are still written.
    for (const Text_Row& r : table) apply_text(form, r.target, pick(r, french));
}

void apply_table(forms::Form& form, Unit_Table table, bool french, int unit_system) {
    for (const Unit_Row& r : table) apply_text(form, r.target, pick(r, french, unit_system));
}

}  // namespace texts
