#pragma once
// Map pictures read from a configuration document wait beside their target
// files ("mapimage_0012.jpg" gets a staged file next to it) until the caller
// has installed the configuration, so that a failed or abandoned import never
// replaces the pictures of the maps in use. commit() moves every staged file
// into place; what is still staged when the object goes is removed.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class QImage;

// Sets the image reader's allocation limit that map pictures are read under
// (once per process: the limit is process-wide).
void applyMapImageAllocationLimit();

class MapImageStaging
{
public:
    // Where the pictures go: a user session's maps folder keeps them
    // enciphered, as the session's other files.
    struct Target {
        QString folder;
        bool enciphered = false;
    };

    // Into the maps folder in force (getMapsDirectory), plain.
    MapImageStaging() = default;
    explicit MapImageStaging(const Target &target) : m_target(target) {}
    MapImageStaging(MapImageStaging &&other) noexcept;
    MapImageStaging &operator=(MapImageStaging &&other) noexcept;
    MapImageStaging(const MapImageStaging &) = delete;
    MapImageStaging &operator=(const MapImageStaging &) = delete;
    ~MapImageStaging();

    // Writes the picture as JPEG (enciphered when the target says so) into a
    // staged file for the map's picture path, synced to the disk before it can
    // be moved in. The maps folder is created when missing (one level only).
    // False when the file cannot be written.
    bool stage(uint32_t mapId, const QImage &picture);
    // Moves the staged files onto their targets, in the order they were staged
    // (of two pictures for one id the later wins). False when a move failed.
    bool commit();
    // Removes every staged file.
    void discard();

    bool isEmpty() const { return m_staged.empty(); }
    // Staged file and target of each picture, in order.
    struct Entry {
        QString staged;
        QString target;
    };
    const std::vector<Entry> &entries() const { return m_staged; }

private:
    Target m_target;
    std::vector<Entry> m_staged;
};
