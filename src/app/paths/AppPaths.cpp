/*
 * Keeps the program's folder paths as strings in one process-wide Folders object, from which the
 * folder getters build a new QDir at each call. initApplicationDirectories derives most paths from
 * the configuration folder; initUserSessionDirectories then replaces the per-user ones once the
 * user is known. Both only compute strings. The overview, export, maps and sound getters choose
 * between a shared and a per-user path by the session flag at the moment of the call. The font
 * path is different: it is looked up on disk, kept as bytes and guarded by fontMutex.
 */
#include "app/paths/AppPaths.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace
{

// The user fields stand beside the shared ones instead of overwriting them, so userSessionActive
// alone switches between the two sets. As a plain value type, the whole state can be copied and
// put back, which ScopedFolders relies on.
struct Folders {
    QString configuration;
    QString logs;
    QString overview;
    QString exports;
    QString screencast;
    QString maps;
    QString cache;
    QString httpCache;
    QString mapCache;
    QString reports;
    QString searchEventHistories;
    QString sound;
    QString usersSessions;
    QString userOverview;
    QString userMaps;
    QString userSound;
    QString userExport;
    QString application;
    QString data;
    QString theme;
    QString translations;
    QByteArray fontFilePath;
    bool userSessionActive = false;
};

Folders &folders()
{
    // Built on first use, so the state is ready even for a caller that runs during static
    // initialisation.
    static Folders state;
    return state;
}

// The font path is looked up lazily from whichever thread draws first.
QMutex &fontMutex()
{
    static QMutex mutex;
    return mutex;
}

QString child(const QString &parent, const char *name)
{
    return QDir(parent).filePath(QString::fromLatin1(name));
}

// Every caller gets a QDir of its own: QDir fills caches lazily even in its
// const calls (absolutePath, exists), so one object shared between threads
// would race on them.
QDir freshDir(const QString &path)
{
    // A path that was never set is empty, and QDir takes an empty path as the current directory.
    return QDir(path);
}

void setUserFolders(Folders &f, const QString &parent)
{
    f.userOverview = child(parent, AppPaths::OverviewFolder);
    f.userMaps = child(parent, AppPaths::MapsFolder);
    f.userSound = child(parent, AppPaths::SoundFolder);
    f.userExport = child(parent, AppPaths::ExportFolder);
}

} // namespace

// A relative configuration folder stays relative. With "/c" the HTTP cache becomes "/c/cache/http"
// and the user maps "/c/users_sessions/maps", still without an identifier. A call replaces
// overview and maps folders set directly, and the folders from initUserSessionDirectories, but
// leaves userSessionActive and the program folders alone. If the flag is still set,
// initUserSessionDirectories has to run again to bring the identifier back.
void initApplicationDirectories(const QDir &configurationDirectory)
{
    Folders &f = folders();
    const QString configuration = configurationDirectory.path();
    f.configuration = configuration;
    f.logs = child(configuration, AppPaths::LogsFolder);
    f.overview = child(configuration, AppPaths::OverviewFolder);
    f.exports = child(configuration, AppPaths::ExportFolder);
    f.screencast = child(configuration, AppPaths::ScreencastFolder);
    f.maps = child(configuration, AppPaths::MapsFolder);
    f.cache = child(configuration, AppPaths::CacheFolder);
    // Built from f.cache, which therefore has to be assigned first.
    f.httpCache = child(f.cache, AppPaths::HttpCacheFolder);
    f.mapCache = child(f.cache, AppPaths::MapCacheFolder);
    f.reports = child(configuration, AppPaths::ReportsFolder);
    f.searchEventHistories = child(configuration, AppPaths::SearchEventHistoriesFolder);
    f.sound = child(configuration, AppPaths::SoundFolder);
    f.usersSessions = child(configuration, AppPaths::UsersSessionsFolder);
    setUserFolders(f, f.usersSessions);
}

void initUserSessionDirectories(const QString &userIdentifier)
{
    Folders &f = folders();
    // Starts from the configuration folder, not from the current usersSessions, which may already
    // hold a user's path. So "u1" followed by "u2" gives "users_sessions/u2" and not
    // "users_sessions/u1/u2".
    f.usersSessions = QDir(child(f.configuration, AppPaths::UsersSessionsFolder)).filePath(userIdentifier);
    setUserFolders(f, f.usersSessions);
}

bool isUserSessionActive()
{
    return folders().userSessionActive;
}

// Changes only which paths the four switching getters pick and computes none. Until
// initUserSessionDirectories has run, those getters give folders directly under "users_sessions".
void setUserSessionActive(bool active)
{
    folders().userSessionActive = active;
}

const QDir getConfigurationDirectory()
{
    return freshDir(folders().configuration);
}

const QDir getLogsDirectory()
{
    return freshDir(folders().logs);
}

const QDir getOverviewDirectory()
{
    const Folders &f = folders();
    return freshDir(f.userSessionActive ? f.userOverview : f.overview);
}

const QDir getExportDirectory()
{
    const Folders &f = folders();
    return freshDir(f.userSessionActive ? f.userExport : f.exports);
}

const QDir getMapsDirectory()
{
    const Folders &f = folders();
    return freshDir(f.userSessionActive ? f.userMaps : f.maps);
}

const QDir getSoundDirectory()
{
    const Folders &f = folders();
    return freshDir(f.userSessionActive ? f.userSound : f.sound);
}

const QDir getScreencastDirectory()
{
    return freshDir(folders().screencast);
}

const QDir getCacheDirectory()
{
    return freshDir(folders().cache);
}

const QDir getHttpCacheDirectory()
{
    return freshDir(folders().httpCache);
}

const QDir getMapCacheDirectory()
{
    return freshDir(folders().mapCache);
}

const QDir getReportsDirectory()
{
    return freshDir(folders().reports);
}

const QDir getSearchEventHistoriesDirectory()
{
    return freshDir(folders().searchEventHistories);
}

// After initUserSessionDirectories this is the folder of that one user, not the parent of the
// users' folders.
const QDir getUsersSessionsDirectory()
{
    return freshDir(folders().usersSessions);
}

const QDir getUserOverviewDirectory()
{
    return freshDir(folders().userOverview);
}

const QDir getUserMapsDirectory()
{
    return freshDir(folders().userMaps);
}

const QDir getUserSoundDirectory()
{
    return freshDir(folders().userSound);
}

const QDir getUserExportDirectory()
{
    return freshDir(folders().userExport);
}

// Sets the shared folder only: while a user session is active, getOverviewDirectory keeps giving
// the user's.
void setOverviewDirectory(const QDir &directory)
{
    folders().overview = directory.path();
}

void setMapsDirectory(const QDir &directory)
{
    folders().maps = directory.path();
}

const QDir getApplicationDirectory()
{
    return freshDir(folders().application);
}

void setApplicationDirectory(const QDir &directory)
{
    folders().application = directory.path();
}

const QDir getDataDirectory()
{
    return freshDir(folders().data);
}

void setDataDirectory(const QDir &directory)
{
    folders().data = directory.path();
}

const QDir getThemeDirectory()
{
    return freshDir(folders().theme);
}

void setThemeDirectory(const QDir &directory)
{
    folders().theme = directory.path();
}

const QDir getTranslationsDirectory()
{
    return freshDir(folders().translations);
}

void setTranslationsDirectory(const QDir &directory)
{
    folders().translations = directory.path();
}

QByteArray getFontFilePath()
{
    // Held through the whole lookup, so a second thread waits and then finds the stored path. The
    // returned copy is made before the lock is released.
    QMutexLocker locker(&fontMutex());
    Folders &f = folders();
    if (!f.fontFilePath.isEmpty())
        return f.fontFilePath;
    const QString fonts = QString::fromLatin1(AppPaths::FontsFolder);
    const QString file = QString::fromLatin1(AppPaths::FontFileName);
    QString path;
    const QDir local(QStringLiteral("./") + fonts);
    if (local.exists()) {
        path = local.filePath(file);
    } else {
        // The application folder has to be set before the first successful lookup, because the
        // stored path does not follow a later change.
        const QDir beside(QDir(f.application).filePath(fonts));
        if (beside.exists())
            path = beside.filePath(file);
    }
    // The file system's own bytes: an ASCII-only form would mangle a folder with other letters.
    f.fontFilePath = path.toLocal8Bit();
    return f.fontFilePath;
}

// Ignores the user session, unlike getSoundDirectory. The fallback is returned untested, so the
// folder may not exist.
const QDir getDefaultSoundDirectory()
{
    const QString sound = QString::fromLatin1(AppPaths::SoundFolder);
    const QDir local(QStringLiteral("./") + sound);
    if (local.exists())
        return local;
    return QDir(QDir(folders().application).filePath(sound));
}

QString getDefaultAlarmSoundFilePath()
{
    // A relative "./sound" is resolved against the working directory at the time of the call.
    return getDefaultSoundDirectory().absoluteFilePath(QString::fromLatin1(AppPaths::DefaultAlarmSoundFileName));
}

QString getMapImageFileName(uint32_t mapId)
{
    // Width 4 is a minimum: 7 gives "mapimage_0007.jpg", while 12345 is not cut and gives
    // "mapimage_12345.jpg".
    return QStringLiteral("mapimage_%1.jpg").arg(mapId, 4, 10, QLatin1Char('0'));
}

// Follows getMapsDirectory, so the same id leads to another file once a user session is active.
QString getMapImageFilePath(uint32_t mapId)
{
    return getMapsDirectory().filePath(getMapImageFileName(mapId));
}

namespace AppPathsTesting
{
void resetUserSessionFlag()
{
    folders().userSessionActive = false;
}

// Clearing is enough, because getFontFilePath treats an empty path as not yet looked up.
void resetFontFilePath()
{
    QMutexLocker locker(&fontMutex());
    folders().fontFilePath.clear();
}

void setConfigurationDirectory(const QDir &directory)
{
    folders().configuration = directory.path();
}

void setScreencastDirectory(const QDir &directory)
{
    folders().screencast = directory.path();
}

// The conditional yields the field itself, so the flag at the time of the call decides which one
// is written, matching what getExportDirectory reads.
void setExportDirectory(const QDir &directory)
{
    Folders &f = folders();
    (f.userSessionActive ? f.userExport : f.exports) = directory.path();
}

void setUserMapsDirectory(const QDir &directory)
{
    folders().userMaps = directory.path();
}

void setMapCacheDirectory(const QDir &directory)
{
    folders().mapCache = directory.path();
}

void setReportsDirectory(const QDir &directory)
{
    folders().reports = directory.path();
}

// Defined here because Folders is local to this file; the header knows it only through a pointer.
struct ScopedFolders::Saved {
    Folders folders;
};

ScopedFolders::ScopedFolders() : saved(new Saved{folders()}) {}

// Defined where Saved is complete, as unique_ptr needs to delete it. The whole struct is assigned
// back, so nested objects have to go in reverse order, as scopes ensure.
ScopedFolders::~ScopedFolders()
{
    folders() = saved->folders;
}
} // namespace AppPathsTesting
