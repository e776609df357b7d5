#include "gui/main/holders/QApplicationGUIManagers.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/HolderTeardown.h"
#include "gui/main/QJoystickManager.h"
#include "gui/main/QPreferencesManager.h"
#include "gui/main/QWindowMainManager.h"
#include "gui/main/holders/IJoystickPTZTarget.h"
#include "gui/media/QMediaDeviceServicesAdapter.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/media/QMediaItemManagerControl.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/stream/controllers/QPTZManager.h"

namespace
{
// The manager as the stream control bar reaches it.
QMediaItemManagerControl *g_mediaControl = nullptr;
// The manager as the PTZ manager and the panels reach it.
QMediaDeviceServicesAdapter *g_mediaDevices = nullptr;
// The manager as a cell's mouse and wheel input reach it.
QMediaItemManagerCellServices *g_cellServices = nullptr;

// The joystick's axes go to whatever PTZ manager the holder has when they come.
class HolderPTZTarget : public IJoystickPTZTarget
{
public:
    void moveByJoystick(int x, int y, int z) override
    {
        if (QPTZManager *ptz = QApplicationGUIManagers::getPTZManager())
            ptz->moveByJoystick(x, y, z);
    }
};
HolderPTZTarget g_holderPTZTarget;

} // namespace

bool QApplicationGUIManagers::init(QWindowMain *window, QStandardItemModel *searchResults)
{
    if (s_instance)
        return true;
    s_instance = new QApplicationGUIManagers();

    s_mediaItems = new QMediaItemManager();
    s_mediaItems->init(window);
    g_mediaControl = new QMediaItemManagerControl(s_mediaItems);
    setMediaControlServices(g_mediaControl);
    g_mediaDevices = new QMediaDeviceServicesAdapter(s_mediaItems);
    setMediaDeviceServices(g_mediaDevices);
    g_cellServices = new QMediaItemManagerCellServices(s_mediaItems);
    IStreamCellServices::set(g_cellServices);

    s_ptz = new QPTZManager();
    s_ptz->init(window);
    setFisheyeViewServices(s_ptz);

    s_joystick = new QJoystickManager();
    s_joystick->setWindowMain(window);
    s_joystick->setPTZTarget(&g_holderPTZTarget);
    // The device manager thread posts joystick input to this receiver.
    setJoystickManagerReceiver(s_joystick);

    s_searchMode = new QSearchModeManager();
    setSearchModeServices(s_searchMode);
    s_searchMode->init(window);

    s_searchEvents = new QSearchEventManager();
    setSearchEventServices(s_searchEvents);
    s_searchEvents->init(window, searchResults);

    s_windowMain = new QWindowMainManager();
    s_windowMain->setMainWindow(window);

    // Last: it applies the stored preferences through the others.
    s_preferences = new QPreferencesManager();
    s_preferences->init(window);
    return true;
}

void QApplicationGUIManagers::dispose()
{
    if (!s_instance)
        return;
    QApplicationGUIManagers *holder = s_instance;
    delete holder;
    s_instance = nullptr;
}

// Reverse member order; each slot is emptied before its object goes, so a
// destructor that asks the holder for an object already gone gets null.
QApplicationGUIManagers::~QApplicationGUIManagers()
{
    deleteAndNull(s_windowMain);
    if (getSearchEventServices() == s_searchEvents)
        setSearchEventServices(nullptr);
    deleteAndNull(s_searchEvents);
    if (getSearchModeServices() == s_searchMode)
        setSearchModeServices(nullptr);
    deleteAndNull(s_searchMode);
    if (getJoystickManagerReceiver() == s_joystick)
        setJoystickManagerReceiver(nullptr);
    deleteAndNull(s_joystick);
    if (getFisheyeViewServices() == s_ptz)
        setFisheyeViewServices(nullptr);
    deleteAndNull(s_ptz);
    if (getMediaControlServices() == g_mediaControl)
        setMediaControlServices(nullptr);
    if (getMediaDeviceServices() == g_mediaDevices)
        setMediaDeviceServices(nullptr);
    if (IStreamCellServices::get() == g_cellServices)
        IStreamCellServices::set(nullptr);
    deleteAndNull(g_mediaDevices);
    deleteAndNull(g_cellServices);
    deleteAndNull(g_mediaControl);
    deleteAndNull(s_mediaItems);
    deleteAndNull(s_preferences);
}
