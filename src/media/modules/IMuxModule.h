#pragma once
// Multiplexer family: file writers fed with frames.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/DataType.h"
#include "toolkit/core/Map.h"
#include "toolkit/core/String.h"

#include <cstdint>

class FrameBuffer;
class FrameMeta;
class IMuxModuleContext;

// Container kinds of the writers.
namespace ContainerKind
{
constexpr int32_t AVI = 4;
constexpr int32_t WAV = 8;
} // namespace ContainerKind

class IMuxModule : public IModule
{
public:
    IMuxModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IMuxModule() override;

    virtual bool supports(int32_t containerKind) const;
    virtual IMuxModuleContext *createContext(const TkCore::String &fileName) = 0;
    virtual bool begin(IMuxModuleContext *context) = 0;
    virtual bool end(IMuxModuleContext *context) = 0;
    virtual void close(IMuxModuleContext *context) = 0;
    virtual int64_t currentSize(IMuxModuleContext *context) = 0;
    virtual bool write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta) = 0;
};

class IMuxModuleContext : public IModuleContext
{
public:
    explicit IMuxModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IMuxModuleContext() override;

    void setDataType(const DataType &type) { m_dataType = type; }
    const DataType &dataType() const { return m_dataType; }
    // File-level metadata: two text maps.
    void setMetadata(const TkCore::Map<TkCore::String, TkCore::String> &first,
                     const TkCore::Map<TkCore::String, TkCore::String> &second)
    {
        m_metadata = first;
        m_extraMetadata = second;
    }
    const TkCore::Map<TkCore::String, TkCore::String> &metadata() const { return m_metadata; }
    const TkCore::Map<TkCore::String, TkCore::String> &extraMetadata() const { return m_extraMetadata; }
    void setSwitches(bool first, bool second, bool third)
    {
        m_switches[0] = first;
        m_switches[1] = second;
        m_switches[2] = third;
    }
    bool switchAt(int index) const { return index >= 0 && index < 3 && m_switches[index]; }

    bool begin();
    bool end();
    void close();
    int64_t currentSize();
    bool write(FrameBuffer *frame, FrameMeta *meta);

private:
    IMuxModule *muxModule() const { return static_cast<IMuxModule *>(module()); }

    DataType m_dataType;
    TkCore::Map<TkCore::String, TkCore::String> m_metadata;
    TkCore::Map<TkCore::String, TkCore::String> m_extraMetadata;
    bool m_switches[3] = {false, false, false};
};
