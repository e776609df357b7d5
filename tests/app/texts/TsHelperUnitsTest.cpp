// Display texts of stream settings, units, values, times and errors.
#include "app/texts/TsHelper.h"

#include "app/texts/FixedTimeZone.h"

#include "toolkit/core/VideoTransformation.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <clocale>
#include <string>

namespace
{

// Checks the texts that TsHelper makes from codes, numbers, times and HTTP statuses, mostly as
// tables of an input and its exact text. Expected texts go through one UTF-8 conversion, since
// some hold a degree sign. The number texts run once in the locale as found and once in French.
// The day and elapsed texts run on a clock that reads a field of the fixture, in Paris time, so a
// test moves "now" by assigning that field.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The process and Qt's default locale French for the scope.
class FrenchNumbers
{
public:
    FrenchNumbers()
    {
        // A null locale name only asks for the current one. The answer is copied into a string
        // because a later setlocale call may overwrite the buffer it points to.
        const char *previous = std::setlocale(LC_ALL, nullptr);
        m_previous = previous ? previous : "C";
        // setlocale returns null and changes nothing when the system lacks this locale, so
        // active() tells whether the process locale really changed. Qt's default turns French
        // either way.
        m_active = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests do not inherit French.
    // The process locale returns to the saved name; Qt's default is set to C, not to a saved
    // value.
    ~FrenchNumbers()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        QLocale::setDefault(QLocale::c());
    }
    // A copy would restore the locales a second time, when it is destroyed.
    FrenchNumbers(const FrenchNumbers &) = delete;
    FrenchNumbers &operator=(const FrenchNumbers &) = delete;
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

// A fixed "now" for the day and elapsed texts.
class FixedClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the next line: QDateTime reads noon as local time, so the zone decides
        // which second "now" is.
        TextsTest::useParisTime();
        now = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0)).toSecsSinceEpoch();
        // The lambda holds the fixture and reads the field at each call, so a value assigned later
        // in a test counts at once.
        TsHelper::setClock([this] { return now; });
    }
    // Replaces the lambda, which points into this fixture and must not be called after it is gone.
    void TearDown() override { TsHelper::setClock({}); }

    // Set once the time zone is fixed.
    int64_t now = 0;
};

TEST(UnitTexts, StreamSettings)
{
    const std::pair<int, const char *> rotations[] = {{0, "None"}, {1, "90"}, {2, "180"}, {3, "270"}, {4, "Unknown"}};
    for (const auto &[value, text] : rotations)
        EXPECT_EQ(TsHelper::getRotationName(value), u8(text)) << value;

    // Numbers outside the list, 13 and -1 here, fall back to "None". 1 is left out because its
    // result is null, checked apart below.
    const std::pair<int, const char *> modes[] = {{0, "None"},
                                                  {2, "Crop left"},
                                                  {3, "Crop right"},
                                                  {4, "Fisheye (180° Pano)"},
                                                  {5, "Fisheye (360° Pano)"},
                                                  {6, "Fisheye (360° Pano)"},
                                                  {7, "Fisheye (Quadview)"},
                                                  {8, "Fisheye (View 1)"},
                                                  {9, "Fisheye (View 2)"},
                                                  {10, "Fisheye (View 3)"},
                                                  {11, "Fisheye (View 4)"},
                                                  {12, "Fisheye PTZ"},
                                                  {13, "None"},
                                                  {-1, "None"}};
    for (const auto &[value, text] : modes)
        EXPECT_EQ(TsHelper::getImageModeName(value), u8(text)) << value;
    EXPECT_TRUE(TsHelper::getImageModeName(1).isNull());

    // QString compares null and empty as equal, so the "" rows here and below accept either for an
    // unknown number.
    const std::pair<int, const char *> lenses[] = {{0, "Standard"}, {1, "Fisheye"}, {2, ""}};
    for (const auto &[value, text] : lenses)
        EXPECT_EQ(TsHelper::getLensTypeName(value), u8(text)) << value;
    const std::pair<int, const char *> mounts[] = {{0, "Floor"}, {1, "Wall"}, {2, "Ceiling"}, {3, ""}, {-1, ""}};
    for (const auto &[value, text] : mounts)
        EXPECT_EQ(TsHelper::getMountLocationName(value), u8(text)) << value;
}

TEST(UnitTexts, TimeUnits)
{
    // 0 and 7, on either side of the known units, give "Unknown" in both spellings.
    const struct {
        int unit;
        const char *name;
        const char *lower;
    } cases[] = {{1, "Millisecond", "millisecond"},
                 {2, "Second", "second"},
                 {3, "Minute", "minute"},
                 {4, "Hour", "hour"},
                 {5, "Day", "day"},
                 {6, "Week", "week"},
                 {0, "Unknown", "unknown"},
                 {7, "Unknown", "unknown"}};
    for (const auto &c : cases) {
        EXPECT_EQ(TsHelper::getTimeUnitName(c.unit), u8(c.name)) << c.unit;
        EXPECT_EQ(TsHelper::getTimeUnitLowerName(c.unit), u8(c.lower)) << c.unit;
    }
}

TEST(UnitTexts, TemperaturesAndSizesInTheCLocaleWhateverTheProcessLocale)
{
    // Run twice with the same expectations: a text that followed the French locale would have a
    // decimal comma, "21,50" instead of "21.50".
    const auto check = [] {
        EXPECT_EQ(TsHelper::getTemperatureText(TkCore::Temperature(21.5f, TkCore::Temperature::UnitCelsius)),
                  u8("21.50°C"));
        EXPECT_EQ(TsHelper::getTemperatureText(TkCore::Temperature(-4.0f, TkCore::Temperature::UnitFahrenheit)),
                  u8("-4.00°F"));
        // A unit number that is neither of the two named ones is written as Celsius.
        EXPECT_EQ(TsHelper::getTemperatureText(TkCore::Temperature(3.0f, 7)), u8("3.00°C"));
        EXPECT_TRUE(TsHelper::getTemperatureText(TkCore::Temperature()).isNull());

        // The code only picks the unit's name: 1.5 stays "1.50" in each row, with no scaling. The
        // last two codes have no name, and the text keeps its trailing space.
        const std::pair<int, const char *> sizes[] = {{32770, "1.50 kB"}, {32772, "1.50 MB"}, {32776, "1.50 GB"},
                                                      {32784, "1.50 TB"}, {32800, "1.50 PB"}, {49153, "1.50 byte(s)"},
                                                      {0, "1.50 "},       {16388, "1.50 "}};
        for (const auto &[code, text] : sizes)
            EXPECT_EQ(TsHelper::getByteSizeText(1.5, code), u8(text)) << code;
    };
    check();
    FrenchNumbers french;
    // Without the installed locale the second round would not test the process locale, so the test
    // fails instead of passing unnoticed.
    ASSERT_TRUE(french.active()) << "fr_FR.UTF-8 not installed (scripts/install-deps.sh makes it)";
    check();
}

TEST(UnitTexts, Durations)
{
    // Hours are not carried into days and grow past two digits. 3725 is 1 h, 2 min and 5 s; the
    // largest 32-bit value is 1193046 h with 1695 s left, which is 28:15.
    const std::pair<uint32_t, const char *> cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {4294967295u, "1193046:28:15"}};
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(TsHelper::getDurationText(seconds), u8(text)) << seconds;
}

TEST_F(FixedClock, DayTexts)
{
    EXPECT_EQ(TsHelper::getDayTimeText(now - 3600), u8("Today, 11:00:00"));
    EXPECT_EQ(TsHelper::getDayTimeText(now + 3600), u8("Today, 13:00:00"));
    EXPECT_EQ(TsHelper::getDayTimeText(now - 86400), u8("Yesterday, 12:00:00"));
    const int64_t earlier = now - 2 * 86400;
    EXPECT_EQ(TsHelper::getDayTimeText(earlier),
              QDateTime::fromSecsSinceEpoch(earlier).toString(QStringLiteral("ddd dd hh:mm:ss")));
    // Tomorrow has no word of its own: it takes the weekday and date form of the older days.
    const int64_t tomorrow = now + 86400;
    EXPECT_EQ(TsHelper::getDayTimeText(tomorrow),
              QDateTime::fromSecsSinceEpoch(tomorrow).toString(QStringLiteral("ddd dd hh:mm:ss")));
}

TEST_F(FixedClock, ElapsedTexts)
{
    // Units are rounded down, so each pair of rows sits on a border: 119 s is still 1 minute and
    // 120 s is 2. From 86400 s on, the day text replaces the count.
    const std::pair<int64_t, const char *> cases[] = {
        {0, "0 seconds ago, 12:00:00"},
        {1, "1 second ago, 11:59:59"},
        {59, "59 seconds ago, 11:59:01"},
        {60, "1 minute ago, 11:59:00"},
        {119, "1 minute ago, 11:58:01"},
        {120, "2 minutes ago, 11:58:00"},
        {3599, "59 minutes ago, 11:00:01"},
        {3600, "1 hour ago, 11:00:00"},
        {7200, "2 hours ago, 10:00:00"},
        {86399, "23 hours ago, 12:00:01"},
        {86400, "Yesterday, 12:00:00"},
        // A time in the future is shown as a day.
        {-10, "Today, 12:00:10"},
    };
    for (const auto &[ago, text] : cases)
        EXPECT_EQ(TsHelper::getElapsedTimeText(now - ago), u8(text)) << ago;
}

TEST_F(FixedClock, ElapsedTextBeyond2038)
{
    // Seconds of this date exceed 2147483647, the most a signed 32-bit number holds, so a narrowed
    // value would show a wrong age or time.
    now = QDateTime(QDate(2040, 6, 1), QTime(8, 30, 0)).toSecsSinceEpoch();
    EXPECT_EQ(TsHelper::getElapsedTimeText(now - 3000), u8("50 minutes ago, 07:40:00"));
}

// Ages across a local day boundary and both daylight-saving changes of Paris: the count is a
// difference of seconds, the time and the day are local. The text at a given "now" is the one
// the clock's "now" gives.
TEST_F(FixedClock, ElapsedTextsAcrossDaysAndDaylightSaving)
{
    struct Case {
        int64_t now;
        int64_t begin;
        const char *text;
    };
    // For example, 1774747800 - 1774745999 is 1801 s, so 30 minutes, although the local times
    // 01:59:59 and 03:30 look an hour and a half apart.
    const Case cases[] = {
        // Now Tue 10 March 00:30 CET.
        {1773099000, 1773096600, "40 minutes ago, 23:50:00"},
        {1773099000, 1773012600, "Yesterday, 00:30:00"},
        {1773099000, 1773009000, "Sun 08 23:30:00"},
        {1773099000, 1773099001, "Today, 00:30:01"},
        // Now Sun 29 March 03:30 CEST, an hour after 01:30 CET.
        {1774747800, 1774744200, "1 hour ago, 01:30:00"},
        {1774747800, 1774745999, "30 minutes ago, 01:59:59"},
        {1774747800, 1774746000, "30 minutes ago, 03:00:00"},
        // Now Mon 30 March 00:30 CEST: a day of seconds back is two calendar days back.
        {1774823400, 1774737000, "Sat 28 23:30:00"},
        {1774823400, 1774737001, "23 hours ago, 23:30:01"},
        // Now Sun 25 October 02:30 CET, an hour after 02:30 CEST.
        {1792891800, 1792888200, "1 hour ago, 02:30:00"},
        {1792891800, 1792881000, "3 hours ago, 00:30:00"},
        {1792891800, 1792805400, "Yesterday, 03:30:00"},
        // Now Mon 26 October 00:30 CET: a day of seconds back is the day before.
        {1792971000, 1792884600, "Yesterday, 01:30:00"},
    };
    for (const Case &c : cases) {
        // The clock still has its earlier value here, so when a new "now" begins, a two-argument
        // form that read the clock instead of its argument would fail.
        EXPECT_EQ(TsHelper::getElapsedTimeText(c.begin, c.now), u8(c.text)) << c.now << " " << c.begin;
        now = c.now;
        EXPECT_EQ(TsHelper::getCurrentSeconds(), c.now);
        EXPECT_EQ(TsHelper::getElapsedTimeText(c.begin), u8(c.text)) << c.now << " " << c.begin;
    }
}

TEST(ErrorTexts, HttpStatusGroups)
{
    // Each text ends with the status itself in brackets, so statuses that share a sentence still
    // differ.
    const std::pair<int, const char *> cases[] = {
        {100, "Processing query (100)"},
        {118, "The service is not reachable (118)"},
        {210, "The request has succeeded (210)"},
        {307, "The request was redirected (307)"},
        {401, "The username and/or password is not valid (401)"},
        {403, "The permissions is not sufficient for the requested action (403)"},
        {404, "The request is not valid (404)"},
        {406, "HTTP client error - Report this error to your administrator (406)"},
        {408, "The request take too many time (408)"},
        {503, "The server is not ready (503)"},
        {504, "The server encounter an error, please contact the administrator (504)"},
        {509, "Bandwidth Limit Exceeded (509)"},
    };
    for (const auto &[status, text] : cases)
        EXPECT_EQ(TsHelper::getHttpStatusText(status), u8(text)) << status;
    // Unknown statuses also lie between known ones, such as 306 just before 307, so a lookup by
    // hundreds alone would fail.
    for (int status : {0, 306, 419, 506, 600})
        EXPECT_TRUE(TsHelper::getHttpStatusText(status).isNull()) << status;
}

} // namespace
