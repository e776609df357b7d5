#pragma once
// Acquires one played stream: a loop of attempts, each running one stream
// acquisition thread per stream context inside a Qt event loop while the
// queued frames are handed, after the buffering wait, to the listeners.
//
// Lock order: pool lock (GUI thread) -> acquisition thread mutex -> cell
// mutex -> handler queue mutex. The notifier mutex is held during onFrame and
// never taken together with the thread mutex.

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionStreamThread.h"
#include "acquisition/KeyPictureTimes.h"
#include "acquisition/frames/FrameListener.h"
#include "acquisition/frames/StreamInfos.h"
#include "support/QStoppable.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>

#include <atomic>
#include <functional>

namespace TkCore
{
class PerfMeasure;
}

class AcquisitionAttemptObserver
{
public:
    virtual ~AcquisitionAttemptObserver() = default;
    virtual void attemptStarted() = 0;
    virtual void attemptFinished() = 0;
};

// Whatever the owner wants kept alive with the thread.
class AcquisitionAttachedObject
{
public:
    virtual ~AcquisitionAttachedObject() = default;
};

class AcquisitionThread : public QStoppableThread, public FrameNotifier
{
    Q_OBJECT

public:
    // The pause between failed attempts: PauseSteps steps of the step length.
    static constexpr int PauseSteps = 10;
    static constexpr int DefaultPauseStepMs = 1000;
    // Bound of the wait for the stream threads once they were asked to abort.
    static constexpr int StreamThreadWaitMs = 5000;
    // A buffering wait never exceeds the delay by more than this.
    static constexpr int BufferingWaitMarginMs = 1000;
    // An attempt whose video frames its consumers decode without a picture for this long after its first key
    // frame, or since its last picture, fails as a lost stream does; checked every check step. Before its first
    // key frame, an attempt whose data comes waits for the key interval seen on the stream (measured by this
    // thread in any attempt, or the hint its player gives) and a margin, a minute and the margin when it is
    // unknown (KeyPictureTimes).
    static constexpr int DefaultPictureTimeoutMs = 10000;
    static constexpr int DefaultPictureCheckMs = 1000;

    // Decoding for the cells runs below the GUI thread: each acquisition thread, and the stream threads it
    // starts, takes the process's nice plus this, at most the lowest priority there is.
    static constexpr int NiceAboveProcess = 10;
    static constexpr int LowestNice = 19;

    // Bound of the wait for this thread when its last holder lets go of it while it runs.
    static constexpr int ReleaseWaitMs = 5000;
    // Tests shorten the bound; 0 or less gives ReleaseWaitMs back.
    static void setReleaseWaitMs(int ms);
    static int releaseWaitMs();

    explicit AcquisitionThread(const QSharedPointer<AcquisitionParams> &params);
    ~AcquisitionThread() override;

    // The way to make one: when the last holder lets go of a running thread,
    // it is stopped and waited for ReleaseWaitMs at most, then kept by
    // ThreadKeeper until it ends instead of being destroyed while it runs.
    static QSharedPointer<AcquisitionThread> create(const QSharedPointer<AcquisitionParams> &params);

    void setRestartOnEnd(bool restart);
    bool restartOnEnd();
    void setAttemptObserver(const QSharedPointer<AcquisitionAttemptObserver> &observer)
    {
        m_attemptObserver = observer;
    }
    QSharedPointer<AcquisitionAttemptObserver> &attemptObserver() { return m_attemptObserver; }
    void setAttachedObject(const QSharedPointer<AcquisitionAttachedObject> &object) { m_attachedObject = object; }
    QSharedPointer<AcquisitionAttachedObject> &attachedObject() { return m_attachedObject; }
    void setBufferingDelay(int ms);
    // Tests shorten the pause; one test keeps the real length.
    void setPauseStepMs(int ms) { m_pauseStepMs = ms; }
    // Tests shorten the picture watchdog and the longest key interval it follows; 0 or less gives the
    // default back.
    void setPictureWatchdog(int timeoutMs, int checkMs, int longestKeyIntervalMs = 0)
    {
        m_pictureTimeoutMs = timeoutMs > 0 ? timeoutMs : DefaultPictureTimeoutMs;
        m_pictureCheckMs = checkMs > 0 ? checkMs : DefaultPictureCheckMs;
        m_longestKeyIntervalMs =
            longestKeyIntervalMs > 0 ? longestKeyIntervalMs : int(KeyPictureTimes::LongestKeyIntervalMs);
    }
    // The first attempt waits this long (a reconnection played anew waits the pause the retry would have).
    void setStartDelayMs(int ms) { m_startDelayMs = ms > 0 ? ms : 0; }
    // The pause between two failed attempts.
    int pauseMs() const { return PauseSteps * m_pauseStepMs.load(); }
    // The key interval the stream showed in earlier plays (0: unknown).
    void setKeyIntervalHint(int64_t ms) { m_keyIntervalHintMs = ms > 0 ? ms : 0; }
    // The longest key interval seen by this thread's attempts, 0 when unknown.
    int64_t keyIntervalMs() const;

    bool prepare();
    bool updateContext(bool useLoopback);
    virtual void stop();
    void setMustStop() override;
    void restart();
    void requestStop();
    // Frees the stream threads and drops the parameters; when run() has not
    // ended yet the disposal happens at its end.
    void dispose();

    // Runs fn on the parameters under the thread's mutex (the pool's updates).
    void updateParams(const std::function<void(AcquisitionParams *params)> &fn);
    QSharedPointer<AcquisitionParams> params();
    int streamId() const { return m_streamId; }
    int streamThreadCount();
    bool frameSeen() const { return m_frameSeen.load(); }
    // Connects the handler's frameArrived() to processFrame() once.
    void connectStreamHandler(const QSharedPointer<AcquisitionStreamHandler> &handler);

    bool dispatchFrame(const QSharedPointer<FrameObject> &frame);
    bool dispatchFrame(const QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer);

Q_SIGNALS:
    void abortRequested();

protected:
    void run() override;

private Q_SLOTS:
    void processFrame();

private:
    QList<QSharedPointer<AcquisitionStreamHandler>> handlersLocked() const;
    void resetStreamHandlers();
    void stopStreamHandlers();
    void releaseStreamHandlers();
    void disposeNow();
    // Sleeps in slices, returning early on the must-stop flag.
    void sleepInterruptible(int ms);
    // noAnswer: an error frame of an attempt whose peer never answered; undecoded: of one the picture watchdog
    // ended.
    void sendStatusFrame(int32_t status, bool noAnswer = false, bool undecoded = false);
    // Deletes finished threads; a running one is aborted and kept until it ends.
    static void releaseStreamThreads(QList<AcquisitionStreamThread *> &threads);

    // What one attempt leaves for the next: whether the loopback address can
    // be tried and is being tried, whether the stream restarts, whether a
    // frame came, whether the pause was waited, and whether the thread ends.
    struct AttemptState {
        bool loopbackAvailable = false;
        bool loopbackRetry = false;
        bool restart = false;
        bool frameSeen = false;
        bool waited = false;
        bool ending = false;
    };
    // Starts the stream threads, waits for the first end, an abort or a stream that decodes to nothing, then
    // for all of them.
    int waitForStreamThreads(const QList<AcquisitionStreamThread *> &threads);
    // Waits for each aborted stream thread (one that does not end is kept until it does): the first result other
    // than an end; a thread whose peer answered sets m_attemptAnswered.
    int collectStreamThreads(const QList<AcquisitionStreamThread *> &threads);
    // The attempt's watch on the video frames it delivers.
    void watchPictures(const QSharedPointer<FrameObject> &frame);
    int runAttempt();
    void evaluateAttempt(int result, AttemptState &state);
    // The pause after a failure, then a new context, unless the thread ends.
    void prepareNextAttempt(AttemptState &state);

    QSharedPointer<AcquisitionAttemptObserver> m_attemptObserver;
    QSharedPointer<AcquisitionAttachedObject> m_attachedObject;
    mutable QMutex m_mutex;
    QSharedPointer<AcquisitionParams> m_params;
    int m_streamId;
    QSharedPointer<StreamInfos> m_streamInfos;
    bool m_restartOnEnd = false;
    bool m_restartRequested = false;
    bool m_loopbackAvailable = false;
    std::atomic<bool> m_frameSeen{false};
    // The last attempt's peer answered, or sent data (the thread's own run only).
    bool m_attemptAnswered = false;
    // The picture watchdog ended the last attempt: its data came and none decoded (the thread's own run only).
    bool m_attemptUndecoded = false;
    QList<AcquisitionStreamThread *> m_streamThreads;
    std::atomic<int> m_pauseStepMs{DefaultPauseStepMs};
    std::atomic<int> m_pictureTimeoutMs{DefaultPictureTimeoutMs};
    std::atomic<int> m_pictureCheckMs{DefaultPictureCheckMs};
    std::atomic<int> m_longestKeyIntervalMs{int(KeyPictureTimes::LongestKeyIntervalMs)};
    std::atomic<int64_t> m_keyIntervalHintMs{0};
    std::atomic<int> m_startDelayMs{0};
    // Under the mutex: the current attempt's first key frame (on the steady clock) and last one (on the
    // frames' times), -1 before them, and the longest interval between two key frames of one attempt.
    int64_t m_attemptFirstKeyAtMs = -1;
    int64_t m_attemptLastKeyFrameMs = -1;
    int64_t m_keyIntervalMs = 0;
    QSharedPointer<DecodedPictureWatch> m_pictureWatch;
    bool m_disposeRequested = false;
};
