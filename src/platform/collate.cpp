/*
 * Compares two texts with one collator that is kept between calls, as building it for each
 * comparison would slow down sorting.
 */
#include "platform/collate.h"

#include <QCollator>
#include <QLocale>

namespace collate {

int Compare(const QString& a, const QString& b) {
    static QCollator* collator = nullptr;
    static QString collator_locale;
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Without the name test, a changed default locale would keep its old order.
    if (!collator || collator_locale != locale.name()) {
        delete collator;
        collator = new QCollator(locale);
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        collator_locale = locale.name();
    }
    return collator->compare(a, b);
}

}  // namespace collate
