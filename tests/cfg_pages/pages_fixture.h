#pragma once
// The configuration window of one edition, built offscreen as at start-up, in one language, with
// the standard page set-up run and the edition's tabs and menus; helpers to select a tab and to
// find overlapping controls of one container.
#include "config_window/window_fixture.h"

#include "config/modKRXCHRInfo.h"
#include "config_window/clscFormProcess.h"
#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "shell/modKestrelOn_startup.h"
#include "texts/clsLanguageProcess.h"

#include <QStringList>
#include <set>
#include <string>
#include <vector>

namespace pages_sweep {

// "name" or "name(index)".
inline QString label(const forms::Control& c) {
    return c.is_array_element() ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

inline bool is_placed(const forms::Control& c) {
    const QString k = c.kind();
    return !k.startsWith(QLatin1String("Menu")) && k != QLatin1String("Timer") && k != QLatin1String("CommonDialog") &&
           k != QLatin1String("StatusBar");
}

// The visible controls directly inside `container` (nullptr: the window itself).
inline std::vector<forms::Control*> visible_children(frmConfig& f, const forms::Control* container) {
    std::vector<forms::Control*> out;
    for (forms::Control* c : f.Controls())
        if (c->Container() == container && c->Visible() && is_placed(*c) && c->Width() > 0 && c->Height() > 0)
            out.push_back(c);
    return out;
}

inline bool overlap(const forms::Control& a, const forms::Control& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
           b.Top() < a.Top() + a.Height();
}

// Pairs "a / b" of visible controls of one container whose rectangles overlap, apart from the
// pairs that lie over each other by design (`allowed`, either order) and the controls in `skip`.
inline QStringList Overlaps(frmConfig& f, const forms::Control* container, const std::set<QString>& allowed = {},
                            const std::set<QString>& skip = {}) {
    QStringList found;
    const std::vector<forms::Control*> kids = visible_children(f, container);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        for (std::size_t j = i + 1; j < kids.size(); ++j) {
            const QString a = label(*kids[i]), b = label(*kids[j]);
            if (skip.count(a) || skip.count(b)) continue;
            if (allowed.count(a + QLatin1Char('/') + b) || allowed.count(b + QLatin1Char('/') + a)) continue;
            if (overlap(*kids[i], *kids[j])) found << a + QStringLiteral(" / ") + b;
        }
    }
    return found;
}

}  // namespace pages_sweep

class PagesTest : public WindowTest {
protected:
    void TearDown() override {
        Release_cFormProcess();
        Program_State.Priority_Mode = vb::False;
        Program_State.Compact_View = vb::False;
        App_Panel_Mode = vb::False;
        Program_Settings.Unit_System = 0;
        set_edition(EditionKind::RF);
        WindowTest::TearDown();
    }

    // The window of `kind` in `language` (1 French, 0 English), standard screen, tab 1.
    frmConfig& Build(EditionKind kind = EditionKind::RF, int language = 1, bool compact = false) {
        set_edition(kind);
        Release_cFormProcess();
        Program_State.Compact_View = vb::B(compact);
        Startup_Window_Options options;
        options.language = language;
        frmConfig& f = Startup_Window(options);
        FormCtrl1().Setup_Controls_KRXCHR(Program_State.Compact_View);
        cFormProcess().Update_RF_Application_View(vb::B(edition().RF_Display));
        Select_Tab(1);
        return f;
    }

    void Select_Tab(int tab) {
        frmConfig_().tabConfig->setSelectedIndex(tab);
        cFormProcess().Analyze_Config_Selection();
    }
};
