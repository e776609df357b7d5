-- Version 4.1.0.9 (only the tables later versions change): settings.videooutput.forceqt absent.
CREATE TABLE config_db (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, dbversion VARCHAR(50) NOT NULL,
    dbupdate INTEGER NULL DEFAULT 0);
CREATE TABLE preferences (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, key VARCHAR(100) NOT NULL, value TEXT NULL);
CREATE TABLE device_stream (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name VARCHAR(100) NULL,
    stream_codec INTEGER NULL, stream_requesturi VARCHAR(255) NULL, device_id INTEGER NOT NULL);
INSERT INTO config_db (dbversion, dbupdate) VALUES ('4.1.0.9', 2);
INSERT INTO preferences (key, value) VALUES ('settings.videooutput.newapi.enabled', 'false');
INSERT INTO preferences (key, value) VALUES ('modules.videooutput.direct2d.enabled', 'false');
