/*
 * Runs pictures through decoding, filtering, encoding and analysis, using module contexts that the
 * registry creates on first need and the handler then keeps. Encoded buffers go into the decoder's
 * queue and pictures are collected from it afterwards, so a successful call may yield no picture
 * yet; encoding works the same way in the other direction. Filtering chains an optional fisheye
 * step, a main filter and a drawing step, and thumbnails, JPEG output and motion input are built
 * on it. Many failures drop the context concerned, so that the next call starts with a new one.
 * reset() drops them all.
 */
#include "acquisition/frames/FrameHandler.h"

#include "acquisition/frames/MediaEncryption.h"
#include "support/QDirEx.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Log.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>

namespace
{

ModulesController *registry()
{
    return ModulesController::instance();
}

const char *mimeOf(const DataType &type)
{
    const char *mime = type.mimeType();
    // The result is printed with %s, which must not be given a null pointer.
    return mime ? mime : "";
}

// Deletes every element but the last and hands the last one out (null for an empty list).
template <typename T, typename List> T *keepLast(List &list)
{
    // Each step deletes the element before it, so a list of three deletes the first two and
    // returns the third. The list still holds all the pointers afterwards and must not be used to
    // reach them.
    T *last = nullptr;
    for (T *item : list) {
        delete last;
        last = item;
    }
    return last;
}

// An intermediate picture of the filter chain, deleted unless it is the input's own.
struct ChainPicture {
    // The input picture is borrowed and never deleted here; current starts as the same pointer and
    // is owned only once it differs. This lets filterPixmap() return early at any step without
    // leaking an intermediate picture.
    TkImage::PicturePixmap *input;
    TkImage::PicturePixmap *current;
    explicit ChainPicture(TkImage::PicturePixmap *picture) : input(picture), current(picture) {}
    ~ChainPicture()
    {
        if (current != input)
            delete current;
    }
    void replace(TkImage::PicturePixmap *picture)
    {
        // The old picture goes as soon as its successor exists, so the new one must already be
        // complete when it is passed in.
        if (current != input)
            delete current;
        current = picture;
    }
    // Never the input's own picture: that one stays with the input.
    TkImage::PicturePixmap *release()
    {
        // Pointing current back at the input keeps the destructor from deleting what the caller
        // has just received.
        TkImage::PicturePixmap *result = current == input ? new TkImage::PicturePixmapDefault(*input) : current;
        current = input;
        return result;
    }
};

// Whether a plane of one picture overlaps a plane of the other.
bool sharesPlanes(const TkImage::PicturePixmap &a, const TkImage::PicturePixmap &b)
{
    // Plane ranges are half open, so planes that merely touch do not count: bytes 0 to 99 and 100
    // to 199 are separate, while 0 to 100 and 100 to 199 overlap. A null plane on either side is
    // passed over.
    for (int i = 0; i < a.planeCount(); ++i) {
        const uint8_t *p = a.planeData(i);
        for (int j = 0; p && j < b.planeCount(); ++j) {
            const uint8_t *q = b.planeData(j);
            if (q && p < q + b.planeSize(j) && q < p + a.planeSize(i))
                return true;
        }
    }
    return false;
}

bool filterLacks(const IVideoFilterModuleContext *context, int32_t capabilities, const TkImage::PixmapFormat &input,
                 const TkImage::PixmapFormat &output)
{
    // The cast relies on the context having come from createVideoFilterContext(), as the main
    // filter does.
    const auto *module = static_cast<const IVideoFilterModule *>(context->module());
    if (!module->hasCapabilities(capabilities))
        return true;
    // The pair of formats matters only when a conversion is asked for; a pure crop or scale is
    // judged by capabilities alone.
    return (capabilities & VideoFilterCaps::Conversion) && !module->supports(input, output);
}

} // namespace

FrameHandler::FrameHandler(const QString &name) : m_name(name) {}

FrameHandler::~FrameHandler()
{
    // The qualified name fixes which reset() runs: in a destructor, the derived part of the object
    // is already gone.
    FrameHandler::reset();
}

void FrameHandler::reset()
{
    // Counts up over the handler's life, unlike the counters below, which start again from zero.
    ++m_resetCount;
    m_analyser.reset();
    m_tracker.reset();
    m_reportAnalyser.reset();
    m_fisheyeFilter.reset();
    m_drawingFilter.reset();
    m_mainFilter.reset();
    m_converter.reset();
    // The data type is kept, but its flags are worked out again at the next question.
    m_capabilityFlags = 0;
    m_capabilitiesKnown = false;
    m_decodeCalls = 0;
    m_decodedPictures = 0;
    m_encodeCalls = 0;
    m_encodedBuffers = 0;
    if (m_encoder) {
        // Flushed before it is dropped. A failing flush already clears the pointer itself, and the
        // second reset is then harmless. The decoder below goes the same way.
        flushEncoder();
        m_encoder.reset();
    }
    if (m_decoder) {
        flushDecoder();
        m_decoder.reset();
    }
}

// --- decoding -------------------------------------------------------------

bool FrameHandler::keepsDecoder(const DataType &type, int32_t flags, const CodecLookupOptions &options) const
{
    // A decoder carries state from one buffer to the next, so it serves a single data type; a
    // change of type in the stream calls for a new one.
    if (!m_decoderDataType.isNull() && m_decoderDataType != type)
        return false;
    // The second test accepts a decoder that supports the type only with the optional flags, such
    // as a scaled one.
    if (!m_decoder->supports(type, flags) && !m_decoder->supports(type, options.optionalFlags))
        return false;
    // A full decoder also serves header-only requests, so switching between the two does not throw
    // it away.
    const bool capable = m_decoder->hasCapabilities(flags) || m_decoder->hasCapabilities(CodecFlags::Decode);
    // The registry falls back to another kind: compare with the wish the decoder was made for.
    if (capable)
        return m_decoderPreferredKind == options.preferredKind;
    // A decoder with neither capability is kept for header-only requests alone, without regard to
    // the preferred kind.
    return flags == CodecFlags::HeaderOnly;
}

bool FrameHandler::decodeBuffer(FrameBuffer *buffer, const CodecLookupOptions &lookup,
                                const ICodecModuleDecodeParams &decodeParams)
{
    // A null buffer fails before the decoder is touched. Ending the stream is done by
    // flushDecoder(), not by passing null here.
    if (!buffer)
        return false;
    const DataType type = buffer->dataType();
    // Copies, because the flags and the YUV wish are adjusted below while the caller's values must
    // stay as they are.
    CodecLookupOptions options = lookup;
    ICodecModuleDecodeParams params = decodeParams;
    int32_t flags;
    if (params.headerOnly) {
        flags = CodecFlags::HeaderOnly;
        // Scaling has no bearing on a header-only request, so an optional flag from the caller is
        // cleared. In the other branch the caller's flags are likewise replaced, by Scaled or
        // nothing depending on params.scale.
        options.optionalFlags = 0;
    } else {
        flags = CodecFlags::Decode;
        options.optionalFlags = params.scale != 0 ? CodecFlags::Scaled : 0;
    }
    // Tested before the creation below, so that one path serves both the first buffer and a change
    // of type, flags or preferred kind.
    if (m_decoder && !keepsDecoder(type, flags, options))
        m_decoder.reset();
    if (!m_decoder) {
        m_decoder.reset(registry()->createCodecContext(type, flags, options));
        if (!m_decoder)
            return false;
        // Set now: a decoder that holds back its first pictures must be kept.
        m_decoderDataType = type;
        m_decoderPreferredKind = options.preferredKind;
    }
    // The YUV wish is only a preference: it is dropped when the decoder cannot meet it, rather
    // than failing the decode.
    if (params.preferYUV && !m_decoder->supportsOption(TkImage::PixmapFormat::FamilyYUV, flags))
        params.preferYUV = false;
    ++m_decodeCalls;
    if (m_verbose)
        logBuffer("decode", m_decodeCalls, buffer);
    // Success means only that the buffer was accepted. Pictures are fetched by collectDecoded()
    // and may come from earlier buffers.
    if (m_decoder->decodeToQueue(buffer, &params))
        return true;
    dumpBuffer(buffer);
    // After a failure the decoder's state is not relied on. The next buffer gets a new decoder,
    // which knows nothing of earlier pictures, so a dependent picture may need a key frame first.
    m_decoder.reset();
    return false;
}

bool FrameHandler::decodeBuffer(FrameBuffer *buffer, const ICodecModuleDecodeParams &params)
{
    return decodeBuffer(buffer, CodecLookupOptions(), params);
}

bool FrameHandler::decodeBuffer(const QSharedPointer<FrameObject> &frame, const CodecLookupOptions &options,
                                const ICodecModuleDecodeParams &params)
{
    Frame *f = frame ? frame->FrameWrapper::frame() : nullptr;
    // A null frame, or one without a buffer, ends up as a null buffer and so as a plain false.
    return decodeBuffer(f ? f->frameBuffer() : nullptr, options, params);
}

bool FrameHandler::decodeBuffer(const QSharedPointer<FrameObject> &frame, const ICodecModuleDecodeParams &params)
{
    return decodeBuffer(frame, CodecLookupOptions(), params);
}

bool FrameHandler::decode(FrameBuffer *buffer, QSharedPointer<FrameDecoded> &out, const CodecLookupOptions &options,
                          const ICodecModuleDecodeParams &params)
{
    // True with out unchanged means that the buffer was taken but no picture is ready. Callers
    // that need a picture must test out as well.
    return decodeBuffer(buffer, options, params) && collectLast(out);
}

bool FrameHandler::decode(FrameBuffer *buffer, QSharedPointer<FrameDecoded> &out,
                          const ICodecModuleDecodeParams &params)
{
    return decode(buffer, out, CodecLookupOptions(), params);
}

bool FrameHandler::decode(const QSharedPointer<FrameObject> &frame, QSharedPointer<FrameDecoded> &out,
                          const CodecLookupOptions &options, const ICodecModuleDecodeParams &params)
{
    Frame *f = frame ? frame->FrameWrapper::frame() : nullptr;
    // Kept only to compare addresses. When no picture comes out, out still holds what the caller
    // passed in, and that must not be reported to the watch as a new decode.
    const FrameDecoded *before = out.data();
    const bool decoded = decode(f ? f->frameBuffer() : nullptr, out, options, params);
    if (f && f->pictureWatch())
        f->pictureWatch()->noteDecode(decoded && out && out.data() != before);
    return decoded;
}

bool FrameHandler::decode(const QSharedPointer<FrameObject> &frame, QSharedPointer<FrameDecoded> &out,
                          const ICodecModuleDecodeParams &params)
{
    return decode(frame, out, CodecLookupOptions(), params);
}

bool FrameHandler::decodeAlone(const QSharedPointer<FrameObject> &frame, QSharedPointer<FrameDecoded> &out)
{
    if (!decode(frame, out))
        return false;
    // Pass out empty: a picture already in it would count as the result and the decoder would not
    // be drained.
    return out || drainDecoder(out);
}

bool FrameHandler::decodeAlone(FrameBuffer *buffer, QSharedPointer<FrameDecoded> &out)
{
    if (!decode(buffer, out))
        return false;
    return out || drainDecoder(out);
}

bool FrameHandler::drainDecoder(QSharedPointer<FrameDecoded> &out)
{
    // A decoder on frame threads, or one that reorders B pictures, holds the picture of a lone key frame
    // until the stream's end.
    return flushDecoder() && collectLast(out);
}

bool FrameHandler::collectLast(QSharedPointer<FrameDecoded> &out)
{
    // Only the newest picture is kept when several are ready at once; the older ones are deleted.
    // With none ready, out keeps its former value.
    FrameDecodedRawList pictures;
    const bool collected = collectDecoded(pictures);
    if (FrameDecoded *last = keepLast<FrameDecoded>(pictures))
        out = QSharedPointer<FrameDecoded>(last);
    return collected;
}

bool FrameHandler::flushDecoder()
{
    // With no decoder there is nothing to flush, which counts as success, whereas collectDecoded()
    // reports false in that case.
    if (!m_decoder)
        return true;
    ICodecModuleDecodeParams params;
    params.flush = true;
    // A null buffer together with the flush flag signals the end of the stream to the decoder.
    if (m_decoder->decodeToQueue(nullptr, &params))
        return true;
    m_decoder.reset();
    return false;
}

bool FrameHandler::collectDecoded(FrameDecodedRawList &list)
{
    if (!m_decoder)
        return false;
    FrameDecodedRawList pending;
    // Despite its name, this module call fetches the finished pictures; the end of stream is
    // signalled by the handler's own flushDecoder().
    const bool result = m_decoder->flushDecoder(&pending);
    for (FrameDecoded *picture : pending) {
        ++m_decodedPictures;
        if (m_verbose)
            logPicture("decoded", m_decodedPictures, picture);
        // Appended, not assigned: pictures the caller already has in the list stay there. The
        // caller must delete the raw pointers, as collectLast() does through keepLast().
        list.append(picture);
    }
    return result;
}

bool FrameHandler::isHardwareDecoder() const
{
    // Answers for the decoder in use now, so it is false before the first decode and again after a
    // failure has dropped the decoder.
    return m_decoder && m_decoder->module()->kind() != 0;
}

void FrameHandler::dumpBuffer(const FrameBuffer *buffer) const
{
    // An empty directory turns dumping off.
    if (m_dumpDirectory.isEmpty())
        return;
    const QString path = QStringLiteral("%0/%1.dat").arg(m_dumpDirectory, m_name);
    // Each handler keeps its first failing buffer only; NewOnly refuses an existing file or link.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    if (buffer->data() && buffer->size() > 0)
        file.write(reinterpret_cast<const char *>(buffer->data()), buffer->size());
}

void FrameHandler::logPicture(const char *what, int32_t count, const FrameDecoded *picture) const
{
    // A decoded frame may have no pixmap. Its format is then logged as empty and its own size is
    // used.
    const TkImage::PicturePixmap *pixmap = picture->pixmap();
    TkCore::logDebug("[FrameHandler] Frame decoded '%s' #%d: %lu,%lu %s %dx%d", what, count,
                     static_cast<unsigned long>(picture->timestamp().seconds()),
                     static_cast<unsigned long>(picture->timestamp().microseconds()),
                     pixmap ? pixmap->format().name() : "", pixmap ? pixmap->width() : picture->width(),
                     pixmap ? pixmap->height() : picture->height());
}

void FrameHandler::logBuffer(const char *what, int32_t count, const FrameBuffer *buffer) const
{
    TkCore::logDebug("[FrameHandler] Frame encoded '%s' #%d: %lu,%lu %s %d  %lu bytes", what, count,
                     static_cast<unsigned long>(buffer->timestamp().seconds()),
                     static_cast<unsigned long>(buffer->timestamp().microseconds()), mimeOf(buffer->dataType()),
                     buffer->isKeyFrame() ? 1 : 0, static_cast<unsigned long>(buffer->size()));
}

// --- encoding -------------------------------------------------------------

bool FrameHandler::ensureEncoder(const DataType &type)
{
    // Made on first use and then kept across calls, until a failure or reset() drops it.
    if (!m_encoder)
        m_encoder.reset(registry()->createCodecContext(type, CodecFlags::Encode, CodecLookupOptions()));
    return m_encoder != nullptr;
}

bool FrameHandler::encode(const QSharedPointer<FrameDecoded> &picture, const DataType &type,
                          const ICodecModuleEncodeParams &encodeParams, FrameBuffer **out)
{
    if (!ensureEncoder(type))
        return false;
    // A null picture still goes to the encoder but is not counted.
    if (picture) {
        ++m_encodeCalls;
        if (m_verbose)
            logPicture("encode", m_encodeCalls, picture.data());
    }
    ICodecModuleEncodeParams params = encodeParams;
    // As with decoding, a refusal drops the encoder, and the next call makes a new one.
    if (!m_encoder->encode(picture.data(), &params)) {
        m_encoder.reset();
        return false;
    }
    FrameBufferList buffers;
    // The result is not tested: an encoder that holds its output back gives an empty list, and the
    // call still returns true with *out set to null. Callers that need a buffer must test the
    // pointer too.
    collectEncoded(buffers);
    FrameBuffer *last = keepLast<FrameBuffer>(buffers);
    // The caller takes ownership of the buffer; with no out pointer it is deleted here.
    if (out)
        *out = last;
    else
        delete last;
    return true;
}

bool FrameHandler::encodeJpeg(const QSharedPointer<FrameDecoded> &picture, const ICodecModuleEncodeParams &params,
                              FrameBuffer **out)
{
    return encode(picture, DataType::video(DataType::VideoJPEG), params, out);
}

bool FrameHandler::flushEncoder()
{
    if (!m_encoder)
        return true;
    ICodecModuleEncodeParams params;
    params.flush = true;
    // A null picture with the flush flag ends the stream. Buffers released by it are still to be
    // fetched with collectEncoded().
    if (m_encoder->encode(nullptr, &params))
        return true;
    m_encoder.reset();
    return false;
}

bool FrameHandler::collectEncoded(FrameBufferList &list)
{
    if (!m_encoder)
        return false;
    FrameBufferList pending;
    // As on the decoding side, this fetches finished buffers, and whoever passed the list then has
    // to delete them.
    const bool result = m_encoder->flushEncoder(&pending);
    for (FrameBuffer *buffer : pending) {
        ++m_encodedBuffers;
        if (m_verbose)
            logBuffer("encoded", m_encodedBuffers, buffer);
        list.append(buffer);
    }
    return result;
}

bool FrameHandler::encodePictureToJpeg(const QSharedPointer<FrameDecoded> &picture, FrameBuffer **out)
{
    if (!picture || !picture->pixmap())
        return false;
    // The encoder must exist before the check below can ask it which pixel format families it
    // takes.
    if (!ensureEncoder(DataType::video(DataType::VideoJPEG)))
        return false;
    QSharedPointer<FrameDecoded> source = picture;
    // Conversion costs a pass over the whole picture, so it is done only when the encoder cannot
    // take the family as it is. The size stays the same; only the format changes to BGRA.
    if (!m_encoder->supportsOption(picture->pixmap()->format().family(), CodecFlags::Encode)) {
        IVideoFilterParams request(VideoFilterFeature::Conversion);
        request.format = TkImage::PixmapFormat::BGRA;
        request.size = picture->pixmap()->size();
        QSharedPointer<FrameDecoded> converted;
        if (!filterPixmap(picture, request, converted, DefaultFilterOption)) {
            qCritical("[FrameHandler] Cannot filter input image");
            return false;
        }
        source = converted;
    }
    if (!encodeJpeg(source, ICodecModuleEncodeParams(), out)) {
        qCritical("[FrameHandler] Cannot encode to JPEG image");
        return false;
    }
    return true;
}

bool FrameHandler::transformFrame(const QSharedPointer<FrameObject> &frame, FrameBuffer **out)
{
    if (!frame)
        return false;
    // A picture already decoded for this frame is used again; only without one is the frame
    // decoded here.
    QSharedPointer<FrameDecoded> picture = frame->decoded(FrameDecodedIdentifier());
    if (!picture) {
        // Both tests are needed, because a decode can succeed without producing a picture.
        if (!decodeAlone(frame, picture) || !picture) {
            TkCore::logWarning("[FrameHandler] Cannot decode image to transform");
            return false;
        }
    }
    // NV12 keeps its two chroma components interleaved in one plane, while YUV420P has a plane for
    // each. The subsampling is 4:2:0 in both, so it can be set as a constant below.
    if (picture->pixmap() && picture->pixmap()->format() == TkImage::PixmapFormat::NV12) {
        TkImage::PicturePixmap *converted = nullptr;
        if (!convert(picture, TkImage::PixmapFormat::YUV420P, &converted)) {
            TkCore::logWarning("[FrameHandler] Cannot convert pixmap");
            return false;
        }
        // A new frame object takes the converted pixmap, because the decoded one may be shared
        // with other holders of the frame and must not change under them. Time stamp and size are
        // carried over by hand.
        QSharedPointer<FrameDecoded> planar(new FrameDecoded(picture->dataType()));
        planar->setTimestamp(picture->timestamp());
        planar->setSize(picture->size());
        planar->setSubsampling(FrameDecoded::Subsampling420);
        planar->setPixmap(converted);
        picture = planar;
    }
    if (!encodeJpeg(picture, ICodecModuleEncodeParams(), out)) {
        qCritical("[FrameHandler] Cannot encode to JPEG image");
        return false;
    }
    return true;
}

bool FrameHandler::makeThumbnail(FrameBuffer *buffer, int32_t height, FrameBuffer **out)
{
    // A height of zero or less is refused here, and a decoded height of zero below, since it is
    // the divisor for the width.
    if (!buffer || height <= 0)
        return false;
    QSharedPointer<FrameDecoded> picture;
    if (!decodeAlone(buffer, picture) || !picture || !picture->pixmap() || picture->pixmap()->height() <= 0) {
        TkCore::logWarning("[FrameHandler] Cannot decode image to transform");
        return false;
    }
    if (!ensureEncoder(DataType::video(DataType::VideoJPEG)))
        return false;
    const TkImage::PicturePixmap *pixmap = picture->pixmap();
    IVideoFilterParams request(VideoFilterFeature::Conversion | VideoFilterFeature::Scale);
    request.format = TkImage::PixmapFormat::BGRA;
    // The width follows the aspect ratio, rounded down: 1920x1080 at height 90 gives 160, and
    // 1366x768 at height 100 gives 177. The product is formed in 64 bits so that large sizes
    // cannot overflow it.
    request.size = TkCore::Size(int32_t(int64_t(pixmap->width()) * height / pixmap->height()), height);
    QSharedPointer<FrameDecoded> scaled;
    if (!filterPixmap(picture, request, scaled, DefaultFilterOption)) {
        qCritical("[FrameHandler] Cannot filter input image");
        return false;
    }
    FrameBuffer *jpeg = nullptr;
    if (!encodeJpeg(scaled, ICodecModuleEncodeParams(), &jpeg) || !jpeg) {
        qCritical("[FrameHandler] Cannot encode to JPEG image");
        return false;
    }
    // The encoded buffer is given the time of the source buffer, so the thumbnail can be matched
    // to its frame.
    jpeg->setTimestamp(buffer->timestamp());
    if (out)
        *out = jpeg;
    else
        delete jpeg;
    return true;
}

void FrameHandler::encode(TkImage::PicturePixmap *picture, const TkCore::String &filePath)
{
    if (!picture || filePath.isEmpty())
        return;
    // A handler of its own is used, so this call neither needs nor disturbs the encoder of a
    // running one.
    FrameHandler encoder(QStringLiteral("pixmap_encoder"));
    QSharedPointer<FrameDecoded> decoded(new FrameDecoded(DataType::video(DataType::VideoJPEG)));
    decoded->setSize(picture->size());
    decoded->setSubsampling(picture->format().subsampling());
    // The frame gets a picture object of its own; the pointer passed in stays with the caller.
    decoded->setPixmap(new TkImage::PicturePixmapDefault(*picture));
    FrameBuffer *jpeg = nullptr;
    if (!encoder.encodeJpeg(decoded, ICodecModuleEncodeParams(), &jpeg) || !jpeg) {
        TkCore::logDebug("[FrameHandler] Cannot encode the pixmap");
        return;
    }
    QFile file(qStringFromTkString(filePath));
    // Replaces an existing file, unlike dumpFrame() and dumpBuffer(), which refuse one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(jpeg->data()), jpeg->size());
    delete jpeg;
}

bool FrameHandler::dumpFrame(const QSharedPointer<FrameObject> &frame, const QDir &directory, const QString &fileName)
{
    Frame *f = frame ? frame->FrameWrapper::frame() : nullptr;
    if (!f || !f->sourceData() || f->sourceSize() <= 0)
        return false;
    // NewOnly refuses an existing file or link.
    QFile file(directory.filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A short write counts as failure, though the partial file stays behind and blocks a second
    // try under the same name.
    return file.write(reinterpret_cast<const char *>(f->sourceData()), f->sourceSize()) == f->sourceSize();
}

int16_t FrameHandler::jpegScaleFor(const TkCore::Size &target, const TkCore::Size &source)
{
    return jpegScaleFor(target, source.width, source.height);
}

int16_t FrameHandler::jpegScaleFor(const TkCore::Size &target, int32_t sourceWidth, int32_t sourceHeight)
{
    double r = 0.0;
    // A side that is zero or less in the target or the source is left out of the ratio. With
    // neither side usable the ratio stays 0 and the smallest scale is chosen.
    if (target.width > 0 && sourceWidth > 0)
        r = double(target.width) / sourceWidth;
    if (target.height > 0 && sourceHeight > 0) {
        const double q = double(target.height) / sourceHeight;
        // The larger ratio wins, so the side that needs more detail decides.
        r = r == 0.0 ? q : std::max(r, q);
    }
    // Each limit lies midway between two scales, such as 0.75 between full and half, so the nearer
    // scale is taken. A 640x360 target from 1920x1080 gives 0.333 and so a quarter, 480x270: the
    // decoded picture can be smaller than the target.
    if (r >= 0.75)
        return JpegScaleFull;
    if (r >= 0.375)
        return JpegScaleHalf;
    if (r >= 0.1875)
        return JpegScaleQuarter;
    return JpegScaleEighth;
}

void FrameHandler::updateCapabilities(const DataType &type)
{
    // The answer for one data type is remembered, so repeated questions about a stream do not
    // search the registry each time. A different type, or reset(), makes it search again.
    if (m_capabilitiesKnown && type == m_capabilityDataType)
        return;
    m_capabilityFlags = 0;
    // Each capability is looked up by itself, so different modules may provide them; a set flag
    // does not promise that one module has them all.
    for (int32_t flag : {CapabilityDecode, CapabilityHeaders, CapabilityScaled})
        if (registry()->findCodecModule(type, flag, CodecLookupOptions()))
            m_capabilityFlags |= flag;
    m_capabilityDataType = type;
    m_capabilitiesKnown = true;
}

bool FrameHandler::canDecodeHeaders(const DataType &type)
{
    updateCapabilities(type);
    return m_capabilityFlags & CapabilityHeaders;
}

bool FrameHandler::canDecodeScaled(const DataType &type)
{
    updateCapabilities(type);
    return m_capabilityFlags & CapabilityScaled;
}

// --- filtering ------------------------------------------------------------

bool FrameHandler::ensureMainFilter(int32_t capabilities, const TkImage::PixmapFormat &input,
                                    const TkImage::PixmapFormat &output)
{
    // A filter made for an earlier request may lack what this one asks for
    // (a crop on a scaler): look again rather than drop the request.
    if (m_mainFilter && filterLacks(m_mainFilter.get(), capabilities, input, output))
        m_mainFilter.reset();
    if (!m_mainFilter)
        m_mainFilter.reset(registry()->createVideoFilterContext(capabilities, input, output, VideoLookupOptions(0)));
    return m_mainFilter != nullptr;
}

bool FrameHandler::filterPixmap(const QSharedPointer<FrameDecoded> &input, const IVideoFilterParams &request,
                                QSharedPointer<FrameDecoded> &out, int32_t option)
{
    if (!input || !input->pixmap())
        return false;
    // Holds the current stage of the chain and cleans up on every early return below.
    ChainPicture picture(input->pixmap());
    IVideoFilterParams mainRequest(request);
    // The polygon is left to the drawing step at the end, and the fisheye correction to its own
    // filter when a mode is set. The main filter is therefore looked up only for what remains,
    // such as crop, scale and conversion.
    mainRequest.removeFeatures(VideoFilterFeature::Polygon);
    if (request.hasFisheyeMode())
        mainRequest.removeFeatures(VideoFilterFeature::Fisheye);
    // Found before the fisheye step runs, so a request that cannot be met fails before any picture
    // work. The input's format can be used here because the fisheye filter is created with the
    // same format for input and output.
    if (!ensureMainFilter(int32_t(mainRequest.features), picture.current->format(), request.format))
        return false;
    if (request.hasFisheyeMode()) {
        if (!m_fisheyeFilter) {
            m_fisheyeFilter.reset(registry()->createVideoFilterContext(
                FisheyeFilterCapability, picture.current->format(), picture.current->format(), VideoLookupOptions(0)));
            if (!m_fisheyeFilter)
                return false;
        }
        IVideoFilterParams fisheye(VideoFilterFeature::Fisheye);
        fisheye.setFisheyeMode(request.fisheyeMode());
        fisheye.size = request.size;
        TkImage::PicturePixmap *dewarped = nullptr;
        // Success without a picture is treated as failure, and a picture left by a failed call is
        // deleted here, since the chain does not hold it yet.
        if (!m_fisheyeFilter->filterToNew(picture.current, fisheye, &dewarped) || !dewarped) {
            delete dewarped;
            return false;
        }
        // From here on the main filter reads the corrected picture instead of the input.
        picture.replace(dewarped);
    }
    // Set on every call, because the filter is kept between calls and would otherwise still carry
    // the option of the previous request.
    m_mainFilter->setOption(option);
    TkImage::PicturePixmap *filtered = nullptr;
    if (!m_mainFilter->filterToNew(picture.current, mainRequest, &filtered) || !filtered) {
        delete filtered;
        // Unlike the fisheye filter, the main filter is dropped on failure and looked up again at
        // the next request.
        m_mainFilter.reset();
        return false;
    }
    picture.replace(filtered);
    if (!m_drawingFilter) {
        m_drawingFilter.reset(registry()->createVideoFilterContext(DrawingFilterCapability, picture.current->format(),
                                                                   picture.current->format(), VideoLookupOptions(0)));
        if (!m_drawingFilter)
            return false;
    }
    IVideoFilterParams drawing;
    drawing.polygon = request.polygon;
    // A filter with nothing to change may hand back the input picture itself; it is then copied,
    // since the next step writes into it.
    if (picture.current == picture.input)
        picture.replace(new TkImage::PicturePixmapDefault(*picture.input));
    // The drawing writes in place; the input's planes may be the decoder's own buffers, which its later
    // pictures and every other reader of this one still read.
    Q_ASSERT_X(!sharesPlanes(*picture.current, *picture.input), "FrameHandler::filterPixmap",
               "drawing into a picture that shares the decoded picture's planes");
    // Runs for every request, with or without a polygon, so a missing drawing filter makes the
    // whole call fail.
    if (!m_drawingFilter->draw(picture.current, drawing))
        return false;
    QSharedPointer<FrameDecoded> result(new FrameDecoded(input->dataType()));
    result->setTimestamp(input->timestamp());
    // Time stamp, data type, subsampling and size describe the input picture; the actual size and
    // format after filtering must be read from the pixmap.
    result->setSubsampling(input->subsampling());
    result->setSize(input->size());
    result->setPixmap(picture.release());
    // Set only once everything has succeeded, so on failure the caller's out keeps its former
    // value. It also allows input and out to be the same pointer.
    out = result;
    return true;
}

void FrameHandler::transformationParams(const TkCore::Size &pictureSize, const QString &transformation,
                                        IVideoFilterParams &request)
{
    if (transformation.isEmpty())
        return;
    request.addFeatures(VideoFilterFeature::Crop);
    if (transformation == QLatin1String("crop_left") || transformation == QLatin1String("crop_right")) {
        // Both halves have the same width, rounded down. For 641 columns, the left covers 0 to 319
        // and the right 320 to 639, so the last column belongs to neither.
        const int32_t half = int32_t(pictureSize.width * 0.5);
        request.viewRect = TkCore::Rect(0, 0, half, pictureSize.height);
        if (transformation == QLatin1String("crop_right"))
            request.viewRect = TkCore::Rect(half, 0, half, pictureSize.height);
        return;
    }
    if (transformation.startsWith(QLatin1String("fisheye_"))) {
        const int32_t mode = IVideoFilterHelper::fisheyeMode(transformation);
        // Mode 0 stands for a name the helper does not map to a mode; the request then carries no
        // fisheye feature, and filterPixmap() leaves that step out.
        if (mode != 0) {
            request.addFeatures(VideoFilterFeature::Fisheye);
            request.setFisheyeMode(uint32_t(mode));
        }
    }
}

bool FrameHandler::transformPixmap(const QSharedPointer<FrameDecoded> &input, QSharedPointer<FrameDecoded> &out,
                                   const QString &transformation)
{
    if (!input || !input->pixmap())
        return false;
    IVideoFilterParams request;
    // The view rectangle is in pixels of the unscaled picture, so the size passed is that of the
    // pixmap, not the target size set below.
    transformationParams(input->pixmap()->size(), transformation, request);
    request.addFeatures(VideoFilterFeature::Scale | VideoFilterFeature::Conversion);
    // Every input ends up with the same small grey format, whatever its resolution, so the width
    // and height are not kept in proportion.
    request.size = TkCore::Size(MotionWidth, MotionHeight);
    request.format = TkImage::PixmapFormat::GRAY;
    return filterPixmap(input, request, out, DefaultFilterOption);
}

bool FrameHandler::convert(const QSharedPointer<FrameDecoded> &input, const TkImage::PixmapFormat &format,
                           TkImage::PicturePixmap **out)
{
    if (!input || !input->pixmap() || !out)
        return false;
    TkImage::PicturePixmap *source = input->pixmap();
    IVideoFilterParams request(VideoFilterFeature::Conversion);
    // Conversion only: the size stays that of the source.
    request.size = source->size();
    request.format = format;
    if (!m_converter) {
        m_converter.reset(
            registry()->createVideoFilterContext(ConverterCapability, source->format(), format, VideoLookupOptions(0)));
        if (!m_converter)
            return false;
    }
    TkImage::PicturePixmap *converted = nullptr;
    // *out is written only on success, so a caller's pointer stays as it was after a failure. The
    // caller must delete the new picture, or wrap it as convertPixmap() does.
    if (!m_converter->filterToNew(source, request, &converted) || !converted) {
        delete converted;
        return false;
    }
    *out = converted;
    return true;
}

bool FrameHandler::convertPixmap(const QSharedPointer<FrameDecoded> &input, const TkImage::PixmapFormat &format,
                                 QSharedPointer<TkImage::PicturePixmap> &out)
{
    TkImage::PicturePixmap *converted = nullptr;
    if (!convert(input, format, &converted))
        return false;
    out = QSharedPointer<TkImage::PicturePixmap>(converted);
    return true;
}

// --- analysis -------------------------------------------------------------

bool FrameHandler::analyse(const QSharedPointer<FrameDecoded> &picture, IVideoAnalyserModuleComputeParams &params)
{
    if (!picture || !picture->pixmap())
        return false;
    if (!m_analyser) {
        // The two low bits of flags add 0, 512, 1024 or 1536 to the base capability: flags of 6
        // has low bits 2 and adds 1024.
        const int32_t capabilities = MotionCapability + 512 * int32_t(params.flags & 3);
        m_analyser.reset(registry()->createVideoAnalyserContext(capabilities));
        if (!m_analyser)
            return false;
    }
    const bool result = m_analyser->compute(picture->pixmap(), params);
    // A failed analyser is dropped, and with it whatever it had gathered from earlier pictures;
    // the next call begins afresh.
    if (!result)
        m_analyser.reset();
    return result;
}

bool FrameHandler::analyseMotion(const QSharedPointer<FrameDecoded> &picture, IVideoAnalyserModuleComputeParams &params)
{
    if (!picture || !picture->pixmap())
        return false;
    if (!m_tracker) {
        m_tracker.reset(registry()->createVideoAnalyserContext(TrackerCapability));
        if (!m_tracker)
            return false;
    }
    // Asks the analyser to leave its mask of moving pixels in params. The tracker works on that
    // mask and not on the picture, so without the flag it would have no input.
    params.flags |= IVideoAnalyserModuleComputeParams::FlagMovingPixels;
    if (!m_analyser) {
        m_analyser.reset(registry()->createVideoAnalyserContext(MotionMaskCapability));
        if (!m_analyser)
            return false;
    }
    if (!m_analyser->compute(picture->pixmap(), params)) {
        m_analyser.reset();
        return false;
    }
    // The mask is reached through params and is not deleted here.
    TkImage::PicturePixmap *mask = params.movingPixels();
    if (!mask) {
        qCritical("[FrameHandler] Missing moving pixels pixmap ");
        // A missing mask is logged but still counts as success: the analyser's results are in
        // params, only the tracking step is left out.
        return true;
    }
    // Must run after the analyser, with the same params, so that both stages add their results to
    // one object. A failure here drops the tracker alone and leaves the analyser in place.
    const bool result = m_tracker->compute(mask, params);
    if (!result)
        m_tracker.reset();
    return result;
}

QString FrameHandler::reportFolder(const QString &reportDirectory)
{
    // Only builds the path and creates nothing. The name is formed in this one place, so that
    // other code can find the folder that analyseWithReport() empties and fills.
    return QDir(reportDirectory).filePath(QString::fromLatin1(ReportFolderName));
}

bool FrameHandler::analyseWithReport(const QSharedPointer<FrameDecoded> &picture,
                                     IVideoAnalyserModuleComputeParams &params, const TkCore::String &reportDirectory)
{
    if (!picture || !picture->pixmap())
        return false;
    if (!m_reportAnalyser) {
        m_reportAnalyser.reset(registry()->createVideoAnalyserContext(ReportCapability));
        if (!m_reportAnalyser)
            return false;
    }
    // The analyser is given this handler for encoding pictures; as a member, it is dropped no
    // later than the handler itself.
    m_reportAnalyser->setPixmapEncoder(this);
    if (reportDirectory.isEmpty()) {
        // Turned off explicitly, since a kept analyser may still have a report set from an earlier
        // call.
        m_reportAnalyser->setReport(false, reportDirectory);
    } else {
        // Only the report's own sub-folder is emptied: the configured folder
        // may hold anything, and links in it are removed, not followed.
        const QString directory = qStringFromTkString(reportDirectory);
        const QString folder = reportFolder(directory);
        // The order matters: the parent must exist before the sub-folder can be made, and the old
        // sub-folder must be gone before mkdir(), which fails on an existing one. As this runs on
        // every call with a directory, a report lasts only until the next such call.
        if (!QDir().mkpath(directory) || !QDirEx::removeDirectory(folder) || !QDir().mkdir(folder)) {
            TkCore::logError("[FrameHandler] Cannot prepare the analysis report folder");
            // A folder that cannot be prepared costs the report, not the analysis, which still
            // runs below.
            m_reportAnalyser->setReport(false, TkCore::String());
        } else {
            m_reportAnalyser->setReport(true, tkStringFromUtf8(folder));
        }
    }
    const bool result = m_reportAnalyser->compute(picture->pixmap(), params);
    if (!result)
        m_reportAnalyser.reset();
    return result;
}

// --- encryption -----------------------------------------------------------

bool FrameHandler::decryptPacket(const PacketBuffer *packet, const EncryptionParams &params, PacketBuffer **output)
{
    // Uses none of the handler's state, so a reset() or a failed decode has no effect on it; the
    // same holds for encryptBuffer().
    return MediaEncryption::decryptPacket(packet, params, output);
}

bool FrameHandler::encryptBuffer(const FrameBuffer *buffer, const EncryptionParams &params, FrameBuffer **output)
{
    return MediaEncryption::encryptBuffer(buffer, params, output);
}
