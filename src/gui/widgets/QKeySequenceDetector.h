// Turns raw key presses and releases into hot-key combinations of up to four keys.
#pragma once

#include <QSet>

class QKeyEvent;

namespace TvKeySequenceDetector
{
constexpr int kMaximumKeys = 4;
// Capture mode (armed by setEnabled, ends at the first release) and permanent mode.
constexpr int kCaptureMode = 0;
constexpr int kPermanentMode = 1;
} // namespace TvKeySequenceDetector

class QKeySequenceDetectorHandler
{
public:
    virtual ~QKeySequenceDetectorHandler() = default;
    // The four values sum to one key sequence key; returns whether it was taken.
    // A joystick's button comes as its number in key1, fromKeyboard false and
    // the joystick's identifier; the keyboard gives no identifier (null).
    virtual bool keySequenceDetected(int key1, int key2, int key3, int key4, bool fromKeyboard,
                                     const char *deviceIdentifier) = 0;
    // invalidMixture is false when no key or more than four keys are held.
    virtual void keySequenceRejected(bool invalidMixture) = 0;
};

class QKeySequenceDetector
{
public:
    QKeySequenceDetector() = default;
    virtual ~QKeySequenceDetector() = default;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setHandler(QKeySequenceDetectorHandler *handler) { m_handler = handler; }
    void keyPressed(QKeyEvent *event, int mode);
    void keyReleased(QKeyEvent *event, int mode);
    bool detectSequence();
    const QSet<int> &pressedKeys() const { return m_pressedKeys; }
    // Forgets the keys held: their releases will not come to us (the focus
    // moved to another window or program while they were down).
    void forgetPressedKeys() { m_pressedKeys.clear(); }

    // A modifier key becomes its modifier flag; isModifier tells which.
    static int convertKey(int key, bool *isModifier);

private:
    bool m_enabled = false;
    QSet<int> m_pressedKeys;
    QKeySequenceDetectorHandler *m_handler = nullptr;
};
