/*
 * Stores the client's settings as text under fixed keys in one property map and converts them to
 * typed values on each access. Setters format a value and pass it to store(); getters fetch the
 * text with find() and decide what an absent, empty or unreadable value means. That decision
 * differs between the "Default" and "Direct" helpers, so switching an accessor from one to the
 * other changes its behaviour for some stored files. Entries for single hosts use keys built from
 * host and port, checked the same way for writing, reading and listing. The methods take no lock
 * themselves, so threads that share an object must lock around them.
 */
#include "model/Preferences.h"

#include "app/paths/AppPaths.h"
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

// Key texts are made once: building them on every call would cost a third
// of an accessor's time.

// Visualization and panels.
const TkCore::String kPrefViewInfos("settings.visualization.viewinfos");
const TkCore::String kPrefSearchPanelVisible("settings.panel.search.visible");
const TkCore::String kPrefSearchPanelWidth("settings.gui.searchpanel.width");
const TkCore::String kPrefSearchView("settings.visualization.search.view");
const TkCore::String kPrefSearchStartupMode("settings.visualization.search.startup.mode");
const TkCore::String kPrefSearchMode("settings.visualization.search.mode");
const TkCore::String kPrefEventProviderVisible("settings.visualization.events.provider.visible");
const TkCore::String kPrefEventFiltersVisible("settings.visualization.events.filters.visible");
const TkCore::String kPrefEventBlocksDisplay("settings.visualization.events.blocks.display");
const TkCore::String kPrefStreamProfileMode("settings.visualization.streamprofile.mode");
const TkCore::String kPrefStreamProfileAdaptive("settings.visualization.streamprofile.adaptive");
const TkCore::String kPrefTimebarCommon("settings.visualization.timebar.common");
const TkCore::String kPrefModeMiniGridViewMode("settings.visualization.modemini.gridview.mode");
const TkCore::String kPrefModeMiniGridViewColumns("settings.visualization.modemini.gridview.columns");
const TkCore::String kPrefModeMiniGridViewRows("settings.visualization.modemini.gridview.rows");
const TkCore::String kPrefFullscreenScreenIdentifier("settings.visualization.fullscreen.screen.identifier.display");

// Start-up, stream list, exports, joystick and miscellaneous.
const TkCore::String kPrefStartupItemsMode("settings.startup.items.mode");
const TkCore::String kPrefStartupItems("settings.startup.items");
const TkCore::String kPrefStartupSingleInstance("settings.startup.singleinstance");
const TkCore::String kPrefStartupFullscreen("settings.startup.fullscreen");
const TkCore::String kPrefStreamListViewMode("settings.streamlist.view.mode");
const TkCore::String kPrefStreamListItemSize("settings.streamlist.item.size");
const TkCore::String kPrefStreamListAreaSizes("settings.streamlist.area.sizes");
const TkCore::String kPrefOverviewGenerate("settings.streamlist.overview.generate");
const TkCore::String kPrefExportsDirectory("settings.exports.directory");
const TkCore::String kPrefJoystickInvertedAxis("settings.joysticks.invertedaxis");
const TkCore::String kPrefQuickAccessLink("settings.miscellaneous.quickaccesslink");

// Video, audio and alarm sound.
const TkCore::String kPrefHwAccelMode("settings.video.hwaccel.mode");
const TkCore::String kPrefFisheyeRendering("settings.videooutput.fisheye.rendering");
const TkCore::String kPrefAudioOutputBufferingTime("settings.audiooutput.buffering.time");
constexpr const char *kPrefVideoInputFormatPrefix = "settings.videoinput.format.";
constexpr const char *kPrefAudioInputFormatPrefix = "settings.audioinput.format.";
constexpr const char *kPrefInputFormatSuffix = ".allowed";
const TkCore::String kPrefAlarmSoundEnable("settings.alarm.sound.enable");
const TkCore::String kPrefAlarmSoundMode("settings.alarm.sound.mode");
const TkCore::String kPrefAlarmSoundFilename("settings.alarm.sound.filename");

// Connections, services and protection.
const TkCore::String kPrefServicePort("settings.service.port");
const TkCore::String kPrefDatabaseHostname("settings.database.hostname");
const TkCore::String kPrefDatabasePort("settings.database.port");
const TkCore::String kPrefDatabaseUsername("settings.database.username");
const TkCore::String kPrefDatabasePassword("settings.database.password");
const TkCore::String kPrefDatabaseName("settings.database.name");
const TkCore::String kPrefDatabaseTls("settings.database.tls");
const TkCore::String kPrefDatabaseTlsCaFile("settings.database.tls.cafile");
const TkCore::String kPrefDatabaseTlsCertFile("settings.database.tls.certfile");
const TkCore::String kPrefDatabaseTlsKeyFile("settings.database.tls.keyfile");
const TkCore::String kPrefScreencastActivated("settings.screencast.activated");
const TkCore::String kPrefScreencastFtpHostname("settings.screencast.ftp.hostname");
const TkCore::String kPrefScreencastFtpPort("settings.screencast.ftp.port");
const TkCore::String kPrefScreencastFtpUsername("settings.screencast.ftp.username");
const TkCore::String kPrefScreencastFtpPassword("settings.screencast.ftp.password");
const TkCore::String kPrefScreencastFtpPath("settings.screencast.ftp.path");
const TkCore::String kPrefMapServiceProtocol("settings.service.map.protocol");
const TkCore::String kPrefMapServiceHost("settings.service.map.host");
const TkCore::String kPrefUserSessionActivated("settings.usersession.activated");
const TkCore::String kPrefUserSessionProtocol("settings.usersession.server.protocol");
const TkCore::String kPrefUserSessionHost("settings.usersession.server.host");
const TkCore::String kPrefUserSessionPort("settings.usersession.server.port");
// Base of the password keys; getPasswordKey() adds a suffix for the kinds that have their own
// entry.
constexpr const char *kPrefPasswordKey = "settings.security.password";
constexpr const char *kPrefSecurityPinPrefix = "security/pin/";
constexpr const char *kPrefBasicOverHttpPrefix = "security/basicOverHttp/";
// Put before each stored pin. setSecurityPin() accepts pins with or without it, and
// getSecurityPins() lists only values that have it.
constexpr const char *kPrefPinPrefix = "sha256//";

// Values of absent keys.
constexpr int kPrefDefaultViewInfos = 863;
constexpr int kPrefDefaultSearchView = 1;
constexpr int kPrefDefaultServicePort = 25001;
constexpr int kPrefDefaultDatabasePort = 3306;
constexpr int kPrefDefaultScreencastFtpPort = 21;
constexpr int kPrefDefaultAudioOutputBufferingTime = 0;
constexpr const char *kPrefDefaultHwAccelMode = "auto";
constexpr const char *kPrefDefaultFisheyeRendering = "QtOpenGL";
constexpr const char *kPrefDefaultUserSessionProtocol = "http";

// Texts of the enumerations, indexed by their numbers.
constexpr std::array<const char *, 6> kPrefHwAccelModeNames = {"none",       "auto",     "vdpau",
                                                               "directdraw", "direct2d", "direct3d11"};
// The order in which a stored mode is recognised.
constexpr std::array<int, 6> kPrefHwAccelReadOrder = {1, 0, 2, 3, 4, 5};
// The position is the mode's number, so a new name may only be added at the end.
constexpr std::array<const char *, 2> kPrefFisheyeModeNames = {"Qt", "QtOpenGL"};
constexpr const char *kPrefOverviewAlways = "always";
constexpr const char *kPrefOverviewIfEmpty = "if_empty";
constexpr const char *kPrefTrue = "true";
constexpr const char *kPrefFalse = "false";
constexpr char kPrefAreaSizeSeparator = ';';
constexpr int kPrefMaxPort = 65535;

// The view points into the String, which must outlive it. A null String becomes an empty view, so
// its c_str() is not used.
std::string_view prefViewOf(const TkCore::String &text)
{
    return text.isNull() ? std::string_view() : std::string_view(text.c_str(), size_t(text.length()));
}

TkCore::String prefAsciiNumber(int value)
{
    // Room enough for the longest int, "-2147483648" with 11 characters. to_chars() writes no
    // closing zero, which is why the length is passed on.
    char buffer[16];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    return TkCore::String(buffer, int(res.ptr - buffer), TkCore::String::EncodingAscii);
}

// The host as it goes into a security key: lower case, an IPv6 address in
// brackets; empty when it holds anything a key text cannot carry unchanged.
QString prefSecurityHostText(const QString &host)
{
    // Lower case makes "Cam-1" and "cam-1" share one entry, and lets the checks below test small
    // letters only.
    QString text = host.toLower();
    // Brackets are removed before the check and put back only for IPv6, so an address gives the
    // same key with or without them.
    if (text.startsWith('[') && text.endsWith(']'))
        text = text.mid(1, text.size() - 2);
    if (text.isEmpty())
        return QString();
    // A colon decides which characters are allowed. A host given with its port, such as "cam:80",
    // is thus checked as IPv6 and refused at the "m".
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

// Joins prefix, host and port: "Cam-1" and 443 with the pin prefix give "security/pin/cam-1:443".
// A refused host or a port outside 1 to 65535 gives a null text, which callers must test before
// they use it as a key.
QString prefSecurityKey(const char *prefix, const QString &host, int port)
{
    const QString hostText = prefSecurityHostText(host);
    if (hostText.isEmpty() || port < 1 || port > kPrefMaxPort)
        return QString();
    return QLatin1String(prefix) + hostText + ':' + QString::number(port);
}

// Checks the alphabet only, not the length or where "=" stands. An empty text is refused.
bool prefIsBase64Text(const QString &text)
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

// The lock base is built anew, so a copy has its own lock and does not take over the state of the
// source's. Both the values and the acceleration lock mark are copied.
Preferences::Preferences(const Preferences &other)
    : QReadWriteLockable(), m_properties(other.m_properties), m_hwAccelModeLocked(other.m_hwAccelModeLocked)
{
}

// Replaces values and acceleration lock mark but leaves the lock base alone, since it belongs to
// this object and may be held during the call.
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

// The clone is a separate set of values: setters called on it do not change this object.
QSharedPointer<Preferences> Preferences::clone() const
{
    return QSharedPointer<Preferences>(new Preferences(*this));
}

// A null source leaves the present values in place.
void Preferences::copyFrom(const QSharedPointer<Preferences> &other)
{
    if (other)
        *this = *other;
}

// Replaces the whole map, so keys that are not in the new one are gone. A set acceleration lock
// does not prevent this, because only setHwAccelMode() looks at it.
void Preferences::setProperties(const TkCore::Properties &properties)
{
    if (&properties != &m_properties)
        m_properties = properties;
}

// Afterwards each getter answers as for an absent key. The acceleration lock mark stays as it was.
void Preferences::clear()
{
    m_properties.clear();
}

// Writes any key without checking the value, so a typed getter may later find text it cannot read.
void Preferences::setValue(const QString &key, const QString &value)
{
    store(tkStringFromUtf8(key), tkStringFromUtf8(value));
}

void Preferences::setRawValue(const TkCore::String &key, const TkCore::String &value)
{
    store(key, value);
}

// Only the text "true" counts; an absent key or any other text gives false.
bool Preferences::getBoolValue(const QString &key) const
{
    const TkCore::String *value = find(tkStringFromLatin1(key));
    return value && *value == kPrefTrue;
}

// Returns a pointer into the map, or null for an absent key. Use it at once and do not hold it
// across a call that changes the properties.
const TkCore::String *Preferences::find(const TkCore::String &key) const
{
    const auto it = m_properties.find(key);
    return it == m_properties.end() ? nullptr : &it->second;
}

void Preferences::store(const TkCore::String &key, const TkCore::String &value)
{
    // A null key would sort before every other and never be written back.
    if (key.isNull())
        return;
    // Adds the key or overwrites its value.
    m_properties[key] = value;
}

// The default stands in for an absent or empty value only. Text that is no number gives -1
// instead: with default 863, an empty value reads as 863 but "abc" as -1.
int Preferences::getIntDefault(const TkCore::String &key, int defaultValue) const
{
    const TkCore::String *value = find(key);
    if (!value || value->isEmpty())
        return defaultValue;
    int32_t result = -1;
    return WholeNumber::parseInt32(prefViewOf(*value), &result) ? result : -1;
}

// For settings without a default: absent and unreadable both read as -1, so callers must be ready
// for that number.
int Preferences::getIntDirect(const TkCore::String &key) const
{
    const TkCore::String *value = find(key);
    int32_t result = -1;
    if (!value || !WholeNumber::parseInt32(prefViewOf(*value), &result))
        return -1;
    return result;
}

// An empty value counts as absent here. Any other text but "true" is false, even when the default
// is true.
bool Preferences::getBoolDefault(const TkCore::String &key, bool defaultValue) const
{
    const TkCore::String *value = find(key);
    if (!value || value->isEmpty())
        return defaultValue;
    return *value == kPrefTrue;
}

// Only an absent key gives absentValue. A key that is present but empty reads as false, where
// getBoolDefault() would return its default.
bool Preferences::getBoolDirect(const TkCore::String &key, bool absentValue) const
{
    const TkCore::String *value = find(key);
    if (!value)
        return absentValue;
    return *value == kPrefTrue;
}

// An absent key gives a null QString.
QString Preferences::getText(const TkCore::String &key) const
{
    const TkCore::String *value = find(key);
    if (!value)
        return QString();
    return qStringFromTkString(*value);
}

// No range check: the number is stored as given, and a setting with limits must be checked by the
// caller.
void Preferences::setInt(const TkCore::String &key, int value)
{
    store(key, prefAsciiNumber(value));
}

void Preferences::setBool(const TkCore::String &key, bool value)
{
    store(key, TkCore::String(value ? kPrefTrue : kPrefFalse, TkCore::String::EncodingAscii));
}

void Preferences::setText(const TkCore::String &key, const QString &value)
{
    store(key, tkStringFromUtf8(value));
}

// Visualization and panels.

int Preferences::getViewInfos() const
{
    // An unreadable value gives -1 here, not the default.
    return getIntDefault(kPrefViewInfos, kPrefDefaultViewInfos);
}

void Preferences::setViewInfos(int value)
{
    setInt(kPrefViewInfos, value);
}

// False only when 0 is stored: an absent key yields the non-zero default, and an unreadable value
// yields -1.
bool Preferences::hasViewInfos() const
{
    return getViewInfos() != 0;
}

bool Preferences::isSearchPanelVisible() const
{
    return getBoolDefault(kPrefSearchPanelVisible, false);
}

void Preferences::setSearchPanelVisible(bool value)
{
    setBool(kPrefSearchPanelVisible, value);
}

int Preferences::getSearchPanelWidth() const
{
    return getIntDefault(kPrefSearchPanelWidth, 0);
}

void Preferences::setSearchPanelWidth(int value)
{
    setInt(kPrefSearchPanelWidth, value);
}

int Preferences::getSearchView() const
{
    return getIntDefault(kPrefSearchView, kPrefDefaultSearchView);
}

void Preferences::setSearchView(int value)
{
    setInt(kPrefSearchView, value);
}

// Returns -1 as long as no mode was stored.
int Preferences::getSearchStartupMode() const
{
    return getIntDirect(kPrefSearchStartupMode);
}

void Preferences::setSearchStartupMode(int value)
{
    setInt(kPrefSearchStartupMode, value);
}

int Preferences::getSearchMode() const
{
    return getIntDirect(kPrefSearchMode);
}

void Preferences::setSearchMode(int value)
{
    setInt(kPrefSearchMode, value);
}

bool Preferences::isEventProviderVisible() const
{
    return getBoolDirect(kPrefEventProviderVisible, false);
}

void Preferences::setEventProviderVisible(bool value)
{
    setBool(kPrefEventProviderVisible, value);
}

// The filters are shown until "false" or another text is stored, while the provider and the event
// blocks stay hidden until "true" is.
bool Preferences::isEventFiltersVisible() const
{
    return getBoolDirect(kPrefEventFiltersVisible, true);
}

void Preferences::setEventFiltersVisible(bool value)
{
    setBool(kPrefEventFiltersVisible, value);
}

bool Preferences::isEventBlocksDisplayed() const
{
    return getBoolDirect(kPrefEventBlocksDisplay, false);
}

void Preferences::setEventBlocksDisplayed(bool value)
{
    setBool(kPrefEventBlocksDisplay, value);
}

int Preferences::getStreamProfileMode() const
{
    return getIntDefault(kPrefStreamProfileMode, 0);
}

void Preferences::setStreamProfileMode(int value)
{
    setInt(kPrefStreamProfileMode, value);
}

// True for an absent key as well; hasStreamProfileAdaptive() tells that case from a stored "true".
bool Preferences::isStreamProfileAdaptive() const
{
    return getBoolDirect(kPrefStreamProfileAdaptive, true);
}

// Tests only that the key is there; its value may be anything, even empty.
bool Preferences::hasStreamProfileAdaptive() const
{
    return find(kPrefStreamProfileAdaptive) != nullptr;
}

// The pointer belongs to the file's key constant, so the caller must not free it.
const char *Preferences::streamProfileAdaptiveKey()
{
    return kPrefStreamProfileAdaptive.c_str();
}

void Preferences::setStreamProfileAdaptive(bool value)
{
    setBool(kPrefStreamProfileAdaptive, value);
}

bool Preferences::isTimebarCommon() const
{
    return getBoolDirect(kPrefTimebarCommon, false);
}

void Preferences::setTimebarCommon(bool value)
{
    setBool(kPrefTimebarCommon, value);
}

int Preferences::getModeMiniGridViewMode() const
{
    return getIntDefault(kPrefModeMiniGridViewMode, 0);
}

void Preferences::setModeMiniGridViewMode(int value)
{
    setInt(kPrefModeMiniGridViewMode, value);
}

int Preferences::getModeMiniGridViewColumns() const
{
    return getIntDefault(kPrefModeMiniGridViewColumns, 0);
}

void Preferences::setModeMiniGridViewColumns(int value)
{
    setInt(kPrefModeMiniGridViewColumns, value);
}

int Preferences::getModeMiniGridViewRows() const
{
    return getIntDefault(kPrefModeMiniGridViewRows, 0);
}

void Preferences::setModeMiniGridViewRows(int value)
{
    setInt(kPrefModeMiniGridViewRows, value);
}

bool Preferences::isFullscreenScreenIdentifierDisplayed() const
{
    return getBoolDefault(kPrefFullscreenScreenIdentifier, false);
}

void Preferences::setFullscreenScreenIdentifierDisplayed(bool value)
{
    setBool(kPrefFullscreenScreenIdentifier, value);
}

// Start-up, stream list, exports, joystick and miscellaneous.

int Preferences::getStartupItemsMode() const
{
    // An absent mode reads as -1, not as mode 0.
    return getIntDirect(kPrefStartupItemsMode);
}

void Preferences::setStartupItemsMode(int value)
{
    setInt(kPrefStartupItemsMode, value);
}

// An absent key gives a default-made identifier without parsing. A stored text, even an empty one,
// goes through fromString(), the counterpart of the toString() used by the setter.
QMediaItemsIdentifier Preferences::getStartupItems() const
{
    const TkCore::String *value = find(kPrefStartupItems);
    if (!value)
        return QMediaItemsIdentifier();
    return QMediaItemsIdentifier::fromString(qStringFromTkString(*value));
}

void Preferences::setStartupItems(const QMediaItemsIdentifier &items)
{
    setText(kPrefStartupItems, items.toString());
}

// On until something other than "true" is stored.
bool Preferences::isStartupSingleInstance() const
{
    return getBoolDirect(kPrefStartupSingleInstance, true);
}

void Preferences::setStartupSingleInstance(bool value)
{
    setBool(kPrefStartupSingleInstance, value);
}

bool Preferences::isStartupFullscreen() const
{
    return getBoolDirect(kPrefStartupFullscreen, false);
}

void Preferences::setStartupFullscreen(bool value)
{
    setBool(kPrefStartupFullscreen, value);
}

int Preferences::getStreamListViewMode() const
{
    return getIntDefault(kPrefStreamListViewMode, 0);
}

void Preferences::setStreamListViewMode(int value)
{
    setInt(kPrefStreamListViewMode, value);
}

int Preferences::getStreamListItemSize() const
{
    return getIntDefault(kPrefStreamListItemSize, 0);
}

void Preferences::setStreamListItemSize(int value)
{
    setInt(kPrefStreamListItemSize, value);
}

// Splits the text at ";". Empty fields are dropped, while a field that is no number stays as -1 so
// that the sizes after it keep their place: "200;;300" gives 200, 300 and "200;x;300" gives 200,
// -1, 300.
QList<int> Preferences::getStreamListAreaSizes() const
{
    QList<int> sizes;
    const TkCore::String *value = find(kPrefStreamListAreaSizes);
    if (!value)
        return sizes;
    const std::string_view text = prefViewOf(*value);
    size_t start = 0;
    // "<=" lets the loop handle an end of text right after a separator. The last field sets end to
    // the size, so start becomes size + 1 and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find(kPrefAreaSizeSeparator, start);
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

// Puts separators between the numbers and none at the end: 200 and 300 become "200;300". An empty
// list is stored too and reads back as an empty list.
void Preferences::setStreamListAreaSizes(const QList<int> &sizes)
{
    TkCore::String text("", TkCore::String::EncodingAscii);
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (i > 0)
            text += kPrefAreaSizeSeparator;
        text += prefAsciiNumber(sizes[i]);
    }
    store(kPrefStreamListAreaSizes, text);
}

// Only the text "if_empty" switches this off; absent, empty and unknown values all mean always.
bool Preferences::isOverviewGenerateAlways() const
{
    const TkCore::String *value = find(kPrefOverviewGenerate);
    return !(value && *value == kPrefOverviewIfEmpty);
}

void Preferences::setOverviewGenerateAlways(bool value)
{
    store(kPrefOverviewGenerate,
          TkCore::String(value ? kPrefOverviewAlways : kPrefOverviewIfEmpty, TkCore::String::EncodingAscii));
}

QDir Preferences::getExportsDirectory() const
{
    // An empty text names no folder: QDir would take it as the working
    // directory and exports would land wherever the program was started.
    const TkCore::String *value = find(kPrefExportsDirectory);
    if (!value || value->isEmpty())
        return getExportDirectory();
    return QDir(qStringFromTkString(*value));
}

void Preferences::setExportsDirectory(const QDir &directory)
{
    // path() keeps a relative path relative, so such a folder is later resolved against the
    // working directory of that time.
    setText(kPrefExportsDirectory, directory.path());
}

bool Preferences::isJoystickAxisInverted() const
{
    return getBoolDirect(kPrefJoystickInvertedAxis, false);
}

void Preferences::setJoystickAxisInverted(bool value)
{
    setBool(kPrefJoystickInvertedAxis, value);
}

QString Preferences::getQuickAccessLink() const
{
    return getText(kPrefQuickAccessLink);
}

void Preferences::setQuickAccessLink(const QString &value)
{
    setText(kPrefQuickAccessLink, value);
}

// Video, audio and alarm sound.

int Preferences::getHwAccelMode() const
{
    const TkCore::String *value = find(kPrefHwAccelMode);
    const TkCore::String text = value ? *value : TkCore::String(kPrefDefaultHwAccelMode);
    for (int mode : kPrefHwAccelReadOrder) {
        if (text == kPrefHwAccelModeNames[size_t(mode)])
            return mode;
    }
    TkCore::logWarning("[preferences] Unknown acceleration mode, falling back to auto");
    return HwAccelAuto;
}

void Preferences::setHwAccelMode(int mode)
{
    // While the mode is locked the request is dropped without notice, and getHwAccelMode() goes on
    // returning the stored mode.
    if (m_hwAccelModeLocked)
        return;
    // Guards the array access below. A number outside 0 to 5 is stored as "auto".
    const bool known = mode >= 0 && mode < int(kPrefHwAccelModeNames.size());
    store(kPrefHwAccelMode, TkCore::String(known ? kPrefHwAccelModeNames[size_t(mode)] : kPrefDefaultHwAccelMode,
                                           TkCore::String::EncodingAscii));
}

// The position of the matching name is the mode. An absent key reads as "QtOpenGL" quietly; any
// text that is neither name leads to the same mode with a warning.
int Preferences::getFisheyeRenderingMode() const
{
    const TkCore::String *value = find(kPrefFisheyeRendering);
    const TkCore::String text = value ? *value : TkCore::String(kPrefDefaultFisheyeRendering);
    for (size_t mode = 0; mode < kPrefFisheyeModeNames.size(); ++mode) {
        if (text == kPrefFisheyeModeNames[mode])
            return int(mode);
    }
    TkCore::logWarning("[preferences] Unknown fisheye optimization mode, falling back to QtOpenGL");
    return FisheyeQtOpenGL;
}

void Preferences::setFisheyeRenderingMode(int mode)
{
    // Any number other than FisheyeQt is stored as "QtOpenGL".
    const char *name = mode == FisheyeQt ? kPrefFisheyeModeNames[0] : kPrefFisheyeModeNames[1];
    store(kPrefFisheyeRendering, TkCore::String(name, TkCore::String::EncodingAscii));
}

int Preferences::getAudioOutputBufferingTime() const
{
    // The absent case is handled here because getIntDirect() would answer -1 for it. A value that
    // is present but unreadable still gives -1, so the two cases can be told apart.
    if (!find(kPrefAudioOutputBufferingTime))
        return kPrefDefaultAudioOutputBufferingTime;
    return getIntDirect(kPrefAudioOutputBufferingTime);
}

void Preferences::setAudioOutputBufferingTime(int value)
{
    setInt(kPrefAudioOutputBufferingTime, value);
}

// The format is put into the key in lower case, so "H264" looks up
// "settings.videoinput.format.h264.allowed". A format without an entry is not allowed, and entries
// must be written with lower-case keys to be found.
bool Preferences::isVideoInputFormatAllowed(const QString &format) const
{
    const QString key =
        QLatin1String(kPrefVideoInputFormatPrefix) + format.toLower() + QLatin1String(kPrefInputFormatSuffix);
    const TkCore::String *value = find(tkStringFromLatin1(key));
    return value && !value->isEmpty() && *value == kPrefTrue;
}

// Works like the video check under the audio prefix, so allowing a format for video says nothing
// about audio.
bool Preferences::isAudioInputFormatAllowed(const QString &format) const
{
    const QString key =
        QLatin1String(kPrefAudioInputFormatPrefix) + format.toLower() + QLatin1String(kPrefInputFormatSuffix);
    const TkCore::String *value = find(tkStringFromLatin1(key));
    return value && !value->isEmpty() && *value == kPrefTrue;
}

bool Preferences::isAlarmSoundEnabled() const
{
    return getBoolDefault(kPrefAlarmSoundEnable, false);
}

void Preferences::setAlarmSoundEnabled(bool value)
{
    setBool(kPrefAlarmSoundEnable, value);
}

// Returns -1 when no mode is stored or the text is no number.
int Preferences::getAlarmSoundMode() const
{
    return getIntDirect(kPrefAlarmSoundMode);
}

void Preferences::setAlarmSoundMode(int value)
{
    setInt(kPrefAlarmSoundMode, value);
}

QString Preferences::getAlarmSoundFilename() const
{
    return getText(kPrefAlarmSoundFilename);
}

void Preferences::setAlarmSoundFilename(const QString &value)
{
    setText(kPrefAlarmSoundFilename, value);
}

// Connections and services.

int Preferences::getServicePort() const
{
    // The default port covers an absent or empty value; unreadable text gives -1, which a caller
    // must not take for a port.
    return getIntDefault(kPrefServicePort, kPrefDefaultServicePort);
}

void Preferences::setServicePort(int value)
{
    setInt(kPrefServicePort, value);
}

QString Preferences::getDatabaseHostname() const
{
    return getText(kPrefDatabaseHostname);
}

void Preferences::setDatabaseHostname(const QString &value)
{
    setText(kPrefDatabaseHostname, value);
}

// Same rule as the service port: default 3306 for absent or empty, -1 for unreadable text.
int Preferences::getDatabasePort() const
{
    return getIntDefault(kPrefDatabasePort, kPrefDefaultDatabasePort);
}

void Preferences::setDatabasePort(int value)
{
    setInt(kPrefDatabasePort, value);
}

QString Preferences::getDatabaseUsername() const
{
    return getText(kPrefDatabaseUsername);
}

void Preferences::setDatabaseUsername(const QString &value)
{
    setText(kPrefDatabaseUsername, value);
}

QString Preferences::getDatabasePassword() const
{
    return getText(kPrefDatabasePassword);
}

void Preferences::setDatabasePassword(const QString &value)
{
    setText(kPrefDatabasePassword, value);
}

QString Preferences::getDatabaseName() const
{
    return getText(kPrefDatabaseName);
}

void Preferences::setDatabaseName(const QString &value)
{
    setText(kPrefDatabaseName, value);
}

// Off unless "true" is stored. The certificate and key file settings are kept independently and
// stay stored when this is switched off.
bool Preferences::isDatabaseTlsUsed() const
{
    return getBoolDefault(kPrefDatabaseTls, false);
}

void Preferences::setDatabaseTlsUsed(bool value)
{
    setBool(kPrefDatabaseTls, value);
}

QString Preferences::getDatabaseTlsCaFile() const
{
    return getText(kPrefDatabaseTlsCaFile);
}

void Preferences::setDatabaseTlsCaFile(const QString &value)
{
    setText(kPrefDatabaseTlsCaFile, value);
}

QString Preferences::getDatabaseTlsCertFile() const
{
    return getText(kPrefDatabaseTlsCertFile);
}

void Preferences::setDatabaseTlsCertFile(const QString &value)
{
    setText(kPrefDatabaseTlsCertFile, value);
}

QString Preferences::getDatabaseTlsKeyFile() const
{
    return getText(kPrefDatabaseTlsKeyFile);
}

void Preferences::setDatabaseTlsKeyFile(const QString &value)
{
    setText(kPrefDatabaseTlsKeyFile, value);
}

// On when the key is absent, unlike the user session, which has to be switched on.
bool Preferences::isScreencastActivated() const
{
    return getBoolDirect(kPrefScreencastActivated, true);
}

void Preferences::setScreencastActivated(bool value)
{
    setBool(kPrefScreencastActivated, value);
}

QString Preferences::getScreencastFtpHostname() const
{
    return getText(kPrefScreencastFtpHostname);
}

void Preferences::setScreencastFtpHostname(const QString &value)
{
    setText(kPrefScreencastFtpHostname, value);
}

// Port 21 applies when nothing or an empty text is stored.
int Preferences::getScreencastFtpPort() const
{
    return getIntDefault(kPrefScreencastFtpPort, kPrefDefaultScreencastFtpPort);
}

void Preferences::setScreencastFtpPort(int value)
{
    setInt(kPrefScreencastFtpPort, value);
}

QString Preferences::getScreencastFtpUsername() const
{
    return getText(kPrefScreencastFtpUsername);
}

void Preferences::setScreencastFtpUsername(const QString &value)
{
    setText(kPrefScreencastFtpUsername, value);
}

QString Preferences::getScreencastFtpPassword() const
{
    return getText(kPrefScreencastFtpPassword);
}

void Preferences::setScreencastFtpPassword(const QString &value)
{
    setText(kPrefScreencastFtpPassword, value);
}

QString Preferences::getScreencastFtpPath() const
{
    return getText(kPrefScreencastFtpPath);
}

void Preferences::setScreencastFtpPath(const QString &value)
{
    setText(kPrefScreencastFtpPath, value);
}

QString Preferences::getMapServiceProtocol() const
{
    return getText(kPrefMapServiceProtocol);
}

void Preferences::setMapServiceProtocol(const QString &value)
{
    setText(kPrefMapServiceProtocol, value);
}

QString Preferences::getMapServiceHost() const
{
    return getText(kPrefMapServiceHost);
}

void Preferences::setMapServiceHost(const QString &value)
{
    setText(kPrefMapServiceHost, value);
}

// An absent or empty value means not activated.
bool Preferences::isUserSessionActivated() const
{
    return getBoolDefault(kPrefUserSessionActivated, false);
}

void Preferences::setUserSessionActivated(bool value)
{
    setBool(kPrefUserSessionActivated, value);
}

// An absent key is read as "http". A key that is present is passed on as it is, even when empty,
// so the default does not apply to it.
int Preferences::getUserSessionServerProtocol() const
{
    const TkCore::String *value = find(kPrefUserSessionProtocol);
    return IAccessProtocol::fromName(value ? *value : TkCore::String(kPrefDefaultUserSessionProtocol), true);
}

void Preferences::setUserSessionServerProtocol(int kind)
{
    const TkCore::String name = IAccessProtocol::name(kind);
    // A kind without a name is stored as empty text instead of a null String. The key then exists,
    // so the getter does not fall back to "http".
    store(kPrefUserSessionProtocol, name.isNull() ? TkCore::String("", TkCore::String::EncodingAscii) : name);
}

QString Preferences::getUserSessionServerHost() const
{
    return getText(kPrefUserSessionHost);
}

void Preferences::setUserSessionServerHost(const QString &value)
{
    // Stored through the ASCII conversion, whereas setText() would store UTF-8.
    store(kPrefUserSessionHost, tkStringFromAscii(value));
}

int Preferences::getUserSessionServerPort() const
{
    // 0 stands for a port that has not been set.
    return getIntDefault(kPrefUserSessionPort, 0);
}

void Preferences::setUserSessionServerPort(int value)
{
    setInt(kPrefUserSessionPort, value);
}

// Protection passwords.

QString Preferences::getPasswordKey(int kind)
{
    switch (kind) {
    case PasswordStartup:
        return QLatin1String(kPrefPasswordKey) + QLatin1String(".startup");
    case PasswordPreference:
        return QLatin1String(kPrefPasswordKey) + QLatin1String(".preference");
    case PasswordExit:
        return QLatin1String(kPrefPasswordKey) + QLatin1String(".exit");
    default:
        return QLatin1String(kPrefPasswordKey);
    }
}

// Stores the digest as hex text, two characters per byte, so 32 bytes become 64 characters. It
// uses the same key as setPassword(), so the later of the two calls replaces the value of the
// earlier.
void Preferences::setPasswordHash(const QByteArray &digest, int kind)
{
    const QByteArray hex = digest.toHex();
    store(tkStringFromAscii(getPasswordKey(kind)),
          TkCore::String(hex.constData(), int(hex.size()), TkCore::String::EncodingAscii));
}

// Stores the text as given, without hashing it. Code that compares digests must use
// setPasswordHash() instead.
void Preferences::setPassword(const QString &text, int kind)
{
    store(tkStringFromAscii(getPasswordKey(kind)), tkStringFromAscii(text));
}

// Returns the stored text itself, which is the hex form if the entry was written by
// setPasswordHash().
QString Preferences::getPassword(int kind) const
{
    const TkCore::String *value = find(tkStringFromAscii(getPasswordKey(kind)));
    return value ? qStringFromTkString(*value) : QString();
}

// Turns the hex text back into the bytes given to setPasswordHash(). An absent or empty entry
// gives an empty array, so test for that before comparing digests.
QByteArray Preferences::getPasswordHash(int kind) const
{
    const TkCore::String *value = find(tkStringFromAscii(getPasswordKey(kind)));
    if (!value || value->isEmpty())
        return QByteArray();
    return QByteArray::fromHex(QByteArray(value->c_str(), value->length()));
}

// An empty entry counts as no password, so a key that is merely present does not switch the
// protection on.
bool Preferences::hasPassword(int kind) const
{
    const TkCore::String *value = find(tkStringFromAscii(getPasswordKey(kind)));
    return value && !value->isEmpty();
}

// Accepted certificates and Basic allowances.

QString Preferences::getSecurityPinKey(const QString &host, int port)
{
    return prefSecurityKey(kPrefSecurityPinPrefix, host, port);
}

QString Preferences::getBasicOverHttpKey(const QString &host, int port)
{
    return prefSecurityKey(kPrefBasicOverHttpPrefix, host, port);
}

// Returns the pin with its "sha256//" prefix. Null means that the host or port is unusable or that
// nothing is stored; the value is not checked here, as getSecurityPins() does for its list.
QString Preferences::getSecurityPin(const QString &host, int port) const
{
    const QString key = getSecurityPinKey(host, port);
    if (key.isEmpty())
        return QString();
    const TkCore::String *value = find(tkStringFromAscii(key));
    return value && !value->isEmpty() ? qStringFromTkString(*value) : QString();
}

// Returns false, with nothing changed, when the host, the port or the pin is unusable. An empty
// pin removes the entry and succeeds even if there was none.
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
    // The prefix is cut off and added again below, so both spellings of a pin are stored alike. A
    // pin made of the prefix alone leaves an empty digest and is refused.
    const QString digest = pin.startsWith(QLatin1String(kPrefPinPrefix)) ? pin.mid(int(strlen(kPrefPinPrefix))) : pin;
    if (!prefIsBase64Text(digest))
        return false;
    store(keyText, tkStringFromAscii(QLatin1String(kPrefPinPrefix) + digest));
    return true;
}

// Needs an entry with exactly "true" for this host and port; allowing one port does not cover
// another port of the same host.
bool Preferences::isBasicOverHttpAllowed(const QString &host, int port) const
{
    const QString key = getBasicOverHttpKey(host, port);
    if (key.isEmpty())
        return false;
    const TkCore::String *value = find(tkStringFromAscii(key));
    return value && *value == kPrefTrue;
}

// Withdrawing the permission removes the entry instead of storing "false", so the map holds no
// leftovers for hosts that are not allowed. The result tells whether host and port were usable,
// not whether anything changed.
bool Preferences::setBasicOverHttpAllowed(const QString &host, int port, bool allowed)
{
    const QString key = getBasicOverHttpKey(host, port);
    if (key.isEmpty())
        return false;
    const TkCore::String keyText = tkStringFromAscii(key);
    if (allowed) {
        store(keyText, TkCore::String(kPrefTrue, TkCore::String::EncodingAscii));
    } else {
        const auto it = m_properties.find(keyText);
        if (it != m_properties.end())
            m_properties.remove(it);
    }
    return true;
}

// Lists the entries under one prefix with host and port taken back out of the key. Keys that do
// not fit are skipped without notice, so one bad entry does not hide the others. The values are
// not judged here; the two callers filter them.
QList<Preferences::SecurityEntry> Preferences::securityEntries(const char *prefix) const
{
    QList<SecurityEntry> entries;
    const size_t prefixLength = strlen(prefix);
    // Keys are in byte order, so the entries of one prefix stand together.
    for (auto it = m_properties.begin(); it != m_properties.end(); ++it) {
        const std::string_view key = prefViewOf(it->first);
        if (key.substr(0, prefixLength) != std::string_view(prefix) || it->second.isEmpty())
            continue;
        const std::string_view hostPort = key.substr(prefixLength);
        // Searches from the end because an IPv6 host holds colons itself. In "cam-1:443" the colon
        // is at 5, which gives host "cam-1" and port 443.
        const size_t colon = hostPort.rfind(':');
        if (colon == std::string_view::npos)
            continue;
        int32_t port = 0;
        if (!WholeNumber::parseInt32(hostPort.substr(colon + 1), &port) || port < 1 || port > kPrefMaxPort)
            continue;
        // The entry shows an IPv6 host without brackets. prefSecurityKey() puts them back, so the
        // rebuilt key can be compared with the stored one; a key with capital letters fails this
        // test.
        QString host = QString::fromLatin1(hostPort.data(), qsizetype(colon));
        if (host.startsWith('[') && host.endsWith(']'))
            host = host.mid(1, host.size() - 2);
        // Only what the setters would have written.
        if (prefSecurityKey(prefix, host, port) != QString::fromLatin1(key.data(), qsizetype(key.size())))
            continue;
        entries.append(SecurityEntry{host, port, qStringFromTkString(it->second)});
    }
    return entries;
}

// Keeps only values with the prefix and a non-empty Base64 text after it. Entries written by other
// means, such as setRawValue(), may therefore be stored and yet not appear here.
QList<Preferences::SecurityEntry> Preferences::getSecurityPins() const
{
    QList<SecurityEntry> entries = securityEntries(kPrefSecurityPinPrefix);
    QList<SecurityEntry> valid;
    for (const SecurityEntry &entry : entries) {
        if (entry.value.startsWith(QLatin1String(kPrefPinPrefix)) &&
            prefIsBase64Text(entry.value.mid(int(strlen(kPrefPinPrefix)))))
            valid.append(entry);
    }
    return valid;
}

// Applies the same test as isBasicOverHttpAllowed(), so a listed host is one that method would
// accept. An entry with another text, such as "false", is left out.
QList<Preferences::SecurityEntry> Preferences::getBasicOverHttpAllowances() const
{
    QList<SecurityEntry> entries = securityEntries(kPrefBasicOverHttpPrefix);
    QList<SecurityEntry> allowed;
    for (const SecurityEntry &entry : entries) {
        if (entry.value == QLatin1String(kPrefTrue))
            allowed.append(entry);
    }
    return allowed;
}
