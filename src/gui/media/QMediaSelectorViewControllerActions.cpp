// The device actions of the media list's actions bar (doors, output ports,
// speakers with talk-back and audio presets, device programs) and the
// talk-back results. They act on the last selected entry of the view list.

#include "gui/media/QMediaSelectorViewController.h"

#include "acquisition/audio/AudioEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/stream/controllers/IMediaDeviceServices.h"
#include "gui/widgets/QWaveButton.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/TkQtConversions.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace
{
// QT_TRANSLATE_NOOP only marks these texts for extraction and leaves them in the source language;
// trActions translates them at the moment of use.
const char *const kErrorTitle = QT_TRANSLATE_NOOP("QMediaSelectorViewController", "Error");
const char *const kDoorRefused = QT_TRANSLATE_NOOP("QMediaSelectorViewController", "Cannot use this door.");
const char *const kTalkBackFailed =
    QT_TRANSLATE_NOOP("QMediaSelectorViewController", "Failed to enable communication.");

// The context name must stay equal to the one in the marks above. With a different name the lookup
// finds nothing and the source text comes back untranslated.
QString trActions(const char *text)
{
    return QCoreApplication::translate("QMediaSelectorViewController", text);
}
} // namespace

// QMessageBox::critical returns only once the user has closed the box, and runs its own event loop
// meanwhile. Callers must therefore have their state settled before the call, because other slots
// can run while the box is open.
void QMediaListMessagePresenter::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

// Meant to run once per view: these connections are not unique ones, so a second call would make
// each click run its action twice. Without a view or list nothing is connected.
void QMediaSelectorViewController::connectActions()
{
    QCompactCategorizedListView *list = view ? view->getListView() : nullptr;
    if (!list)
        return;
    using Self = QMediaSelectorViewController;
    // A click is never a forced stop.
    connect(list->getAudioOutputButton(), &QWaveButton::clicked, this, [this] { startStopAudioOutput(false); });
    // activated is emitted when the user picks an entry, even the current one again, and not when
    // code changes the index. The same preset can thus be replayed, and filling the box plays
    // nothing.
    connect(list->getAudioPresetBox(), &QComboBox::activated, this, &Self::playAudioPreset);
    connect(list->getActivateIOPortButton(), &QPushButton::clicked, this, &Self::activateIOPort);
    connect(list->getDeactivateIOPortButton(), &QPushButton::clicked, this, &Self::deactivateIOPort);
    connect(list->getOpenDoorButton(), &QPushButton::clicked, this, &Self::openDoor);
    connect(list->getLockDoorButton(), &QPushButton::clicked, this, &Self::lockDoor);
    connect(list->getUnlockDoorButton(), &QPushButton::clicked, this, &Self::unlockDoor);
    connect(list->getTriggerProgramButton(), &QPushButton::clicked, this, &Self::triggerDeviceProgram);
    connect(list->getActivateProgramButton(), &QPushButton::clicked, this, &Self::activateDeviceProgram);
    connect(list->getDeactivateProgramButton(), &QPushButton::clicked, this, &Self::deactivateDeviceProgram);
}

// Besides finding the entry, it writes the entry's text into the list's header. Every lookup built
// on it, through selectedStream or selectedProgram, has that effect, even when the entry then
// turns out to be of the wrong type.
QMediaStreamItem *QMediaSelectorViewController::actionEntry()
{
    QCompactCategorizedListView *list = view ? view->getListView() : nullptr;
    QItemSelectionModel *selection = list ? list->getDataView()->selectionModel() : nullptr;
    if (!selection)
        return nullptr;
    const QModelIndexList indexes = selection->selectedIndexes();
    if (indexes.isEmpty())
        return nullptr;
    QMediaStreamItem *item = viewEntry(indexes.last());
    if (item)
        list->updateViewsHeader(item->text());
    return item;
}

// Null covers three cases alike: no entry, an entry without a stream, and a stream of another
// type. With a door selected, asking for TypeAudio gives null, and the calling action ends
// silently.
QSharedPointer<NamedStreamDevice> QMediaSelectorViewController::selectedStream(int type)
{
    QMediaStreamItem *item = actionEntry();
    const QSharedPointer<NamedStreamDevice> stream = item ? item->getNamedStreamDevice() : nullptr;
    return stream && stream->getType() == type ? stream : nullptr;
}

// Doors and output ports share TypeIOPort, so the type alone does not tell them apart; isDoor
// decides here and isOutputPort in selectedOutputPort.
QSharedPointer<NamedStreamDevice> QMediaSelectorViewController::selectedDoor()
{
    const QSharedPointer<NamedStreamDevice> port = selectedStream(NamedStreamDevice::TypeIOPort);
    return port && port->isDoor() ? port : nullptr;
}

QSharedPointer<NamedStreamDevice> QMediaSelectorViewController::selectedOutputPort()
{
    const QSharedPointer<NamedStreamDevice> port = selectedStream(NamedStreamDevice::TypeIOPort);
    return port && port->isOutputPort() ? port : nullptr;
}

QSharedPointer<NamedStreamDevice> QMediaSelectorViewController::selectedSpeaker()
{
    return selectedStream(NamedStreamDevice::TypeAudio);
}

QSharedPointer<NamedProgramDevice> QMediaSelectorViewController::selectedProgram()
{
    QMediaStreamItem *item = actionEntry();
    return item ? item->getNamedProgramDevice() : nullptr;
}

// Shared body of the three door buttons, which differ only in the member function they pass in. No
// selected door ends silently, while a missing service and an operation returning false both lead
// to the log line and the message box.
void QMediaSelectorViewController::doorAction(bool (IMediaDeviceServices::*operation)(int))
{
    const QSharedPointer<NamedStreamDevice> door = selectedDoor();
    if (!door)
        return;
    IMediaDeviceServices *devices = QApplicationGUIManagers::getMediaDeviceServices();
    // The null check comes first, so the operation is never called through a null service pointer.
    // The id is passed as int but logged as unsigned.
    if (devices && (devices->*operation)(int(door->getId())))
        return;
    qWarning("[QMediaSelectorViewController] Door operation refused for stream %u", unsigned(door->getId()));
    presenter()->showCritical(windowMain, trActions(kErrorTitle), trActions(kDoorRefused));
}

void QMediaSelectorViewController::openDoor()
{
    doorAction(&IMediaDeviceServices::accessDoor);
}

void QMediaSelectorViewController::lockDoor()
{
    doorAction(&IMediaDeviceServices::lockDoor);
}

void QMediaSelectorViewController::unlockDoor()
{
    doorAction(&IMediaDeviceServices::unlockDoor);
}

// Differs from doorAction in its reporting: a missing service is only logged, with no message box.
// Both directions pass the same PortDefaultDuration.
void QMediaSelectorViewController::portAction(bool activate)
{
    const QSharedPointer<NamedStreamDevice> port = selectedOutputPort();
    if (!port)
        return;
    IMediaDeviceServices *devices = QApplicationGUIManagers::getMediaDeviceServices();
    if (!devices) {
        qWarning("[QMediaSelectorViewController] No media item manager: port %u left as it is",
                 unsigned(port->getId()));
        return;
    }
    if (activate)
        devices->activateOutputPort(int(port->getId()), PortDefaultDuration);
    else
        devices->deactivateOutputPort(int(port->getId()), PortDefaultDuration);
}

void QMediaSelectorViewController::activateIOPort()
{
    portAction(true);
}

void QMediaSelectorViewController::deactivateIOPort()
{
    portAction(false);
}

// Programs are run on the device object itself, without IMediaDeviceServices. The shared pointer
// declared in the condition keeps the program alive until the call returns; the two methods below
// work the same way.
void QMediaSelectorViewController::triggerDeviceProgram()
{
    if (const QSharedPointer<NamedProgramDevice> program = selectedProgram())
        program->trigger();
}

void QMediaSelectorViewController::activateDeviceProgram()
{
    if (const QSharedPointer<NamedProgramDevice> program = selectedProgram())
        program->activate();
}

void QMediaSelectorViewController::deactivateDeviceProgram()
{
    if (const QSharedPointer<NamedProgramDevice> program = selectedProgram())
        program->deactivate();
}

// Works as a toggle: with the flag false a click starts talk-back and sets it, and the next click
// goes to stopAudioOutput. With force set it stops whatever the flag says and never starts.
void QMediaSelectorViewController::startStopAudioOutput(bool force)
{
    // Stopping is decided before the speaker is looked up, so talk-back can be ended after the
    // selection has moved to another entry or been cleared.
    if (audioOutputStarted || force) {
        stopAudioOutput();
        return;
    }
    const QSharedPointer<NamedStreamDevice> speaker = selectedSpeaker();
    if (!speaker)
        return;
    QAudioTransmitController *transmit = QAudioTransmitController::instance();
    if (!transmit) {
        qWarning("[QMediaSelectorViewController] No audio transmit controller: talk-back not started");
        return;
    }
    // The controller passes itself along with the speaker. The button is not animated here, but
    // only when audioOutputTransmissionOk is called.
    transmit->start(this, speaker);
    audioOutputStarted = true;
}

// Talk-back is stopped before any check, so picking an entry that plays nothing still ends it.
void QMediaSelectorViewController::playAudioPreset(int index)
{
    stopAudioOutput();
    QCompactCategorizedListView *list = view ? view->getListView() : nullptr;
    if (!list)
        return;
    // Stays empty for index -1 and for an entry without user data, and an empty id plays nothing.
    QString id;
    if (index >= 0) {
        const QVariant data = list->getAudioPresetBox()->itemData(index, Qt::UserRole);
        if (data.isValid())
            id = data.toString();
    }
    const QSharedPointer<NamedStreamDevice> speaker = selectedSpeaker();
    if (!speaker || id.isEmpty())
        return;
    // With a fast task thread the preset is posted as an event that carries the speaker and the
    // id, so this method returns without waiting for playback. Without one, the call below runs on
    // the current thread and holds it until it returns.
    if (const QSharedPointer<TaskThread> fast = getFastTaskThread()) {
        postHandedOverEvent(fast.data(), new QAudioPresetEvent(speaker, id));
        return;
    }
    speaker->playAudioPreset(TkDevice::IAudioPreset(tkStringFromUtf8(id)));
}

// Shows the microphone as live only after a successful transmission has been reported. The
// isAnimating check lets the report come repeatedly without starting the animation again.
void QMediaSelectorViewController::audioOutputTransmissionOk()
{
    QCompactCategorizedListView *list = view ? view->getListView() : nullptr;
    if (!list)
        return;
    QWaveButton *microphone = list->getAudioOutputButton();
    if (!microphone->isAnimating())
        microphone->startAnimation();
}

void QMediaSelectorViewController::audioOutputTransmissionWithError()
{
    // Stop first: the message box blocks until it is closed, and talk-back would otherwise stay
    // unstopped for that long.
    stopAudioOutput();
    presenter()->showCritical(windowMain, TsHelper::getErrorDialogTitle(), trActions(kTalkBackFailed));
}
