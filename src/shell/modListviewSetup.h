#pragma once
// List views in report mode: column set-up and rows.
#include <QList>
#include <QString>
#include <QStringList>

namespace forms {
class ListView;
}

namespace modListviewSetup {

// Splits `titles` and `widths` at ";", keeps the titles and the first n widths (each read
// leniently, rounded to a whole number) as the most recent column set-up, puts the list view
// in report mode, appends n column headers (those present stay) and sets the list view's width
// to the sum of the new headers' widths plus 400. Fewer than n pieces raise error 9.
void Setup_ListView_Columns(forms::ListView& list_view, int column_count, const QString& titles,
                            const QString& widths);
// Adds one item: text values[0], sub-item i = values[i]. Nothing for an empty list.
void Add_ListView_Row(forms::ListView& list_view, const QStringList& values);

// The titles and widths of the most recent set-up.
const QStringList& Column_Titles();
const QList<int16_t>& Column_Widths();

}  // namespace modListviewSetup
