/*
 * Lists streams and programs in a row of items and opens an actions window for the one clicked,
 * with buttons for a door, an output port, a speaker or a program. showItemActions picks the kind,
 * enables what the device supports and places the window. The button slots do not remember that
 * item: they look up the list's current row again when clicked, then call the media services, the
 * device or the program. Talking to a speaker is the one lasting state, held in m_talking, and it
 * ends when the window closes or another speaker's actions are shown. init has to come before any
 * other use.
 */
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"

#include "acquisition/audio/AudioEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "devices/model/ChannelTypes.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/stream/QMediaActionsView.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/controllers/IMediaDeviceServices.h"
#include "gui/widgets/QWaveButton.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/TkQtConversions.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>

#include <memory>

namespace
{
// Door modes of TkDevice::IDeviceContextWrapper::doorModes.
constexpr int DoorAccess = 1;
// These modes ask what a door can do and must not be mixed with the states doorStateText
// translates: 4 is the lock operation here, but the state "Blocked" there.
constexpr int DoorLock = 4;
constexpr int DoorUnlock = 5;
// Audio capabilities of a speaker: output, presets.
constexpr int AudioOutput = 1;
constexpr int AudioPresets = 2;
// Output ports take their own default duration.
constexpr int PortDefaultDuration = -1;

// Can return null, so each caller tests it before use.
IMediaDeviceServices *media()
{
    return QApplicationGUIManagers::getMediaDeviceServices();
}
} // namespace

QStreamCtrlMediaViewPresenter::~QStreamCtrlMediaViewPresenter() = default;

void QStreamCtrlMediaViewPresenter::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

QPoint QStreamCtrlMediaViewPresenter::cursorPosition() const
{
    return QCursor::pos();
}

// A point outside every screen falls back to the primary one. With no screen at all the result is
// a null rectangle, which showItemActions recognises as invalid and then skips the clamping.
QRect QStreamCtrlMediaViewPresenter::availableArea(const QPoint &at) const
{
    QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QStreamCtrlMediaViewController::QStreamCtrlMediaViewController() = default;

// Ends a running transmission without going through stopAudioOutput, which would also touch the
// view's microphone button; the destructor does not use the view at all.
QStreamCtrlMediaViewController::~QStreamCtrlMediaViewController()
{
    if (m_talking) {
        if (QAudioTransmitController *transmit = QAudioTransmitController::instance())
            transmit->stop();
        m_talking = false;
    }
    // The model is created without a parent, so nothing else deletes it.
    delete m_model;
}

// A later call keeps the existing model and its rows, but connects the widgets again; with the
// same view each click would then run its slot twice.
void QStreamCtrlMediaViewController::init(QStreamCtrlMediaView *view, QWidget *parent)
{
    m_view = view;
    m_parent = parent;
    if (!m_model)
        m_model = new QStandardItemModel();
    if (!view)
        return;
    view->setModel(m_model);
    // Hiding the window is what ends a talk, however the window was closed.
    connect(view->getActionsWindow(), &QMediaActionsWindow::windowHidden, this,
            &QStreamCtrlMediaViewController::onMediaViewClosed);
    connect(view->getListView(), &QListView::clicked, this, &QStreamCtrlMediaViewController::onItemClicked);
    connect(view->getPreviousButton(), &QPushButton::clicked, this, &QStreamCtrlMediaViewController::onMoveScrollLeft);
    connect(view->getNextButton(), &QPushButton::clicked, this, &QStreamCtrlMediaViewController::onMoveScrollRight);
    QMediaActionsView *actions = view->getActionsView();
    connect(actions->getDoorAccessButton(), &QPushButton::clicked, this, &QStreamCtrlMediaViewController::accessDoor);
    connect(actions->getDoorLockButton(), &QPushButton::clicked, this, &QStreamCtrlMediaViewController::lockDoor);
    connect(actions->getDoorUnlockButton(), &QPushButton::clicked, this, &QStreamCtrlMediaViewController::unlockDoor);
    connect(actions->getOutputPortActivateButton(), &QPushButton::clicked, this,
            &QStreamCtrlMediaViewController::activateOutputPort);
    connect(actions->getOutputPortDeactivateButton(), &QPushButton::clicked, this,
            &QStreamCtrlMediaViewController::deactivateOutputPort);
    connect(actions->getMicrophoneButton(), &QWaveButton::clicked, this, [this]() { startStopAudioOutput(false); });
    // activated fires only for a pick by the user, so filling the box in updateSpeakerCapacities
    // plays nothing.
    connect(actions->getAudioPresetsComboBox(), qOverload<int>(&QComboBox::activated), this,
            &QStreamCtrlMediaViewController::playAudioPreset);
    connect(actions->getProgramTriggerButton(), &QPushButton::clicked, this,
            &QStreamCtrlMediaViewController::triggerProgram);
    connect(actions->getProgramActivateButton(), &QPushButton::clicked, this,
            &QStreamCtrlMediaViewController::activeProgram);
    connect(actions->getProgramDeactivateButton(), &QPushButton::clicked, this,
            &QStreamCtrlMediaViewController::deactiveProgram);
}

// Null restores the built-in presenter, so m_presenter can be used without a check. A presenter
// passed in is not owned.
void QStreamCtrlMediaViewController::setPresenter(QStreamCtrlMediaViewPresenter *presenter)
{
    m_presenter = presenter ? presenter : &m_defaultPresenter;
}

// The rows' items are deleted with them, so pointers from itemAt must not be kept across this
// call.
void QStreamCtrlMediaViewController::clearItems()
{
    if (m_model)
        m_model->removeRows(0, m_model->rowCount());
}

// The stream wins if an item carries both, and an item with neither adds no row. The model takes
// ownership of the new row item.
void QStreamCtrlMediaViewController::addItem(const QSharedPointer<MediaItemAtomic> &item)
{
    if (!m_model || !item)
        return;
    if (item->stream)
        m_model->appendRow(new QMediaStreamItem(item->stream));
    else if (item->program)
        m_model->appendRow(new QMediaStreamItem(item->program));
}

namespace
{
// Null for an invalid index, a missing model or a row of another item class; callers need only
// this one test.
QMediaStreamItem *itemAt(QStandardItemModel *model, const QModelIndex &index)
{
    return model && index.isValid() ? dynamic_cast<QMediaStreamItem *>(model->itemFromIndex(index)) : nullptr;
}
} // namespace

// Goes by the list's current index, not by its selection, and is evaluated at the moment of the
// call. The result is null when no row is current or the row holds a program.
QSharedPointer<NamedStreamDevice> QStreamCtrlMediaViewController::getCurrentNamedStreamDevice() const
{
    if (!m_view || !m_view->getListView()->selectionModel())
        return {};
    QMediaStreamItem *item = itemAt(m_model, m_view->getListView()->selectionModel()->currentIndex());
    return item ? item->getNamedStreamDevice() : nullptr;
}

QSharedPointer<NamedProgramDevice> QStreamCtrlMediaViewController::getCurrentNamedProgramDevice() const
{
    if (!m_view || !m_view->getListView()->selectionModel())
        return {};
    QMediaStreamItem *item = itemAt(m_model, m_view->getListView()->selectionModel()->currentIndex());
    return item ? item->getNamedProgramDevice() : nullptr;
}

// Makes the first row current that matches both kind and identifier. Both are needed because a
// stream and a program may carry the same number: a request for program 7 must not land on stream
// 7.
void QStreamCtrlMediaViewController::selectItem(int kind, int id, bool silent)
{
    if (!m_view || !m_model)
        return;
    QModelIndex found;
    for (int row = 0; row < m_model->rowCount() && !found.isValid(); ++row) {
        QMediaStreamItem *item = dynamic_cast<QMediaStreamItem *>(m_model->item(row));
        if (!item)
            continue;
        if (kind == MediaPanel::SelectStream && item->getNamedStreamDevice() &&
            int(item->getNamedStreamDevice()->getId()) == id)
            found = item->index();
        else if (kind == MediaPanel::SelectProgram && item->getNamedProgramDevice() &&
                 int(item->getNamedProgramDevice()->getId()) == id)
            found = item->index();
    }
    // Also runs with an invalid index when nothing matched, which clears the current row before
    // deselectItem closes the window.
    m_view->getListView()->setCurrentIndex(found);
    if (!found.isValid()) {
        deselectItem();
        return;
    }
    // Setting the current index from code emits no clicked signal, so the actions have to be
    // opened explicitly. With silent set, the row only becomes current.
    if (!silent)
        showItemActions(found);
}

void QStreamCtrlMediaViewController::deselectItem()
{
    if (!m_view)
        return;
    m_view->getListView()->clearSelection();
    // clearSelection alone leaves the current index in place, and the action slots would still
    // find the old device through it.
    m_view->getListView()->setCurrentIndex(QModelIndex());
    hideActionsWindow();
}

void QStreamCtrlMediaViewController::hideActionsWindow()
{
    if (m_view)
        m_view->showActionsWindow(MediaPanel::KindNone, QString());
}

void QStreamCtrlMediaViewController::showItemActions(const QModelIndex &index)
{
    if (!m_view)
        return;
    QWidget *window = m_view->getActionsWindow();
    // Read before showActionsWindow changes it: a window that is already open keeps its place and
    // only changes its content.
    const bool wasVisible = window->isVisible();
    int kind = MediaPanel::KindNone;
    QString title;
    if (QMediaStreamItem *item = itemAt(m_model, index)) {
        if (const QSharedPointer<NamedStreamDevice> stream = item->getNamedStreamDevice()) {
            title = TsHelper::getStreamTitle(stream);
            // The order decides the kind: door first, then output port, and only then the audio
            // type. A stream that is none of these keeps KindNone, which hides the window.
            if (stream->isDoor()) {
                updateDoorCapacities(stream);
                kind = MediaPanel::KindDoor;
                refreshDoorState(stream);
            } else if (stream->isOutputPort()) {
                updateOutputPortActions(stream);
                kind = MediaPanel::KindOutputPort;
            } else if (stream->getType() == NamedStreamDevice::TypeAudio) {
                updateSpeakerCapacities(stream);
                kind = MediaPanel::KindSpeaker;
            }
        } else if (const QSharedPointer<NamedProgramDevice> program = item->getNamedProgramDevice()) {
            title = TsHelper::getProgramTitle(program);
            updateProgramCapacities(program);
            kind = MediaPanel::KindProgram;
        }
    }
    // The title set above is dropped for KindNone, since a stream without actions has one too.
    m_view->showActionsWindow(kind, kind == MediaPanel::KindNone ? QString() : title);
    if (kind == MediaPanel::KindNone || wasVisible)
        return;
    // Centred above the cursor, above the control bar too, and kept inside the
    // screen: near the top of the screen the window would otherwise open out of sight.
    const QPoint cursor = m_presenter->cursorPosition();
    // Global y of the control bar's top edge. With the cursor at y 1000, the bar at 980 and a
    // window 300 high, the window's top is 980 - 300 = 680, less the gap.
    const int barTop = m_view->mapToGlobal(QPoint(0, 0)).y();
    const int w = window->width();
    const int h = window->height();
    int x = qMax(0, cursor.x() - w / 2);
    int y = qMin(cursor.y(), barTop) - h - MediaPanel::ActionsWindowGap;
    const QRect area = m_presenter->availableArea(cursor);
    if (area.isValid()) {
        // QRect::right() is the last pixel inside, hence the + 1: on an area from 0 to 1919 a
        // window 200 wide can start at 1720 at most, so a wish for 1800 becomes 1720. The inner
        // qMax covers a window larger than the area, which is then aligned to its left or top
        // edge; without it the upper bound could fall below the lower one, which qBound does not
        // allow.
        x = qBound(area.left(), x, qMax(area.left(), area.right() + 1 - w));
        y = qBound(area.top(), y, qMax(area.top(), area.bottom() + 1 - h));
    }
    window->move(x, y);
}

void QStreamCtrlMediaViewController::onItemClicked(const QModelIndex &index)
{
    showItemActions(index);
}

// Moves the list by one page of its scroll bar; the current row and the open actions stay as they
// are.
void QStreamCtrlMediaViewController::onMoveScrollLeft()
{
    if (m_view)
        m_view->getListView()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
}

void QStreamCtrlMediaViewController::onMoveScrollRight()
{
    if (m_view)
        m_view->getListView()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void QStreamCtrlMediaViewController::onMediaViewClosed()
{
    stopAudioOutput();
}

void QStreamCtrlMediaViewController::showError(const QString &text)
{
    m_presenter->showCritical(m_parent, tr("Error"), text);
}

// After a door operation the door is asked again, so that its tip tells
// what the door did.
void QStreamCtrlMediaViewController::accessDoor()
{
    const QSharedPointer<NamedStreamDevice> stream = getCurrentNamedStreamDevice();
    // One message covers three cases: no current stream, no media services and an operation that
    // was refused. The tests run in this order, so the stream is never read when null.
    if (!stream || !media() || !media()->accessDoor(int(stream->getId())))
        showError(tr("Cannot access this door."));
    else
        refreshDoorState(stream);
}

void QStreamCtrlMediaViewController::lockDoor()
{
    const QSharedPointer<NamedStreamDevice> stream = getCurrentNamedStreamDevice();
    if (!stream || !media() || !media()->lockDoor(int(stream->getId())))
        showError(tr("Cannot lock this door."));
    else
        refreshDoorState(stream);
}

void QStreamCtrlMediaViewController::unlockDoor()
{
    const QSharedPointer<NamedStreamDevice> stream = getCurrentNamedStreamDevice();
    if (!stream || !media() || !media()->unlockDoor(int(stream->getId())))
        showError(tr("Cannot unlock this door."));
    else
        refreshDoorState(stream);
}

// Mode 0, the value refreshDoorState starts with, and any number outside 1 to 7 give "Unknown
// state".
QString QStreamCtrlMediaViewController::doorStateText(int mode)
{
    switch (mode) {
    case 1:
        return tr("Locked");
    case 2:
        return tr("Unlocked");
    case 3:
        return tr("Accessible");
    case 4:
        return tr("Blocked");
    case 5:
        return tr("Locked down");
    case 6:
        return tr("Locked open");
    case 7:
        return tr("double-locked");
    default:
        return tr("Unknown state");
    }
}

// Only the mode shapes the text; the door and lock values are accepted but not shown.
void QStreamCtrlMediaViewController::updateDoorState(int mode, int, int)
{
    setDoorStateText(doorStateText(mode));
}

// A failed query clears the tip instead of showing "Unknown state", which is kept for a door that
// did answer but with a mode outside the table.
void QStreamCtrlMediaViewController::refreshDoorState(const QSharedPointer<NamedStreamDevice> &stream)
{
    int mode = 0;
    int door = 0;
    int lock = 0;
    if (stream && media() && media()->queryDoorState(int(stream->getId()), &mode, &door, &lock))
        updateDoorState(mode, door, lock);
    else
        setDoorStateText(QString());
}

// The text is stored even without a view. The three door buttons share it as their tool tip.
void QStreamCtrlMediaViewController::setDoorStateText(const QString &text)
{
    m_doorStateText = text;
    if (!m_view)
        return;
    QMediaActionsView *actions = m_view->getActionsView();
    for (QWidget *button :
         {static_cast<QWidget *>(actions->getDoorAccessButton()), static_cast<QWidget *>(actions->getDoorLockButton()),
          static_cast<QWidget *>(actions->getDoorUnlockButton())})
        button->setToolTip(m_doorStateText);
}

// A null stream disables all three buttons. Each is enabled by its own mode, so a door may offer
// access but no locking.
void QStreamCtrlMediaViewController::updateDoorCapacities(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!m_view)
        return;
    QMediaActionsView *actions = m_view->getActionsView();
    actions->getDoorAccessButton()->setEnabled(stream && stream->doorModes(DoorAccess));
    actions->getDoorLockButton()->setEnabled(stream && stream->doorModes(DoorLock));
    actions->getDoorUnlockButton()->setEnabled(stream && stream->doorModes(DoorUnlock));
}

void QStreamCtrlMediaViewController::updateOutputPortActions(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!m_view)
        return;
    QMediaActionsView *actions = m_view->getActionsView();
    actions->getOutputPortActivateButton()->setEnabled(stream && stream->canActivateIOOutput());
    actions->getOutputPortDeactivateButton()->setEnabled(stream && stream->canDeactivateIOOutput());
}

// The error box appears only if there is no current stream or no media services; the outcome of
// the call itself is not examined here. deactivateOutputPort works the same way.
void QStreamCtrlMediaViewController::activateOutputPort()
{
    const QSharedPointer<NamedStreamDevice> stream = getCurrentNamedStreamDevice();
    if (!stream || !media()) {
        showError(tr("Unable to activate the output port."));
        return;
    }
    media()->activateOutputPort(int(stream->getId()), PortDefaultDuration);
}

void QStreamCtrlMediaViewController::deactivateOutputPort()
{
    const QSharedPointer<NamedStreamDevice> stream = getCurrentNamedStreamDevice();
    if (!stream || !media()) {
        showError(tr("Unable to deactivate the output port."));
        return;
    }
    media()->deactivateOutputPort(int(stream->getId()), PortDefaultDuration);
}

// Tells the user why a speaker cannot be used outside live mode. Without media services it returns
// false and shows nothing.
bool QStreamCtrlMediaViewController::checkLive()
{
    IMediaDeviceServices *services = media();
    if (services && services->isLiveMode())
        return true;
    if (services)
        services->showErrorInfoMessage(tr("You can use speakers only in live mode."));
    return false;
}

// Can be called at any time: when nobody is talking it returns at once, so the window's closing
// and each change of speaker call it without a test.
void QStreamCtrlMediaViewController::stopAudioOutput()
{
    if (!m_talking)
        return;
    if (QAudioTransmitController *transmit = QAudioTransmitController::instance())
        transmit->stop();
    if (m_view)
        m_view->getActionsView()->getMicrophoneButton()->stopAnimation();
    m_talking = false;
}

// Without force this is the microphone button's toggle: the first click starts, the next one
// stops. With force it can only stop: the live check is skipped, a running talk ends, and nothing
// is started if there was none.
void QStreamCtrlMediaViewController::startStopAudioOutput(bool force)
{
    if (!force && !checkLive())
        return;
    if (m_talking) {
        stopAudioOutput();
        return;
    }
    if (force)
        return;
    const QSharedPointer<NamedStreamDevice> stream = getCurrentNamedStreamDevice();
    QAudioTransmitController *transmit = QAudioTransmitController::instance();
    if (!stream || !transmit)
        return;
    transmit->start(this, stream);
    // Marks the talk as begun right after the start request; the button's animation waits for
    // audioOutputTransmissionOk.
    m_talking = true;
}

void QStreamCtrlMediaViewController::audioOutputTransmissionOk()
{
    if (m_view)
        m_view->getActionsView()->getMicrophoneButton()->startAnimation();
}

void QStreamCtrlMediaViewController::audioOutputTransmissionWithError()
{
    // Stops before the message box, which blocks until it is answered; the button would otherwise
    // keep its animation behind the box.
    stopAudioOutput();
    m_presenter->showCritical(m_parent, TsHelper::getErrorDialogTitle(), tr("Failed to enable communication."));
}

void QStreamCtrlMediaViewController::updateSpeakerCapacities(const QSharedPointer<NamedStreamDevice> &stream)
{
    // Done first, and even without a view, so that a talk begun with one speaker does not go on
    // while the actions of another are shown.
    stopAudioOutput();
    if (!m_view)
        return;
    QMediaActionsView *actions = m_view->getActionsView();
    QComboBox *presets = actions->getAudioPresetsComboBox();
    // Emptied before the early returns below, so a speaker without presets never shows those of
    // the one before it.
    presets->clear();
    if (!stream) {
        actions->getMicrophoneButton()->setEnabled(false);
        presets->setEnabled(false);
        return;
    }
    // Microphone and presets are separate capabilities: a speaker may allow talking while its
    // preset box stays disabled, or the reverse.
    actions->getMicrophoneButton()->setEnabled(stream->hasAudioCapability(AudioOutput));
    if (!stream->hasAudioCapability(AudioPresets)) {
        presets->setEnabled(false);
        return;
    }
    // The list is owned here and freed on return; only the texts copied into the box remain.
    std::unique_ptr<TkDevice::IAudioPresetList> list(stream->audioPresets());
    if (!list || list->size() == 0) {
        presets->setEnabled(false);
        return;
    }
    presets->setEnabled(true);
    for (unsigned i = 0; i < list->size(); ++i) {
        const TkDevice::IAudioPreset &preset = (*list)[i];
        // The name is what the user sees, the identifier is what playAudioPreset reads back from
        // the item data.
        presets->addItem(QIcon(), qStringFromTkString(preset.displayName()), qStringFromTkString(preset.id()));
    }
}

// A preset ends a running talk before it plays. That happens even if the pick then leads to
// nothing, for instance because its identifier is empty or no stream is current.
void QStreamCtrlMediaViewController::playAudioPreset(int index)
{
    if (!checkLive())
        return;
    stopAudioOutput();
    if (!m_view || index < 0)
        return;
    const QString id = m_view->getActionsView()->getAudioPresetsComboBox()->itemData(index).toString();
    const QSharedPointer<NamedStreamDevice> stream = getCurrentNamedStreamDevice();
    if (id.isEmpty() || !stream)
        return;
    // With the fast task thread the preset is posted as an event, so the device call does not hold
    // up the caller. Without that thread the call is made directly, and the caller waits for it to
    // return.
    if (const QSharedPointer<TaskThread> fast = getFastTaskThread()) {
        postHandedOverEvent(fast.data(), new QAudioPresetEvent(stream, id));
        return;
    }
    stream->playAudioPreset(TkDevice::IAudioPreset(tkStringFromUtf8(id)));
}

// Activate and deactivate follow the same flag, so they are enabled or disabled together whatever
// state the program is in.
void QStreamCtrlMediaViewController::updateProgramCapacities(const QSharedPointer<NamedProgramDevice> &program)
{
    if (!m_view)
        return;
    QMediaActionsView *actions = m_view->getActionsView();
    actions->getProgramTriggerButton()->setEnabled(program && program->isTriggerable());
    actions->getProgramActivateButton()->setEnabled(program && program->isActivateStateChangeable());
    actions->getProgramDeactivateButton()->setEnabled(program && program->isActivateStateChangeable());
}

// Does nothing, and shows no message, when the current row is not a program; the other two program
// slots behave the same way.
void QStreamCtrlMediaViewController::triggerProgram()
{
    if (const QSharedPointer<NamedProgramDevice> program = getCurrentNamedProgramDevice())
        program->trigger();
}

void QStreamCtrlMediaViewController::activeProgram()
{
    if (const QSharedPointer<NamedProgramDevice> program = getCurrentNamedProgramDevice())
        program->activate();
}

void QStreamCtrlMediaViewController::deactiveProgram()
{
    if (const QSharedPointer<NamedProgramDevice> program = getCurrentNamedProgramDevice())
        program->deactivate();
}
