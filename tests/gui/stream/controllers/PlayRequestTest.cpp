// The play request record: defaults, what counts as a time, 64-bit seconds,
// the partial copy (constructor and assignment) and the pattern flag.
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "model/WindowGroup.h"
#include "toolkit/core/Timeval.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <string>
#include <vector>

namespace
{

QMediaItemsIdentifier identifierOf(const QString &text)
{
    return QMediaItemsIdentifier::fromString(text);
}

// Every field the copy keeps, set to a value other than its default.
QPlayStreamsParams fullRequest()
{
    QPlayStreamsParams request(true, true);
    // False because this flag starts as true; leaving it true would let a copy that forgot it
    // pass.
    request.setNewStreams(false);
    request.setCycleStep(true);
    // Start and end differ in both parts, 1700000000 s and 250000 us against 1700003600 s and
    // 999999 us, so a copy that mixed them up would be noticed.
    request.setStartTime(QPlayStreamsTime{1700000000, 250000});
    request.setEndTime(QPlayStreamsTime{1700003600, 999999});
    request.setResolutionName(QStringLiteral("1280x720"));
    request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    request.setFirstClosest(true);
    request.setBackward(true);
    // One call sets a flag and a pointer that part ways in a copy: the flag is kept, the pointer
    // is not. A copy can therefore answer true to isWindowGroupItem() and still return a null
    // item.
    request.setWindowGroupItem(true, QSharedPointer<WindowGroupItem>::create());
    request.setKeyFrameOnly(true);
    request.setGridIdentifier(12);
    request.setMediaItemsIdentifier(identifierOf(QStringLiteral("D5;P9|idx=0:lat=43:long=1.5:zoom=8;")));
    request.setFileMode(true);
    request.setFilePassword(QStringLiteral("export secret"));
    request.setPatternId(7);
    request.setKeepMapPosition(true);
    return request;
}

// Compares with the source rather than with fixed values, so it proves something just for fields
// the source holds at non-default values. A newly kept field needs a line here and a setter call
// in fullRequest().
void expectKeptFieldsEqual(const QPlayStreamsParams &copy, const QPlayStreamsParams &source)
{
    EXPECT_EQ(copy.isNewStreams(), source.isNewStreams());
    EXPECT_EQ(copy.isNewSelection(), source.isNewSelection());
    EXPECT_EQ(copy.isFromCycle(), source.isFromCycle());
    EXPECT_EQ(copy.isCycleStep(), source.isCycleStep());
    EXPECT_EQ(copy.getStartTime(), source.getStartTime());
    EXPECT_EQ(copy.getEndTime(), source.getEndTime());
    EXPECT_EQ(copy.getResolutionName(), source.getResolutionName());
    EXPECT_EQ(copy.getPlayMode(), source.getPlayMode());
    EXPECT_EQ(copy.isFirstClosest(), source.isFirstClosest());
    EXPECT_EQ(copy.isBackward(), source.isBackward());
    EXPECT_EQ(copy.isWindowGroupItem(), source.isWindowGroupItem());
    EXPECT_EQ(copy.isKeyFrameOnly(), source.isKeyFrameOnly());
    EXPECT_EQ(copy.getGridIdentifier(), source.getGridIdentifier());
    EXPECT_EQ(copy.isFileMode(), source.isFileMode());
    EXPECT_EQ(copy.getFilePassword(), source.getFilePassword());
    EXPECT_EQ(copy.getPatternId(), source.getPatternId());
    // The number alone is not enough: 0 is both the unset value and a valid code, so the flag has
    // to travel with it.
    EXPECT_EQ(copy.hasPatternId(), source.hasPatternId());
}

// Means something only when the source had these three fields set, which the caller asserts before
// copying.
void expectDroppedFields(const QPlayStreamsParams &copy)
{
    EXPECT_TRUE(copy.getWindowGroupItem().isNull());
    EXPECT_TRUE(copy.getMediaItemsIdentifier().isEmpty());
    EXPECT_FALSE(copy.isKeepMapPosition());
}

} // namespace

TEST(PlayRequest, DefaultsAreLiveContinuousForwardOnTheMainGridWithNewStreams)
{
    // All four combinations run, which shows that the two constructor arguments affect their own
    // flags and no other default.
    for (const bool newSelection : {false, true}) {
        for (const bool fromCycle : {false, true}) {
            SCOPED_TRACE(testing::Message() << "newSelection " << newSelection << " fromCycle " << fromCycle);
            const QPlayStreamsParams request(newSelection, fromCycle);
            EXPECT_EQ(request.isNewSelection(), newSelection);
            EXPECT_EQ(request.isFromCycle(), fromCycle);
            EXPECT_TRUE(request.isNewStreams());
            EXPECT_FALSE(request.isCycleStep());
            EXPECT_FALSE(request.hasStartTime());
            EXPECT_FALSE(request.hasEndTime());
            EXPECT_EQ(request.getStartTime(), QPlayStreamsTime{});
            // isNull() is stricter than isEmpty(): a QString set to "" is empty but not null, so
            // this expects a name that has not been set at all.
            EXPECT_TRUE(request.getResolutionName().isNull());
            EXPECT_EQ(request.getPlayMode(), QPlayStreamsParams::PlayModeContinuous);
            EXPECT_FALSE(request.isFirstClosest());
            EXPECT_FALSE(request.isBackward());
            EXPECT_FALSE(request.isWindowGroupItem());
            EXPECT_TRUE(request.getWindowGroupItem().isNull());
            EXPECT_FALSE(request.isKeyFrameOnly());
            EXPECT_EQ(request.getGridIdentifier(), 0);
            EXPECT_TRUE(request.getMediaItemsIdentifier().isEmpty());
            EXPECT_FALSE(request.isFileMode());
            EXPECT_TRUE(request.getFilePassword().isNull());
            EXPECT_EQ(request.getPatternId(), 0);
            EXPECT_FALSE(request.hasPatternId());
            EXPECT_FALSE(request.isKeepMapPosition());
        }
    }
}

// A time counts as absent when both parts are zero. {0, 5} is a time through its microseconds
// alone, and {-1, 0} is one too, so the test is for non-zero, not for positive.
TEST(PlayRequest, EitherPartOfATimeMakesItATime)
{
    struct Case {
        qint64 seconds;
        qint32 microseconds;
        bool isTime;
    };
    const std::vector<Case> cases = {
        {0, 0, false}, {0, 5, true}, {1, 0, true}, {1700000000, 999999, true}, {-1, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s " << c.microseconds << " us");
        // A fresh request for each row, so a time set by one case cannot carry over into the next.
        QPlayStreamsParams request(false, false);
        request.setStartTime(QPlayStreamsTime{c.seconds, c.microseconds});
        request.setEndTime(QPlayStreamsTime{c.seconds, c.microseconds});
        EXPECT_EQ(request.hasStartTime(), c.isTime);
        EXPECT_EQ(request.hasEndTime(), c.isTime);
    }
}

TEST(PlayRequest, TimesFromATimevalKeepSixtyFourBitSeconds)
{
    // 2100-01-01 00:00:00 UTC, beyond a 32-bit count of seconds.
    const qint64 beyond2038 = 4102444800LL;
    QPlayStreamsParams request(false, false);
    request.setStartTime(TkCore::Timeval(beyond2038, 123456));
    request.setEndTime(TkCore::Timeval(beyond2038 + 3600, 7));
    // Squeezed into a signed 32-bit integer, 4102444800 would wrap to -192522496 (4102444800 -
    // 4294967296), so equality here shows that no step on the way narrows the seconds.
    EXPECT_EQ(request.getStartTime().seconds, beyond2038);
    EXPECT_EQ(request.getStartTime().microseconds, 123456);
    EXPECT_EQ(request.getEndTime().seconds, beyond2038 + 3600);
    EXPECT_EQ(request.getEndTime().microseconds, 7);

    // A date-time sets the seconds only, also beyond 2038.
    request.setStartDateTime(QDateTime(QDate(2100, 1, 1), QTime(0, 0, 30), Qt::UTC));
    // 30 seconds past midnight gives beyond2038 + 30. The date-time is built as UTC because local
    // time would shift the result by the machine's zone.
    EXPECT_EQ(request.getStartTime().seconds, beyond2038 + 30);
    // These microseconds are left from the Timeval set earlier, so the date-time has to be set
    // after it for this check to work.
    EXPECT_EQ(request.getStartTime().microseconds, 123456);
}

TEST(PlayRequest, CopyDropsTheWindowItemTheIdentifierAndTheMapPosition)
{
    const QPlayStreamsParams source = fullRequest();
    // fullRequest() returns a named local. Were it copied out instead of constructed in place,
    // these three fields would already be gone, so the test stops here rather than pass on an
    // empty source.
    ASSERT_FALSE(source.getWindowGroupItem().isNull());
    ASSERT_FALSE(source.getMediaItemsIdentifier().isEmpty());
    ASSERT_TRUE(source.isKeepMapPosition());

    const QPlayStreamsParams constructed(source);
    QPlayStreamsParams assigned(false, false);
    // The target is filled first because assignment has to clear these fields, not just skip them.
    // An operator that left them alone would keep "M3;" and the true flag, and
    // expectDroppedFields() would fail.
    assigned.setWindowGroupItem(false, QSharedPointer<WindowGroupItem>::create());
    assigned.setMediaItemsIdentifier(identifierOf(QStringLiteral("M3;")));
    assigned.setKeepMapPosition(true);
    assigned = source;

    // Holds pointers because storing the requests by value would copy them once more, and the
    // checks would then look at copies of the objects under test.
    const std::vector<std::pair<std::string, const QPlayStreamsParams *>> copies = {{"copy constructor", &constructed},
                                                                                    {"copy assignment", &assigned}};
    for (const auto &[how, copy] : copies) {
        SCOPED_TRACE(how);
        expectKeptFieldsEqual(*copy, source);
        expectDroppedFields(*copy);
    }
    // The source itself is untouched.
    EXPECT_FALSE(source.getWindowGroupItem().isNull());
    EXPECT_EQ(source.getMediaItemsIdentifier().toString(), QStringLiteral("D5;P9|idx=0:lat=43:long=1.5:zoom=8;"));
    EXPECT_TRUE(source.isKeepMapPosition());
}

TEST(PlayRequest, SelfAssignmentKeepsEverything)
{
    QPlayStreamsParams request = fullRequest();
    // Re-set what the copy above dropped.
    request.setWindowGroupItem(true, QSharedPointer<WindowGroupItem>::create());
    request.setMediaItemsIdentifier(identifierOf(QStringLiteral("D5;")));
    request.setKeepMapPosition(true);
    // Assigning through a reference makes both sides the same object without the plain "request =
    // request" that compilers may warn about.
    QPlayStreamsParams &alias = request;
    // Ordinary assignment clears the item, the identifier and the map position, so without special
    // treatment of the same object this line would wipe them from the request itself.
    request = alias;
    EXPECT_FALSE(request.getWindowGroupItem().isNull());
    EXPECT_FALSE(request.getMediaItemsIdentifier().isEmpty());
    EXPECT_TRUE(request.isKeepMapPosition());
}

TEST(PlayRequest, PatternCodeZeroCountsAsSet)
{
    QPlayStreamsParams request(false, false);
    EXPECT_FALSE(request.hasPatternId());
    // Setting 0 leaves the number as it was by default, yet hasPatternId() turns true: the flag
    // follows the call to the setter, not the value.
    request.setPatternId(0);
    EXPECT_TRUE(request.hasPatternId());
    EXPECT_EQ(request.getPatternId(), 0);
    request.setPatternId(42);
    EXPECT_TRUE(request.hasPatternId());
    EXPECT_EQ(request.getPatternId(), 42);
}

TEST(PlayRequest, WindowGroupItemIsSetWithItsFlag)
{
    QPlayStreamsParams request(true, false);
    const auto item = QSharedPointer<WindowGroupItem>::create();
    request.setWindowGroupItem(true, item);
    EXPECT_TRUE(request.isWindowGroupItem());
    // Shared pointers compare by address, so this expects the very same item, not an equal one.
    EXPECT_EQ(request.getWindowGroupItem(), item);
    // Flag and item are replaced together; the empty braces make a null pointer, so the earlier
    // item does not linger behind a false flag.
    request.setWindowGroupItem(false, {});
    EXPECT_FALSE(request.isWindowGroupItem());
    EXPECT_TRUE(request.getWindowGroupItem().isNull());
}

TEST(PlayRequest, IdentifierIsAssignedAndItsOwnValueChangesNothing)
{
    QPlayStreamsParams request(true, false);
    request.setMediaItemsIdentifier(identifierOf(QStringLiteral("M3;D5;")));
    EXPECT_EQ(request.getMediaItemsIdentifier().toString(), QStringLiteral("M3;D5;"));
    // Feeds the request its own identifier. If the getter's result refers to the stored value, a
    // setter that cleared before reading would lose both entries of "M3;D5;".
    request.setMediaItemsIdentifier(request.getMediaItemsIdentifier());
    EXPECT_EQ(request.getMediaItemsIdentifier().toString(), QStringLiteral("M3;D5;"));
    // A default-made identifier is a real assignment, not a no-op: it replaces "M3;D5;" and leaves
    // the request empty.
    request.setMediaItemsIdentifier(QMediaItemsIdentifier());
    EXPECT_TRUE(request.getMediaItemsIdentifier().isEmpty());
}
