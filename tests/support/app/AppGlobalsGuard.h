/*
 * Two scope guards read process-wide state in their constructors and write it back in their
 * destructors, so a test's changes are undone even when an ASSERT leaves it early. AppGlobalsGuard
 * goes through the getters and setters of the program globals, HomeGuard through the environment.
 * Guards of the same kind must end in the reverse order of their creation, as nested scopes do, or
 * an older state is overwritten by a newer one.
 */
#pragma once
// Saves every program-wide global of the application's low library (folders,
// user-session flag, font path, configuration objects and threads, flags,
// formats, rendering values) and the working folder, and puts them back when
// it goes. Tests that change the working folder run in one binary, serially.

#include "app/paths/ProgramGlobals.h"

#include <QDir>
#include <QSharedPointer>
#include <QString>

namespace TvTest
{

class AppGlobalsGuard
{
public:
    // Members are initialised in the order of their declaration, so folders, which has no entry
    // here, is constructed before the getters run.
    AppGlobalsGuard()
        : workingFolder(QDir::currentPath()), preferences(getPreferences()), services(getServiceInfosList()),
          devices(getNamedDeviceList()), programs(getNamedProgramDeviceList()), mosaics(getMosaicMediaList()),
          cycles(getCycleStreamDeviceList()), windowGroups(getWindowGroupList()), actions(getDeviceActionList()),
          maps(getMapImageList()), exports(getRecordingExportList()), downloads(getRecordingExportDownloadList()),
          fastTask(getFastTaskThread()), longTask(getLongTaskThread()), deviceManager(getDeviceManagerThread()),
          commandService(getCommandServiceThread()), audioOutput(getAudioOutputThread()),
          userSession(getUserSessionServiceController()), restart(isRestartRequested()), retry(canRetryStartup()),
          sync(isSyncThreadEnabled()), videoFormats(getAllowedVideoInputFormats()),
          audioFormats(getAllowedAudioInputFormats()), backend(getVideoRenderingBackend()),
          fisheye(getFisheyeRenderer())
    {
    }

    // This body runs before the members are destroyed, and folders, declared first, is destroyed
    // last. The setters below therefore run while its ScopedFolders object still exists.
    ~AppGlobalsGuard()
    {
        // QDir::currentPath gave an absolute path, so this works from wherever the test moved to.
        QDir::setCurrent(workingFolder);
        setPreferences(preferences);
        setServiceInfosList(services);
        setNamedDeviceList(devices);
        setNamedProgramDeviceList(programs);
        setMosaicMediaList(mosaics);
        setCycleStreamDeviceList(cycles);
        setWindowGroupList(windowGroups);
        setDeviceActionList(actions);
        setMapImageList(maps);
        setRecordingExportList(exports);
        setRecordingExportDownloadList(downloads);
        setFastTaskThread(fastTask);
        setLongTaskThread(longTask);
        setDeviceManagerThread(deviceManager);
        setCommandServiceThread(commandService);
        setAudioOutputThread(audioOutput);
        setUserSessionServiceController(userSession);
        setRestartRequested(restart);
        ProgramFlagsTesting::restoreStartupRetry(retry);
        setSyncThreadEnabled(sync);
        setAllowedVideoInputFormats(videoFormats);
        setAllowedAudioInputFormats(audioFormats);
        setVideoRenderingBackend(backend);
        setFisheyeRenderer(fisheye);
    }

    // A copy would write the saved values back a second time, possibly over changes made since the
    // first.
    AppGlobalsGuard(const AppGlobalsGuard &) = delete;
    AppGlobalsGuard &operator=(const AppGlobalsGuard &) = delete;

private:
    // Folders, the user-session flag and the font path.
    AppPathsTesting::ScopedFolders folders;
    QString workingFolder;
    // The shared pointers keep the saved objects alive while a test puts others in their place.
    // They are not deep copies: a change made inside a saved object stays after the guard has
    // gone.
    QSharedPointer<Preferences> preferences;
    QSharedPointer<ServiceInfosList> services;
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<NamedProgramDeviceList> programs;
    QSharedPointer<MosaicMediaList> mosaics;
    QSharedPointer<CycleStreamDeviceList> cycles;
    QSharedPointer<WindowGroupList> windowGroups;
    QSharedPointer<DeviceActionList> actions;
    QSharedPointer<MapImageList> maps;
    QSharedPointer<RecordingExportList> exports;
    // Same list type as exports, but a global of its own with its own getter and setter.
    QSharedPointer<RecordingExportList> downloads;
    QSharedPointer<TaskThread> fastTask;
    QSharedPointer<TaskThread> longTask;
    QSharedPointer<DeviceManagerThread> deviceManager;
    QSharedPointer<CommandServiceThread> commandService;
    QSharedPointer<AudioOutputThread> audioOutput;
    QSharedPointer<UserSessionServiceController> userSession;
    bool restart;
    bool retry;
    bool sync;
    // Held by value, unlike the objects above, so later edits of the global list do not reach this
    // copy.
    QStringList videoFormats;
    QStringList audioFormats;
    int backend;
    int fisheye;
};

} // namespace TvTest

namespace TvTest
{

// Points HOME at a folder of the test's own for its lifetime: QDir::homePath reads it.
class HomeGuard
{
public:
    // Both members are read before the body changes HOME. qgetenv gives an empty array for an
    // unset variable as well as for an empty one, so hadHome is needed to tell them apart.
    explicit HomeGuard(const QString &home) : saved(qgetenv("HOME")), hadHome(qEnvironmentVariableIsSet("HOME"))
    {
        qputenv("HOME", home.toLocal8Bit());
    }
    ~HomeGuard()
    {
        // A HOME that was set but empty comes back as empty, and one that was not set is removed
        // again.
        if (hadHome)
            qputenv("HOME", saved);
        else
            qunsetenv("HOME");
    }
    HomeGuard(const HomeGuard &) = delete;
    HomeGuard &operator=(const HomeGuard &) = delete;

private:
    QByteArray saved;
    bool hadHome;
};

} // namespace TvTest
