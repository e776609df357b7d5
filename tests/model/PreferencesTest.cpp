// The preferences store: generic operations, accessor families, keys and
// defaults, text tags, the configuration-file text, passwords, enumerations,
// accepted certificates and the locking discipline.
#include "model/Preferences.h"
#include "app/paths/AppPaths.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Log.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace PreferencesTest
{

// Tags the text as ASCII explicitly, so checks on the tag do not depend on the default of the
// string class.
TkCore::String ascii(const char *text)
{
    return TkCore::String(text, TkCore::String::EncodingAscii);
}

// The stored value of a key, or nullopt when absent.
std::optional<std::string> stored(const Preferences &prefs, const char *key)
{
    // Looks in the map itself and not through an accessor, so defaults cannot hide a missing key.
    // A null character pointer becomes "", since building a std::string from null is undefined;
    // nullopt is left to mean that the key is absent.
    const auto it = prefs.getProperties().find(ascii(key));
    if (it == prefs.getProperties().end())
        return std::nullopt;
    return std::string(it->second.c_str() ? it->second.c_str() : "");
}

// Gives the encoding tag of the stored value, with -1 for an absent key.
int storedTag(const Preferences &prefs, const char *key)
{
    const auto it = prefs.getProperties().find(ascii(key));
    return it == prefs.getProperties().end() ? -1 : it->second.encoding();
}

// Keeps the map's own iteration order, so comparing the result checks which keys exist and how
// they are sorted.
std::vector<std::string> keysOf(const Preferences &prefs)
{
    std::vector<std::string> keys;
    for (const auto &pair : prefs.getProperties())
        keys.emplace_back(pair.first.c_str());
    return keys;
}

// Generic operations

TEST(PreferencesStore, CreateGivesAnEmptyUnlockedStore)
{
    const auto prefs = Preferences::create();
    EXPECT_TRUE(prefs->getProperties().isEmpty());
    EXPECT_FALSE(prefs->isHwAccelModeLocked());
}

// Changing the clone's port to 5000 must leave 4000 in the original, which shows that the two do
// not share one map.
TEST(PreferencesStore, CloneCopiesTheMapAndTheFlagIndependently)
{
    const auto prefs = Preferences::create();
    prefs->setServicePort(4000);
    prefs->setHwAccelModeLocked(true);
    const auto copy = prefs->clone();
    EXPECT_EQ(copy->getServicePort(), 4000);
    EXPECT_TRUE(copy->isHwAccelModeLocked());
    copy->setServicePort(5000);
    EXPECT_EQ(prefs->getServicePort(), 4000);
}

// The lock flag is state of the object and not an entry of the map. Whole-object copies carry it
// along; operations that replace just the map do not touch it.
TEST(PreferencesStore, FlagTravelsWithWholeCopiesButNotWithMapReplacements)
{
    const auto locked = Preferences::create();
    locked->setHwAccelModeLocked(true);
    locked->setServicePort(1);

    // copyFrom of an unlocked instance clears the flag.
    const auto unlocked = Preferences::create();
    unlocked->setDatabasePort(2);
    // The source has one other key and no lock. Afterwards the service port is gone from the
    // target, so copyFrom replaces the contents and does not merge them.
    locked->copyFrom(unlocked);
    EXPECT_FALSE(locked->isHwAccelModeLocked());
    EXPECT_EQ(keysOf(*locked), std::vector<std::string>{"settings.database.port"});

    // clear and setProperties leave it.
    locked->setHwAccelModeLocked(true);
    locked->clear();
    EXPECT_TRUE(locked->getProperties().isEmpty());
    EXPECT_TRUE(locked->isHwAccelModeLocked());
    // A key is put back first, so that the empty map passed next has something to remove.
    locked->setServicePort(1);
    locked->setProperties(TkCore::Properties());
    EXPECT_TRUE(locked->getProperties().isEmpty());
    EXPECT_TRUE(locked->isHwAccelModeLocked());

    Preferences assigned;
    assigned = *locked;
    EXPECT_TRUE(assigned.isHwAccelModeLocked());
    Preferences copied(*locked);
    EXPECT_TRUE(copied.isHwAccelModeLocked());
}

// The generic and the typed setters both overwrite: four writes to two keys leave two entries
// holding the last values.
TEST(PreferencesStore, SettingAKeyTwiceKeepsOneEntry)
{
    Preferences prefs;
    prefs.setValue("settings.a", "1");
    prefs.setValue("settings.a", "2");
    prefs.setServicePort(7);
    prefs.setServicePort(8);
    EXPECT_EQ(prefs.getProperties().size(), 2u);
    EXPECT_EQ(stored(prefs, "settings.a"), "2");
    EXPECT_EQ(stored(prefs, "settings.service.port"), "8");
}

// Keys compare byte by byte and upper-case letters come before lower-case ones in ASCII.
// "settings.A.z" precedes "settings.B" because the first differing byte decides, not the length.
TEST(PreferencesStore, IterationFollowsByteOrderWithUpperCaseFirst)
{
    Preferences prefs;
    prefs.setValue("settings.b", "x");
    prefs.setValue("settings.a", "x");
    prefs.setValue("settings.B", "x");
    prefs.setValue("settings.A.z", "x");
    EXPECT_EQ(keysOf(prefs), (std::vector<std::string>{"settings.A.z", "settings.B", "settings.a", "settings.b"}));
}

// A getter that answers with a default must not leave that default behind in the map, since the
// map is what gets written to the configuration file. One getter of each kind is called, including
// those that build their key from arguments.
TEST(PreferencesStore, ReadingAMissingKeyInsertsNothing)
{
    Preferences prefs;
    prefs.getViewInfos();
    prefs.getSearchMode();
    prefs.isStartupSingleInstance();
    prefs.getQuickAccessLink();
    prefs.getStartupItems();
    prefs.getStreamListAreaSizes();
    prefs.getHwAccelMode();
    prefs.getPasswordHash(Preferences::PasswordStartup);
    prefs.getBoolValue("settings.gui.actions.title.visible");
    prefs.isVideoInputFormatAllowed("h264");
    prefs.getSecurityPin("cam.local", 443);
    EXPECT_TRUE(prefs.getProperties().isEmpty());
}

TEST(PreferencesStore, SelfAssignmentAndSelfCopyKeepEverything)
{
    auto prefs = Preferences::create();
    prefs->setServicePort(9);
    prefs->setHwAccelModeLocked(true);
    // Going through a reference makes the next statement a true self-assignment. An implementation
    // that emptied the target before reading the source would lose the port here and in the
    // self-copy that follows.
    Preferences &same = *prefs;
    *prefs = same;
    prefs->copyFrom(prefs);
    prefs->setProperties(prefs->getProperties());
    EXPECT_EQ(prefs->getServicePort(), 9);
    EXPECT_TRUE(prefs->isHwAccelModeLocked());
}

// Accessor families against stored texts

struct FamilyRow {
    // nullopt means that the key is not written at all, which several accessors treat differently
    // from a stored empty text.
    std::optional<const char *> text;
    int intDefault;   // "settings.visualization.viewinfos", default 863
    int intDirect;    // "settings.visualization.search.mode"
    bool boolDefault; // "settings.panel.search.visible", default false
    bool boolDirect;  // "settings.startup.singleinstance", absent true
};

// Integer getters need the whole text to be a number: "+7" gives 7, while " 12" and "12abc" give
// -1. Absent and empty texts give the default, 863, where there is one, and -1 elsewhere. Boolean
// getters accept exactly "true", so "1" and "TRUE" are false. Single instance reads true when
// absent but false when stored empty, so the two states must not be merged.
TEST(PreferencesFamilies, StoredTextsReadByEveryFamily)
{
    const FamilyRow rows[] = {
        {std::nullopt, 863, -1, false, true}, {"", 863, -1, false, false},     {"12", 12, 12, false, false},
        {"+7", 7, 7, false, false},           {"-3", -3, -3, false, false},    {" 12", -1, -1, false, false},
        {"12 ", -1, -1, false, false},        {"12abc", -1, -1, false, false}, {"true", -1, -1, true, true},
        {"TRUE", -1, -1, false, false},       {"true ", -1, -1, false, false}, {"1", 1, 1, false, false},
    };
    for (const FamilyRow &row : rows) {
        const std::string label = row.text ? std::string("\"") + *row.text + "\"" : std::string("absent");
        Preferences prefs;
        if (row.text) {
            // One text is stored under five keys, so a single row shows how each family of getters
            // reads it.
            for (const char *key : {"settings.visualization.viewinfos", "settings.visualization.search.mode",
                                    "settings.panel.search.visible", "settings.startup.singleinstance",
                                    "settings.miscellaneous.quickaccesslink"})
                prefs.setRawValue(ascii(key), ascii(*row.text));
        }
        EXPECT_EQ(prefs.getViewInfos(), row.intDefault) << label;
        EXPECT_EQ(prefs.getSearchMode(), row.intDirect) << label;
        EXPECT_EQ(prefs.isSearchPanelVisible(), row.boolDefault) << label;
        EXPECT_EQ(prefs.isStartupSingleInstance(), row.boolDirect) << label;
        const QString text = prefs.getQuickAccessLink();
        if (row.text) {
            // A stored empty text reads as an empty string that is not null, while an absent key
            // reads as null. QString's equality treats both alike, so the null state is checked by
            // itself.
            EXPECT_FALSE(text.isNull()) << label;
            EXPECT_EQ(text, QString::fromLatin1(*row.text)) << label;
        } else {
            EXPECT_TRUE(text.isNull()) << label;
        }
    }
}

// Numbers too large for the type stop at its limits: 99999999999 reads as 2147483647 and does not
// wrap to an unrelated value.
TEST(PreferencesFamilies, IntegersOutsideThe32BitRangeClamp)
{
    Preferences prefs;
    prefs.setRawValue(ascii("settings.service.port"), ascii("99999999999"));
    prefs.setRawValue(ascii("settings.visualization.search.mode"), ascii("-99999999999"));
    EXPECT_EQ(prefs.getServicePort(), INT32_MAX);
    EXPECT_EQ(prefs.getSearchMode(), INT32_MIN);
}

// Numbers are written in decimal and booleans as "true" or "false", the one spelling that the
// boolean getters accept as true. A false value is stored as text and does not remove the key.
TEST(PreferencesFamilies, SettersWriteAsciiTexts)
{
    Preferences prefs;
    prefs.setServicePort(-42);
    prefs.setStartupFullscreen(true);
    prefs.setSearchPanelVisible(false);
    EXPECT_EQ(stored(prefs, "settings.service.port"), "-42");
    EXPECT_EQ(stored(prefs, "settings.startup.fullscreen"), "true");
    EXPECT_EQ(stored(prefs, "settings.panel.search.visible"), "false");
    EXPECT_EQ(storedTag(prefs, "settings.service.port"), TkCore::String::EncodingAscii);
    EXPECT_EQ(storedTag(prefs, "settings.startup.fullscreen"), TkCore::String::EncodingAscii);
}

// Keys and defaults

struct KeyRow {
    // The full key, which has to be the one entry in the map after the setter has run.
    const char *key;
    // Numbers and booleans are turned into text here, so keys of every type fit one table.
    std::function<QString(const Preferences &)> get;
    // Null for keys that have no default text, and the test checks that null state as well as the
    // value.
    QString absent;
    std::function<void(Preferences &)> set;
    const char *text; // what the setter stores
    QString back;     // what the getter then reads
};

QString num(int value)
{
    return QString::number(value);
}

// Uses the same two words as the store, so most boolean rows have the same text in both last
// columns.
QString flag(bool value)
{
    return value ? "true" : "false";
}

// Each row reads the key while absent, writes it once, looks at the raw entry and reads it back.
// This pins down the key names, which existing configuration files depend on, together with the
// defaults.
TEST(PreferencesKeys, EveryKeyReadsItsAbsentValueAndReadsBackWhatIsWritten)
{
    using P = Preferences;
    // The value written differs from the absent one in every row, so a setter that did nothing
    // would be noticed. In a few rows the stored text is a name and not the value itself:
    // acceleration mode 0 is "none", fisheye mode 0 is "Qt", protocol 2 is "https", and overview
    // generation set to false is "if_empty". A new key should get a row here with a value other
    // than its default.
    const KeyRow rows[] = {
        {"settings.visualization.viewinfos", [](const P &p) { return num(p.getViewInfos()); }, "863",
         [](P &p) { p.setViewInfos(5); }, "5", "5"},
        {"settings.panel.search.visible", [](const P &p) { return flag(p.isSearchPanelVisible()); }, "false",
         [](P &p) { p.setSearchPanelVisible(true); }, "true", "true"},
        {"settings.gui.searchpanel.width", [](const P &p) { return num(p.getSearchPanelWidth()); }, "0",
         [](P &p) { p.setSearchPanelWidth(320); }, "320", "320"},
        {"settings.visualization.search.view", [](const P &p) { return num(p.getSearchView()); }, "1",
         [](P &p) { p.setSearchView(2); }, "2", "2"},
        {"settings.visualization.search.startup.mode", [](const P &p) { return num(p.getSearchStartupMode()); }, "-1",
         [](P &p) { p.setSearchStartupMode(0); }, "0", "0"},
        {"settings.visualization.search.mode", [](const P &p) { return num(p.getSearchMode()); }, "-1",
         [](P &p) { p.setSearchMode(8); }, "8", "8"},
        {"settings.visualization.events.provider.visible", [](const P &p) { return flag(p.isEventProviderVisible()); },
         "false", [](P &p) { p.setEventProviderVisible(true); }, "true", "true"},
        {"settings.visualization.events.filters.visible", [](const P &p) { return flag(p.isEventFiltersVisible()); },
         "true", [](P &p) { p.setEventFiltersVisible(false); }, "false", "false"},
        {"settings.visualization.events.blocks.display", [](const P &p) { return flag(p.isEventBlocksDisplayed()); },
         "false", [](P &p) { p.setEventBlocksDisplayed(true); }, "true", "true"},
        {"settings.visualization.streamprofile.mode", [](const P &p) { return num(p.getStreamProfileMode()); }, "0",
         [](P &p) { p.setStreamProfileMode(3); }, "3", "3"},
        {"settings.visualization.streamprofile.adaptive", [](const P &p) { return flag(p.isStreamProfileAdaptive()); },
         "true", [](P &p) { p.setStreamProfileAdaptive(false); }, "false", "false"},
        {"settings.visualization.timebar.common", [](const P &p) { return flag(p.isTimebarCommon()); }, "false",
         [](P &p) { p.setTimebarCommon(true); }, "true", "true"},
        {"settings.visualization.modemini.gridview.mode", [](const P &p) { return num(p.getModeMiniGridViewMode()); },
         "0", [](P &p) { p.setModeMiniGridViewMode(3); }, "3", "3"},
        {"settings.visualization.modemini.gridview.columns",
         [](const P &p) { return num(p.getModeMiniGridViewColumns()); }, "0",
         [](P &p) { p.setModeMiniGridViewColumns(4); }, "4", "4"},
        {"settings.visualization.modemini.gridview.rows", [](const P &p) { return num(p.getModeMiniGridViewRows()); },
         "0", [](P &p) { p.setModeMiniGridViewRows(6); }, "6", "6"},
        {"settings.visualization.fullscreen.screen.identifier.display",
         [](const P &p) { return flag(p.isFullscreenScreenIdentifierDisplayed()); }, "false",
         [](P &p) { p.setFullscreenScreenIdentifierDisplayed(true); }, "true", "true"},
        {"settings.startup.items.mode", [](const P &p) { return num(p.getStartupItemsMode()); }, "-1",
         [](P &p) { p.setStartupItemsMode(2); }, "2", "2"},
        {"settings.startup.singleinstance", [](const P &p) { return flag(p.isStartupSingleInstance()); }, "true",
         [](P &p) { p.setStartupSingleInstance(false); }, "false", "false"},
        {"settings.startup.fullscreen", [](const P &p) { return flag(p.isStartupFullscreen()); }, "false",
         [](P &p) { p.setStartupFullscreen(true); }, "true", "true"},
        {"settings.streamlist.view.mode", [](const P &p) { return num(p.getStreamListViewMode()); }, "0",
         [](P &p) { p.setStreamListViewMode(1); }, "1", "1"},
        {"settings.streamlist.item.size", [](const P &p) { return num(p.getStreamListItemSize()); }, "0",
         [](P &p) { p.setStreamListItemSize(2); }, "2", "2"},
        {"settings.streamlist.overview.generate", [](const P &p) { return flag(p.isOverviewGenerateAlways()); }, "true",
         [](P &p) { p.setOverviewGenerateAlways(false); }, "if_empty", "false"},
        {"settings.joysticks.invertedaxis", [](const P &p) { return flag(p.isJoystickAxisInverted()); }, "false",
         [](P &p) { p.setJoystickAxisInverted(true); }, "true", "true"},
        {"settings.miscellaneous.quickaccesslink", [](const P &p) { return p.getQuickAccessLink(); }, QString(),
         [](P &p) { p.setQuickAccessLink("https://example.org/"); }, "https://example.org/", "https://example.org/"},
        {"settings.video.hwaccel.mode", [](const P &p) { return num(p.getHwAccelMode()); }, "1",
         [](P &p) { p.setHwAccelMode(0); }, "none", "0"},
        {"settings.videooutput.fisheye.rendering", [](const P &p) { return num(p.getFisheyeRenderingMode()); }, "1",
         [](P &p) { p.setFisheyeRenderingMode(0); }, "Qt", "0"},
        {"settings.audiooutput.buffering.time", [](const P &p) { return num(p.getAudioOutputBufferingTime()); }, "0",
         [](P &p) { p.setAudioOutputBufferingTime(250); }, "250", "250"},
        {"settings.alarm.sound.enable", [](const P &p) { return flag(p.isAlarmSoundEnabled()); }, "false",
         [](P &p) { p.setAlarmSoundEnabled(true); }, "true", "true"},
        {"settings.alarm.sound.mode", [](const P &p) { return num(p.getAlarmSoundMode()); }, "-1",
         [](P &p) { p.setAlarmSoundMode(1); }, "1", "1"},
        {"settings.alarm.sound.filename", [](const P &p) { return p.getAlarmSoundFilename(); }, QString(),
         [](P &p) { p.setAlarmSoundFilename("/snd/a.wav"); }, "/snd/a.wav", "/snd/a.wav"},
        {"settings.service.port", [](const P &p) { return num(p.getServicePort()); }, "25001",
         [](P &p) { p.setServicePort(26000); }, "26000", "26000"},
        {"settings.database.hostname", [](const P &p) { return p.getDatabaseHostname(); }, QString(),
         [](P &p) { p.setDatabaseHostname("db.local"); }, "db.local", "db.local"},
        {"settings.database.port", [](const P &p) { return num(p.getDatabasePort()); }, "3306",
         [](P &p) { p.setDatabasePort(3307); }, "3307", "3307"},
        {"settings.database.username", [](const P &p) { return p.getDatabaseUsername(); }, QString(),
         [](P &p) { p.setDatabaseUsername("viewer"); }, "viewer", "viewer"},
        {"settings.database.password", [](const P &p) { return p.getDatabasePassword(); }, QString(),
         [](P &p) { p.setDatabasePassword(TvTest::Secrets::AsciiPassword); }, TvTest::Secrets::AsciiPassword,
         TvTest::Secrets::AsciiPassword},
        {"settings.database.name", [](const P &p) { return p.getDatabaseName(); }, QString(),
         [](P &p) { p.setDatabaseName("records"); }, "records", "records"},
        {"settings.screencast.activated", [](const P &p) { return flag(p.isScreencastActivated()); }, "true",
         [](P &p) { p.setScreencastActivated(false); }, "false", "false"},
        {"settings.screencast.ftp.hostname", [](const P &p) { return p.getScreencastFtpHostname(); }, QString(),
         [](P &p) { p.setScreencastFtpHostname("ftp.local"); }, "ftp.local", "ftp.local"},
        {"settings.screencast.ftp.port", [](const P &p) { return num(p.getScreencastFtpPort()); }, "21",
         [](P &p) { p.setScreencastFtpPort(2121); }, "2121", "2121"},
        {"settings.screencast.ftp.username", [](const P &p) { return p.getScreencastFtpUsername(); }, QString(),
         [](P &p) { p.setScreencastFtpUsername("cast"); }, "cast", "cast"},
        {"settings.screencast.ftp.password", [](const P &p) { return p.getScreencastFtpPassword(); }, QString(),
         [](P &p) { p.setScreencastFtpPassword(TvTest::Secrets::DevicePassword); }, TvTest::Secrets::DevicePassword,
         TvTest::Secrets::DevicePassword},
        {"settings.screencast.ftp.path", [](const P &p) { return p.getScreencastFtpPath(); }, QString(),
         [](P &p) { p.setScreencastFtpPath("/casts"); }, "/casts", "/casts"},
        {"settings.service.map.protocol", [](const P &p) { return p.getMapServiceProtocol(); }, QString(),
         [](P &p) { p.setMapServiceProtocol("https"); }, "https", "https"},
        {"settings.service.map.host", [](const P &p) { return p.getMapServiceHost(); }, QString(),
         [](P &p) { p.setMapServiceHost("tiles.example.org"); }, "tiles.example.org", "tiles.example.org"},
        {"settings.usersession.activated", [](const P &p) { return flag(p.isUserSessionActivated()); }, "false",
         [](P &p) { p.setUserSessionActivated(true); }, "true", "true"},
        {"settings.usersession.server.protocol", [](const P &p) { return num(p.getUserSessionServerProtocol()); }, "1",
         [](P &p) { p.setUserSessionServerProtocol(2); }, "https", "2"},
        {"settings.usersession.server.host", [](const P &p) { return p.getUserSessionServerHost(); }, QString(),
         [](P &p) { p.setUserSessionServerHost("session.local"); }, "session.local", "session.local"},
        {"settings.usersession.server.port", [](const P &p) { return num(p.getUserSessionServerPort()); }, "0",
         [](P &p) { p.setUserSessionServerPort(8443); }, "8443", "8443"},
    };
    for (const KeyRow &row : rows) {
        // A fresh store for each row means that the single key found below can have come from this
        // setter alone.
        Preferences prefs;
        const QString absent = row.get(prefs);
        EXPECT_EQ(absent, row.absent) << row.key;
        // Equality does not separate a null QString from an empty one, so this second check is
        // what notices a getter that starts returning "".
        EXPECT_EQ(absent.isNull(), row.absent.isNull()) << row.key;
        row.set(prefs);
        // Comparing the complete key list catches a misspelt key as well as a setter that writes a
        // second entry.
        EXPECT_EQ(keysOf(prefs), std::vector<std::string>{row.key}) << row.key;
        EXPECT_EQ(stored(prefs, row.key), std::string(row.text)) << row.key;
        EXPECT_EQ(row.get(prefs), row.back) << row.key;
    }
}

// These switches have no accessor of their own and are read by key. Absent, empty and "True" all
// count as off; the comparison is exact and case matters.
TEST(PreferencesKeys, InterfaceSwitchesReadThroughGetBoolValue)
{
    const char *switches[] = {
        "settings.gui.exportationcreationsoptions.advancedoptions.visible",
        "settings.gui.actions.title.visible",
        "settings.gui.actions.digitalzoom.visible",
        "settings.gui.searchmode.motiondetection.visible",
        "settings.gui.searchmode.heatmap.visible",
        "settings.gui.menubar.visualization.fitwindow.visible",
        "settings.gui.menubar.visualization.keepaspectratio.visible",
    };
    Preferences prefs;
    for (const char *key : switches) {
        EXPECT_FALSE(prefs.getBoolValue(key)) << key;
        prefs.setValue(key, "true");
        EXPECT_TRUE(prefs.getBoolValue(key)) << key;
        prefs.setValue(key, "True");
        EXPECT_FALSE(prefs.getBoolValue(key)) << key;
        prefs.setValue(key, "");
        EXPECT_FALSE(prefs.getBoolValue(key)) << key;
    }
}

// Text that is no number reads as -1, which has every bit set, so each view flag would appear
// switched on. hasViewInfos asks whether any bit is set: true for the default 863, false for 0.
TEST(PreferencesKeys, ViewInfosHoldingLettersReadsAsEveryBit)
{
    Preferences prefs;
    EXPECT_TRUE(prefs.hasViewInfos());
    prefs.setRawValue(ascii("settings.visualization.viewinfos"), ascii("abc"));
    EXPECT_EQ(prefs.getViewInfos(), -1);
    prefs.setViewInfos(0);
    EXPECT_FALSE(prefs.hasViewInfos());
}

// Sizes are joined with semicolons, and a zero is kept as an entry in its own right.
TEST(PreferencesKeys, AreaSizesTexts)
{
    Preferences prefs;
    EXPECT_TRUE(prefs.getStreamListAreaSizes().isEmpty());
    prefs.setStreamListAreaSizes({300, 0, 120});
    EXPECT_EQ(stored(prefs, "settings.streamlist.area.sizes"), "300;0;120");
    EXPECT_EQ(prefs.getStreamListAreaSizes(), (QList<int>{300, 0, 120}));

    // Empty pieces are skipped and pieces that are no number become -1, so "1;;x" gives 1 and -1.
    // Pieces are not trimmed: in "-2; 3" the space makes the second one -1.
    const struct {
        const char *text;
        QList<int> sizes;
    } rows[] = {
        {"", {}}, {"1;;x", {1, -1}}, {";5;", {5}}, {"-2; 3", {-2, -1}}, {"7", {7}},
    };
    for (const auto &row : rows) {
        prefs.setRawValue(ascii("settings.streamlist.area.sizes"), ascii(row.text));
        EXPECT_EQ(prefs.getStreamListAreaSizes(), row.sizes) << row.text;
    }
    // An empty list stores an empty text and leaves the key in place; both that and an absent key
    // read back as an empty list.
    prefs.setStreamListAreaSizes({});
    EXPECT_EQ(stored(prefs, "settings.streamlist.area.sizes"), "");
}

// The list is stored as one text in which each item ends with a semicolon and a map image carries
// its view after a bar.
TEST(PreferencesKeys, StartupItemsAreStoredAsTheIdentifierText)
{
    Preferences prefs;
    EXPECT_TRUE(prefs.getStartupItems().isEmpty());
    QMediaItemsIdentifier items;
    MapImagePosition view;
    view.latitude = 43;
    view.longitude = 1.5;
    view.zoom = 8;
    items.addDevice(5);
    items.addMapImage(9, view);
    prefs.setStartupItems(items);
    EXPECT_EQ(stored(prefs, "settings.startup.items"), "D5;P9|idx=0:lat=43:long=1.5:zoom=8;");
    EXPECT_EQ(storedTag(prefs, "settings.startup.items"), TkCore::String::EncodingUtf8);
    const QMediaItemsIdentifier back = prefs.getStartupItems();
    EXPECT_EQ(back, items);
    // The item count, the position count and the zoom are checked one by one, so that the result
    // does not rest on the equality operator alone.
    ASSERT_EQ(back.getItems().size(), 2);
    ASSERT_EQ(back.getItems()[1].positions.size(), 1);
    EXPECT_EQ(back.getItems()[1].positions[0].zoom, 8);
}

// Points the application's directories at a temporary folder before each test. Both members exist
// before SetUp runs and are destroyed in reverse order, the temporary folder first.
class PreferencesExportFolder : public ::testing::Test
{
protected:
    void SetUp() override { initApplicationDirectories(QDir(QString::fromStdString(temp.path()))); }
    AppPathsTesting::ScopedFolders folders;
    TvTest::TempDir temp;
};

// The fallback folder is worked out at each read and not saved, so the map stays empty. A folder
// of one's own is stored as UTF-8, which the accented letter in the path needs.
TEST_F(PreferencesExportFolder, AbsentKeyGivesTheExportFolderAndAStoredTextItsOwn)
{
    const QString exportFolder = QString::fromStdString(temp.path()) + "/export";
    Preferences prefs;
    EXPECT_EQ(prefs.getExportsDirectory().path(), exportFolder);
    EXPECT_TRUE(prefs.getProperties().isEmpty());

    const QString own = QString::fromStdString(temp.path()) + QString::fromUtf8("/expörts");
    prefs.setExportsDirectory(QDir(own));
    EXPECT_EQ(storedTag(prefs, "settings.exports.directory"), TkCore::String::EncodingUtf8);
    EXPECT_EQ(prefs.getExportsDirectory().path(), own);
}

// QDir takes an empty path to mean the current directory, so an empty stored text has to be
// handled like an absent key before a QDir is built from it.
TEST_F(PreferencesExportFolder, EmptyStoredTextGivesTheExportFolderNotTheWorkingDirectory)
{
    const QString exportFolder = QString::fromStdString(temp.path()) + "/export";
    Preferences prefs;
    prefs.setRawValue("settings.exports.directory", TkCore::String(""));
    EXPECT_EQ(prefs.getExportsDirectory().path(), exportFolder);
}

// The fallback depends on the session state: once a session is active and its directories are set
// up for "u-1", the same getter answers with that user's folder, without any key being stored.
TEST_F(PreferencesExportFolder, DuringAUserSessionTheUsersOwnExportFolder)
{
    setUserSessionActive(true);
    initUserSessionDirectories(QStringLiteral("u-1"));
    Preferences prefs;
    EXPECT_EQ(prefs.getExportsDirectory().path(), QString::fromStdString(temp.path()) + "/users_sessions/u-1/export");
}

// The getter lowers the name before building the key, so "H264" finds the entry for "h264".
// setValue does no such thing, so the key has to be written in lower case. Video and audio use
// separate keys, and a format with no entry is not allowed.
TEST(PreferencesKeys, InputFormatNamesAreLookedUpInLowerCase)
{
    Preferences prefs;
    EXPECT_FALSE(prefs.isVideoInputFormatAllowed("H264"));
    prefs.setValue("settings.videoinput.format.h264.allowed", "true");
    prefs.setValue("settings.audioinput.format.pcmu.allowed", "true");
    EXPECT_TRUE(prefs.isVideoInputFormatAllowed("H264"));
    EXPECT_TRUE(prefs.isVideoInputFormatAllowed("h264"));
    EXPECT_FALSE(prefs.isVideoInputFormatAllowed("h265"));
    EXPECT_TRUE(prefs.isAudioInputFormatAllowed("PCMU"));
    EXPECT_FALSE(prefs.isAudioInputFormatAllowed("h264"));
    prefs.setValue("settings.videoinput.format.h264.allowed", "");
    EXPECT_FALSE(prefs.isVideoInputFormatAllowed("H264"));
}

// Text tags

TEST(PreferencesTexts, TextsKeepTheirTags)
{
    Preferences prefs;
    // All the accented letters exist in Latin-1 as well as in UTF-8, so the same text can be
    // stored under either tag and must read back identically.
    const QString accented = QString::fromUtf8("caf\xc3\xa9 \xc3\xa0 Malm\xc3\xb6");
    prefs.setRawValue(ascii("settings.miscellaneous.quickaccesslink"), tkStringFromLatin1(accented));
    EXPECT_EQ(storedTag(prefs, "settings.miscellaneous.quickaccesslink"), TkCore::String::EncodingLatin1);
    EXPECT_EQ(prefs.getQuickAccessLink(), accented);

    prefs.setScreencastFtpPath(accented);
    EXPECT_EQ(storedTag(prefs, "settings.screencast.ftp.path"), TkCore::String::EncodingUtf8);
    // The raw bytes are compared here, since a correct tag on wrongly encoded bytes would pass the
    // check on the tag.
    EXPECT_EQ(stored(prefs, "settings.screencast.ftp.path"), accented.toUtf8().toStdString());
    EXPECT_EQ(prefs.getScreencastFtpPath(), accented);

    // A Latin-1 value replaced by a UTF-8 one takes the new tag.
    prefs.setQuickAccessLink(accented);
    EXPECT_EQ(storedTag(prefs, "settings.miscellaneous.quickaccesslink"), TkCore::String::EncodingUtf8);
    EXPECT_EQ(prefs.getQuickAccessLink(), accented);

    // The session host is tagged ASCII, unlike the FTP path and the quick access link, which are
    // tagged UTF-8 when set through their setters.
    prefs.setUserSessionServerHost("session.example.org");
    EXPECT_EQ(storedTag(prefs, "settings.usersession.server.host"), TkCore::String::EncodingAscii);
    EXPECT_EQ(prefs.getUserSessionServerHost(), "session.example.org");
}

// Both ways of writing end in the same entry, and the typed setter leaves its ASCII tag on it.
TEST(PreferencesTexts, SetValueAndTypedSettersShareOneEntryPerKey)
{
    Preferences prefs;
    prefs.setValue("settings.service.port", "1234");
    EXPECT_EQ(prefs.getServicePort(), 1234);
    prefs.setServicePort(4321);
    EXPECT_EQ(prefs.getProperties().size(), 1u);
    EXPECT_EQ(prefs.getProperties().begin()->second.encoding(), TkCore::String::EncodingAscii);
}

// The configuration file carries the map as its Properties text, read back
// pair by pair with setRawValue.
TEST(PreferencesTexts, PropertiesTextLoadedWithSetRawValueGivesAnEqualMap)
{
    // The store is filled with one value of each sort: number, boolean, plain text, named mode,
    // hexadecimal digest, generic value, accented link and list.
    Preferences prefs;
    prefs.setServicePort(25002);
    prefs.setStartupSingleInstance(false);
    prefs.setUserSessionServerHost("session.local");
    prefs.setHwAccelMode(Preferences::HwAccelNone);
    prefs.setPasswordHash(QByteArray(20, '\x5a'), Preferences::PasswordExit);
    prefs.setValue("settings.gui.actions.title.visible", "true");
    prefs.setQuickAccessLink(QString::fromUtf8("https://example.org/\xc3\xa9t\xc3\xa9"));
    prefs.setStreamListAreaSizes({300, 0, 120});

    // The map is turned into text, parsed as UTF-8 and loaded pair by pair, the same steps that a
    // saved configuration goes through.
    const TkCore::String text = prefs.getProperties().toText();
    TkCore::Properties parsed;
    // The file's text is UTF-8.
    TkCore::String utf8Text(text.c_str(), text.length(), TkCore::String::EncodingUtf8);
    parsed.loadFromString(utf8Text);
    Preferences loaded;
    for (const auto &pair : parsed)
        loaded.setRawValue(pair.first, pair.second);

    // The sizes must match before the walk below, which tests just one iterator for its end; with
    // fewer loaded entries the other would run past its own.
    ASSERT_EQ(loaded.getProperties().size(), prefs.getProperties().size());
    auto a = prefs.getProperties().begin();
    auto b = loaded.getProperties().begin();
    for (; a != prefs.getProperties().end(); ++a, ++b) {
        EXPECT_EQ(a->first, b->first);
        EXPECT_EQ(a->second, b->second) << a->first.c_str();
        // Compares the decoded characters in addition to the string objects, because equal bytes
        // under different tags could still decode to different text.
        EXPECT_EQ(qStringFromTkString(a->second), qStringFromTkString(b->second)) << a->first.c_str();
        // Every value the store writes is ASCII or UTF-8: read as UTF-8 it is the same text.
        EXPECT_TRUE(a->second.encoding() == b->second.encoding() ||
                    a->second.encoding() == TkCore::String::EncodingAscii)
            << a->first.c_str();
    }
    EXPECT_EQ(loaded.getQuickAccessLink(), prefs.getQuickAccessLink());
    EXPECT_EQ(loaded.getPasswordHash(Preferences::PasswordExit), QByteArray(20, '\x5a'));
    EXPECT_FALSE(loaded.isStartupSingleInstance());

    // Loaded with the very same tags, the maps are equal tag for tag.
    Preferences again;
    for (const auto &pair : prefs.getProperties())
        again.setRawValue(pair.first, pair.second);
    // Advanced by hand in step with the loop, which works because both maps hold the same keys and
    // therefore iterate in the same order.
    auto c = again.getProperties().begin();
    for (const auto &pair : prefs.getProperties()) {
        EXPECT_EQ(pair.second, c->second);
        EXPECT_EQ(pair.second.encoding(), c->second.encoding());
        ++c;
    }
}

// Protection passwords

TEST(PreferencesPasswords, KeyPerKind)
{
    // Kinds 1, 2 and 4 have keys of their own and any other number shown gets the general key. The
    // kinds are not combined as bits: 3 does not stand for 1 and 2 together.
    const struct {
        int kind;
        const char *key;
    } rows[] = {
        {1, "settings.security.password.startup"}, {2, "settings.security.password.preference"},
        {4, "settings.security.password.exit"},    {3, "settings.security.password"},
        {0, "settings.security.password"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Preferences::getPasswordKey(row.kind), row.key) << row.kind;
}

// A SHA-1 digest has 20 bytes and each byte becomes two hexadecimal digits, so 40 characters are
// stored. Lower case is part of the stored format and is checked by searching for any other
// character.
TEST(PreferencesPasswords, DigestIsStoredAsLowerCaseHexAndReadBack)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray(TvTest::Secrets::AuthPeerPassword), QCryptographicHash::Sha1);
    ASSERT_EQ(digest.size(), 20);
    Preferences prefs;
    EXPECT_FALSE(prefs.hasPassword(Preferences::PasswordPreference));
    prefs.setPasswordHash(digest, Preferences::PasswordPreference);
    const auto text = stored(prefs, "settings.security.password.preference");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, digest.toHex().toStdString());
    EXPECT_EQ(text->size(), 40u);
    EXPECT_EQ(text->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(storedTag(prefs, "settings.security.password.preference"), TkCore::String::EncodingAscii);
    EXPECT_EQ(prefs.getPasswordHash(Preferences::PasswordPreference), digest);
    EXPECT_TRUE(prefs.hasPassword(Preferences::PasswordPreference));
    // Each kind is stored under its own key, so setting the preference password must not make the
    // startup one appear.
    EXPECT_FALSE(prefs.hasPassword(Preferences::PasswordStartup));

    // An empty digest clears the password but keeps the key with an empty text, so hasPassword has
    // to look at the value and not merely at whether the key exists.
    prefs.setPasswordHash(QByteArray(), Preferences::PasswordPreference);
    EXPECT_EQ(stored(prefs, "settings.security.password.preference"), "");
    EXPECT_FALSE(prefs.hasPassword(Preferences::PasswordPreference));
    EXPECT_TRUE(prefs.getPasswordHash(Preferences::PasswordPreference).isEmpty());
}

// setPassword stores its text without changing the case, while getPasswordHash decodes it as
// hexadecimal in either case: "0a1B" becomes the two bytes 0x0a and 0x1b.
TEST(PreferencesPasswords, StoredTextIsKeptAsItIs)
{
    Preferences prefs;
    EXPECT_TRUE(prefs.getPassword(Preferences::PasswordExit).isNull());
    prefs.setPassword("0a1B", Preferences::PasswordExit);
    EXPECT_EQ(prefs.getPassword(Preferences::PasswordExit), "0a1B");
    EXPECT_EQ(prefs.getPasswordHash(Preferences::PasswordExit), QByteArray("\x0a\x1b", 2));
}

// Enumerations

TEST(PreferencesEnumerations, HardwareAccelerationReading)
{
    // An absent key means auto without a message. Any stored text that is not an exact name also
    // gives auto but logs a warning, and that includes the empty text, other letter case and a
    // trailing space.
    const struct {
        std::optional<const char *> text;
        int mode;
        bool warns;
    } rows[] = {
        {std::nullopt, 1, false}, {"auto", 1, false},     {"none", 0, false},       {"vdpau", 2, false},
        {"directdraw", 3, false}, {"direct2d", 4, false}, {"direct3d11", 5, false}, {"DIRECTDRAW", 1, true},
        {"DirectDraw", 1, true},  {"", 1, true},          {"auto ", 1, true},
    };
    for (const auto &row : rows) {
        Preferences prefs;
        if (row.text)
            prefs.setRawValue(ascii("settings.video.hwaccel.mode"), ascii(*row.text));
        // Capture starts after the value has been stored and just before the read, so a message
        // found below comes from the getter.
        TvTest::LogCapture log;
        EXPECT_EQ(prefs.getHwAccelMode(), row.mode) << (row.text ? *row.text : "absent");
        const std::vector<std::string> expected =
            row.warns ? std::vector<std::string>{"[preferences] Unknown acceleration mode, falling back to auto"}
                      : std::vector<std::string>{};
        // The whole list is compared, so a second warning or an unexpected message fails the row
        // as well.
        EXPECT_EQ(log.texts(), expected) << (row.text ? *row.text : "absent");
        // The fallback never rewrites the stored text.
        if (row.text) {
            EXPECT_EQ(stored(prefs, "settings.video.hwaccel.mode"), std::string(*row.text));
        }
    }
}

// Numbers outside 0 to 5 are written as "auto", so the setter never stores a text that the getter
// would warn about.
TEST(PreferencesEnumerations, HardwareAccelerationWriting)
{
    const struct {
        int mode;
        const char *text;
    } rows[] = {{0, "none"},     {1, "auto"},       {2, "vdpau"}, {3, "directdraw"},
                {4, "direct2d"}, {5, "direct3d11"}, {7, "auto"},  {-1, "auto"}};
    for (const auto &row : rows) {
        Preferences prefs;
        prefs.setHwAccelMode(row.mode);
        EXPECT_EQ(stored(prefs, "settings.video.hwaccel.mode"), std::string(row.text)) << row.mode;
    }
    // The mode has to be written before locking, because the setter does nothing once the flag is
    // on: "direct2d" stays although none is requested.
    Preferences locked;
    locked.setHwAccelMode(Preferences::HwAccelDirect2D);
    locked.setHwAccelModeLocked(true);
    locked.setHwAccelMode(Preferences::HwAccelNone);
    EXPECT_EQ(stored(locked, "settings.video.hwaccel.mode"), "direct2d");
    // On an empty store a locked setter must not insert even a default, so the map is still empty
    // afterwards.
    Preferences lockedEmpty;
    lockedEmpty.setHwAccelModeLocked(true);
    lockedEmpty.setHwAccelMode(Preferences::HwAccelNone);
    EXPECT_TRUE(lockedEmpty.getProperties().isEmpty());
}

// The fallback is 1, the QtOpenGL mode. As with acceleration, absence is silent, while stored text
// that is no exact name, such as "qt" or "", is reported.
TEST(PreferencesEnumerations, FisheyeRendering)
{
    const struct {
        std::optional<const char *> text;
        int mode;
        bool warns;
    } rows[] = {{std::nullopt, 1, false}, {"Qt", 0, false}, {"QtOpenGL", 1, false}, {"qt", 1, true}, {"", 1, true}};
    for (const auto &row : rows) {
        Preferences prefs;
        if (row.text)
            prefs.setRawValue(ascii("settings.videooutput.fisheye.rendering"), ascii(*row.text));
        TvTest::LogCapture log;
        EXPECT_EQ(prefs.getFisheyeRenderingMode(), row.mode) << (row.text ? *row.text : "absent");
        const std::vector<std::string> expected =
            row.warns
                ? std::vector<std::string>{"[preferences] Unknown fisheye optimization mode, falling back to QtOpenGL"}
                : std::vector<std::string>{};
        EXPECT_EQ(log.texts(), expected);
    }
    const struct {
        int mode;
        const char *text;
    } writes[] = {{0, "Qt"}, {1, "QtOpenGL"}, {5, "QtOpenGL"}, {-1, "QtOpenGL"}};
    // Any number other than 0 in these rows is written as "QtOpenGL". The acceleration lock is
    // switched on to show that it guards its own key and no other.
    for (const auto &row : writes) {
        Preferences prefs;
        prefs.setHwAccelModeLocked(true); // does not concern fisheye
        prefs.setFisheyeRenderingMode(row.mode);
        EXPECT_EQ(stored(prefs, "settings.videooutput.fisheye.rendering"), std::string(row.text)) << row.mode;
    }
}

// Exactly "if_empty" turns the setting off. Everything else reads as always, even "never" or
// "IF_EMPTY", so a typing error in the file falls back to the default behaviour.
TEST(PreferencesEnumerations, OverviewGeneration)
{
    const struct {
        std::optional<const char *> text;
        bool always;
    } rows[] = {{std::nullopt, true}, {"always", true},   {"if_empty", false},
                {"", true},           {"IF_EMPTY", true}, {"never", true}};
    for (const auto &row : rows) {
        Preferences prefs;
        if (row.text)
            prefs.setRawValue(ascii("settings.streamlist.overview.generate"), ascii(*row.text));
        EXPECT_EQ(prefs.isOverviewGenerateAlways(), row.always) << (row.text ? *row.text : "absent");
    }
    Preferences prefs;
    prefs.setOverviewGenerateAlways(true);
    EXPECT_EQ(stored(prefs, "settings.streamlist.overview.generate"), "always");
}

// Here an absent key and an empty text differ: absent gives 1, empty gives 0. Names are
// case-sensitive and unknown ones give -1, with no fallback to the default.
TEST(PreferencesEnumerations, UserSessionProtocol)
{
    const struct {
        std::optional<const char *> text;
        int kind;
    } rows[] = {{std::nullopt, 1}, {"https", 2}, {"", 0}, {"ftp", -1}, {"HTTP", -1}, {"file", 0}, {"rtsp", 3}};
    for (const auto &row : rows) {
        Preferences prefs;
        if (row.text)
            prefs.setRawValue(ascii("settings.usersession.server.protocol"), ascii(*row.text));
        EXPECT_EQ(prefs.getUserSessionServerProtocol(), row.kind) << (row.text ? *row.text : "absent");
    }
    Preferences prefs;
    // 42 has no protocol name, so an empty text is stored and then read as 0. The key now exists,
    // so the absent value 1 no longer applies.
    prefs.setUserSessionServerProtocol(42);
    EXPECT_EQ(stored(prefs, "settings.usersession.server.protocol"), "");
    EXPECT_EQ(prefs.getUserSessionServerProtocol(), 0);
}

// Accepted certificates and Basic allowances

TEST(PreferencesSecurity, PinsAndAllowancesAreKeysPerHostAndPort)
{
    Preferences prefs;
    // 43 characters and one padding sign are the Base64 length of a 32-byte SHA-256 digest.
    const QString pin = "sha256//" + QString(43, 'A') + "=";
    // The host is lowered before it becomes part of the key, so "Cam.Local" and "cam.local" share
    // one pin. The port belongs to the key too, and a pin for 443 says nothing about 8443.
    EXPECT_TRUE(prefs.setSecurityPin("Cam.Local", 443, pin));
    EXPECT_EQ(stored(prefs, "security/pin/cam.local:443"), pin.toStdString());
    EXPECT_EQ(prefs.getSecurityPin("cam.local", 443), pin);
    EXPECT_TRUE(prefs.getSecurityPin("cam.local", 8443).isNull());

    // Without its prefix the pin is stored in the policy's form.
    EXPECT_TRUE(prefs.setSecurityPin("10.0.0.2", 8443, QString(43, 'B') + "="));
    EXPECT_EQ(stored(prefs, "security/pin/10.0.0.2:8443"), "sha256//" + std::string(43, 'B') + "=");

    // An IPv6 host gets brackets in the key, which keeps its colons apart from the one before the
    // port. Callers may pass it with or without them.
    EXPECT_TRUE(prefs.setBasicOverHttpAllowed("::1", 80, true));
    EXPECT_EQ(stored(prefs, "security/basicOverHttp/[::1]:80"), "true");
    EXPECT_TRUE(prefs.isBasicOverHttpAllowed("[::1]", 80));
    EXPECT_FALSE(prefs.isBasicOverHttpAllowed("::1", 81));

    const QList<Preferences::SecurityEntry> pins = prefs.getSecurityPins();
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins[0].host, "10.0.0.2");
    EXPECT_EQ(pins[0].port, 8443);
    EXPECT_EQ(pins[1].host, "cam.local");
    EXPECT_EQ(pins[1].value, pin);
    const QList<Preferences::SecurityEntry> allowances = prefs.getBasicOverHttpAllowances();
    ASSERT_EQ(allowances.size(), 1);
    // The brackets belong to the key format and are removed from the host that is returned.
    EXPECT_EQ(allowances[0].host, "::1");
    EXPECT_EQ(allowances[0].port, 80);

    // The generic operations keep them like any key.
    const auto copy = prefs.clone();
    EXPECT_EQ(copy->getSecurityPin("cam.local", 443), pin);

    // Removal.
    EXPECT_TRUE(prefs.setSecurityPin("cam.local", 443, QString()));
    EXPECT_TRUE(prefs.setBasicOverHttpAllowed("::1", 80, false));
    EXPECT_EQ(keysOf(prefs), std::vector<std::string>{"security/pin/10.0.0.2:8443"});
}

TEST(PreferencesSecurity, HostsAndPinsThatWouldChangeTheTextsAreRefused)
{
    const struct {
        const char *host;
        int port;
    } badHosts[] = {
        {"", 443},
        {"cam.local", 0},
        {"cam.local", 65536},
        {"cam.local\nsettings.security.password.startup", 443},
        {"cam=local", 443},
        {"cam local", 443},
        {" cam.local", 443},
        {"cam/local", 443},
        {"::g", 443},
    };
    for (const auto &row : badHosts) {
        Preferences prefs;
        EXPECT_FALSE(prefs.setSecurityPin(row.host, row.port, "AAAA")) << row.host << ":" << row.port;
        // No pin is involved in an allowance, so this refusal can come from nothing but the host
        // or the port.
        EXPECT_FALSE(prefs.setBasicOverHttpAllowed(row.host, row.port, true)) << row.host << ":" << row.port;
        EXPECT_TRUE(prefs.getProperties().isEmpty());
    }
    // The four pins contain a line break, nothing after the prefix, more text after the padding,
    // and a space. The host and port are acceptable, and the map must stay empty after each
    // refusal.
    for (const char *pin : {"AA\nAA", "sha256//", "AA=AA;", "sha256//AA AA"}) {
        Preferences prefs;
        EXPECT_FALSE(prefs.setSecurityPin("cam.local", 443, pin)) << pin;
        EXPECT_TRUE(prefs.getProperties().isEmpty());
    }
    // Hand-edited keys that the setters would not write are passed over.
    Preferences prefs;
    // setValue checks nothing, so it can plant what the typed setters refuse. Each entry has one
    // fault: a port out of range, an upper-case host, a value that is no pin, and an allowance
    // other than "true".
    prefs.setValue("security/pin/cam.local:99999", "sha256//AAAA");
    prefs.setValue("security/pin/CAM.local:443", "sha256//AAAA");
    prefs.setValue("security/pin/cam.local:443", "not a pin");
    prefs.setValue("security/basicOverHttp/cam.local:80", "yes");
    EXPECT_TRUE(prefs.getSecurityPins().isEmpty());
    EXPECT_TRUE(prefs.getBasicOverHttpAllowances().isEmpty());
}

// Locking discipline

TEST(PreferencesLocking, ReadersSeeOneVersionWhileAWriterPublishesClones)
{
    constexpr int kPublications = 1000;
    constexpr int kReaders = 3;
    const auto current = Preferences::create();
    // Port, database port and host name always carry the same number in a complete version. A
    // reader that sees them differ has caught a half-written one.
    current->setServicePort(0);
    current->setDatabasePort(0);

    // The text value takes part as well, so the check covers a string read under the lock and not
    // just integers.
    current->setDatabaseHostname("0");

    // These counters are shared between threads without the store's lock, so they have to be
    // atomic.
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> groups{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        // The lambda refers to local variables of the test, so the threads must be joined before
        // the test returns.
        readers.emplace_back([&] {
            while (!done.load()) {
                // All three values are read under one lock. With a lock for each getter, a
                // publication between them could give a port of 6 and a database port of 7.
                current->lockForRead();
                const int a = current->getServicePort();
                const QString host = current->getDatabaseHostname();
                const int b = current->getDatabasePort();
                // The values have been copied into locals, so the lock can be released before they
                // are compared, which leaves the writer waiting for less time.
                current->unlock();
                if (a != b || host != QString::number(a))
                    ++mixed;
                ++groups;
            }
        });
    }
    // Every reader is running before the first publication.
    while (groups.load() < kReaders)
        std::this_thread::yield();
    // Groups read before the first publication are subtracted later, as they prove nothing about
    // reading while the writer is at work.
    const int groupsBefore = groups.load();
    for (int i = 1; i <= kPublications; ++i) {
        // A read lock is enough for cloning, and it is released before the edit. The clone is
        // private to this thread, so its setters need no lock and readers are not held up.
        current->lockForRead();
        const auto edit = current->clone();
        current->unlock();
        edit->setServicePort(i);
        edit->setDatabaseHostname(QString::number(i));
        edit->setDatabasePort(i);
        // The write lock covers just the copy back into the shared store. Setting the three values
        // directly on it without a lock would let readers see the new port beside the old host
        // name.
        current->lockForWrite();
        current->copyFrom(edit);
        current->unlock();
        // Gives the readers a chance to take the lock between publications; without their reads
        // the check on mixed values would be empty.
        std::this_thread::yield();
    }
    // Taken before the readers are told to stop, so it counts groups finished while versions were
    // being published.
    const int groupsDuring = groups.load() - groupsBefore;
    // The readers leave their loops on this flag and must be joined before the vector goes away,
    // since destroying a joinable std::thread ends the program. The checks come after the join,
    // when the counters no longer change.
    done = true;
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(mixed.load(), 0);
    // With no group read during the publications, zero mixed groups would be a hollow result, so
    // some overlap is required.
    EXPECT_GT(groupsDuring, 0);
    EXPECT_EQ(current->getServicePort(), kPublications);
}

} // namespace PreferencesTest
