/*
 * Lays out four groups of controls side by side, for doors, output ports, audio and programs, and
 * lets the owner show each group on its own. Each group is a plain widget that parents its
 * controls, so one visibility call switches them all together. The buttons are only built here,
 * with no click connected. A small window wraps the same view and signals when it is hidden.
 */
#include "gui/stream/QMediaActionsView.h"

#include "app/paths/DisplayGlobals.h"
#include "gui/widgets/QWaveButton.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int ActionIconSide = 16;
constexpr int MicrophoneSide = 30;
constexpr int MicrophoneWaveType = 1;

// The parent must be the section the button belongs to, since hiding that section is what hides
// the button.
QPushButton *actionButton(const QString &text, const char *icon, QWidget *parent)
{
    auto *b = new QPushButton(QIconFallbackLoader::fromTheme(QString::fromLatin1(icon), QIcon()), text, parent);
    b->setIconSize(QSize(ActionIconSide, ActionIconSide));
    return b;
}

// Passing the section installs the layout on it, so this is called once per section: Qt refuses a
// second layout on the same widget.
QHBoxLayout *sectionRow(QWidget *section)
{
    auto *layout = new QHBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

QMediaActionsView::QMediaActionsView(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_doors = new QWidget(this);
    m_doorAccess = actionButton(tr("Access"), "door-open", m_doors);
    m_doorLock = actionButton(tr("Lock"), "door-lock", m_doors);
    m_doorUnlock = actionButton(tr("Unlock"), "door-unlock", m_doors);
    auto *doorLayout = sectionRow(m_doors);
    doorLayout->addWidget(m_doorAccess);
    doorLayout->addWidget(m_doorLock);
    doorLayout->addWidget(m_doorUnlock);

    m_outputs = new QWidget(this);
    m_outputActivate = actionButton(tr("Activate"), "ioport-activate", m_outputs);
    m_outputDeactivate = actionButton(tr("Deactivate"), "ioport-deactivate", m_outputs);
    auto *outputLayout = sectionRow(m_outputs);
    outputLayout->addWidget(m_outputActivate);
    outputLayout->addWidget(m_outputDeactivate);

    m_audio = new QWidget(this);
    auto *audioLayout = new QVBoxLayout(m_audio);
    audioLayout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; addLayout() below hands it to the audio layout.
    auto *form = new QFormLayout();
    form->setContentsMargins(0, 0, 0, 0);
    m_microphone = new QWaveButton(QIconFallbackLoader::icon(QStringLiteral("styled-audio-microphone"), QIcon()),
                                   getThemeColorHex(), m_audio);
    m_microphone->setWaveType(MicrophoneWaveType);
    m_microphone->setFixedSize(MicrophoneSide, MicrophoneSide);
    auto *microphoneRow = new QHBoxLayout();
    microphoneRow->addWidget(m_microphone);
    microphoneRow->addWidget(new QLabel(tr("Click on the microphone to speak"), m_audio));
    form->addRow(tr("Microphone:"), microphoneRow);
    m_audioPresets = new QComboBox(m_audio);
    m_audioPresets->setEnabled(false);
    // Lets the box widen as entries are added, since it is still empty here.
    m_audioPresets->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_audioPresets->setIconSize(QSize(ActionIconSide, ActionIconSide));
    form->addRow(tr("Audio presets:"), m_audioPresets);
    audioLayout->addLayout(form);
    audioLayout->addStretch(1);

    m_programs = new QWidget(this);
    m_programTrigger = actionButton(tr("Trigger"), "media-playback-start", m_programs);
    m_programActivate = actionButton(tr("Activate"), "ioport-activate", m_programs);
    m_programDeactivate = actionButton(tr("Deactivate"), "ioport-deactivate", m_programs);
    auto *programLayout = sectionRow(m_programs);
    // Unlike the door and output buttons these start disabled, and showing the section does not
    // enable them.
    for (QPushButton *b : {m_programTrigger, m_programActivate, m_programDeactivate}) {
        b->setEnabled(false);
        programLayout->addWidget(b);
    }
    programLayout->addStretch(1);

    // The order of this list is the order from left to right. The explicit hide() matters:
    // children hidden this way stay hidden when the view is shown, until their setter is called
    // with true. Hidden sections take no room in the layout.
    for (QWidget *section : {m_doors, m_outputs, m_audio, m_programs}) {
        section->hide();
        layout->addWidget(section);
    }
}

QMediaActionsView::~QMediaActionsView() = default;

void QMediaActionsView::setDoorActionsVisible(bool visible)
{
    // If the view itself is hidden, this only records the wish, and the section appears together
    // with the view.
    m_doors->setVisible(visible);
}

void QMediaActionsView::setOutputPortActionsVisible(bool visible)
{
    m_outputs->setVisible(visible);
}

void QMediaActionsView::setAudioActionsVisible(bool visible)
{
    m_audio->setVisible(visible);
}

void QMediaActionsView::setProgramActionsVisible(bool visible)
{
    m_programs->setVisible(visible);
}

QMediaActionsWindow::QMediaActionsWindow(QWidget *parent) : QWidget(parent), m_view(new QMediaActionsView(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_view);
}

QMediaActionsWindow::~QMediaActionsWindow() = default;

void QMediaActionsWindow::hideEvent(QHideEvent *)
{
    // Qt also sends hide events when the window system minimises a window, so the signal does not
    // prove that the operator closed it.
    emit windowHidden();
}
