#pragma once
// Per-consumer decoding state. This is the least part the acquisition needs
// (a named handler that a stream reset empties); decoding, encoding,
// filtering and analysis are added by the frame-handler work.

#include <QString>

#include <atomic>

class FrameHandler
{
public:
    explicit FrameHandler(const QString &name);
    FrameHandler(const FrameHandler &) = delete;
    FrameHandler &operator=(const FrameHandler &) = delete;
    virtual ~FrameHandler();

    const QString &name() const { return m_name; }
    // Drops the codec, filter and analyser contexts.
    virtual void reset();
    int resetCount() const { return m_resetCount.load(); }

private:
    QString m_name;
    std::atomic<int> m_resetCount{0};
};
