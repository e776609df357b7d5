#pragma once
// Access module "libcurl": HTTP and HTTPS streams, single requests for the
// HTTP connector, and "jpeg+http" picture polling, on libcurl's easy
// interface in the thread that calls start.

#include "media/access/AccessInfos.h"
#include "media/modules/IAccessModule.h"
#include "media/types/DataType.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

class LibCURLModule;

class LibCURLModuleContext : public IAccessModuleContext
{
public:
    // Cap of the header bytes held before the content type is known.
    static constexpr uint32_t MaxPendingBytes = 64u * 1024u * 1024u;
    // No byte for this long ends a transfer as timed out (as the RTSP
    // watchdog does), unless its request sets a time-out of its own.
    static constexpr int64_t DefaultNoDataTimeoutMs = 30000;

    LibCURLModuleContext(IModule *module, int32_t verbosity);
    ~LibCURLModuleContext() override;

    // Status -1, the response emptied, and the per-access state cleared. A
    // stop asked by abort() stays: an aborted context is never restarted.
    void reset() override;
    // The HTTP member succeeds on 200 only.
    bool isStatusOk() const override { return statusCode() == 200; }
    bool succeeded() const { return isStatusOk(); }

    // Heap copies; a null text clears the field.
    void setUserAgent(const char *userAgent);
    const char *userAgent() const { return m_userAgent; }
    // Folder of the per-host cookie files.
    void setCookiesDirectory(const char *directory);
    const char *cookiesDirectory() const { return m_cookiesDirectory; }

    // The no-data time-out; 0 or less restores the default.
    void setNoDataTimeoutMs(int64_t milliseconds);
    int64_t noDataTimeoutMs() const { return m_noDataTimeoutMs; }
    // Microseconds on a clock that never steps; tests put their own here.
    // An empty one restores the monotonic clock.
    using Clock = std::function<int64_t()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    int64_t nowMicros() const;
    // Starts the no-data watch of one transfer (watch false: none).
    void beginTransfer(bool watch);
    // The last transfer ended because no byte came in time.
    bool noDataTimedOut() const { return m_noDataTimedOut; }

    // State read by tests and by the module.
    bool abortRequested() const { return m_abortRequested.load(); }
    // Waits until end or an abort, whichever comes first: woken by abort(), not by a clock of its own.
    void waitUntilAborted(std::chrono::steady_clock::time_point end) const;
    bool testStopRequested() const { return m_testStop.load(); }
    bool pauseRequested() const { return m_pauseRequested.load(); }
    bool isPaused() const { return m_paused.load(); }
    bool headersComplete() const { return m_headersComplete; }
    int32_t announcedContentType() const { return m_announcedContentType; }
    const DataType &dataType() const { return m_dataType; }
    bool isJpegHttp() const { return m_jpegHttp; }
    bool isLooping() const { return m_looping; }
    bool isTestRun() const { return m_testRun; }
    uint32_t pendingBytes() const { return m_pending.size(); }

    // The libcurl callbacks' work, callable without a transfer (fuzzing).
    // Each answers what the callback answers to libcurl.
    size_t onHeaderLine(const char *line, size_t length);
    size_t onBodyChunk(const char *data, size_t length);
    // Non-zero stops the transfer.
    int onProgress();

    // Sets the mode flags of one access as start does.
    void beginAccess(bool jpegHttp, bool looping, bool testRun);

private:
    friend class LibCURLModule;

    bool repeating() const { return m_jpegHttp || m_looping; }
    bool streamMode() const { return !m_jpegHttp && !m_looping && !requestMode(); }
    // An answer of status 400 or more from a camera (a request's caller judges its own): 401, 403 and 404 end
    // the access as their error in every mode, any other ends a stream; in a polled mode it is one failed poll,
    // until polls have failed without a success for longer than the no-data time-out.
    bool errorOnStatus() const { return !requestMode() && !m_testRun && statusCode() >= 400; }
    bool failsOnStatus() const
    {
        const int status = statusCode();
        return errorOnStatus() &&
               (!repeating() || m_pollsFailedTooLong || status == 401 || status == 403 || status == 404);
    }
    bool pollFailed() const { return errorOnStatus() && !failsOnStatus(); }
    bool pollsFailedTooLong() const { return m_pollsFailedTooLong; }
    // Follows the run of failed polls with the answer of the transfer just completed.
    void notePollAnswer();
    void announce(int32_t contentType);
    // Delivers the held header lines; false when the handler refused them.
    bool flushPending();
    IModuleDataInfos chunkInfos() const;

    bool m_headersComplete = false;
    TkCore::Timeval m_pendingTime;
    TkCore::ByteBuffer m_pending;
    // Set by abort(); never cleared. Set under m_abortMutex and told through m_aborted to a waiting poll loop.
    std::atomic<bool> m_abortRequested{false};
    mutable std::mutex m_abortMutex;
    mutable std::condition_variable m_aborted;
    // A test run's own stop once the answer is known; reset() clears it.
    std::atomic<bool> m_testStop{false};
    void *m_handle = nullptr;
    std::atomic<bool> m_pauseRequested{false};
    // Written by the transfer thread (progress callback), read by isPaused() from the controlling thread.
    std::atomic<bool> m_paused{false};
    int32_t m_announcedContentType = 0;
    DataType m_dataType;
    bool m_jpegHttp = false;
    bool m_looping = false;
    bool m_testRun = false;
    bool m_firstHeaderBlock = true;
    // The current answer is an error (a 401 challenge among them) outside request mode: not the stream,
    // neither announced nor delivered.
    bool m_errorAnswer = false;
    int64_t m_noDataTimeoutMs = DefaultNoDataTimeoutMs;
    Clock m_clock;
    bool m_noDataWatch = false;
    bool m_noDataTimedOut = false;
    int64_t m_lastByteMicros = 0;
    int64_t m_transferStartMicros = 0;
    // Start of the first of the failed polls since the last success; -1: the last poll succeeded.
    int64_t m_failingSinceMicros = -1;
    bool m_pollsFailedTooLong = false;
    char *m_userAgent = nullptr;
    char *m_cookiesDirectory = nullptr;
    IAccessStatisticsInfos m_statistics;
};

class LibCURLModule : public IAccessModule
{
public:
    explicit LibCURLModule(TkThreading::IModuleThreading *threading);
    ~LibCURLModule() override;

    bool onInitialize() override;
    void onDispose() override;

    IAccessModuleContext *createContext(int32_t verbosity) override;
    bool supports(int32_t protocol) const override;
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) override;
    void abort(IAccessModuleContext *context) override;
    void pause(IAccessModuleContext *context) override;
    void resume(IAccessModuleContext *context) override;

    bool isInitialized() const { return m_initialized; }

    // Start flags.
    static constexpr int32_t StartTestRun = 0x1;

private:
    // One access, in steps: prepare the handle, perform each request (once,
    // or again and again when polling), evaluate a failed one.
    struct Transfer;
    int32_t run(LibCURLModuleContext *context, const TkCore::Url &url, int32_t flags);
    static bool prepare(LibCURLModuleContext *context, Transfer &transfer);
    static bool applySecurity(LibCURLModuleContext *context, Transfer &transfer);
    static void setOptions(LibCURLModuleContext *context, Transfer &transfer);
    static int perform(LibCURLModuleContext *context, Transfer &transfer);
    // osError: the system's error number of the failed connection, 0 when none.
    static int32_t evaluate(LibCURLModuleContext *context, int code, int osError);
    // The start result a transfer ending with code gives, told to the handlers before the end.
    static int32_t endResultOf(const LibCURLModuleContext *context, int code);
    static void endOfTransfer(LibCURLModuleContext *context, const Transfer &transfer);
    static void release(LibCURLModuleContext *context, Transfer &transfer);

    bool m_initialized = false;
};
