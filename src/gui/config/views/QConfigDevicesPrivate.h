#pragma once
// Small helpers shared by the source files of the devices page.

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QComboBox>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <climits>
#include <initializer_list>

namespace ConfigDevicesDetail
{

// Every widget that a member holds carries the member's name, so that it can
// be found by name (style sheets, accessibility, tests).
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QIcon themeIcon(const char *name)
{
    return QIconFallbackLoader::fromTheme(QString::fromLatin1(name), QIcon());
}

// The widget's own enabled state, changed only when it differs.
inline void setEnabledIfChanged(QWidget *widget, bool enabled)
{
    if (widget->testAttribute(Qt::WA_Disabled) == enabled)
        widget->setEnabled(enabled);
}

// The first item whose user-role data equals the value exactly, or none.
inline void selectComboData(QComboBox *combo, const QVariant &value)
{
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

inline QVariant comboData(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData(Qt::UserRole);
}

// A decimal number of a text field, or the fallback when the text is none.
inline int parseSigned(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

inline int parseUnsigned(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok && value <= uint(INT_MAX) ? int(value) : 0;
}

inline bool isOneOf(int formType, std::initializer_list<int> types)
{
    for (int type : types) {
        if (type == formType)
            return true;
    }
    return false;
}

} // namespace ConfigDevicesDetail
