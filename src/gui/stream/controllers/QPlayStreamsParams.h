#pragma once
// What travels with every request to play media in a grid: which grid, live
// or recorded times, direction, play mode, the window of a window group to
// open, the identifier for the grid's history and the mosaic pattern. Only
// storage and a partial copy: the copy never opens a window, never adds to a
// history and always resets map positions, which the replays made from a
// copy rely on.

#include "model/QMediaItemsIdentifier.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>
#include <QtGlobal>

namespace TkCore
{
class Timeval;
}
class WindowGroupItem;

// Seconds since 1970 (UTC, 64 bits: times past 2038 keep their value) and
// microseconds 0..999999. Both zero: no time.
struct QPlayStreamsTime {
    qint64 seconds = 0;
    qint32 microseconds = 0;

    bool isSet() const { return seconds != 0 || microseconds != 0; }
    bool operator==(const QPlayStreamsTime &other) const
    {
        return seconds == other.seconds && microseconds == other.microseconds;
    }
    bool operator!=(const QPlayStreamsTime &other) const { return !(*this == other); }
};

class QPlayStreamsParams
{
public:
    // Play modes.
    static constexpr int PlayModeContinuous = 0;
    static constexpr int PlayModeOneImage = 1;

    QPlayStreamsParams(bool newSelection, bool fromCycle);
    // Leaves out the window group item, the identifier and the map position flag.
    QPlayStreamsParams(const QPlayStreamsParams &other);
    // The same partial copy as the copy constructor.
    QPlayStreamsParams &operator=(const QPlayStreamsParams &other);
    virtual ~QPlayStreamsParams();

    bool isNewStreams() const { return m_newStreams; }
    void setNewStreams(bool newStreams) { m_newStreams = newStreams; }
    bool isNewSelection() const { return m_newSelection; }
    bool isCycleStep() const { return m_cycleStep; }
    void setCycleStep(bool cycleStep) { m_cycleStep = cycleStep; }
    bool isFromCycle() const { return m_fromCycle; }
    void setFromCycle(bool fromCycle) { m_fromCycle = fromCycle; }

    bool hasStartTime() const { return m_startTime.isSet(); }
    const QPlayStreamsTime &getStartTime() const { return m_startTime; }
    void setStartTime(const QPlayStreamsTime &time) { m_startTime = time; }
    void setStartTime(const TkCore::Timeval &time);
    // Seconds only; the microseconds stay.
    void setStartDateTime(const QDateTime &dateTime);
    bool hasEndTime() const { return m_endTime.isSet(); }
    const QPlayStreamsTime &getEndTime() const { return m_endTime; }
    void setEndTime(const QPlayStreamsTime &time) { m_endTime = time; }
    void setEndTime(const TkCore::Timeval &time);

    const QString &getResolutionName() const { return m_resolutionName; }
    void setResolutionName(const QString &name) { m_resolutionName = name; }
    int getPlayMode() const { return m_playMode; }
    void setPlayMode(int playMode) { m_playMode = playMode; }
    bool isFirstClosest() const { return m_firstClosest; }
    void setFirstClosest(bool firstClosest) { m_firstClosest = firstClosest; }
    bool isBackward() const { return m_backward; }
    void setBackward(bool backward) { m_backward = backward; }

    bool isWindowGroupItem() const { return m_opensWindow; }
    void setWindowGroupItem(bool opensWindow, const QSharedPointer<WindowGroupItem> &item);
    QSharedPointer<WindowGroupItem> getWindowGroupItem() const { return m_windowGroupItem; }

    bool isKeyFrameOnly() const { return m_keyFrameOnly; }
    void setKeyFrameOnly(bool keyFrameOnly) { m_keyFrameOnly = keyFrameOnly; }
    int getGridIdentifier() const { return m_gridIdentifier; }
    void setGridIdentifier(int gridIdentifier) { m_gridIdentifier = gridIdentifier; }
    const QMediaItemsIdentifier &getMediaItemsIdentifier() const { return m_mediaItemsIdentifier; }
    void setMediaItemsIdentifier(const QMediaItemsIdentifier &identifier);
    bool isFileMode() const { return m_fileMode; }
    void setFileMode(bool fileMode) { m_fileMode = fileMode; }
    const QString &getFilePassword() const { return m_filePassword; }
    void setFilePassword(const QString &password) { m_filePassword = password; }
    int getPatternId() const { return m_patternId; }
    // Code 0 counts as set: the grid's pattern becomes 0.
    void setPatternId(int patternId);
    bool hasPatternId() const { return m_hasPatternId; }
    bool isKeepMapPosition() const { return m_keepMapPosition; }
    void setKeepMapPosition(bool keep) { m_keepMapPosition = keep; }

private:
    void copyFrom(const QPlayStreamsParams &other);

    bool m_newStreams = true;
    bool m_newSelection;
    bool m_fromCycle;
    bool m_cycleStep = false;
    QPlayStreamsTime m_startTime;
    QPlayStreamsTime m_endTime;
    QString m_resolutionName;
    int m_playMode = PlayModeContinuous;
    bool m_firstClosest = false;
    bool m_backward = false;
    bool m_opensWindow = false;
    QSharedPointer<WindowGroupItem> m_windowGroupItem;
    bool m_keyFrameOnly = false;
    int m_gridIdentifier = 0;
    QMediaItemsIdentifier m_mediaItemsIdentifier;
    bool m_fileMode = false;
    QString m_filePassword;
    int m_patternId = 0;
    bool m_hasPatternId = false;
    bool m_keepMapPosition = false;
};
