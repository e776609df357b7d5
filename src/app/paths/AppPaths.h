#pragma once
// Program-wide folders. The configuration-derived ones are reset by
// initApplicationDirectories at the start of every run; four of them switch to
// the user's own folders while a user session is active. The program folders
// (application, data, theme, translations) are set once before the first run.
// Written only in the GUI thread before the threads of a run start; no lock.
// Every getter returns a QDir of its own, which any thread may use.
// Nothing here creates a folder: the start-up creates those it needs.

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdint>
#include <memory>

namespace AppPaths
{
// Names under the configuration folder.
inline constexpr const char LogsFolder[] = "logs";
inline constexpr const char OverviewFolder[] = "overview";
inline constexpr const char ExportFolder[] = "export";
inline constexpr const char ScreencastFolder[] = "screencast";
inline constexpr const char MapsFolder[] = "maps";
inline constexpr const char CacheFolder[] = "cache";
inline constexpr const char HttpCacheFolder[] = "http";
inline constexpr const char MapCacheFolder[] = "map";
inline constexpr const char ReportsFolder[] = "reports";
inline constexpr const char SearchEventHistoriesFolder[] = "search_event_histories";
inline constexpr const char SoundFolder[] = "sound";
inline constexpr const char UsersSessionsFolder[] = "users_sessions";
// Files that ship beside the program.
inline constexpr const char FontFileName[] = "DejaVuSerif.ttf";
inline constexpr const char FontsFolder[] = "fonts";
inline constexpr const char DefaultAlarmSoundFileName[] = "01_Alarm_01.wav";
} // namespace AppPaths

void initApplicationDirectories(const QDir &configurationDirectory);
// The user's folders inside "users_sessions/<identifier>"; creates nothing.
void initUserSessionDirectories(const QString &userIdentifier);

// Set by a successful login; nothing clears it for the rest of the process.
bool isUserSessionActive();
void setUserSessionActive(bool active);

const QDir getConfigurationDirectory();
const QDir getLogsDirectory();
// These four give the user's folder while a user session is active.
const QDir getOverviewDirectory();
const QDir getExportDirectory();
const QDir getMapsDirectory();
const QDir getSoundDirectory();
const QDir getScreencastDirectory();
const QDir getCacheDirectory();
// The HTTP access module keeps its per-host cookie files here.
const QDir getHttpCacheDirectory();
const QDir getMapCacheDirectory();
const QDir getReportsDirectory();
const QDir getSearchEventHistoriesDirectory();
const QDir getUsersSessionsDirectory();
const QDir getUserOverviewDirectory();
const QDir getUserMapsDirectory();
const QDir getUserSoundDirectory();
const QDir getUserExportDirectory();

// The shared overview and maps folders set directly (configuration import
// staging and tests); initApplicationDirectories sets them otherwise.
void setOverviewDirectory(const QDir &directory);
void setMapsDirectory(const QDir &directory);

const QDir getApplicationDirectory();
void setApplicationDirectory(const QDir &directory);
const QDir getDataDirectory();
void setDataDirectory(const QDir &directory);
const QDir getThemeDirectory();
void setThemeDirectory(const QDir &directory);
// The folder that holds "translations", not "translations" itself.
const QDir getTranslationsDirectory();
void setTranslationsDirectory(const QDir &directory);

// The overlay font "DejaVuSerif.ttf" in "./fonts" or in the application
// folder's "fonts" (only the folder is tested), in the file system's 8-bit
// encoding; empty when neither exists, and an empty result is looked up again
// at the next call.
QByteArray getFontFilePath();
// "./sound" when it exists, else the application folder's "sound".
const QDir getDefaultSoundDirectory();
// Always absolute, whether the file exists or not.
QString getDefaultAlarmSoundFilePath();

// The picture file of a map: "mapimage_%0.jpg" in the maps folder, the id in
// decimal padded with zeros to at least four digits.
QString getMapImageFileName(uint32_t mapId);
QString getMapImageFilePath(uint32_t mapId);

// Only the tests' global-state fixture calls these: the program never clears
// the user-session flag, and the font path is otherwise kept once found.
namespace AppPathsTesting
{
void resetUserSessionFlag();
void resetFontFilePath();
// One folder pointed elsewhere; the export folder set is the one in use.
void setConfigurationDirectory(const QDir &directory);
void setScreencastDirectory(const QDir &directory);
void setExportDirectory(const QDir &directory);
void setUserMapsDirectory(const QDir &directory);
void setMapCacheDirectory(const QDir &directory);
void setReportsDirectory(const QDir &directory);

// Every folder global, the font path and the user-session flag as they were
// when it was made, put back when it goes.
class ScopedFolders
{
public:
    ScopedFolders();
    ~ScopedFolders();
    ScopedFolders(const ScopedFolders &) = delete;
    ScopedFolders &operator=(const ScopedFolders &) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved;
};
} // namespace AppPathsTesting
