/*
 * Gives the schema tests the tables, delete triggers and first preference rows they expect in a
 * database at the last version. Three functions hand out constant lists that are built on first
 * use and then shared, so pointers into them stay valid. A test compares a new database with all
 * three lists; the upgrade test uses the version of each column to decide which old values must
 * survive. A change in the schema script that touches a table, a trigger or a default row needs
 * the same change here, or those comparisons fail.
 */
#pragma once
// The local schema at its last version, written from the schema's description
// (not from the script): tables with their columns in storage order, the
// version that brought each column, and the triggers with their statements.

#include <QString>
#include <QStringList>

#include <vector>

namespace DbTest
{

// The test turns an entry into "name|type|notnull|default" and compares it with the row SQLite
// reports, so hostport of service becomes "hostport|SMALLINT|1|80". The entries are
// brace-initialised by position, so a new field belongs at the end or in every entry.
struct GoldenColumn {
    // Spelling and case are compared exactly: window_group_item has posX and posY, while
    // map_image_item has pos_x and pos_y.
    const char *name;
    // The declared type as text, not SQLite's affinity. BOOL and BOOLEAN therefore differ, as
    // capacity_ptz and imported of device_stream show, and so do two VARCHAR lengths.
    const char *type;
    // Compared with the notnull flag of the table info. SQLite does not set that flag for a
    // primary key alone, so true on an id column means that the table definition says NOT NULL as
    // well.
    bool notNull;
    // The default as SQL text, with its quotes: "''" is an empty string. The text "NULL", as on
    // image_params, stands for a written DEFAULT NULL, which SQLite reports as that word; nullptr
    // is compared as "<null>" and means no default clause.
    const char *defaultValue; // nullptr: none
    const char *since;
};

// One expected table, found by its name both in the new database and among the rows the upgrade
// test has inserted.
struct GoldenTable {
    const char *name;
    std::vector<GoldenColumn> columns;
};

// The order of the tables is free, because the test sorts the names and then asks for the columns
// of one table at a time. Their number is checked separately as 17, so a new table means changing
// that count too.
inline const std::vector<GoldenTable> &goldenTables()
{
    // A static local of an inline function is one object for the whole program, built on the first
    // call. It is const and does not grow, so goldenTable() can return pointers to its elements.
    static const std::vector<GoldenTable> tables = {
        {"config_db",
         {{"id", "INTEGER", true, nullptr, "0.1.0.0"},
          {"dbversion", "VARCHAR(50)", true, nullptr, "0.1.0.0"},
          {"dbupdate", "INTEGER", false, "0", "1.1.0.0"}}},
        {"preferences",
         {{"id", "INTEGER", true, nullptr, "3.0.0.1"},
          {"key", "VARCHAR(100)", true, nullptr, "3.0.0.1"},
          {"value", "TEXT", false, nullptr, "3.0.0.1"}}},
        {"service",
         {{"id", "INTEGER", true, nullptr, "1.2.2.0"},
          {"category_id", "SMALLINT", true, nullptr, "1.2.2.0"},
          {"hostname", "VARCHAR(255)", true, "''", "1.2.2.0"},
          {"hostport", "SMALLINT", true, "80", "1.2.2.0"},
          {"authuser", "VARCHAR(50)", false, nullptr, "1.2.2.0"},
          {"authpassword", "VARCHAR(50)", false, nullptr, "1.2.2.0"}}},
        {"device",
         {{"id", "INTEGER", true, nullptr, "0.2.0.0"},
          {"name", "VARCHAR(100)", false, nullptr, "0.2.0.0"},
          {"category_id", "SMALLINT", true, nullptr, "0.2.0.0"},
          {"sub_category_id", "INTEGER", false, nullptr, "2.0.0.1"},
          {"product_id", "INTEGER", true, nullptr, "0.2.0.0"},
          {"access_hostname", "VARCHAR(255)", false, "'127.0.0.1'", "1.1.0.5"},
          {"access_port", "SMALLINT", false, "80", "1.1.0.5"},
          {"access_hostname_loopback", "VARCHAR(255)", false, nullptr, "1.1.0.5"},
          {"access_port_loopback", "SMALLINT", false, nullptr, "1.1.0.5"},
          {"access_input", "VARCHAR(255)", false, nullptr, "2.2.0.3"},
          {"access_username", "VARCHAR(50)", false, nullptr, "1.1.0.5"},
          {"access_password", "VARCHAR(50)", false, nullptr, "1.1.0.5"},
          {"service_id", "INTEGER", false, nullptr, "1.2.2.1"},
          {"service_remote_id", "INTEGER", false, nullptr, "1.2.2.2"},
          {"access_protocol", "VARCHAR(10)", false, nullptr, "3.3.0.2"},
          {"access_protocol_loopback", "VARCHAR(10)", false, nullptr, "3.3.0.2"},
          {"pos_latitude", "REAL", false, nullptr, "3.5.0.5"},
          {"pos_longitude", "REAL", false, nullptr, "3.5.0.5"},
          {"device_uuid", "VARCHAR(40)", false, nullptr, "4.1.0.8"}}},
        {"device_properties",
         {{"id", "INTEGER", true, nullptr, "2.2.0.1"},
          {"device_id", "INTEGER", true, nullptr, "2.2.0.1"},
          {"key", "VARCHAR(100)", true, nullptr, "2.2.0.1"},
          {"value", "TEXT", false, nullptr, "2.2.0.1"}}},
        {"device_stream",
         {{"id", "INTEGER", true, nullptr, "0.2.0.0"},
          {"name", "VARCHAR(100)", false, nullptr, "0.2.0.0"},
          {"imported", "BOOLEAN", true, "false", "0.2.0.0"},
          {"stream_framerate", "INTEGER", false, nullptr, "0.2.0.0"},
          {"stream_framerate_period", "SMALLINT", false, nullptr, "0.2.0.0"},
          {"stream_rotation", "INTEGER", true, "0", "0.2.0.0"},
          {"stream_resolution", "VARCHAR(50)", false, nullptr, "0.2.0.0"},
          {"stream_channelid", "INTEGER", false, nullptr, "0.2.0.0"},
          {"stream_requesturi", "VARCHAR(255)", false, nullptr, "0.2.0.0"},
          {"device_id", "INTEGER", true, nullptr, "0.2.0.0"},
          {"capacity_ptz", "BOOL", false, nullptr, "0.5.4.0"},
          {"access_protocol", "VARCHAR(10)", false, nullptr, "1.1.0.7"},
          {"access_port", "SMALLINT", false, nullptr, "1.1.0.7"},
          {"stream_codec", "INTEGER", false, nullptr, "1.1.4.0"},
          {"video_crop", "VARCHAR(20)", false, nullptr, "1.2.2.3"},
          {"type", "INTEGER", true, "0", "3.0.0.0"},
          {"image_params", "TEXT", false, "NULL", "3.0.0.4"},
          {"access_opts", "INTEGER", true, "0", "3.2.0.5"},
          {"pos_latitude", "REAL", false, nullptr, "3.5.0.5"},
          {"pos_longitude", "REAL", false, nullptr, "3.5.0.5"},
          {"stream_codec_text", "TEXT", false, nullptr, "4.3.0.1"},
          {"stream_credentials_crypted", "TEXT", false, nullptr, "4.3.0.1"}}},
        {"device_program",
         {{"id", "INTEGER", true, nullptr, "3.5.0.0"},
          {"device_id", "SMALLINT", true, nullptr, "3.5.0.0"},
          {"name", "VARCHAR(100)", false, nullptr, "3.5.0.0"},
          {"enabled", "BOOLEAN", true, nullptr, "3.5.0.0"},
          {"event_type", "INTEGER", true, nullptr, "3.5.0.0"},
          {"remote_id", "VARCHAR(50)", true, nullptr, "3.5.0.0"},
          {"triggerable", "BOOLEAN", true, "false", "3.5.0.0"},
          {"activate_state_changeable", "BOOLEAN", true, "false", "3.5.0.0"}}},
        {"device_action",
         {{"id", "INTEGER", true, nullptr, "2.2.0.3"},
          {"custom_identifier", "VARCHAR(50)", false, nullptr, "3.0.0.3"},
          {"device_id", "INTEGER", false, nullptr, "2.2.0.3"},
          {"event_type", "SMALLINT", false, nullptr, "2.2.0.3"},
          {"event_id", "VARCHAR(50)", false, nullptr, "2.2.0.3"},
          {"action_type", "SMALLINT", true, nullptr, "2.2.0.3"},
          {"action_id", "INTEGER", true, nullptr, "2.2.0.3"}}},
        {"mosaic",
         {{"id", "INTEGER", true, nullptr, "0.2.0.1"},
          {"name", "VARCHAR(100)", false, nullptr, "0.2.0.1"},
          {"mosaic_pattern_id", "INTEGER", false, "0", "3.0.0.2"}}},
        {"mosaic_item",
         {{"mosaic_id", "INTEGER", true, nullptr, "3.2.0.0"},
          {"item_type", "SMALLINT", true, "0", "3.2.0.0"},
          {"item_id", "INTEGER", true, "0", "3.2.0.0"},
          {"rank", "SMALLINT", true, "0", "3.2.0.0"}}},
        {"cycle",
         {{"id", "INTEGER", true, nullptr, "1.1.0.4"},
          {"name", "VARCHAR(100)", true, "''", "1.1.0.4"},
          {"delay", "INTEGER", true, "10", "1.1.0.4"}}},
        {"cycle_item",
         {{"id", "INTEGER", true, nullptr, "1.1.0.4"},
          {"cycle_id", "INTEGER", true, nullptr, "1.1.0.4"},
          {"item_type", "SMALLINT", true, "0", "1.1.0.4"},
          {"item_id", "INTEGER", true, "0", "1.1.0.4"},
          {"rank", "SMALLINT", true, "0", "1.1.0.4"}}},
        {"window_group",
         {{"id", "INTEGER", true, nullptr, "1.1.0.8"}, {"name", "VARCHAR(100)", true, "''", "1.1.0.8"}}},
        {"window_group_item",
         {{"id", "INTEGER", true, nullptr, "1.1.0.8"},
          {"window_group_id", "INTEGER", true, nullptr, "1.1.0.8"},
          {"item_type", "SMALLINT", true, "0", "1.1.0.8"},
          {"item_id", "INTEGER", true, "0", "1.1.0.8"},
          {"posX", "INTEGER", true, "0", "1.1.0.8"},
          {"posY", "INTEGER", true, "0", "1.1.0.8"},
          {"width", "INTEGER", true, "0", "1.1.0.8"},
          {"height", "INTEGER", true, "0", "1.1.0.8"},
          {"screen", "SMALLINT", true, "0", "1.1.0.8"},
          {"rank", "SMALLINT", true, "0", "1.1.0.10"}}},
        {"map_image",
         {{"id", "INTEGER", true, nullptr, "2.0.0.0"},
          {"name", "VARCHAR(100)", false, nullptr, "2.0.0.0"},
          {"filename", "VARCHAR(100)", false, nullptr, "2.0.0.0"},
          {"type", "SMALLINT", true, "0", "3.5.0.4"},
          {"latitude", "REAL", false, nullptr, "3.5.0.4"},
          {"longitude", "REAL", false, nullptr, "3.5.0.4"},
          {"zoom", "SMALLINT", false, nullptr, "3.5.0.4"},
          {"background", "SMALLINT", true, "0", "3.5.0.8"}}},
        {"map_image_item",
         {{"id", "INTEGER", true, nullptr, "2.0.0.0"},
          {"item_type", "SMALLINT", true, nullptr, "2.0.0.0"},
          {"item_id", "INTEGER", true, nullptr, "2.0.0.0"},
          {"pos_x", "REAL", true, nullptr, "2.0.0.0"},
          {"pos_y", "REAL", true, nullptr, "2.0.0.0"},
          {"direction", "REAL", false, nullptr, "2.0.0.0"},
          {"radius", "REAL", false, nullptr, "2.0.0.0"},
          {"angle", "REAL", false, nullptr, "2.0.0.0"},
          {"map_image_id", "INTEGER", false, nullptr, "2.0.0.0"},
          {"pos_mode", "SMALLINT", true, "1", "3.5.0.6"}}},
        {"recording_export",
         {{"id", "INTEGER", true, nullptr, "0.4.0.0"},
          {"extraction_dateadded", "INTEGER", true, nullptr, "0.4.0.0"},
          {"extraction_begin_sec", "TIMESTAMP", true, nullptr, "0.4.0.0"},
          {"extraction_end_sec", "TIMESTAMP", true, nullptr, "0.4.0.0"},
          {"extraction_status", "SMALLINT", true, nullptr, "0.4.0.0"},
          {"extraction_filesize", "INTEGER", true, nullptr, "0.4.0.0"},
          {"extraction_remote_id", "INTEGER", true, nullptr, "0.4.0.0"},
          {"extraction_remote_stream_id", "INTEGER", true, nullptr, "0.4.0.0"},
          {"extraction_remote_stream_name", "VARCHAR(100)", true, nullptr, "0.4.0.0"},
          {"download_status", "SMALLINT", true, nullptr, "0.4.0.0"},
          {"download_filepath", "VARCHAR(255)", false, nullptr, "0.4.0.0"},
          {"device_id", "INTEGER", false, nullptr, "0.4.0.0"},
          {"device_stream_id", "INTEGER", false, nullptr, "0.4.0.0"},
          {"extraction_label", "VARCHAR(100)", false, nullptr, "1.1.0.2"},
          {"extraction_security_level", "SMALLINT", true, "0", "3.4.2.0"},
          {"device_uuid", "VARCHAR(40)", false, nullptr, "4.1.0.8"}}},
    };
    return tables;
}

// One expected trigger. The timing is no field here, because the test requires BEFORE DELETE of
// every entry.
struct GoldenTrigger {
    const char *name;
    // The table whose deleted rows fire the trigger; in the statements, old.id is the id of such a
    // row.
    const char *table;
    // Written in the form triggerStatements() produces: lower case, single spaces, none around
    // "=", no closing semicolon. "DELETE FROM cycle_item WHERE cycle_id = OLD.id;" has to stand
    // here as "delete from cycle_item where cycle_id=old.id". The order within the trigger body
    // counts as well.
    QStringList statements;
};

// The number in item_type has a meaning per table, so it cannot be copied from one statement to
// the next. A mosaic is 2 in window_group_item and cycle_item but 4 in map_image_item; 3 is a
// cycle in window_group_item but a device program in mosaic_item.
inline const std::vector<GoldenTrigger> &goldenTriggers()
{
    // The triggers build on each other. Deleting a device deletes its streams, and that fires the
    // stream trigger, which removes their places in maps, window groups, cycles and mosaics; the
    // device trigger therefore does not name those tables. Rows of recording_export are kept and
    // lose their reference, because their update sets it to null.
    static const std::vector<GoldenTrigger> triggers = {
        {"fkd_device_id",
         "device",
         {"delete from device_stream where device_id=old.id", "delete from device_program where device_id=old.id",
          "update recording_export set device_id=null where device_id=old.id",
          "delete from device_action where device_id=old.id"}},
        {"fkd_device_stream_id",
         "device_stream",
         {"delete from map_image_item where item_type=1 and item_id=old.id",
          "delete from window_group_item where item_type=1 and item_id=old.id",
          "delete from cycle_item where item_type=1 and item_id=old.id",
          "delete from mosaic_item where item_type=1 and item_id=old.id",
          "update recording_export set device_stream_id=null where device_stream_id=old.id",
          "delete from device_action where action_type=4 and action_id=old.id"}},
        {"fkd_mosaic_id",
         "mosaic",
         {"delete from mosaic_item where mosaic_id=old.id",
          "delete from map_image_item where item_type=4 and item_id=old.id",
          "delete from window_group_item where item_type=2 and item_id=old.id",
          "delete from cycle_item where item_type=2 and item_id=old.id",
          "delete from device_action where action_type=1 and action_id=old.id"}},
        {"fkd_cycle_id",
         "cycle",
         {"delete from cycle_item where cycle_id=old.id",
          "delete from window_group_item where item_type=3 and item_id=old.id"}},
        {"fkd_window_group_id", "window_group", {"delete from window_group_item where window_group_id=old.id"}},
        {"fkd_device_program_id", "device_program", {"delete from mosaic_item where item_type=3 and item_id=old.id"}},
    };
    return triggers;
}

// Preference rows of a new database, in id order (nullptr: NULL).
struct GoldenPreference {
    // Compared together with its value as "key|value", so a right value under a wrong key fails
    // too.
    const char *key;
    // The value as stored text, also for numbers and switches, such as "250" or "false". nullptr
    // and "" are different rows: the startup password is NULL, while the alarm sound filename is
    // an empty text. The entry "<map host>" is compared with DatabaseConstants::MapTileHost, so
    // the host name is not repeated here.
    const char *value;
};

// The list is compared as a whole in id order, so a new default row belongs at the place where its
// insert runs, not next to related keys.
inline const std::vector<GoldenPreference> &goldenPreferences()
{
    // The last row does not come from the script but is written after it, which is why it stands
    // behind the script's rows. A default that the script adds later gets its id before that one
    // and has to be listed above it.
    static const std::vector<GoldenPreference> rows = {
        {"settings.startup.items.mode", "0"},
        {"settings.streamlist.view.mode", "0"},
        {"settings.streamlist.item.size", "2"},
        {"settings.gui.exportationcreationsoptions.advancedoptions.visible", "false"},
        {"settings.visualization.search.startup.mode", "0"},
        {"settings.security.password.startup", nullptr},
        {"settings.security.password.preference", nullptr},
        {"settings.security.password.exit", nullptr},
        {"settings.visualization.events.provider.visible", "true"},
        {"settings.visualization.fullscreen.screen.identifier.display", "false"},
        {"settings.alarm.sound.mode", "0"},
        {"settings.alarm.sound.filename", ""},
        {"settings.service.map.host", "<map host>"},
        {"settings.service.map.protocol", "https"},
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
        {"settings.video.hwaccel.mode", nullptr},
        {"settings.audiooutput.buffering.time", "250"},
        {"settings.gui.menubar.visualization.fitwindow.visible", "false"},
        {"settings.gui.menubar.visualization.keepaspectratio.visible", "false"},
        // Written by the first opening of a new configuration.
        {"settings.visualization.streamprofile.adaptive", "true"},
    };
    return rows;
}

} // namespace DbTest
