#pragma once
// Stands in for a stream cell's controller in end-to-end tests: decodes each
// video frame it is handed and renders it onto a view under its frame lock,
// the request copied under the cell mutex first, as the cell does.

#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/frames/FrameHandler.h"
#include "acquisition/frames/FrameListener.h"
#include "acquisition/render/VideoOutputContext.h"
#include "acquisition/render/VideoOutputParams.h"

#include <QMutex>

#include <atomic>
#include <functional>

class Frame;
class IRenderView;

namespace AcqTest
{

class RenderingCell : public FrameListener
{
public:
    explicit RenderingCell(IRenderView *view);

    void onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *perf) override;

    // Called with each video frame before it is decoded, in the acquisition thread.
    std::function<void(const Frame &)> onVideoFrame;
    std::atomic<int> rendered{0};
    // What the cell asks of the renderer for the following frames (transformation, fisheye input).
    void setRequest(const VideoOutputParams &request);

private:
    IRenderView *m_view;
    QMutex m_frameLock;
    QMutex m_cellMutex;
    VideoOutputParams m_request;
    VideoOutputContext m_context;
    StreamViewStreamHandler m_handler{&m_cellMutex};
    FrameHandler m_decoder;
};

} // namespace AcqTest
