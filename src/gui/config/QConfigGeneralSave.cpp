#include "gui/config/QConfigGeneralController.h"

#include "app/events/CommandServiceEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/config/QConfigMediaPageController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QHotKeyModel.h"
#include "model/DeviceAction.h"
#include "model/Preferences.h"
#include "services/threads/CommandServiceThread.h"
#include "support/QApplicationStartup.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"

#include <QAction>
#include <QCoreApplication>
#include <QList>
#include <QPair>

#include <algorithm>

// The save of the general page: preferences and application hot keys in the
// local database (or the user-session server), the autostart entry, and the
// events that make the running program take the new values.

namespace
{
namespace GeneralSave
{

// The hot keys the save writes: the table's action and the copy stored for it.
struct StoredHotKey {
    QSharedPointer<DeviceAction> shown;
    QSharedPointer<DeviceAction> stored;
};

int largestActionId(const QSharedPointer<DeviceActionList> &live, const QList<StoredHotKey> &stored)
{
    int largest = 0;
    if (live) {
        for (const QSharedPointer<DeviceAction> &action : *live)
            largest = std::max(largest, action ? action->getId() : 0);
    }
    for (const StoredHotKey &hotKey : stored)
        largest = std::max(largest, hotKey.stored->getId());
    return largest;
}

} // namespace GeneralSave
} // namespace

void QConfigGeneralController::saveGeneralForm()
{
    saveGeneralPage(true);
}

bool QConfigGeneralController::saveGeneralPage(bool recordShownView)
{
    using namespace MediaPageSupport;
    if (!m_view)
        return false;
    QError error;
    const bool userSession = isUserSession();
    setProgress(m_view->saveProgressBar(), ProgressStart);

    QSharedPointer<Preferences> preferences;
    if (const QSharedPointer<Preferences> live = getPreferences()) {
        live->lockForRead();
        preferences = live->clone();
        live->unlock();
    } else {
        preferences = Preferences::create();
    }
    const int previousServicePort = preferences->getServicePort();
    const bool previousAdaptive = preferences->isStreamProfileAdaptive();

    bool ok = readPreferencesFromForm(preferences, &error);
    // The store event keeps the items only while the mode already is "Last
    // view": without this the next start replays a view left long ago.
    if (ok && recordShownView && preferences->getStartupItemsMode() == StartupModeLastView) {
        if (const QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
            preferences->setStartupItems(items->getShownItemsIdentifier());
    }
    setProgress(m_view->saveProgressBar(), ProgressFilled);
    if (ok)
        ok = storeGeneralForm(preferences, userSession, &error);
    setProgress(m_view->saveProgressBar(), ProgressUpdated);
    if (ok)
        ok = applyStartupRegistration(&error);
    if (ok) {
        // A service that could not listen (its port was taken) tries again on
        // the saved port, changed or not: the operator frees the port and saves.
        if (const QSharedPointer<CommandServiceThread> service = getCommandServiceThread()) {
            if (preferences->getServicePort() != previousServicePort || service->listeningPort() == 0)
                postHandedOverEvent(service.data(), new QCommandServiceRestartEvent());
        }
        if (userSession)
            ok = saveUserSession(&error);
    }
    setProgress(m_view->saveProgressBar(), ProgressDone);

    if (!ok || error.hasError()) {
        // Every failure carries its text; this one only guards against a silent failure.
        if (!error.hasError())
            error = tr("Cannot update database.");
        showError(m_view, error.message());
        return false;
    }
    // The main window's sound-alert switch follows the saved value, not an edit that failed to save.
    if (m_actions && m_actions->getActionSoundAlerts())
        m_actions->getActionSoundAlerts()->setChecked(preferences->isAlarmSoundEnabled());
    m_view->setFormModified(false);
    updateGeneralForm();
    QCoreApplication::postEvent(QCoreApplication::instance(), new QPreferencesEvent());
    // The cells choose their stream when they start playing: only a replay
    // makes the grids play what the new choice gives.
    if (preferences->isStreamProfileAdaptive() != previousAdaptive)
        QCoreApplication::postEvent(QCoreApplication::instance(), new QStreamRestartEvent());
    return true;
}

bool QConfigGeneralController::storeGeneralForm(const QSharedPointer<Preferences> &preferences, bool userSession,
                                                QError *error)
{
    DatabaseInstance instance(QStringLiteral("config_savegeneral"));
    DatabaseController *database = instance.getController();
    if (!database || !database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    if (!database->transaction()) {
        database->close();
        *error = tr("Cannot update database.");
        return false;
    }

    // The command port is this computer's: the next login keeps the one saved here last, in a session or not.
    bool ok = userSession ? database->saveUserSessionPreferences(preferences) && database->saveServicePort(preferences)
                          : database->savePreferences(preferences->getProperties());
    if (!ok)
        *error = tr("Cannot update preferences in database.");

    // The new program-wide list: the table's hot keys in row order (stored as
    // copies, so that the table and its ids stay as they were when the commit
    // fails), then the devices' actions of the old list.
    const QSharedPointer<DeviceActionList> live = getDeviceActionList();
    const QSharedPointer<DeviceActionList> actions = DeviceActionList::create();
    QList<GeneralSave::StoredHotKey> stored;
    for (int row = 0; ok && m_hotKeyModel && row < m_hotKeyModel->rowCount(); ++row) {
        auto *item = dynamic_cast<QHotKeyItem *>(m_hotKeyModel->item(row, 0));
        if (!item || !item->getDeviceAction())
            continue;
        GeneralSave::StoredHotKey hotKey{item->getDeviceAction(), item->getDeviceAction()->clone()};
        if (userSession) {
            // No row is written during a session: a new hot key is numbered after the program's.
            if (hotKey.stored->getId() == DeviceAction::NoId)
                hotKey.stored->setId(GeneralSave::largestActionId(live, stored) + 1);
        } else if (!database->saveDeviceAction(hotKey.stored, false)) {
            *error = tr("Cannot update hot keys in database.");
            ok = false;
            break;
        }
        stored.append(hotKey);
        actions->append(hotKey.stored);
    }
    if (ok && live) {
        for (const QSharedPointer<DeviceAction> &action : *live) {
            if (!action)
                continue;
            if (action->getDeviceId() != DeviceAction::NoDevice) {
                if (!actions->containsId(action->getId()))
                    actions->append(action);
                continue;
            }
            if (!m_hotKeyModel) {
                // A page without its table edits no hot key.
                actions->append(action);
                continue;
            }
            if (actions->containsId(action->getId()) || userSession)
                continue;
            if (!database->deleteDeviceAction(action->getId())) {
                *error = tr("Cannot update hot keys in database.");
                ok = false;
                break;
            }
        }
    }

    if (!database->commit(ok)) {
        *error = tr("Cannot update database.");
        ok = false;
    }
    database->close();
    if (!ok)
        return false;

    // Only now that the database holds them do the program's preferences and
    // hot keys change. The live object stays (other threads hold it), and so
    // does its forced-rendering flag.
    if (const QSharedPointer<Preferences> current = getPreferences()) {
        current->lockForWrite();
        current->setProperties(preferences->getProperties());
        current->unlock();
    } else {
        setPreferences(preferences);
    }
    for (const GeneralSave::StoredHotKey &hotKey : stored)
        hotKey.shown->setId(hotKey.stored->getId());
    setDeviceActionList(actions);
    return true;
}

bool QConfigGeneralController::applyStartupRegistration(QError *error)
{
    QApplicationStartup startup;
    startup.setName(startupRegistrationName());
    const bool registered = startup.isRegistered();
    const bool wanted = m_view->isRunAtSystemStartup();
    if (wanted && !registered && !startup.registerStartup()) {
        *error = tr("Unable to register application for system startup.");
        return false;
    }
    if (!wanted && registered && !startup.unregisterStartup()) {
        *error = tr("Unable to unregister application for system startup.");
        return false;
    }
    return true;
}
