#pragma once
// The walk over every window of one edition that the layout tests make: the program started as a
// user starts it (settings file in the language and unit system asked for, a module simulator on
// the serial link, a vehicle list for the RF display), then each window opened through the
// command a user gives, looked at with the layout check, and closed again.
#include "forms/box_fit.h"
#include "forms/layout_check.h"
#include "text_ink.h"
#include "startup/startup_support.h"
#include "support/connected_module.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig_menus.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/frmVehAdmin.h"
#include "link/frmCommInterface.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "module_sim/sim_runner.h"
#include "config/frmPreview.h"
#include "rf/display/frmAddressProg.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "server/frmFTP.h"
#include "server/clsPWDProcess.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/frmWEBLogin.h"
#include "server/server_openers.h"
#include "shell/frmInfo2.h"
#include "shell/frmStatus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>
#include <memory>

namespace layoutsweep {

// The room a window manager's title bar and borders take around a window, as around a message
// box: above, and on each side.
inline const QMargins Title_Room(boxfit::Frame_Side, boxfit::Frame_Room - boxfit::Frame_Side, boxfit::Frame_Side,
                                 boxfit::Frame_Side);

// An idle record file of a few readings, written as the format lays it out.
inline QString Write_Idle_File() {
    QDir().mkpath(paths::sub_folder("Data"));
    const QString path = QDir(paths::sub_folder("Data")).filePath("ABCTRK101.idl");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC D\xC9LAI;ARR\xCAT;EN MARCHE;VERSION\r\n");
        f.write("TRK101;2019-04-12 08:30:00;2021-01-15 10:00:00;012:03:04:05;123:04:05:06;010:00:00:00;"
                "001:02:03:04;234:05:06:07;2.5\r\n");
        f.write("TRK101;2019-04-12 08:30:00;2021-06-15 10:00:00;112:03:04:05;323:04:05:06;110:00:00:00;"
                "101:02:03:04;334:05:06:07;2.5\r\n");
        f.write("TRK101;2019-04-12 08:30:00;2022-03-01 16:45:12;212:03:04:05;623:04:05:06;210:00:00:00;"
                "201:02:03:04;934:05:06:07;2.5\r\n");
    }
    return path;
}

class Sweep {
public:
    Sweep(EditionKind kind, int language, int units) : scope_(kind), language_(language), units_(units) {}

    bool start() {
        QDir().mkpath(paths::app_folder());
        QDir().mkpath(paths::sub_folder("Temp"));
        General_Settings s = modKestrelOn::Default_General_Settings();
        s.Current_Language = static_cast<uint8_t>(language_);
        s.Unit_System = static_cast<uint8_t>(units_);
        if (!modKRXFiling::Write_General_Settings(s)) return false;
        if (!modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC"))) return false;
        // A fleet the RF display lists at start-up: enough vehicles to fill its first columns.
        QStringList list{QStringLiteral(" 60")};
        for (int i = 1; i <= 60; ++i) list << QStringLiteral("TRK%1").arg(100 + i);
        textfile::write_lines(startup_test::Temp_File("KRX_vehlist.cfg"), list);
        sim_ = std::make_unique<modsim::SimRunner>(testenv::fast_sim_options());
        if (!sim_->ok()) return false;
        return startup_test::Start_Program();
    }

    // Looks at one window as it is now: its problems are kept under `what`, apart from those
    // that `allowed` accepts.
    void look(const QString& what, forms::Form& f, const std::function<bool(const QString&)>& allowed = {}) {
        startup_test::Flush_Events();
        if (!f.is_loaded() || !f.window()->isVisible()) {
            out_ << what + QStringLiteral(": not shown");
            return;
        }
        if (f.BorderStyle() == 2) resizable_.insert(f.Name());
        if (!placement_only_) {
            for (const QString& p : layoutcheck::problems(f))
                if (!allowed || !allowed(p)) out_ << what + QStringLiteral(": ") + p;
            centred_lines(what, f);
        } else {
            // A status bar stays at the window's bottom wherever the page is scrolled: what its
            // panels cut no scrolling brings into view, so they are looked at on every screen.
            static const QRegularExpression panel(QStringLiteral(R"(^\w+(\(\d+\))?: panel \d+ ")"));
            for (const QString& p : layoutcheck::problems(f))
                if (panel.match(p).hasMatch() && (!allowed || !allowed(p))) out_ << what + QStringLiteral(": ") + p;
        }
        const QRect avail = f.window()->screen()->availableGeometry();
        const QRect g = f.window()->frameGeometry();
        if (!avail.contains(g))
            out_ << QStringLiteral("%1: window (%2,%3 %4x%5) outside the available area (%6x%7)")
                        .arg(what)
                        .arg(g.x())
                        .arg(g.y())
                        .arg(g.width())
                        .arg(g.height())
                        .arg(avail.width())
                        .arg(avail.height());
        in_view(what, f);
        shoot(what, f);
    }

    // The window and the room of a window manager's title bar and borders around it (the
    // offscreen platform draws only a thin frame) lie inside the available area, and the whole
    // client area, at its design size, can be scrolled into view: the window shows its design
    // size, or the scroll bars that reach all of it.
    void in_view(const QString& what, forms::Form& f) {
        QWidget* window = f.window();
        const QRect avail = window->screen()->availableGeometry();
        const QRect room(window->frameGeometry().topLeft(), window->size().grownBy(Title_Room));
        if (window->windowState() == Qt::WindowNoState && !avail.contains(room))
            out_ << QStringLiteral("%1: window %2 with its title bar and borders (%3) outside the available area %4")
                        .arg(what, boxfit::rect_text(window->geometry()), boxfit::rect_text(room), boxfit::rect_text(avail));
        // What of the client area the window shows, and what its scroll bars reach beyond.
        QWidget* client = f.client_area();
        QAbstractScrollArea* scroller = scroller_of(f);
        QWidget* view_port = scroller ? scroller->viewport() : client->parentWidget();
        const QRect in_window = QRect(view_port->mapTo(window, QPoint(0, 0)), view_port->size()) & window->rect();
        QSize reach = in_window.size();
        if (scroller) reach += QSize(scroller->horizontalScrollBar()->maximum(), scroller->verticalScrollBar()->maximum());
        if (reach.width() < client->width() || reach.height() < client->height())
            out_ << QStringLiteral("%1: client area %2x%3, only %4x%5 can be scrolled into view")
                        .arg(what)
                        .arg(client->width())
                        .arg(client->height())
                        .arg(reach.width())
                        .arg(reach.height());
        // A scroll bar only where something needs scrolling: a control the window shows reaches
        // past the part in view (not an empty margin of its design), or under the status bars
        // that stay at the bottom of that part. (Looked at with the client area scrolled to its
        // top left.)
        if (scroller && client->pos() == QPoint(0, 0)) {
            QRect used;
            int bars_top = scroller->viewport()->height();
            for (forms::Control* c : f.Controls()) {
                QWidget* w = c->widget();
                if (!w || w->parentWidget() != client || !w->isVisibleTo(window)) continue;
                if (c->Bar_Align() == 2)
                    bars_top = std::min(bars_top, w->y());
                else if (c->Bar_Align() == 0)
                    used |= w->geometry();
            }
            if (scroller->verticalScrollBar()->isVisibleTo(window) && used.bottom() < bars_top)
                out_ << QStringLiteral("%1: a vertical scroll bar, though its controls end at %2 px, above the %3 px in view")
                            .arg(what)
                            .arg(used.bottom() + 1)
                            .arg(bars_top);
            if (scroller->horizontalScrollBar()->isVisibleTo(window) && used.right() < scroller->viewport()->width())
                out_ << QStringLiteral("%1: a horizontal scroll bar, though its controls end at %2 px in a view %3 px wide")
                            .arg(what)
                            .arg(used.right() + 1)
                            .arg(scroller->viewport()->width());
        }
        if (window->windowState() == Qt::WindowNoState) {
            const QSize design(forms::twips_to_px(f.ScaleWidth()), forms::twips_to_px(f.ScaleHeight()));
            if ((client->size() - design).width() < -1 || (client->size() - design).height() < -1)
                out_ << QStringLiteral("%1: client area %2x%3 smaller than the design's %4x%5")
                            .arg(what)
                            .arg(client->width())
                            .arg(client->height())
                            .arg(design.width())
                            .arg(design.height());
        }
    }

    // A view that its window sizes to the room it gives (a scrolled grid, a list, a chart, a page),
    // with the scroll bars that go beside it: in the normal state, maximised and after the user
    // resizes the window, it ends as far from the room's right and bottom edges as the window's
    // design puts it in the normal state, `gap` (pixels) when the design says. The room is the
    // inside of the view's container above the status bars aligned to its bottom. Each state is
    // looked at with the layout check as well.
    void follow_window(const QString& what, forms::Form& f, forms::Control& view,
                       std::vector<forms::Control*> beside = {}, std::optional<QPoint> gap = {},
                       const std::function<bool(const QString&)>& allowed = {}) {
        const auto gaps = [&]() -> QPoint {
            startup_test::Flush_Events();
            QWidget* area = view.widget()->parentWidget();
            int bottom = area->height();
            for (forms::Control* c : f.Controls())
                if (c->Bar_Align() == 2 && c->widget() && c->widget()->parentWidget() == area &&
                    c->widget()->isVisibleTo(f.window()))
                    bottom = std::min(bottom, c->widget()->y());
            QRect r = view.widget()->geometry();
            for (forms::Control* c : beside)
                if (c->widget() && c->widget()->isVisibleTo(f.window())) r |= c->widget()->geometry();
            return {area->width() - (r.x() + r.width()), bottom - (r.y() + r.height())};
        };
        const auto say = [&](const QString& state, QPoint have, QPoint want) {
            if (placement_only_) return;
            if (std::abs(have.x() - want.x()) > 1 || std::abs(have.y() - want.y()) > 1)
                out_ << QStringLiteral("%1%2: %3 ends %4 px from the room's right edge and %5 px from its bottom, "
                                       "not %6 and %7")
                            .arg(what, state, view.Name())
                            .arg(have.x())
                            .arg(have.y())
                            .arg(want.x())
                            .arg(want.y());
        };
        following_.insert(f.Name());
        const QPoint normal = gaps();
        if (gap) say(QString(), normal, *gap);
        f.setWindowState(forms::vbMaximized);
        look(what + QStringLiteral(" maximised"), f, allowed);
        say(QStringLiteral(" maximised"), gaps(), gap.value_or(normal));
        f.setWindowState(forms::vbNormal);
        startup_test::Flush_Events();
        // The user makes the window smaller by dragging its corner, then gives it its size back.
        const QSize before = f.window()->size();
        f.window()->resize(before - QSize(90, 60));
        look(what + QStringLiteral(" made smaller"), f, allowed);
        say(QStringLiteral(" made smaller"), gaps(), gap.value_or(normal));
        f.window()->resize(before);
        startup_test::Flush_Events();
        say(QStringLiteral(" given its size back"), gaps(), gap.value_or(normal));
    }

    // Every box of one line (a bordered label whose text shows on one line, a text box) shows
    // its text in the middle of its height: it sits on neither border.
    void centred_lines(const QString& what, forms::Form& f) {
        for (const QString& p : textink::off_centre_lines(f)) out_ << what + QStringLiteral(": ") + p;
    }

    // The title bar's buttons the window asks the window system for: none beyond what its
    // design allows (a fixed window asks for no maximise button; no control box, no buttons).
    void title_buttons(const QString& what, forms::Form& f, bool minimise, bool maximise, bool close) {
        const Qt::WindowFlags flags = f.window()->windowFlags();
        auto check = [&](Qt::WindowType hint, bool wanted, const char* name) {
            if (bool(flags & hint) != wanted)
                out_ << QStringLiteral("%1: %2 button %3").arg(what, name, wanted ? "missing" : "shown");
        };
        check(Qt::WindowMinimizeButtonHint, minimise, "minimise");
        check(Qt::WindowMaximizeButtonHint, maximise, "maximise");
        check(Qt::WindowCloseButtonHint, close, "close");
        if (!(flags & Qt::CustomizeWindowHint)) out_ << what + QStringLiteral(": the window system's default buttons");
    }

    // The title bar shows the window's title whole: the window is at least as wide as the title's
    // text in a bold font and the room of the bar's icon and buttons (as the message boxes'
    // check reckons it). Looked at on every screen.
    void title_whole(const QString& what, forms::Form& f) {
        QFont font = QApplication::font();
        font.setBold(true);
        const QString title = f.window()->windowTitle();
        const int needs = QFontMetrics(font).horizontalAdvance(title) + 100;
        if (f.window()->width() < needs)
            out_ << QStringLiteral("%1: window %2 px wide for its title \"%3\", which needs %4 px")
                        .arg(what)
                        .arg(f.window()->width())
                        .arg(title)
                        .arg(needs);
    }

    void visit_every_window() {
        testenv::Poll_Stopper stop_polls;  // the status poll of a shown page ends at its next turn
        frmConfig& config = frmConfig_();
        if (edition().RF_Display) visit_rf_display(config);
        visit_configuration_window(config);
        visit_config_owned_windows(config);
        visit_idle_data_window();
        frmInfo2_().show_Closing_Message();
        look("closing notice", frmInfo2_());
        title_buttons("closing notice", frmInfo2_(), false, false, false);
        frmInfo2_().Unload();
        // A window the user can resize has a view that follows it (follow_window).
        for (const QString& name : resizable_)
            if (!following_.contains(name))
                out_ << name + QStringLiteral(": can be resized or maximised, but nothing in it follows the window");
    }

    std::string report() const { return out_.join(QLatin1Char('\n')).toStdString(); }

    // Only where each window lies and what of it can be brought into view: not the texts and
    // controls inside it.
    void placement_only() { placement_only_ = true; }

private:
    void shoot(const QString& what, forms::Form& f) {
        const QString dir = qEnvironmentVariable("KESTRELON_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QString name = QStringLiteral("%1_%2_%3_%4")
                           .arg(startup_test::Edition_Name(edition().kind), language_ == 1 ? "fr" : "en",
                                units_ == 0 ? "metric" : "us", what);
        name.replace(QRegularExpression("[^A-Za-z0-9_]+"), "_");
        if (qEnvironmentVariableIsSet("KESTRELON_SHOTS_SCREEN")) {
            // On a real display with a window manager: the whole screen, title bars included,
            // once the window system has placed and drawn the window.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            f.window()->screen()->grabWindow(0).save(QDir(dir).filePath(name + ".png"));
            return;
        }
        f.window()->grab().save(QDir(dir).filePath(name + ".png"));
    }

    void visit_rf_display(frmConfig& config) {
        frmRFShow& rf = frmRFShow_();
        // The grid is sized from the screen: a window smaller than the screen shows part of it,
        // its other cells lie past the window's edges until it is maximised.
        // picGrid is as large as the cells in use and picGridView clips it: past the view it must
        // be reachable through the grid's scroll bars.
        // Past the view (which fills the room above the status bars: follow_window checks it),
        // the grid is reached through its scroll bars.
        const auto scrolled = [&rf](const QString& p) {
            if (!p.startsWith("picGrid:") || !p.contains("sticks out of picGridView")) return false;
            const QRect grid = rf.picGrid->widget()->geometry(), view = rf.picGridView->widget()->rect();
            return (grid.bottom() <= view.bottom() || rf.vsbGrid->Visible()) &&
                   (grid.right() <= view.right() || rf.hsbGrid->Visible());
        };
        opens_as_large_as_the_screen_allows("RF display", rf, QSize(1192, 683));
        look("RF display", rf, scrolled);
        // Made narrower than its status bars need in their smallest font by the user, the window
        // cuts their last panels (maximised, as opened, they show whole).
        const auto narrowed = [&rf, &scrolled](const QString& p) {
            static const QRegularExpression panel(QStringLiteral(R"(^staRFShow\(\d\): panel \d+ ".*" needs \d+ px, has )"));
            return scrolled(p) || (rf.window()->width() < rf.Status_Bars_Width(true) / 15 && panel.match(p).hasMatch());
        };
        follow_window("RF display", rf, *rf.picGridView, {&rf.vsbGrid.get(), &rf.hsbGrid.get()}, QPoint(0, 0), narrowed);
        rf.Open_Search_Box();
        look("vehicle search", frmInputBox_());
        title_buttons("vehicle search", frmInputBox_(), false, false, false);
        frmInputBox_().Unload();
        rf.mnuRFShow_Click(6);
        look("vehicle administration", frmVehAdmin_());
        frmVehAdmin_().Unload();
        rf.mnuRFShow_Click(3);
        frmPassword& pwd = frmPassword_();
        look("password", pwd);
        title_whole("password", pwd);
        QTest::keyClicks(pwd.txtPassword(0).widget(), QStringLiteral("mirt"));
        pwd.cmdOK(0).press();
        startup_test::Flush_Events();
        if (!config.Visible()) out_ << QStringLiteral("configuration window: not opened by the access code");
    }

    // A window as the program first shows it: as large as `design` (its inside, pixels) where the
    // screen has room for that with a title bar and borders, else as large as the screen allows.
    void opens_as_large_as_the_screen_allows(const QString& what, forms::Form& f, QSize design) {
        QWidget* window = f.window();
        const QSize room = window->screen()->availableGeometry().size().shrunkBy(Title_Room);
        const QSize want = design.boundedTo(room), have = window->size();
        if (have.width() < want.width() - 2 || have.height() < want.height() - 2)
            out_ << QStringLiteral("%1: opens at %2x%3, not %4x%5 (as large as the screen allows, up to %6x%7)")
                        .arg(what)
                        .arg(have.width())
                        .arg(have.height())
                        .arg(want.width())
                        .arg(want.height())
                        .arg(design.width())
                        .arg(design.height());
    }

    // The configuration window: on a screen too short for it, its page scrolls under the status
    // bars (the scroll bar at its right), so a control may run past the bottom edge, but no
    // further to the sides; the status bars stay at the window's bottom, whole.
    void look_config(const QString& what, frmConfig& config) {
        const bool scrolls = config.fsbConfig->Visible();
        look(what, config, [scrolls](const QString& p) {
            static const QRegularExpression geometry(
                QStringLiteral(R"(\((-?\d+),(-?\d+) (\d+)x(\d+)\) sticks out of the window \((\d+)x(\d+)\))"));
            const QRegularExpressionMatch m = geometry.match(p);
            if (!scrolls || !m.hasMatch()) return false;
            const int x = m.captured(1).toInt(), y = m.captured(2).toInt(), w = m.captured(3).toInt();
            return x >= 0 && y >= 0 && x + w <= m.captured(5).toInt() && y < m.captured(6).toInt();
        });
        status_bars_at_bottom(what, config);
        // A page taller than the window scrolls, with the configuration window's own scroll bar
        // (the standard screen) or the window's (a screen that scrolls whole): the status bars
        // stay whole at its bottom wherever the user moves the page, to its end and back, with
        // the scroll bar or with the mouse wheel over it, and the page's end comes into view.
        if (config.fsbConfig->Visible()) {
            auto* bar = qobject_cast<QScrollBar*>(config.fsbConfig->widget());
            scroll_page(what, config, bar, bar);
        }
        if (QAbstractScrollArea* scroller = scroller_of(config); scroller && scroller->verticalScrollBar()->maximum() > 0) {
            scroll_page(what, config, scroller->verticalScrollBar(), scroller->viewport());
            const QWidget* client = config.client_area();
            scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
            startup_test::Flush_Events();
            if (client->mapTo(config.window(), QPoint(0, client->height())).y() > config.window()->height())
                out_ << what + QStringLiteral(", scrolled to its end: the page's end not in view");
            scroller->verticalScrollBar()->setValue(0);
            startup_test::Flush_Events();
        }
    }

    // Moves the page as a user does, with `bar` (to its end, then back to its top) and with the
    // mouse wheel over `wheel_target` (down to the end, then up to the top), and looks at the
    // status bars at each stop.
    void scroll_page(const QString& what, frmConfig& config, QScrollBar* bar, QWidget* wheel_target) {
        if (!bar || bar->maximum() <= bar->minimum()) return;
        const auto stop = [&](const QString& where) {
            startup_test::Flush_Events();
            status_bars_at_bottom(what + where, config);
        };
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        stop(QStringLiteral(", scrolled to its end"));
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        stop(QStringLiteral(", scrolled to its end and back"));
        const auto roll = [&](int delta, int until) {
            for (int turn = 0; turn < 200 && bar->value() != until; ++turn) {
                const QPointF at(wheel_target->width() / 2.0, wheel_target->height() / 2.0);
                QWheelEvent wheel(at, wheel_target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(wheel_target, &wheel);
                startup_test::Flush_Events();
            }
        };
        roll(-120, bar->maximum());
        stop(QStringLiteral(", wheeled to its end"));
        roll(120, bar->minimum());
        stop(QStringLiteral(", wheeled to its end and back"));
    }

    // The page's buttons (the transfers' and the application panel's) lie whole in the part of
    // the window in view, above its status bars, as the page is now.
    void page_buttons_in_view(const QString& what, frmConfig& config) {
        QWidget* window = config.window();
        QAbstractScrollArea* scroller = scroller_of(config);
        QWidget* view_port = scroller ? scroller->viewport() : config.client_area()->parentWidget();
        QRect seen = QRect(view_port->mapTo(window, QPoint(0, 0)), view_port->size()) & window->rect();
        for (forms::StatusBar* bar : {&config.staKrx.get(), &config.staTitle.get()})
            if (QWidget* b = bar->widget(); b && b->isVisibleTo(window)) seen.setBottom(std::min(seen.bottom(), b->mapTo(window, QPoint(0, 0)).y() - 1));
        for (forms::CommandButton* button : {&config.cmdDownload.get(), &config.cmdUpload.get(), &config.cmdAppMode.get()}) {
            QWidget* b = button->widget();
            if (!b || !b->isVisibleTo(window)) continue;
            const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
            if (!seen.contains(r))
                out_ << what + QStringLiteral(": %1 (%2) not in view above the status bars (%3)")
                                   .arg(button->Name(), boxfit::rect_text(r), boxfit::rect_text(seen));
        }
    }

    // The status bars are shown whole at the window's bottom, with nothing of the window drawn
    // over them.
    void status_bars_at_bottom(const QString& what, frmConfig& config) {
        QWidget* window = config.window();
        for (forms::StatusBar* bar : {&config.staKrx.get(), &config.staTitle.get()}) {
            QWidget* b = bar->widget();
            const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
            if (!b->isVisibleTo(window) || !window->rect().contains(r) || r.bottom() < window->height() - 2 * b->height()) {
                out_ << what + QStringLiteral(": %1 (%2, %3) not at the bottom of the window (%4x%5)")
                                   .arg(bar->Name(), b->isVisibleTo(window) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                        boxfit::rect_text(r))
                                   .arg(window->width())
                                   .arg(window->height());
                continue;
            }
            for (int x = r.left() + 2; x < r.right(); x += 40) {
                QWidget* over = window->childAt(QPoint(x, r.center().y()));
                if (over && over != b && !b->isAncestorOf(over)) {
                    out_ << what + QStringLiteral(": %1 covered by %2 at x %3")
                                       .arg(bar->Name(), over->objectName().isEmpty() ? QString::fromLatin1(over->metaObject()->className())
                                                                                    : over->objectName())
                                       .arg(x);
                    break;
                }
            }
        }
    }

    static QAbstractScrollArea* scroller_of(forms::Form& f) {
        for (QWidget* p = f.client_area()->parentWidget(); p && p != f.window(); p = p->parentWidget())
            if (auto* s = qobject_cast<QAbstractScrollArea*>(p)) return s;
        return nullptr;
    }

    void visit_tabs(frmConfig& config, const QString& view) {
        for (int tab = 1; tab <= config.tabConfig->TabCount(); ++tab) {
            config.tabConfig->setSelectedIndex(tab);
            cFormProcess().Analyze_Config_Selection();
            const QString what = QStringLiteral("configuration window%1, tab %2 (%3)")
                                     .arg(view)
                                     .arg(tab)
                                     .arg(config.tabConfig->Tabs(tab).Caption());
            startup_test::Flush_Events();
            page_buttons_in_view(what, config);
            look_config(what, config);
        }
    }

    // The auxiliary page's option frames that an output's function opens, each as a user opens it
    // (the function picked in the output's list), then the output given its function back. The
    // texts of each frame are looked at on every screen (a frame is as wide on each).
    void visit_option_frames(frmConfig& config) {
        constexpr int Aux_Tab = 4, Output = 1;
        const struct {
            const char* name;
            int function;
            forms::Control* frame;
        } frames[] = {
            {"deactivation timer", 12, FormCtrl1().fraTMRDelay},
        };
        if (config.tabConfig->TabCount() < Aux_Tab || !config.cboOUT.exists(Output)) return;
        config.tabConfig->setSelectedIndex(Aux_Tab);
        cFormProcess().Analyze_Config_Selection();
        forms::ComboBox& list = config.cboOUT(Output);
        const int before = list.ListIndex();
        for (const auto& fr : frames) {
            const QString what = QStringLiteral("configuration window, tab %1, %2 frame").arg(Aux_Tab).arg(fr.name);
            list.setListIndex(fr.function);
            startup_test::Flush_Events();
            if (!fr.frame || !fr.frame->Visible()) {
                out_ << what + QStringLiteral(": not shown");
                continue;
            }
            look_config(what, config);
            if (placement_only_) {
                // The frame and the controls in it, as the layout check names them.
                QSet<QString> inside;
                for (forms::Control* c : config.Controls()) {
                    QWidget* w = c->widget();
                    if (!w || (w != fr.frame->widget() && !fr.frame->widget()->isAncestorOf(w))) continue;
                    inside.insert(c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name());
                }
                for (const QString& p : layoutcheck::problems(config))
                    if (inside.contains(p.section(QStringLiteral(": "), 0, 0))) out_ << what + QStringLiteral(": ") + p;
            }
        }
        list.setListIndex(before);
        startup_test::Flush_Events();
    }

    // Connecter (its download answered OK), Déconnecter and Connecter again, as a user who had
    // scrolled the general page to its end: the page's buttons stay in view above the status
    // bars. The live readings end at their next turn (the Poll_Stopper), the link kept.
    void reconnect(frmConfig& config) {
        // (The RF edition connects from its RF display.)
        if (edition().RF_Display || !config.mnuConnect->Visible() || !config.mnuConnect->Enabled()) return;
        config.tabConfig->setSelectedIndex(1);
        cFormProcess().Analyze_Config_Selection();
        if (config.fsbConfig->Visible()) config.fsbConfig->setValue(config.fsbConfig->Max());
        startup_test::Flush_Events();
        config.mnuConnect_Click();
        startup_test::Flush_Events();
        if (Program_State.Connected == vb::False) {
            out_ << QStringLiteral("configuration window: the module simulator not connected");
            return;
        }
        page_buttons_in_view(QStringLiteral("configuration window, connected"), config);
        status_bars_at_bottom(QStringLiteral("configuration window, connected"), config);
        config.mnuConnect_Click();
        config.mnuConnect_Click();
        startup_test::Flush_Events();
        page_buttons_in_view(QStringLiteral("configuration window, connected again"), config);
        status_bars_at_bottom(QStringLiteral("configuration window, connected again"), config);
        if (Program_State.Connected != vb::False) config.mnuConnect_Click();
        startup_test::Flush_Events();
    }

    // On a screen shorter than the page (the room the screen gives the window made smaller than
    // the reading panel's bottom), the page scrolls under the status bars, which stay whole at
    // the window's bottom wherever it is moved.
    void on_a_shorter_screen(frmConfig& config) {
        clsFormCtrl1& c = FormCtrl1();
        const auto saved = c.Screen_Height;
        const double page_bottom = config.fraAllReading->Top() + config.fraAllReading->Height();
        c.Screen_Height = [page_bottom] { return page_bottom * 0.8; };
        c.Show_Standard_Config();
        cFormProcess().Analyze_Config_Selection();
        const QString what = QStringLiteral("configuration window on a shorter screen");
        startup_test::Flush_Events();
        status_bars_at_bottom(what, config);
        if (config.fsbConfig->Visible()) {
            auto* bar = qobject_cast<QScrollBar*>(config.fsbConfig->widget());
            scroll_page(what, config, bar, bar);
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
        } else {
            out_ << what + QStringLiteral(": no scroll bar");
        }
        c.Screen_Height = saved;
        c.Show_Standard_Config();
        cFormProcess().Analyze_Config_Selection();
        startup_test::Flush_Events();
    }

    void visit_configuration_window(frmConfig& config) {
        // Shorter than its page, the window takes the whole height the screen gives it.
        if (config.fsbConfig->Visible()) {
            QWidget* window = config.window();
            const int room = window->screen()->availableGeometry().height() - Title_Room.top() - Title_Room.bottom();
            if (window->height() < room - 2)
                out_ << QStringLiteral("configuration window: %1 px high, though its page scrolls and the screen gives it %2 px")
                            .arg(window->height())
                            .arg(room);
        }
        visit_tabs(config, QString());
        visit_option_frames(config);
        reconnect(config);
        on_a_shorter_screen(config);
        if (edition().Charger_Preset) {  // the quick edition's other view
            config.mnuViewMode_Click(0);
            visit_tabs(config, QStringLiteral(" (other view)"));
            config.mnuViewMode_Click(0);
        }
        // The partner charger screen (priority mode), and back: where the window lies (its texts
        // are not looked at here).
        if (placement_only_) {
            config.mnuPriorityMode_Click();
            look_config("configuration window, charger screen", config);
            config.mnuPriorityMode_Click();
            look_config("configuration window, back from the charger screen", config);
        }
        config.tabConfig->setSelectedIndex(1);
        cFormProcess().Analyze_Config_Selection();
        // A language change lays the window out again: the other language, then back.
        config.mnuLangue_Click(language_ == 1 ? 0 : 1);
        look_config("configuration window after a language change", config);
        config.mnuLangue_Click(language_);
        look_config("configuration window after changing the language back", config);
    }

    void visit_config_owned_windows(frmConfig& config) {
        config.mnuStatus_Click();
        look("module status", frmStatus_());
        frmStatus_().Unload();
        for (int kind = 0; kind <= 4; ++kind) {
            config.mnuTermCalib_Click(kind);  // 3, the multiplex calibration: its menu entry is hidden
            look(QStringLiteral("calibration %1").arg(kind), frmInput_());
            frmInput_().Unload();
        }
        config.mnuInstallDate_Click();
        look("installation date", frmInput_());
        frmInput_().Unload();
        config.mnuList_Click();
        look("parameter list", frmPreview_());
        follow_window("parameter list", frmPreview_(), *frmPreview_().lstParams, {}, QPoint(0, 0));
        frmPreview_().Unload();
        config.mnuInterface_Click(0);
        look("hardware terminal", frmInterface_());
        frmInterface_().Unload();
        config.mnuInterface_Click(1);
        look("communication terminal", frmCommInterface_());
        frmCommInterface_().Unload();
        config.mnuRFApplicaton_Click();
        look("RF address", frmAddressProg_());
        title_buttons("RF address", frmAddressProg_(), true, false, true);
        frmAddressProg_().Unload();
        config.mnuFileFTP_Click();
        look("file transfer", frmFTP_());
        frmFTP_().Unload();
        // The password dialog's other panels: the user folder, the server login, the partner
        // panel with its mode choice.
        for (int panel : {1, 2}) {
            frmPassword_().Show(forms::vbModeless, &config);
            frmPassword_().show_PWD_Interface(static_cast<vb::Byte>(panel));
            frmPassword_().Centre_On(&config);
            look(QStringLiteral("password, panel %1").arg(panel), frmPassword_());
            title_whole(QStringLiteral("password, panel %1").arg(panel), frmPassword_());
            frmPassword_().Unload();
        }
        server_openers::Open_Partner_Panel(&config);
        look("password, partner panel", frmPassword_());
        frmPassword_().Unload();
        // The remote file chooser and the web login page (the browser is not started).
        frmFTPFiles_().Centre_On(&config);
        frmFTPFiles_().Show(forms::vbModeless, &config);
        look("remote file chooser", frmFTPFiles_());
        frmFTPFiles_().Unload();
        {
            auto& open_url = frmWEBLogin::Open_Url();
            const auto saved = open_url;
            open_url = [](const QUrl&) { return true; };
            server_openers::Open_Web_Login(&config);
            look("web login", frmWEBLogin_());
            follow_window("web login", frmWEBLogin_(), *frmWEBLogin_().wbrFTPLogin, {}, QPoint(0, 0));
            frmWEBLogin_().Unload();
            open_url = saved;
        }
        config.mnuFirmwareUpgrade_Click();
        look("firmware", frmFWLoad_());
        title_buttons("firmware", frmFWLoad_(), false, false, true);
        frmFWLoad_().Unload();
    }

    void visit_idle_data_window() {
        const QString path = Write_Idle_File();
        Analyse_Idle_Menu_Click();
        frmData& data = frmData_();
        look("idle data (empty)", data);
        DataProcess().Plot_State.File_Name = path;
        DataProcess().Open_Idle_Data_File(path, false);
        look("idle data", data);
        data.chkPlotChart->setValue(1);
        look("idle data with chart", data);
        // The chart and its options, whatever the screen's width, can be brought into view.
        for (forms::Control* c : std::initializer_list<forms::Control*>{&data.fraPlotOptions.get(), &data.fraTimeUnit.get(),
                                                                       &data.chIdleTime.get()})
            if (!data.client_area()->rect().contains(c->widget()->geometry()))
                out_ << QStringLiteral("idle data with chart: %1 (%2) outside the window's client area (%3x%4)")
                            .arg(c->Name(), boxfit::rect_text(c->widget()->geometry()))
                            .arg(data.client_area()->width())
                            .arg(data.client_area()->height());
        data.chkPlotOtherPage->setValue(1);
        if (forms::instance_exists<frmChart>()) {
            look("chart", frmChart_());
            follow_window("chart", frmChart_(), *frmChart_().chIdleTime);
        }
        data.Unload();
    }

    startup_test::Edition_Scope scope_;
    int language_, units_;
    std::unique_ptr<modsim::SimRunner> sim_;
    forms::ScriptedAnswerer answers_;
    QStringList out_;
    QSet<QString> resizable_, following_;
    bool placement_only_ = false;
};

}  // namespace layoutsweep
