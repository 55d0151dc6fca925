// Every message box fits the screen whatever its text: each numbered message, its "%n" filled
// with the longest text the program puts there and with a far longer one, and the boxes the
// program shows outside the numbered messages, in French and English, over the configuration
// window as the program places them. Its frame lies inside the screen's available area with room
// for a title bar, its buttons are in view, its prompt is held whole (scrolling when it is taller
// than the screen), and a box that fits where it is placed stays there. Where the screen has the
// room, a box is as wide as its title needs and breaks none of the lines its text writes whole.
// Run on a wide and on a short screen (see CMakeLists.txt).
#include "forms/box_fit.h"
#include "layout_sweep.h"

#include "idle_data/clsProcessNewExcel_texts.h"
#include "idle_data/vehadmin_texts.h"
#include "link/clsDULoad.h"
#include "shell/event_guard.h"
#include "shell/message_box_placement_port.h"
#include "shell/modErrInfo.h"
#include "shell/modShell.h"
#include "texts/block_words.h"
#include "texts/message_table.h"
#include "texts/parameter_words.h"
#include "texts/text_tables.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QWindow>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cmath>
#include <map>

namespace {

using layoutsweep::Sweep;

// The real boxes, not the sweep's scripted answers, for the scope.
class Real_Boxes {
public:
    Real_Boxes() : saved_(forms::dialog_answerer()) { forms::set_dialog_answerer(nullptr); }
    ~Real_Boxes() { forms::set_dialog_answerer(saved_); }

private:
    forms::DialogAnswerer* saved_;
};

// What the box showed, looked at while it was open.
struct Seen {
    bool opened = false;
    QStringList problems;
    QPoint at;   // the frame's top-left
    QSize size;  // the frame's
};

// Watches the message boxes the window system is asked to show: where each one's frame is when
// its window is first shown, and every move or resize of it from then on while it is open. A
// window manager places a window as it maps it; a box changed while it frames it may end where
// no one asked (seen at the screen's top-left corner with its title bar above the screen), so
// a box is placed and sized whole before it is shown, and left as it is while it is open.
class First_Show_Watch : public QObject {
public:
    First_Show_Watch() { qApp->installEventFilter(this); }
    ~First_Show_Watch() override { qApp->removeEventFilter(this); }
    // What went wrong with the box shown since the last call (none shown: nothing).
    QStringList take_problems() {
        QStringList out = problems_;
        if (box_ && !first_.isValid()) out << QStringLiteral("its window never shown");
        problems_.clear();
        box_ = nullptr;
        first_ = QRect();
        return out;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWindowType()) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || box->windowHandle() != o) continue;
                box_ = box;
                first_ = box->frameGeometry();
                const QRect avail = box->screen()->availableGeometry();
                // The frame, and above it the room of a window manager's title bar (the offscreen
                // platform draws only a thin frame), lie inside the available area.
                const QRect room = first_.adjusted(0, 2 * boxfit::Frame_Side - boxfit::Frame_Room, 0, 0);
                if (!avail.contains(room))
                    problems_ << QStringLiteral("first shown with its frame at %1: it and a title bar above it (%2) not inside the available area %3")
                                     .arg(boxfit::rect_text(first_), boxfit::rect_text(room), boxfit::rect_text(avail));
            }
        } else if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && o == box_ && first_.isValid() &&
                   box_->isVisible() && box_->frameGeometry() != first_) {
            problems_ << QStringLiteral("%1 while open: from %2 to %3")
                             .arg(e->type() == QEvent::Move ? QStringLiteral("moved") : QStringLiteral("resized"),
                                  boxfit::rect_text(first_), boxfit::rect_text(box_->frameGeometry()));
        }
        return false;
    }

private:
    QPointer<QMessageBox> box_;
    QRect first_;
    QStringList problems_;
};

// The least width a window manager's title bar needs for `title`: its text in a bold font and
// room for the bar's buttons.
int title_needs(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 100;
}

// What keeps a box from being as wide as its title and the lines of its prompt, where the
// screen has room for them: the title cut, a line of `prompt` (LF between lines) broken.
QStringList width_problems(QMessageBox& box, const QString& prompt) {
    QStringList out;
    const int room = box.screen()->availableGeometry().width() - 2 * boxfit::Frame_Side;
    const int title = title_needs(box.windowTitle());
    if (title <= room && box.width() < title)
        out << QStringLiteral("box %1 px wide for a title that needs %2 px").arg(box.width()).arg(title);
    // The width the prompt's lines have: the label's, or the text view's when the prompt scrolls.
    int lines_width = 0;
    QFont font;
    // Whether a line of the prompt breaks in that width: the label lays its text out word by
    // word in its inside (as its painting does), to the fraction of a pixel.
    std::function<bool(const QString&)> breaks;
    if (auto* view = box.findChild<QTextEdit*>(); view && view->isVisible()) {
        lines_width = view->viewport()->width() - 2 * static_cast<int>(std::ceil(view->document()->documentMargin()));
        font = view->document()->defaultFont();
        breaks = [&font, &lines_width](const QString& line) { return QFontMetrics(font).horizontalAdvance(line) > lines_width; };
    } else if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); label && label->isVisible()) {
        lines_width = label->contentsRect().width() - 2 * label->margin();
        font = label->font();
        const int align = static_cast<int>(label->alignment());
        breaks = [&font, &lines_width, align](const QString& line) {
            const QFontMetrics metrics(font);
            const QRect laid = metrics.boundingRect(QRect(0, 0, lines_width, 100000), Qt::TextWordWrap | align, line);
            return laid.height() > metrics.height() + metrics.leading() / 2 + 1;
        };
    } else {
        return out;
    }
    // What the box takes beside its lines (icon, margins, a scroll bar).
    const int beside = box.width() - lines_width;
    const QFontMetrics metrics(font);
    const QStringList lines = prompt.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int needs = metrics.horizontalAdvance(lines[k]);
        if (!lines[k].trimmed().isEmpty() && breaks(lines[k]) && needs + beside <= room)
            out << QStringLiteral("line %1 (%2 px) broken in %3 px although the screen has room: \"%4\"")
                       .arg(k + 1)
                       .arg(needs)
                       .arg(lines_width)
                       .arg(lines[k].left(60));
    }
    return out;
}

// Runs `show` (which opens one box), looks at the box once it is open and closes it with its
// first button.
Seen look_at_box(const QString& prompt, const std::function<void()>& show) {
    Seen seen;
    QString shown = prompt;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, shown, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->stop();
        timer->deleteLater();
        seen.opened = true;
        seen.problems = boxfit::problems(*box, shown) + width_problems(*box, shown);
        seen.at = box->frameGeometry().topLeft();
        seen.size = box->frameGeometry().size();
        box->buttons().front()->click();
    });
    timer->start();
    First_Show_Watch watch;
    show();
    if (!seen.opened) delete timer;  // no box came
    seen.problems << watch.take_problems();
    return seen;
}

// A text far longer than any the program puts in a box: many lines, long lines, and a word no
// line can hold.
QString pathological() {
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Ligne %1: une ligne bien plus longue que la boîte n'est large, faite de mots ordinaires qui se "
                                "replient sur plusieurs lignes.")
                     .arg(i);
    lines << QStringLiteral("C:\\") + QStringLiteral("dossier_sans_blanc").repeated(150);
    return lines.join(QStringLiteral("\r\n"));
}

// The longest names of refused parameters: message 140 as a module refusing everything makes it.
QString longest_refusals(bool french) {
    QStringList names;
    for (const texts::Parameter_Words& w : texts::Parameter_Word_Rows())
        names << texts::Parameter_In_Words(QLatin1String(w.mnemonic), texts::Place_Has_Slots(w.place) ? 3 : 0, french);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    names = names.mid(0, Transfer_Result::Refused_Named);
    for (int i = 0; i < 300; ++i) names << QStringLiteral("x");
    return texts::Names_With_More(names, Transfer_Result::Refused_Named, french);
}

// The fills each numbered message's "%n" takes at its longest in practice.
QStringList practical_fills(int number, bool french) {
    QStringList blocks;
    for (const char* b : {"CAL", "HS", "ID", "STA", "AUX", "PO", "AL", "CL", "MTP", "GEN", "RF"})
        blocks << texts::Block_In_Words(QLatin1String(b), french);
    const QString all_blocks = blocks.join(QStringLiteral(", "));
    QStringList counters, amounts;
    for (int k = 0; k < 5; ++k) {
        counters << texts::pick_list(texts::Chart_Idle_Modes, french).at(k);
        amounts << counters.last() + QStringLiteral(" 9999:23:59:59");
    }
    switch (number) {
    case 134: return {all_blocks, all_blocks};
    case 136: return {QStringLiteral("2024-12-31 23:59:59"), amounts.join(QStringLiteral(", "))};
    case 138:
    case 144:
    case 154: return {texts::Relay_Idle_Block_In_Words(4, french)};
    case 139:
    case 155: return {all_blocks, texts::Part_Outcome_In_Words(texts::Relay_Idle_Block_In_Words(4, french), 120, 79, 1, 200, french), all_blocks};
    case 145: return {all_blocks, all_blocks, texts::Part_Outcome_In_Words(texts::Relay_Idle_Block_In_Words(4, french), 120, 79, 1, 200, french), all_blocks};
    case 140: return {longest_refusals(french)};
    case 141: return {counters.join(QStringLiteral("\r\n"))};
    case 153: return {QStringLiteral("WWWWWWWWWWW")};  // a vehicle number of eleven characters
    case 147:
        return {french ? QString::fromUtf8("numéro de véhicule, version du module, date d'installation")
                       : QStringLiteral("vehicle number, module version, installation date")};
    default: return {};
    }
}

QString filled(QString prompt, const QStringList& fills, const QString& otherwise) {
    for (int n = 1; prompt.contains(QStringLiteral("%%1").arg(n)); ++n)
        prompt = prompt.arg(n <= fills.size() ? fills[n - 1] : otherwise);
    return prompt;
}

// A box seen centred on `owner`'s frame (to a pixel), unless the screen's room moved it.
void centred_on(const QString& what, const Seen& seen, const QWidget* owner, QStringList& problems) {
    if (!seen.opened) return;
    const QRect around = owner->frameGeometry();
    const QPoint centred(around.x() + (around.width() - seen.size.width()) / 2, around.y() + (around.height() - seen.size.height()) / 2);
    const QRect room(centred - QPoint(boxfit::Frame_Side, boxfit::Frame_Room - 2 * boxfit::Frame_Side),
                     seen.size + QSize(2 * boxfit::Frame_Side, boxfit::Frame_Room - boxfit::Frame_Side));
    if (!owner->screen()->availableGeometry().contains(room)) return;
    // (The offscreen platform's thin frame may stand a pixel or two off.)
    if (std::abs(seen.at.x() - centred.x()) > 2 || std::abs(seen.at.y() - centred.y()) > 2)
        problems << what + QStringLiteral(": at %1,%2, not centred on its window (%3,%4)")
                               .arg(seen.at.x())
                               .arg(seen.at.y())
                               .arg(centred.x())
                               .arg(centred.y());
}

class MessageBoxes : public startup_test::Flushing_Test<::testing::TestWithParam<int>> {};

TEST_P(MessageBoxes, FitTheScreenWhateverTheirText) {
    const int language = GetParam();
    const bool french = language == 1;
    Sweep sweep(EditionKind::Standard, language, 0);
    ASSERT_TRUE(sweep.start()) << "the program ended during its start-up";
    testenv::Poll_Stopper stop_polls;
    frmConfig& config = frmConfig_();
    ASSERT_TRUE(config.window()->isVisible());
    const Real_Boxes real;
    QStringList problems;
    const auto note = [&](const QString& what, const Seen& seen) {
        if (!seen.opened) problems << what + QStringLiteral(": no box");
        for (const QString& p : seen.problems) problems << what + QStringLiteral(": ") + p;
    };

    // The numbered messages, as the program shows them: centred on the tab strip.
    for (int number = 0; number <= message_table::Last_Number; ++number) {
        const Message_Info m = modErrInfo::Message_For(number, language);
        for (bool extreme : {false, true}) {
            if (extreme && !m.Prompt.contains(QStringLiteral("%1"))) continue;
            Message_Info shown = m;
            shown.Prompt = extreme ? filled(m.Prompt, {}, pathological())
                                   : filled(m.Prompt, practical_fills(number, french), pathological());
            const QString what = QStringLiteral("message %1%2").arg(number).arg(extreme ? " (far longer)" : "");
            const Seen seen = look_at_box(shown.Prompt, [&] { modErrInfo::Display_Message_Box(shown); });
            note(what, seen);
            // A box that fits where the program places it stays there.
            QRect strip;
            ASSERT_TRUE(Message_Box_Placement().Tab_Strip_Screen_Rect(strip));
            const QRect avail = config.window()->screen()->availableGeometry();
            const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
            const QPoint system(primary.x() + (primary.width() - seen.size.width()) / 2,
                                primary.y() + (primary.height() - seen.size.height()) / 2);
            const QPoint placed = modErrInfo::Message_Box_Position(strip, seen.size, system);
            // (With its frame's borders on either side.)
            const QRect room(placed - QPoint(boxfit::Frame_Side, 0),
                             seen.size + QSize(boxfit::Frame_Side + boxfit::Frame_Room, boxfit::Frame_Room));
            if (seen.opened && avail.contains(room) && seen.at != placed)
                problems << what + QStringLiteral(": at %1,%2, moved from %3,%4 although it fits there")
                                       .arg(seen.at.x())
                                       .arg(seen.at.y())
                                       .arg(placed.x())
                                       .arg(placed.y());
        }
    }

    // The boxes outside the numbered messages, with their longest texts.
    const QString long_path = QStringLiteral("/home/a_user_name/") + QStringLiteral("a_folder_of_the_program/").repeated(20) + "tool";
    workbook::Save_Error disk_full;
    disk_full.kind = workbook::Save_Error::Disk_Full;
    disk_full.path = long_path + QStringLiteral(".xlsx");
    const struct {
        const char* what;
        QString prompt;
        int style;
    } plain_boxes[] = {
        {"workbook not saved", Save_Failed_Prompt(language, disk_full), forms::vbCritical},
        {"vehicle list not written",
         vehadmin_texts::Update_Failed_Prompt(language, long_path, vehadmin_texts::Save_Failure::Write_Failed),
         forms::vbExclamation},
        {"vehicle list not saved",
         vehadmin_texts::Save_Failed_Prompt(language, long_path, vehadmin_texts::Save_Failure::Locked),
         forms::vbRetryCancel + forms::vbExclamation},
        {"semicolon refused", vehadmin_texts::Semicolon_Refused_Prompt(language), forms::vbExclamation},
        {"far longer", pathological(), forms::vbYesNoCancel},
    };
    // Without a place of their own they sit centred on the window in front (the configuration
    // window), as far as the screen lets them.
    for (const auto& b : plain_boxes) {
        const QString what = QLatin1String(b.what);
        const Seen seen = look_at_box(b.prompt, [&] { forms::MsgBox(b.prompt, b.style); });
        note(what, seen);
        centred_on(what, seen, config.window(), problems);
    }
    // With the configuration window hidden, a numbered message goes on the window the user has in
    // front, not where the hidden window's tab strip would be.
    {
        config.Hide();
        QWidget front;
        front.setWindowTitle(QStringLiteral("front"));
        front.resize(420, 300);
        front.move(700, 300);
        front.show();
        front.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &front; }, 5000));
        const Message_Info m = modErrInfo::Message_For(12, language);
        const Seen seen = look_at_box(m.Prompt, [&] { modErrInfo::Display_Message_Box(m); });
        note("message 12 over another window", seen);
        centred_on("message 12 over another window", seen, &front, problems);
        front.hide();
        config.Show();
    }
    // Through the routines that show them: a run-time error no handler trapped, a tool that
    // cannot be started.
    const QString error = pathological();
    note("run-time error", look_at_box((french ? QStringLiteral("Erreur d'exécution 7000: ") : QStringLiteral("Run-time error 7000: ")) + error, [&] {
             event_guard::Deliver([&]() -> bool { vb::raise(7000, error); });
         }));
    note("tool not started",
         look_at_box((french ? QStringLiteral("Impossible de démarrer le programme:\r\n") : QStringLiteral("The program could not be started:\r\n")) +
                         QDir::toNativeSeparators(long_path),
                     [&] { modShell::Shell_And_Wait(long_path); }));
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MessageBoxes, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 1 ? "French" : "English"; });

}  // namespace
