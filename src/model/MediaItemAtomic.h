/*
 * Puts streams, map images and programs behind one element type, so that a single list can carry a
 * mixture of them. A caller builds the list from typed lists, map items or single targets, narrows
 * it by kind, and takes it apart again into typed lists. The elements hold shared pointers, so the
 * list refers to the live configured objects and a change to a target is visible through it.
 */
#pragma once
// The single things a played choice reduces to: a stream, a map or a device
// program, shared with the configuration (never copied).

#include <QList>
#include <QSharedPointer>

// Forward declarations are enough here: a QSharedPointer can be held, copied and released while
// its target type is incomplete. Code that dereferences a target must include that type's own
// header.
class MapImage;
class MapImageItemList;
class MapImageList;
class NamedProgramDevice;
class NamedProgramDeviceList;
class NamedStreamDevice;
class NamedStreamDeviceList;

class MediaItemAtomic
{
public:
    explicit MediaItemAtomic(const QSharedPointer<NamedStreamDevice> &stream);
    explicit MediaItemAtomic(const QSharedPointer<MapImage> &mapImage);
    explicit MediaItemAtomic(const QSharedPointer<NamedProgramDevice> &program);
    // Copies the three pointers and not what they point to, so the original and the copy refer to
    // the same target.
    MediaItemAtomic(const MediaItemAtomic &) = default;
    MediaItemAtomic &operator=(const MediaItemAtomic &) = default;
    virtual ~MediaItemAtomic();

    static QSharedPointer<MediaItemAtomic> create(const QSharedPointer<NamedStreamDevice> &stream);
    static QSharedPointer<MediaItemAtomic> create(const QSharedPointer<MapImage> &mapImage);
    static QSharedPointer<MediaItemAtomic> create(const QSharedPointer<NamedProgramDevice> &program);
    QSharedPointer<MediaItemAtomic> clone() const;
    void copyFrom(const QSharedPointer<MediaItemAtomic> &other);

    // There is no separate type field, so a reader finds out what an element holds by testing
    // these pointers for null.
    QSharedPointer<NamedStreamDevice> stream;
    QSharedPointer<MapImage> mapImage;
    QSharedPointer<NamedProgramDevice> program;
};

class MediaItemAtomicList : public QList<QSharedPointer<MediaItemAtomic>>
{
public:
    // Kind bits of filter().
    static constexpr int KindVideo = 1;
    // Each kind has its own bit, so kinds combine with a bitwise or: video and audio together are
    // 1 | 2 = 3, and all five kinds give 31. A further kind needs the next free bit, 32.
    static constexpr int KindAudio = 2;
    static constexpr int KindIOPort = 4;
    static constexpr int KindMapImage = 8;
    static constexpr int KindProgram = 16;

    using Base = QList<QSharedPointer<MediaItemAtomic>>;
    using Base::append;

    MediaItemAtomicList() = default;
    virtual ~MediaItemAtomicList();

    static QSharedPointer<MediaItemAtomicList> create();
    static QSharedPointer<MediaItemAtomicList> createFromStreams(const QSharedPointer<NamedStreamDeviceList> &streams);
    static QSharedPointer<MediaItemAtomicList>
    createFromPrograms(const QSharedPointer<NamedProgramDeviceList> &programs);

    void addStream(const QSharedPointer<NamedStreamDevice> &stream);
    void addMapImage(const QSharedPointer<MapImage> &mapImage);
    void addProgram(const QSharedPointer<NamedProgramDevice> &program);
    void addStreams(const QSharedPointer<NamedStreamDeviceList> &streams);
    void addPrograms(const QSharedPointer<NamedProgramDeviceList> &programs);
    // Audio and IO-port streams and programs placed on a map; video, devices,
    // mosaics and map links are shown by the map itself.
    void addMapImageItems(const QSharedPointer<MapImageItemList> &items);
    // The using declaration of Base::append must stay: without it this overload would hide the
    // inherited append of a single element.
    void append(const QSharedPointer<MediaItemAtomicList> &other);
    QSharedPointer<MediaItemAtomicList> clone() const;

    QSharedPointer<MediaItemAtomicList> filter(int kinds, int gridNumber) const;
    QSharedPointer<NamedStreamDeviceList> getStreams() const;
    QSharedPointer<MapImageList> getMapImages() const;
    QSharedPointer<NamedProgramDeviceList> getPrograms() const;
    bool hasSameStreams(const QSharedPointer<MediaItemAtomicList> &other) const;
};
