// The choice of the variant a camera cell plays, as one table: each row a
// cell (its size in device pixels, the grid around it, the operator's
// settings) and the variants its stream offers, and the variant it gets.

#include "gui/media/AdaptiveStreamPolicy.h"
#include "gui/media/AdaptiveStreamSelection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace AdaptiveStream;
using TkDevice::StreamVariant;

// Builds one offered variant. A null selector stays a null string, and the variant is then named
// "default". The rows use width and height 0 for an unknown size, and audio counts as unknown
// unless it is passed.
Candidate variant(const char *selector, int width, int height, int audio = StreamVariant::AudioUnknown)
{
    Candidate candidate;
    candidate.variant.selector = selector ? TkCore::String(selector) : TkCore::String();
    candidate.variant.name = selector ? TkCore::String(selector) : TkCore::String("default");
    candidate.variant.width = width;
    candidate.variant.height = height;
    candidate.variant.audio = audio;
    return candidate;
}

// A HikVision camera configured on its main stream, with its sub-stream.
std::vector<Candidate> mainAndSub()
{
    // The order carries meaning: index 0 is the configured stream and index 1 its sub, and the
    // rows address them by these numbers through current and failed. Both have the same aspect
    // (1920 / 640 = 1080 / 360 = 3), so a row that tests the aspect has to change it.
    return {variant("101", 1920, 1080), variant("102", 640, 360)};
}

// Returns a complete set of inputs with the preference on; what is not set here keeps the default
// of Inputs. A row that assigns cell(...) replaces the whole object, so it must do that first and
// set its other fields afterwards, or they are lost.
Inputs cell(int width, int height, int cells)
{
    Inputs inputs;
    inputs.variants = mainAndSub();
    inputs.tileWidth = width;
    inputs.tileHeight = height;
    inputs.cellsShown = cells;
    inputs.preference = true;
    return inputs;
}

// One case: prepare changes the common inputs, selector is the variant expected. A null selector
// expects a variant whose own selector is null, not the lack of a choice. A row that leaves out
// lookAgainMs expects 0, so no later look is asked for.
struct Row {
    const char *name;
    std::function<void(Inputs &)> prepare;
    const char *selector;
    int64_t lookAgainMs = 0;
};

// Most rows turn on how far the tile enlarges the 640 pixel sub. The common tile of 400 shrinks it
// (400 / 640 = 0.63) and gets it; 700 enlarges it by 9 % and still does; 800 enlarges it by 25 %
// and gets the main stream.
TEST(AdaptiveStreamPolicy, ChoosesTheVariantThatFitsTheCell)
{
    const Row rows[] = {
        {"4x4 tile 400x225", [](Inputs &) {}, "102"},
        {"2x2 tile 800x450", [](Inputs &i) { i = cell(800, 450, 4); }, "101"},
        {"tile 700x394 upscales the sub less than 10 %", [](Inputs &i) { i = cell(700, 394, 4); }, "102"},
        {"maximised 1600x900",
         [](Inputs &i) {
             i = cell(1600, 900, 1);
             i.shownAlone = true;
         },
         "101"},
        {"zoom 150 %", [](Inputs &i) { i.zoomPercent = 150; }, "101"},
        {"the fisheye PTZ view", [](Inputs &i) { i.zoomPercent = 800; }, "101"},
        {"4K screen, 2x2 tiles 960x540", [](Inputs &i) { i = cell(960, 540, 4); }, "101"},
        {"5x5 on a 4K screen: more than 16 cells", [](Inputs &i) { i = cell(768, 432, 25); }, "102"},
        {"5x5 with one cell shown alone",
         [](Inputs &i) {
             // The same 25 cells as in the row before, but shownAlone lifts the limit on the
             // number of cells, and 1600 / 640 = 2.5 then asks for the main stream.
             i = cell(1600, 900, 25);
             i.shownAlone = true;
         },
         "101"},
        {"a 640x480 sub of a 16:9 main is refused",
         [](Inputs &i) {
             // 640 / 480 is 1.33 against 1.78 for the main stream. The 400x225 tile would
             // otherwise take this sub, so only the shape can rule it out.
             i.variants = {variant("101", 1920, 1080), variant("102", 640, 480)};
         },
         "101"},
        {"unknown sizes, tile 200x112",
         [](Inputs &i) {
             // The 36 given to cell is overwritten by 9 on the next line, so the row runs with
             // fewer cells than the 16 of the following one. Sub is therefore chosen for the small
             // tile and not for a crowded grid.
             i = cell(200, 112, 36);
             i.cellsShown = 9;
             i.variants = {variant("Main", 0, 0), variant("Sub", 0, 0)};
         },
         "Sub"},
        {"unknown sizes, tile 400x225",
         [](Inputs &i) {
             i.variants = {variant("Main", 0, 0), variant("Sub", 0, 0)};
         },
         "Main"},
        {"plate mode", [](Inputs &i) { i.analysisFlags = 64; }, "101"},
        {"plate reports", [](Inputs &i) { i.analysisFlags = 128; }, "101"},
        {"motion blocks", [](Inputs &i) { i.analysisFlags = 8; }, "101"},
        {"line crossing", [](Inputs &i) { i.analysisFlags = 32; }, "101"},
        {"display flags that do not analyse", [](Inputs &i) { i.analysisFlags = 1 | 2 | 4 | 16; }, "102"},
        {"fisheye lens", [](Inputs &i) { i.fisheye = true; }, "101"},
        {"\"Lowest quality\" maximised",
         [](Inputs &i) {
             // The tile enlarges the sub 2.5 times, yet the operator's setting wins over the fit.
             i = cell(1600, 900, 1);
             i.shownAlone = true;
             i.quality = QualityLowest;
         },
         "102"},
        {"\"Highest quality\"", [](Inputs &i) { i.quality = QualityHighest; }, "101"},
        {"\"Auto quality\"", [](Inputs &i) { i.quality = QualityAuto; }, "102"},
        {"preference off", [](Inputs &i) { i.preference = false; }, "101"},
        {"not live", [](Inputs &i) { i.live = false; }, "101"},
        {"file mode", [](Inputs &i) { i.fileMode = true; }, "101"},
        {"a camera configured on its sub-stream stays on it maximised",
         [](Inputs &i) {
             // With a single variant there is nothing larger to move to, so it is kept although
             // the tile enlarges it 2.5 times.
             i = cell(1600, 900, 1);
             i.shownAlone = true;
             i.variants = {variant("102", 640, 360)};
         },
         "102"},
        {"a codec-less HikVision stream",
         [](Inputs &i) {
             i.variants = {variant(nullptr, 1920, 1080), variant("102", 640, 360)};
         },
         "102"},
        {"a codec-less HikVision stream in a large tile",
         [](Inputs &i) {
             // The configured variant is chosen here, and its selector is null. The expected
             // nullptr sends the loop to its isNull check.
             i = cell(1600, 900, 1);
             i.variants = {variant(nullptr, 1920, 1080), variant("102", 640, 360)};
         },
         nullptr},
        {"automatic: 3 s after a switch it waits",
         [](Inputs &i) {
             // An automatic change has to wait until 5000 ms after the last switch. At 3000 ms the
             // choice keeps index 0 and asks to be called again in 5000 - 3000 = 2000 ms.
             i.trigger = Trigger::Automatic;
             i.current = 0;
             i.msSinceLastSwitch = 3000;
         },
         "101", 2000},
        {"automatic: 6 s after a switch it goes down to a sub it does not upscale",
         [](Inputs &i) {
             i.trigger = Trigger::Automatic;
             i.current = 0;
             i.msSinceLastSwitch = 6000;
         },
         "102"},
        {"automatic: no upgrade while the sub is upscaled by at most 25 %",
         [](Inputs &i) {
             // 760 / 640 = 1.19 is beyond the 10 % accepted in the 700 pixel row, but an automatic
             // choice already on the sub tolerates up to 25 %. The gap keeps a tile near the limit
             // from switching back and forth.
             i = cell(760, 428, 4);
             i.trigger = Trigger::Automatic;
             i.current = 1;
             i.msSinceLastSwitch = 6000;
         },
         "102"},
        {"automatic: an upgrade once the sub is upscaled by more than 25 %",
         [](Inputs &i) {
             // 840 / 640 = 1.31 passes the 25 %, and the wait after the last switch is over, so
             // the choice moves up.
             i = cell(840, 472, 4);
             i.trigger = Trigger::Automatic;
             i.current = 1;
             i.msSinceLastSwitch = 6000;
         },
         "101"},
        {"automatic: no downgrade to a sub the tile upscales a little",
         [](Inputs &i) {
             // The tile enlarges the sub by 6 % (680 / 640). Going down automatically needs a sub
             // that is not enlarged at all, so the main stream stays.
             i = cell(680, 382, 4);
             i.trigger = Trigger::Automatic;
             i.current = 0;
             i.msSinceLastSwitch = 6000;
         },
         "101"},
        {"an operator's action decides at once",
         [](Inputs &i) {
             // The same tile as in the row before, but the trigger is the operator: neither the
             // stricter limit for going down nor the wait applies. The sub is taken 1000 ms after
             // a switch, with lookAgainMs 0.
             i = cell(680, 382, 4);
             i.trigger = Trigger::OperatorAction;
             i.current = 0;
             i.msSinceLastSwitch = 1000;
         },
         "102"},
        {"sound wanted and a sub without audio",
         [](Inputs &i) {
             i.variants = {variant("101", 1920, 1080, StreamVariant::AudioPresent),
                           variant("102", 640, 360, StreamVariant::AudioNone)};
             i.soundWanted = true;
         },
         "101"},
        {"sound not wanted and a sub without audio",
         [](Inputs &i) {
             i.variants = {variant("101", 1920, 1080, StreamVariant::AudioPresent),
                           variant("102", 640, 360, StreamVariant::AudioNone)};
         },
         "102"},
        {"a failed sub", [](Inputs &i) { i.variants[1].failed = true; }, "101"},
        {"maximised, the configured stream failed lately",
         [](Inputs &i) {
             // With the configured stream marked as failed, a sub enlarged 2.5 times is better
             // than no picture.
             i = cell(1600, 900, 1);
             i.shownAlone = true;
             i.variants[0].failed = true;
         },
         "102"},
        {"the configured stream and the sub failed",
         [](Inputs &i) {
             // When both are marked the choice falls back to index 0. It still returns a valid
             // index, which the loop asserts before it uses it.
             i = cell(1600, 900, 1);
             i.variants[0].failed = true;
             i.variants[1].failed = true;
         },
         "101"},
        {"zoomed in, the configured stream failed: it is what a zoom needs",
         [](Inputs &i) {
             // Unlike the maximised row, a failed mark does not push a zoomed cell down to the
             // sub.
             i.zoomPercent = 150;
             i.variants[0].failed = true;
         },
         "101"},
        {"a sub whose learned aspect differs", [](Inputs &i) { i.variants[1].aspectDiffers = true; }, "101"},
        {"a sub at less than half the frame rate",
         [](Inputs &i) {
             // 12 / 25 = 0.48 lies just under the half, so the sub is refused although its size
             // fits.
             i.variants[0].frameRate = 25;
             i.variants[1].frameRate = 12;
         },
         "101"},
        {"three variants at 800x450",
         [](Inputs &i) {
             // The third variant would be enlarged by 25 %, while the second covers 800x450
             // without enlarging. The smallest variant that is good enough wins over the largest.
             i = cell(800, 450, 4);
             i.variants = {variant("1", 1920, 1080), variant("2", 1280, 720), variant("3", 640, 360)};
         },
         "2"},
        {"a recording server is untouched", [](Inputs &i) { i.source = Source::RecordingServer; }, "101"},
        {"a generic stream is untouched", [](Inputs &i) { i.source = Source::Other; }, "101"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so that no change leaks into the next. Its 16 cells are the
        // most that do not yet count as a crowded grid, which begins above 16.
        Inputs inputs = cell(400, 225, 16);
        row.prepare(inputs);
        const Choice choice = AdaptiveStreamPolicy::choose(inputs);
        // Both bounds must hold before the index is used below. A failed ASSERT leaves the whole
        // test, so the later rows do not run then, while a failed EXPECT lets them go on.
        ASSERT_GE(choice.index, 0);
        ASSERT_LT(size_t(choice.index), inputs.variants.size());
        const TkCore::String &selector = inputs.variants[size_t(choice.index)].variant.selector;
        // A std::string must not be built from a null pointer, so an expected null selector has
        // its own branch. The first branch prints "(null)" when a selector was expected and none
        // came.
        if (row.selector)
            EXPECT_EQ(std::string(selector.isNull() ? "(null)" : selector.c_str()), std::string(row.selector));
        else
            EXPECT_TRUE(selector.isNull());
        EXPECT_EQ(choice.lookAgainMs, row.lookAgainMs);
        // Each choice has to give a reason, also when it simply keeps the configured stream.
        EXPECT_NE(std::string(choice.reason), std::string());
    }
}

} // namespace

namespace
{

// A smart codec's key picture every 10 s to a minute is waited for: a switch waits the interval and 2 s
// (a minute and 2 s at most), an attempt's first key picture as long (a minute and 2 s unknown), and after a key
// picture the undecoded rule keeps twice the interval and 2 s within 4 s to 24 s.
TEST(AdaptiveSwitchTimeout, EachWaitFollowsTheKeyIntervalUpToAMinute)
{
    // The switch wait also has a lower bound: 500 + 2000 = 2500 is raised to 4000. An interval of
    // 0 or below counts as unknown and gives 8000, 62000 and 8000. Twice the interval and 2 s is
    // 22000 for 10000, but 26000 for 12000, which is cut to 24000. The INT64_MAX row demands that
    // the limit is applied without an overflowing sum or product.
    const struct {
        int64_t keyIntervalMs;
        int64_t switchMs;
        int64_t firstKeyMs;
        int64_t twoIntervalsMs;
    } rows[] = {
        {0, 8000, 62000, 8000},       {-5, 8000, 62000, 8000},      {500, 4000, 2500, 4000},
        {1000, 4000, 3000, 4000},     {2000, 4000, 4000, 6000},     {4000, 6000, 6000, 10000},
        {10000, 12000, 12000, 22000}, {12000, 14000, 14000, 24000}, {20000, 22000, 22000, 24000},
        {60000, 62000, 62000, 24000}, {90000, 62000, 62000, 24000}, {INT64_MAX, 62000, 62000, 24000},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(AdaptiveStream::switchTimeoutMs(row.keyIntervalMs), row.switchMs) << row.keyIntervalMs;
        EXPECT_EQ(AdaptiveStream::firstKeyPictureWaitMs(row.keyIntervalMs), row.firstKeyMs) << row.keyIntervalMs;
        EXPECT_EQ(AdaptiveStream::twoKeyIntervalsMs(row.keyIntervalMs), row.twoIntervalsMs) << row.keyIntervalMs;
    }
}

} // namespace

namespace
{

// The times are passed in, so the five minutes are checked without waiting and without a clock.
TEST(LearnedStreamSizes, AFailedVariantStaysOutForFiveMinutesAndIsMarkedOnceMeanwhile)
{
    LearnedStreamSizes learned;
    // The two keys differ only in their last part, the selector, so the check on main shows that a
    // mark touches one variant and not its neighbour.
    const LearnedStreamKey sub{7, QStringLiteral("1"), QStringLiteral("102")};
    const LearnedStreamKey main{7, QStringLiteral("1"), QStringLiteral("101")};
    const int64_t at = 1000;
    // The result tells whether the mark is new, which lets a caller act once per failure period.
    EXPECT_TRUE(learned.markFailed(sub, at));
    EXPECT_FALSE(learned.markFailed(sub, at + 60000)) << "a second failure meanwhile warns and restarts nothing";
    EXPECT_TRUE(learned.find(sub).isFailedAt(at + AdaptiveStream::FailedVariantMs - 1));
    // The mark covers the times from at up to, but not including, at + FailedVariantMs. The second
    // failure 60000 ms later did not prolong it, or the variant would still be out here.
    EXPECT_FALSE(learned.find(sub).isFailedAt(at + AdaptiveStream::FailedVariantMs));
    EXPECT_FALSE(learned.find(main).isFailedAt(at));
    // The first mark has run out at this very moment, so the failure counts as new again and
    // starts another period.
    EXPECT_TRUE(learned.markFailed(sub, at + AdaptiveStream::FailedVariantMs));
    // A size read from its parameter sets is no picture shown: the mark holds.
    learned.learn(sub, QSize(640, 360));
    learned.learnKeyInterval(sub, 1000);
    EXPECT_TRUE(learned.find(sub).isFailedAt(at + AdaptiveStream::FailedVariantMs + 1));
    // A picture shown from it: it may be chosen again.
    learned.liftMark(sub);
    EXPECT_FALSE(learned.find(sub).isFailedAt(at + AdaptiveStream::FailedVariantMs + 1));
    // The aspect mark lasts the run.
    EXPECT_TRUE(learned.markAspectDiffers(sub));
    // As with failures, only the first call reports a change. No time is passed, since this mark
    // does not run out.
    EXPECT_FALSE(learned.markAspectDiffers(sub));
    EXPECT_TRUE(learned.find(sub).aspectDiffers);
}

} // namespace
