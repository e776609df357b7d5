/*
 * Stores the program's shared objects in function-local statics behind getter and setter pairs.
 * The configuration lists take no lock. The session client, the two event receivers and the
 * service threads may be reached from other threads, so their accessors lock guardedObjectsMutex.
 * Getters of shared pointers return a copy, which keeps the object alive for the caller after a
 * setter has replaced it.
 */
#include "app/paths/ProgramObjects.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>

namespace
{

// Each type T gets a static of its own, so a getter and a setter naming the same type meet in the
// same slot. A second global of the same type needs separate storage, as in exportList.
template <class T> QSharedPointer<T> &programObject()
{
    static QSharedPointer<T> object;
    return object;
}

} // namespace

QSharedPointer<Preferences> getPreferences()
{
    return programObject<Preferences>();
}

void setPreferences(const QSharedPointer<Preferences> &preferences)
{
    programObject<Preferences>() = preferences;
}

QSharedPointer<ServiceInfosList> getServiceInfosList()
{
    return programObject<ServiceInfosList>();
}

void setServiceInfosList(const QSharedPointer<ServiceInfosList> &list)
{
    programObject<ServiceInfosList>() = list;
}

QSharedPointer<MosaicMediaList> getMosaicMediaList()
{
    return programObject<MosaicMediaList>();
}

void setMosaicMediaList(const QSharedPointer<MosaicMediaList> &list)
{
    programObject<MosaicMediaList>() = list;
}

QSharedPointer<CycleStreamDeviceList> getCycleStreamDeviceList()
{
    return programObject<CycleStreamDeviceList>();
}

void setCycleStreamDeviceList(const QSharedPointer<CycleStreamDeviceList> &list)
{
    programObject<CycleStreamDeviceList>() = list;
}

QSharedPointer<WindowGroupList> getWindowGroupList()
{
    return programObject<WindowGroupList>();
}

void setWindowGroupList(const QSharedPointer<WindowGroupList> &list)
{
    programObject<WindowGroupList>() = list;
}

QSharedPointer<DeviceActionList> getDeviceActionList()
{
    return programObject<DeviceActionList>();
}

void setDeviceActionList(const QSharedPointer<DeviceActionList> &list)
{
    programObject<DeviceActionList>() = list;
}

QSharedPointer<MapImageList> getMapImageList()
{
    return programObject<MapImageList>();
}

void setMapImageList(const QSharedPointer<MapImageList> &list)
{
    programObject<MapImageList>() = list;
}

namespace
{
// Both lists have the same type, which programObject could not tell apart, so the flag picks the
// slot: true gives the download list, false the full one.
QSharedPointer<RecordingExportList> &exportList(bool waiting)
{
    static QSharedPointer<RecordingExportList> all;
    static QSharedPointer<RecordingExportList> downloads;
    return waiting ? downloads : all;
}
} // namespace

QSharedPointer<RecordingExportList> getRecordingExportList()
{
    return exportList(false);
}

void setRecordingExportList(const QSharedPointer<RecordingExportList> &list)
{
    exportList(false) = list;
}

QSharedPointer<RecordingExportList> getRecordingExportDownloadList()
{
    return exportList(true);
}

void setRecordingExportDownloadList(const QSharedPointer<RecordingExportList> &list)
{
    exportList(true) = list;
}

// Guards the entries, not the pointer: the download list's getter and setter do not lock it, so
// callers lock it themselves around their work on the list.
QMutex *getRecordingExportDownloadListMutex()
{
    static QMutex mutex;
    return &mutex;
}

namespace
{

// One mutex serves all the guarded slots. It is not recursive, so code holding it must not call an
// accessor that locks it.
QMutex &guardedObjectsMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

QSharedPointer<UserSessionServiceController> getUserSessionServiceController()
{
    QMutexLocker locker(&guardedObjectsMutex());
    // The copy is made before locker is destroyed, so the reference is counted while no setter can
    // swap the pointer.
    return programObject<UserSessionServiceController>();
}

void setUserSessionServiceController(const QSharedPointer<UserSessionServiceController> &controller)
{
    // May end up with the last reference, in which case the controller is destroyed when the
    // function returns. Under the lock, a destructor that called a guarded accessor would wait for
    // itself.
    QSharedPointer<UserSessionServiceController> previous;
    {
        QMutexLocker locker(&guardedObjectsMutex());
        previous = programObject<UserSessionServiceController>();
        programObject<UserSessionServiceController>() = controller;
    }
    // The old client is released outside the lock: its destructor may take time.
}

namespace
{

// Guarded: the receiver lives in the GUI thread and may go while a thread posts to it.
QPointer<QObject> &joystickManagerReceiver()
{
    // QPointer does not own the receiver and turns null by itself when the object is destroyed, so
    // the receiver need not be unset first.
    static QPointer<QObject> receiver;
    return receiver;
}

} // namespace

QObject *getJoystickManagerReceiver()
{
    QMutexLocker locker(&guardedObjectsMutex());
    return joystickManagerReceiver().data();
}

void setJoystickManagerReceiver(QObject *receiver)
{
    QMutexLocker locker(&guardedObjectsMutex());
    joystickManagerReceiver() = receiver;
}

namespace
{

QPointer<QObject> &streamCtrlViewControllerReceiver()
{
    static QPointer<QObject> receiver;
    return receiver;
}

// Returns a bare reference without locking, so callers hold guardedObjectsMutex for as long as
// they use it.
QSharedPointer<TaskThread> &taskThread(bool fast)
{
    static QSharedPointer<TaskThread> fastThread;
    static QSharedPointer<TaskThread> longThread;
    return fast ? fastThread : longThread;
}

QSharedPointer<CommandServiceThread> &commandServiceThread()
{
    static QSharedPointer<CommandServiceThread> thread;
    return thread;
}

} // namespace

QObject *getStreamCtrlViewControllerReceiver()
{
    QMutexLocker locker(&guardedObjectsMutex());
    return streamCtrlViewControllerReceiver().data();
}

void setStreamCtrlViewControllerReceiver(QObject *receiver)
{
    QMutexLocker locker(&guardedObjectsMutex());
    streamCtrlViewControllerReceiver() = receiver;
}

// Posters in any thread read these while the start-up sets them.
QSharedPointer<TaskThread> getFastTaskThread()
{
    QMutexLocker locker(&guardedObjectsMutex());
    return taskThread(true);
}

void setFastTaskThread(const QSharedPointer<TaskThread> &thread)
{
    // Declared before locker and so destroyed after it, which keeps the release of the old thread
    // object out of the lock even without the explicit unlock.
    QSharedPointer<TaskThread> previous;
    QMutexLocker locker(&guardedObjectsMutex());
    // Without this copy the assignment below could drop the last reference while the mutex is
    // held.
    previous = taskThread(true);
    taskThread(true) = thread;
    locker.unlock();
}

QSharedPointer<TaskThread> getLongTaskThread()
{
    QMutexLocker locker(&guardedObjectsMutex());
    return taskThread(false);
}

void setLongTaskThread(const QSharedPointer<TaskThread> &thread)
{
    QSharedPointer<TaskThread> previous;
    QMutexLocker locker(&guardedObjectsMutex());
    previous = taskThread(false);
    taskThread(false) = thread;
    locker.unlock();
}

QSharedPointer<CommandServiceThread> getCommandServiceThread()
{
    QMutexLocker locker(&guardedObjectsMutex());
    return commandServiceThread();
}

void setCommandServiceThread(const QSharedPointer<CommandServiceThread> &thread)
{
    // The previous object is released outside the lock.
    QSharedPointer<CommandServiceThread> previous;
    QMutexLocker locker(&guardedObjectsMutex());
    // A null argument takes the same path: the slot is emptied, and the old object lives on while
    // a caller still holds a copy from the getter.
    previous = commandServiceThread();
    commandServiceThread() = thread;
    locker.unlock();
}
