#include "platform/forms/dialogs.h"

#include "platform/forms/app_title.h"
#include "platform/forms/form.h"
#include "platform/globals.h"
#include "platform/lifetime.h"
#include "platform/runtime/vb.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QStyle>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

namespace forms {

void Use_Dialog_Language(bool french) {
    static std::unique_ptr<QTranslator> installed;
    if (!QCoreApplication::instance()) return;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (!french) return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        installed = std::move(translator);
}

namespace {

DialogAnswerer*& g_answerer() {
    static DialogAnswerer* a = nullptr;
    return a;
}

// The buttons of each VB button set, as VB return codes, in order.
std::vector<int> button_set(int style) {
    switch (style & 0xF) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QMessageBox::StandardButton qt_button(int code) {
    switch (code) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int vb_code(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return 0;
    }
}

// VB line breaks (CR LF, or a lone CR) -> LF.
QString display_text(const QString& s) {
    QString t = s;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

GlobalReset reset_answerer([] { g_answerer() = nullptr; });

// The room a window manager's frame takes around a box: a title bar above and a border around.
// The box is placed before it is framed, so its frame's own size is not known then.
constexpr QMargins Frame_Room{8, 40, 8, 8};

// The available area of the screen at `at` (the box's screen, or the primary one, when none is).
QRect available_area(const QWidget& w, const QPoint& at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = w.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What a window manager's title bar takes beside its title's text: the window's icon and its
// buttons, with their gaps.
constexpr int Title_Bar_Controls = 140;

// The width the title bar needs to show `title` whole: its text in a bold title font (no
// smaller than the box's own) and the bar's icon and buttons.
int Title_Width(const QWidget& box, const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (font.pointSizeF() > 0 && box.font().pointSizeF() > font.pointSizeF()) font.setPointSizeF(box.font().pointSizeF());
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + Title_Bar_Controls;
}

// The width in which the widest of the lines `text` writes (LF between them) lays out whole in
// `font`: its advance to the fraction of a pixel, rounded up (a label breaks a line whose words
// need a fraction more than its width).
int Widest_Line(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return static_cast<int>(std::ceil(widest));
}

// Beyond the widest line, a label is given a little room, so that its last word never sits alone
// on a line of its own for want of a pixel.
constexpr int Line_Slack = 4;

// A message box that keeps to the room of its screen: it is at least as wide as its title needs
// and as each line of its prompt needs, as far as the screen's room goes (a line is broken only
// where it is wider than the screen allows); a prompt still too big for the room is shown in a
// text view that wraps and scrolls, so that the title bar and the buttons stay on the screen.
// Once fitted, its size is fixed: Qt's message box would size itself to its text again as it
// is shown and at each layout request, and a window resized while a window manager frames it
// may be put where no one asked (seen at the screen's top-left corner, its title bar above
// the screen).
class Fitted_Box final : public QMessageBox {
public:
    // Makes the box, sized to its text, fit `area` with its frame, and fixes that size.
    void Fit(const QRect& area) {
        const QSize room = area.size().shrunkBy(Frame_Room);
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QSize wanted = Widened(room.width(), label);
        if (wanted.height() <= room.height() && wanted.width() <= room.width()) {
            fitted_ = wanted;
            Keep_Fitted();
            return;
        }
        int width = wanted.width();
        // Only narrower than it wanted, the label may still hold its text in its height.
        const int narrower = std::max(0, wanted.width() - room.width());
        const bool label_holds = label && wanted.height() <= room.height() &&
                                 (label->hasHeightForWidth() ? label->heightForWidth(label->width() - narrower) <= label->height()
                                                             : label->sizeHint().width() <= label->width() - narrower);
        if (label && !label_holds && layout()) {
            auto* view = new QTextEdit;
            view->setReadOnly(true);
            view->setFrameShape(QFrame::NoFrame);
            view->setFocusPolicy(Qt::NoFocus);  // Enter and Escape stay the buttons'
            view->setTextInteractionFlags(Qt::TextSelectableByMouse);
            view->setLineWrapMode(QTextEdit::WidgetWidth);
            view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->viewport()->setAutoFillBackground(false);  // on the box's own background
            view->setPlainText(label->text());
            if (layout()->replaceWidget(label, view)) {
                label->hide();  // it keeps the prompt as the box's text
                // The scroll bar and the view's margins take their width beside the text
                // rather than from it.
                width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) +
                         2 * static_cast<int>(std::ceil(view->document()->documentMargin()));
            } else {
                delete view;
            }
        }
        fitted_ = QSize(std::min(width, room.width()), std::min(wanted.height(), room.height()));
        Keep_Fitted();
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::LayoutRequest || !fitted_.isValid()) return QMessageBox::event(e);
        // The layout follows the fixed size (the message box's own handler would size the box
        // to its text again).
        const bool done = QDialog::event(e);
        Keep_Fitted();
        return done;
    }
    void showEvent(QShowEvent* e) override {
        if (!fitted_.isValid()) {
            QMessageBox::showEvent(e);  // the first, unseen show: the box sizes itself to its text
            return;
        }
        // Shown on the screen at the size and place given, which nothing changes while the window
        // system maps it. (The first show set the escape button and the box's own size.)
        QDialog::showEvent(e);
#if QT_CONFIG(accessibility)
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
#endif
        Keep_Fitted();
    }

private:
    // The box's own size made wide enough for its title and for the widest line of its prompt,
    // no wider than `room_width` (nor narrower than the box made itself), and as high as its
    // layout then needs.
    QSize Widened(int room_width, QLabel* label) {
        int width = size().width();
        int wanted = std::max(width, Title_Width(*this, windowTitle()));
        if (label) {
            // The label's text lies inside its contents margins (and its frame), its margin and
            // its indent.
            const int lines = Widest_Line(label->font(), label->text()) + Line_Slack + 2 * label->margin() +
                              std::max(0, label->indent()) + (label->width() - label->contentsRect().width());
            wanted = std::max(wanted, width + lines - label->width());
        }
        wanted = std::max(width, std::min(wanted, room_width));
        if (wanted == width || !layout()) return size();
        layout()->activate();
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted)
                                                         : layout()->totalMinimumSize().height();
        return QSize(wanted, std::max(height, layout()->totalMinimumSize().height()));
    }

    void Keep_Fitted() {
        setFixedSize(fitted_);
        layout()->activate();
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    QSize fitted_;  // invalid until fitted: the box then sizes itself to its text
};

// The top-left of a box of `size` moved as little as needed to lie inside `area`.
QPoint inside(const QRect& area, const QSize& size, QPoint at) {
    at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - size.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - size.height())));
    return at;
}

}  // namespace

void set_dialog_answerer(DialogAnswerer* a) { g_answerer() = a; }
DialogAnswerer* dialog_answerer() { return g_answerer(); }

// ---- MsgBox ---------------------------------------------------------------------------------

int MsgBox(const QString& prompt, int style, const QString& title, const BoxPlacement& place) {
    if (DialogAnswerer* a = g_answerer()) return a->msgbox(MsgBoxCall{prompt, style, title});

    Fitted_Box box;
    box.setWindowTitle(title.isEmpty() ? App_Title() : title);
    box.setText(display_text(prompt));
    box.setTextFormat(Qt::PlainText);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const std::vector<int> set = button_set(style);
    std::vector<QAbstractButton*> buttons;
    for (int code : set) buttons.push_back(box.addButton(qt_button(code)));
    const size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (auto* b = qobject_cast<QPushButton*>(buttons[def < buttons.size() ? def : 0])) box.setDefaultButton(b);
    // Escape and the close box: OK alone answers OK, a set with Cancel answers Cancel; the
    // others cannot be closed that way.
    int escape_code = 0;
    if (set.size() == 1) escape_code = vbOK;
    for (int code : set)
        if (code == vbCancel) escape_code = vbCancel;
    if (escape_code) {
        for (size_t i = 0; i < set.size(); ++i)
            if (set[i] == escape_code) box.setEscapeButton(buttons[i]);
    } else {
        box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~Qt::WindowCloseButtonHint);
    }
    box.setWindowModality(Qt::ApplicationModal);
    // The box sizes itself to its text as it is shown: it is shown once away from the screen to
    // learn its size, so that the window system maps it only once, at its size and place.
    box.setAttribute(Qt::WA_DontShowOnScreen, true);
    box.show();
    box.hide();
    box.setAttribute(Qt::WA_DontShowOnScreen, false);
    // The window the box belongs to: the active window (the box is not shown yet), else the
    // program's window activated last.
    const QWidget* owner = QApplication::activeWindow();
    if (!owner || !owner->isVisible()) {
        const Form* form = active_form();
        owner = form ? form->window_if_loaded() : nullptr;
        if (owner && !owner->isVisible()) owner = nullptr;
    }
    box.Fit(available_area(box, owner ? owner->frameGeometry().center() : box.geometry().center()));
    // Not framed yet, the box is placed by its inside: its frame's room goes around it.
    const QSize size = box.size();
    QPoint at;
    if (place) {
        at = place(box.frameGeometry().size());
    } else {
        // Centred on its owner, else on the screen's available area.
        const QRect around = owner ? owner->frameGeometry()
                                   : available_area(box, box.geometry().center()).marginsRemoved(Frame_Room);
        at = QPoint(around.x() + (around.width() - size.width()) / 2, around.y() + (around.height() - size.height()) / 2);
    }
    // Wherever it was meant to go, the whole box (title bar, buttons) stays on the screen.
    const QRect area = available_area(box, at + QPoint(size.width() / 2, size.height() / 2));
    box.move(inside(area.marginsRemoved(Frame_Room), size, at));
    {
        const lifetime::Busy_Scope busy;  // a modal loop: releases wait until it ends
        box.exec();
    }
    const int code = vb_code(box.standardButton(box.clickedButton()));
    if (code) return code;
    return escape_code ? escape_code : set.front();
}

// ---- InputBox -------------------------------------------------------------------------------

QString InputBox(const QString& prompt, const QString& title, const QString& default_text, double x_twips,
                 double y_twips, bool* cancelled) {
    std::optional<QString> answer;
    if (DialogAnswerer* a = g_answerer()) {
        answer = a->inputbox(InputBoxCall{prompt, title, default_text, x_twips, y_twips});
    } else {
        QInputDialog dlg;
        dlg.setWindowTitle(title.isEmpty() ? App_Title() : title);
        dlg.setLabelText(display_text(prompt));
        dlg.setTextValue(default_text);
        dlg.setWindowModality(Qt::ApplicationModal);
        if (x_twips >= 0 && y_twips >= 0) {
            dlg.show();
            dlg.move(twips_to_px(x_twips), twips_to_px(y_twips));
        }
        const lifetime::Busy_Scope busy;
        if (dlg.exec() == QDialog::Accepted) answer = dlg.textValue();
    }
    if (cancelled) *cancelled = !answer.has_value();
    if (!answer) return QString();
    QString t = *answer;
    if (t.isNull()) t = QLatin1String("");  // an empty answer is not a Cancel
    return t;
}

// ---- CommonDialog ---------------------------------------------------------------------------

CommonDialog::CommonDialog(const Init& i) : Control(i) {}
CommonDialog::CommonDialog() : Control(Init{nullptr, nullptr, QStringLiteral("CommonDialog"), -1, QStringLiteral("MSComDlg.CommonDialog.1"), false}) {}
CommonDialog::~CommonDialog() = default;

QString CommonDialog::FileTitle() const {
    const QString first = file_name_.section(QChar(0), 0, 0);
    return QFileInfo(first).fileName();
}

QStringList CommonDialog::qt_filters(const QString& vb_filter) {
    QStringList out;
    const QStringList parts = vb_filter.split('|');
    static const QRegularExpression trailing_parens(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        pattern.replace(';', ' ');
        desc.remove(trailing_parens);
        out << QStringLiteral("%1 (%2)").arg(desc, pattern);
    }
    return out;
}

QString CommonDialog::With_Default_Extension(const QString& path, const QString& ext) {
    if (ext.isEmpty()) return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) return path;
    // A name ending in a dot has an empty extension: the dot is the extension's own.
    if (name.endsWith(QLatin1Char('.'))) return path + ext;
    // A dot after the name's first character starts an extension of the user's own.
    if (name.lastIndexOf(QLatin1Char('.')) > 0) return path;
    return path + QLatin1Char('.') + ext;
}

bool CommonDialog::ShowOpen() { return show(false); }
bool CommonDialog::ShowSave() { return show(true); }

bool CommonDialog::show(bool save) {
    FileDialogCall call{save, title_, filter_, filter_index_, init_dir_, file_name_, flags_};
    FileDialogAnswer ans;
    if (DialogAnswerer* a = g_answerer()) {
        ans = a->file_dialog(call);
    } else {
        QFileDialog dlg;
        // No title given: the dialog's own "Open" or "Save As", in the program's language.
        if (!title_.isEmpty()) dlg.setWindowTitle(title_);
        dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        const bool multi = (flags_ & cdlOFNAllowMultiselect) != 0;
        if (save)
            dlg.setFileMode(QFileDialog::AnyFile);
        else
            dlg.setFileMode(multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !(flags_ & cdlOFNOverwritePrompt));
        if (save) dlg.setDefaultSuffix(default_ext_);
        const QStringList filters = qt_filters(filter_);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            const int k = std::clamp(filter_index_, 1, static_cast<int>(filters.size())) - 1;
            dlg.selectNameFilter(filters[k]);
        }
        const QString first = file_name_.section(QChar(0), 0, 0);
        QString dir = init_dir_;
        if (dir.isEmpty() && !first.isEmpty() && QFileInfo(first).isAbsolute()) dir = QFileInfo(first).absolutePath();
        dlg.setDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
        if (!first.isEmpty()) dlg.selectFile(QFileInfo(first).fileName());
        dlg.setWindowModality(Qt::ApplicationModal);
        const lifetime::Busy_Scope busy;
        if (dlg.exec() == QDialog::Accepted) {
            ans.cancelled = false;
            ans.paths = dlg.selectedFiles();
            ans.filter_index = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
        }
    }
    cancelled_ = ans.cancelled || ans.paths.isEmpty();
    if (cancelled_) {
        if (cancel_error_) vb::raise(kErrCancel, QStringLiteral("Cancel was selected."), Name());
        return false;
    }
    if (ans.filter_index > 0) filter_index_ = ans.filter_index;
    // As the system dialog does, OK leaves the process in the chosen file's folder unless the
    // flags forbid it (the program sets its folder back where it needs to).
    if (!(flags_ & cdlOFNNoChangeDir)) QDir::setCurrent(QFileInfo(ans.paths.front()).absolutePath());
    if (ans.paths.size() == 1) {
        file_name_ = save ? With_Default_Extension(ans.paths.front(), default_ext_) : ans.paths.front();
    } else {
        // VB's multi-selection result: the folder, then the names, separated by code 0.
        const QString folder = QFileInfo(ans.paths.front()).absolutePath();
        QStringList parts{folder};
        for (const QString& p : ans.paths) parts << QFileInfo(p).fileName();
        file_name_ = parts.join(QChar(0));
    }
    return true;
}

void CommonDialog::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const CommonDialog&>(proto);
    title_ = p.title_;
    filter_ = p.filter_;
    init_dir_ = p.init_dir_;
    default_ext_ = p.default_ext_;
    filter_index_ = p.filter_index_;
    flags_ = p.flags_;
    cancel_error_ = p.cancel_error_;
}

// ---- ScriptedAnswerer -----------------------------------------------------------------------

ScriptedAnswerer::ScriptedAnswerer() : previous_(g_answerer()) { g_answerer() = this; }

ScriptedAnswerer::~ScriptedAnswerer() {
    if (g_answerer() == this) g_answerer() = previous_;
}

void ScriptedAnswerer::push_msgbox(int answer) {
    msg_answers_.push_back([answer](const MsgBoxCall&) { return answer; });
}
void ScriptedAnswerer::push_msgbox(std::function<int(const MsgBoxCall&)> fn) { msg_answers_.push_back(std::move(fn)); }
void ScriptedAnswerer::push_input(const QString& text) {
    input_answers_.push_back(text.isNull() ? QString(QLatin1String("")) : text);
}
void ScriptedAnswerer::push_input_cancel() { input_answers_.push_back(std::nullopt); }
void ScriptedAnswerer::push_file(const QString& path) { push_files(QStringList{path}); }
void ScriptedAnswerer::push_files(const QStringList& paths) {
    FileDialogAnswer a;
    a.cancelled = false;
    a.paths = paths;
    file_answers_.push_back(a);
}
void ScriptedAnswerer::push_file_cancel() { file_answers_.push_back(FileDialogAnswer{}); }

QStringList ScriptedAnswerer::prompts() const {
    QStringList out;
    for (const auto& m : msgboxes) out << m.prompt;
    return out;
}

int ScriptedAnswerer::default_answer(int style) {
    const std::vector<int> set = button_set(style);
    const size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return def < set.size() ? set[def] : set.front();
}

int ScriptedAnswerer::msgbox(const MsgBoxCall& call) {
    msgboxes.push_back(call);
    if (msg_answers_.empty()) return default_answer(call.style);
    auto fn = std::move(msg_answers_.front());
    msg_answers_.pop_front();
    return fn(call);
}

std::optional<QString> ScriptedAnswerer::inputbox(const InputBoxCall& call) {
    inputs.push_back(call);
    if (input_answers_.empty()) return std::nullopt;
    const bool cancel = !input_answers_.front().has_value();
    const QString text = cancel ? QString() : *input_answers_.front();
    input_answers_.pop_front();
    if (cancel) return std::nullopt;
    return text;
}

FileDialogAnswer ScriptedAnswerer::file_dialog(const FileDialogCall& call) {
    files.push_back(call);
    if (file_answers_.empty()) return FileDialogAnswer{};
    auto a = file_answers_.front();
    file_answers_.pop_front();
    return a;
}

}  // namespace forms
