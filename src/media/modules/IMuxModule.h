#pragma once
// Multiplexer family: file writers fed with frames. The registry holds one
// module per writer; everything about one output lives in its context.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/DataType.h"
#include "toolkit/core/Map.h"
#include "toolkit/core/Properties.h"
#include "toolkit/core/String.h"

#include <cstdint>

class FrameBuffer;
class FrameMeta;
class IMuxModuleContext;

// Container kinds of the writers.
namespace ContainerKind
{
constexpr int32_t None = 0;
constexpr int32_t AVI = 4;
constexpr int32_t WAV = 8;
constexpr int32_t Matroska = 9;
constexpr int32_t MP4 = 10;
constexpr int32_t NUT = 11;
} // namespace ContainerKind

// Metadata keys and option names the writers read.
namespace MuxKeys
{
constexpr const char *Title = "title";
constexpr const char *Charset = "charset";
constexpr const char *Location = "location";
constexpr const char *Properties = "properties";
constexpr const char *AviNoCsetChunk = "avi-no-cset-chunk";
} // namespace MuxKeys

class IMuxModule : public IModule
{
public:
    IMuxModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IMuxModule() override;

    virtual bool supports(int32_t containerKind) const;
    // The context belongs to the caller.
    virtual IMuxModuleContext *createContext(const TkCore::String &fileName) = 0;
    virtual bool begin(IMuxModuleContext *context) = 0;
    virtual bool end(IMuxModuleContext *context) = 0;
    // Closes the output without completing it (after a failed write).
    virtual void close(IMuxModuleContext *context) = 0;
    // Estimated bytes of the output so far, counting what end will append.
    virtual int64_t currentSize(IMuxModuleContext *context) = 0;
    virtual bool write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta) = 0;
};

// Configured before begin; the modules read the settings at begin and while
// writing. Used by one thread at a time, without the context mutex.
class IMuxModuleContext : public IModuleContext
{
public:
    explicit IMuxModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IMuxModuleContext() override;

    IMuxModule *module() const { return static_cast<IMuxModule *>(IModuleContext::module()); }

    void setAudioEnabled(bool enabled) { m_audioEnabled = enabled; }
    bool audioEnabled() const { return m_audioEnabled; }
    void setMetadataEnabled(bool enabled) { m_metadataEnabled = enabled; }
    bool metadataEnabled() const { return m_metadataEnabled; }
    void setSubtitlesEnabled(bool enabled) { m_subtitlesEnabled = enabled; }
    bool subtitlesEnabled() const { return m_subtitlesEnabled; }

    void setDataType(const DataType &type) { m_dataType = type; }
    const DataType &dataType() const { return m_dataType; }

    // One value per key; a key set again takes the new value.
    void setMetadata(const TkCore::String &key, const TkCore::String &value) { m_metadata[key] = value; }
    const TkCore::Map<TkCore::String, TkCore::String> &metadata() const { return m_metadata; }
    // The value of key; a null String when the key is missing.
    TkCore::String metadataValue(const TkCore::String &key) const;
    bool hasMetadata(const TkCore::String &key) const { return m_metadata.contains(key); }

    void setOption(const TkCore::String &key, const TkCore::String &value) { m_options.setString(key, value); }
    void setOptions(const TkCore::Properties &options) { m_options = options; }
    const TkCore::Properties &options() const { return m_options; }

    // The reserved signature area: its length is set before begin, its
    // offset is known once the writer has placed it (-1 until then).
    void setSignatureLength(int32_t length) { m_signatureLength = length; }
    int32_t signatureLength() const { return m_signatureLength; }
    int32_t signatureOffset() const { return m_signatureOffset; }

    bool begin();
    bool end();
    void close();
    int64_t currentSize();
    bool write(FrameBuffer *frame, FrameMeta *meta);

protected:
    void setSignatureOffset(int32_t offset) { m_signatureOffset = offset; }

private:
    bool m_audioEnabled = true;
    bool m_metadataEnabled = true;
    bool m_subtitlesEnabled = false;
    DataType m_dataType;
    TkCore::Map<TkCore::String, TkCore::String> m_metadata;
    int32_t m_signatureOffset = -1;
    int32_t m_signatureLength = 0;
    TkCore::Properties m_options;
};
