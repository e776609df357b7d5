#include "model/MediaItemAtomic.h"

#include "model/MapImage.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

#include <algorithm>
#include <vector>

MediaItemAtomic::MediaItemAtomic(const QSharedPointer<NamedStreamDevice> &stream) : stream(stream) {}

MediaItemAtomic::MediaItemAtomic(const QSharedPointer<MapImage> &mapImage) : mapImage(mapImage) {}

MediaItemAtomic::MediaItemAtomic(const QSharedPointer<NamedProgramDevice> &program) : program(program) {}

MediaItemAtomic::~MediaItemAtomic() = default;

QSharedPointer<MediaItemAtomic> MediaItemAtomic::create(const QSharedPointer<NamedStreamDevice> &stream)
{
    return QSharedPointer<MediaItemAtomic>(new MediaItemAtomic(stream));
}

QSharedPointer<MediaItemAtomic> MediaItemAtomic::create(const QSharedPointer<MapImage> &mapImage)
{
    return QSharedPointer<MediaItemAtomic>(new MediaItemAtomic(mapImage));
}

QSharedPointer<MediaItemAtomic> MediaItemAtomic::create(const QSharedPointer<NamedProgramDevice> &program)
{
    return QSharedPointer<MediaItemAtomic>(new MediaItemAtomic(program));
}

QSharedPointer<MediaItemAtomic> MediaItemAtomic::clone() const
{
    return QSharedPointer<MediaItemAtomic>(new MediaItemAtomic(*this));
}

void MediaItemAtomic::copyFrom(const QSharedPointer<MediaItemAtomic> &other)
{
    if (other)
        *this = *other;
}

MediaItemAtomicList::~MediaItemAtomicList() = default;

QSharedPointer<MediaItemAtomicList> MediaItemAtomicList::create()
{
    return QSharedPointer<MediaItemAtomicList>(new MediaItemAtomicList());
}

QSharedPointer<MediaItemAtomicList>
MediaItemAtomicList::createFromStreams(const QSharedPointer<NamedStreamDeviceList> &streams)
{
    QSharedPointer<MediaItemAtomicList> list = create();
    list->addStreams(streams);
    return list;
}

QSharedPointer<MediaItemAtomicList>
MediaItemAtomicList::createFromPrograms(const QSharedPointer<NamedProgramDeviceList> &programs)
{
    QSharedPointer<MediaItemAtomicList> list = create();
    list->addPrograms(programs);
    return list;
}

void MediaItemAtomicList::addStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    Base::append(MediaItemAtomic::create(stream));
}

void MediaItemAtomicList::addMapImage(const QSharedPointer<MapImage> &mapImage)
{
    Base::append(MediaItemAtomic::create(mapImage));
}

void MediaItemAtomicList::addProgram(const QSharedPointer<NamedProgramDevice> &program)
{
    Base::append(MediaItemAtomic::create(program));
}

void MediaItemAtomicList::addStreams(const QSharedPointer<NamedStreamDeviceList> &streams)
{
    if (!streams)
        return;
    for (const QSharedPointer<NamedStreamDevice> &stream : *streams)
        addStream(stream);
}

void MediaItemAtomicList::addPrograms(const QSharedPointer<NamedProgramDeviceList> &programs)
{
    if (!programs)
        return;
    for (const QSharedPointer<NamedProgramDevice> &program : *programs)
        addProgram(program);
}

void MediaItemAtomicList::addMapImageItems(const QSharedPointer<MapImageItemList> &items)
{
    if (!items)
        return;
    for (const QSharedPointer<MapImageItem> &item : *items) {
        if (!item)
            continue;
        if (const QSharedPointer<NamedStreamDevice> &stream = item->getStream()) {
            if (stream->getType() == NamedStreamDevice::TypeAudio || stream->getType() == NamedStreamDevice::TypeIOPort)
                addStream(stream);
        } else if (item->getProgram()) {
            addProgram(item->getProgram());
        }
    }
}

void MediaItemAtomicList::append(const QSharedPointer<MediaItemAtomicList> &other)
{
    if (!other)
        return;
    // Copied first, so that appending a list to itself doubles it once.
    const Base copy = *other;
    Base::append(copy);
}

QSharedPointer<MediaItemAtomicList> MediaItemAtomicList::clone() const
{
    QSharedPointer<MediaItemAtomicList> list = create();
    for (const QSharedPointer<MediaItemAtomic> &atom : *this)
        list->Base::append(atom ? atom->clone() : QSharedPointer<MediaItemAtomic>());
    return list;
}

QSharedPointer<MediaItemAtomicList> MediaItemAtomicList::filter(int kinds, int gridNumber) const
{
    QSharedPointer<MediaItemAtomicList> list = create();
    for (const QSharedPointer<MediaItemAtomic> &atom : *this) {
        if (!atom)
            continue;
        bool taken = false;
        if (atom->stream) {
            const int type = atom->stream->getType();
            if (kinds & KindVideo)
                taken =
                    type == NamedStreamDevice::TypeVideo || (type == NamedStreamDevice::TypeIOPort && gridNumber == 1);
            else
                taken = (type == NamedStreamDevice::TypeAudio && (kinds & KindAudio)) ||
                        (type == NamedStreamDevice::TypeIOPort && (kinds & KindIOPort));
        } else if (atom->mapImage && (kinds & KindMapImage)) {
            taken = true;
        } else if (atom->program && (kinds & KindProgram)) {
            taken = true;
        }
        if (taken)
            list->Base::append(atom->clone());
    }
    return list;
}

QSharedPointer<NamedStreamDeviceList> MediaItemAtomicList::getStreams() const
{
    QSharedPointer<NamedStreamDeviceList> list = NamedStreamDeviceList::create();
    for (const QSharedPointer<MediaItemAtomic> &atom : *this) {
        if (atom && atom->stream)
            list->Base::append(atom->stream);
    }
    return list;
}

QSharedPointer<MapImageList> MediaItemAtomicList::getMapImages() const
{
    QSharedPointer<MapImageList> list = MapImageList::create();
    for (const QSharedPointer<MediaItemAtomic> &atom : *this) {
        if (atom && atom->mapImage)
            list->Base::append(atom->mapImage);
    }
    return list;
}

QSharedPointer<NamedProgramDeviceList> MediaItemAtomicList::getPrograms() const
{
    QSharedPointer<NamedProgramDeviceList> list = NamedProgramDeviceList::create();
    for (const QSharedPointer<MediaItemAtomic> &atom : *this) {
        if (atom && atom->program)
            list->Base::append(atom->program);
    }
    return list;
}

namespace
{
std::vector<uint32_t> distinctAtomStreamIds(const MediaItemAtomicList &list)
{
    std::vector<uint32_t> ids;
    for (const QSharedPointer<MediaItemAtomic> &atom : list) {
        if (atom && atom->stream)
            ids.push_back(atom->stream->getId());
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
} // namespace

bool MediaItemAtomicList::hasSameStreams(const QSharedPointer<MediaItemAtomicList> &other) const
{
    if (!other)
        return false;
    return distinctAtomStreamIds(*this) == distinctAtomStreamIds(*other);
}
