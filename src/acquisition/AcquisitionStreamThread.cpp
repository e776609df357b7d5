/*
 * Runs one blocking stream access in its own thread and keeps the outcome for another thread to
 * read. run() has the handler make the access context under the mutex, drives it with the mutex
 * free, then locks again to store the result and delete the context. abort() may come at any
 * moment: it leaves a flag that run() checks before making the context, and forwards to the
 * context when there is one. Since the context pointer, the flags and the result share one mutex,
 * abort() cannot reach a context that is being deleted.
 */
#include "acquisition/AcquisitionStreamThread.h"

#include "acquisition/AccessStart.h"
#include "acquisition/AcquisitionStreamHandler.h"
#include "media/access/LibCURLModule.h"
#include "support/QFileDownloader.h"

#include <QDebug>
#include <QMutexLocker>

AcquisitionStreamThread::AcquisitionStreamThread(const StreamIdentifier &identifier,
                                                 const QSharedPointer<AcquisitionStreamHandler> &handler,
                                                 const TkCore::Url &url, const AcquisitionStreamOptions &options)
    : m_identifier(identifier), m_url(url), m_options(options), m_handler(handler)
{
    // Context 1 goes without its number, the others carry it: stream 7 gives ASTM_7 for context 1
    // and ASTS_7_3 for context 3.
    const QString name = identifier.contextId() == 1
                             ? QStringLiteral("ASTM_%0").arg(identifier.streamId())
                             : QStringLiteral("ASTS_%0_%1").arg(identifier.streamId()).arg(identifier.contextId());
    setObjectName(name);
    // Kept as a member so that the character pointers handed to the log calls stay valid for the
    // life of this object.
    m_name = name.toLocal8Bit();
}

AcquisitionStreamThread::~AcquisitionStreamThread()
{
    // Often run in ThreadKeeper's helper thread once this thread ended. wait() orders run() before it, but inside
    // Qt, where ThreadSanitizer cannot see it: taking the mutex run() released last makes the order visible.
    QMutexLocker locker(&m_mutex);
    delete m_context;
    m_context = nullptr;
}

void AcquisitionStreamThread::run()
{
    const int streamId = m_identifier.streamId();
    const int contextId = m_identifier.contextId();
    const char *name = m_name.constData();
    qDebug("[Acquisition] Stream #%d, context #%d: Starting stream acquisition thread: %s", streamId, contextId, name);
    int result = IAccessModule::StartFailed;
    IAccessModuleContext *context = nullptr;
    bool aborted = false;
    {
        QMutexLocker locker(&m_mutex);
        if (m_handler)
            m_handler->onAccessStarting(m_url, m_options);
        // An abort before this point found no context to forward to, so the flag is its only
        // trace. Without this check the access would start and block although it was already told
        // to end.
        if (m_aborted) {
            aborted = true;
        } else {
            delete m_context;
            m_context = m_handler ? m_handler->createAccessContext(m_url, m_options) : nullptr;
            if (auto *curl = dynamic_cast<LibCURLModuleContext *>(m_context))
                curl->setUserAgent(QFileDownloader::userAgent().constData());
            context = m_context;
        }
    }
    if (aborted) {
        qWarning("[Acquisition] Stream #%d, context #%d: Don't start access because already aborted: %s", streamId,
                 contextId, name);
        result = IAccessModule::StartAborted;
    } else if (!context) {
        qWarning("[Acquisition] Stream #%d, context #%d: No access module found for stream: %s", streamId, contextId,
                 name);
        result = IAccessModule::StartFailed;
    } else {
        // Used without the mutex, because holding it through the blocking start would keep abort()
        // waiting until the access ended by itself. The local pointer stays valid since only run()
        // deletes the context while the thread runs.
        context->setHandler(m_handler.data());
        context->setStatisticsEnabled(m_options.accessFlag);
        const TkCore::String masked = m_url.toString(TkCore::Url::MaskPassword);
        qDebug("[Acquisition] Stream #%d, context #%d: Starting access for %s URL=%s", streamId, contextId, name,
               masked.isNull() ? "" : masked.c_str());
        int32_t flags = 0;
        result = startAccessWithRetry(context, m_url, &flags);
        qDebug("[Acquisition] Stream #%d, context #%d: Terminated access for %s with result %d", streamId, contextId,
               name, result);
    }
    {
        QMutexLocker locker(&m_mutex);
        // The abort is used up by the run it hit; left set, it would make another start of this
        // object end with StartAborted at once.
        m_aborted = false;
        m_ended = true;
        m_result = result;
        // Has to be read before the context is deleted; a run that never had a context counts as
        // unanswered.
        m_peerAnswered = m_context && m_context->statusCode() > 0;
        delete m_context;
        m_context = nullptr;
        if (m_handler)
            m_handler->onAccessFinished();
    }
    qDebug("[Acquisition] Stream #%d, context #%d: End of stream acquisition thread: %s", streamId, contextId, name);
}

void AcquisitionStreamThread::abort()
{
    const int streamId = m_identifier.streamId();
    const int contextId = m_identifier.contextId();
    qDebug("[Acquisition] Stream #%d, context #%d: Aborting stream acquisition thread: %s", streamId, contextId,
           m_name.constData());
    QMutexLocker locker(&m_mutex);
    m_aborted = true;
    if (m_context)
        m_context->abort();
    else if (m_ended)
        // A stop after the access ended on its own: nothing is left to end.
        qDebug("[Acquisition] Stream #%d, context #%d: Stream acquisition thread already ended: %s", streamId,
               contextId, m_name.constData());
    else
        qWarning("[Acquisition] Stream #%d, context #%d: Aborting stream acquisition thread not initialized: %s",
                 streamId, contextId, m_name.constData());
}

int AcquisitionStreamThread::result()
{
    QMutexLocker locker(&m_mutex);
    return m_result;
}

bool AcquisitionStreamThread::peerAnswered()
{
    QMutexLocker locker(&m_mutex);
    return m_peerAnswered;
}

void AcquisitionStreamThread::detach()
{
    if (m_handler)
        m_handler->onStreamThreadDetached();
}
