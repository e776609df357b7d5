// A bound cell reading plates from a live stream: ffmpeg's MJPEG stream of a
// car carrying a plate on 127.0.0.1, played by a generic-stream device through
// an acquisition thread into the cell controller, whose plate pass reads the
// one plate area drawn on the view's plate overlay around the plate's path.
#include "gui/stream/controllers/CellTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/render/VideoOutputParams.h"
#include "devices/io/GenericStream.h"
#include "devices/model/DeviceContext.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamLicensePlateView.h"
#include "model/MediaItemAtomic.h"
#include "support/Peer.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/PlateScenes.h"

#include <QTest>
#include <QThread>

#include <mutex>

namespace
{

using namespace CellTest;

constexpr int kFps = 15;
constexpr int kFramesWanted = 40;

// Listens after the cell: sees each frame once the cell has analysed and shown it.
class ShownFrames : public FrameListener
{
public:
    ShownFrames() : FrameListener(QStringLiteral("shown")) {}
    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *) override
    {
        const QSharedPointer<Frame> frame = object->frame();
        if (frame->type() != Frame::TypeMedia || frame->status() != Frame::StatusValid || !frame->dataType().isVideo())
            return;
        bool found = false;
        for (const TkCore::LicensePlate &plate : frame->licensePlates())
            found = found || plate.plateNumber() == TkCore::String("AB123CD");
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_frames;
        m_withPlate += found ? 1 : 0;
    }
    int frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    int withPlate()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_withPlate;
    }

private:
    std::mutex m_mutex;
    int m_frames = 0;
    int m_withPlate = 0;
};

class CellPlateReading : public CellFixture
{
};

TEST_F(CellPlateReading, MostFramesShownCarryThePlateOfTheOverlayArea)
{
    const std::string face = TvTest::heldOutPlateFace();
    ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
    int port = 0;
    auto server = AcqTest::startMjpegGraphServer(port, TvTest::carWithPlateGraph(face, kFps, "20+mod(t*120\\,200)"),
                                                 "/plate.mjpg");
    ASSERT_TRUE(server);

    setVideoOutputFlags(VideoOutputFlag::LicensePlates);
    makeCell();
    // The plate's path: the car (420 x 170 at y = 95) carries it at (75, 55),
    // from x = 95 to x = 565 on the 640 x 360 picture.
    QStreamLicensePlateView *overlay = view->getLicensePlateView();
    ASSERT_NE(overlay, nullptr);
    overlay->setSelectionEnabled(true);
    if (overlay->width() < 2 || overlay->height() < 2)
        overlay->resize(view->size());
    const QPoint from(80 * overlay->width() / 640, 130 * overlay->height() / 360);
    const QPoint to(580 * overlay->width() / 640, 230 * overlay->height() / 360);
    QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(overlay, to);
    QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_EQ(overlay->areas().size(), 1);
    // What the cell's area search takes from the overlay.
    controller->setPlateSearchAreas(overlay->areas());

    auto device = QSharedPointer<TkDevice::GenericStream>::create();
    device->setAccessProtocol(1);
    device->setAccessHostname("127.0.0.1");
    device->setAccessPort(port);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setRequestUri("/plate.mjpg");
    auto shown = QSharedPointer<ShownFrames>::create();
    ASSERT_TRUE(startLive(device, context, QStringLiteral("plates"), {shown}));

    const bool enough = waitFor([&] { return shown->frames() >= kFramesWanted; }, 30000);
    stopLive();
    ASSERT_TRUE(enough) << shown->frames() << " frames";
    EXPECT_GE(painted(), kFramesWanted / 2);
    std::printf("plate read in %d of %d frames shown\n", shown->withPlate(), shown->frames());
    EXPECT_GE(shown->withPlate() * 10, shown->frames() * 8) << shown->withPlate() << " of " << shown->frames();
}

} // namespace
