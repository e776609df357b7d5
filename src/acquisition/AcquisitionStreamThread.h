#pragma once
// Runs the access of one stream context in a thread of its own: the handler
// makes the access context, the blocking access pushes the data through the
// handler's module chain, and the result (0 ended, 1 aborted, 2 failed) is
// read by the acquisition thread once this thread finished.

#include "media/modules/IAccessModule.h"
#include "media/modules/StreamIdentifier.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/system/Url.h"

#include <QMutex>
#include <QSharedPointer>
#include <QThread>

#include <cstdint>

class AcquisitionStreamHandler;

class AcquisitionStreamOptions
{
public:
    AcquisitionStreamOptions() = default;
    explicit AcquisitionStreamOptions(int32_t accessOptions) : accessOptions(accessOptions) {}
    AcquisitionStreamOptions(const AcquisitionStreamOptions &) = default;
    AcquisitionStreamOptions &operator=(const AcquisitionStreamOptions &) = default;
    virtual ~AcquisitionStreamOptions() = default;

    int32_t accessValue = 0;
    int32_t accessOptions = 0;
    int32_t accessLoop = 1;
    TkCore::Timeval startTime;
    int32_t frameCount = 0;
    bool backward = false;
    int32_t speed = 1;
    int32_t loopInterval = -1;
    bool accessFlag = false;
};

class AcquisitionStreamThread : public QThread
{
    Q_OBJECT

public:
    AcquisitionStreamThread(const StreamIdentifier &identifier, const QSharedPointer<AcquisitionStreamHandler> &handler,
                            const TkCore::Url &url, const AcquisitionStreamOptions &options);
    // The owner waits for the thread before deleting it.
    ~AcquisitionStreamThread() override;

    void abort();
    int result();
    // The access's peer answered a request (any status): a failure says something of the stream asked for,
    // not only that the peer is unreachable.
    bool peerAnswered();
    void detach();
    const StreamIdentifier &streamIdentifier() const { return m_identifier; }
    const TkCore::Url &url() const { return m_url; }
    const AcquisitionStreamOptions &options() const { return m_options; }

protected:
    void run() override;

private:
    QMutex m_mutex;
    StreamIdentifier m_identifier;
    TkCore::Url m_url;
    AcquisitionStreamOptions m_options;
    QSharedPointer<AcquisitionStreamHandler> m_handler;
    IAccessModuleContext *m_context = nullptr;
    int32_t m_result = IAccessModule::StartFailed;
    bool m_peerAnswered = false;
    bool m_aborted = false;
    // run() has ended: a later abort finds no access, as it should.
    bool m_ended = false;
    QByteArray m_name;
};
