/*
 * Two container controls, drawn in different ways. A Frame paints its border and caption itself,
 * reading its properties from the control at each paint, so its setters store a value and ask for
 * a repaint. A PictureBox leaves the border to a QFrame, so its setters store the value and run
 * apply_all to push it into the widget. The fields hold the state whether or not a widget exists,
 * and apply_all brings a widget into line with them.
 */
#include "platform/forms/frames.h"

#include "platform/forms/control_support.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <algorithm>

namespace forms {

using namespace detail;

// =============================================================================================
// Frame
// =============================================================================================

namespace {
// Keeps no copy of the properties, only a non-owning pointer to the Frame, which must outlive any
// paint.
class FrameWidget : public QWidget {
public:
    FrameWidget(Frame* f, QWidget* parent) : QWidget(parent), f_(f) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (f_->BorderStyle() == 0 || f_->SeeThrough()) return;
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString cap = visible_caption(f_->Caption());
        // The border's top line runs through the middle of the caption: a font height of 16 puts
        // it at y = 8. Without a caption it runs along the top edge.
        const int top = cap.isEmpty() ? 0 : fm.height() / 2;
        // One pixel short each way, because drawRect with a thin pen covers one pixel more than
        // the rectangle's size.
        const QRect r(0, top, width() - 1, height() - top - 1);
        if (f_->Appearance() == 1) {
            p.setPen(palette().color(QPalette::Mid));
            // The etched look is two outlines of equal size, the light one shifted one pixel right
            // and down. At width 100 the dark one covers x 0 to 98, the light one 1 to 99.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Light));
            p.drawRect(r.adjusted(1, 1, 0, 0));
        } else {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawRect(r);
        }
        if (!cap.isEmpty()) {
            const int tw = fm.horizontalAdvance(cap);
            const QRect tr(8, 0, tw + 4, fm.height());
            // Must come after the border and before the text: it wipes the piece of line behind
            // the caption.
            p.fillRect(tr, palette().color(QPalette::Window));
            // A disabled frame greys its caption whatever its ForeColor.
            p.setPen(isEnabled() ? to_qcolor(f_->ForeColor()) : palette().color(QPalette::Disabled, QPalette::WindowText));
            p.drawText(tr.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, cap);
        }
    }

private:
    Frame* f_;
};
}  // namespace

Frame::Frame(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 1095;
}

QWidget* Frame::create_widget(QWidget* parent) { return new FrameWidget(this, parent); }

void Frame::apply_all() {
    Control::apply_all();
    if (widget()) {
        // FrameWidget starts with its background filled, so a see-through flag set before the
        // widget existed takes effect here.
        widget()->setAutoFillBackground(!see_through_);
        widget()->update();
    }
}

void Frame::setSeeThrough(bool b) {
    see_through_ = b;
    if (widget()) {
        // Qt fills the background before paintEvent runs, so the early return there would not be
        // enough to let the controls beneath show.
        widget()->setAutoFillBackground(!b);
        widget()->update();
    }
}

void Frame::apply_colors() {
    // ForeColor colours only the caption (painted); the palette keeps the window text colour so
    // nothing reaches the frame's children.
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_back_color(pal, QPalette::Window, to_qcolor(back_color_));
    w->setPalette(pal);
    w->update();
}

void Frame::setCaption(const QString& s) {
    caption_ = s;
    if (widget()) widget()->update();
}
void Frame::setBorderStyle(int s) {
    if (s < 0 || s > 1) invalid_value(this, "BorderStyle");
    border_style_ = s;
    if (widget()) widget()->update();
}
void Frame::setAppearance(int a) {
    // Any non-zero value is stored as 1, so 3 reads back as 1.
    appearance_ = a ? 1 : 0;
    if (widget()) widget()->update();
}

void Frame::copy_from(const Control& proto) {
    Control::copy_from(proto);
    // The cast is unchecked: proto must be a Frame.
    const auto& p = static_cast<const Frame&>(proto);
    caption_ = p.caption_;
    border_style_ = p.border_style_;
    appearance_ = p.appearance_;
}

// =============================================================================================
// PictureBox
// =============================================================================================

PictureBox::PictureBox(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 1215;
}

QWidget* PictureBox::create_widget(QWidget* parent) {
    auto* f = new QFrame(parent);
    // Without this a child widget does not fill its background, and the palette colour set in
    // apply_colors would not show.
    f->setAutoFillBackground(true);
    return f;
}

void PictureBox::apply_all() {
    Control::apply_all();
    if (auto* f = qobject_cast<QFrame*>(widget())) {
        if (border_style_ == 1) {
            // Appearance 1 gives the sunken 3D edge, 0 a plain single line.
            f->setFrameShape(appearance_ == 1 ? QFrame::Panel : QFrame::Box);
            f->setFrameShadow(appearance_ == 1 ? QFrame::Sunken : QFrame::Plain);
        } else {
            f->setFrameShape(QFrame::NoFrame);
        }
    }
}

void PictureBox::apply_colors() {
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_back_color(pal, QPalette::Window, to_qcolor(back_color_));
    w->setPalette(pal);
}

void PictureBox::setBorderStyle(int s) {
    if (s < 0 || s > 1) invalid_value(this, "BorderStyle");
    border_style_ = s;
    // A repaint alone would not do: the QFrame holds the border as its own shape and shadow.
    apply_all();
}
void PictureBox::setAppearance(int a) {
    appearance_ = a ? 1 : 0;
    apply_all();
}
// In twips, 2 * 30 = 60 for the 3D edge and 2 * 15 = 30 for the flat one. The default width of
// 1215 thus leaves a ScaleWidth of 1155.
double PictureBox::border_twips() const { return border_style_ == 1 ? 2 * (appearance_ == 1 ? 30 : 15) : 0; }
double PictureBox::ScaleWidth() const { return std::max(0.0, width_ - border_twips()); }
double PictureBox::ScaleHeight() const { return std::max(0.0, height_ - border_twips()); }
void PictureBox::Cls() {
    if (widget()) widget()->update();
}
void PictureBox::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const PictureBox&>(proto);
    border_style_ = p.border_style_;
    appearance_ = p.appearance_;
}

}  // namespace forms
