#include "app/paths/AppPaths.h"

#include <QCoreApplication>

namespace
{

struct Folders {
    QDir configuration;
    QDir logs;
    QDir overview;
    QDir exports;
    QDir screencast;
    QDir maps;
    QDir cache;
    QDir httpCache;
    QDir mapCache;
    QDir reports;
    QDir searchEventHistories;
    QDir sound;
    QDir usersSessions;
    QDir userOverview;
    QDir userMaps;
    QDir userSound;
    QDir userExport;
    QDir application;
    QDir data;
    QDir theme;
    QDir translations;
    QByteArray fontFilePath;
    bool userSessionActive = false;
};

Folders &folders()
{
    static Folders state;
    return state;
}

QDir child(const QDir &parent, const char *name)
{
    return QDir(parent.filePath(QString::fromLatin1(name)));
}

void setUserFolders(Folders &f, const QDir &parent)
{
    f.userOverview = child(parent, AppPaths::OverviewFolder);
    f.userMaps = child(parent, AppPaths::MapsFolder);
    f.userSound = child(parent, AppPaths::SoundFolder);
    f.userExport = child(parent, AppPaths::ExportFolder);
}

} // namespace

void initApplicationDirectories(const QDir &configurationDirectory)
{
    Folders &f = folders();
    f.configuration = configurationDirectory;
    f.logs = child(configurationDirectory, AppPaths::LogsFolder);
    f.overview = child(configurationDirectory, AppPaths::OverviewFolder);
    f.exports = child(configurationDirectory, AppPaths::ExportFolder);
    f.screencast = child(configurationDirectory, AppPaths::ScreencastFolder);
    f.maps = child(configurationDirectory, AppPaths::MapsFolder);
    f.cache = child(configurationDirectory, AppPaths::CacheFolder);
    f.httpCache = child(f.cache, AppPaths::HttpCacheFolder);
    f.mapCache = child(f.cache, AppPaths::MapCacheFolder);
    f.reports = child(configurationDirectory, AppPaths::ReportsFolder);
    f.searchEventHistories = child(configurationDirectory, AppPaths::SearchEventHistoriesFolder);
    f.sound = child(configurationDirectory, AppPaths::SoundFolder);
    f.usersSessions = child(configurationDirectory, AppPaths::UsersSessionsFolder);
    setUserFolders(f, f.usersSessions);
}

void initUserSessionDirectories(const QString &userIdentifier)
{
    Folders &f = folders();
    f.usersSessions = QDir(child(f.configuration, AppPaths::UsersSessionsFolder).filePath(userIdentifier));
    setUserFolders(f, f.usersSessions);
}

bool isUserSessionActive()
{
    return folders().userSessionActive;
}

void setUserSessionActive(bool active)
{
    folders().userSessionActive = active;
}

QDir &getConfigurationDirectory()
{
    return folders().configuration;
}

QDir &getLogsDirectory()
{
    return folders().logs;
}

QDir &getOverviewDirectory()
{
    Folders &f = folders();
    return f.userSessionActive ? f.userOverview : f.overview;
}

QDir &getExportDirectory()
{
    Folders &f = folders();
    return f.userSessionActive ? f.userExport : f.exports;
}

QDir &getMapsDirectory()
{
    Folders &f = folders();
    return f.userSessionActive ? f.userMaps : f.maps;
}

QDir &getSoundDirectory()
{
    Folders &f = folders();
    return f.userSessionActive ? f.userSound : f.sound;
}

QDir &getScreencastDirectory()
{
    return folders().screencast;
}

QDir &getCacheDirectory()
{
    return folders().cache;
}

QDir &getHttpCacheDirectory()
{
    return folders().httpCache;
}

QDir &getMapCacheDirectory()
{
    return folders().mapCache;
}

QDir &getReportsDirectory()
{
    return folders().reports;
}

QDir &getSearchEventHistoriesDirectory()
{
    return folders().searchEventHistories;
}

QDir &getUsersSessionsDirectory()
{
    return folders().usersSessions;
}

QDir &getUserOverviewDirectory()
{
    return folders().userOverview;
}

QDir &getUserMapsDirectory()
{
    return folders().userMaps;
}

QDir &getUserSoundDirectory()
{
    return folders().userSound;
}

QDir &getUserExportDirectory()
{
    return folders().userExport;
}

void setOverviewDirectory(const QDir &directory)
{
    folders().overview = directory;
}

void setMapsDirectory(const QDir &directory)
{
    folders().maps = directory;
}

QDir &getApplicationDirectory()
{
    return folders().application;
}

void setApplicationDirectory(const QDir &directory)
{
    folders().application = directory;
}

QDir &getDataDirectory()
{
    return folders().data;
}

void setDataDirectory(const QDir &directory)
{
    folders().data = directory;
}

QDir &getThemeDirectory()
{
    return folders().theme;
}

void setThemeDirectory(const QDir &directory)
{
    folders().theme = directory;
}

QDir &getTranslationsDirectory()
{
    return folders().translations;
}

void setTranslationsDirectory(const QDir &directory)
{
    folders().translations = directory;
}

QByteArray getFontFilePath()
{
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
        const QDir beside(f.application.filePath(fonts));
        if (beside.exists())
            path = beside.filePath(file);
    }
    // The file system's own bytes: an ASCII-only form would mangle a folder with other letters.
    f.fontFilePath = path.toLocal8Bit();
    return f.fontFilePath;
}

QDir getDefaultSoundDirectory()
{
    const QString sound = QString::fromLatin1(AppPaths::SoundFolder);
    const QDir local(QStringLiteral("./") + sound);
    if (local.exists())
        return local;
    return QDir(folders().application.filePath(sound));
}

QString getDefaultAlarmSoundFilePath()
{
    return getDefaultSoundDirectory().absoluteFilePath(QString::fromLatin1(AppPaths::DefaultAlarmSoundFileName));
}

QString getMapImageFileName(uint32_t mapId)
{
    return QStringLiteral("mapimage_%1.jpg").arg(mapId, 4, 10, QLatin1Char('0'));
}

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

void resetFontFilePath()
{
    folders().fontFilePath.clear();
}

struct ScopedFolders::Saved {
    Folders folders;
};

ScopedFolders::ScopedFolders() : saved(new Saved{folders()}) {}

ScopedFolders::~ScopedFolders()
{
    folders() = saved->folders;
}
} // namespace AppPathsTesting
