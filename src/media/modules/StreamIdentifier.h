#pragma once
// Which stream, and which context of it (main or sub-stream), something
// belongs to. Kept inline: the module chain below acquisition names streams
// with it too.

#include <cstdint>

class StreamIdentifier
{
public:
    // Context id of a stream's main context.
    static constexpr int32_t MainContext = 1;
    static constexpr int32_t SecondContext = 2;

    StreamIdentifier() = default;
    StreamIdentifier(int32_t streamId, int32_t contextId) : m_streamId(streamId), m_contextId(contextId) {}
    StreamIdentifier(int32_t streamId, int32_t contextId, int32_t instance)
        : m_streamId(streamId), m_contextId(contextId), m_instance(instance)
    {
    }
    StreamIdentifier(const StreamIdentifier &) = default;
    StreamIdentifier &operator=(const StreamIdentifier &) = default;
    virtual ~StreamIdentifier() = default;

    void assign(const StreamIdentifier &other) { *this = other; }

    // All three components.
    bool operator==(const StreamIdentifier &other) const
    {
        return m_streamId == other.m_streamId && m_contextId == other.m_contextId && m_instance == other.m_instance;
    }
    bool operator!=(const StreamIdentifier &other) const { return !(*this == other); }

    int32_t streamId() const { return m_streamId; }
    void setStreamId(int32_t streamId) { m_streamId = streamId; }
    int32_t contextId() const { return m_contextId; }
    void setContextId(int32_t contextId) { m_contextId = contextId; }
    int32_t instance() const { return m_instance; }
    void setInstance(int32_t instance) { m_instance = instance; }

    bool hasMainContext() const { return m_contextId == MainContext; }
    bool hasSecondContext() const { return m_contextId == SecondContext; }

private:
    int32_t m_streamId = 0;
    int32_t m_contextId = 0;
    int32_t m_instance = 0;
};
