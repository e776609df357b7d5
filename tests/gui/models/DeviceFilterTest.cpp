// The media proxy's device restriction: a mosaic row passes only when one of
// its cells shows a stream of that device; 0 lifts the restriction; rows other
// than mosaics are not touched by it.
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QStandardItemModel>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

// Takes the display text of column 0 in proxy order, so comparing the result checks the order of
// the rows as well as which ones pass.
QStringList shownRows(const QAbstractItemModel &proxy)
{
    QStringList rows;
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows << proxy.index(row, 0).data().toString();
    return rows;
}

TEST(DeviceFilter, MosaicsOfTheDeviceOnlyUntilLifted)
{
    QStandardItemModel media;
    auto gate = NamedDevice::create();
    gate->setId(5);
    gate->setName(QStringLiteral("Gate"));
    auto gateStream = NamedStreamDevice::create(gate);
    auto hall = NamedDevice::create();
    hall->setId(6);
    auto hallStream = NamedStreamDevice::create(hall);
    auto mosaic = [&media](const QString &name, const QList<QSharedPointer<NamedStreamDevice>> &streams) {
        auto m = MosaicMedia::create();
        m->setName(name);
        // Cells are ranked from 0 in the order of the list.
        qint16 rank = 0;
        for (const auto &s : streams)
            m->getItems().append(MosaicMediaItem(rank++, s));
        GUIModelController::appendMosaic(&media, m);
    };
    mosaic(QStringLiteral("Gate wall"), {gateStream});
    // The gate stream is in the second cell here, so a filter that looked at the first cell alone
    // would miss this mosaic for device 5.
    mosaic(QStringLiteral("Both"), {hallStream, gateStream});
    mosaic(QStringLiteral("Hall wall"), {hallStream});
    // Without cells it can match no device, so it shows up only while the filter is 0.
    mosaic(QStringLiteral("Empty"), {});
    // Appended last, which is what lets the loop below drop the device row with removeLast().
    GUIModelController::appendNamedDevice(&media, gate);

    QDeviceSortFilterProxyModel proxy(0x7fff);
    proxy.setSourceModel(&media);
    // Four mosaics and one device row, before any filter is set.
    EXPECT_EQ(proxy.rowCount(), 5);

    struct Case {
        int device;
        QStringList mosaics;
    };
    // The cases run in this order on one proxy, so each filter has to replace the one before.
    // Device 99 is in no mosaic and leaves just the device row; 0 comes last to show that hidden
    // rows return.
    const Case cases[] = {
        {5, {"Gate wall", "Both"}},
        {6, {"Both", "Hall wall"}},
        {99, {}},
        {0, {"Gate wall", "Both", "Hall wall", "Empty"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        proxy.setDeviceFilter(c.device);
        EXPECT_EQ(proxy.deviceFilter(), c.device);
        QStringList rows = shownRows(proxy);
        EXPECT_EQ(rows.size(), c.mosaics.size() + 1) << "the device row stays";
        rows.removeLast();
        EXPECT_EQ(rows, c.mosaics);
    }
    gate->clearStreams();
    hall->clearStreams();
}

} // namespace
