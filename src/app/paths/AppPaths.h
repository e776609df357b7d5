#pragma once
// Program-wide folders set once by the start-up and read by the low libraries:
// the data folder (local database), the overview folder (small pictures of the
// streams) and the configuration folder with its former place when it was moved
// during this start. Each getter gives the current folder until it is set.

#include <QDir>
#include <QString>

#include <cstdint>

QDir getDataDirectory();
void setDataDirectory(const QDir &directory);

QDir getOverviewDirectory();
void setOverviewDirectory(const QDir &directory);

// The pictures of the image maps (the user's own folder while a user session is active).
QDir getMapsDirectory();
void setMapsDirectory(const QDir &directory);
// The main window's screencast pictures, one sub-folder per partner session.
QDir getScreencastDirectory();
void setScreencastDirectory(const QDir &directory);

// The picture file of a map: "mapimage_%0.jpg" in the maps folder, the id in
// decimal padded with zeros to at least four digits.
QString getMapImageFileName(uint32_t mapId);
QString getMapImageFilePath(uint32_t mapId);

class ConfigurationDirectory
{
public:
    virtual ~ConfigurationDirectory() = default;

    static ConfigurationDirectory &instance();

    // Whether the former configuration folder was moved to the new one during this start.
    bool wasMoved() const;
    QDir getFormerDirectory() const;
    QDir getDirectory() const;

    void setDirectory(const QDir &directory);
    // Records the move of former to the current folder (the path migration then runs once).
    void setMoved(const QDir &former, const QDir &current);
    void clearMoved();

private:
    ConfigurationDirectory() = default;
};
