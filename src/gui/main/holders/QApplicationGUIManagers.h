#pragma once
// The program-wide holder of the seven GUI managers. The storage and the
// accessors live here; init, dispose and the destructor belong to gui_main,
// which creates the managers. Every accessor answers null outside the span
// between init and dispose.
//
// Beside them, one accessor per interface through which a lower GUI library
// calls up into a manager. Those pointers are read by acquisition threads,
// so they are atomics; the class that implements an interface registers
// itself (tests register fakes) and unregisters before it goes away.

#include <QObject>

class IFisheyeViewServices;
class IMediaControlServices;
class IMediaDeviceServices;
class IMediaPlaybackServices;
class ISearchEventServices;
class ISearchModeServices;
class QGUIEventFilter;
class QJoystickManager;
class QMediaItemManager;
class QPTZManager;
class QPreferencesManager;
class QWindowMainManager;
class QSearchEventManager;
class QSearchModeManager;
class QStandardItemModel;
class QWindowMain;

class QApplicationGUIManagers : public QObject
{
public:
    // Does nothing when the holder exists.
    static bool init(QWindowMain *window, QStandardItemModel *searchResults);
    static void dispose();
    static QPreferencesManager *getPreferencesManager();
    static QMediaItemManager *getMediaItemManager();
    static QPTZManager *getPTZManager();
    static QJoystickManager *getJoystickManager();
    static QSearchModeManager *getSearchModeManager();
    static QSearchEventManager *getSearchEventManager();
    static QWindowMainManager *getWindowMainManager();

    // The media item manager's playing and sound flags, plate lock, content
    // information and lookups by grid; null while none is registered.
    static IMediaPlaybackServices *getMediaPlaybackServices();
    static void setMediaPlaybackServices(IMediaPlaybackServices *services);
    // The search mode; null while none is registered.
    static ISearchModeServices *getSearchModeServices();
    static void setSearchModeServices(ISearchModeServices *services);
    // The search event manager's operations; null while none is registered.
    static ISearchEventServices *getSearchEventServices();
    static void setSearchEventServices(ISearchEventServices *services);

    // The media item manager's play state and plays for the stream control
    // bar (GUI thread); null while none is registered.
    static IMediaControlServices *getMediaControlServices();
    static void setMediaControlServices(IMediaControlServices *services);
    // The PTZ manager's fisheye view (GUI thread); null while there is none.
    static IFisheyeViewServices *getFisheyeViewServices();
    static void setFisheyeViewServices(IFisheyeViewServices *services);
    // The media item manager's current cells, play state and device
    // operations for the PTZ manager and the panels (GUI thread); null while
    // none is registered.
    static IMediaDeviceServices *getMediaDeviceServices();
    static void setMediaDeviceServices(IMediaDeviceServices *services);

private:
    QApplicationGUIManagers() = default;
    ~QApplicationGUIManagers() override;

    // Plain statics, not members: the accessors compile and link without the
    // class's virtual table, which lives with its destructor in gui_main.
    static QApplicationGUIManagers *s_instance;
    static QPreferencesManager *s_preferences;
    static QMediaItemManager *s_mediaItems;
    static QPTZManager *s_ptz;
    static QJoystickManager *s_joystick;
    static QSearchModeManager *s_searchMode;
    static QSearchEventManager *s_searchEvents;
    static QWindowMainManager *s_windowMain;
};
