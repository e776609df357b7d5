// Preference key migration: the rewrite rows, the defaults, the retired keys,
// and that a second run changes nothing.

#include "ConfigTestFixtures.h"

using namespace CfgTest;

namespace
{

using Entries = std::vector<std::pair<std::string, std::string>>;

// Stores the keys raw, just as given, so that a case can hold old keys that migration is expected
// to remove.
QSharedPointer<Preferences> preferencesOf(const Entries &entries)
{
    auto preferences = Preferences::create();
    for (const auto &e : entries)
        preferences->setRawValue(TkCore::String(e.first.c_str()), TkCore::String(e.second.c_str()));
    return preferences;
}

// Flattens the properties in their own iteration order, so two states can be compared with a
// single ==. A null text becomes "", because a std::string must not be built from a null pointer.
Entries entriesOf(const QSharedPointer<Preferences> &preferences)
{
    Entries entries;
    for (const auto &pair : preferences->getProperties())
        entries.emplace_back(pair.first.c_str() ? pair.first.c_str() : "",
                             pair.second.c_str() ? pair.second.c_str() : "");
    return entries;
}

// "<absent>" when the key is missing.
std::string valueOf(const QSharedPointer<Preferences> &preferences, const char *key)
{
    // A key present with a null or empty text gives "", which stays distinct from a missing key.
    // The "password mode 5" case depends on that: its preference password must exist and be empty.
    const auto it = preferences->getProperties().find(TkCore::String(key));
    return it == preferences->getProperties().end() ? "<absent>" : (it->second.c_str() ? it->second.c_str() : "");
}

// What migration adds to empty preferences. The rows must stay sorted by key, since they are
// compared with entriesOf() as whole vectors. A new default needs a row in its sorted place and a
// change to the counts of 24 in the tests.
const Entries &defaults()
{
    static const Entries rows = {
        {"settings.alarm.sound.filename", ""},
        {"settings.alarm.sound.mode", "0"},
        {"settings.audioinput.format.pcma.allowed", "true"},
        {"settings.audioinput.format.pcmu.allowed", "true"},
        {"settings.audiooutput.buffering.time", "250"},
        {"settings.gui.actions.digitalzoom.visible", "false"},
        {"settings.gui.actions.title.visible", "false"},
        {"settings.gui.exportationcreationsoptions.advancedoptions.visible", "false"},
        {"settings.gui.menubar.visualization.fitwindow.visible", "false"},
        {"settings.gui.menubar.visualization.keepaspectratio.visible", "false"},
        {"settings.gui.searchmode.heatmap.visible", "false"},
        {"settings.gui.searchmode.motiondetection.visible", "false"},
        {"settings.service.map.host", Preferences::DefaultMapServiceHost},
        {"settings.service.map.protocol", "https"},
        {"settings.streamlist.item.size", "2"},
        {"settings.video.hwaccel.mode", "auto"},
        {"settings.videoinput.format.h264.allowed", "true"},
        {"settings.videoinput.format.h265.allowed", "true"},
        {"settings.videoinput.format.mjpeg.allowed", "true"},
        {"settings.videoinput.format.mxpeg.allowed", "true"},
        {"settings.videoinput.format.vp8.allowed", "true"},
        {"settings.videoinput.format.vp9.allowed", "true"},
        {"settings.visualization.fullscreen.screen.identifier.display", "true"},
        {"settings.visualization.search.startup.mode", "0"},
    };
    return rows;
}

class ConfigMigrationTest : public ConfigTest
{
};

} // namespace

// Two ways to the defaults must agree: migrating an empty Preferences, and building a ConfigLoader
// with no document at all, which counts as loaded and has empty lists.
TEST_F(ConfigMigrationTest, EmptyPreferencesGiveExactlyTheDefaults)
{
    auto preferences = Preferences::create();
    ConfigLoader::migratePreferences(preferences);
    EXPECT_EQ(entriesOf(preferences), defaults());
    // Fixes the number apart from the rows, so that adding or dropping a default is noticed as a
    // deliberate change.
    EXPECT_EQ(defaults().size(), 24u);

    ConfigLoader initial;
    ASSERT_TRUE(initial.isLoaded());
    keep(initial);
    EXPECT_EQ(entriesOf(initial.getPreferences()), defaults());
    EXPECT_TRUE(initial.getDevices()->isEmpty());
    EXPECT_TRUE(initial.getRecordingExportDownloads()->isEmpty());
}

// A case migrates its `before` entries and checks only the keys named in `expected`. The defaults
// added along the way are not compared there, but the second run compares the complete list.
TEST_F(ConfigMigrationTest, OldKeysAreRewritten)
{
    struct Case {
        const char *name;
        Entries before;
        Entries expected; // key and value, "<absent>" for a key that must be gone
    };
    // Old values without a counterpart vanish: viewinfos mode 5 and search mode 3 leave no new
    // key. A key already in its new form wins, so "vdpau" outlives forceqt and a panel set to
    // false stays false; the sound alert is the exception, where the old true replaces the present
    // false. Password mode 5 fills startup and exit and leaves preference empty, while no mode or
    // "abc" fills all three. A mode without a password stays untouched.
    const Case cases[] = {
        {"viewinfos 2",
         {{"settings.visualization.viewinfos.mode", "2"}},
         {{"settings.visualization.viewinfos", "3"}, {"settings.visualization.viewinfos.mode", "<absent>"}}},
        {"viewinfos 3", {{"settings.visualization.viewinfos.mode", "3"}}, {{"settings.visualization.viewinfos", "31"}}},
        {"viewinfos 5",
         {{"settings.visualization.viewinfos.mode", "5"}},
         {{"settings.visualization.viewinfos", "<absent>"}, {"settings.visualization.viewinfos.mode", "<absent>"}}},
        {"search 8",
         {{"settings.visualization.events.search.mode", "8"}},
         {{"settings.visualization.search.mode", "5"},
          {"settings.panel.search.visible", "true"},
          {"settings.visualization.events.search.mode", "<absent>"}}},
        {"search 6",
         {{"settings.visualization.events.search.mode", "6"}},
         {{"settings.visualization.search.mode", "7"}, {"settings.panel.search.visible", "true"}}},
        {"search 3",
         {{"settings.visualization.events.search.mode", "3"}},
         {{"settings.visualization.search.mode", "<absent>"}, {"settings.panel.search.visible", "<absent>"}}},
        {"search 2",
         {{"settings.visualization.events.search.mode", "2"}, {"settings.panel.search.visible", "false"}},
         {{"settings.visualization.search.mode", "2"}, {"settings.panel.search.visible", "false"}}},
        {"password mode 5",
         {{"settings.security.password", "old"}, {"settings.security.password.mode", "5"}},
         {{"settings.security.password.startup", "old"},
          {"settings.security.password.preference", ""},
          {"settings.security.password.exit", "old"},
          {"settings.security.password", "<absent>"},
          {"settings.security.password.mode", "<absent>"}}},
        {"password without mode",
         {{"settings.security.password", "old"}},
         {{"settings.security.password.startup", "old"},
          {"settings.security.password.preference", "old"},
          {"settings.security.password.exit", "old"}}},
        {"password mode abc",
         {{"settings.security.password", "old"}, {"settings.security.password.mode", "abc"}},
         {{"settings.security.password.startup", "old"},
          {"settings.security.password.preference", "old"},
          {"settings.security.password.exit", "old"}}},
        {"mode without password",
         {{"settings.security.password.mode", "5"}},
         {{"settings.security.password.mode", "5"}, {"settings.security.password.startup", "<absent>"}}},
        {"sound alert",
         {{"settings.visualization.search.soundalert.enabled", "true"}, {"settings.alarm.sound.enable", "false"}},
         {{"settings.alarm.sound.enable", "true"}, {"settings.visualization.search.soundalert.enabled", "<absent>"}}},
        {"map url", {{"settings.service.map.url", "https://x"}}, {{"settings.service.map.url", "<absent>"}}},
        {"forceqt true",
         {{"settings.videooutput.forceqt", "true"}},
         {{"settings.video.hwaccel.mode", "none"}, {"settings.videooutput.forceqt", "<absent>"}}},
        {"forceqt false", {{"settings.videooutput.forceqt", "false"}}, {{"settings.video.hwaccel.mode", "auto"}}},
        {"forceqt with mode",
         {{"settings.videooutput.forceqt", "true"}, {"settings.video.hwaccel.mode", "vdpau"}},
         {{"settings.video.hwaccel.mode", "vdpau"}, {"settings.videooutput.forceqt", "<absent>"}}},
        {"retired",
         {{"settings.videooutput.newapi.enabled", "true"}, {"settings.videooutput.direct2d.enabled", "true"}},
         {{"settings.videooutput.newapi.enabled", "<absent>"}, {"settings.videooutput.direct2d.enabled", "<absent>"}}},
        {"unknown and present",
         {{"modules.x.y", "1"}, {"settings.own", "v"}, {"settings.streamlist.item.size", "4"}},
         {{"modules.x.y", "1"}, {"settings.own", "v"}, {"settings.streamlist.item.size", "4"}}},
    };
    for (const Case &c : cases) {
        auto preferences = preferencesOf(c.before);
        ConfigLoader::migratePreferences(preferences);
        // The values are read through valueOf(), so a row can also demand that a key is gone by
        // expecting "<absent>".
        for (const auto &e : c.expected)
            EXPECT_EQ(valueOf(preferences, e.first.c_str()), e.second) << c.name << ": " << e.first;
        // State after the first run, which the second must leave alone. A rule that fed on its own
        // output would show here: mode 2 gives 3, and if 3 were taken for a mode again it would
        // turn into 31.
        const Entries once = entriesOf(preferences);
        ConfigLoader::migratePreferences(preferences);
        EXPECT_EQ(entriesOf(preferences), once) << c.name << ": a second run changed something";
    }
}
