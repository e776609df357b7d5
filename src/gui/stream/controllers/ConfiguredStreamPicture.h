#pragma once
// The next key picture of cameras' configured streams, each fetched by a short
// play of its own: a cell that plays a smaller variant of the stream goes on
// playing it, untouched. GUI thread; it waits for the picture, as the
// snapshots' writing does.

#include <QList>
#include <QSharedPointer>

class FrameObject;
class NamedStreamDevice;

namespace ConfiguredStreamPicture
{
// Long enough for a session's set-up and a camera's longest key interval.
constexpr int DefaultWaitMs = 15000;

// Sessions played at once for several streams: a 4x4's cameras together; the
// streams of a larger wall wait for a free one.
constexpr int MaxSessionsAtOnce = 16;

// The next key picture of each stream, in the streams' order, played up to
// `sessions` at a time, each waiting waitMs from its own start; null for a
// stream that has no device, fails, ends or sends no key picture in that
// time. Each picture keeps its own time.
QList<QSharedPointer<FrameObject>> fetchNextKeyPictures(const QList<QSharedPointer<NamedStreamDevice>> &streams,
                                                        int waitMs = DefaultWaitMs, int sessions = MaxSessionsAtOnce);
} // namespace ConfiguredStreamPicture
