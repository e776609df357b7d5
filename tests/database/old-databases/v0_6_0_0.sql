-- Version 0.6.0.0: HTTP access columns on devices, streams in mosaics with ranks,
-- preferences as one row of columns.
CREATE TABLE config_db (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, dbversion VARCHAR(50) NOT NULL);
CREATE TABLE device (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL, category_id SMALLINT NOT NULL,
    product_id INTEGER NOT NULL, http_hostname VARCHAR(255) NOT NULL DEFAULT '127.0.0.1',
    http_hostport SMALLINT NOT NULL DEFAULT 80, http_authuser VARCHAR(50) NULL, http_authpassword VARCHAR(50) NULL,
    smart_streams BOOL NOT NULL DEFAULT FALSE);
CREATE TABLE device_stream (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL,
    imported BOOLEAN NOT NULL DEFAULT false, stream_framerate INTEGER NULL, stream_framerate_period SMALLINT NULL,
    stream_rotation INTEGER NULL NOT NULL DEFAULT 0, stream_resolution VARCHAR(50) NULL, stream_channelid INTEGER NULL,
    stream_requesturi VARCHAR(255) NULL,
    device_id INTEGER NOT NULL CONSTRAINT fk_stream_device_device_id REFERENCES device(id) ON DELETE CASCADE,
    capacity_ptz BOOL NULL);
CREATE TABLE mosaic (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL);
CREATE TABLE mosaic_stream (mosaic_id INTEGER NOT NULL, device_stream_id INTEGER NOT NULL,
    rank SMALLINT NOT NULL DEFAULT 0);
CREATE TABLE recording_export (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, extraction_dateadded INTEGER NOT NULL,
    extraction_begin_sec TIMESTAMP NOT NULL, extraction_end_sec TIMESTAMP NOT NULL, extraction_status SMALLINT NOT NULL,
    extraction_filesize INTEGER NOT NULL, extraction_remote_id INTEGER NOT NULL,
    extraction_remote_stream_id INTEGER NOT NULL, extraction_remote_stream_name VARCHAR(100) NOT NULL,
    download_status SMALLINT NOT NULL, download_filepath VARCHAR(255) NULL, device_id INTEGER NULL,
    device_stream_id INTEGER NULL);
CREATE TABLE config_preferences (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, streaminfos_mode INTEGER NOT NULL,
    exports_directory VARCHAR(255) NULL, startup_streams VARCHAR(255) NULL,
    startup_fullscreen BOOL NOT NULL DEFAULT FALSE, startup_password VARCHAR(100) NULL);
CREATE TRIGGER fkd_mosaic_id BEFORE DELETE ON mosaic FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE mosaic_id = OLD.id;
END;
CREATE TRIGGER fkd_device_stream_id BEFORE DELETE ON device_stream FOR EACH ROW
BEGIN
    DELETE FROM mosaic_stream WHERE device_stream_id = OLD.id;
    UPDATE recording_export SET device_stream_id = NULL WHERE device_stream_id = OLD.id;
END;
CREATE TRIGGER fkd_device_id BEFORE DELETE ON device FOR EACH ROW
BEGIN
    DELETE FROM device_stream WHERE device_id = OLD.id;
    UPDATE recording_export SET device_id = NULL WHERE device_id = OLD.id;
END;
INSERT INTO config_db (dbversion) VALUES ('0.6.0.0');
INSERT INTO device VALUES (1, 'camera', 2, 1, '10.0.0.5', 8080, 'admin', 'pw1', 1);
INSERT INTO device VALUES (2, 'encoder', 4, 120586240, '10.0.0.6', 80, NULL, NULL, 0);
INSERT INTO device VALUES (3, 'old encoder', 2, 108003328, '10.0.0.7', 80, NULL, NULL, 0);
INSERT INTO device VALUES (4, 'codec plus one', 2, 119537664, '10.0.0.8', 80, NULL, NULL, 0);
INSERT INTO device VALUES (5, 'channel plus one', 2, 104857601, '10.0.0.9', 80, NULL, NULL, 0);
INSERT INTO device_stream (id, name, stream_channelid, device_id) VALUES (1, 'main', 1, 1);
INSERT INTO device_stream (id, name, stream_channelid, device_id) VALUES (2, 'encoder input', 35, 2);
INSERT INTO device_stream (id, name, stream_channelid, device_id) VALUES (3, 'old encoder input', 7, 3);
INSERT INTO device_stream (id, name, stream_channelid, device_id) VALUES (4, 'codec', 3, 4);
INSERT INTO device_stream (id, name, stream_channelid, device_id) VALUES (5, 'channel', 5, 5);
INSERT INTO mosaic VALUES (1, 'wall');
INSERT INTO mosaic_stream VALUES (1, 1, 3);
INSERT INTO mosaic_stream VALUES (1, 2, 1);
INSERT INTO recording_export VALUES (1, 100, 200, 300, 3, 4096, 11, 12, 'entrance', 2, '/data/exports/a.mkv', 1, 1);
INSERT INTO config_preferences VALUES (1, 2, '/data/exports', '1;2', 1, 'letmein');
