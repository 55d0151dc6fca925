/*
 * Builds a list view's columns from two ";" separated texts and adds rows to it. The titles and
 * widths of the last set-up live in two function-local statics, which the accessors return by
 * reference and the registered reset empties.
 */
#include "shell/modListviewSetup.h"

#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/comctl.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"

namespace {

QStringList& titles_store() {
    static QStringList t;
    return t;
}

QList<int16_t>& widths_store() {
    static QList<int16_t> w;
    return w;
}

const GlobalReset reset_columns([] {
    titles_store().clear();
    widths_store().clear();
});

}  // namespace

namespace modListviewSetup {

void Setup_ListView_Columns(forms::ListView& list_view, int column_count, const QString& titles,
                            const QString& widths) {
    const QStringList title_pieces = vb::Split(titles, ";");
    const QStringList width_pieces = vb::Split(widths, ";");
    titles_store() = title_pieces;
    // A negative count gives an empty list, and both loops below then run zero times: the view
    // still gets report mode and a width of 400.
    QList<int16_t> read(column_count > 0 ? column_count : 0);
    for (int i = 0; i < column_count; ++i) {
        // The widths are checked and read before the list view is touched, so a short list of
        // widths raises the error with no column added.
        if (i >= width_pieces.size()) vb::raise(9, "Subscript out of range", "Setup_ListView_Columns");
        read[i] = vb::CInt(vb::Val(width_pieces[i]));
    }
    widths_store() = read;
    list_view.setView(3);
    double sum = 0;
    for (int i = 0; i < column_count; ++i) {
        if (i >= title_pieces.size()) vb::raise(9, "Subscript out of range", "Setup_ListView_Columns");
        forms::ListView::ColumnHeader& header = list_view.AddColumn(title_pieces[i], read[i]);
        header.setText(title_pieces[i]);
        header.setWidth(read[i]);
        // Adds the width the header reports, which need not be the one just asked for.
        sum += header.Width();
    }
    list_view.setWidth(sum + 400);
}

void Add_ListView_Row(forms::ListView& list_view, const QStringList& values) {
    if (values.isEmpty()) return;
    forms::ListView::ListItem& item = list_view.AddItem(values[0]);
    for (int i = 1; i < values.size(); ++i) item.setSubItems(i, values[i]);
}

const QStringList& Column_Titles() { return titles_store(); }
const QList<int16_t>& Column_Widths() { return widths_store(); }

}  // namespace modListviewSetup
