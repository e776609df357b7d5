// What the event filter plays: device actions whose target exists, and the
// identifiers of play events into grids -1, 0 and 1. The streams are local
// files that do not exist, so each cell ends in its error state at once; the
// grids' items show what was played.
#include "ActionsSupport.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/media/QMediaItemManager.h"
#include "model/DeviceAction.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"

#include <gtest/gtest.h>

using namespace ActionsTest;

namespace EventFilterPlayTestCases
{

QString fileOf(int device, int stream)
{
    return QStringLiteral("/nonexistent/talvenor-%1-%2.avi").arg(device).arg(stream);
}

class FilterPlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedDevices = getNamedDeviceList();
        savedMosaics = getMosaicMediaList();
        auto devices = NamedDeviceList::create();
        for (int d = 0; d < 2; ++d) {
            // One generic device of two file streams; ids 10, 11 and 20, 21.
            const auto first = ModelController::createFileStream(fileOf(d, 0));
            const QSharedPointer<NamedDevice> device = first->getNamedDevice();
            device->setId(uint32_t(d + 1));
            first->setId(uint32_t(10 * (d + 1)));
            device->addStream(first);
            auto second = NamedStreamDevice::create(device);
            second->setId(uint32_t(10 * (d + 1) + 1));
            if (const auto context = second->getDeviceContext()) {
                context->setAccessProtocol(0);
                context->setRequestUri(tkStringFromUtf8(fileOf(d, 1)));
            }
            device->addStream(second);
            devices->append(device);
        }
        setNamedDeviceList(devices);
        auto mosaics = MosaicMediaList::create();
        mosaic = MosaicMedia::create();
        mosaic->setId(7);
        mosaic->getItems().append(MosaicMediaItem(0, devices->getStreamById(20)));
        mosaic->getItems().append(MosaicMediaItem(1, devices->getStreamById(21)));
        mosaics->append(mosaic);
        setMosaicMediaList(mosaics);
        manager = QApplicationGUIManagers::getMediaItemManager();
        ASSERT_NE(manager, nullptr);
        filter.setWindowMain(holders.window.get());
        QCoreApplication::instance()->installEventFilter(&filter);
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&filter);
        if (manager) {
            manager->stopStreams(QMediaItemManager::MainGrid);
            manager->stopStreams(QMediaItemManager::SearchPlayerGrid);
        }
        HoldersFixture::deliver();
        setNamedDeviceList(savedDevices);
        setMosaicMediaList(savedMosaics);
    }
    QString played(int grid) const
    {
        QStringList ids;
        if (const auto items = manager->getMediaItems(grid)) {
            for (const auto &atom : *items) {
                if (atom && atom->stream)
                    ids << QString::number(atom->stream->getId());
            }
        }
        return ids.join(QLatin1Char(','));
    }

    HoldersFixture holders;
    PreferencesRecorder stored;
    QGUIEventFilter filter;
    QMediaItemManager *manager = nullptr;
    QSharedPointer<MosaicMedia> mosaic;
    QSharedPointer<NamedDeviceList> savedDevices;
    QSharedPointer<MosaicMediaList> savedMosaics;
};

} // namespace EventFilterPlayTestCases
using namespace EventFilterPlayTestCases;

TEST_F(FilterPlays, DeviceActionsWithTheirTargetPlayInGridZeroAndStoreTheStartupItems)
{
    struct Case {
        const char *name;
        int type;
        int target;
        QString grid0;
        QString stored;
    };
    const Case cases[] = {
        {"stream", 4, 11, QStringLiteral("11"), QStringLiteral("S11;")},
        {"device", 3, 2, QStringLiteral("20,21"), QStringLiteral("D2;")},
        {"mosaic", 1, 7, QStringLiteral("20,21"), QStringLiteral("M7;")},
    };
    for (const Case &c : cases) {
        holders.window->setViewMode(ViewMode::MediaList);
        stored.take();
        auto action = DeviceAction::create();
        action->setActionType(c.type);
        action->setActionId(c.target);
        filter.executeDeviceAction(action);
        HoldersFixture::deliver();
        EXPECT_EQ(played(QMediaItemManager::MainGrid), c.grid0) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video) << c.name;
        const auto changes = stored.take();
        ASSERT_EQ(changes.size(), 1) << c.name;
        EXPECT_EQ(changes[0].startupItems, c.stored) << c.name;
    }
}

TEST_F(FilterPlays, PlayEventsAsATable)
{
    struct Case {
        const char *name;
        int gridId;
        const char *items;
        int playedGrid;
        QString played;
        bool switchesToVideo;
    };
    const Case cases[] = {
        {"stream, default grid", -1, "S10;", 0, QStringLiteral("10"), true},
        {"device, grid 0", 0, "D1;", 0, QStringLiteral("10,11"), true},
        {"two streams, unknown ids skipped", -1, "S10;S99;D98;M97;S21;", 0, QStringLiteral("10,21"), true},
        // Into grid 0 the manager itself shows the video view of a live play.
        {"mosaic, grid 0", 0, "M7;", 0, QStringLiteral("20,21"), true},
        {"stream then mosaic: only the mosaic", 1, "S10;M7;", 1, QStringLiteral("20,21"), false},
        {"mosaic then stream: both", 1, "M7;S10;", 1, QStringLiteral("20,21,10"), false},
        {"grid 1 never switches the view", 1, "S11;", 1, QStringLiteral("11"), false},
    };
    for (const Case &c : cases) {
        manager->stopStreams(QMediaItemManager::MainGrid);
        manager->stopStreams(QMediaItemManager::SearchPlayerGrid);
        HoldersFixture::deliver();
        holders.window->setViewMode(ViewMode::MediaList);
        auto *event = new QStreamPlayEvent(QMediaItemsIdentifier::fromString(QString::fromLatin1(c.items)));
        event->gridId = c.gridId;
        QCoreApplication::postEvent(QCoreApplication::instance(), event);
        HoldersFixture::deliver();
        EXPECT_EQ(played(c.playedGrid), c.played) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), c.switchesToVideo ? ViewMode::Video : ViewMode::MediaList) << c.name;
    }
}
