/*
 * Steers one stream through its acquisition and adds what a recorded file needs on top.
 * createAccessContext attaches a request announcing what the client accepts; onContentType then
 * clears the state of the previous content, and onContentInfos stores the file's date and the
 * decryption parameters. Packets are decrypted in onDemuxedPacket, and file pictures are dated and
 * paced in onPacketized. The state mutex guards requests, salt and decryption, the controller
 * mutex the weak controller handle, and the cell's mutex the two filter contexts, which are reused
 * while they fit.
 */
#include "acquisition/StreamViewStreamHandler.h"

#include "support/QEventHandOver.h"

#include "acquisition/AcquisitionStreamThread.h"
#include "acquisition/StreamViewFormats.h"
#include "acquisition/frames/FrameHandler.h"
#include "media/access/AccessInfos.h"
#include "media/modules/ModulesController.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/VideoTransformation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>

#include <memory>

const char StreamViewStreamHandler::HeaderVideoFormats[] = "X-SupportedVideoFormat";
const char StreamViewStreamHandler::HeaderAudioFormats[] = "X-SupportedAudioFormat";
const char StreamViewStreamHandler::HeaderTransformations[] = "X-SupportedVideoTransformation";
const char StreamViewStreamHandler::HeaderKeyFrameDecoding[] = "X-KeyFrameToFrameDecoding";

namespace
{
// Filter capabilities a request needs of a module.
int32_t neededCapabilities(const IVideoFilterParams &params)
{
    // Conversion and scaling are left out on purpose: acquireFilterContext tests an existing
    // context with this word alone, and a plain request gives 0.
    int32_t bits = 0;
    if (params.hasCrop())
        bits |= VideoFilterFeature::Crop;
    if (params.hasBoxes())
        bits |= VideoFilterFeature::Boxes;
    if (params.hasTexts())
        bits |= VideoFilterFeature::Texts;
    if (params.hasFisheyeMode())
        bits |= VideoFilterFeature::Fisheye;
    return bits;
}

// The word a lookup asks for: dewarping, or conversion and scaling, plus the drawing needs.
int32_t lookupCapabilities(const IVideoFilterParams &params)
{
    // Crop and texts without fisheye ask for Conversion, Scale, Crop and Texts; crop with fisheye
    // asks for Fisheye and Crop only.
    return (params.hasFisheyeMode() ? 0 : (VideoFilterFeature::Conversion | VideoFilterFeature::Scale)) |
           neededCapabilities(params);
}

// A file's date plus a media time; a date so far off that the sum does not fit leaves the media time.
TkCore::Timeval datedTime(const TkCore::Timeval &date, const TkCore::Timeval &mediaTime)
{
    constexpr int64_t UsecPerSec = 1000000;
    // Each part is reduced below a second first, so this sum cannot overflow. Example: 1000 s
    // 700000 us plus 2 s 500000 us gives 1200000 here, hence a carry of 1 and 200000 us, in all
    // 1003 s 200000 us.
    int64_t usec = date.microseconds() % UsecPerSec + mediaTime.microseconds() % UsecPerSec;
    int64_t carry = usec / UsecPerSec;
    usec %= UsecPerSec;
    // Division rounds towards zero, so a negative rest borrows a second: 1000 s 200000 us plus
    // -500000 us leaves -300000, which becomes 700000 us with a carry of -1, in all 999 s 700000
    // us.
    if (usec < 0) {
        usec += UsecPerSec;
        --carry;
    }
    int64_t sec = 0;
    if (__builtin_add_overflow(date.seconds(), mediaTime.seconds(), &sec) || __builtin_add_overflow(sec, carry, &sec))
        return mediaTime;
    return TkCore::Timeval(sec, usec);
}
} // namespace

// The cell's mutex is borrowed and must outlive the handler. With a null pointer QMutexLocker
// locks nothing, and the filter contexts are then unguarded.
StreamViewStreamHandler::StreamViewStreamHandler(QMutex *cellMutex)
    : AcquisitionStreamHandler(AcquisitionFrameFilterContext::create()), m_cellMutex(cellMutex)
{
    // A stop cuts a replay wait short.
    m_synchronisation.setStopFlag(&m_stopping);
}

StreamViewStreamHandler::~StreamViewStreamHandler()
{
    // The flag is a member of this object, so the synchronisation has to let go of its address
    // before the members are destroyed.
    m_synchronisation.setStopFlag(nullptr);
}

void StreamViewStreamHandler::setController(const QSharedPointer<StreamViewControllerHooks> &controller)
{
    QMutexLocker locker(&m_controllerMutex);
    m_controller = controller.toWeakRef();
}

QSharedPointer<StreamViewControllerHooks> StreamViewStreamHandler::controller() const
{
    QMutexLocker locker(&m_controllerMutex);
    // Null once the controller is gone or before one was set, so callers test the result. The
    // strong reference keeps the controller alive while they use it.
    return m_controller.toStrongRef();
}

// Takes effect with the next content information: parameters already built in onContentInfos keep
// the salt they were made with.
void StreamViewStreamHandler::setEncryptionSalt(const QString &salt)
{
    QMutexLocker locker(&m_stateMutex);
    m_salt = salt;
}

QString StreamViewStreamHandler::encryptionSalt() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_salt;
}

TkCore::String StreamViewStreamHandler::supportedTransformationsText()
{
    int count = 0;
    // The array belongs to the caller; the unique pointer frees it on each way out.
    std::unique_ptr<int[]> modes(TkCore::VideoTransformation::availableModes(&count, OfferedTransformations));
    TkCore::String text("");
    for (int i = 0; i < count; ++i) {
        if (const char *name = TkCore::VideoTransformation::modeName(modes[i]))
            text += name;
        text += ';';
    }
    return text;
}

// The context gets only a raw pointer to the request, so the record is kept in m_requests under
// the calling thread until that thread's access finishes or it creates its next context. Without a
// module for the URL the result is null, and the thread's old record is gone all the same.
IAccessModuleContext *StreamViewStreamHandler::createAccessContext(const TkCore::Url &url,
                                                                   const AcquisitionStreamOptions &options)
{
    IAccessModuleContext *context = ModulesController::instance()->createAccessContext(url, 0);
    QThread *thread = QThread::currentThread();
    {
        // The previous access of this thread has ended: its context is gone.
        QMutexLocker locker(&m_stateMutex);
        auto previous = m_requests.find(thread);
        if (previous != m_requests.end()) {
            // m_request may already point to a newer access of another thread; it is cleared only
            // if it points to the record about to be freed.
            if (m_request == previous->second.get())
                m_request = nullptr;
            m_requests.erase(previous);
        }
    }
    // Decides for the whole access whether pictures are dated and paced in onPacketized and
    // whether onContentInfos keeps a date.
    m_fileSource = url.scheme() == "file";
    m_stopping = false;
    if (!context)
        return nullptr;

    auto request = std::make_unique<TkCore::HttpRequest>();
    request->setHeader(HeaderVideoFormats, StreamViewFormats::supportedVideoFormatsText());
    request->setHeader(HeaderAudioFormats, StreamViewFormats::supportedAudioFormatsText());
    request->setHeader(HeaderTransformations, supportedTransformationsText());
    request->setHeader(HeaderKeyFrameDecoding, "true");
    // The HTTP module reads the request field; user data keeps it for the others.
    context->setUserData(request.get());
    context->setRequest(request.get());
    context->setAccessOptions(options.accessOptions);
    context->setStartTime(options.startTime);
    context->setFrameCount(options.frameCount);
    context->setBackward(options.backward);
    // Direction and speed have to reach the pacing as well as the access, or a backward or fast
    // replay would be released by the wrong clock.
    m_synchronisation.setReverse(options.backward);
    m_synchronisation.setSpeed(options.speed);
    {
        QMutexLocker locker(&m_stateMutex);
        // The plain pointer is taken before the move, which leaves the local owner empty.
        m_request = request.get();
        m_requests[thread] = std::move(request);
    }
    return context;
}

void StreamViewStreamHandler::onAccessFinished()
{
    {
        // Called after the thread deleted its access context: the record is unused now.
        QMutexLocker locker(&m_stateMutex);
        auto it = m_requests.find(QThread::currentThread());
        if (it != m_requests.end()) {
            // Example: thread A ends late, after thread B has created its context. m_request then
            // points to B's record and stays, while A's record is freed.
            if (m_request == it->second.get())
                m_request = nullptr;
            m_requests.erase(it);
        }
    }
    AcquisitionStreamHandler::onAccessFinished();
}

// Null after prepare or stop until the next context is created. The caller does not own the
// record, which is freed when the access using it finishes.
const TkCore::HttpRequest *StreamViewStreamHandler::currentRequest() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_request;
}

// Can exceed one while an old thread's access is still ending beside a new one.
int StreamViewStreamHandler::heldRequestCount() const
{
    QMutexLocker locker(&m_stateMutex);
    return static_cast<int>(m_requests.size());
}

// Gives the caller an independent copy, made under the lock, so a later change of content does not
// touch it. A field added to EncryptionParams has to be copied here too.
std::unique_ptr<EncryptionParams> StreamViewStreamHandler::decryptionParams() const
{
    QMutexLocker locker(&m_stateMutex);
    if (!m_decryption)
        return nullptr;
    auto copy = std::make_unique<EncryptionParams>(m_decryption->mode(), m_decryption->keyMode());
    copy->fixedKey = m_decryption->fixedKey;
    copy->salt = m_decryption->salt;
    copy->password = m_decryption->password;
    return copy;
}

bool StreamViewStreamHandler::onContentType(IAccessModuleContext *context, int32_t containerType, int32_t flags)
{
    const bool result = StreamHandler::onContentType(context, containerType, flags);
    // The pacing and the date belong to the previous content. This has to happen before the
    // content information arrives, as onContentInfos sets the date that is cleared here.
    m_synchronisation.reset();
    m_fileDate = TkCore::Timeval();
    return result;
}

bool StreamViewStreamHandler::onPacketized(FrameBuffer *buffer, FrameMeta *meta)
{
    // A file's pictures are shown at its date plus their media time, as the file access dates them, not from
    // 1970; a replay from the shown picture then asks for a position the file has.
    if (buffer && m_fileSource.load() && !m_fileDate.isNull())
        buffer->setTimestamp(datedTime(m_fileDate, buffer->timestamp()));
    // Files are released at the pace of their time stamps; the queue mutex is not held here.
    if (buffer && m_fileSource.load())
        m_synchronisation.synchronise(buffer->timestamp(), meta && meta->isGhostFrame());
    // Comes last, so the buffer is passed on with its final time stamp and not before its moment.
    // Dating precedes pacing for the same reason: with a file date of 5000 s, a picture at 12 s is
    // both paced and passed on as 5012 s. Other sources skip both steps.
    return AcquisitionStreamHandler::onPacketized(buffer, meta);
}

bool StreamViewStreamHandler::onDemuxedPacket(int32_t streamIndex, PacketBuffer *packet)
{
    // The shared pointer is copied under the lock and used outside it: decryption does not hold up
    // other users of the state, and the parameters stay alive if onContentInfos replaces them
    // meanwhile.
    std::shared_ptr<const EncryptionParams> params;
    {
        QMutexLocker locker(&m_stateMutex);
        params = m_decryption;
    }
    if (!packet || !params || params->mode() == EncryptionParams::NotEncrypted)
        return StreamHandler::onDemuxedPacket(streamIndex, packet);
    PacketBuffer *decrypted = nullptr;
    if (!FrameHandler::decryptPacket(packet, *params, &decrypted) || !decrypted) {
        qWarning("[Acquisition] Stream #%d: Encrypted packet could not be decrypted, dropped", streamId());
        // True although nothing was passed on: one lost packet is not reported as a failure of the
        // stream.
        return true;
    }
    // The decrypted packet is owned here and freed on return, so the base class gets it only for
    // the length of the call.
    std::unique_ptr<PacketBuffer> owned(decrypted);
    return StreamHandler::onDemuxedPacket(streamIndex, owned.get());
}

bool StreamViewStreamHandler::onContentInfos(IAccessModuleContext *context, IAccessContentInfos *infos)
{
    const bool result = StreamHandler::onContentInfos(context, infos);
    // Refused or missing information changes nothing: date and decryption parameters stay as they
    // were.
    if (!result || !infos)
        return result;
    if (m_fileSource.load())
        m_fileDate = infos->startTime;

    if (QSharedPointer<StreamViewControllerHooks> hooks = controller()) {
        const QString location = qStringFromCString(infos->location.c_str(), infos->textEncoding);
        if (QSharedPointer<NamedStreamDevice> device = hooks->getNamedStreamDevice()) {
            // Model objects are changed in the GUI thread. The call is queued on
            // the application object: a loaded stream keeps the affinity of its
            // loader's finished thread and would never receive it.
            const int mode = infos->viewpointMode;
            const int position = infos->viewpointLocation;
            // The call runs later, when infos may be gone, so it captures plain values, a
            // converted string and a strong reference to the device. Each property is judged by
            // itself: mode 2 with position -1 changes the image mode and leaves the mount
            // location.
            invokeHandedOver(QCoreApplication::instance(), [device, location, mode, position]() {
                // A file without a label (any but an export) keeps the stream's own name.
                if (!location.isEmpty()) {
                    device->setName(location);
                    Q_EMIT device->dataChanged();
                }
                // Nor does a file without viewpoint properties (-1) change its image mode or mount location.
                if (mode >= 0) {
                    device->setImageMode(mode);
                    Q_EMIT device->dataChanged();
                }
                if (position >= 0) {
                    device->setImageLocation(position);
                    Q_EMIT device->dataChanged();
                }
            });
        }
        // Sent even when the controller has no device. The names differ in places: thirdTime
        // carries the duration and furtherText the source.
        StreamViewContentInfos content;
        content.beginTime = infos->startTime;
        content.endTime = infos->endTime;
        content.thirdTime = infos->duration;
        content.furtherText = qStringFromCString(infos->source.c_str(), infos->textEncoding);
        content.location = location;
        content.title = qStringFromCString(infos->title.c_str(), infos->textEncoding);
        content.signature = qStringFromCString(infos->signature.c_str(), infos->textEncoding);
        content.imageMode = infos->viewpointMode;
        hooks->updateContentInfos(content);
    }

    // Decryption does not depend on the controller, so the parameters are built even when it is
    // gone.
    bool exportKeyMissing = false;
    std::shared_ptr<const EncryptionParams> params = EncryptionParams::makeDecryptionParams(
        infos->encryptionMethod, infos->encryptionKeyMode, encryptionSalt(), &exportKeyMissing);
    if (exportKeyMissing)
        qCritical("[Acquisition] Stream #%d: Content encrypted with the export key, but no export key is set "
                  "(secret \"%s\", it must match the recording server's): the content cannot be decrypted",
                  streamId(), qPrintable(SecretSettings::ExportKeyName));
    // Locked only now because encryptionSalt() above takes the same mutex itself.
    QMutexLocker locker(&m_stateMutex);
    // Replaces the old parameters even when the new ones are null; otherwise content without
    // encryption would be run through the previous content's key.
    m_decryption = std::move(params);
    return result;
}

// Puts the device's crop on the frame as its transformation mode. Frames that are not video, and
// those without a controller, device or device context, are left as they are.
void StreamViewStreamHandler::prepareFrame(const QSharedPointer<FrameObject> &object)
{
    QSharedPointer<StreamViewControllerHooks> hooks = controller();
    if (!hooks || !object || !object->frame() || !object->frame()->isVideo())
        return;
    QSharedPointer<NamedStreamDevice> device = hooks->getNamedStreamDevice();
    QSharedPointer<TkDevice::DeviceContext> deviceContext = device ? device->getDeviceContext() : nullptr;
    if (!deviceContext)
        return;
    // Read anew for each frame, so a changed crop shows from the next one. An empty crop does not
    // overwrite the frame's mode.
    const TkCore::String crop = deviceContext->videoCrop();
    if (!crop.isEmpty())
        object->frame()->setTransformationMode(crop);
}

void StreamViewStreamHandler::onError(const ModuleError &error)
{
    // Without a controller the error is dropped.
    if (QSharedPointer<StreamViewControllerHooks> hooks = controller())
        hooks->onStreamError(error.code());
}

bool StreamViewStreamHandler::prepare()
{
    // A flag left over from the last stop would cut the replay waits of the new run short.
    m_stopping = false;
    {
        // Forgotten, not freed: the access that uses it may still run.
        QMutexLocker locker(&m_stateMutex);
        m_request = nullptr;
    }
    return AcquisitionStreamHandler::prepare();
}

bool StreamViewStreamHandler::stop()
{
    // Set before anything else, so a thread waiting for a picture's time is let go before the base
    // class stops. Each lock below ends with its block, and none of them is held during the base
    // call.
    m_stopping = true;
    {
        QMutexLocker locker(m_cellMutex);
        m_renderFilter.reset();
    }
    {
        // Freed by the access that uses it, when it finishes.
        QMutexLocker locker(&m_stateMutex);
        m_request = nullptr;
    }
    return AcquisitionStreamHandler::stop();
}

bool StreamViewStreamHandler::reset()
{
    {
        QMutexLocker locker(m_cellMutex);
        // Only the render filter is dropped, as in stop; the transformation filter stays for
        // reuse. A caller still holding the shared pointer keeps its context alive.
        m_renderFilter.reset();
    }
    return AcquisitionStreamHandler::reset();
}

QSharedPointer<IVideoFilterModuleContext>
StreamViewStreamHandler::transformationFilter(const StreamViewFilterRequest &request,
                                              const TkImage::PixmapFormat &inputFormat,
                                              const TkImage::PixmapFormat &outputFormat)
{
    QMutexLocker locker(m_cellMutex);
    // Without a suitable module this stores null, so the next call searches again.
    m_transformationFilter =
        acquireFilterContext(m_transformationFilter, m_transformationFilterKind, request, inputFormat, outputFormat);
    // Set after the call, which compares the old kind with the requested one; set earlier, the two
    // would be equal at every call and a changed preference would go unnoticed.
    m_transformationFilterKind = request.preferredKind;
    return m_transformationFilter;
}

QSharedPointer<IVideoFilterModuleContext>
StreamViewStreamHandler::renderFilter(const StreamViewFilterRequest &request, const TkImage::PixmapFormat &inputFormat,
                                      const TkImage::PixmapFormat &outputFormat)
{
    QMutexLocker locker(m_cellMutex);
    // Works as in transformationFilter, but with its own context and kind, so the two uses do not
    // push out each other's filter.
    m_renderFilter = acquireFilterContext(m_renderFilter, m_renderFilterKind, request, inputFormat, outputFormat);
    m_renderFilterKind = request.preferredKind;
    return m_renderFilter;
}

// Both callers hold the cell's mutex. A context is kept if it can do at least what is asked: one
// made with crop also serves a request without it, while a newly needed text feature the module
// lacks, or another preferred kind, leads to a new lookup.
QSharedPointer<IVideoFilterModuleContext>
StreamViewStreamHandler::acquireFilterContext(const QSharedPointer<IVideoFilterModuleContext> &current,
                                              int32_t currentKind, const StreamViewFilterRequest &request,
                                              const TkImage::PixmapFormat &inputFormat,
                                              const TkImage::PixmapFormat &outputFormat)
{
    // Formats are not compared: the module converts whatever it is given. The kind
    // compared is the one asked for at creation, as the registry may fall back to another.
    if (current && current->module() && current->module()->hasCapabilities(neededCapabilities(request.params)) &&
        currentKind == request.preferredKind)
        return current;

    // The lookup asks for more than the reuse test above, since a new module must also convert and
    // scale unless it dewarps.
    const int32_t capabilities = lookupCapabilities(request.params);
    QSharedPointer<IVideoFilterModule> module = ModulesController::instance()->findVideoFilterModule(
        capabilities, inputFormat, outputFormat, VideoLookupOptions(request.preferredKind));
    IVideoFilterModuleContext *context = module ? module->createContext() : nullptr;
    if (!context) {
        qWarning("[Modules] No filter module found with requested features to convert specified image format");
        return {};
    }
    // The caller's member and those it hands the context to share ownership; the last one to let
    // go deletes it.
    return QSharedPointer<IVideoFilterModuleContext>(context);
}
