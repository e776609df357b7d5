#include "gui/main/holders/QApplicationGUIManagers.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/QJoystickManager.h"
#include "gui/media/QMediaDeviceServicesAdapter.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/media/QMediaItemManagerControl.h"
#include "gui/search/StandInSearchEventManager.h"
#include "gui/search/StandInSearchModeManager.h"
#include "gui/stream/controllers/QPTZManager.h"

namespace
{
// The search managers' stand-ins, registered as the search services while the holder lives.
StandInSearchModeManager *g_searchMode = nullptr;
StandInSearchEventManager *g_searchEvents = nullptr;
// The manager as the stream control bar reaches it.
QMediaItemManagerControl *g_mediaControl = nullptr;
// The manager as the PTZ manager and the panels reach it.
QMediaDeviceServicesAdapter *g_mediaDevices = nullptr;
// The manager as a cell's mouse and wheel input reach it.
QMediaItemManagerCellServices *g_cellServices = nullptr;
} // namespace

bool QApplicationGUIManagers::init(QWindowMain *window, QStandardItemModel *searchResults)
{
    Q_UNUSED(searchResults);
    if (s_instance)
        return true;
    s_instance = new QApplicationGUIManagers();
    s_mediaItems = new QMediaItemManager(s_instance);
    s_mediaItems->init(window);
    g_mediaControl = new QMediaItemManagerControl(s_mediaItems);
    setMediaControlServices(g_mediaControl);
    g_mediaDevices = new QMediaDeviceServicesAdapter(s_mediaItems);
    setMediaDeviceServices(g_mediaDevices);
    g_cellServices = new QMediaItemManagerCellServices(s_mediaItems);
    IStreamCellServices::set(g_cellServices);
    s_joystick = new QJoystickManager(s_instance);
    s_joystick->setWindowMain(window);
    s_ptz = new QPTZManager();
    s_ptz->setParent(s_instance);
    s_ptz->init(window);
    setFisheyeViewServices(s_ptz);
    // The device manager thread posts joystick input to this receiver.
    setJoystickManagerReceiver(s_joystick);
    g_searchMode = new StandInSearchModeManager(s_instance);
    setSearchModeServices(g_searchMode);
    g_searchEvents = new StandInSearchEventManager(s_instance);
    setSearchEventServices(g_searchEvents);
    return true;
}

void QApplicationGUIManagers::dispose()
{
    if (!s_instance)
        return;
    if (getJoystickManagerReceiver() == s_joystick)
        setJoystickManagerReceiver(nullptr);
    if (getSearchEventServices() == g_searchEvents)
        setSearchEventServices(nullptr);
    if (getSearchModeServices() == g_searchMode)
        setSearchModeServices(nullptr);
    if (getMediaControlServices() == g_mediaControl)
        setMediaControlServices(nullptr);
    if (getMediaDeviceServices() == g_mediaDevices)
        setMediaDeviceServices(nullptr);
    delete g_mediaDevices;
    g_mediaDevices = nullptr;
    if (IStreamCellServices::get() == g_cellServices)
        IStreamCellServices::set(nullptr);
    delete g_cellServices;
    g_cellServices = nullptr;
    delete g_mediaControl;
    g_mediaControl = nullptr;
    g_searchEvents = nullptr;
    g_searchMode = nullptr;
    if (getFisheyeViewServices() == s_ptz)
        setFisheyeViewServices(nullptr);
    delete s_instance;
    s_instance = nullptr;
    s_ptz = nullptr;
    s_mediaItems = nullptr;
    s_joystick = nullptr;
}

QApplicationGUIManagers::~QApplicationGUIManagers() = default;
