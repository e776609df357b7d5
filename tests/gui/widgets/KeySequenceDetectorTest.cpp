/*
 * Feeds key presses and releases to the detector and compares what its handler was told. In
 * capture mode the detector must first be enabled; the first release then decides, and the
 * detector disables itself and forgets its keys. In permanent mode it works without being enabled,
 * and the handler's answer settles whether held keys stay in the set. The key events carry no
 * modifier flags, so a modifier counts only through its own press.
 */
#include "gui/widgets/QKeySequenceDetector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QKeyEvent>
#include <QKeySequence>

namespace
{

using TvKeySequenceDetector::kCaptureMode;
using TvKeySequenceDetector::kPermanentMode;

// One call to the handler. Sum and keys mean something only for a detection, rejectedMixture only
// for a rejection.
struct Report {
    bool detected;
    int sum;
    QList<int> keys;
    bool rejectedMixture;
};

// Stores the calls in order, and answers each detection with take, so that a test can play a
// handler that declines.
class RecordingHandler : public QKeySequenceDetectorHandler
{
public:
    bool keySequenceDetected(int key1, int key2, int key3, int key4, bool fromKeyboard,
                             const char *deviceIdentifier) override
    {
        EXPECT_TRUE(fromKeyboard);
        EXPECT_EQ(deviceIdentifier, nullptr);
        // The modifier values and the key code share no bits, so their sum equals the combined
        // value: Ctrl and A add up to Qt::CTRL | Qt::Key_A. Unused places hold 0 and do not
        // disturb it.
        reports.append({true, key1 + key2 + key3 + key4, {key1, key2, key3, key4}, false});
        return take;
    }
    void keySequenceRejected(bool invalidMixture) override { reports.append({false, 0, {}, invalidMixture}); }

    QList<Report> reports;
    bool take = true;
};

void pressKey(QKeySequenceDetector &detector, int key, int mode, bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    detector.keyPressed(&event, mode);
}

void releaseKey(QKeySequenceDetector &detector, int key, int mode)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    detector.keyReleased(&event, mode);
}

TEST(KeySequenceDetector, CaptureDecidesOnTheFirstRelease)
{
    // Accepted are modifiers with exactly one other key, or a function key alone. A lone letter,
    // modifiers alone and two letters are invalid mixtures. Five keys do not fit the four places
    // and are rejected too, but with the flag false.
    const struct {
        const char *name;
        QList<int> keys;
        bool accepted;
        int sum;
        bool invalidMixture;
    } cases[] = {
        {"Ctrl+Shift+A",
         {Qt::Key_Control, Qt::Key_Shift, Qt::Key_A},
         true,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)[0].toCombined(),
         false},
        {"F5 alone", {Qt::Key_F5}, true, Qt::Key_F5, false},
        {"F35 alone", {Qt::Key_F35}, true, Qt::Key_F35, false},
        {"AltGr counts as Alt", {Qt::Key_AltGr, Qt::Key_B}, true, int(Qt::ALT) + Qt::Key_B, false},
        {"Meta+F1", {Qt::Key_Meta, Qt::Key_F1}, true, int(Qt::META) + Qt::Key_F1, false},
        {"A alone", {Qt::Key_A}, false, 0, true},
        {"Ctrl alone", {Qt::Key_Control}, false, 0, true},
        {"Ctrl+Alt", {Qt::Key_Control, Qt::Key_Alt}, false, 0, true},
        {"Ctrl+A+B", {Qt::Key_Control, Qt::Key_A, Qt::Key_B}, false, 0, true},
        {"five keys", {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_A}, false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QKeySequenceDetector detector;
        RecordingHandler handler;
        detector.setHandler(&handler);
        detector.setEnabled(true);
        for (int key : c.keys)
            pressKey(detector, key, kCaptureMode);
        // Only the last key goes up; the others still count as held when the decision falls.
        releaseKey(detector, c.keys.last(), kCaptureMode);
        ASSERT_EQ(handler.reports.size(), 1);
        const Report &r = handler.reports.first();
        EXPECT_EQ(r.detected, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(r.sum, c.sum);
            // Places without a key are 0: Ctrl+Shift+A fills three and leaves 4 - 3 = 1.
            EXPECT_EQ(r.keys.count(0), 4 - c.keys.size());
        } else {
            EXPECT_EQ(r.rejectedMixture, c.invalidMixture);
        }
        EXPECT_FALSE(detector.isEnabled());
        // The set is emptied although the modifiers were never released.
        EXPECT_TRUE(detector.pressedKeys().isEmpty());
    }
}

TEST(KeySequenceDetector, CtrlShiftAGivesTheThreeValuesInAnyOrder)
{
    QKeySequenceDetector detector;
    RecordingHandler handler;
    detector.setHandler(&handler);
    detector.setEnabled(true);
    for (int key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_A})
        pressKey(detector, key, kCaptureMode);
    releaseKey(detector, Qt::Key_A, kCaptureMode);
    ASSERT_EQ(handler.reports.size(), 1);
    QList<int> keys = handler.reports.first().keys;
    // The order of the places is left open, so the values are sorted: 0, then the letter, then
    // Shift, which is numerically below Ctrl.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, QList<int>({0, Qt::Key_A, int(Qt::SHIFT), int(Qt::CTRL)}));
}

TEST(KeySequenceDetector, CaptureIgnoresPressesWhileDisarmed)
{
    QKeySequenceDetector detector;
    RecordingHandler handler;
    detector.setHandler(&handler);
    // The handler is set but the detector is not enabled, so the press must not even enter the
    // set.
    pressKey(detector, Qt::Key_F5, kCaptureMode);
    releaseKey(detector, Qt::Key_F5, kCaptureMode);
    EXPECT_TRUE(handler.reports.isEmpty());
    EXPECT_TRUE(detector.pressedKeys().isEmpty());
    // auto-repeated presses count like any other (held once)
    detector.setEnabled(true);
    pressKey(detector, Qt::Key_F6, kCaptureMode);
    // The repeat must not add a second entry, or the sum would be twice F6.
    pressKey(detector, Qt::Key_F6, kCaptureMode, true);
    releaseKey(detector, Qt::Key_F6, kCaptureMode);
    ASSERT_EQ(handler.reports.size(), 1);
    EXPECT_EQ(handler.reports.first().sum, Qt::Key_F6);
    // a second release after the capture is ignored
    releaseKey(detector, Qt::Key_F6, kCaptureMode);
    EXPECT_EQ(handler.reports.size(), 1);
}

// With Ctrl held, A then B tapped: a declined Ctrl+A keeps Ctrl for Ctrl+B;
// a taken one empties the set, so B alone is rejected.
TEST(KeySequenceDetector, PermanentModeKeepsAHeldModifierOnlyAfterADeclinedCombination)
{
    for (bool take : {false, true}) {
        SCOPED_TRACE(take ? "taken" : "declined");
        QKeySequenceDetector detector;
        RecordingHandler handler;
        handler.take = take;
        detector.setHandler(&handler);
        // No setEnabled() here: permanent mode reports without it.
        pressKey(detector, Qt::Key_Control, kPermanentMode);
        pressKey(detector, Qt::Key_A, kPermanentMode);
        releaseKey(detector, Qt::Key_A, kPermanentMode);
        pressKey(detector, Qt::Key_B, kPermanentMode);
        releaseKey(detector, Qt::Key_B, kPermanentMode);
        ASSERT_EQ(handler.reports.size(), 2);
        EXPECT_EQ(handler.reports.at(0).sum, int(Qt::CTRL) + Qt::Key_A);
        if (take) {
            EXPECT_FALSE(handler.reports.at(1).detected);
            EXPECT_TRUE(handler.reports.at(1).rejectedMixture);
            // Ctrl is still down but was dropped when Ctrl+A was taken, so B was judged alone and
            // nothing is left after its release.
            EXPECT_TRUE(detector.pressedKeys().isEmpty());
        } else {
            EXPECT_EQ(handler.reports.at(1).sum, int(Qt::CTRL) + Qt::Key_B);
            EXPECT_TRUE(detector.pressedKeys().contains(Qt::Key_Control));
        }
    }
}

TEST(KeySequenceDetector, WithoutHandlerNothingIsReportedAndTheRulesStillApply)
{
    QKeySequenceDetector detector;
    pressKey(detector, Qt::Key_Control, kPermanentMode);
    pressKey(detector, Qt::Key_A, kPermanentMode);
    // Nobody can take the combination, so the result is false as for a declined one.
    EXPECT_FALSE(detector.detectSequence());
    releaseKey(detector, Qt::Key_A, kPermanentMode);
    // As after a decline, the released letter leaves the set and the held Ctrl stays.
    EXPECT_EQ(detector.pressedKeys(), QSet<int>({Qt::Key_Control}));
}

} // namespace
