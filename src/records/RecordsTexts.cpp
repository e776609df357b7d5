/*
 * Supplies the column titles and the date-time pattern of the CSV event list. Both are stored as
 * untranslated literals that QT_TRANSLATE_NOOP only marks for extraction, and each call looks them
 * up again, so a result follows the translators installed at that moment.
 */
#include "records/RecordsTexts.h"

#include <QCoreApplication>

namespace
{

const char *const kColumnTitles[RecordsTexts::SearchEventColumnCount] = {
    QT_TRANSLATE_NOOP("TsHelper", "Remote id"),        QT_TRANSLATE_NOOP("TsHelper", "Device id"),
    QT_TRANSLATE_NOOP("TsHelper", "Remote stream id"), QT_TRANSLATE_NOOP("TsHelper", "Remote origin stream id"),
    QT_TRANSLATE_NOOP("TsHelper", "Start date"),       QT_TRANSLATE_NOOP("TsHelper", "End date"),
    QT_TRANSLATE_NOOP("TsHelper", "Type event"),       QT_TRANSLATE_NOOP("TsHelper", "Data"),
    QT_TRANSLATE_NOOP("TsHelper", "Source"),
};

const char *const kUnknownColumn = QT_TRANSLATE_NOOP("TsHelper", "Unknown");
const char *const kCsvDateTimeFormat = QT_TRANSLATE_NOOP("TsHelper", "yyyy/MM/dd hh:mm:ss");

} // namespace

namespace RecordsTexts
{

QString searchEventColumnTitle(unsigned column)
{
    // The bound check guards the table: column 8 gives "Source", column 9 gives "Unknown".
    const char *text = column < SearchEventColumnCount ? kColumnTitles[column] : kUnknownColumn;
    return QCoreApplication::translate("TsHelper", text);
}

QString dateTimeFormat()
{
    return QCoreApplication::translate("TsHelper", kCsvDateTimeFormat);
}

} // namespace RecordsTexts
