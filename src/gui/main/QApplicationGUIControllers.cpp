#include "gui/main/holders/QApplicationGUIControllers.h"

#include "app/events/ServiceEvents.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

QWindowMainController::QWindowMainController(QWindowMain *window, QObject *parent) : QObject(parent), m_window(window)
{
}

QWindowMainController::~QWindowMainController() = default;

void QWindowMainController::doPurgeLog()
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), new QPurgeLogEvent());
}

bool QApplicationGUIControllers::init(QWindowMain *window, QApplicationGUIModels *models)
{
    if (!window)
        return false;
    dispose();
    s_instance = new QApplicationGUIControllers();
    s_windowMain = new QWindowMainController(window, s_instance);
    // Stored before its set-up runs, which may already reach the holder.
    s_mediaSelector = new QMediaSelectorViewController();
    s_mediaSelector->setParent(s_instance);
    setMediaListServices(s_mediaSelector);
    s_mediaSelector->init(window->getMediaSelectorView(), window, models);
    return true;
}

void QApplicationGUIControllers::dispose()
{
    if (s_mediaSelector && getMediaListServices() == s_mediaSelector)
        setMediaListServices(nullptr);
    delete s_instance;
    s_instance = nullptr;
    s_windowMain = nullptr;
    s_mediaSelector = nullptr;
    s_serversView = nullptr;
}

QApplicationGUIControllers::~QApplicationGUIControllers() = default;
