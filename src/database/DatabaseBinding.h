#pragma once
// How model values are bound to statement placeholders and read back from
// columns: one rule per kind of value, shared by every statement operation.

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace DatabaseBinding
{

// Signed codes and counts.
inline QVariant bindInt(int value)
{
    return QVariant(value);
}
inline int readInt(const QVariant &column)
{
    return column.toInt();
}

// Unsigned identifiers and numbers.
inline QVariant bindUInt(uint value)
{
    return QVariant(value);
}
inline uint readUInt(const QVariant &column)
{
    return column.toUInt();
}

// Unsigned 16-bit numbers travel as int (0 to 65535).
inline QVariant bindUShort(quint16 value)
{
    return QVariant(int(value));
}
inline quint16 readUShort(const QVariant &column)
{
    return quint16(column.toUInt() & 0xffffu);
}

// 64-bit sizes, and times in seconds (a 32-bit time is sign-extended).
inline QVariant bindInt64(qint64 value)
{
    return QVariant(qlonglong(value));
}
inline QVariant bindTime32(qint32 seconds)
{
    return QVariant(qlonglong(seconds));
}
inline qint64 readInt64(const QVariant &column)
{
    return qint64(column.toULongLong());
}
inline qint32 readTime32(const QVariant &column)
{
    return qint32(column.toULongLong());
}

inline QVariant bindBool(bool value)
{
    return QVariant(value);
}
inline bool readBool(const QVariant &column)
{
    return column.toBool();
}

// A typed NULL, which every driver binds as NULL.
inline QVariant nullValue()
{
    return QVariant(QMetaType::fromType<QString>());
}

// Text bound as it stands: a null text binds NULL, an empty one the empty text.
inline QVariant bindText(const QString &text)
{
    return text.isNull() ? nullValue() : QVariant(text);
}
// Text that is NULL when empty.
inline QVariant bindTextNullWhenEmpty(const QString &text)
{
    return text.isEmpty() ? nullValue() : QVariant(text);
}
// Text that is the empty text when empty (never NULL).
inline QVariant bindTextEmptyWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}
// NULL reads as the empty text.
inline QString readText(const QVariant &column)
{
    return column.toString();
}

// An identifier not yet assigned: SQLite gives the next one.
inline QVariant bindAbsentId()
{
    return nullValue();
}

} // namespace DatabaseBinding
