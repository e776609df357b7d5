#pragma once
// The program's configuration as the start-up, the import and the user-session
// start install it: the preferences and the model lists beside the device list
// (ProgramDeviceList.h), and the local recording-export records. Held through
// forward-declared types: this library sits below the model. Not locked: the
// setters run in the GUI thread while no worker reads the lists.

#include <QSharedPointer>

class Preferences;
class ServiceInfosList;
class MosaicMediaList;
class CycleStreamDeviceList;
class WindowGroupList;
class DeviceActionList;
class MapImageList;
class RecordingExportList;

QSharedPointer<Preferences> getPreferences();
void setPreferences(const QSharedPointer<Preferences> &preferences);

QSharedPointer<ServiceInfosList> getServiceInfosList();
void setServiceInfosList(const QSharedPointer<ServiceInfosList> &list);

QSharedPointer<MosaicMediaList> getMosaicMediaList();
void setMosaicMediaList(const QSharedPointer<MosaicMediaList> &list);

QSharedPointer<CycleStreamDeviceList> getCycleStreamDeviceList();
void setCycleStreamDeviceList(const QSharedPointer<CycleStreamDeviceList> &list);

QSharedPointer<WindowGroupList> getWindowGroupList();
void setWindowGroupList(const QSharedPointer<WindowGroupList> &list);

QSharedPointer<DeviceActionList> getDeviceActionList();
void setDeviceActionList(const QSharedPointer<DeviceActionList> &list);

QSharedPointer<MapImageList> getMapImageList();
void setMapImageList(const QSharedPointer<MapImageList> &list);

// Every local export record, and those waiting for download.
QSharedPointer<RecordingExportList> getRecordingExportList();
void setRecordingExportList(const QSharedPointer<RecordingExportList> &list);
QSharedPointer<RecordingExportList> getRecordingExportDownloadList();
void setRecordingExportDownloadList(const QSharedPointer<RecordingExportList> &list);
class QMutex;
// Held around every use of the download list's contents: the GUI thread
// appends to it while the long task thread takes its first entry.
QMutex *getRecordingExportDownloadListMutex();

class UserSessionServiceController;

// The client of the open user session; null while none is open. Guarded: a
// worker takes its own copy while the GUI thread may end the session.
QSharedPointer<UserSessionServiceController> getUserSessionServiceController();
void setUserSessionServiceController(const QSharedPointer<UserSessionServiceController> &controller);

class QObject;

// The receiver of joystick events (the joystick manager, in the GUI thread);
// null when there is none or it was destroyed.
QObject *getJoystickManagerReceiver();
void setJoystickManagerReceiver(QObject *receiver);

// The receiver of the stream-control view controller's events (signature
// states), in the GUI thread; null when there is none or it was destroyed.
QObject *getStreamCtrlViewControllerReceiver();
void setStreamCtrlViewControllerReceiver(QObject *receiver);

class TaskThread;

// The service threads, created and started by the start-up; null before and after.
QSharedPointer<TaskThread> getFastTaskThread();
void setFastTaskThread(const QSharedPointer<TaskThread> &thread);
QSharedPointer<TaskThread> getLongTaskThread();
void setLongTaskThread(const QSharedPointer<TaskThread> &thread);

class CommandServiceThread;

// The command service thread object: video backup results and pending
// screencast requests are posted to it. Null before and after.
QSharedPointer<CommandServiceThread> getCommandServiceThread();
void setCommandServiceThread(const QSharedPointer<CommandServiceThread> &thread);
