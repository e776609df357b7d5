// Preference key migration: old keys rewritten, defaults of missing keys
// added, retired keys removed, in one pass over a copy of the map.

#include "config/ConfigLoader.h"

#include "config/ConfigParser.h"
#include "model/Preferences.h"
#include "toolkit/core/Properties.h"

#include <QString>

#include <limits>

namespace
{

using TkCore::Properties;
using TkCore::String;

// One translation of an old value to its new text. Both sides are compared and stored as text,
// never as numbers.
struct ValueRow {
    const char *from;
    const char *to;
};

// For example "2" becomes "3" and "3" becomes "31". A value without a row produces no new key,
// though the old key still goes.
constexpr ValueRow ViewInfosRows[] = {{"0", "0"}, {"1", "1"}, {"2", "3"}, {"3", "31"}};
// The old and new numbers overlap, so a value may be translated only once: "7" becomes "4", and a
// second pass would make that "3". Storing the result under another key and erasing the old one
// prevents this. Two old values can share a result, as "5" and "8" do.
constexpr ValueRow SearchModeRows[] = {{"1", "1"}, {"2", "2"}, {"4", "3"}, {"7", "4"},
                                       {"5", "5"}, {"8", "5"}, {"9", "6"}, {"6", "7"}};
// Old search modes that also make the search panel visible; "1" and "2" leave that key alone.
constexpr const char *SearchPanelModes[] = {"4", "5", "6", "7", "8", "9"};

struct DefaultRow {
    const char *key;
    const char *value;
};

// The defaults added for missing keys, in their order; the hardware
// acceleration mode is added last, from the retired forceqt key.
constexpr DefaultRow Defaults[] = {
    {"settings.streamlist.item.size", "2"},
    {"settings.gui.exportationcreationsoptions.advancedoptions.visible", "false"},
    {"settings.visualization.search.startup.mode", "0"},
    {"settings.visualization.fullscreen.screen.identifier.display", "true"},
    {"settings.alarm.sound.mode", "0"},
    {"settings.alarm.sound.filename", ""},
    {"settings.service.map.host", Preferences::DefaultMapServiceHost},
    {"settings.service.map.protocol", Preferences::DefaultMapServiceProtocol},
    {"settings.gui.searchmode.motiondetection.visible", "false"},
    {"settings.gui.searchmode.heatmap.visible", "false"},
    {"settings.gui.actions.digitalzoom.visible", "false"},
    {"settings.gui.actions.title.visible", "false"},
    {"settings.videoinput.format.mjpeg.allowed", "true"},
    {"settings.videoinput.format.mxpeg.allowed", "true"},
    {"settings.videoinput.format.h264.allowed", "true"},
    {"settings.videoinput.format.h265.allowed", "true"},
    {"settings.videoinput.format.vp8.allowed", "true"},
    {"settings.videoinput.format.vp9.allowed", "true"},
    {"settings.audioinput.format.pcmu.allowed", "true"},
    {"settings.audioinput.format.pcma.allowed", "true"},
    {"settings.audiooutput.buffering.time", "250"},
    {"settings.gui.menubar.visualization.fitwindow.visible", "false"},
    {"settings.gui.menubar.visualization.keepaspectratio.visible", "false"},
};

constexpr const char HwAccelKey[] = "settings.video.hwaccel.mode";
constexpr const char ForceQtKey[] = "settings.videooutput.forceqt";
constexpr const char *RetiredKeys[] = {ForceQtKey, "settings.videooutput.newapi.enabled",
                                       "settings.videooutput.direct2d.enabled"};

void put(Properties &map, const char *key, const String &value)
{
    map[String(key)] = value;
}

// An absent key is fine, so callers erase without asking first.
void erase(Properties &map, const char *key)
{
    const auto it = map.find(String(key));
    if (it != map.end())
        map.remove(it);
}

// Points into the map itself, so the result must be used before that entry is erased. Null means
// the key is absent, which differs from a key with an empty value.
const String *lookup(const Properties &map, const char *key)
{
    const auto it = map.find(String(key));
    return it == map.end() ? nullptr : &it->second;
}

// Null when no row matches, which tells the caller to write no new key.
const char *mapped(const ValueRow *rows, size_t count, const String &value)
{
    for (size_t i = 0; i < count; ++i) {
        if (value == String(rows[i].from))
            return rows[i].to;
    }
    return nullptr;
}

// The whole text as a decimal number, else -1 (every mode bit then counts as set).
int passwordMode(const Properties &source)
{
    // "5" gives 5, while a missing key or a text such as "5x" gives -1.
    const String *text = lookup(source, "settings.security.password.mode");
    if (!text || text->isEmpty())
        return -1;
    int64_t mode = 0;
    return ConfigParser::parseSigned(QString::fromLatin1(text->c_str()), std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(), &mode)
               ? int(mode)
               : -1;
}

} // namespace

// Old keys are rewritten first, then gaps are filled with defaults, and the retired keys go last.
// A default therefore never hides a migrated value, since it is added only where the rewriting
// left no key. The properties are replaced once, at the end.
void ConfigLoader::migratePreferences(const QSharedPointer<Preferences> &preferences)
{
    if (!preferences)
        return;
    // The loop walks source while the changes go to result; erasing from the map being walked
    // would invalidate the iteration.
    const Properties source = preferences->getProperties();
    Properties result = source;
    for (const auto &entry : source) {
        const String &key = entry.first;
        const String &value = entry.second;
        if (key == String("settings.visualization.viewinfos.mode")) {
            if (const char *to = mapped(ViewInfosRows, std::size(ViewInfosRows), value))
                put(result, "settings.visualization.viewinfos", String(to));
            erase(result, "settings.visualization.viewinfos.mode");
        } else if (key == String("settings.visualization.events.search.mode")) {
            for (const char *mode : SearchPanelModes) {
                if (value == String(mode))
                    put(result, "settings.panel.search.visible", String("true"));
            }
            if (const char *to = mapped(SearchModeRows, std::size(SearchModeRows), value))
                put(result, "settings.visualization.search.mode", String(to));
            erase(result, "settings.visualization.events.search.mode");
        } else if (key == String("settings.security.password")) {
            // The mode is a bit set: 1 for startup, 2 for preference, 4 for exit. With mode 5 the
            // startup and exit keys get the password and the preference key does not; with -1 all
            // three get it. It is read from source, so the order in which the keys are visited
            // does not matter.
            const int mode = passwordMode(source);
            const String empty("", value.encoding());
            put(result, "settings.security.password.startup", (mode & 1) ? value : empty);
            put(result, "settings.security.password.preference", (mode & 2) ? value : empty);
            put(result, "settings.security.password.exit", (mode & 4) ? value : empty);
            erase(result, "settings.security.password");
            erase(result, "settings.security.password.mode");
        } else if (key == String("settings.visualization.search.soundalert.enabled")) {
            // A plain rename: the value moves unchanged and replaces one already stored under the
            // new key.
            put(result, "settings.alarm.sound.enable", value);
            erase(result, "settings.visualization.search.soundalert.enabled");
        } else if (key == String("settings.service.map.url")) {
            // Nothing of the old URL is carried over; the host and protocol keys get their
            // defaults below if they are missing.
            erase(result, "settings.service.map.url");
        }
    }
    for (const DefaultRow &row : Defaults) {
        // Tests for the key, not its value, so a key that is present but empty or "false" is kept.
        if (!result.contains(String(row.key)))
            put(result, row.key, String(row.value));
    }
    // A forceqt of "true" turns into "none"; any other value, or no such key, gives "auto". A mode
    // already present wins over both.
    if (!result.contains(String(HwAccelKey))) {
        const String *forceQt = lookup(result, ForceQtKey);
        put(result, HwAccelKey, String(forceQt && *forceQt == String("true") ? "none" : "auto"));
    }
    // Must follow the step above, which still reads forceqt from result; erased earlier, it would
    // always lead to "auto".
    for (const char *key : RetiredKeys)
        erase(result, key);
    preferences->setProperties(result);
}
