-- Version 3.1.0.0: preferences as key and value rows, device actions with custom
-- identifiers, mosaics still made of streams only.
CREATE TABLE config_db (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, dbversion VARCHAR(50) NOT NULL,
    dbupdate INTEGER NULL DEFAULT 0);
CREATE TABLE preferences (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, key VARCHAR(100) NOT NULL, value TEXT NULL);
CREATE TABLE service (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, category_id SMALLINT NOT NULL,
    hostname VARCHAR(255) NOT NULL DEFAULT '', hostport SMALLINT NOT NULL DEFAULT 80, authuser VARCHAR(50) NULL,
    authpassword VARCHAR(50) NULL);
CREATE TABLE device (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL, category_id SMALLINT NOT NULL,
    sub_category_id INTEGER NULL, product_id INTEGER NOT NULL, access_hostname VARCHAR(255) DEFAULT '127.0.0.1',
    access_port SMALLINT DEFAULT 80, access_hostname_loopback VARCHAR(255) NULL, access_port_loopback SMALLINT NULL,
    access_input VARCHAR(255) NULL, access_username VARCHAR(50) NULL, access_password VARCHAR(50) NULL,
    service_id INTEGER NULL, service_remote_id INTEGER NULL);
CREATE TABLE device_properties (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, device_id INTEGER NOT NULL,
    key VARCHAR(100) NOT NULL, value TEXT NULL);
CREATE TABLE device_stream (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL,
    imported BOOLEAN NOT NULL DEFAULT false, stream_framerate INTEGER NULL, stream_framerate_period SMALLINT NULL,
    stream_rotation INTEGER NULL NOT NULL DEFAULT 0, stream_resolution VARCHAR(50) NULL, stream_channelid INTEGER NULL,
    stream_requesturi VARCHAR(255) NULL, device_id INTEGER NOT NULL, capacity_ptz BOOL NULL,
    access_protocol VARCHAR(10) NULL, access_port SMALLINT NULL, stream_codec INTEGER NULL, video_crop VARCHAR(20) NULL,
    type INTEGER NOT NULL DEFAULT 0, image_params TEXT NULL DEFAULT NULL);
CREATE TABLE device_action (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, custom_identifier VARCHAR(50) NULL,
    device_id INTEGER NULL, event_type SMALLINT NULL, event_id VARCHAR(50) NULL, action_type SMALLINT NOT NULL,
    action_id INTEGER NOT NULL);
CREATE TABLE mosaic (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL,
    mosaic_pattern_id INTEGER DEFAULT 0);
CREATE TABLE mosaic_stream (mosaic_id INTEGER NOT NULL, device_stream_id INTEGER NOT NULL,
    rank SMALLINT NOT NULL DEFAULT 0);
CREATE TABLE cycle (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NOT NULL DEFAULT '',
    delay INTEGER NOT NULL DEFAULT 10);
CREATE TABLE cycle_item (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, cycle_id INTEGER NOT NULL,
    item_type SMALLINT NOT NULL DEFAULT 0, item_id INTEGER NOT NULL DEFAULT 0, rank SMALLINT NOT NULL DEFAULT 0);
CREATE TABLE window_group (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NOT NULL DEFAULT '');
CREATE TABLE window_group_item (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, window_group_id INTEGER NOT NULL,
    item_type SMALLINT NOT NULL DEFAULT 0, item_id INTEGER NOT NULL DEFAULT 0, posX INTEGER NOT NULL DEFAULT 0,
    posY INTEGER NOT NULL DEFAULT 0, width INTEGER NOT NULL DEFAULT 0, height INTEGER NOT NULL DEFAULT 0,
    screen SMALLINT NOT NULL DEFAULT 0, rank SMALLINT NOT NULL DEFAULT 0);
CREATE TABLE map_image (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL,
    filename VARCHAR(100) NULL);
CREATE TABLE map_image_item (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, item_type SMALLINT NOT NULL,
    item_id INTEGER NOT NULL, pos_x REAL NOT NULL, pos_y REAL NOT NULL, direction REAL NULL, radius REAL NULL,
    angle REAL NULL, map_image_id INTEGER NULL);
CREATE TABLE recording_export (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, extraction_dateadded INTEGER NOT NULL,
    extraction_begin_sec TIMESTAMP NOT NULL, extraction_end_sec TIMESTAMP NOT NULL, extraction_status SMALLINT NOT NULL,
    extraction_filesize INTEGER NOT NULL, extraction_remote_id INTEGER NOT NULL,
    extraction_remote_stream_id INTEGER NOT NULL, extraction_remote_stream_name VARCHAR(100) NOT NULL,
    download_status SMALLINT NOT NULL, download_filepath VARCHAR(255) NULL, device_id INTEGER NULL,
    device_stream_id INTEGER NULL, extraction_label VARCHAR(100) NULL);
CREATE TRIGGER fkd_window_group_id BEFORE DELETE ON window_group FOR EACH ROW
BEGIN
    DELETE FROM window_group_item WHERE window_group_id = OLD.id;
END;
CREATE TRIGGER fkd_cycle_id BEFORE DELETE ON cycle FOR EACH ROW
BEGIN
    DELETE FROM cycle_item WHERE cycle_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 3 AND item_id = OLD.id;
END;
CREATE TRIGGER fkd_device_stream_id BEFORE DELETE ON device_stream FOR EACH ROW
BEGIN
    DELETE FROM map_image_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 1 AND item_id = OLD.id;
    DELETE FROM mosaic_stream WHERE device_stream_id = OLD.id;
    UPDATE recording_export SET device_stream_id = NULL WHERE device_stream_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 4 AND action_id = OLD.id;
END;
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
    DELETE FROM device_action WHERE device_id = OLD.id;
END;
CREATE TRIGGER fkd_mosaic_id BEFORE DELETE ON mosaic FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE mosaic_id = OLD.id;
    DELETE FROM map_image_item WHERE item_type = 4 AND item_id = OLD.id;
    DELETE FROM window_group_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM cycle_item WHERE item_type = 2 AND item_id = OLD.id;
    DELETE FROM device_action WHERE action_type = 1 AND action_id = OLD.id;
END;
INSERT INTO config_db (dbversion, dbupdate) VALUES ('3.1.0.0', 0);
INSERT INTO device (id, name, category_id, product_id) VALUES (1, 'camera', 2, 1);
INSERT INTO device_stream (id, name, device_id, type) VALUES (1, 'main', 1, 1);
INSERT INTO device_stream (id, name, device_id, type) VALUES (2, 'second', 1, 1);
INSERT INTO mosaic (id, name) VALUES (1, 'wall');
INSERT INTO mosaic (id, name) VALUES (2, 'other');
INSERT INTO mosaic_stream VALUES (1, 1, 5);
INSERT INTO mosaic_stream VALUES (1, 2, 2);
INSERT INTO mosaic_stream VALUES (2, 1, 0);
INSERT INTO device_action (device_id, event_type, event_id, action_type, action_id) VALUES (-1, 2, 'F1', 9, -1);
INSERT INTO preferences (key, value) VALUES ('settings.visualization.search.soundalert.enabled', 'true');
INSERT INTO preferences (key, value) VALUES ('settings.visualization.events.search.mode', '4');
INSERT INTO preferences (key, value) VALUES ('settings.visualization.viewinfos', '31');
