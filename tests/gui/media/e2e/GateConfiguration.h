#pragma once
// The configuration of the media list plays, end to end: one generic-stream
// device "Gate" (a kind-64 source under "Other sources") with three video
// streams on the peers of the test, made through the configuration model
// with the program's device factory, and the peers themselves: the project's
// RTSP peer (its /bars and /h264 ball mounts) and an ffmpeg MJPEG server of
// smptebars. Shared by the in-process X11 program and the real program's
// tests, which seed it through the database layer.

#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/Peer.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/HttpConnector.h"

#include <QSharedPointer>
#include <QString>

#include <memory>
#include <string>

namespace GateTest
{

constexpr uint32_t GateId = 1;
constexpr uint32_t BarsRtspId = 11;
constexpr uint32_t BallRtspId = 12;
constexpr uint32_t BarsMjpegId = 13;
inline const char *const GateName = "Gate";
inline const char *const BarsRtspName = "Bars RTSP";
inline const char *const BallRtspName = "Ball RTSP";
inline const char *const BarsMjpegName = "Bars MJPEG";
// The RTSP peer's videotestsrc bars are at full level, ffmpeg's smptebars at 75 %.
constexpr int RtspBarLevel = 255;
constexpr int MjpegBarLevel = 191;
constexpr int PeerFrameRate = 10;
// Live pictures of the bars mounts.
constexpr int BarsWidth = 640;
constexpr int BarsHeight = 360;

// The peers of the three streams, on 127.0.0.1; the RTSP peer can be stopped
// by its pid and started again on the same port.
class GatePeers
{
public:
    bool startRtsp(int port = 0)
    {
        if (!rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port",
                         std::to_string(port)}))
            return false;
        rtspPort = rtsp.waitForPort();
        return rtspPort > 0;
    }
    void stopRtsp() { rtsp.stop(); }
    bool startMjpeg()
    {
        mjpegPort = 0;
        mjpeg = AcqTest::startMjpegServer(mjpegPort, PeerFrameRate, "smptebars=size=640x360", "/bars.mjpg");
        return bool(mjpeg);
    }
    bool start() { return startRtsp() && startMjpeg(); }

    TvTest::PeerProcess rtsp;
    int rtspPort = -1;
    std::unique_ptr<TvTest::PeerProcess> mjpeg;
    int mjpegPort = -1;
};

inline QSharedPointer<NamedStreamDevice> addVideoStream(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                                        const char *name, int protocol, int port, const char *uri,
                                                        int channel)
{
    auto stream = NamedStreamDevice::create(device);
    stream->setId(id);
    stream->setName(QString::fromLatin1(name));
    stream->setType(1);
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    context->setChannelId(TkCore::String::number(channel));
    context->setType("video");
    context->setAccessProtocol(protocol);
    context->setAccessPort(port);
    context->setRequestUri(uri);
    device->addStream(stream);
    return stream;
}

// "Gate" with its three streams; the device factory must be set up. The RTSP
// bars go over TCP, so that a peer that goes away ends the stream at once
// (over UDP only the no-data watchdog would see it, after 30 s).
inline QSharedPointer<NamedDevice> makeGate(int rtspPort, int mjpegPort)
{
    auto gate = NamedDevice::create();
    gate->setId(GateId);
    gate->setCategory(NamedDevice::CategoryGenericStream);
    gate->setProductId(0);
    gate->setName(QString::fromLatin1(GateName));
    gate->setDevice(ModelController::createDevice(unsigned(NamedDevice::CategoryGenericStream), 0));
    if (gate->getDevice())
        gate->getDevice()->setAccessHostname("127.0.0.1");
    auto bars = addVideoStream(gate, BarsRtspId, BarsRtspName, IAccessProtocol::Rtsp, rtspPort, "/bars", 1);
    bars->getDeviceContext()->setAccessOptions(TkDevice::DeviceContext::AccessOptionRtpOverTcp);
    addVideoStream(gate, BallRtspId, BallRtspName, IAccessProtocol::Rtsp, rtspPort, "/h264", 2);
    addVideoStream(gate, BarsMjpegId, BarsMjpegName, IAccessProtocol::Http, mjpegPort, "/bars.mjpg", 3);
    return gate;
}

} // namespace GateTest
