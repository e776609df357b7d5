/*
 * Collects the keys held down in a set and judges them as one combination when a key is released.
 * keyPressed fills the set, keyReleased calls detectSequence while the released key is still in
 * it, and the handler receives either the converted keys or a rejection.
 */
#include "gui/widgets/QKeySequenceDetector.h"

#include <QKeyEvent>

using namespace TvKeySequenceDetector;

// Keys other than the modifiers listed pass through unchanged. AltGr counts as Alt, and isModifier
// may be null.
int QKeySequenceDetector::convertKey(int key, bool *isModifier)
{
    int value = key;
    bool modifier = true;
    switch (key) {
    case Qt::Key_Shift:
        value = Qt::SHIFT;
        break;
    case Qt::Key_Control:
        value = Qt::CTRL;
        break;
    case Qt::Key_Meta:
        value = Qt::META;
        break;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        value = Qt::ALT;
        break;
    default:
        modifier = false;
        break;
    }
    if (isModifier)
        *isModifier = modifier;
    return value;
}

void QKeySequenceDetector::keyPressed(QKeyEvent *event, int mode)
{
    if (m_enabled || mode == kPermanentMode)
        m_pressedKeys.insert(event->key());
}

void QKeySequenceDetector::keyReleased(QKeyEvent *event, int mode)
{
    if (m_enabled && mode == kCaptureMode) {
        // Detection reads the set, so it runs before the clearing. Capture ends here whether or
        // not the combination was taken.
        detectSequence();
        m_pressedKeys.clear();
        m_enabled = false;
    } else if (mode == kPermanentMode) {
        // A taken combination empties the set, so the remaining keys, as they come up, cannot
        // trigger it again in part. Otherwise only the released key leaves and the rest stay held.
        if (detectSequence())
            m_pressedKeys.clear();
        else
            m_pressedKeys.remove(event->key());
    }
}

bool QKeySequenceDetector::detectSequence()
{
    const int n = int(m_pressedKeys.size());
    // This also keeps the loop below within the bounds of keys.
    if (n == 0 || n > kMaximumKeys) {
        if (m_handler)
            m_handler->keySequenceRejected(false);
        return false;
    }
    // Unused places stay 0 and add nothing to the sum. QSet has no fixed order, so the position of
    // a key in the array means nothing.
    int keys[kMaximumKeys] = {0, 0, 0, 0};
    int modifiers = 0;
    int i = 0;
    int lastOrdinary = 0;
    for (int key : m_pressedKeys) {
        bool modifier = false;
        keys[i++] = convertKey(key, &modifier);
        if (modifier)
            ++modifiers;
        else
            lastOrdinary = key;
    }
    // Exactly one ordinary key is required: Ctrl+Shift+S gives n = 3 and modifiers = 2 and passes,
    // while Ctrl+Shift alone or Ctrl+A+B is rejected.
    if (modifiers == n || n - modifiers >= 2) {
        if (m_handler)
            m_handler->keySequenceRejected(true);
        return false;
    }
    // A key without modifiers is accepted only from F1 to F35. As n is 1 and modifiers alone are
    // already rejected, lastOrdinary is that key.
    if (n == 1 && !(lastOrdinary >= Qt::Key_F1 && lastOrdinary <= Qt::Key_F35)) {
        if (m_handler)
            m_handler->keySequenceRejected(true);
        return false;
    }
    if (!m_handler)
        return false;
    return m_handler->keySequenceDetected(keys[0], keys[1], keys[2], keys[3], true, nullptr);
}
