#pragma once
// The bars: TabStrip, StatusBar, ProgressBar, ScrollBar and Toolbar. Collections are 1-based
// as in VB (Tabs(1), Panels(1), Buttons(1)).
#include "platform/forms/control.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace forms {

// ---- TabStrip -------------------------------------------------------------------------------
// Tabs with captions and keys. The strip holds no controls: its pages are frames on the window
// that the program shows and hides itself.
// User click order: MouseDown (old tab still selected) -> the selection changes (Click) ->
// GotFocus (when the strip did not have the focus). Selecting from code raises Click only.
class TabStrip : public Control {
public:
    class Tab {
    public:
        QString Caption() const { return caption_; }
        void setCaption(const QString& s);
        QString Key() const { return key_; }
        int Index() const;  // 1-based
        bool Selected() const;
        QString ToolTipText() const { return tooltip_; }
        void setToolTipText(const QString& s);

    private:
        friend class TabStrip;
        TabStrip* strip_ = nullptr;
        QString caption_, key_, tooltip_;
    };

    explicit TabStrip(const Init& i);
    ~TabStrip() override;
    QString kind() const override { return "TabStrip"; }
    bool got_focus_from_click() const override { return true; }
    int TabCount() const { return static_cast<int>(tabs_.size()); }
    // Tabs(i), 1-based; error 35600 (index out of bounds) otherwise.
    Tab& Tabs(int index);
    // Tabs(key).
    Tab& Tabs(const QString& key);
    // Tabs.Add: index 0 = at the end. Returns the new tab.
    Tab& AddTab(int index, const QString& key, const QString& caption);
    Tab& AddTab(const QString& caption) { return AddTab(0, QString(), caption); }
    void RemoveTab(int index);
    void ClearTabs();
    // SelectedItem.Index (1-based; 0 when there are no tabs).
    int SelectedIndex() const;
    // Selects tab `index` from code: raises Click when the selection changes.
    void setSelectedIndex(int index);
    // The tab (1-based) at a point given as MouseDown gives it (twips, strip-relative); 0 where
    // the point is on no tab (the page area below the tabs, the row's empty end).
    int Tab_At(float x_twips, float y_twips) const;
    // The client area of the tabs (twips, in the strip's container).
    double ClientLeft() const;
    double ClientTop() const;
    double ClientWidth() const;
    double ClientHeight() const;
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;

private:
    friend struct TabStripAccess;
    void rebuild();
    std::vector<std::unique_ptr<Tab>> tabs_;
    int selected_ = 0;  // 1-based
    int syncing_ = 0;
    bool focus_raised_ = false;  // GotFocus raised since the strip last took the focus
};

// ---- StatusBar ------------------------------------------------------------------------------
// Panels counted from 1, with Text, Width (twips), Left (read); Style 1 shows SimpleText.
// Align 2 (bottom, the default): the bar keeps to the bottom of the form, full width; it is part
// of the form's client area (ScaleHeight includes it), so bars stack in creation order.
class StatusBar : public Control {
public:
    class Panel {
    public:
        QString Text() const { return text_; }
        void setText(const QString& s);
        double Width() const { return width_; }
        void setWidth(double twips);
        double Left() const;  // twips from the bar's left edge
        int Alignment() const { return alignment_; }  // 0 left, 1 centre, 2 right
        void setAlignment(int a);
        int AutoSize() const { return auto_size_; }  // 0 none, 1 spring, 2 contents
        void setAutoSize(int a);
        bool Visible() const { return visible_; }
        void setVisible(bool v);
        int Bevel() const { return bevel_; }
        void setBevel(int b);
        QString ToolTipText() const { return tooltip_; }
        void setToolTipText(const QString& s);
        int Index() const;
        QString Key() const { return key_; }

    private:
        friend class StatusBar;
        StatusBar* bar_ = nullptr;
        QString text_, tooltip_, key_;
        double width_ = 1440;
        int alignment_ = 0, auto_size_ = 0, bevel_ = 1;
        bool visible_ = true;
    };

    explicit StatusBar(const Init& i);
    ~StatusBar() override;
    QString kind() const override { return "StatusBar"; }
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    Panel& Panels(int index);  // 1-based; error 35600 otherwise
    Panel& AddPanel(int index = 0, const QString& key = {}, const QString& text = {});
    void RemovePanel(int index);
    void ClearPanels();
    int Style() const { return style_; }  // 0 panels, 1 simple text
    void setStyle(int s);
    QString SimpleText() const { return simple_text_; }
    void setSimpleText(const QString& s);
    int Align() const { return align_; }  // 0 none, 1 top, 2 bottom
    int Bar_Align() const override { return align_; }
    void setAlign(int a);
    void copy_from(const Control& proto) override;
    void apply_geometry() override;
    void setVisible(bool v) override;
    void setHeight(double v) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;

private:
    friend class StatusBarWidget;
    void changed();
    std::vector<std::unique_ptr<Panel>> panels_;
    int style_ = 0, align_ = 2;
    QString simple_text_;
};

// ---- ProgressBar ----------------------------------------------------------------------------
// Min/Max/Value as VB's: Max <= Min, or a Value outside Min..Max, raises error 380 and changes
// nothing (callers clamp where the value may fall outside).
class ProgressBar : public Control {
public:
    explicit ProgressBar(const Init& i);
    QString kind() const override { return "ProgressBar"; }
    double Min() const { return min_; }
    double Max() const { return max_; }
    void setMin(double v);
    void setMax(double v);
    int Value() const override { return static_cast<int>(value_); }
    double ValueF() const { return value_; }
    void setValue(int v) override;
    void setValueF(double v);
    int Scrolling() const { return scrolling_; }  // 0 standard, 1 smooth
    void setScrolling(int s);
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;

private:
    double min_ = 0, max_ = 100, value_ = 0;
    int scrolling_ = 0;
};


// ---- ScrollBar (vertical/horizontal scroll bar, flat scroll bar) ------------------------------
// Min, Max, Value, SmallChange, LargeChange in scroll units. Events: Change after each move the
// user makes (arrows, page clicks, keys, the thumb released), Scroll while the thumb is dragged.
// A Value set from code raises nothing: the window's Change handler runs for the user's moves
// only, so code that places the bar does not re-lay the page.
class ScrollBar : public Control {
public:
    explicit ScrollBar(const Init& i);
    QString kind() const override { return "ScrollBar"; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const override { return value_; }
    int SmallChange() const { return small_; }
    int LargeChange() const { return large_; }
    void setMin(int v);
    void setMax(int v);
    void setValue(int v) override;  // outside Min..Max -> error 380
    void setSmallChange(int v);     // < 1 -> error 380
    void setLargeChange(int v);
    int Orientation() const { return orientation_; }  // 0 vertical, 1 horizontal
    void setOrientation(int o);
    Event<> Scroll;
    std::vector<std::pair<QString, int>> event_bind_counts() const override {
        auto out = Control::event_bind_counts();
        if (Scroll.bind_count() > 0) out.emplace_back(QStringLiteral("Scroll"), Scroll.bind_count());
        return out;
    }
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;

private:
    friend struct ScrollBarAccess;
    int min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1, orientation_ = 0;
    int syncing_ = 0;
    int value_at_press_ = 0;
};

// ---- Toolbar ----------------------------------------------------------------------------------
// Buttons with captions, keys and tooltips, docked at the top of the form (Align 1). ButtonClick
// passes the clicked button's 1-based index: Buttons(index).Caption() tells which it was.
class Toolbar : public Control {
public:
    class Button {
    public:
        QString Caption() const { return caption_; }
        void setCaption(const QString& s);
        QString Key() const { return key_; }
        QString ToolTipText() const { return tooltip_; }
        void setToolTipText(const QString& s);
        bool Enabled() const { return enabled_; }
        void setEnabled(bool b);
        bool Visible() const { return visible_; }
        void setVisible(bool b);
        int Index() const;

    private:
        friend class Toolbar;
        Toolbar* bar_ = nullptr;
        QString caption_, key_, tooltip_;
        bool enabled_ = true, visible_ = true;
    };

    explicit Toolbar(const Init& i);
    ~Toolbar() override;
    QString kind() const override { return "Toolbar"; }
    Button& AddButton(const QString& caption, const QString& key = {}, const QString& tooltip = {});
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    Button& Buttons(int index);  // 1-based; error 35600 otherwise
    int Align() const { return align_; }  // 0 none, 1 top (default)
    int Bar_Align() const override { return align_; }
    void setAlign(int a);
    // Raises ButtonClick for button `index` as a user click does.
    void press(int index);
    Event<int> ButtonClick;
    std::vector<std::pair<QString, int>> event_bind_counts() const override {
        auto out = Control::event_bind_counts();
        if (ButtonClick.bind_count() > 0) out.emplace_back(QStringLiteral("ButtonClick"), ButtonClick.bind_count());
        return out;
    }
    void copy_from(const Control& proto) override;
    void apply_geometry() override;
    void setVisible(bool v) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;

private:
    void rebuild();
    std::vector<std::unique_ptr<Button>> buttons_;
    int align_ = 1;
};

}  // namespace forms
