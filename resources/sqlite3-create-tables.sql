-- Schema of the local configuration database.
-- Blocks in ascending version order; each statement ends at a separator or at the next block.
-- Comment lines start in the first column (the driver runs one statement at a time, nothing after it).

-- @libdbevolution-dbversion=0.1.0.0
-- Version store
CREATE TABLE IF NOT EXISTS config_db (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    dbversion VARCHAR(50) NOT NULL
);

-- @libdbevolution-dbversion=0.2.0.0
-- Devices and their streams
CREATE TABLE IF NOT EXISTS device (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NULL,
    category_id SMALLINT NOT NULL,
    product_id INTEGER NOT NULL,
    http_hostname VARCHAR(255) NOT NULL DEFAULT '127.0.0.1',
    http_hostport SMALLINT NOT NULL DEFAULT 80,
    http_authuser VARCHAR(50) NULL,
    http_authpassword VARCHAR(50) NULL
);
-- @libdbevolution-separator
CREATE TABLE IF NOT EXISTS device_stream (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NULL,
    imported BOOLEAN NOT NULL DEFAULT false,
    stream_framerate INTEGER NULL,
    stream_framerate_period SMALLINT NULL,
    stream_rotation INTEGER NULL NOT NULL DEFAULT 0,
    stream_resolution VARCHAR(50) NULL,
    stream_channelid INTEGER NULL,
    stream_requesturi VARCHAR(255) NULL,
    device_id INTEGER NOT NULL CONSTRAINT fk_stream_device_device_id REFERENCES device(id) ON DELETE CASCADE
);
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
END;

-- @libdbevolution-dbversion=0.2.0.1
-- Mosaics
CREATE TABLE IF NOT EXISTS mosaic (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NULL
);
-- @libdbevolution-separator
CREATE TABLE IF NOT EXISTS mosaic_stream (
    mosaic_id INTEGER NOT NULL CONSTRAINT fk_mosaic_stream_mosaic_id REFERENCES mosaic(id) ON DELETE CASCADE,
    device_stream_id INTEGER NOT NULL CONSTRAINT fk_mosaic_stream_device_stream_id REFERENCES device_stream(id) ON DELETE CASCADE
);
-- @libdbevolution-separator
CREATE TRIGGER fkd_mosaic_id BEFORE DELETE ON mosaic FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE mosaic_id = OLD.id;
END;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_stream_id BEFORE DELETE ON device_stream FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE device_stream_id = OLD.id;
END;

-- @libdbevolution-dbversion=0.4.0.0
-- Recording exports
CREATE TABLE IF NOT EXISTS recording_export (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    extraction_dateadded INTEGER NOT NULL,
    extraction_begin_sec TIMESTAMP NOT NULL,
    extraction_end_sec TIMESTAMP NOT NULL,
    extraction_status SMALLINT NOT NULL,
    extraction_filesize INTEGER NOT NULL,
    extraction_remote_id INTEGER NOT NULL,
    extraction_remote_stream_id INTEGER NOT NULL,
    extraction_remote_stream_name VARCHAR(100) NOT NULL,
    download_status SMALLINT NOT NULL,
    download_filepath VARCHAR(255) NULL,
    device_id INTEGER NULL CONSTRAINT fk_recording_export_device_id REFERENCES device(id) ON DELETE SET NULL,
    device_stream_id INTEGER NULL CONSTRAINT fk_recording_export_device_stream_id REFERENCES device_stream(id) ON DELETE SET NULL
);
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_device_stream_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_stream_id BEFORE DELETE ON device_stream FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE device_stream_id = OLD.id;
    UPDATE recording_export SET device_stream_id = NULL WHERE device_stream_id = OLD.id;
END;
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_device_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
END;

-- @libdbevolution-dbversion=0.4.1.0
-- Preferences, one column per setting (replaced in 3.0.0.1)
CREATE TABLE IF NOT EXISTS config_preferences (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    streaminfos_mode INTEGER NOT NULL,
    exports_directory VARCHAR(255) NULL
);

-- @libdbevolution-dbversion=0.5.4.0
ALTER TABLE device_stream ADD COLUMN capacity_ptz BOOL NULL;

-- @libdbevolution-dbversion=0.5.5.0
ALTER TABLE mosaic_stream ADD COLUMN rank SMALLINT NOT NULL DEFAULT 0;

-- @libdbevolution-dbversion=0.5.6.0
ALTER TABLE device ADD COLUMN smart_streams BOOL NOT NULL DEFAULT FALSE;

-- @libdbevolution-dbversion=0.5.6.1
ALTER TABLE config_preferences ADD COLUMN startup_streams VARCHAR(255) NULL;

-- @libdbevolution-dbversion=0.6.0.0
ALTER TABLE config_preferences ADD COLUMN startup_fullscreen BOOL NOT NULL DEFAULT FALSE;
-- @libdbevolution-separator
ALTER TABLE config_preferences ADD COLUMN startup_password VARCHAR(100) NULL;

-- @libdbevolution-dbversion=1.1.0.0
-- Count of the one-time data updates
ALTER TABLE config_db ADD COLUMN dbupdate INTEGER NULL DEFAULT 0;

-- @libdbevolution-dbversion=1.1.0.1
ALTER TABLE config_preferences ADD COLUMN startup_password_mode INTEGER NOT NULL DEFAULT 0;
-- @libdbevolution-separator
UPDATE config_preferences SET startup_password_mode = 1 WHERE startup_password IS NOT NULL;

-- @libdbevolution-dbversion=1.1.0.2
ALTER TABLE recording_export ADD COLUMN extraction_label VARCHAR(100) NULL;

-- @libdbevolution-dbversion=1.1.0.3
ALTER TABLE config_preferences ADD COLUMN display_block BOOL NOT NULL DEFAULT FALSE;

-- @libdbevolution-dbversion=1.1.0.4
-- Cycles
CREATE TABLE IF NOT EXISTS cycle (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NOT NULL DEFAULT '',
    delay INTEGER NOT NULL DEFAULT 10
);
-- @libdbevolution-separator
CREATE TABLE IF NOT EXISTS cycle_item (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    cycle_id INTEGER NOT NULL CONSTRAINT fk_cycle_item_cycle_id REFERENCES cycle(id),
    item_type SMALLINT NOT NULL DEFAULT 0,
    item_id INTEGER NOT NULL DEFAULT 0,
    rank SMALLINT NOT NULL DEFAULT 0
);

-- @libdbevolution-dbversion=1.1.0.5
-- Device access settings replace the HTTP ones (table rebuilt)
CREATE TABLE IF NOT EXISTS device_tmp (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NULL,
    category_id SMALLINT NOT NULL,
    product_id INTEGER NOT NULL,
    access_hostname VARCHAR(255) NOT NULL DEFAULT '127.0.0.1',
    access_port SMALLINT NOT NULL DEFAULT 80,
    access_hostname_loopback VARCHAR(255) NULL,
    access_port_loopback SMALLINT NULL,
    access_username VARCHAR(50) NULL,
    access_password VARCHAR(50) NULL,
    smart_streams BOOL NOT NULL DEFAULT FALSE
);
-- @libdbevolution-separator
INSERT INTO device_tmp (id, name, category_id, product_id, access_hostname, access_port, access_username, access_password, smart_streams)
SELECT id, name, category_id, product_id, http_hostname, http_hostport, http_authuser, http_authpassword, smart_streams FROM device;
-- @libdbevolution-separator
DROP TABLE device;
-- @libdbevolution-separator
ALTER TABLE device_tmp RENAME TO device;
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_device_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
END;

-- @libdbevolution-dbversion=1.1.0.6
CREATE TRIGGER fkd_cycle_id BEFORE DELETE ON cycle FOR EACH ROW
BEGIN
    DELETE FROM cycle_item WHERE cycle_id = OLD.id;
END;

-- @libdbevolution-dbversion=1.1.0.7
ALTER TABLE device_stream ADD COLUMN access_protocol VARCHAR(10) NULL;
-- @libdbevolution-separator
ALTER TABLE device_stream ADD COLUMN access_port SMALLINT NULL;

-- @libdbevolution-dbversion=1.1.0.8
-- Window groups
CREATE TABLE IF NOT EXISTS window_group (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NOT NULL DEFAULT ''
);
-- @libdbevolution-separator
CREATE TABLE IF NOT EXISTS window_group_item (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    window_group_id INTEGER NOT NULL CONSTRAINT fk_window_group_item_window_group_id REFERENCES window_group(id) ON DELETE CASCADE,
    item_type SMALLINT NOT NULL DEFAULT 0,
    item_id INTEGER NOT NULL DEFAULT 0,
    posX INTEGER NOT NULL DEFAULT 0,
    posY INTEGER NOT NULL DEFAULT 0,
    width INTEGER NOT NULL DEFAULT 0,
    height INTEGER NOT NULL DEFAULT 0,
    screen SMALLINT NOT NULL DEFAULT 0
);
-- @libdbevolution-separator
CREATE TRIGGER fkd_window_group_id BEFORE DELETE ON window_group FOR EACH ROW
BEGIN
    DELETE FROM window_group_item WHERE window_group_id = OLD.id;
END;

-- @libdbevolution-dbversion=1.1.0.9
ALTER TABLE config_preferences ADD COLUMN common_timebar BOOL NOT NULL DEFAULT FALSE;

-- @libdbevolution-dbversion=1.1.0.10
ALTER TABLE window_group_item ADD COLUMN rank SMALLINT NOT NULL DEFAULT 0;

-- @libdbevolution-dbversion=1.1.4.0
-- The codec moves out of the channel column for one encoder
ALTER TABLE device_stream ADD COLUMN stream_codec INTEGER NULL;
-- @libdbevolution-separator
UPDATE device_stream SET stream_codec = stream_channelid WHERE device_id IN (SELECT id FROM device WHERE category_id = 2 AND product_id = 108003328);
-- @libdbevolution-separator
UPDATE device_stream SET stream_channelid = NULL WHERE device_id IN (SELECT id FROM device WHERE category_id = 2 AND product_id = 108003328);

-- @libdbevolution-dbversion=1.1.4.1
ALTER TABLE config_preferences ADD COLUMN single_instance BOOL NOT NULL DEFAULT TRUE;

-- @libdbevolution-dbversion=1.2.1.0
ALTER TABLE config_preferences ADD COLUMN service_port INTEGER NULL;

-- @libdbevolution-dbversion=1.2.2.0
-- Recording-server services
CREATE TABLE IF NOT EXISTS service (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    category_id SMALLINT NOT NULL,
    hostname VARCHAR(255) NOT NULL DEFAULT '',
    hostport SMALLINT NOT NULL DEFAULT 80,
    authuser VARCHAR(50) NULL,
    authpassword VARCHAR(50) NULL
);

-- @libdbevolution-dbversion=1.2.2.1
ALTER TABLE device ADD COLUMN service_id INTEGER NULL CONSTRAINT fk_device_service_id REFERENCES service(id) ON DELETE CASCADE;

-- @libdbevolution-dbversion=1.2.2.2
ALTER TABLE device ADD COLUMN service_remote_id INTEGER NULL;

-- @libdbevolution-dbversion=1.2.2.3
ALTER TABLE device_stream ADD COLUMN video_crop VARCHAR(20) NULL;

-- @libdbevolution-dbversion=1.3.0.0
ALTER TABLE config_preferences ADD COLUMN event_search_mode INTEGER;
-- @libdbevolution-separator
ALTER TABLE config_preferences ADD COLUMN stream_profile_mode INTEGER;

-- @libdbevolution-dbversion=1.3.1.0
UPDATE device_stream SET video_crop = 'crop_left' WHERE video_crop = 'left';
-- @libdbevolution-separator
UPDATE device_stream SET video_crop = 'crop_right' WHERE video_crop = 'right';

-- @libdbevolution-dbversion=2.0.0.0
-- Maps
CREATE TABLE IF NOT EXISTS map_image (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NULL,
    filename VARCHAR(100) NULL
);
-- @libdbevolution-separator
CREATE TABLE IF NOT EXISTS map_image_item (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    item_type SMALLINT NOT NULL,
    item_id INTEGER NOT NULL,
    pos_x REAL NOT NULL,
    pos_y REAL NOT NULL,
    direction REAL NULL,
    radius REAL NULL,
    angle REAL NULL,
    map_image_id INTEGER NULL CONSTRAINT fk_map_image_item_map_image_id REFERENCES map_image(id) ON DELETE CASCADE
);

-- @libdbevolution-dbversion=2.0.0.1
ALTER TABLE device ADD COLUMN sub_category_id INTEGER NULL;

-- @libdbevolution-dbversion=2.2.0.0
ALTER TABLE config_preferences ADD COLUMN inverted_joystick_axis BOOL NOT NULL DEFAULT FALSE;

-- @libdbevolution-dbversion=2.2.0.1
-- Device properties
CREATE TABLE IF NOT EXISTS device_properties (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    device_id INTEGER NOT NULL CONSTRAINT fk_DeviceInfos_Device REFERENCES device(id) ON DELETE CASCADE,
    key VARCHAR(100) NOT NULL,
    value TEXT NULL
);

-- @libdbevolution-dbversion=2.2.0.2
-- Codec and channel numbering of several device models
UPDATE device_stream SET stream_codec = stream_channelid + 1, stream_channelid = NULL WHERE device_id IN (SELECT id FROM device WHERE product_id IN (119537664, 121634816));
-- @libdbevolution-separator
UPDATE device_stream SET stream_channelid = stream_channelid + 1 WHERE device_id IN (SELECT id FROM device WHERE product_id BETWEEN 104857600 AND 105906175);
-- @libdbevolution-separator
UPDATE device_stream SET stream_codec = stream_channelid, stream_channelid = NULL WHERE device_id IN (SELECT id FROM device WHERE (product_id = 120586240 AND category_id = 2)
    OR product_id IN (105906176, 114294784, 125829120, 122683392, 124780544, 116391936, 109051904, 117440512, 110100480));
-- @libdbevolution-separator
UPDATE device_stream SET stream_codec = stream_channelid % 2, stream_channelid = stream_channelid >> 4 WHERE device_id IN (SELECT id FROM device WHERE category_id = 4 AND product_id = 120586240);

-- @libdbevolution-dbversion=2.2.0.3
-- Device access input; device actions (table rebuilt)
CREATE TABLE IF NOT EXISTS device_tmp (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(100) NULL,
    category_id SMALLINT NOT NULL,
    sub_category_id INTEGER NULL,
    product_id INTEGER NOT NULL,
    access_hostname VARCHAR(255) DEFAULT '127.0.0.1',
    access_port SMALLINT DEFAULT 80,
    access_hostname_loopback VARCHAR(255) NULL,
    access_port_loopback SMALLINT NULL,
    access_input VARCHAR(255) NULL,
    access_username VARCHAR(50) NULL,
    access_password VARCHAR(50) NULL,
    service_id INTEGER NULL CONSTRAINT fk_device_service_id REFERENCES service(id) ON DELETE CASCADE,
    service_remote_id INTEGER NULL
);
-- @libdbevolution-separator
INSERT INTO device_tmp (id, name, category_id, sub_category_id, product_id, access_hostname, access_port, access_hostname_loopback,
    access_port_loopback, access_username, access_password, service_id, service_remote_id)
SELECT id, name, category_id, sub_category_id, product_id, access_hostname, access_port, access_hostname_loopback,
    access_port_loopback, access_username, access_password, service_id, service_remote_id FROM device;
-- @libdbevolution-separator
DROP TABLE device;
-- @libdbevolution-separator
ALTER TABLE device_tmp RENAME TO device;
-- @libdbevolution-separator
CREATE TABLE IF NOT EXISTS device_action (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    device_id INTEGER NOT NULL CONSTRAINT fk_device_action_device_id REFERENCES device(id) ON DELETE CASCADE,
    event_type SMALLINT NOT NULL,
    event_id VARCHAR(50) NOT NULL,
    action_type SMALLINT NOT NULL,
    action_id INTEGER NOT NULL
);

-- @libdbevolution-dbversion=2.2.0.4
DROP TRIGGER IF EXISTS fkd_device_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
    DELETE FROM device_action WHERE device_id = OLD.id;
END;

-- @libdbevolution-dbversion=2.2.0.5
-- Deletions reach every table that names the deleted row; rows that name nothing are removed
DROP TRIGGER IF EXISTS fkd_device_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    DELETE FROM map_image_item WHERE item_type = 2 AND item_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
    DELETE FROM device_action WHERE device_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 3 AND action_id = OLD.id;
END;
-- @libdbevolution-separator
DELETE FROM device_action WHERE action_type = 3 AND action_id NOT IN (SELECT id FROM device);
-- @libdbevolution-separator
DELETE FROM map_image_item WHERE item_type = 2 AND item_id NOT IN (SELECT id FROM device);
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_device_stream_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_stream_id BEFORE DELETE ON device_stream FOR EACH ROW
BEGIN
    DELETE FROM map_image_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM mosaic_stream WHERE device_stream_id = OLD.id;
    UPDATE recording_export SET device_stream_id = NULL WHERE device_stream_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 4 AND action_id = OLD.id;
END;
-- @libdbevolution-separator
DELETE FROM window_group_item WHERE item_type = 1 AND item_id NOT IN (SELECT id FROM device_stream);
-- @libdbevolution-separator
DELETE FROM cycle_item WHERE item_type = 1 AND item_id NOT IN (SELECT id FROM device_stream);
-- @libdbevolution-separator
DELETE FROM map_image_item WHERE item_type = 1 AND item_id NOT IN (SELECT id FROM device_stream);
-- @libdbevolution-separator
DELETE FROM device_action WHERE action_type = 4 AND action_id NOT IN (SELECT id FROM device_stream);
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_mosaic_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_mosaic_id BEFORE DELETE ON mosaic FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE mosaic_id = OLD.id;
    DELETE FROM map_image_item WHERE item_type = 4 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 1 AND action_id = OLD.id;
END;
-- @libdbevolution-separator
DELETE FROM map_image_item WHERE item_type = 4 AND item_id NOT IN (SELECT id FROM mosaic);
-- @libdbevolution-separator
DELETE FROM window_group_item WHERE item_type = 2 AND item_id NOT IN (SELECT id FROM mosaic);
-- @libdbevolution-separator
DELETE FROM cycle_item WHERE item_type = 2 AND item_id NOT IN (SELECT id FROM mosaic);
-- @libdbevolution-separator
DELETE FROM device_action WHERE action_type = 1 AND action_id NOT IN (SELECT id FROM mosaic);
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_cycle_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_cycle_id BEFORE DELETE ON cycle FOR EACH ROW
BEGIN
    DELETE FROM cycle_item WHERE cycle_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 3 AND item_id = OLD.id;
END;
-- @libdbevolution-separator
DELETE FROM window_group_item WHERE item_type = 3 AND item_id NOT IN (SELECT id FROM cycle);

-- @libdbevolution-dbversion=3.0.0.0
ALTER TABLE device_stream ADD COLUMN type INTEGER NOT NULL DEFAULT 0;
-- @libdbevolution-separator
UPDATE device_stream SET type = 1 WHERE type = 0;

-- @libdbevolution-dbversion=3.0.0.1
-- Preferences as key and value rows
CREATE TABLE IF NOT EXISTS preferences (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    key VARCHAR(100) NOT NULL,
    value TEXT NULL
);
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.viewinfos.mode', streaminfos_mode FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.exports.directory', exports_directory FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.startup.items', startup_streams FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.startup.items.mode', '0');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.startup.fullscreen', startup_fullscreen FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.security.password', startup_password FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.security.password.mode', startup_password_mode FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.events.blocks.display', display_block FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.timebar.common', common_timebar FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.startup.singleinstance', single_instance FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.service.port', service_port FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.events.search.mode', event_search_mode FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.streamprofile.mode', stream_profile_mode FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.joysticks.invertedaxis', inverted_joystick_axis FROM config_preferences;
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.streamlist.view.mode', '0');
-- @libdbevolution-separator
DROP TABLE config_preferences;

-- @libdbevolution-dbversion=3.0.0.2
ALTER TABLE mosaic ADD COLUMN mosaic_pattern_id INTEGER DEFAULT 0;

-- @libdbevolution-dbversion=3.0.0.3
-- Device actions with custom identifiers and optional device (table rebuilt; triggers that name it dropped first)
CREATE TABLE IF NOT EXISTS device_action_tmp (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    custom_identifier VARCHAR(50) NULL,
    device_id INTEGER NULL CONSTRAINT fk_device_action_device_id REFERENCES device(id) ON DELETE CASCADE,
    event_type SMALLINT NULL,
    event_id VARCHAR(50) NULL,
    action_type SMALLINT NOT NULL,
    action_id INTEGER NOT NULL
);
-- @libdbevolution-separator
INSERT INTO device_action_tmp (id, device_id, event_type, event_id, action_type, action_id)
SELECT id, device_id, event_type, event_id, action_type, action_id FROM device_action;
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_device_stream_id;
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_device_id;
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_mosaic_id;
-- @libdbevolution-separator
DROP TABLE device_action;
-- @libdbevolution-separator
ALTER TABLE device_action_tmp RENAME TO device_action;
-- @libdbevolution-separator
INSERT INTO device_action (device_id, event_type, event_id, action_type, action_id) SELECT -1, 2, 'F1', 9, -1 WHERE NOT EXISTS (SELECT 1 FROM device_action WHERE event_id = 'F1');
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_stream_id BEFORE DELETE ON device_stream FOR EACH ROW
BEGIN
    DELETE FROM map_image_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM mosaic_stream WHERE device_stream_id = OLD.id;
    UPDATE recording_export SET device_stream_id = NULL WHERE device_stream_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 4 AND action_id = OLD.id;
END;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
    DELETE FROM device_action WHERE device_id = OLD.id;
END;
-- @libdbevolution-separator
CREATE TRIGGER fkd_mosaic_id BEFORE DELETE ON mosaic FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE mosaic_id = OLD.id;
    DELETE FROM map_image_item WHERE item_type = 4 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 1 AND action_id = OLD.id;
END;

-- @libdbevolution-dbversion=3.0.0.4
ALTER TABLE device_stream ADD COLUMN image_params TEXT NULL DEFAULT NULL;

-- @libdbevolution-dbversion=3.1.0.0
-- Stream information mode becomes a bit set (key and value change together)
UPDATE preferences SET key = 'settings.visualization.viewinfos', value = '0' WHERE key = 'settings.visualization.viewinfos.mode' AND value = '0';
-- @libdbevolution-separator
UPDATE preferences SET key = 'settings.visualization.viewinfos', value = '1' WHERE key = 'settings.visualization.viewinfos.mode' AND value = '1';
-- @libdbevolution-separator
UPDATE preferences SET key = 'settings.visualization.viewinfos', value = '3' WHERE key = 'settings.visualization.viewinfos.mode' AND value = '2';
-- @libdbevolution-separator
UPDATE preferences SET key = 'settings.visualization.viewinfos', value = '31' WHERE key = 'settings.visualization.viewinfos.mode' AND value = '3';

-- @libdbevolution-dbversion=3.2.0.0
-- Mosaic cells of several kinds
CREATE TABLE IF NOT EXISTS mosaic_item (
    mosaic_id INTEGER NOT NULL CONSTRAINT fk_mosaic_stream_mosaic_id REFERENCES mosaic(id) ON DELETE CASCADE,
    item_type SMALLINT NOT NULL DEFAULT 0,
    item_id INTEGER NOT NULL DEFAULT 0,
    rank SMALLINT NOT NULL DEFAULT 0
);
-- @libdbevolution-separator
INSERT INTO mosaic_item (mosaic_id, item_type, item_id, rank) SELECT mosaic_id, 1, device_stream_id, rank FROM mosaic_stream;
-- @libdbevolution-separator
DROP TABLE mosaic_stream;
-- @libdbevolution-separator
DROP TRIGGER IF EXISTS fkd_mosaic_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_mosaic_id BEFORE DELETE ON mosaic FOR EACH ROW
BEGIN
    DELETE FROM mosaic_item WHERE mosaic_id = OLD.id;
    DELETE FROM map_image_item WHERE item_type = 4 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 1 AND action_id = OLD.id;
END;

-- @libdbevolution-dbversion=3.2.0.1
DROP TRIGGER IF EXISTS fkd_device_stream_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_stream_id BEFORE DELETE ON device_stream FOR EACH ROW
BEGIN
    DELETE FROM map_image_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM mosaic_item WHERE item_type = 1 AND item_id = OLD.id;
    UPDATE recording_export SET device_stream_id = NULL WHERE device_stream_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 4 AND action_id = OLD.id;
END;

-- @libdbevolution-dbversion=3.2.0.2
INSERT INTO preferences (key, value) VALUES ('settings.streamlist.item.size', '2');

-- @libdbevolution-dbversion=3.2.0.3
INSERT INTO preferences (key, value) SELECT 'settings.panel.search.visible', 'true' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value IN ('4', '5', '6', '7', '8', '9');

-- @libdbevolution-dbversion=3.2.0.4
-- New search mode numbering (the old key stays)
INSERT INTO preferences (key, value) SELECT 'settings.visualization.search.mode', '1' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value = '1';
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.search.mode', '2' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value = '2';
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.search.mode', '3' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value = '4';
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.search.mode', '4' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value = '7';
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.search.mode', '5' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value IN ('5', '8');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.search.mode', '6' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value = '9';
-- @libdbevolution-separator
INSERT INTO preferences (key, value) SELECT 'settings.visualization.search.mode', '7' FROM preferences WHERE key = 'settings.visualization.events.search.mode' AND value = '6';

-- @libdbevolution-dbversion=3.2.0.5
ALTER TABLE device_stream ADD COLUMN access_opts INTEGER NOT NULL DEFAULT 0;

-- @libdbevolution-dbversion=3.2.0.6
INSERT INTO preferences (key, value) VALUES ('settings.gui.exportationcreationsoptions.advancedoptions.visible', 'false');

-- @libdbevolution-dbversion=3.3.0.2
ALTER TABLE device ADD COLUMN access_protocol VARCHAR(10) NULL;
-- @libdbevolution-separator
UPDATE device SET access_protocol = 'http';
-- @libdbevolution-separator
ALTER TABLE device ADD COLUMN access_protocol_loopback VARCHAR(10) NULL;
-- @libdbevolution-separator
UPDATE device SET access_protocol_loopback = 'http';

-- @libdbevolution-dbversion=3.3.0.3
INSERT INTO preferences (key, value) VALUES ('settings.visualization.search.startup.mode', 0);

-- @libdbevolution-dbversion=3.4.0.0
INSERT INTO device_action (device_id, event_type, event_id, action_type, action_id) SELECT -1, 2, 'F2', 10, -1 WHERE NOT EXISTS (SELECT 1 FROM device_action WHERE event_id = 'F2');

-- @libdbevolution-dbversion=3.4.1.0
-- One password per protected action, from the bits of the former mode
INSERT INTO preferences (key, value) VALUES ('settings.security.password.startup',
    (SELECT CASE WHEN (CAST(m.value AS INTEGER) & 1) != 0 THEN (SELECT p.value FROM preferences p WHERE p.key = 'settings.security.password') ELSE '' END
     FROM preferences m WHERE m.key = 'settings.security.password.mode'));
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.security.password.preference',
    (SELECT CASE WHEN (CAST(m.value AS INTEGER) & 2) != 0 THEN (SELECT p.value FROM preferences p WHERE p.key = 'settings.security.password') ELSE '' END
     FROM preferences m WHERE m.key = 'settings.security.password.mode'));
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.security.password.exit',
    (SELECT CASE WHEN (CAST(m.value AS INTEGER) & 4) != 0 THEN (SELECT p.value FROM preferences p WHERE p.key = 'settings.security.password') ELSE '' END
     FROM preferences m WHERE m.key = 'settings.security.password.mode'));
-- @libdbevolution-separator
DELETE FROM preferences WHERE key IN ('settings.security.password', 'settings.security.password.mode');

-- @libdbevolution-dbversion=3.4.2.0
ALTER TABLE recording_export ADD COLUMN extraction_security_level SMALLINT NOT NULL DEFAULT 0;

-- @libdbevolution-dbversion=3.5.0.0
-- Device programs
CREATE TABLE IF NOT EXISTS device_program (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    device_id SMALLINT NOT NULL,
    name VARCHAR(100) NULL,
    enabled BOOLEAN NOT NULL,
    event_type INTEGER NOT NULL,
    remote_id VARCHAR(50) NOT NULL,
    triggerable BOOLEAN NOT NULL DEFAULT false,
    activate_state_changeable BOOLEAN NOT NULL DEFAULT false
);

-- @libdbevolution-dbversion=3.5.0.1
DROP TRIGGER IF EXISTS fkd_device_id;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    DELETE FROM device_program WHERE device_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
    DELETE FROM device_action WHERE device_id = OLD.id;
END;
-- @libdbevolution-separator
CREATE TRIGGER fkd_device_program_id BEFORE DELETE ON device_program FOR EACH ROW
BEGIN
    DELETE FROM mosaic_item WHERE item_type = 3 AND item_id = OLD.id;
END;

-- @libdbevolution-dbversion=3.5.0.2
INSERT INTO preferences (key, value) VALUES ('settings.visualization.events.provider.visible', 'true');

-- @libdbevolution-dbversion=3.5.0.3
INSERT INTO preferences (key, value) VALUES ('settings.visualization.fullscreen.screen.identifier.display', 'false');

-- @libdbevolution-dbversion=3.5.0.4
-- Geographic maps
ALTER TABLE map_image ADD COLUMN type SMALLINT NOT NULL DEFAULT 0;
-- @libdbevolution-separator
ALTER TABLE map_image ADD COLUMN latitude REAL NULL;
-- @libdbevolution-separator
ALTER TABLE map_image ADD COLUMN longitude REAL NULL;
-- @libdbevolution-separator
ALTER TABLE map_image ADD COLUMN zoom SMALLINT NULL;

-- @libdbevolution-dbversion=3.5.0.5
ALTER TABLE device ADD COLUMN pos_latitude REAL NULL;
-- @libdbevolution-separator
ALTER TABLE device ADD COLUMN pos_longitude REAL NULL;
-- @libdbevolution-separator
ALTER TABLE device_stream ADD COLUMN pos_latitude REAL NULL;
-- @libdbevolution-separator
ALTER TABLE device_stream ADD COLUMN pos_longitude REAL NULL;

-- @libdbevolution-dbversion=3.5.0.6
ALTER TABLE map_image_item ADD COLUMN pos_mode SMALLINT NOT NULL DEFAULT 1;

-- @libdbevolution-dbversion=3.5.0.7
UPDATE preferences SET key = 'settings.alarm.sound.enable' WHERE key = 'settings.visualization.search.soundalert.enabled';
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.alarm.sound.mode', '0');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.alarm.sound.filename', '');

-- @libdbevolution-dbversion=3.5.0.8
ALTER TABLE map_image ADD COLUMN background SMALLINT NOT NULL DEFAULT 0;
-- @libdbevolution-separator
UPDATE map_image SET background = 1 WHERE type = 1;

-- @libdbevolution-dbversion=4.1.0.0
UPDATE preferences SET value = 'true' WHERE key = 'settings.gui.exportationcreationsoptions.advancedoptions.visible';

-- @libdbevolution-dbversion=4.1.0.1
UPDATE preferences SET value = 'false' WHERE key = 'settings.gui.exportationcreationsoptions.advancedoptions.visible';

-- @libdbevolution-dbversion=4.1.0.2
INSERT INTO preferences (key, value) VALUES ('settings.service.map.url', 'https://tile.openstreetmap.org');

-- @libdbevolution-dbversion=4.1.0.3
DELETE FROM preferences WHERE key = 'settings.service.map.url';
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.service.map.host', 'tile.openstreetmap.org');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.service.map.protocol', 'https');

-- @libdbevolution-dbversion=4.1.0.4
INSERT INTO preferences (key, value) VALUES ('settings.gui.searchmode.motiondetection.visible', 'false');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.gui.searchmode.heatmap.visible', 'false');

-- @libdbevolution-dbversion=4.1.0.5
INSERT INTO preferences (key, value) VALUES ('settings.gui.actions.digitalzoom.visible', 'false');

-- @libdbevolution-dbversion=4.1.0.6
INSERT INTO preferences (key, value) VALUES ('settings.gui.actions.title.visible', 'false');

-- @libdbevolution-dbversion=4.1.0.7
INSERT INTO preferences (key, value) VALUES ('settings.videoinput.format.mjpeg.allowed', 'true');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.videoinput.format.mxpeg.allowed', 'true');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.videoinput.format.h264.allowed', 'true');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.videoinput.format.h265.allowed', 'true');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.videoinput.format.vp8.allowed', 'true');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.videoinput.format.vp9.allowed', 'true');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.audioinput.format.pcmu.allowed', 'true');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.audioinput.format.pcma.allowed', 'true');

-- @libdbevolution-dbversion=4.1.0.8
ALTER TABLE device ADD COLUMN device_uuid VARCHAR(40) NULL;
-- @libdbevolution-separator
ALTER TABLE recording_export ADD COLUMN device_uuid VARCHAR(40) NULL;

-- @libdbevolution-dbversion=4.1.0.9
INSERT INTO preferences (key, value) VALUES ('settings.videooutput.newapi.enabled', 'false');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('modules.videooutput.direct2d.enabled', 'false');

-- @libdbevolution-dbversion=4.1.0.10
-- Hardware decoding replaces the forced Qt output
INSERT INTO preferences (key, value) VALUES ('settings.video.hwaccel.mode',
    (SELECT CASE WHEN value = 'true' THEN 'none' ELSE 'auto' END FROM preferences WHERE key = 'settings.videooutput.forceqt'));
-- @libdbevolution-separator
DELETE FROM preferences WHERE key = 'settings.videooutput.forceqt';
-- @libdbevolution-separator
DELETE FROM preferences WHERE key = 'settings.videooutput.newapi.enabled';
-- @libdbevolution-separator
DELETE FROM preferences WHERE key = 'modules.videooutput.direct2d.enabled';

-- @libdbevolution-dbversion=4.2.1.0
INSERT INTO preferences (key, value) VALUES ('settings.audiooutput.buffering.time', '250');

-- @libdbevolution-dbversion=4.3.0.0
INSERT INTO preferences (key, value) VALUES ('settings.gui.menubar.visualization.fitwindow.visible', 'false');
-- @libdbevolution-separator
INSERT INTO preferences (key, value) VALUES ('settings.gui.menubar.visualization.keepaspectratio.visible', 'false');

-- @libdbevolution-dbversion=4.3.0.1
-- A profile name as it was given: stream_codec's integer affinity turns "007" into 7. stream_codec keeps
-- being written for older programs.
ALTER TABLE device_stream ADD COLUMN stream_codec_text TEXT NULL;
-- @libdbevolution-separator
-- The request URI's credentials, ciphered: stream_requesturi holds the URI without them.
ALTER TABLE device_stream ADD COLUMN stream_credentials_crypted TEXT NULL;
