#pragma once
// Modal system dialogs: MsgBox, InputBox and the common file dialogs, each replaceable in tests
// by an answerer that records every call and returns scripted answers.
//
// All three are application-modal and run a nested event loop: timers, serial events and the
// handlers they reach keep running while the box is open (such a handler may open another box).
#include "platform/forms/control.h"
#include "platform/forms/vbconst.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace forms {

// ---- MsgBox ---------------------------------------------------------------------------------
// style = button set (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel) + icon (16 critical, 32 question, 48 exclamation, 64 information) + default
// button (0 first, 256 second, 512 third). Returns 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No. Escape / the close box: OK-only answers 1, a set with Cancel answers 2; the
// Yes/No and Abort/Retry/Ignore boxes cannot be closed that way. An empty title shows
// App_Title(). A lone CR in the prompt is shown as a line break.
//
// `place`, when given, receives the box's size in pixels and returns its top-left screen
// position in pixels (callers centre the box over a control this way); without it the box is
// centred on the program's active window, or on the screen when none is active.
//
// Whatever its text, the box fits the available area of its screen with its frame: a prompt
// too tall for it scrolls inside the box, and a box placed partly off the screen moves onto it,
// so that its title bar and its buttons are always in view. Its size and place are settled
// before the window system shows it, and stay as they are while it is open.
using BoxPlacement = std::function<QPoint(const QSize& box_size_px)>;
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString(),
           const BoxPlacement& place = {});

// ---- InputBox -------------------------------------------------------------------------------
// Returns the text typed, or a NULL QString on Cancel (isNull() true; an empty answer given with
// OK is an empty but non-null string). `cancelled` is set too when given. x/y: the box's
// top-left in screen twips (negative: centred by the system).
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& default_text = QString(), double x_twips = -1, double y_twips = -1,
                 bool* cancelled = nullptr);

// Qt's own texts of the dialogs (message box and input box buttons, file dialogs) in the
// program's language: Qt's French catalogue is installed for French and removed for English
// (Qt's own language). The language module calls it on every language change; code that asks
// something before the language is applied calls it with the language of the saved settings.
void Use_Dialog_Language(bool french);

// ---- Common dialog (open / save) ------------------------------------------------------------
// A control (MSComDlg.CommonDialog) or a stand-alone object. Filter is VB's
// "Description (*.ext)|*.ext|Other (*.a;*.b)|*.a;*.b" with a 1-based FilterIndex. FileName is
// kept between uses (the dialog proposes its previous name). On Cancel: with CancelError the
// call raises VB error 32755 (kErrCancel), else it returns false and FileName is unchanged.
// DefaultExt (without its dot) is added to a name chosen in a save dialog that has no extension
// ("ABC123" becomes "ABC123.krx"); a name with an extension of its own is kept as typed.
// Multi-selection (Flags & 512) gives FileName "folder\0name1\0name2..." for several files and
// the full path for one, as VB. OK makes the chosen file's folder the process's current folder
// (as the system dialog does) unless Flags has cdlOFNNoChangeDir.
class CommonDialog : public Control {
public:
    explicit CommonDialog(const Init& i);
    // A stand-alone dialog, not on a form.
    CommonDialog();
    ~CommonDialog() override;
    QString kind() const override { return "CommonDialog"; }

    QString DialogTitle() const { return title_; }
    void setDialogTitle(const QString& s) { title_ = s; }
    QString Filter() const { return filter_; }
    void setFilter(const QString& s) { filter_ = s; }
    int FilterIndex() const { return filter_index_; }
    void setFilterIndex(int i) { filter_index_ = i; }
    QString InitDir() const { return init_dir_; }
    void setInitDir(const QString& s) { init_dir_ = s; }
    QString FileName() const { return file_name_; }
    void setFileName(const QString& s) { file_name_ = s; }
    QString FileTitle() const;  // the name without its folder
    QString DefaultExt() const { return default_ext_; }
    void setDefaultExt(const QString& s) { default_ext_ = s; }
    long Flags() const { return flags_; }
    void setFlags(long f) { flags_ = f; }
    bool CancelError() const { return cancel_error_; }
    void setCancelError(bool b) { cancel_error_ = b; }
    int MaxFileSize() const { return max_file_size_; }
    void setMaxFileSize(int n) { max_file_size_ = n; }

    // Return true when the user chose a file (FileName set), false on Cancel (see above).
    bool ShowOpen();
    bool ShowSave();
    // Whether the last Show was cancelled.
    bool cancelled() const { return cancelled_; }
    // Parses a VB filter into Qt name filters ("Desc (*.ext)" entries with their patterns).
    static QStringList qt_filters(const QString& vb_filter);
    // `path` with ".ext" added when its file name has no extension (see DefaultExt).
    static QString With_Default_Extension(const QString& path, const QString& ext);

    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget*) override { return nullptr; }

private:
    bool show(bool save);
    QString title_, filter_, init_dir_, file_name_, default_ext_;
    int filter_index_ = 1, max_file_size_ = 260;
    long flags_ = 0;
    bool cancel_error_ = false, cancelled_ = false;
};
constexpr long cdlOFNAllowMultiselect = 0x200;
constexpr long cdlOFNExplorer = 0x80000;
constexpr long cdlOFNOverwritePrompt = 0x2;
constexpr long cdlOFNFileMustExist = 0x1000;
constexpr long cdlOFNPathMustExist = 0x800;
constexpr long cdlOFNHideReadOnly = 0x4;
constexpr long cdlOFNNoChangeDir = 0x8;

// ---- Answerers (tests) ----------------------------------------------------------------------
struct MsgBoxCall {
    QString prompt;
    int style = 0;
    QString title;
};
struct InputBoxCall {
    QString prompt;
    QString title;
    QString default_text;
    double x_twips = -1, y_twips = -1;
};
struct FileDialogCall {
    bool save = false;
    QString title;
    QString filter;
    int filter_index = 1;
    QString init_dir;
    QString file_name;  // proposed name
    long flags = 0;
};
struct FileDialogAnswer {
    bool cancelled = true;
    QStringList paths;  // full paths chosen (several with multi-selection)
    int filter_index = 0;  // 0: unchanged
};

// While installed, every MsgBox / InputBox / file dialog goes to the answerer instead of the
// screen. Install with set_dialog_answerer(&a) (nullptr restores the real dialogs).
class DialogAnswerer {
public:
    virtual ~DialogAnswerer() = default;
    virtual int msgbox(const MsgBoxCall& call) = 0;
    // nullopt = Cancel.
    virtual std::optional<QString> inputbox(const InputBoxCall& call) = 0;
    virtual FileDialogAnswer file_dialog(const FileDialogCall& call) = 0;
};
void set_dialog_answerer(DialogAnswerer* a);
DialogAnswerer* dialog_answerer();

// Records every call, in order, and returns the queued answers. When no answer is queued:
// a message box answers its default button, an input box answers Cancel, a file dialog Cancel.
// Installs itself on construction and restores the previous answerer on destruction.
//
//     forms::ScriptedAnswerer ans;
//     ans.push_msgbox(forms::vbYes);
//     run_the_code();
//     ASSERT_EQ(ans.msgboxes.size(), 1u);
//     EXPECT_EQ(ans.msgboxes[0].prompt, "Save the file?");
class ScriptedAnswerer : public DialogAnswerer {
public:
    ScriptedAnswerer();
    ~ScriptedAnswerer() override;
    ScriptedAnswerer(const ScriptedAnswerer&) = delete;
    ScriptedAnswerer& operator=(const ScriptedAnswerer&) = delete;

    // Queue answers (consumed in order, per dialog kind).
    void push_msgbox(int answer);
    // An answer computed when the box opens (the code may inspect state, run events...).
    void push_msgbox(std::function<int(const MsgBoxCall&)> fn);
    void push_input(const QString& text);
    void push_input_cancel();
    void push_file(const QString& path);
    void push_files(const QStringList& paths);
    void push_file_cancel();

    // Everything recorded.
    std::vector<MsgBoxCall> msgboxes;
    std::vector<InputBoxCall> inputs;
    std::vector<FileDialogCall> files;
    // Prompts of the message boxes only (convenience).
    QStringList prompts() const;

    int msgbox(const MsgBoxCall& call) override;
    std::optional<QString> inputbox(const InputBoxCall& call) override;
    FileDialogAnswer file_dialog(const FileDialogCall& call) override;

    // The answer a box gives when nothing is scripted: its default button.
    static int default_answer(int style);

private:
    DialogAnswerer* previous_;
    std::deque<std::function<int(const MsgBoxCall&)>> msg_answers_;
    std::deque<std::optional<QString>> input_answers_;
    std::deque<FileDialogAnswer> file_answers_;
};

}  // namespace forms
