// The program's device list and the model operations: lookups, the highest
// stream id, mosaic items, device actions, file streams and codec merging.

#include "devices/model/DeviceContext.h"
#include "devices/model/VideoTypes.h"
#include "devices/server/ModelController.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace
{

QSharedPointer<NamedDevice> deviceWithStreams(uint32_t id, const QList<uint32_t> &streamIds)
{
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setId(id);
    device->setCategory(NamedDevice::CategoryGenericStream);
    device->setDevice(ModelController::createDevice(ModelController::CategoryGenericStream, 0));
    for (uint32_t streamId : streamIds) {
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
        stream->setId(streamId);
        device->addStream(stream);
    }
    return device;
}

// The program's device list for one test, the previous one put back after.
class ModelControllerList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ModelController *controller = ModelController::instance();
        controller->lock();
        previous = controller->devices();
        controller->unlock();
        list = NamedDeviceList::create();
        controller->setDevices(list);
    }
    void TearDown() override
    {
        ModelController::instance()->setDevices(previous);
        list->clearAll();
    }
    QSharedPointer<NamedDeviceList> previous;
    QSharedPointer<NamedDeviceList> list;
};

TEST_F(ModelControllerList, FindsDevicesByIdAndTheHighestStreamId)
{
    ModelController *controller = ModelController::instance();
    controller->lock();
    EXPECT_FALSE(controller->findDevice(1));
    EXPECT_EQ(controller->maxStreamId(), 0u);
    controller->unlock();

    list->append(deviceWithStreams(4, {}));
    list->append(deviceWithStreams(9, {}));
    controller->lock();
    EXPECT_EQ(controller->maxStreamId(), 0u);
    controller->unlock();

    list->append(deviceWithStreams(9, {3, 0x80000001u, 12}));
    list->append(deviceWithStreams(2, {40}));
    controller->lock();
    EXPECT_EQ(controller->findDevice(9), list->at(1));
    EXPECT_EQ(controller->findDevice(2), list->at(3));
    EXPECT_FALSE(controller->findDevice(5));
    // Stream ids compare as unsigned.
    EXPECT_EQ(controller->maxStreamId(), 0x80000001u);
    EXPECT_EQ(controller->devices(), list);
    controller->unlock();
}

TEST_F(ModelControllerList, ReplacingTheListWaitsForAWalkInProgress)
{
    ModelController *controller = ModelController::instance();
    QSharedPointer<NamedDeviceList> next = NamedDeviceList::create();
    std::atomic<bool> replaced{false};
    controller->lock();
    QThread *loader = QThread::create([&] {
        controller->setDevices(next);
        replaced = true;
    });
    loader->start();
    // The loader cannot take the list away while this walk holds the lock.
    EXPECT_FALSE(loader->wait(200));
    EXPECT_FALSE(replaced.load());
    EXPECT_EQ(controller->devices(), list);
    controller->unlock();
    ASSERT_TRUE(loader->wait(10000));
    delete loader;
    EXPECT_TRUE(replaced.load());
    controller->lock();
    EXPECT_EQ(controller->devices(), next);
    controller->unlock();
}

TEST_F(ModelControllerList, DeviceActionsByEventAndSource)
{
    QSharedPointer<NamedDevice> keyboard = deviceWithStreams(7, {});
    keyboard->getDevice()->setAccessInput("kbd-1");
    QSharedPointer<NamedDevice> other = deviceWithStreams(8, {});
    list->append(other);
    list->append(keyboard);

    QSharedPointer<DeviceActionList> actions = DeviceActionList::create();
    auto action = [&](int id, const char *eventId, int deviceId) {
        QSharedPointer<DeviceAction> a = DeviceAction::create();
        a->setId(id);
        a->setEventId(QString::fromLatin1(eventId));
        a->setDeviceId(deviceId);
        actions->append(a);
    };
    action(1, "F1", 8);
    action(2, "F1", 7);
    action(3, "F2", 7);

    const struct {
        const char *eventId;
        const char *source;
        int expected; // action id, 0 for none
    } cases[] = {
        {"F1", nullptr, 1}, {"F1", "kbd-1", 2}, {"F2", "kbd-1", 3},
        {"F1", "kbd-9", 0}, {"F3", nullptr, 0}, {"F2", "", 0},
    };
    for (const auto &c : cases) {
        const QSharedPointer<DeviceAction> found =
            ModelController::findDeviceAction(actions, QString::fromLatin1(c.eventId), c.source);
        EXPECT_EQ(found ? found->getId() : 0, c.expected) << c.eventId << " " << (c.source ? c.source : "(null)");
    }
}

TEST(ModelControllerModel, MosaicItemsInRankOrderWithTheMapsPlacedAudio)
{
    QSharedPointer<NamedDevice> device = deviceWithStreams(1, {});
    auto stream = [&](uint32_t id, int type) {
        QSharedPointer<NamedStreamDevice> s = NamedStreamDevice::create(device);
        s->setId(id);
        s->setType(type);
        return s;
    };
    QSharedPointer<MapImage> map = MapImage::create();
    for (uint32_t id : {21u, 22u}) {
        QSharedPointer<MapImageItem> placed = MapImageItem::create(int(id));
        placed->setStream(stream(id, NamedStreamDevice::TypeAudio));
        map->addItem(placed);
    }
    QSharedPointer<NamedProgramDevice> program = NamedProgramDevice::create(device);
    QSharedPointer<MosaicMedia> mosaic = MosaicMedia::create();
    mosaic->addStream(2, stream(12, NamedStreamDevice::TypeVideo));
    mosaic->addMapImage(1, map);
    mosaic->addProgram(3, program);
    mosaic->addStream(0, stream(10, NamedStreamDevice::TypeVideo));

    const QSharedPointer<MediaItemAtomicList> items = ModelController::mosaicMediaItems(mosaic);
    ASSERT_EQ(items->size(), 6);
    EXPECT_EQ(items->at(0)->stream->getId(), 10u);
    EXPECT_EQ(items->at(1)->mapImage, map);
    EXPECT_EQ(items->at(2)->stream->getId(), 21u);
    EXPECT_EQ(items->at(3)->stream->getId(), 22u);
    EXPECT_EQ(items->at(4)->stream->getId(), 12u);
    EXPECT_EQ(items->at(5)->program, program);
    EXPECT_TRUE(ModelController::mosaicMediaItems(MosaicMedia::create())->isEmpty());
    mosaic->clearItems();
}

TEST(ModelControllerModel, FileStreamPlaysThePathThroughTheFileProtocol)
{
    const QString path = QString::fromUtf8("/tmp/vidéo d'été.avi");
    const QSharedPointer<NamedStreamDevice> stream = ModelController::createFileStream(path);
    ASSERT_TRUE(stream);
    const QSharedPointer<NamedDevice> device = stream->getNamedDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->getCategory(), NamedDevice::CategoryGenericStream);
    ASSERT_TRUE(device->getDevice());
    EXPECT_TRUE(device->getDevice()->accessHostname().isEmpty());
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->accessProtocol(), 0);
    EXPECT_EQ(std::string(context->requestUri().c_str()), std::string(path.toUtf8().constData()));
}

TEST(ModelControllerModel, CodecsOfEverySelectedServer)
{
    auto server = [](const QList<const char *> &codecs) {
        QSharedPointer<NamedDevice> device = NamedDevice::create();
        device->setCategory(NamedDevice::CategoryRecordingServer);
        device->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
        device->setProperty(QStringLiteral("device.videoencoder.codec.count"), QString::number(codecs.size()));
        for (int i = 0; i < codecs.size(); ++i) {
            device->setProperty(QStringLiteral("device.videoencoder.codec[%1].id").arg(i),
                                QString::fromLatin1(codecs[i]));
            device->setProperty(QStringLiteral("device.videoencoder.codec[%1].name").arg(i),
                                QString::fromLatin1(codecs[i]).toLower());
        }
        return device;
    };
    auto ids = [](const TkDevice::IVideoCodecList &list) {
        std::vector<std::string> out;
        for (const TkDevice::IVideoCodec &codec : list)
            out.emplace_back(codec.id().c_str());
        return out;
    };
    TkDevice::IVideoCodecList merged;
    ModelController::mergeDeviceCodecs(&merged, server({"H264", "JPEG"}), false);
    EXPECT_EQ(ids(merged), (std::vector<std::string>{"H264", "JPEG"}));
    ModelController::mergeDeviceCodecs(&merged, server({"JPEG", "H265"}), true);
    EXPECT_EQ(ids(merged), (std::vector<std::string>{"JPEG"}));

    TkDevice::IVideoCodecList added;
    ModelController::mergeDeviceCodecs(&added, server({"JPEG"}), false);
    ModelController::mergeDeviceCodecs(&added, server({"H265", "JPEG", "H264"}), false);
    EXPECT_EQ(ids(added), (std::vector<std::string>{"JPEG", "H265", "H264"}));
    ModelController::mergeDeviceCodecs(&added, server({}), true);
    EXPECT_TRUE(added.isEmpty());
}

} // namespace
