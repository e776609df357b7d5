#pragma once
// The application's settings: one flat map from key to text, read and written
// through typed accessors that know each key, its text form and the value of
// an absent key. The accessors take no lock: callers hold the object's
// read-write lock around a group of calls (it is not recursive, so a reader
// releases it before taking it for writing). Edits go clone, change, then
// copyFrom under the write lock, so readers never see half an edit.
//
// The database and FTP passwords are held in clear here; only the database
// layer encrypts them, and whatever shows or writes the whole map must not
// expose them.

#include "model/QMediaItemsIdentifier.h"
#include "support/QReadWriteLockable.h"
#include "toolkit/core/Properties.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QSharedPointer>
#include <QString>

class Preferences : public QReadWriteLockable
{
public:
    // Protection password kinds (bit values).
    static constexpr int PasswordStartup = 1;
    static constexpr int PasswordPreference = 2;
    static constexpr int PasswordExit = 4;

    // Hardware acceleration modes.
    static constexpr int HwAccelNone = 0;
    static constexpr int HwAccelAuto = 1;
    static constexpr int HwAccelVdpau = 2;
    static constexpr int HwAccelDirectDraw = 3;
    static constexpr int HwAccelDirect2D = 4;
    static constexpr int HwAccelDirect3D11 = 5;

    // Fisheye rendering modes.
    // Host of the map-tile service the map widgets use, the default of
    // "settings.service.map.host" (the schema script writes the same text).
    static constexpr const char DefaultMapServiceHost[] = "tile.openstreetmap.org";
    static constexpr const char DefaultMapServiceProtocol[] = "https";

    static constexpr int FisheyeQt = 0;
    static constexpr int FisheyeQtOpenGL = 1;

    Preferences();
    Preferences(const Preferences &other);
    Preferences &operator=(const Preferences &other);
    ~Preferences() override;

    static QSharedPointer<Preferences> create();
    QSharedPointer<Preferences> clone() const;
    // Map and flag.
    void copyFrom(const QSharedPointer<Preferences> &other);
    // Map only; the flag stays.
    void setProperties(const TkCore::Properties &properties);
    void clear();
    const TkCore::Properties &getProperties() const { return m_properties; }

    // Key and value as UTF-8.
    void setValue(const QString &key, const QString &value);
    // Stored as given, tags included.
    void setRawValue(const TkCore::String &key, const TkCore::String &value);
    // True only for a present value of exactly "true".
    bool getBoolValue(const QString &key) const;

    bool isHwAccelModeLocked() const { return m_hwAccelModeLocked; }
    void setHwAccelModeLocked(bool locked) { m_hwAccelModeLocked = locked; }

    // Visualization and panels.
    int getViewInfos() const;
    void setViewInfos(int value);
    bool hasViewInfos() const;
    bool isSearchPanelVisible() const;
    void setSearchPanelVisible(bool value);
    int getSearchPanelWidth() const;
    void setSearchPanelWidth(int value);
    int getSearchView() const;
    void setSearchView(int value);
    int getSearchStartupMode() const;
    void setSearchStartupMode(int value);
    int getSearchMode() const;
    void setSearchMode(int value);
    bool isEventProviderVisible() const;
    void setEventProviderVisible(bool value);
    bool isEventFiltersVisible() const;
    void setEventFiltersVisible(bool value);
    bool isEventBlocksDisplayed() const;
    void setEventBlocksDisplayed(bool value);
    int getStreamProfileMode() const;
    void setStreamProfileMode(int value);
    // Camera cells play the variant of their stream that fits the cell: on
    // for a new configuration.
    bool isStreamProfileAdaptive() const;
    void setStreamProfileAdaptive(bool value);
    // Whether the store holds the choice (an imported file may not).
    bool hasStreamProfileAdaptive() const;
    // Its key, for the database's first start after the default changed.
    static const char *streamProfileAdaptiveKey();
    bool isTimebarCommon() const;
    void setTimebarCommon(bool value);
    int getModeMiniGridViewMode() const;
    void setModeMiniGridViewMode(int value);
    int getModeMiniGridViewColumns() const;
    void setModeMiniGridViewColumns(int value);
    int getModeMiniGridViewRows() const;
    void setModeMiniGridViewRows(int value);
    bool isFullscreenScreenIdentifierDisplayed() const;
    void setFullscreenScreenIdentifierDisplayed(bool value);

    // Start-up, stream list, exports, joystick and miscellaneous.
    int getStartupItemsMode() const;
    void setStartupItemsMode(int value);
    QMediaItemsIdentifier getStartupItems() const;
    void setStartupItems(const QMediaItemsIdentifier &items);
    bool isStartupSingleInstance() const;
    void setStartupSingleInstance(bool value);
    bool isStartupFullscreen() const;
    void setStartupFullscreen(bool value);
    int getStreamListViewMode() const;
    void setStreamListViewMode(int value);
    int getStreamListItemSize() const;
    void setStreamListItemSize(int value);
    QList<int> getStreamListAreaSizes() const;
    void setStreamListAreaSizes(const QList<int> &sizes);
    bool isOverviewGenerateAlways() const;
    void setOverviewGenerateAlways(bool value);
    // Absent: the export folder in force (getExportDirectory, the user's own during a user session).
    QDir getExportsDirectory() const;
    void setExportsDirectory(const QDir &directory);
    bool isJoystickAxisInverted() const;
    void setJoystickAxisInverted(bool value);
    QString getQuickAccessLink() const;
    void setQuickAccessLink(const QString &value);

    // Video, audio and alarm sound.
    int getHwAccelMode() const;
    // Ignored while the hardware acceleration mode is locked.
    void setHwAccelMode(int mode);
    int getFisheyeRenderingMode() const;
    void setFisheyeRenderingMode(int mode);
    int getAudioOutputBufferingTime() const;
    void setAudioOutputBufferingTime(int value);
    // The format name is looked up in lower case.
    bool isVideoInputFormatAllowed(const QString &format) const;
    bool isAudioInputFormatAllowed(const QString &format) const;
    bool isAlarmSoundEnabled() const;
    void setAlarmSoundEnabled(bool value);
    int getAlarmSoundMode() const;
    void setAlarmSoundMode(int value);
    QString getAlarmSoundFilename() const;
    void setAlarmSoundFilename(const QString &value);

    // Connections and services.
    int getServicePort() const;
    void setServicePort(int value);
    QString getDatabaseHostname() const;
    void setDatabaseHostname(const QString &value);
    int getDatabasePort() const;
    void setDatabasePort(int value);
    QString getDatabaseUsername() const;
    void setDatabaseUsername(const QString &value);
    QString getDatabasePassword() const;
    void setDatabasePassword(const QString &value);
    QString getDatabaseName() const;
    void setDatabaseName(const QString &value);
    // TLS to the same database (no field of its own: set in the expert table).
    // The CA file checks the server (the system's authorities when empty); a
    // client certificate is sent when both its file and its key file are set.
    bool isDatabaseTlsUsed() const;
    void setDatabaseTlsUsed(bool value);
    QString getDatabaseTlsCaFile() const;
    void setDatabaseTlsCaFile(const QString &value);
    QString getDatabaseTlsCertFile() const;
    void setDatabaseTlsCertFile(const QString &value);
    QString getDatabaseTlsKeyFile() const;
    void setDatabaseTlsKeyFile(const QString &value);
    bool isScreencastActivated() const;
    void setScreencastActivated(bool value);
    QString getScreencastFtpHostname() const;
    void setScreencastFtpHostname(const QString &value);
    int getScreencastFtpPort() const;
    void setScreencastFtpPort(int value);
    QString getScreencastFtpUsername() const;
    void setScreencastFtpUsername(const QString &value);
    QString getScreencastFtpPassword() const;
    void setScreencastFtpPassword(const QString &value);
    QString getScreencastFtpPath() const;
    void setScreencastFtpPath(const QString &value);
    QString getMapServiceProtocol() const;
    void setMapServiceProtocol(const QString &value);
    QString getMapServiceHost() const;
    void setMapServiceHost(const QString &value);
    bool isUserSessionActivated() const;
    void setUserSessionActivated(bool value);
    int getUserSessionServerProtocol() const;
    void setUserSessionServerProtocol(int kind);
    QString getUserSessionServerHost() const;
    // Stored as ASCII.
    void setUserSessionServerHost(const QString &value);
    int getUserSessionServerPort() const;
    void setUserSessionServerPort(int value);

    // Protection passwords: unsalted SHA-1 digests of the UTF-8 bytes, as
    // lower-case hexadecimal text; an empty value leaves the action open.
    static QString getPasswordKey(int kind);
    void setPasswordHash(const QByteArray &digest, int kind);
    // The stored text as it is (older files carry it directly).
    void setPassword(const QString &text, int kind);
    QString getPassword(int kind) const;
    QByteArray getPasswordHash(int kind) const;
    bool hasPassword(int kind) const;

    // Certificates and Basic credentials the operator accepted for one
    // host:port, kept as "security/pin/<host>:<port>" = "sha256//<base64>" and
    // "security/basicOverHttp/<host>:<port>" = "true". Host names are kept in
    // lower case, an IPv6 address in brackets. Setters refuse (false) a host
    // or pin that would not survive the configuration texts unchanged and a
    // port outside 1..65535; an empty pin or false removes the entry.
    static QString getSecurityPinKey(const QString &host, int port);
    static QString getBasicOverHttpKey(const QString &host, int port);
    QString getSecurityPin(const QString &host, int port) const;
    bool setSecurityPin(const QString &host, int port, const QString &pin);
    bool isBasicOverHttpAllowed(const QString &host, int port) const;
    bool setBasicOverHttpAllowed(const QString &host, int port, bool allowed);

    struct SecurityEntry {
        QString host;
        int port = 0;
        // The pin, or "true" for a Basic allowance.
        QString value;
    };
    // The stored entries in key order; malformed keys are passed over.
    QList<SecurityEntry> getSecurityPins() const;
    QList<SecurityEntry> getBasicOverHttpAllowances() const;

private:
    const TkCore::String *find(const TkCore::String &key) const;
    void store(const TkCore::String &key, const TkCore::String &value);

    int getIntDefault(const TkCore::String &key, int defaultValue) const;
    int getIntDirect(const TkCore::String &key) const;
    bool getBoolDefault(const TkCore::String &key, bool defaultValue) const;
    bool getBoolDirect(const TkCore::String &key, bool absentValue) const;
    QString getText(const TkCore::String &key) const;
    void setInt(const TkCore::String &key, int value);
    void setBool(const TkCore::String &key, bool value);
    void setText(const TkCore::String &key, const QString &value);
    QList<SecurityEntry> securityEntries(const char *prefix) const;

    TkCore::Properties m_properties;
    bool m_hwAccelModeLocked = false;
};
