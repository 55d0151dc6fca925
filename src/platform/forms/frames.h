#pragma once
// Frame and PictureBox: the container controls.
#include "platform/forms/control.h"

namespace forms {

// ---- Frame ----------------------------------------------------------------------------------
// A container. BorderStyle 1 draws the etched border with the caption (ForeColor colours only
// the caption); 0 draws nothing (an invisible click-catching panel when laid over others).
class Frame : public Control {
public:
    explicit Frame(const Init& i);
    QString kind() const override { return "Frame"; }
    bool is_container() const override { return true; }
    bool click_from_release() const override { return true; }
    QWidget* child_host() const override { return widget(); }
    QString Caption() const override { return caption_; }
    void setCaption(const QString& s) override;
    int BorderStyle() const override { return border_style_; }
    void setBorderStyle(int s) override;
    int Appearance() const override { return appearance_; }
    void setAppearance(int a) override;
    // A see-through frame paints nothing (no border, caption or background): laid over other
    // controls, it shows them and, unless mouse-transparent, catches the clicks on them.
    bool SeeThrough() const { return see_through_; }
    void setSeeThrough(bool b);
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    QString caption_;
    int border_style_ = 1, appearance_ = 1;
    bool see_through_ = false;
};

// ---- PictureBox -----------------------------------------------------------------------------
// A container (borderless or fixed single) with a background colour.
class PictureBox : public Control {
public:
    explicit PictureBox(const Init& i);
    QString kind() const override { return "PictureBox"; }
    bool is_container() const override { return true; }
    bool click_from_release() const override { return true; }
    QWidget* child_host() const override { return widget(); }
    int BorderStyle() const override { return border_style_; }
    void setBorderStyle(int s) override;
    int Appearance() const override { return appearance_; }
    void setAppearance(int a) override;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void Cls();
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    double border_twips() const;  // both borders together, 0 when borderless
    int border_style_ = 1, appearance_ = 1;
};

}  // namespace forms
