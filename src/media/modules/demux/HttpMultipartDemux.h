#pragma once
// Demultiplexer of container type 3: a multipart HTTP response, one frame per
// part, with the recording server's per-frame metadata headers attached to
// each packet.

#include "media/modules/IDemuxModule.h"
#include "media/types/DataType.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/core/Vector.h"
#include "toolkit/system/HttpSimpleMultipartParser.h"

#include <cstdint>

class HttpMultipartDemuxModuleContext : public IDemuxModuleContext, public TkCore::HttpSimpleMultipartParser
{
public:
    // Largest part handed on; larger ones are dropped by the parser.
    static constexpr uint32_t MaxPartSize = 64u * 1024 * 1024;
    // Plates or objects kept per part: a header block without end must not grow without bound.
    static constexpr int MaxItemsPerPart = 4096;

    HttpMultipartDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags);
    ~HttpMultipartDemuxModuleContext() override;

protected:
    void onHttpHeaderLine(const char *line, int length) override;
    void onBoundary(const char *boundary) override;
    void onPartHeaderLine(const char *line, int length) override;
    bool onPartData(unsigned char *block, int length) override;
    void onEnd() override;

private:
    friend class HttpMultipartDemuxModule;

    void applyHeader(const char *line, int length);
    void resetPart();

    TkCore::Timeval m_chunkTime;
    TkCore::Timeval m_partTime;
    TkCore::Timeval m_frameTime;
    int32_t m_blockCount = 0;
    unsigned char *m_blockBits = nullptr;
    uint32_t m_blockBytes = 0;
    TkCore::String m_text;
    int32_t m_plateCount = 0;
    TkCore::Vector<TkCore::LicensePlate> m_plates;
    int32_t m_objectCount = 0;
    TkCore::Vector<TkCore::RecognizedObject> m_objects;
    bool m_ghost = false;
    DataType m_dataType;
    int32_t m_callFlags = 0;
    // Oversized parts are dropped with one warning per stream.
    bool m_oversizeWarned = false;
};

class HttpMultipartDemuxModule : public IDemuxModule
{
public:
    explicit HttpMultipartDemuxModule(TkThreading::IModuleThreading *threading);
    ~HttpMultipartDemuxModule() override;

    // Flags & 7 non-zero: the stream starts with its first boundary (no HTTP head).
    IDemuxModuleContext *createContext(int32_t containerType, int32_t flags) override;
    bool supports(int32_t containerType) const override;
    bool demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
               IModuleDataInfos *infos) override;
};
