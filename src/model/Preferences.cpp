#include "model/Preferences.h"

#include "model/ExportDirectory.h"
#include "model/WholeNumber.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace
{

// Visualization and panels.
constexpr const char *kViewInfos = "settings.visualization.viewinfos";
constexpr const char *kSearchPanelVisible = "settings.panel.search.visible";
constexpr const char *kSearchPanelWidth = "settings.gui.searchpanel.width";
constexpr const char *kSearchView = "settings.visualization.search.view";
constexpr const char *kSearchStartupMode = "settings.visualization.search.startup.mode";
constexpr const char *kSearchMode = "settings.visualization.search.mode";
constexpr const char *kEventProviderVisible = "settings.visualization.events.provider.visible";
constexpr const char *kEventFiltersVisible = "settings.visualization.events.filters.visible";
constexpr const char *kEventBlocksDisplay = "settings.visualization.events.blocks.display";
constexpr const char *kStreamProfileMode = "settings.visualization.streamprofile.mode";
constexpr const char *kTimebarCommon = "settings.visualization.timebar.common";
constexpr const char *kModeMiniGridViewMode = "settings.visualization.modemini.gridview.mode";
constexpr const char *kModeMiniGridViewColumns = "settings.visualization.modemini.gridview.columns";
constexpr const char *kModeMiniGridViewRows = "settings.visualization.modemini.gridview.rows";
constexpr const char *kFullscreenScreenIdentifier = "settings.visualization.fullscreen.screen.identifier.display";

// Start-up, stream list, exports, joystick and miscellaneous.
constexpr const char *kStartupItemsMode = "settings.startup.items.mode";
constexpr const char *kStartupItems = "settings.startup.items";
constexpr const char *kStartupSingleInstance = "settings.startup.singleinstance";
constexpr const char *kStartupFullscreen = "settings.startup.fullscreen";
constexpr const char *kStreamListViewMode = "settings.streamlist.view.mode";
constexpr const char *kStreamListItemSize = "settings.streamlist.item.size";
constexpr const char *kStreamListAreaSizes = "settings.streamlist.area.sizes";
constexpr const char *kOverviewGenerate = "settings.streamlist.overview.generate";
constexpr const char *kExportsDirectory = "settings.exports.directory";
constexpr const char *kJoystickInvertedAxis = "settings.joysticks.invertedaxis";
constexpr const char *kQuickAccessLink = "settings.miscellaneous.quickaccesslink";

// Video, audio and alarm sound.
constexpr const char *kHwAccelMode = "settings.video.hwaccel.mode";
constexpr const char *kFisheyeRendering = "settings.videooutput.fisheye.rendering";
constexpr const char *kAudioOutputBufferingTime = "settings.audiooutput.buffering.time";
constexpr const char *kVideoInputFormatPrefix = "settings.videoinput.format.";
constexpr const char *kAudioInputFormatPrefix = "settings.audioinput.format.";
constexpr const char *kInputFormatSuffix = ".allowed";
constexpr const char *kAlarmSoundEnable = "settings.alarm.sound.enable";
constexpr const char *kAlarmSoundMode = "settings.alarm.sound.mode";
constexpr const char *kAlarmSoundFilename = "settings.alarm.sound.filename";

// Connections, services and protection.
constexpr const char *kServicePort = "settings.service.port";
constexpr const char *kDatabaseHostname = "settings.database.hostname";
constexpr const char *kDatabasePort = "settings.database.port";
constexpr const char *kDatabaseUsername = "settings.database.username";
constexpr const char *kDatabasePassword = "settings.database.password";
constexpr const char *kDatabaseName = "settings.database.name";
constexpr const char *kScreencastActivated = "settings.screencast.activated";
constexpr const char *kScreencastFtpHostname = "settings.screencast.ftp.hostname";
constexpr const char *kScreencastFtpPort = "settings.screencast.ftp.port";
constexpr const char *kScreencastFtpUsername = "settings.screencast.ftp.username";
constexpr const char *kScreencastFtpPassword = "settings.screencast.ftp.password";
constexpr const char *kScreencastFtpPath = "settings.screencast.ftp.path";
constexpr const char *kMapServiceProtocol = "settings.service.map.protocol";
constexpr const char *kMapServiceHost = "settings.service.map.host";
constexpr const char *kUserSessionActivated = "settings.usersession.activated";
constexpr const char *kUserSessionProtocol = "settings.usersession.server.protocol";
constexpr const char *kUserSessionHost = "settings.usersession.server.host";
constexpr const char *kUserSessionPort = "settings.usersession.server.port";
constexpr const char *kPasswordKey = "settings.security.password";
constexpr const char *kSecurityPinPrefix = "security/pin/";
constexpr const char *kBasicOverHttpPrefix = "security/basicOverHttp/";
constexpr const char *kPinPrefix = "sha256//";

// Values of absent keys.
constexpr int kDefaultViewInfos = 863;
constexpr int kDefaultSearchView = 1;
constexpr int kDefaultServicePort = 25001;
constexpr int kDefaultDatabasePort = 3306;
constexpr int kDefaultScreencastFtpPort = 21;
constexpr int kDefaultAudioOutputBufferingTime = 0;
constexpr const char *kDefaultHwAccelMode = "auto";
constexpr const char *kDefaultFisheyeRendering = "QtOpenGL";
constexpr const char *kDefaultUserSessionProtocol = "http";

// Texts of the enumerations, indexed by their numbers.
constexpr std::array<const char *, 6> kHwAccelModeNames = {"none",       "auto",     "vdpau",
                                                           "directdraw", "direct2d", "direct3d11"};
// The order in which a stored mode is recognised.
constexpr std::array<int, 6> kHwAccelReadOrder = {1, 0, 2, 3, 4, 5};
constexpr std::array<const char *, 2> kFisheyeModeNames = {"Qt", "QtOpenGL"};
constexpr const char *kOverviewAlways = "always";
constexpr const char *kOverviewIfEmpty = "if_empty";
constexpr const char *kTrue = "true";
constexpr const char *kFalse = "false";
constexpr char kAreaSizeSeparator = ';';
constexpr int kMaxPort = 65535;

std::string_view viewOf(const TkCore::String &text)
{
    return text.isNull() ? std::string_view() : std::string_view(text.c_str(), size_t(text.length()));
}

TkCore::String asciiNumber(int value)
{
    char buffer[16];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    return TkCore::String(buffer, int(res.ptr - buffer), TkCore::String::EncodingAscii);
}

// The host as it goes into a security key: lower case, an IPv6 address in
// brackets; empty when it holds anything a key text cannot carry unchanged.
QString securityHostText(const QString &host)
{
    QString text = host.toLower();
    if (text.startsWith('[') && text.endsWith(']'))
        text = text.mid(1, text.size() - 2);
    if (text.isEmpty())
        return QString();
    const bool ipv6 = text.contains(':');
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed =
            ipv6 ? ((u >= 'a' && u <= 'f') || (u >= '0' && u <= '9') || u == ':' || u == '.')
                 : ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '_');
        if (!allowed)
            return QString();
    }
    return ipv6 ? '[' + text + ']' : text;
}

QString securityKey(const char *prefix, const QString &host, int port)
{
    const QString hostText = securityHostText(host);
    if (hostText.isEmpty() || port < 1 || port > kMaxPort)
        return QString();
    return QLatin1String(prefix) + hostText + ':' + QString::number(port);
}

bool isBase64Text(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '+' ||
                             u == '/' || u == '=';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

Preferences::Preferences() = default;

Preferences::Preferences(const Preferences &other)
    : QReadWriteLockable(), m_properties(other.m_properties), m_hwAccelModeLocked(other.m_hwAccelModeLocked)
{
}

Preferences &Preferences::operator=(const Preferences &other)
{
    if (this != &other) {
        m_properties = other.m_properties;
        m_hwAccelModeLocked = other.m_hwAccelModeLocked;
    }
    return *this;
}

Preferences::~Preferences() = default;

QSharedPointer<Preferences> Preferences::create()
{
    return QSharedPointer<Preferences>(new Preferences());
}

QSharedPointer<Preferences> Preferences::clone() const
{
    return QSharedPointer<Preferences>(new Preferences(*this));
}

void Preferences::copyFrom(const QSharedPointer<Preferences> &other)
{
    if (other)
        *this = *other;
}

void Preferences::setProperties(const TkCore::Properties &properties)
{
    if (&properties != &m_properties)
        m_properties = properties;
}

void Preferences::clear()
{
    m_properties.clear();
}

void Preferences::setValue(const QString &key, const QString &value)
{
    store(tkStringFromUtf8(key), tkStringFromUtf8(value));
}

void Preferences::setRawValue(const TkCore::String &key, const TkCore::String &value)
{
    store(key, value);
}

bool Preferences::getBoolValue(const QString &key) const
{
    const TkCore::String *value = find(tkStringFromLatin1(key));
    return value && *value == kTrue;
}

const TkCore::String *Preferences::find(const char *key) const
{
    return find(TkCore::String(key, TkCore::String::EncodingAscii));
}

const TkCore::String *Preferences::find(const TkCore::String &key) const
{
    const auto it = m_properties.find(key);
    return it == m_properties.end() ? nullptr : &it->second;
}

void Preferences::store(const char *key, const TkCore::String &value)
{
    store(TkCore::String(key, TkCore::String::EncodingAscii), value);
}

void Preferences::store(const TkCore::String &key, const TkCore::String &value)
{
    // A null key would sort before every other and never be written back.
    if (key.isNull())
        return;
    m_properties[key] = value;
}

int Preferences::getIntDefault(const char *key, int defaultValue) const
{
    const TkCore::String *value = find(key);
    if (!value || value->isEmpty())
        return defaultValue;
    int32_t result = -1;
    return WholeNumber::parseInt32(viewOf(*value), &result) ? result : -1;
}

int Preferences::getIntDirect(const char *key) const
{
    const TkCore::String *value = find(key);
    int32_t result = -1;
    if (!value || !WholeNumber::parseInt32(viewOf(*value), &result))
        return -1;
    return result;
}

bool Preferences::getBoolDefault(const char *key, bool defaultValue) const
{
    const TkCore::String *value = find(key);
    if (!value || value->isEmpty())
        return defaultValue;
    return *value == kTrue;
}

bool Preferences::getBoolDirect(const char *key, bool absentValue) const
{
    const TkCore::String *value = find(key);
    if (!value)
        return absentValue;
    return *value == kTrue;
}

QString Preferences::getText(const char *key) const
{
    const TkCore::String *value = find(key);
    if (!value)
        return QString();
    return qStringFromTkString(*value);
}

void Preferences::setInt(const char *key, int value)
{
    store(key, asciiNumber(value));
}

void Preferences::setBool(const char *key, bool value)
{
    store(key, TkCore::String(value ? kTrue : kFalse, TkCore::String::EncodingAscii));
}

void Preferences::setText(const char *key, const QString &value)
{
    store(key, tkStringFromUtf8(value));
}

// Visualization and panels.

int Preferences::getViewInfos() const
{
    return getIntDefault(kViewInfos, kDefaultViewInfos);
}

void Preferences::setViewInfos(int value)
{
    setInt(kViewInfos, value);
}

bool Preferences::hasViewInfos() const
{
    return getViewInfos() != 0;
}

bool Preferences::isSearchPanelVisible() const
{
    return getBoolDefault(kSearchPanelVisible, false);
}

void Preferences::setSearchPanelVisible(bool value)
{
    setBool(kSearchPanelVisible, value);
}

int Preferences::getSearchPanelWidth() const
{
    return getIntDefault(kSearchPanelWidth, 0);
}

void Preferences::setSearchPanelWidth(int value)
{
    setInt(kSearchPanelWidth, value);
}

int Preferences::getSearchView() const
{
    return getIntDefault(kSearchView, kDefaultSearchView);
}

void Preferences::setSearchView(int value)
{
    setInt(kSearchView, value);
}

int Preferences::getSearchStartupMode() const
{
    return getIntDirect(kSearchStartupMode);
}

void Preferences::setSearchStartupMode(int value)
{
    setInt(kSearchStartupMode, value);
}

int Preferences::getSearchMode() const
{
    return getIntDirect(kSearchMode);
}

void Preferences::setSearchMode(int value)
{
    setInt(kSearchMode, value);
}

bool Preferences::isEventProviderVisible() const
{
    return getBoolDirect(kEventProviderVisible, false);
}

void Preferences::setEventProviderVisible(bool value)
{
    setBool(kEventProviderVisible, value);
}

bool Preferences::isEventFiltersVisible() const
{
    return getBoolDirect(kEventFiltersVisible, true);
}

void Preferences::setEventFiltersVisible(bool value)
{
    setBool(kEventFiltersVisible, value);
}

bool Preferences::isEventBlocksDisplayed() const
{
    return getBoolDirect(kEventBlocksDisplay, false);
}

void Preferences::setEventBlocksDisplayed(bool value)
{
    setBool(kEventBlocksDisplay, value);
}

int Preferences::getStreamProfileMode() const
{
    return getIntDefault(kStreamProfileMode, 0);
}

void Preferences::setStreamProfileMode(int value)
{
    setInt(kStreamProfileMode, value);
}

bool Preferences::isTimebarCommon() const
{
    return getBoolDirect(kTimebarCommon, false);
}

void Preferences::setTimebarCommon(bool value)
{
    setBool(kTimebarCommon, value);
}

int Preferences::getModeMiniGridViewMode() const
{
    return getIntDefault(kModeMiniGridViewMode, 0);
}

void Preferences::setModeMiniGridViewMode(int value)
{
    setInt(kModeMiniGridViewMode, value);
}

int Preferences::getModeMiniGridViewColumns() const
{
    return getIntDefault(kModeMiniGridViewColumns, 0);
}

void Preferences::setModeMiniGridViewColumns(int value)
{
    setInt(kModeMiniGridViewColumns, value);
}

int Preferences::getModeMiniGridViewRows() const
{
    return getIntDefault(kModeMiniGridViewRows, 0);
}

void Preferences::setModeMiniGridViewRows(int value)
{
    setInt(kModeMiniGridViewRows, value);
}

bool Preferences::isFullscreenScreenIdentifierDisplayed() const
{
    return getBoolDefault(kFullscreenScreenIdentifier, false);
}

void Preferences::setFullscreenScreenIdentifierDisplayed(bool value)
{
    setBool(kFullscreenScreenIdentifier, value);
}

// Start-up, stream list, exports, joystick and miscellaneous.

int Preferences::getStartupItemsMode() const
{
    return getIntDirect(kStartupItemsMode);
}

void Preferences::setStartupItemsMode(int value)
{
    setInt(kStartupItemsMode, value);
}

QMediaItemsIdentifier Preferences::getStartupItems() const
{
    const TkCore::String *value = find(kStartupItems);
    if (!value)
        return QMediaItemsIdentifier();
    return QMediaItemsIdentifier::fromString(qStringFromTkString(*value));
}

void Preferences::setStartupItems(const QMediaItemsIdentifier &items)
{
    setText(kStartupItems, items.toString());
}

bool Preferences::isStartupSingleInstance() const
{
    return getBoolDirect(kStartupSingleInstance, true);
}

void Preferences::setStartupSingleInstance(bool value)
{
    setBool(kStartupSingleInstance, value);
}

bool Preferences::isStartupFullscreen() const
{
    return getBoolDirect(kStartupFullscreen, false);
}

void Preferences::setStartupFullscreen(bool value)
{
    setBool(kStartupFullscreen, value);
}

int Preferences::getStreamListViewMode() const
{
    return getIntDefault(kStreamListViewMode, 0);
}

void Preferences::setStreamListViewMode(int value)
{
    setInt(kStreamListViewMode, value);
}

int Preferences::getStreamListItemSize() const
{
    return getIntDefault(kStreamListItemSize, 0);
}

void Preferences::setStreamListItemSize(int value)
{
    setInt(kStreamListItemSize, value);
}

QList<int> Preferences::getStreamListAreaSizes() const
{
    QList<int> sizes;
    const TkCore::String *value = find(kStreamListAreaSizes);
    if (!value)
        return sizes;
    const std::string_view text = viewOf(*value);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kAreaSizeSeparator, start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view field = text.substr(start, end - start);
        if (!field.empty()) {
            int32_t size = -1;
            sizes.append(WholeNumber::parseInt32(field, &size) ? size : -1);
        }
        start = end + 1;
    }
    return sizes;
}

void Preferences::setStreamListAreaSizes(const QList<int> &sizes)
{
    TkCore::String text("", TkCore::String::EncodingAscii);
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (i > 0)
            text += kAreaSizeSeparator;
        text += asciiNumber(sizes[i]);
    }
    store(kStreamListAreaSizes, text);
}

bool Preferences::isOverviewGenerateAlways() const
{
    const TkCore::String *value = find(kOverviewGenerate);
    return !(value && *value == kOverviewIfEmpty);
}

void Preferences::setOverviewGenerateAlways(bool value)
{
    store(kOverviewGenerate, TkCore::String(value ? kOverviewAlways : kOverviewIfEmpty, TkCore::String::EncodingAscii));
}

QDir Preferences::getExportsDirectory() const
{
    const TkCore::String *value = find(kExportsDirectory);
    if (!value)
        return getExportDirectory();
    return QDir(qStringFromTkString(*value));
}

void Preferences::setExportsDirectory(const QDir &directory)
{
    setText(kExportsDirectory, directory.path());
}

bool Preferences::isJoystickAxisInverted() const
{
    return getBoolDirect(kJoystickInvertedAxis, false);
}

void Preferences::setJoystickAxisInverted(bool value)
{
    setBool(kJoystickInvertedAxis, value);
}

QString Preferences::getQuickAccessLink() const
{
    return getText(kQuickAccessLink);
}

void Preferences::setQuickAccessLink(const QString &value)
{
    setText(kQuickAccessLink, value);
}

// Video, audio and alarm sound.

int Preferences::getHwAccelMode() const
{
    const TkCore::String *value = find(kHwAccelMode);
    const TkCore::String text = value ? *value : TkCore::String(kDefaultHwAccelMode);
    for (int mode : kHwAccelReadOrder) {
        if (text == kHwAccelModeNames[size_t(mode)])
            return mode;
    }
    TkCore::logWarning("[preferences] Unknown acceleration mode, falling back to auto");
    return HwAccelAuto;
}

void Preferences::setHwAccelMode(int mode)
{
    if (m_hwAccelModeLocked)
        return;
    const bool known = mode >= 0 && mode < int(kHwAccelModeNames.size());
    store(kHwAccelMode,
          TkCore::String(known ? kHwAccelModeNames[size_t(mode)] : kDefaultHwAccelMode, TkCore::String::EncodingAscii));
}

int Preferences::getFisheyeRenderingMode() const
{
    const TkCore::String *value = find(kFisheyeRendering);
    const TkCore::String text = value ? *value : TkCore::String(kDefaultFisheyeRendering);
    for (size_t mode = 0; mode < kFisheyeModeNames.size(); ++mode) {
        if (text == kFisheyeModeNames[mode])
            return int(mode);
    }
    TkCore::logWarning("[preferences] Unknown fisheye optimization mode, falling back to QtOpenGL");
    return FisheyeQtOpenGL;
}

void Preferences::setFisheyeRenderingMode(int mode)
{
    const char *name = mode == FisheyeQt ? kFisheyeModeNames[0] : kFisheyeModeNames[1];
    store(kFisheyeRendering, TkCore::String(name, TkCore::String::EncodingAscii));
}

int Preferences::getAudioOutputBufferingTime() const
{
    if (!find(kAudioOutputBufferingTime))
        return kDefaultAudioOutputBufferingTime;
    return getIntDirect(kAudioOutputBufferingTime);
}

void Preferences::setAudioOutputBufferingTime(int value)
{
    setInt(kAudioOutputBufferingTime, value);
}

bool Preferences::isVideoInputFormatAllowed(const QString &format) const
{
    const QString key = QLatin1String(kVideoInputFormatPrefix) + format.toLower() + QLatin1String(kInputFormatSuffix);
    const TkCore::String *value = find(tkStringFromLatin1(key));
    return value && !value->isEmpty() && *value == kTrue;
}

bool Preferences::isAudioInputFormatAllowed(const QString &format) const
{
    const QString key = QLatin1String(kAudioInputFormatPrefix) + format.toLower() + QLatin1String(kInputFormatSuffix);
    const TkCore::String *value = find(tkStringFromLatin1(key));
    return value && !value->isEmpty() && *value == kTrue;
}

bool Preferences::isAlarmSoundEnabled() const
{
    return getBoolDefault(kAlarmSoundEnable, false);
}

void Preferences::setAlarmSoundEnabled(bool value)
{
    setBool(kAlarmSoundEnable, value);
}

int Preferences::getAlarmSoundMode() const
{
    return getIntDirect(kAlarmSoundMode);
}

void Preferences::setAlarmSoundMode(int value)
{
    setInt(kAlarmSoundMode, value);
}

QString Preferences::getAlarmSoundFilename() const
{
    return getText(kAlarmSoundFilename);
}

void Preferences::setAlarmSoundFilename(const QString &value)
{
    setText(kAlarmSoundFilename, value);
}

// Connections and services.

int Preferences::getServicePort() const
{
    return getIntDefault(kServicePort, kDefaultServicePort);
}

void Preferences::setServicePort(int value)
{
    setInt(kServicePort, value);
}

QString Preferences::getDatabaseHostname() const
{
    return getText(kDatabaseHostname);
}

void Preferences::setDatabaseHostname(const QString &value)
{
    setText(kDatabaseHostname, value);
}

int Preferences::getDatabasePort() const
{
    return getIntDefault(kDatabasePort, kDefaultDatabasePort);
}

void Preferences::setDatabasePort(int value)
{
    setInt(kDatabasePort, value);
}

QString Preferences::getDatabaseUsername() const
{
    return getText(kDatabaseUsername);
}

void Preferences::setDatabaseUsername(const QString &value)
{
    setText(kDatabaseUsername, value);
}

QString Preferences::getDatabasePassword() const
{
    return getText(kDatabasePassword);
}

void Preferences::setDatabasePassword(const QString &value)
{
    setText(kDatabasePassword, value);
}

QString Preferences::getDatabaseName() const
{
    return getText(kDatabaseName);
}

void Preferences::setDatabaseName(const QString &value)
{
    setText(kDatabaseName, value);
}

bool Preferences::isScreencastActivated() const
{
    return getBoolDirect(kScreencastActivated, true);
}

void Preferences::setScreencastActivated(bool value)
{
    setBool(kScreencastActivated, value);
}

QString Preferences::getScreencastFtpHostname() const
{
    return getText(kScreencastFtpHostname);
}

void Preferences::setScreencastFtpHostname(const QString &value)
{
    setText(kScreencastFtpHostname, value);
}

int Preferences::getScreencastFtpPort() const
{
    return getIntDefault(kScreencastFtpPort, kDefaultScreencastFtpPort);
}

void Preferences::setScreencastFtpPort(int value)
{
    setInt(kScreencastFtpPort, value);
}

QString Preferences::getScreencastFtpUsername() const
{
    return getText(kScreencastFtpUsername);
}

void Preferences::setScreencastFtpUsername(const QString &value)
{
    setText(kScreencastFtpUsername, value);
}

QString Preferences::getScreencastFtpPassword() const
{
    return getText(kScreencastFtpPassword);
}

void Preferences::setScreencastFtpPassword(const QString &value)
{
    setText(kScreencastFtpPassword, value);
}

QString Preferences::getScreencastFtpPath() const
{
    return getText(kScreencastFtpPath);
}

void Preferences::setScreencastFtpPath(const QString &value)
{
    setText(kScreencastFtpPath, value);
}

QString Preferences::getMapServiceProtocol() const
{
    return getText(kMapServiceProtocol);
}

void Preferences::setMapServiceProtocol(const QString &value)
{
    setText(kMapServiceProtocol, value);
}

QString Preferences::getMapServiceHost() const
{
    return getText(kMapServiceHost);
}

void Preferences::setMapServiceHost(const QString &value)
{
    setText(kMapServiceHost, value);
}

bool Preferences::isUserSessionActivated() const
{
    return getBoolDefault(kUserSessionActivated, false);
}

void Preferences::setUserSessionActivated(bool value)
{
    setBool(kUserSessionActivated, value);
}

int Preferences::getUserSessionServerProtocol() const
{
    const TkCore::String *value = find(kUserSessionProtocol);
    return IAccessProtocol::fromName(value ? *value : TkCore::String(kDefaultUserSessionProtocol), true);
}

void Preferences::setUserSessionServerProtocol(int kind)
{
    const TkCore::String name = IAccessProtocol::name(kind);
    store(kUserSessionProtocol, name.isNull() ? TkCore::String("", TkCore::String::EncodingAscii) : name);
}

QString Preferences::getUserSessionServerHost() const
{
    return getText(kUserSessionHost);
}

void Preferences::setUserSessionServerHost(const QString &value)
{
    store(kUserSessionHost, tkStringFromAscii(value));
}

int Preferences::getUserSessionServerPort() const
{
    return getIntDefault(kUserSessionPort, 0);
}

void Preferences::setUserSessionServerPort(int value)
{
    setInt(kUserSessionPort, value);
}

// Protection passwords.

QString Preferences::getPasswordKey(int kind)
{
    switch (kind) {
    case PasswordStartup:
        return QLatin1String(kPasswordKey) + QLatin1String(".startup");
    case PasswordPreference:
        return QLatin1String(kPasswordKey) + QLatin1String(".preference");
    case PasswordExit:
        return QLatin1String(kPasswordKey) + QLatin1String(".exit");
    default:
        return QLatin1String(kPasswordKey);
    }
}

void Preferences::setPasswordHash(const QByteArray &digest, int kind)
{
    const QByteArray hex = digest.toHex();
    store(tkStringFromAscii(getPasswordKey(kind)),
          TkCore::String(hex.constData(), int(hex.size()), TkCore::String::EncodingAscii));
}

void Preferences::setPassword(const QString &text, int kind)
{
    store(tkStringFromAscii(getPasswordKey(kind)), tkStringFromAscii(text));
}

QString Preferences::getPassword(int kind) const
{
    const TkCore::String *value = find(tkStringFromAscii(getPasswordKey(kind)));
    return value ? qStringFromTkString(*value) : QString();
}

QByteArray Preferences::getPasswordHash(int kind) const
{
    const TkCore::String *value = find(tkStringFromAscii(getPasswordKey(kind)));
    if (!value || value->isEmpty())
        return QByteArray();
    return QByteArray::fromHex(QByteArray(value->c_str(), value->length()));
}

bool Preferences::hasPassword(int kind) const
{
    const TkCore::String *value = find(tkStringFromAscii(getPasswordKey(kind)));
    return value && !value->isEmpty();
}

// Accepted certificates and Basic allowances.

QString Preferences::getSecurityPinKey(const QString &host, int port)
{
    return securityKey(kSecurityPinPrefix, host, port);
}

QString Preferences::getBasicOverHttpKey(const QString &host, int port)
{
    return securityKey(kBasicOverHttpPrefix, host, port);
}

QString Preferences::getSecurityPin(const QString &host, int port) const
{
    const QString key = getSecurityPinKey(host, port);
    if (key.isEmpty())
        return QString();
    const TkCore::String *value = find(tkStringFromAscii(key));
    return value && !value->isEmpty() ? qStringFromTkString(*value) : QString();
}

bool Preferences::setSecurityPin(const QString &host, int port, const QString &pin)
{
    const QString key = getSecurityPinKey(host, port);
    if (key.isEmpty())
        return false;
    const TkCore::String keyText = tkStringFromAscii(key);
    if (pin.isEmpty()) {
        const auto it = m_properties.find(keyText);
        if (it != m_properties.end())
            m_properties.remove(it);
        return true;
    }
    const QString digest = pin.startsWith(QLatin1String(kPinPrefix)) ? pin.mid(int(strlen(kPinPrefix))) : pin;
    if (!isBase64Text(digest))
        return false;
    store(keyText, tkStringFromAscii(QLatin1String(kPinPrefix) + digest));
    return true;
}

bool Preferences::isBasicOverHttpAllowed(const QString &host, int port) const
{
    const QString key = getBasicOverHttpKey(host, port);
    if (key.isEmpty())
        return false;
    const TkCore::String *value = find(tkStringFromAscii(key));
    return value && *value == kTrue;
}

bool Preferences::setBasicOverHttpAllowed(const QString &host, int port, bool allowed)
{
    const QString key = getBasicOverHttpKey(host, port);
    if (key.isEmpty())
        return false;
    const TkCore::String keyText = tkStringFromAscii(key);
    if (allowed) {
        store(keyText, TkCore::String(kTrue, TkCore::String::EncodingAscii));
    } else {
        const auto it = m_properties.find(keyText);
        if (it != m_properties.end())
            m_properties.remove(it);
    }
    return true;
}

QList<Preferences::SecurityEntry> Preferences::securityEntries(const char *prefix) const
{
    QList<SecurityEntry> entries;
    const size_t prefixLength = strlen(prefix);
    // Keys are in byte order, so the entries of one prefix stand together.
    for (auto it = m_properties.begin(); it != m_properties.end(); ++it) {
        const std::string_view key = viewOf(it->first);
        if (key.substr(0, prefixLength) != std::string_view(prefix) || it->second.isEmpty())
            continue;
        const std::string_view hostPort = key.substr(prefixLength);
        const size_t colon = hostPort.rfind(':');
        if (colon == std::string_view::npos)
            continue;
        int32_t port = 0;
        if (!WholeNumber::parseInt32(hostPort.substr(colon + 1), &port) || port < 1 || port > kMaxPort)
            continue;
        QString host = QString::fromLatin1(hostPort.data(), qsizetype(colon));
        if (host.startsWith('[') && host.endsWith(']'))
            host = host.mid(1, host.size() - 2);
        // Only what the setters would have written.
        if (securityKey(prefix, host, port) != QString::fromLatin1(key.data(), qsizetype(key.size())))
            continue;
        entries.append(SecurityEntry{host, port, qStringFromTkString(it->second)});
    }
    return entries;
}

QList<Preferences::SecurityEntry> Preferences::getSecurityPins() const
{
    QList<SecurityEntry> entries = securityEntries(kSecurityPinPrefix);
    QList<SecurityEntry> valid;
    for (const SecurityEntry &entry : entries) {
        if (entry.value.startsWith(QLatin1String(kPinPrefix)) && isBase64Text(entry.value.mid(int(strlen(kPinPrefix)))))
            valid.append(entry);
    }
    return valid;
}

QList<Preferences::SecurityEntry> Preferences::getBasicOverHttpAllowances() const
{
    QList<SecurityEntry> entries = securityEntries(kBasicOverHttpPrefix);
    QList<SecurityEntry> allowed;
    for (const SecurityEntry &entry : entries) {
        if (entry.value == QLatin1String(kTrue))
            allowed.append(entry);
    }
    return allowed;
}
