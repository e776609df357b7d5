#pragma once
// Small field conversions shared by the tab builders of the general page.

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace GeneralFields
{

// A port or count field as a decimal integer; 0 for a text that is not one.
inline int fieldNumber(const QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    return ok ? value : 0;
}

// Zero-blank form: nothing for 0 or less, the decimal number otherwise.
inline void setZeroBlankNumber(QLineEdit *field, int value)
{
    field->setText(value > 0 ? QString::number(value) : QString());
}

inline void setPlainNumber(QLineEdit *field, int value)
{
    field->setText(QString::number(value));
}

// Selects the item whose data is value; no selection when none matches.
inline void selectByData(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

// Selects the item whose data is value; the selection stays as it is when none matches.
inline void selectByDataIfPresent(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The selected item's data as an integer, or fallback without a selection or data.
inline int selectedData(const QComboBox *combo, int fallback = 0)
{
    const QVariant data = combo->currentData();
    return data.isValid() ? data.toInt() : fallback;
}

} // namespace GeneralFields
