#pragma once
// The media toolbox of one consumer of frames: a decoder, an encoder, four
// video filters and three analysers, each created through the module registry
// on first need, kept while it works and thrown away when it fails, so that
// the next call starts with a fresh one. One handler is used from one thread
// at a time and has no lock.

#include "acquisition/frames/Frame.h"
#include "acquisition/frames/IVideoFilterHelper.h"
#include "media/filters/IVideoFilterParams.h"
#include "media/modules/ICodecModule.h"
#include "media/modules/IPixmapEncoder.h"
#include "media/modules/IVideoAnalyserModule.h"
#include "media/modules/IVideoFilterModule.h"
#include "media/modules/ModulesController.h"
#include "media/types/DataType.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "media/types/FrameLists.h"
#include "media/types/PacketBuffer.h"
#include "media/types/PicturePixmap.h"
#include "media/types/PixmapFormat.h"
#include "support/EncryptionParams.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/String.h"

#include <QDir>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class FrameHandler : public IPixmapEncoder
{
public:
    // Capability flags worked out for a data type.
    static constexpr int32_t CapabilityDecode = CodecFlags::Decode;
    static constexpr int32_t CapabilityHeaders = CodecFlags::HeaderOnly;
    static constexpr int32_t CapabilityScaled = CodecFlags::Scaled;
    // Capability words of the contexts.
    static constexpr int32_t FisheyeFilterCapability = 64;
    static constexpr int32_t DrawingFilterCapability = 128;
    static constexpr int32_t ConverterCapability = 1;
    static constexpr int32_t MotionCapability = VideoAnalyserCaps::BlockMotion;
    static constexpr int32_t MotionMaskCapability = VideoAnalyserCaps::BlockMotion | VideoAnalyserCaps::MovingPixelMask;
    static constexpr int32_t TrackerCapability = VideoAnalyserCaps::ObjectTracking;
    static constexpr int32_t ReportCapability = VideoAnalyserCaps::PlateReading;
    // Option given to the main filter by the handler's own filtering.
    static constexpr int32_t DefaultFilterOption = 1;
    // Size of the grey pictures prepared for motion detection.
    static constexpr int32_t MotionWidth = 320;
    static constexpr int32_t MotionHeight = 240;
    // Scaling factors of JPEG decoding (numerator x 256 + denominator).
    static constexpr int16_t JpegScaleFull = 257;
    static constexpr int16_t JpegScaleHalf = 258;
    static constexpr int16_t JpegScaleQuarter = 260;
    static constexpr int16_t JpegScaleEighth = 264;
    // Sub-folder of the configured report folder that each report replaces.
    static constexpr const char *ReportFolderName = "analysis-report";

    explicit FrameHandler(const QString &name);
    FrameHandler(const FrameHandler &) = delete;
    FrameHandler &operator=(const FrameHandler &) = delete;
    ~FrameHandler() override;

    const QString &name() const { return m_name; }
    void setVerbose(bool verbose) { m_verbose = verbose; }
    bool isVerbose() const { return m_verbose; }
    // Where the first buffer that fails to decode is written; empty: no dumps.
    void setDumpDirectory(const QString &directory) { m_dumpDirectory = directory; }
    const QString &dumpDirectory() const { return m_dumpDirectory; }
    // Data type the current (or last) decoder was created for; null before any.
    const DataType &decoderDataType() const { return m_decoderDataType; }

    // Drops every context and zeroes the counters; flushes encoder and decoder first.
    virtual void reset();
    // Calls of reset, for the acquisition's own checks.
    int resetCount() const { return m_resetCount.load(); }

    int32_t capabilityFlags() const { return m_capabilityFlags; }
    int32_t decodeCalls() const { return m_decodeCalls; }
    int32_t decodedPictures() const { return m_decodedPictures; }
    int32_t encodeCalls() const { return m_encodeCalls; }
    int32_t encodedBuffers() const { return m_encodedBuffers; }
    bool hasDecoder() const { return m_decoder != nullptr; }
    bool hasEncoder() const { return m_encoder != nullptr; }
    ICodecModuleContext *decoder() const { return m_decoder.get(); }
    ICodecModuleContext *encoder() const { return m_encoder.get(); }
    IVideoFilterModuleContext *mainFilter() const { return m_mainFilter.get(); }
    IVideoFilterModuleContext *converter() const { return m_converter.get(); }
    IVideoFilterModuleContext *fisheyeFilter() const { return m_fisheyeFilter.get(); }
    IVideoFilterModuleContext *drawingFilter() const { return m_drawingFilter.get(); }
    IVideoAnalyserModuleContext *analyser() const { return m_analyser.get(); }
    IVideoAnalyserModuleContext *tracker() const { return m_tracker.get(); }
    IVideoAnalyserModuleContext *reportAnalyser() const { return m_reportAnalyser.get(); }

    // Decoding. The handler works on copies of the options and parameters.
    bool decodeBuffer(FrameBuffer *buffer, const CodecLookupOptions &options, const ICodecModuleDecodeParams &params);
    bool decodeBuffer(FrameBuffer *buffer, const ICodecModuleDecodeParams &params = ICodecModuleDecodeParams());
    bool decodeBuffer(const QSharedPointer<FrameObject> &frame, const CodecLookupOptions &options,
                      const ICodecModuleDecodeParams &params);
    bool decodeBuffer(const QSharedPointer<FrameObject> &frame,
                      const ICodecModuleDecodeParams &params = ICodecModuleDecodeParams());
    // decodeBuffer, then the last picture produced goes to out (unchanged when none).
    bool decode(FrameBuffer *buffer, QSharedPointer<FrameDecoded> &out, const CodecLookupOptions &options,
                const ICodecModuleDecodeParams &params);
    bool decode(FrameBuffer *buffer, QSharedPointer<FrameDecoded> &out,
                const ICodecModuleDecodeParams &params = ICodecModuleDecodeParams());
    bool decode(const QSharedPointer<FrameObject> &frame, QSharedPointer<FrameDecoded> &out,
                const CodecLookupOptions &options, const ICodecModuleDecodeParams &params);
    bool decode(const QSharedPointer<FrameObject> &frame, QSharedPointer<FrameDecoded> &out,
                const ICodecModuleDecodeParams &params = ICodecModuleDecodeParams());
    // decode of a frame that comes alone (a snapshot, a thumbnail): a picture the decoder holds back is drained.
    bool decodeAlone(const QSharedPointer<FrameObject> &frame, QSharedPointer<FrameDecoded> &out);
    bool decodeAlone(FrameBuffer *buffer, QSharedPointer<FrameDecoded> &out);
    bool flushDecoder();
    // Moves the decoder's pending pictures into list (the caller owns them).
    bool collectDecoded(FrameDecodedRawList &list);
    bool isHardwareDecoder() const;

    // Encoding; the buffer handed out is the caller's.
    bool encode(const QSharedPointer<FrameDecoded> &picture, const DataType &type,
                const ICodecModuleEncodeParams &params, FrameBuffer **out);
    bool encodeJpeg(const QSharedPointer<FrameDecoded> &picture, const ICodecModuleEncodeParams &params,
                    FrameBuffer **out);
    bool flushEncoder();
    bool collectEncoded(FrameBufferList &list);
    bool encodePictureToJpeg(const QSharedPointer<FrameDecoded> &picture, FrameBuffer **out);

    // JPEG snapshot of a frame, reusing the picture stored in the frame object.
    bool transformFrame(const QSharedPointer<FrameObject> &frame, FrameBuffer **out);
    // JPEG of the buffer's picture scaled to height, keeping the aspect ratio.
    bool makeThumbnail(FrameBuffer *buffer, int32_t height, FrameBuffer **out);
    // Writes the picture as a JPEG file through a handler of its own.
    void encode(TkImage::PicturePixmap *picture, const TkCore::String &filePath) override;
    // Writes the frame's source bytes unless the file exists or there are none; true when written.
    static bool dumpFrame(const QSharedPointer<FrameObject> &frame, const QDir &directory, const QString &fileName);

    static int16_t jpegScaleFor(const TkCore::Size &target, const TkCore::Size &source);
    static int16_t jpegScaleFor(const TkCore::Size &target, int32_t sourceWidth, int32_t sourceHeight);
    bool canDecodeHeaders(const DataType &type);
    bool canDecodeScaled(const DataType &type);

    // Filtering: dewarping, main filter, polygon drawing. out keeps its value on failure.
    bool filterPixmap(const QSharedPointer<FrameDecoded> &input, const IVideoFilterParams &request,
                      QSharedPointer<FrameDecoded> &out, int32_t option);
    // The transformation plus 320x240 GRAY, for motion detection.
    bool transformPixmap(const QSharedPointer<FrameDecoded> &input, QSharedPointer<FrameDecoded> &out,
                         const QString &transformation);
    // Adds the features of a transformation name to a request.
    static void transformationParams(const TkCore::Size &pictureSize, const QString &transformation,
                                     IVideoFilterParams &request);
    // The picture in another format at its own size; the caller owns the result.
    bool convert(const QSharedPointer<FrameDecoded> &input, const TkImage::PixmapFormat &format,
                 TkImage::PicturePixmap **out);
    bool convertPixmap(const QSharedPointer<FrameDecoded> &input, const TkImage::PixmapFormat &format,
                       QSharedPointer<TkImage::PicturePixmap> &out);

    // Analysis.
    bool analyse(const QSharedPointer<FrameDecoded> &picture, IVideoAnalyserModuleComputeParams &params);
    bool analyseMotion(const QSharedPointer<FrameDecoded> &picture, IVideoAnalyserModuleComputeParams &params);
    // With a directory, the report goes into its sub-folder ReportFolderName,
    // emptied first; the directory itself is created when missing and never removed.
    bool analyseWithReport(const QSharedPointer<FrameDecoded> &picture, IVideoAnalyserModuleComputeParams &params,
                           const TkCore::String &reportDirectory);
    // The folder a report into reportDirectory is written to.
    static QString reportFolder(const QString &reportDirectory);

    // Encrypted export units.
    static bool decryptPacket(const PacketBuffer *packet, const EncryptionParams &params, PacketBuffer **output);
    static bool encryptBuffer(const FrameBuffer *buffer, const EncryptionParams &params, FrameBuffer **output);

private:
    bool keepsDecoder(const DataType &type, int32_t flags, const CodecLookupOptions &options) const;
    bool drainDecoder(QSharedPointer<FrameDecoded> &out);
    // The decoder's pending pictures: the last one goes to out (unchanged when none), the others are dropped.
    bool collectLast(QSharedPointer<FrameDecoded> &out);
    bool ensureEncoder(const DataType &type);
    void dumpBuffer(const FrameBuffer *buffer) const;
    void logPicture(const char *what, int32_t count, const FrameDecoded *picture) const;
    void logBuffer(const char *what, int32_t count, const FrameBuffer *buffer) const;
    bool ensureMainFilter(int32_t capabilities, const TkImage::PixmapFormat &input,
                          const TkImage::PixmapFormat &output);
    void updateCapabilities(const DataType &type);

    QString m_name;
    bool m_verbose = false;
    QString m_dumpDirectory;
    DataType m_decoderDataType;
    int32_t m_decoderPreferredKind = 0;
    DataType m_capabilityDataType;
    int32_t m_capabilityFlags = 0;
    bool m_capabilitiesKnown = false;
    int32_t m_decodeCalls = 0;
    int32_t m_decodedPictures = 0;
    std::unique_ptr<ICodecModuleContext> m_decoder;
    int32_t m_encodeCalls = 0;
    int32_t m_encodedBuffers = 0;
    std::unique_ptr<ICodecModuleContext> m_encoder;
    std::unique_ptr<IVideoFilterModuleContext> m_fisheyeFilter;
    std::unique_ptr<IVideoFilterModuleContext> m_drawingFilter;
    std::unique_ptr<IVideoFilterModuleContext> m_mainFilter;
    std::unique_ptr<IVideoFilterModuleContext> m_converter;
    std::unique_ptr<IVideoAnalyserModuleContext> m_analyser;
    std::unique_ptr<IVideoAnalyserModuleContext> m_tracker;
    std::unique_ptr<IVideoAnalyserModuleContext> m_reportAnalyser;
    std::atomic<int> m_resetCount{0};
};
