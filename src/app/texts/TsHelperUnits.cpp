// Texts of stream settings, units, temperatures, durations, dates and sizes.
#include "app/texts/TsHelper.h"
#include "app/texts/TsHelperText.h"

#include "toolkit/core/BytesTool.h"
#include "toolkit/core/VideoTransformation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>

#include <cmath>
#include <limits>

namespace
{

using TsHelperText::translated;

// Put in through a placeholder, so the source texts for the catalogues stay plain ASCII.
constexpr QChar DegreeSign(0x00B0);
constexpr int64_t SecondsPerMinute = 60;
constexpr int64_t SecondsPerHour = 3600;
constexpr int64_t SecondsPerDay = 86400;
// The unit of a size in bytes, in the plural form of its number.
const char *const BytesName = QT_TRANSLATE_N_NOOP("TsHelper", "byte(s)");
// Byte-size unit codes beyond those the toolkit names.
constexpr int UnitTB = 0x8010;
constexpr int UnitPB = 0x8020;

// Guards replacementClock, which setClock writes and currentSeconds reads, possibly from different
// threads.
QMutex clockLock;
TsHelper::Clock replacementClock;

int64_t currentSeconds()
{
    QMutexLocker locker(&clockLock);
    // The replacement runs while the lock is held, and QMutex is not recursive: a clock that calls
    // setClock, getCurrentSeconds or a text that reads the time would wait for itself forever.
    return replacementClock ? replacementClock() : QDateTime::currentSecsSinceEpoch();
}

QString twoDigits(uint32_t value)
{
    // Two is the least width, not a limit: 7 gives "07" and 100 stays "100".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Compares calendar days in local time, not spans of 24 hours: at 00:10, a time 20 minutes earlier
// is already "Yesterday". The current time comes in as an argument, so one reading serves the
// whole text.
QString dayTimeText(int64_t seconds, int64_t now)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds);
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    // The words in single quotes are literal text in a Qt date pattern. A translation has to keep
    // the quotes, or letters such as "d" and "h" in its word are read as date fields.
    if (when.date() == today)
        return when.toString(translated(QT_TRANSLATE_NOOP("TsHelper", "'Today, 'hh:mm:ss")));
    // Stepping back by a calendar day stays right across month ends and on days of 23 or 25 hours,
    // where subtracting 86400 seconds could miss.
    if (when.date() == today.addDays(-1))
        return when.toString(translated(QT_TRANSLATE_NOOP("TsHelper", "'Yesterday, 'hh:mm:ss")));
    return when.toString(translated(QT_TRANSLATE_NOOP("TsHelper", "ddd dd hh:mm:ss")));
}

} // namespace

void TsHelper::setClock(const Clock &newClock)
{
    QMutexLocker locker(&clockLock);
    // Taking the lock first means a clock still running in another thread finishes before it is
    // replaced.
    replacementClock = newClock;
}

QString TsHelper::getRotationName(int rotation)
{
    switch (rotation) {
    case 0:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "None"));
    case 1:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "90"));
    case 2:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "180"));
    case 3:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "270"));
    default:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Unknown"));
    }
}

QString TsHelper::getImageModeName(int mode)
{
    switch (mode) {
    // Mode 1 is known but has no text: it gives a null string, while numbers outside the cases, 0
    // among them, give "None".
    case 1:
        return QString();
    case 2:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Crop left"));
    case 3:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Crop right"));
    case 4:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye (180%0 Pano)")).arg(DegreeSign);
    case 5:
    case 6:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye (360%0 Pano)")).arg(DegreeSign);
    case 7:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye (Quadview)"));
    case 8:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye (View 1)"));
    case 9:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye (View 2)"));
    case 10:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye (View 3)"));
    case 11:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye (View 4)"));
    case 12:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye PTZ"));
    default:
        // A text of its own: "None" agrees with its noun, a mode here.
        return QCoreApplication::translate("TsHelper", "None", "image mode");
    }
}

QString TsHelper::getLensTypeName(int lens)
{
    switch (lens) {
    case 0:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Standard"));
    case 1:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Fisheye"));
    default:
        // An unknown lens gives an empty string that is not null, as an unknown mount location
        // does below.
        return QStringLiteral("");
    }
}

QString TsHelper::getMountLocationName(int location)
{
    switch (location) {
    case 0:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Floor"));
    case 1:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Wall"));
    case 2:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Ceiling"));
    default:
        return QStringLiteral("");
    }
}

QString TsHelper::getTimeUnitName(int unit)
{
    static constexpr const char *names[] = {
        QT_TRANSLATE_NOOP("TsHelper", "Millisecond"), QT_TRANSLATE_NOOP("TsHelper", "Second"),
        QT_TRANSLATE_NOOP("TsHelper", "Minute"),      QT_TRANSLATE_NOOP("TsHelper", "Hour"),
        QT_TRANSLATE_NOOP("TsHelper", "Day"),         QT_TRANSLATE_NOOP("TsHelper", "Week"),
    };
    // Units count from 1 and the array from 0: unit 1 reads names[0], unit 6 reads names[5]. The
    // range is tested before the array is read.
    return translated(unit >= 1 && unit <= 6 ? names[unit - 1] : QT_TRANSLATE_NOOP("TsHelper", "Unknown"));
}

QString TsHelper::getTimeUnitLowerName(int unit)
{
    // A table of its own rather than the other one in lower case, since languages differ here:
    // German keeps its nouns capitalised. The order has to match that of getTimeUnitName.
    static constexpr const char *names[] = {
        QT_TRANSLATE_NOOP("TsHelper", "millisecond"), QT_TRANSLATE_NOOP("TsHelper", "second"),
        QT_TRANSLATE_NOOP("TsHelper", "minute"),      QT_TRANSLATE_NOOP("TsHelper", "hour"),
        QT_TRANSLATE_NOOP("TsHelper", "day"),         QT_TRANSLATE_NOOP("TsHelper", "week"),
    };
    return translated(unit >= 1 && unit <= 6 ? names[unit - 1] : QT_TRANSLATE_NOOP("TsHelper", "unknown"));
}

QString TsHelper::getTemperatureText(const TkCore::Temperature &temperature)
{
    if (temperature.isNull())
        return QString();
    // Only the letter depends on the unit; the value is not converted. A value of 21.5 in any unit
    // but Fahrenheit gives "21.50°C".
    const QString unit =
        temperature.unit() == TkCore::Temperature::UnitFahrenheit ? QStringLiteral("F") : QStringLiteral("C");
    // QString::number writes the C locale's digits whatever the process locale.
    return translated(QT_TRANSLATE_NOOP("TsHelper", "%0%1%2"))
        .arg(QString::number(double(temperature.value()), 'f', 2), QString(DegreeSign), unit);
}

// 3725 seconds give "01:02:05". Hours are not folded into days, so the first field grows past two
// digits from 100 hours on.
QString TsHelper::getDurationText(uint32_t seconds)
{
    return translated(QT_TRANSLATE_NOOP("TsHelper", "%0:%1:%2"))
        .arg(twoDigits(seconds / 3600), twoDigits((seconds % 3600) / 60), twoDigits(seconds % 60));
}

QString TsHelper::getDayTimeText(int64_t secondsSinceEpoch)
{
    return dayTimeText(secondsSinceEpoch, currentSeconds());
}

int64_t TsHelper::getCurrentSeconds()
{
    return currentSeconds();
}

QString TsHelper::getElapsedTimeText(int64_t secondsSinceEpoch)
{
    // The clock is read once here and handed on, so the age and a possible day text rest on the
    // same moment.
    return getElapsedTimeText(secondsSinceEpoch, currentSeconds());
}

QString TsHelper::getElapsedTimeText(int64_t secondsSinceEpoch, int64_t now)
{
    // The age in seconds, which picks the unit: 59 is still seconds, 60 is "1 minute ago", 3600 is
    // "1 hour ago", and from 86400 on the day text takes over.
    const int64_t difference = now - secondsSinceEpoch;
    // A time in the future falls to the day text, as a very large difference would.
    if (difference < 0 || difference >= SecondsPerDay)
        return dayTimeText(secondsSinceEpoch, now);
    const QString time = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch)
                             .toString(translated(QT_TRANSLATE_NOOP("TsHelper", "hh:mm:ss")));
    // English says 1 apart; the other counts take the shown language's plural forms (French puts 0 in the singular).
    const char *single;
    const char *plural;
    int64_t count;
    if (difference < SecondsPerMinute) {
        count = difference;
        single = QT_TRANSLATE_NOOP("TsHelper", "%0 second ago, %1");
        plural = QT_TRANSLATE_N_NOOP("TsHelper", "%n seconds ago, %1");
    } else if (difference < SecondsPerHour) {
        // Whole units, rounded down: 119 seconds are still 1 minute. In the same way 7199 seconds
        // are 1 hour, and the hours end at 23.
        count = difference / SecondsPerMinute;
        single = QT_TRANSLATE_NOOP("TsHelper", "%0 minute ago, %1");
        plural = QT_TRANSLATE_N_NOOP("TsHelper", "%n minutes ago, %1");
    } else {
        count = difference / SecondsPerHour;
        single = QT_TRANSLATE_NOOP("TsHelper", "%0 hour ago, %1");
        plural = QT_TRANSLATE_N_NOOP("TsHelper", "%n hours ago, %1");
    }
    // The two kinds of text take their number differently: "%0" is filled by arg along with the
    // time, while "%n" is filled by translate itself.
    if (count == 1)
        return translated(single).arg(QString::number(count), time);
    // The count picks the plural form and replaces "%n", then arg puts the time into "%1", as in
    // "5 minutes ago, 14:03:20". The cast to int loses nothing, because count is below 60 in every
    // branch.
    return QCoreApplication::translate("TsHelper", plural, nullptr, int(count)).arg(time);
}

// The value has to be in the given unit already, since nothing is scaled here: 1.5 with UnitGB
// gives "1.50 GB", and 1536 with UnitKB gives "1536.00 kB".
QString TsHelper::getByteSizeText(double value, int unitCode)
{
    QString name;
    switch (unitCode) {
    case TkCore::BytesTool::UnitKB:
        name = translated(QT_TRANSLATE_NOOP("TsHelper", "kB"));
        break;
    case TkCore::BytesTool::UnitMB:
        name = translated(QT_TRANSLATE_NOOP("TsHelper", "MB"));
        break;
    case TkCore::BytesTool::UnitGB:
        name = translated(QT_TRANSLATE_NOOP("TsHelper", "GB"));
        break;
    case UnitTB:
        name = translated(QT_TRANSLATE_NOOP("TsHelper", "TB"));
        break;
    case UnitPB:
        name = translated(QT_TRANSLATE_NOOP("TsHelper", "PB"));
        break;
    case TkCore::BytesTool::UnitBytes:
        // The one unit name that changes with its number, so it is looked up with a count.
        name = QCoreApplication::translate("TsHelper", BytesName, nullptr, getPluralCount(value));
        break;
    default:
        break;
    }
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + name;
}

int TsHelper::getPluralCount(double quantity)
{
    // The plural is asked for with 2: 1.5 and 3000000000 both give 2. NaN differs from its own
    // floor and infinity exceeds the limit, so neither reaches the cast below, where a value
    // outside int would be undefined.
    if (std::floor(quantity) != quantity || std::fabs(quantity) > double(std::numeric_limits<int>::max()))
        return 2;
    // A whole number within int, passed on as it is: 1.0 gives 1 and so the singular, and 0 is
    // left to the rules of the language.
    return int(quantity);
}
