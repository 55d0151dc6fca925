#pragma once
// ListView (report mode). ColumnHeaders(1) and ListItems(1) are 1-based as in VB.
#include "platform/forms/control.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace forms {

// ---- ListView (report mode) -----------------------------------------------------------------
class ListView : public Control {
public:
    class ColumnHeader {
    public:
        QString Text() const { return text_; }
        void setText(const QString& s);
        double Width() const { return width_; }  // twips, as set (or as the user dragged it)
        void setWidth(double twips);
        int Index() const;
        QString Key() const { return key_; }

    private:
        friend class ListView;
        friend struct ListViewAccess;
        ListView* view_ = nullptr;
        QString text_, key_;
        double width_ = 1440;
    };
    class ListItem {
    public:
        QString Text() const { return text_; }
        void setText(const QString& s);
        // SubItems(1..columns-1).
        QString SubItems(int index) const;
        void setSubItems(int index, const QString& s);
        int Index() const;
        QString Key() const { return key_; }
        bool Selected() const;

    private:
        friend class ListView;
        ListView* view_ = nullptr;
        QString text_, key_;
        QStringList sub_;
    };

    explicit ListView(const Init& i);
    ~ListView() override;
    QString kind() const override { return "ListView"; }
    int View() const { return view_; }  // 3 = report (the only view drawn as a table)
    void setView(int v);
    // ColumnHeaders.Add: appends (a second set-up appends again, as VB).
    ColumnHeader& AddColumn(const QString& text, double width_twips = 1440, const QString& key = {});
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    ColumnHeader& ColumnHeaders(int index);  // 1-based
    void ClearColumns();
    // ListItems.Add: index 0 = at the end.
    ListItem& AddItem(const QString& text, int index = 0, const QString& key = {});
    int ItemCount() const { return static_cast<int>(items_.size()); }
    ListItem& ListItems(int index);  // 1-based
    void RemoveItem(int index);
    void ClearItems();
    bool GridLines() const { return grid_lines_; }
    void setGridLines(bool b);
    bool FullRowSelect() const { return full_row_select_; }
    void setFullRowSelect(bool b);
    // Makes item `index` visible (scrolls to it).
    void EnsureVisible(int index);
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;

private:
    friend struct ListViewAccess;
    void rebuild();
    void update_item(int index);
    std::vector<std::unique_ptr<ColumnHeader>> columns_;
    std::vector<std::unique_ptr<ListItem>> items_;
    int view_ = 3;
    bool grid_lines_ = false, full_row_select_ = false;
};

}  // namespace forms
