#pragma once
// The stream handler a stream cell uses for the stream it shows. Besides the
// queueing of the base it tells a recording server which formats and
// transformations the client handles, paces frames read from files by their
// time stamps, decrypts encrypted exports, passes a file's content
// information to the model and keeps the two filter contexts of the cell's
// renderer (guarded by the cell mutex).

#include "acquisition/AcquisitionStreamHandler.h"
#include "acquisition/StreamViewControllerHooks.h"
#include "acquisition/frames/FrameBuffering.h"
#include "media/filters/IVideoFilterParams.h"
#include "media/modules/IVideoFilterModule.h"
#include "media/types/PixmapFormat.h"
#include "support/EncryptionParams.h"
#include "toolkit/system/Http.h"

#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QThread>
#include <QWeakPointer>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

class AcquisitionStreamOptions;
class IAccessContentInfos;

// The renderer's filter request: the preferred filter module kind and the request.
class StreamViewFilterRequest
{
public:
    StreamViewFilterRequest() = default;
    StreamViewFilterRequest(int32_t preferredKind, const IVideoFilterParams &params)
        : preferredKind(preferredKind), params(params)
    {
    }
    StreamViewFilterRequest(const StreamViewFilterRequest &) = default;
    StreamViewFilterRequest &operator=(const StreamViewFilterRequest &) = default;
    virtual ~StreamViewFilterRequest() = default;

    int32_t preferredKind = 0;
    IVideoFilterParams params;
};

class StreamViewStreamHandler : public AcquisitionStreamHandler
{
    Q_OBJECT

public:
    // Header names and the constant value of the last one.
    static const char HeaderVideoFormats[];     // "X-SupportedVideoFormat"
    static const char HeaderAudioFormats[];     // "X-SupportedAudioFormat"
    static const char HeaderTransformations[];  // "X-SupportedVideoTransformation"
    static const char HeaderKeyFrameDecoding[]; // "X-KeyFrameToFrameDecoding"
    // Transformation capabilities offered to servers: crop and fisheye, not the PTZ mode.
    static constexpr int OfferedTransformations = 3;

    explicit StreamViewStreamHandler(QMutex *cellMutex);
    ~StreamViewStreamHandler() override;

    // The handler keeps a weak handle only; null detaches.
    void setController(const QSharedPointer<StreamViewControllerHooks> &controller);
    // A strong copy taken under the lock; null when detached or gone.
    QSharedPointer<StreamViewControllerHooks> controller() const;
    void setEncryptionSalt(const QString &salt);
    QString encryptionSalt() const;

    // Under the cell mutex: the context brought up to date for the request
    // (empty when no module fits). The renderer calls them while rendering.
    QSharedPointer<IVideoFilterModuleContext> transformationFilter(const StreamViewFilterRequest &request,
                                                                   const TkImage::PixmapFormat &inputFormat,
                                                                   const TkImage::PixmapFormat &outputFormat);
    QSharedPointer<IVideoFilterModuleContext> renderFilter(const StreamViewFilterRequest &request,
                                                           const TkImage::PixmapFormat &inputFormat,
                                                           const TkImage::PixmapFormat &outputFormat);

    // Overrides of the acquisition stream handler.
    bool prepare() override;
    bool stop() override;
    bool reset() override;
    IAccessModuleContext *createAccessContext(const TkCore::Url &url, const AcquisitionStreamOptions &options) override;
    void onAccessFinished() override;
    void prepareFrame(const QSharedPointer<FrameObject> &object) override;
    bool onPacketized(FrameBuffer *buffer, FrameMeta *meta) override;

    // Overrides of the module chain.
    bool onContentType(IAccessModuleContext *context, int32_t containerType, int32_t flags) override;
    bool onContentInfos(IAccessModuleContext *context, IAccessContentInfos *infos) override;
    bool onDemuxedPacket(int32_t streamIndex, PacketBuffer *packet) override;
    void onError(const ModuleError &error) override;

    // The request record of the current access (null when none); it stays
    // valid until the access that uses it has finished.
    const TkCore::HttpRequest *currentRequest() const;
    // How many request records are still held (current and retired).
    int heldRequestCount() const;
    bool isFileSource() const { return m_fileSource.load(); }
    // Whether decryption parameters are held (a copy; null when none).
    std::unique_ptr<EncryptionParams> decryptionParams() const;
    // The synchronisation that paces files; tests replace its clock.
    FrameSynchronisation &synchronisation() { return m_synchronisation; }

    // The header values this client sends.
    static TkCore::String supportedTransformationsText();

protected:
    // Keeps current when its module still fits the request and currentKind (the
    // preferred kind current was created for) is the request's; otherwise a new
    // context of a module found for it (or none).
    static QSharedPointer<IVideoFilterModuleContext>
    acquireFilterContext(const QSharedPointer<IVideoFilterModuleContext> &current, int32_t currentKind,
                         const StreamViewFilterRequest &request, const TkImage::PixmapFormat &inputFormat,
                         const TkImage::PixmapFormat &outputFormat);

private:
    QMutex *m_cellMutex;
    mutable QMutex m_controllerMutex;
    QWeakPointer<StreamViewControllerHooks> m_controller;
    mutable QMutex m_stateMutex;
    // Replaced under the state mutex; a packet being decrypted keeps its copy.
    std::shared_ptr<const EncryptionParams> m_decryption;
    QString m_salt;
    std::atomic<bool> m_fileSource{true};
    // The date the file access gives the file being read (null: none); its pictures carry their media time.
    // Written and read in the access's thread.
    TkCore::Timeval m_fileDate;
    FrameSynchronisation m_synchronisation;
    // Each access owns its record until it has finished: records are kept
    // per stream-acquisition thread and released by that thread's
    // onAccessFinished (or with the handler). m_request only points at the
    // current one; prepare and stop forget it without freeing it.
    std::map<QThread *, std::unique_ptr<TkCore::HttpRequest>> m_requests;
    TkCore::HttpRequest *m_request = nullptr;
    QSharedPointer<IVideoFilterModuleContext> m_transformationFilter;
    int32_t m_transformationFilterKind = 0;
    QSharedPointer<IVideoFilterModuleContext> m_renderFilter;
    int32_t m_renderFilterKind = 0;
    std::atomic<bool> m_stopping{false};
};
