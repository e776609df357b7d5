#pragma once
// Which variant each camera cell of the walls plays and how it changes: the
// per-cell switch units, what the plays learned of the variants (sizes, key
// intervals, the marks of failed ones) and the look-again of a camera's cells.
// GUI thread only. It reaches cells only through AdaptiveWallHost (the
// manager; a test's fake), and takes its time from the switch clock: the
// host's timers call tick() and lookAgainAtNextCell().

#include "gui/media/AdaptiveStreamSelection.h"
#include "gui/media/CellStreamSwitch.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QWeakPointer>

#include <cstdint>

// What the wall needs of the cells and of their plays. A cell is the object
// of a camera cell; an acquisition is the object of its bound play.
class AdaptiveWallHost
{
public:
    virtual ~AdaptiveWallHost() = default;
    virtual bool adaptivePreference() const = 0;
    // The cell shows a picture that it may keep through a restart (toConfigured: the preference was turned off).
    virtual bool mayHold(QObject *cell, bool toConfigured) const = 0;
    // Stops the cell's acquisition and holds its picture: the hold's number.
    virtual quint64 hold(QObject *cell) = 0;
    virtual bool isHolding(QObject *cell) const = 0;
    // The cell's hold or watch still waits for its first picture shown.
    virtual bool awaitsPicture(QObject *cell) const = 0;
    // The hold (if any) ends and the cell shows its acquisition's error.
    virtual void showError(QObject *cell) = 0;
    virtual bool isErrorShown(QObject *cell) const = 0;
    // The held picture goes: the cell shows what it plays.
    virtual void dropPicture(QObject *cell) = 0;
    virtual bool hasAcquisition(QObject *cell) const = 0;
    // The cell still plays the acquisition it was bound to.
    virtual bool playsAcquisition(QObject *cell, const QObject *acquisition) const = 0;
    // Chooses again for the cell (as an automatic trigger when automatic): false when the choice is what it plays.
    virtual bool choiceChanges(QObject *cell, bool automatic) = 0;
    // Stops and plays the cell again on what it chose.
    virtual void replay(QObject *cell) = 0;
    // The same for a cell whose stream was lost: the new play's first attempt comes after the pause its
    // acquisition's retry would have waited, never sooner.
    virtual void replayAfterPause(QObject *cell) = 0;
    // The camera cells of a device that play, in each grid's order.
    virtual QList<QObject *> cellsOfDevice(uint32_t deviceId) const = 0;
    // The cells bound to a variant.
    virtual QList<QObject *> cellsPlaying(const LearnedStreamKey &key) const = 0;
    // Of a cell that plays key as another variant than its configured stream: that stream's key and listed size.
    virtual bool configuredOf(const LearnedStreamKey &key, LearnedStreamKey *configured, QSize *listed) const = 0;
    // The cell's held picture stands still as its camera does not answer, or no more.
    virtual void setCameraSilent(QObject *cell, bool silent) = 0;
    // The clock's turns (tick()) are wanted, or not; the same for lookAgainAtNextCell().
    virtual void setTicking(bool on) = 0;
    virtual void setLookingAgain(bool on) = 0;
};

class AdaptiveWall
{
public:
    AdaptiveWall(AdaptiveWallHost &host, const QSharedPointer<AdaptiveSwitchClock> &clock);

    // Null puts the steady clock back.
    void setClock(const QSharedPointer<AdaptiveSwitchClock> &clock);
    int64_t nowMs() const { return m_clock->nowMs(); }
    const LearnedStreamSizes &learned() const { return m_learned; }

    // A cell that shows a picture and is about to play another variant keeps
    // that picture until the new variant's first key picture.
    void holdCell(QObject *cell, bool toConfigured = false);
    // The cell was bound to what it plays now (camera: a camera's stream;
    // watch: the number of the cell's reports of a play that holds nothing):
    // its unit starts waiting.
    void bound(QObject *cell, const CellStreamChoice &choice, const QSharedPointer<QObject> &acquisition, uint64_t play,
               bool camera, quint64 watch);
    enum class CellFailure {
        // Its acquisition failed, its peer answered.
        Error,
        // Its acquisition's peer never answered.
        NoAnswer,
        // Its first key picture did not decode.
        Undecoded,
    };
    // The cell's reports of its hold or watch: its first picture shown, a failure.
    void cellShown(QObject *cell, quint64 hold);
    void cellFailed(QObject *cell, quint64 hold, CellFailure failure);
    // The pictures of the variant the cell plays stopped decoding.
    void cellStoppedDecoding(QObject *cell);
    // What a play's listener posted.
    void report(const LearnedStreamSizeEvent &event);
    // A device's properties were read again.
    void deviceRead(uint32_t deviceId);
    // An automatic trigger's dwell kept the cell on its variant: it looks again in lookAgainMs.
    void dwell(QObject *cell, int64_t lookAgainMs);
    // The clock's turn: deadlines, cells that answer again, marks that ended.
    void tick();
    // One cell of the look-again queue a turn.
    void lookAgainAtNextCell();

    bool isSwitching(QObject *cell) const;
    // Null when none runs.
    const CellStreamSwitch *unit(QObject *cell) const;

private:
    // A cell's switch: its unit, the cell's hold and the acquisition it was bound to.
    struct Entry {
        QPointer<QObject> cell;
        CellStreamSwitch unit;
        // The cell's hold number, 0 for none.
        quint64 hold = 0;
        // False between the hold and the binding.
        bool bound = false;
        // Fallbacks since the hold began: only the first one keeps the picture.
        int fallbacks = 0;
        // An automatic trigger's dwell kept the cell on its variant: it looks again then.
        int64_t lookAgainAtMs = 0;
        // The cell says that its camera does not answer.
        bool silent = false;
        QWeakPointer<QObject> acquisition;
    };

    void carryOut(QObject *cell, const CellStreamSwitch::Outcome &outcome);
    // Chooses again for the cell and restarts it where the choice differs
    // (holding its picture when hold); false when it does not.
    bool restartOnNewChoice(QObject *cell, bool hold, bool automatic = false);
    // The cells of the device (only those with nothing left to play when
    // failedOnly) are asked again, one after the other.
    void lookAgainAtDevice(uint32_t deviceId, bool failedOnly = false);
    void giveUpVariantEverywhere(const LearnedStreamKey &key, const char *why);
    bool aspectDiffersFromConfigured(const LearnedStreamKey &key, const QSize &size) const;
    // The cell's play of key failed.
    // silence: the failure is one a camera going down would also give (none of its pictures came).
    void markFailed(QObject *cell, const LearnedStreamKey &key, const char *why, bool silence);
    // The playing cell's stream was lost: where its size now chooses another variant, its reconnection is a
    // new play of that one.
    void streamLost(QObject *cell);

    // A camera that does not answer: the marks it gave its other variants within a switch's wait before were
    // its own failure, not theirs. The cells that fell back from them.
    QList<QPointer<QObject>> cameraDown(const LearnedStreamKey &key);

    AdaptiveWallHost &m_host;
    QSharedPointer<AdaptiveSwitchClock> m_clock;
    QHash<QObject *, Entry> m_entries;
    LearnedStreamSizes m_learned;
    // Marks that ended up to here were looked again at.
    int64_t m_marksLookedAtMs = 0;
    QList<QPointer<QObject>> m_lookAgainQueue;
    // The marks given lately, with when.
    struct RecentMark {
        LearnedStreamKey key;
        int64_t atMs = 0;
        // The cell whose play failed, which fell back from it.
        QPointer<QObject> cell;
        // Its failure was one the camera's going down explains; pictures that did not decode are none.
        bool silence = true;
    };
    QList<RecentMark> m_recentMarks;
};
