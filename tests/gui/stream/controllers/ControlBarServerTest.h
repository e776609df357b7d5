#pragma once
// The control bar's controller on a real main window (offscreen) with streams
// of recording servers on the fake (tests/peers/http_peer.py): the exports and
// bookmarks tests, each with the presenter that answers its boxes.

#include "ControlBarTestSupport.h"

#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace ControlBarTest
{

template <class Presenter> class ServerTest : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1200, 700);
        window->show();
        controller = std::make_unique<QStreamCtrlViewController>();
        controller->init(window->getStreamCtrlView(), window.get());
        controller->setPresenter(&presenter);
        controller->setMediaControl(&media);
    }
    void TearDown() override
    {
        controller.reset();
        window.reset();
        ModelTest::ModelControllerTest::TearDown();
    }

    // A stream "Camera <channel>" of the fixture's server for channel 11, of a
    // server of its own on the same fake otherwise, displayed on grid 0; the
    // server's properties are set by the caller first.
    QSharedPointer<NamedStreamDevice> addServerStream(int channel,
                                                      const std::function<void(TkDevice::DeviceProperties &)> &set)
    {
        QSharedPointer<NamedDevice> device =
            channel == 11 ? server : ModelTest::makeServer(peer->port(), false, channel);
        TkDevice::DeviceProperties properties = device->getDeviceProperties();
        set(properties);
        device->setDeviceProperties(properties);
        auto stream = NamedStreamDevice::create(device);
        stream->setId(uint32_t(100 + channel));
        stream->setName(QStringLiteral("Camera %1").arg(channel));
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setChannelId(TkCore::String::number(channel));
        stream->setDeviceContext(context);
        media.displayed->addStream(stream);
        return stream;
    }

    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    std::unique_ptr<QStreamCtrlViewController> controller;
    Presenter presenter;
    MediaControl media;
};

} // namespace ControlBarTest
