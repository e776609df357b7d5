#include "gui/stream/controllers/QPlayStreamsParams.h"

#include "model/WindowGroup.h"
#include "toolkit/core/Timeval.h"

namespace
{
QPlayStreamsTime fromTimeval(const TkCore::Timeval &time)
{
    return QPlayStreamsTime{qint64(time.seconds()), qint32(time.microseconds())};
}
} // namespace

QPlayStreamsParams::QPlayStreamsParams(bool newSelection, bool fromCycle)
    : m_newSelection(newSelection), m_fromCycle(fromCycle)
{
}

QPlayStreamsParams::QPlayStreamsParams(const QPlayStreamsParams &other)
    : m_newSelection(other.m_newSelection), m_fromCycle(other.m_fromCycle)
{
    copyFrom(other);
}

QPlayStreamsParams &QPlayStreamsParams::operator=(const QPlayStreamsParams &other)
{
    if (this != &other) {
        copyFrom(other);
        m_windowGroupItem.reset();
        m_mediaItemsIdentifier = QMediaItemsIdentifier();
    }
    return *this;
}

QPlayStreamsParams::~QPlayStreamsParams() = default;

void QPlayStreamsParams::copyFrom(const QPlayStreamsParams &other)
{
    m_newStreams = other.m_newStreams;
    m_cycleStep = other.m_cycleStep;
    m_newSelection = other.m_newSelection;
    m_startTime = other.m_startTime;
    m_endTime = other.m_endTime;
    m_resolutionName = other.m_resolutionName;
    m_playMode = other.m_playMode;
    m_firstClosest = other.m_firstClosest;
    m_backward = other.m_backward;
    m_fromCycle = other.m_fromCycle;
    m_opensWindow = other.m_opensWindow;
    m_keyFrameOnly = other.m_keyFrameOnly;
    m_gridIdentifier = other.m_gridIdentifier;
    m_fileMode = other.m_fileMode;
    m_filePassword = other.m_filePassword;
    m_patternId = other.m_patternId;
    m_hasPatternId = other.m_hasPatternId;
    m_keepMapPosition = false;
}

void QPlayStreamsParams::setStartTime(const TkCore::Timeval &time)
{
    m_startTime = fromTimeval(time);
}

void QPlayStreamsParams::setStartDateTime(const QDateTime &dateTime)
{
    m_startTime.seconds = dateTime.toSecsSinceEpoch();
}

void QPlayStreamsParams::setEndTime(const TkCore::Timeval &time)
{
    m_endTime = fromTimeval(time);
}

void QPlayStreamsParams::setWindowGroupItem(bool opensWindow, const QSharedPointer<WindowGroupItem> &item)
{
    m_opensWindow = opensWindow;
    m_windowGroupItem = item;
}

void QPlayStreamsParams::setMediaItemsIdentifier(const QMediaItemsIdentifier &identifier)
{
    if (&identifier == &m_mediaItemsIdentifier)
        return;
    m_mediaItemsIdentifier = identifier;
}

void QPlayStreamsParams::setPatternId(int patternId)
{
    m_patternId = patternId;
    m_hasPatternId = true;
}
