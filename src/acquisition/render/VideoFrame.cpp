/*
 * Maps the acceleration preference to its kind and reads a frame's times through two shared
 * pointers.
 */
#include "acquisition/render/VideoFrame.h"

VideoFrame::VideoFrame(IRenderView *view, const QSharedPointer<IVideoOutputModuleContext> &outputContext)
    : m_view(view), m_outputContext(outputContext)
{
}

int32_t VideoFrame::accelerationKindFromMode(const QString &mode)
{
    // The comparison is exact and case-sensitive, so "VDPAU" ends up as None.
    if (mode == QLatin1String("vdpau"))
        return AccelerationKind::VDPAU;
    if (mode == QLatin1String("directdraw"))
        return AccelerationKind::DirectDraw;
    if (mode == QLatin1String("direct2d"))
        return AccelerationKind::Direct2D;
    if (mode == QLatin1String("direct3d11"))
        return AccelerationKind::Direct3D11;
    return AccelerationKind::None;
}

TkCore::Timeval VideoFrame::packetTime() const
{
    // Both the frame object and the frame inside it may be null; either case gives a null time.
    Frame *frame = m_frame ? m_frame->frame().data() : nullptr;
    return frame ? frame->packetTime() : TkCore::Timeval();
}

TkCore::Timeval VideoFrame::frameTime() const
{
    Frame *frame = m_frame ? m_frame->frame().data() : nullptr;
    return frame ? frame->frameTime() : TkCore::Timeval();
}
