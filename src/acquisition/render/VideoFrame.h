#pragma once
// The unit handed to the frame renderer: the frame as distributed, the
// picture decoded from it, the view that shows it and the view's video output
// context. The cell controller makes one per decoded frame and keeps the last
// one to render it again after a resize or a change of the request.

#include "acquisition/frames/Frame.h"
#include "acquisition/render/IRenderView.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/types/FrameDecoded.h"
#include "toolkit/core/Timeval.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

// Hardware acceleration kinds of a cell.
namespace AccelerationKind
{
constexpr int32_t None = 0;
constexpr int32_t VDPAU = 1;
constexpr int32_t DirectDraw = 2;
constexpr int32_t Direct2D = 3;
constexpr int32_t Direct3D11 = 4;
} // namespace AccelerationKind

class VideoFrame
{
public:
    // view is not owned.
    VideoFrame(IRenderView *view, const QSharedPointer<IVideoOutputModuleContext> &outputContext);
    VideoFrame(const VideoFrame &) = default;
    VideoFrame &operator=(const VideoFrame &) = default;
    virtual ~VideoFrame() = default;

    // The kind for the "settings.video.hwaccel.mode" preference: "vdpau" 1,
    // "directdraw" 2, "direct2d" 3, "direct3d11" 4, anything else 0.
    static int32_t accelerationKindFromMode(const QString &mode);

    void setFrame(const QSharedPointer<FrameObject> &frame) { m_frame = frame; }
    const QSharedPointer<FrameObject> &frame() const { return m_frame; }
    void setDecodedFrame(const QSharedPointer<FrameDecoded> &decoded) { m_decoded = decoded; }
    const QSharedPointer<FrameDecoded> &decodedFrame() const { return m_decoded; }
    void setAccelerationKind(int32_t kind) { m_accelerationKind = kind; }
    int32_t accelerationKind() const { return m_accelerationKind; }
    void setQtRendering(bool qtRendering) { m_qtRendering = qtRendering; }
    bool isQtRendering() const { return m_qtRendering; }
    // A second render of a frame already shown: its information is not reported again.
    void setRepeated(bool repeated) { m_repeated = repeated; }
    bool isRepeated() const { return m_repeated; }
    const QSharedPointer<IVideoOutputModuleContext> &outputContext() const { return m_outputContext; }
    IRenderView *view() const { return m_view; }

    // Packet time of the frame; null without a frame.
    TkCore::Timeval packetTime() const;
    // Frame time of the frame; null without a frame.
    TkCore::Timeval frameTime() const;

private:
    IRenderView *m_view;
    QSharedPointer<FrameObject> m_frame;
    QSharedPointer<FrameDecoded> m_decoded;
    int32_t m_accelerationKind = AccelerationKind::None;
    bool m_qtRendering = false;
    QSharedPointer<IVideoOutputModuleContext> m_outputContext;
    bool m_repeated = false;
};
