/*
 * Creates the whole set of action controls once, side by side in one row, and then switches
 * between groups by showing and hiding them. The captions come from the caller, and no clicks are
 * handled here: the getters hand out the controls for others to connect. setMode() picks a group
 * and applies it over the list from controls().
 */
#include "gui/main/views/QActionsView.h"

#include "app/paths/DisplayGlobals.h"
#include "gui/widgets/QWaveButton.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace
{
constexpr int LeadingSpacing = 20;
constexpr int HintHeight = 50;
constexpr int MicrophoneSize = 30;
constexpr int MicrophoneWaveType = 1;

QPushButton *makeButton(const QString &text, const char *icon, QWidget *parent)
{
    // The empty QIcon is the fallback, so a missing icon need not cost the button its caption.
    return new QPushButton(QIconFallbackLoader::icon(QString::fromLatin1(icon), QIcon()), text, parent);
}
} // namespace

QActionsView::QActionsView(const QString &hint, const QString &outputActivate, const QString &outputDeactivate,
                           const QString &doorOpen, const QString &doorLock, const QString &doorUnlock,
                           const QString &programTrigger, const QString &programActivate,
                           const QString &programDeactivate, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(LeadingSpacing);

    m_hint = new QLabel(hint, this);
    m_hint->setFixedHeight(HintHeight);
    m_hint->setStyleSheet(QStringLiteral("font-weight: normal;"));
    layout->addWidget(m_hint);

    // The theme colour is read once, here; a later change of theme isn't followed by this class.
    m_microphone = new QWaveButton(QIconFallbackLoader::icon(QStringLiteral("styled-audio-microphone"), QIcon()),
                                   getThemeColorHex(), this);
    m_microphone->setWaveType(MicrophoneWaveType);
    m_microphone->setFixedSize(MicrophoneSize, MicrophoneSize);
    layout->addWidget(m_microphone);

    m_audioPresets = new QComboBox(this);
    m_audioPresets->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(m_audioPresets);

    m_outputActivate = makeButton(outputActivate, "ioport-activate", this);
    m_outputDeactivate = makeButton(outputDeactivate, "ioport-deactivate", this);
    m_doorOpen = makeButton(doorOpen, "door-open", this);
    m_doorLock = makeButton(doorLock, "door-lock", this);
    m_doorUnlock = makeButton(doorUnlock, "door-unlock", this);
    m_programTrigger = makeButton(programTrigger, "media-playback-start", this);
    m_programActivate = makeButton(programActivate, "ioport-activate", this);
    m_programDeactivate = makeButton(programDeactivate, "ioport-deactivate", this);
    // The order of this list is the order on screen. No mode is chosen in the constructor, so the
    // caller has to call setMode() before the groups are separated.
    for (QPushButton *button : {m_outputActivate, m_outputDeactivate, m_doorOpen, m_doorLock, m_doorUnlock,
                                m_programTrigger, m_programActivate, m_programDeactivate})
        layout->addWidget(button);
    // Takes up the spare width, so whichever group is visible stays at the left.
    layout->addStretch(1);
}

QActionsView::~QActionsView() = default;

QList<QWidget *> QActionsView::controls() const
{
    // setMode() reaches controls only through this list: one left out would keep its visibility in
    // every mode.
    return {m_hint,     m_microphone, m_audioPresets,   m_outputActivate,  m_outputDeactivate, m_doorOpen,
            m_doorLock, m_doorUnlock, m_programTrigger, m_programActivate, m_programDeactivate};
}

void QActionsView::setMode(int kind)
{
    QList<QWidget *> shown;
    switch (kind) {
    case 0:
        shown = {m_hint};
        break;
    case 1:
        shown = {m_microphone, m_audioPresets};
        break;
    case 2:
        shown = {m_outputActivate, m_outputDeactivate};
        break;
    case 3:
        shown = {m_doorOpen, m_doorLock, m_doorUnlock};
        break;
    case 4:
        shown = {m_programTrigger, m_programActivate, m_programDeactivate};
        break;
    default:
        // Leaves before the loop, so an unknown kind keeps the group shown before.
        return;
    }
    // Sets every control, not just the new group, so the previous mode needn't be remembered. With
    // kind 3 the three door buttons are shown and the other eight hidden. Hidden widgets take no
    // room in the row.
    for (QWidget *control : controls())
        control->setVisible(shown.contains(control));
}
