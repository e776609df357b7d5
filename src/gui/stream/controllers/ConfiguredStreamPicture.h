#pragma once
// The next key picture of a camera's configured stream, fetched by a short
// play of its own: a cell that plays a smaller variant of the stream goes on
// playing it, untouched. GUI thread; it waits for the picture, as the
// snapshots' writing does.

#include <QSharedPointer>

class FrameObject;
class NamedStreamDevice;

namespace ConfiguredStreamPicture
{
// Long enough for a session's set-up and a camera's longest key interval.
constexpr int DefaultWaitMs = 15000;

// Null when the stream has no device, fails, ends or sends no key picture
// within waitMs. The picture keeps its own time.
QSharedPointer<FrameObject> fetchNextKeyPicture(const QSharedPointer<NamedStreamDevice> &stream,
                                                int waitMs = DefaultWaitMs);
} // namespace ConfiguredStreamPicture
