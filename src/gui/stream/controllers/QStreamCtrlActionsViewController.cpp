/*
 * Turns clicks and slider moves on the PTZ panel into calls on a QPTZManager, and fills the preset
 * and guard tour boxes from a stream device. init has to run first: without a view no widget is
 * connected and the lists are left alone. updatePTZLists stores each entry's identifier as item
 * data, which the preset and tour slots later read back as the argument of their command. Move,
 * preset and tour commands also stop the grid's cycle, while the digital zoom slots bypass the
 * manager and adjust the current stream cell directly.
 */
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"

#include "devices/model/DeviceProperties.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/QSavePTZDialog.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/controllers/IMediaDeviceServices.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/widgets/QMagneticSlider.h"
#include "gui/widgets/QVirtualJoystick.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

#include <memory>

namespace
{
// Step of a pad button: the middle of the picture's edge.
constexpr float EdgeStep = 0.5f;
// Relative zoom of the zoom buttons.
constexpr int PtzZoomStep = 20;
// Pixels a digital zoom direction button moves the end of the cell's last drag.
constexpr int DigitalPanStep = 50;
} // namespace

QStreamCtrlActionsViewPresenter::~QStreamCtrlActionsViewPresenter() = default;

void QStreamCtrlActionsViewPresenter::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

bool QStreamCtrlActionsViewPresenter::execSaveDialog(QSavePTZDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

QStreamCtrlActionsViewController::QStreamCtrlActionsViewController() = default;

QStreamCtrlActionsViewController::~QStreamCtrlActionsViewController() = default;

// Call it once per view: the connections are not unique, so a second call with the same view would
// run each slot twice per click. A null view is accepted and leaves the controller passive.
void QStreamCtrlActionsViewController::init(QStreamCtrlActionsView *view, QWidget *dialogParent)
{
    m_view = view;
    m_dialogParent = dialogParent;
    if (!view)
        return;
    // Buttons the view does not have are skipped, so a layout may leave some of them out.
    auto click = [this](QAbstractButton *button, void (QStreamCtrlActionsViewController::*slot)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    if (view->getJoystick())
        connect(view->getJoystick(), &QVirtualJoystick::joystickMoved, this,
                &QStreamCtrlActionsViewController::moveJoystick);
    if (view->getZoomSlider())
        connect(view->getZoomSlider(), &QMagneticSlider::sliderMoved, this,
                &QStreamCtrlActionsViewController::moveSlider);
    click(view->getPanLeftButton(), &QStreamCtrlActionsViewController::movePanLeft);
    click(view->getPanRightButton(), &QStreamCtrlActionsViewController::movePanRight);
    click(view->getTiltUpButton(), &QStreamCtrlActionsViewController::moveTiltUp);
    click(view->getTiltDownButton(), &QStreamCtrlActionsViewController::moveTiltDown);
    click(view->getZoomInButton(), &QStreamCtrlActionsViewController::moveZoomIn);
    click(view->getZoomOutButton(), &QStreamCtrlActionsViewController::moveZoomOut);
    click(view->getHomeButton(), &QStreamCtrlActionsViewController::moveHome);
    // activated reports picks by the user only. When updatePTZLists restores the current entry by
    // code, no camera is sent to a preset.
    if (view->getPresetComboBox())
        connect(view->getPresetComboBox(), qOverload<int>(&QComboBox::activated), this,
                &QStreamCtrlActionsViewController::movePreset);
    click(view->getSavePresetButton(), &QStreamCtrlActionsViewController::savePreset);
    click(view->getDeletePresetButton(), &QStreamCtrlActionsViewController::deletePreset);
    click(view->getRefreshButton(), &QStreamCtrlActionsViewController::refreshPTZ);
    click(view->getStartGuardTourButton(), &QStreamCtrlActionsViewController::startGuardTour);
    click(view->getStopGuardTourButton(), &QStreamCtrlActionsViewController::stopGuardTour);
    click(view->getDigitalZoomLeftButton(), &QStreamCtrlActionsViewController::zoomMoveLeft);
    click(view->getDigitalZoomRightButton(), &QStreamCtrlActionsViewController::zoomMoveRight);
    click(view->getDigitalZoomUpButton(), &QStreamCtrlActionsViewController::zoomMoveUp);
    click(view->getDigitalZoomDownButton(), &QStreamCtrlActionsViewController::zoomMoveDown);
    click(view->getDigitalZoomInButton(), &QStreamCtrlActionsViewController::zoomIn);
    click(view->getDigitalZoomOutButton(), &QStreamCtrlActionsViewController::zoomOut);
}

// The presenter is not owned and has to outlive its use here; null brings back the built-in one,
// so m_presenter is never null and is called without a check.
void QStreamCtrlActionsViewController::setPresenter(QStreamCtrlActionsViewPresenter *presenter)
{
    m_presenter = presenter ? presenter : &m_defaultPresenter;
}

// Looked up at each call instead of being kept. The result can be null, which is why the callers
// test it before sending a command.
QPTZManager *QStreamCtrlActionsViewController::ptz() const
{
    return m_ptz ? m_ptz : QApplicationGUIManagers::getPTZManager();
}

void QStreamCtrlActionsViewController::showJoystickControls()
{
    if (m_view)
        m_view->useJoystickLayout();
}

void QStreamCtrlActionsViewController::showPadControls()
{
    if (m_view)
        m_view->useArrowsLayout();
}

void QStreamCtrlActionsViewController::setUpdating(bool updating)
{
    if (m_view)
        m_view->setUpdatingVisible(updating);
}

namespace
{
// Rebuilds a box from a device list while keeping the user's choice. The choice is remembered by
// identifier, not by row: if "p2" was current in row 1 and comes back in row 3, row 3 becomes
// current. A null list just leaves the box empty.
template <typename List>
void refill(QComboBox *box, const std::unique_ptr<List> &items,
            const std::function<QString(int, const QString &)> &decorate)
{
    // Has to be read before clear(), which drops the item data together with the rows.
    const QVariant remembered = box->currentData();
    box->clear();
    if (!items)
        return;
    for (unsigned i = 0; i < items->size(); ++i) {
        const auto &item = (*items)[i];
        const QString id = qStringFromTkString(item.id());
        const QString name = qStringFromTkString(item.name());
        // An entry without a name shows its identifier. The decorated text is for display only;
        // commands use the plain identifier stored as item data.
        box->addItem(QIcon(), decorate(int(i), name.isEmpty() ? id : name), id);
        // The validity test keeps a box that had no current entry from matching an item whose
        // identifier is empty, because an invalid QVariant also converts to an empty string.
        if (remembered.isValid() && remembered.toString() == id)
            box->setCurrentIndex(box->count() - 1);
    }
}
} // namespace

// Reads both lists from the stream; a null stream empties both boxes. The lists are held in
// unique_ptr and freed on return, after refill has copied the texts it needs.
void QStreamCtrlActionsViewController::updatePTZLists(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!m_view)
        return;
    std::unique_ptr<TkDevice::IVideoPresetList> presets(stream ? stream->ptzPresets() : nullptr);
    refill(m_view->getPresetComboBox(), presets, [](int, const QString &text) { return text; });
    std::unique_ptr<TkDevice::IVideoGuardTourList> tours(stream ? stream->guardTours() : nullptr);
    // Without a device the properties stay empty, and without a context the channel stays -1; the
    // tour lambda below can be called in either case.
    TkDevice::DeviceProperties properties;
    int channel = -1;
    if (stream && stream->device()) {
        properties = stream->device()->properties();
        if (stream->context())
            channel = properties.channelIndex(stream->context()->channelId(), TkCore::String());
    }
    // A tour reported as running gets a star: the first tour of the list is looked up as
    // "guardtours[0].running", and a running tour named "Night" is shown as "Night*". The key is
    // built from the position in the list, so the order of the tours must not be changed before
    // this point. The lambda captures locals by reference, which holds because refill calls it
    // only before returning.
    refill(m_view->getGuardTourComboBox(), tours, [&properties, channel](int i, const QString &text) {
        const std::string key = "guardtours[" + std::to_string(i) + "].running";
        return properties.ptzIsTrue(TkCore::String(key.c_str()), channel, true)
                   ? QStreamCtrlActionsViewController::tr("%0*").replace(QStringLiteral("%0"), text)
                   : text;
    });
}

// Unlike a refill, this forgets the current entries, so the next updatePTZLists has no earlier
// choice to restore.
void QStreamCtrlActionsViewController::clearPTZLists()
{
    if (!m_view)
        return;
    m_view->getPresetComboBox()->clear();
    m_view->getGuardTourComboBox()->clear();
}

void QStreamCtrlActionsViewController::setDigitalZoomEnabled(bool enabled)
{
    if (m_view)
        m_view->setDigitalZoomEnabled(enabled);
}

// The first rule that fails decides the message: empty, then forbidden characters, then length.
// "gate 1" is refused for its space, a name of 32 characters passes and one of 33 is too long.
QString QStreamCtrlActionsViewController::checkPresetName(const QString &name)
{
    // Static, so the pattern is built once and shared by later calls.
    static const QRegularExpression forbidden(QStringLiteral("[ ,=;\"']"));
    if (name.isEmpty())
        return tr("Preset name cannot be empty.");
    if (name.contains(forbidden))
        return tr("Preset name cannot contains space or characters ,=;.") + QStringLiteral("\"'");
    if (name.size() > PTZPanel::PresetNameMaxLength)
        return tr("Preset name is too long.");
    return {};
}

// Does nothing when the media services are not available, so the slots can call it without a
// check.
void QStreamCtrlActionsViewController::stopCycle()
{
    if (IMediaDeviceServices *media = QApplicationGUIManagers::getMediaDeviceServices())
        media->stopCycle();
}

void QStreamCtrlActionsViewController::showError(const QString &text)
{
    m_presenter->showCritical(m_dialogParent, tr("Error"), text);
}

// The cycle stops even if the move is then dropped because there is no manager or the current
// camera lacks continuous moves.
void QStreamCtrlActionsViewController::moveJoystick(int x, int y, int z)
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        if (manager->hasCurrentCapability(PTZ::CapabilityContinuous))
            manager->moveContinuous(x, y, z);
}

// The slider drives zoom alone: pan and tilt are sent as 0 in the same continuous command the
// joystick uses.
void QStreamCtrlActionsViewController::moveSlider(int z)
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        if (manager->hasCurrentCapability(PTZ::CapabilityContinuous))
            manager->moveContinuous(0, 0, z);
}

// The four pad buttons share one scheme: a point relative to the picture's centre, with x growing
// to the right and y growing downwards. Left is (-0.5, 0) and up is (0, -0.5).
void QStreamCtrlActionsViewController::movePanLeft()
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        manager->movePoint(-EdgeStep, 0);
}

void QStreamCtrlActionsViewController::movePanRight()
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        manager->movePoint(EdgeStep, 0);
}

void QStreamCtrlActionsViewController::moveTiltUp()
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        manager->movePoint(0, -EdgeStep);
}

void QStreamCtrlActionsViewController::moveTiltDown()
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        manager->movePoint(0, EdgeStep);
}

// Zoom buttons send one relative step per click, +20 to zoom in and -20 to zoom out, with no pan
// or tilt.
void QStreamCtrlActionsViewController::moveZoomIn()
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        manager->moveRelative(0, 0, PtzZoomStep);
}

void QStreamCtrlActionsViewController::moveZoomOut()
{
    stopCycle();
    if (QPTZManager *manager = ptz())
        manager->moveRelative(0, 0, -PtzZoomStep);
}

void QStreamCtrlActionsViewController::moveHome()
{
    stopCycle();
    // An empty preset identifier stands for the home position.
    if (QPTZManager *manager = ptz())
        manager->gotoPreset(QString());
}

void QStreamCtrlActionsViewController::movePreset(int index)
{
    stopCycle();
    // An index of -1 means no entry. It has to be stopped here, since its item data would convert
    // to an empty string and send the camera home.
    if (!m_view || index < 0)
        return;
    if (QPTZManager *manager = ptz())
        manager->gotoPreset(m_view->getPresetComboBox()->itemData(index).toString());
}

// Reloads from the camera after a change; unlike refreshPTZ it ignores a failure and shows no
// message.
void QStreamCtrlActionsViewController::refreshAfterChange()
{
    if (QPTZManager *manager = ptz())
        manager->refreshPTZInformation(PTZ::LoadFromCamera);
}

// Identifier of the current preset, or of the current guard tour when presets is false. Empty
// means there is no view or no current entry, and the callers then send nothing.
QString QStreamCtrlActionsViewController::currentData(bool presets) const
{
    if (!m_view)
        return {};
    QComboBox *box = presets ? m_view->getPresetComboBox() : m_view->getGuardTourComboBox();
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

// Repeats the dialog until it is cancelled or gives an acceptable name. The same dialog object is
// run again after an error, so it lives outside the loop.
void QStreamCtrlActionsViewController::savePreset()
{
    QSavePTZDialog dialog(m_dialogParent);
    for (;;) {
        if (!m_presenter->execSaveDialog(dialog))
            break;
        QString name;
        // With the preset option unchecked the name stays empty and is passed on like that; it
        // must not go through checkPresetName, which refuses empty names.
        if (dialog.isPresetChecked()) {
            name = dialog.getPresetName();
            const QString error = checkPresetName(name);
            if (!error.isEmpty()) {
                showError(error);
                continue;
            }
        }
        // The lists are read again once the camera stored the preset, which
        // the task thread reports later.
        if (QPTZManager *manager = ptz()) {
            // The callback can run after this controller has been destroyed. The QPointer is null
            // by then, where a captured this would dangle.
            const QPointer<QStreamCtrlActionsViewController> self(this);
            manager->savePreset(name, [self]() {
                if (self)
                    self->refreshAfterChange();
            });
        }
        break;
    }
    // Reached after a cancel as well, so closing the dialog also stops the cycle.
    stopCycle();
}

void QStreamCtrlActionsViewController::deletePreset()
{
    // Without a current entry there is nothing to delete (an empty
    // identifier would name the home position).
    const QString preset = currentData(true);
    QPTZManager *manager = ptz();
    if (manager && !preset.isEmpty()) {
        if (manager->deletePreset(preset))
            refreshAfterChange();
        else
            showError(tr("Preset name cannot be deleted."));
    }
    stopCycle();
}

void QStreamCtrlActionsViewController::refreshPTZ()
{
    QPTZManager *manager = ptz();
    if (manager && !manager->refreshPTZInformation(PTZ::LoadFromCamera))
        showError(tr("The PTZ informations cannot be updated."));
}

// The tour is named by its stored identifier, so the star that marks a running tour in the box
// never reaches the manager. The lists are reloaded on success, which lets the star follow the new
// state.
void QStreamCtrlActionsViewController::startGuardTour()
{
    const QString tour = currentData(false);
    QPTZManager *manager = ptz();
    if (manager && !tour.isEmpty()) {
        if (manager->startGuardTour(tour))
            refreshAfterChange();
        else
            showError(tr("Guard tour cannot be started."));
    }
    stopCycle();
}

void QStreamCtrlActionsViewController::stopGuardTour()
{
    const QString tour = currentData(false);
    QPTZManager *manager = ptz();
    if (manager && !tour.isEmpty()) {
        if (manager->stopGuardTour(tour))
            refreshAfterChange();
        else
            showError(tr("Guard tour cannot be stopped."));
    }
    stopCycle();
}

// The digital zoom buttons act on the current stream cell of the main grid
// itself, from its record of the last drag, whose end is also the point of
// the last wheel zoom; they neither need live play nor stop the cycle.
namespace
{
QSharedPointer<QStreamViewController> currentStreamCell()
{
    IMediaDeviceServices *media = QApplicationGUIManagers::getMediaDeviceServices();
    if (!media)
        return {};
    // The cast gives null when the current cell is not a stream cell, and the digital zoom buttons
    // then do nothing.
    return qSharedPointerObjectCast<QStreamViewController>(media->getCurrentViewController(0));
}

// Replays the cell's last drag with its start kept and its end shifted. A drag from (100, 100) to
// (300, 200) with dx = 50 becomes one from (100, 100) to (350, 200).
void panCurrentCell(int dx, int dy)
{
    if (QSharedPointer<QStreamViewController> cell = currentStreamCell()) {
        const QPair<QPoint, QPoint> drag = cell->getLastDrag();
        cell->updateDrag(false, drag.first, drag.second + QPoint(dx, dy));
    }
}

void zoomCurrentCell(bool in)
{
    if (QSharedPointer<QStreamViewController> cell = currentStreamCell())
        cell->updateZoom(in, cell->getLastDrag().second);
}
} // namespace

// The signs are those of a mouse drag, opposite to the button's direction: to look further left
// the picture is pulled to the right, hence +50 in x. Up likewise pulls the picture down with +50
// in y.
void QStreamCtrlActionsViewController::zoomMoveLeft()
{
    panCurrentCell(DigitalPanStep, 0);
}
void QStreamCtrlActionsViewController::zoomMoveRight()
{
    panCurrentCell(-DigitalPanStep, 0);
}
void QStreamCtrlActionsViewController::zoomMoveUp()
{
    panCurrentCell(0, DigitalPanStep);
}
void QStreamCtrlActionsViewController::zoomMoveDown()
{
    panCurrentCell(0, -DigitalPanStep);
}
void QStreamCtrlActionsViewController::zoomIn()
{
    zoomCurrentCell(true);
}
void QStreamCtrlActionsViewController::zoomOut()
{
    zoomCurrentCell(false);
}
