/*
 * Decodes and renders video frames in one pass under the frame lock, counting in rendered those
 * that got through. The cell mutex is held just to copy the request, so setRequest does not wait
 * for a render.
 */
#include "support/acquisition/RenderingCell.h"

#include "acquisition/frames/Frame.h"
#include "acquisition/render/FrameRenderer.h"
#include "acquisition/render/VideoFrame.h"

#include <QMutexLocker>

namespace AcqTest
{

RenderingCell::RenderingCell(IRenderView *view)
    : FrameListener(QStringLiteral("cell")), m_view(view), m_decoder(QStringLiteral("cell"))
{
}

void RenderingCell::onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *)
{
    QMutexLocker frameLock(&m_frameLock);
    Frame *frame = object ? object->frame().data() : nullptr;
    if (!frame || !frame->isVideo())
        return;
    // Runs with the frame lock held: a callback that called onFrame again would deadlock, as
    // QMutex is not recursive by default.
    if (onVideoFrame)
        onVideoFrame(*frame);
    QSharedPointer<FrameDecoded> picture;
    // Decoding can succeed without giving a picture; such a frame is not counted.
    if (!m_decoder.decode(object, picture) || !picture)
        return;
    auto video = QSharedPointer<VideoFrame>::create(m_view, QSharedPointer<IVideoOutputModuleContext>());
    video->setFrame(object);
    video->setDecodedFrame(picture);
    VideoOutputParams request;
    {
        QMutexLocker lock(&m_cellMutex);
        request = m_request;
    }
    TkCore::Rect rect;
    renderVideoFrame(&m_handler, m_context, TkImage::PixmapFormat::BGRA, video, request, rect, nullptr);
    ++rendered;
}

void RenderingCell::setRequest(const VideoOutputParams &request)
{
    QMutexLocker lock(&m_cellMutex);
    m_request = request;
}

} // namespace AcqTest
