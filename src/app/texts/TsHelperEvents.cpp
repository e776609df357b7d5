// Texts of events, the events log, recognised objects, searches and actions.
#include "app/texts/TsHelper.h"
#include "app/texts/TsHelperText.h"

#include "records/EventLog.h"
#include "records/RecordsTexts.h"
#include "toolkit/core/DateTime.h"

#include <QCoreApplication>
#include <QStringList>

#include <sys/time.h>

namespace
{

using TsHelperText::translated;

// One row of a table keyed by number. The text is the untranslated source, which QT_TRANSLATE_NOOP
// only marks for the catalogues; translation waits for the call, so the tables can be constexpr
// and a change of language shows at the next call.
struct NumberedText {
    int value;
    const char *text;
};

// Scans the table from the top and returns the untranslated text of the first row with this value,
// so a duplicate value further down would never be seen. The size N is deduced from the array, so
// a row can be added without touching a count. The caller picks the result for a miss: a fallback
// text, or nullptr when it has to tell a miss apart.
template <size_t N> const char *lookUp(const NumberedText (&table)[N], int value, const char *otherwise)
{
    for (const NumberedText &entry : table) {
        if (entry.value == value)
            return entry.text;
    }
    return otherwise;
}

constexpr NumberedText SearchModes[] = {
    {0, QT_TRANSLATE_NOOP("TsHelper", "Search mode")},       {1, QT_TRANSLATE_NOOP("TsHelper", "Search by area")},
    {2, QT_TRANSLATE_NOOP("TsHelper", "Doubt removal")},     {3, QT_TRANSLATE_NOOP("TsHelper", "Cash register event")},
    {4, QT_TRANSLATE_NOOP("TsHelper", "Plate reading")},     {5, QT_TRANSLATE_NOOP("TsHelper", "Externals events")},
    {6, QT_TRANSLATE_NOOP("TsHelper", "Shape search")},      {7, QT_TRANSLATE_NOOP("TsHelper", "Heat map")},
    {8, QT_TRANSLATE_NOOP("TsHelper", "Book marks search")},
};

// Each value is a single bit, and the lookup compares for equality, not by mask: 2 gives "Motion
// detection", but the combination 6 (2 and 4) matches no row and ends as "Unknown event". The bits
// 256 and 524288 have no row and end the same way. A caller with a mask of several events has to
// ask for one bit at a time.
constexpr NumberedText EventTypes[] = {
    {2, QT_TRANSLATE_NOOP("TsHelper", "Motion detection")},
    {4, QT_TRANSLATE_NOOP("TsHelper", "Intrusion")},
    {8, QT_TRANSLATE_NOOP("TsHelper", "Raiding")},
    {16, QT_TRANSLATE_NOOP("TsHelper", "Static object")},
    {32, QT_TRANSLATE_NOOP("TsHelper", "Line crossing")},
    {64, QT_TRANSLATE_NOOP("TsHelper", "Area crossing")},
    {128, QT_TRANSLATE_NOOP("TsHelper", "License plate")},
    {512, QT_TRANSLATE_NOOP("TsHelper", "Port activating")},
    {1024, QT_TRANSLATE_NOOP("TsHelper", "Port deactivating")},
    {2048, QT_TRANSLATE_NOOP("TsHelper", "Port activating (virtual)")},
    {4096, QT_TRANSLATE_NOOP("TsHelper", "Port deactivating (virtual)")},
    {8192, QT_TRANSLATE_NOOP("TsHelper", "Video tampering")},
    {16384, QT_TRANSLATE_NOOP("TsHelper", "Global scene change")},
    {32768, QT_TRANSLATE_NOOP("TsHelper", "Shock detection")},
    {65536, QT_TRANSLATE_NOOP("TsHelper", "PIR motion detection")},
    {131072, QT_TRANSLATE_NOOP("TsHelper", "Object")},
    {262144, QT_TRANSLATE_NOOP("TsHelper", "Book mark")},
    {1048576, QT_TRANSLATE_NOOP("TsHelper", "Defocus detection")},
    {2097152, QT_TRANSLATE_NOOP("TsHelper", "Fog detection")},
    {4194304, QT_TRANSLATE_NOOP("TsHelper", "Face detection")},
    {8388608, QT_TRANSLATE_NOOP("TsHelper", "Audio detection")},
    {16777216, QT_TRANSLATE_NOOP("TsHelper", "People gathering")},
    {33554432, QT_TRANSLATE_NOOP("TsHelper", "Parking detection")},
    {67108864, QT_TRANSLATE_NOOP("TsHelper", "Missing object detection")},
    {134217728, QT_TRANSLATE_NOOP("TsHelper", "Fire detection")},
    {268435456, QT_TRANSLATE_NOOP("TsHelper", "Temperature alarm")},
    {536870912, QT_TRANSLATE_NOOP("TsHelper", "Temperature pre-alarm")},
    {1073741824, QT_TRANSLATE_NOOP("TsHelper", "Face recognition")},
};

// The long names of the cash events. CashEventsShort uses the same numbers 1 to 10, so a new type
// needs a row in both tables, or one of the two views shows it as unknown.
constexpr NumberedText CashEvents[] = {
    {1, QT_TRANSLATE_NOOP("TsHelper", "Change of seller")},
    {2, QT_TRANSLATE_NOOP("TsHelper", "Opening of cash drawer")},
    {3, QT_TRANSLATE_NOOP("TsHelper", "New ticket")},
    {4, QT_TRANSLATE_NOOP("TsHelper", "Cancellation of a line")},
    {5, QT_TRANSLATE_NOOP("TsHelper", "Movement of cash drawer")},
    {6, QT_TRANSLATE_NOOP("TsHelper", "Correction of payment")},
    {7, QT_TRANSLATE_NOOP("TsHelper", "Cashdrawer closure")},
    {8, QT_TRANSLATE_NOOP("TsHelper", "Cancellation of a ticket")},
    {9, QT_TRANSLATE_NOOP("TsHelper", "Advance on account")},
    {10, QT_TRANSLATE_NOOP("TsHelper", "Order")},
};

// The short names for the numbers of CashEvents. Some texts are the same in both tables ("Order",
// for one); being equal sources in one context, they share one translation.
constexpr NumberedText CashEventsShort[] = {
    {1, QT_TRANSLATE_NOOP("TsHelper", "Change")},
    {2, QT_TRANSLATE_NOOP("TsHelper", "Opening")},
    {3, QT_TRANSLATE_NOOP("TsHelper", "Receipt")},
    {4, QT_TRANSLATE_NOOP("TsHelper", "Cancellation (line)")},
    {5, QT_TRANSLATE_NOOP("TsHelper", "Cashdrawer movement")},
    {6, QT_TRANSLATE_NOOP("TsHelper", "Payment correction")},
    {7, QT_TRANSLATE_NOOP("TsHelper", "Cashdrawer closure")},
    {8, QT_TRANSLATE_NOOP("TsHelper", "Cancellation (ticket)")},
    {9, QT_TRANSLATE_NOOP("TsHelper", "Advance on account")},
    {10, QT_TRANSLATE_NOOP("TsHelper", "Order")},
};

// The numbers have gaps, which is why the rows are searched and not indexed. The types 51, 60, 200
// and 300 to 308 appear again as constants below, because getEventLogDescription takes their
// comments apart; renumbering a row here means changing those too.
constexpr NumberedText EventLogTypes[] = {
    {1, QT_TRANSLATE_NOOP("TsHelper", "Server start")},
    {2, QT_TRANSLATE_NOOP("TsHelper", "Server stop")},
    {3, QT_TRANSLATE_NOOP("TsHelper", "Server stop (unexpected)")},
    {50, QT_TRANSLATE_NOOP("TsHelper", "Live stream play")},
    {51, QT_TRANSLATE_NOOP("TsHelper", "Pre-recorded stream play")},
    {60, QT_TRANSLATE_NOOP("TsHelper", "Export creation")},
    {61, QT_TRANSLATE_NOOP("TsHelper", "Export download")},
    {100, QT_TRANSLATE_NOOP("TsHelper", "Device connected")},
    {101, QT_TRANSLATE_NOOP("TsHelper", "Device disconnected")},
    {200, QT_TRANSLATE_NOOP("TsHelper", "Program triggering")},
    {300, QT_TRANSLATE_NOOP("TsHelper", "Device creating")},
    {301, QT_TRANSLATE_NOOP("TsHelper", "Device changing")},
    {302, QT_TRANSLATE_NOOP("TsHelper", "Device deleting")},
    {303, QT_TRANSLATE_NOOP("TsHelper", "User creating")},
    {304, QT_TRANSLATE_NOOP("TsHelper", "User changing")},
    {305, QT_TRANSLATE_NOOP("TsHelper", "User deleting")},
    {306, QT_TRANSLATE_NOOP("TsHelper", "Program creating")},
    {307, QT_TRANSLATE_NOOP("TsHelper", "Program changing")},
    {308, QT_TRANSLATE_NOOP("TsHelper", "Program deleting")},
    {400, QT_TRANSLATE_NOOP("TsHelper", "Login failed")},
};

// "Search mode" is also the text of mode 0 in SearchModes, so both places share one translation
// and cannot be worded differently without a disambiguation.
constexpr NumberedText DeviceActionTypes[] = {
    {1, QT_TRANSLATE_NOOP("TsHelper", "View mosaic")},       {2, QT_TRANSLATE_NOOP("TsHelper", "View multiscreen")},
    {3, QT_TRANSLATE_NOOP("TsHelper", "View server")},       {4, QT_TRANSLATE_NOOP("TsHelper", "View stream")},
    {5, QT_TRANSLATE_NOOP("TsHelper", "View map")},          {6, QT_TRANSLATE_NOOP("TsHelper", "View cycle")},
    {7, QT_TRANSLATE_NOOP("TsHelper", "View views screen")}, {8, QT_TRANSLATE_NOOP("TsHelper", "Stop")},
    {9, QT_TRANSLATE_NOOP("TsHelper", "Identifier call")},   {10, QT_TRANSLATE_NOOP("TsHelper", "Book mark")},
    {11, QT_TRANSLATE_NOOP("TsHelper", "Play/Pause")},       {12, QT_TRANSLATE_NOOP("TsHelper", "Search mode")},
    {13, QT_TRANSLATE_NOOP("TsHelper", "Stream shot")},
};

// The values are single bits, as in EventTypes, and are matched one at a time: 4 gives "Video
// device(s):", while 3 has no row.
constexpr NumberedText MediaCategories[] = {
    {1, QT_TRANSLATE_NOOP("TsHelper", "Personal(s) Computer(s):")},
    {2, QT_TRANSLATE_NOOP("TsHelper", "Mosaic(s):")},
    {4, QT_TRANSLATE_NOOP("TsHelper", "Video device(s):")},
    {8, QT_TRANSLATE_NOOP("TsHelper", "Server(s):")},
    {16, QT_TRANSLATE_NOOP("TsHelper", "Cycle(s):")},
    {32, QT_TRANSLATE_NOOP("TsHelper", "Multiscreen(s):")},
    {64, QT_TRANSLATE_NOOP("TsHelper", "Other(s) source(s):")},
    {128, QT_TRANSLATE_NOOP("TsHelper", "Map(s):")},
    {256, QT_TRANSLATE_NOOP("TsHelper", "Joystick(s):")},
};

// One row of a table keyed by a word. The key is data to compare with and is never translated;
// only the text is marked for the catalogues.
struct KeyedText {
    const char *key;
    const char *text;
};

// Keys are compared exactly, so they have to be written here in the lower case in which the
// attributes carry them: "car" is found, "Car" is not.
constexpr KeyedText ObjectTypes[] = {
    {"car", QT_TRANSLATE_NOOP("TsHelper", "Car")},
    {"utilityvehicle", QT_TRANSLATE_NOOP("TsHelper", "Utility vehicle")},
    {"bicycle", QT_TRANSLATE_NOOP("TsHelper", "Bicyle")},
    {"bus", QT_TRANSLATE_NOOP("TsHelper", "Bus")},
    {"truck", QT_TRANSLATE_NOOP("TsHelper", "Truck")},
    {"motorbike", QT_TRANSLATE_NOOP("TsHelper", "Motorbike")},
    {"person", QT_TRANSLATE_NOOP("TsHelper", "Person")},
};

constexpr KeyedText Colors[] = {
    {"black", QT_TRANSLATE_NOOP("TsHelper", "Black")},   {"white", QT_TRANSLATE_NOOP("TsHelper", "White")},
    {"grey", QT_TRANSLATE_NOOP("TsHelper", "Grey")},     {"red", QT_TRANSLATE_NOOP("TsHelper", "Red")},
    {"orange", QT_TRANSLATE_NOOP("TsHelper", "Orange")}, {"yellow", QT_TRANSLATE_NOOP("TsHelper", "Yellow")},
    {"green", QT_TRANSLATE_NOOP("TsHelper", "Green")},   {"blue", QT_TRANSLATE_NOOP("TsHelper", "Blue")},
    {"purple", QT_TRANSLATE_NOOP("TsHelper", "Purple")}, {"pink", QT_TRANSLATE_NOOP("TsHelper", "Pink")},
};

// The overload for word keys, chosen by the type of the table. It has no fallback argument: a miss
// gives nullptr, and getObjectTypeName and getColorName each decide what to show then.
template <size_t N> const char *lookUp(const KeyedText (&table)[N], const QString &key)
{
    for (const KeyedText &entry : table) {
        if (key == QLatin1String(entry.key))
            return entry.text;
    }
    return nullptr;
}

// The rows of EventLogTypes whose comments hold fields to split. The comments of other types are
// shown as they are.
constexpr int EventLogExportCreation = 60;
constexpr int EventLogRecordedPlay = 51;
constexpr int EventLogProgramTriggering = 200;
// Both ends belong to the range: 300 to 308 cover the creating, changing and deleting of devices,
// users and programs. A type added after 308 is formatted like these only if the upper bound moves
// with it.
constexpr int EventLogFirstChange = 300;
constexpr int EventLogLastChange = 308;
// The strftime output of the events-log times fits in this.
constexpr int TimeTextSize = 64;

// The leading decimal digits of the text; 0 when there are none.
uint64_t leadingUnsigned(const QString &text)
{
    uint64_t value = 0;
    // Stops at the first character that is not an ASCII digit: "120abc" gives 120, while "-5" and
    // " 5" give 0. No error is reported, so a caller cannot tell a missing number from a real 0.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // "42" runs 0, 4, 42. The sum is unsigned, so a number too long for 64 bits wraps round
        // instead of being undefined.
        value = value * 10 + uint64_t(c.unicode() - '0');
    }
    return value;
}

// A strftime pattern, unlike the Qt date patterns used for the other times. It is translatable so
// that a language can order day and month its own way. The English pattern gives 19 characters, as
// in "01/31/2024 10:20:30"; a longer translation still has to fit in TimeTextSize with its closing
// zero.
QString eventLogTimeFormat()
{
    return translated(QT_TRANSLATE_NOOP("TsHelper", "%m/%d/%Y %H:%M:%S"));
}

QString localTimeText(int64_t seconds)
{
    char buffer[TimeTextSize];
    // The bytes are kept in a named variable because constData points into them; they have to live
    // until the formatting is done. The result is read back with the same local 8-bit encoding, so
    // accented letters of a translated pattern survive.
    const QByteArray format = eventLogTimeFormat().toLocal8Bit();
    // A result of 0 or less counts as failure and gives a null string; the buffer is not
    // initialised and must not be read then.
    if (TkCore::formatTime(format.constData(), time_t(seconds), buffer, sizeof buffer) <= 0)
        return QString();
    return QString::fromLocal8Bit(buffer);
}

// The counterpart of localTimeText for a time with a microsecond part, which travels in a timeval.
QString localTimevalText(int64_t seconds, int64_t microseconds)
{
    char buffer[TimeTextSize];
    const QByteArray format = eventLogTimeFormat().toLocal8Bit();
    timeval tv{};
    tv.tv_sec = time_t(seconds);
    tv.tv_usec = suseconds_t(microseconds);
    if (TkCore::formatTimeval(format.constData(), &tv, buffer, sizeof buffer) <= 0)
        return QString();
    return QString::fromLocal8Bit(buffer);
}

} // namespace

QString TsHelper::getSearchModeName(int mode)
{
    // A mode outside 0 to 8 gives a null string, not "Unknown" as the event names do, so a caller
    // can test for it.
    const char *text = lookUp(SearchModes, mode, nullptr);
    return text ? translated(text) : QString();
}

QString TsHelper::getEventTypeName(int eventTypeBit)
{
    return translated(lookUp(EventTypes, eventTypeBit, QT_TRANSLATE_NOOP("TsHelper", "Unknown event")));
}

QString TsHelper::getCashEventTypeName(int type)
{
    return translated(lookUp(CashEvents, type, QT_TRANSLATE_NOOP("TsHelper", "Unknown event")));
}

QString TsHelper::getCashEventTypeShortName(int type)
{
    return translated(lookUp(CashEventsShort, type, QT_TRANSLATE_NOOP("TsHelper", "Unknown")));
}

QString TsHelper::getEventLogTypeName(int type)
{
    return translated(lookUp(EventLogTypes, type, QT_TRANSLATE_NOOP("TsHelper", "Unknown")));
}

QString TsHelper::getEventLogTypeName(const QSharedPointer<EventLog> &entry)
{
    // The entry must not be null, since it is dereferenced without a test.
    return getEventLogTypeName(entry->getType());
}

// Builds a readable sentence from the comment of an entry, whose layout depends on the entry's
// type. Each branch returns only when the split gives at least two parts; a shorter comment falls
// through to the end and is shown raw, so nothing logged is hidden by a layout that does not fit.
QString TsHelper::getEventLogDescription(const QSharedPointer<EventLog> &entry)
{
    const QString &data = entry->getComments();
    if (data.isEmpty())
        return data;
    const int type = entry->getType();
    if (type == EventLogExportCreation) {
        // Start and end in seconds, split at the colon: "1700000000:1700003600" becomes a period
        // of one hour. Parts after the second are ignored.
        const QStringList parts = data.split(QLatin1Char(':'));
        if (parts.size() >= 2)
            return translated(QT_TRANSLATE_NOOP("TsHelper", "Requested period from %0 to %1"))
                .arg(localTimeText(int64_t(leadingUnsigned(parts[0]))),
                     localTimeText(int64_t(leadingUnsigned(parts[1]))));
    } else if (type == EventLogRecordedPlay) {
        // Here the colon separates seconds from microseconds of one moment, not two moments as for
        // an export: "1700000000:250000" is a quarter of a second past the first number.
        const QStringList parts = data.split(QLatin1Char(':'));
        if (parts.size() >= 2)
            return translated(QT_TRANSLATE_NOOP("TsHelper", "Requested time %0"))
                .arg(localTimevalText(int64_t(leadingUnsigned(parts[0])), int64_t(leadingUnsigned(parts[1]))));
    } else if (type == EventLogProgramTriggering) {
        // The name comes first and the id last: "Night;12" becomes "Night (#12)". The id is read
        // as a number and cut to 32 bits, so text after its digits is dropped. Both arguments go
        // into one arg call, so a "%1" inside the name is not taken for a placeholder.
        const QStringList parts = data.split(QLatin1Char(';'));
        if (parts.size() >= 2)
            return translated(QT_TRANSLATE_NOOP("TsHelper", "%0 (#%1)"))
                .arg(parts.first(), QString::number(uint32_t(leadingUnsigned(parts.last()))));
    } else if (type >= EventLogFirstChange && type <= EventLogLastChange) {
        // The same layout as for a program, but the last part is shown as it was logged, without
        // being read as a number.
        const QStringList parts = data.split(QLatin1Char(';'));
        if (parts.size() >= 2)
            return translated(QT_TRANSLATE_NOOP("TsHelper", "%0 (#%1)")).arg(parts.first(), parts.last());
    }
    // Reached by types without a layout, such as 400, and by comments with too few parts.
    return data;
}

QString TsHelper::getRecordingEventFieldName(int column)
{
    // A negative column is sent as SearchEventColumnCount, since a plain cast would turn -1 into
    // 4294967295. Other columns pass unchanged.
    return RecordsTexts::searchEventColumnTitle(column < 0 ? RecordsTexts::SearchEventColumnCount : unsigned(column));
}

QString TsHelper::getObjectTypeName(const QString &key)
{
    const char *text = lookUp(ObjectTypes, key);
    // An unknown key gives "Unknown", where getColorName shows the key itself.
    return translated(text ? text : QT_TRANSLATE_NOOP("TsHelper", "Unknown"));
}

QString TsHelper::getColorName(const QString &key)
{
    const char *text = lookUp(Colors, key);
    return text ? translated(text) : key;
}

// Reads attributes of the form "name:value" separated by semicolons and joins the known ones in
// the order they come: "object_type:car;color:red" gives "Car, Red".
QString TsHelper::getRecognizedObjectText(const QString &attributes)
{
    QString result;
    for (const QString &part : attributes.split(QLatin1Char(';'))) {
        const QStringList pair = part.split(QLatin1Char(':'));
        // A part without exactly one colon is skipped, which also covers the empty part after a
        // closing semicolon. Names other than the two below add nothing.
        if (pair.size() != 2)
            continue;
        if (pair[0] == QLatin1String("object_type"))
            result += getObjectTypeName(pair[1]);
        else if (pair[0] == QLatin1String("color"))
            result += QLatin1String(", ") + getColorName(pair[1]);
    }
    // Nothing recognised at all, as for an empty string. An object_type with an unknown value does
    // not get here, because it has already added its own "Unknown".
    if (result.isEmpty())
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Unknown"));
    return result;
}

QString TsHelper::getDeviceActionTypeName(int type)
{
    const char *text = lookUp(DeviceActionTypes, type, nullptr);
    // A miss gives an empty string that is not null, unlike the media titles below; callers may
    // tell the two apart with isNull.
    return text ? translated(text) : QStringLiteral("");
}

QString TsHelper::getMediaCategoryTitle(int category)
{
    const char *text = lookUp(MediaCategories, category, nullptr);
    return text ? translated(text) : QString();
}
