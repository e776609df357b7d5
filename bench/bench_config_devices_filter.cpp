// One keystroke in the devices page's filter: the devices tree's proxy over a
// media model of 500 devices with 16 streams each, 200 mosaics, 50 cycles, 20
// window groups and 20 maps (about 9,000 rows) is filtered again and the tree
// fully expanded, against a plain QSortFilterProxyModel with the same
// expression and the same expansion over the same model. Each iteration types
// one character more or one less, so every keystroke changes the rows kept.
// The streams carry their device's name, so that both trees keep and expand
// the same device and stream rows (the devices tree also keeps the streams of
// a matching device, which a plain proxy drops).

#include "BenchMain.h"

#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <memory>

namespace
{

const QString Keystrokes[] = {QStringLiteral("cam 1"), QStringLiteral("cam 12")};

// The shared models as a large site fills them; the lists are kept so that the
// objects, which hold one another, can be let go at the end.
struct Site {
    QApplicationGUIModels models;
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();

    Site()
    {
        QStandardItemModel *media = models.getMediaModel();
        for (int d = 1; d <= 500; ++d) {
            auto device = NamedDevice::create();
            device->setId(uint32_t(d));
            device->setCategory(2);
            device->setName(QStringLiteral("Cam %1").arg(d));
            for (int s = 1; s <= 16; ++s) {
                auto stream = NamedStreamDevice::create(device);
                stream->setId(uint32_t(d * 100 + s));
                stream->setName(QStringLiteral("Cam %1 view %2").arg(d).arg(s));
                device->addStream(stream);
            }
            devices->append(device);
            GUIModelController::appendNamedDevice(media, device);
        }
        for (int m = 1; m <= 200; ++m) {
            auto mosaic = MosaicMedia::create();
            mosaic->setName(QStringLiteral("Wall cam %1").arg(m));
            GUIModelController::appendMosaic(media, mosaic);
        }
        for (int c = 1; c <= 50; ++c) {
            auto cycle = CycleStreamDevice::create();
            cycle->setName(QStringLiteral("Tour cam %1").arg(c));
            GUIModelController::appendCycle(media, cycle);
        }
        for (int g = 1; g <= 20; ++g) {
            auto group = WindowGroup::create();
            group->setName(QStringLiteral("Screens cam %1").arg(g));
            GUIModelController::appendWindowGroup(media, group);
            auto map = MapImage::create();
            map->setName(QStringLiteral("Plan cam %1").arg(g));
            GUIModelController::appendMapImage(media, map);
        }
    }
    ~Site()
    {
        models.clear();
        for (const auto &device : *devices)
            device->clearStreams();
        devices->clearAll();
    }
};

void BM_DevicesPageFilterKeystroke(benchmark::State &state)
{
    Site site;
    QConfigDialog dialog;
    QConfigDialogController controller(&dialog, nullptr, &site.models);
    dialog.resize(1200, 800);
    dialog.show();
    dialog.setCurrentPage(QConfigDialog::DevicesPage);
    QCoreApplication::sendPostedEvents();
    QConfigDevicesController &devices = controller.devicesController();
    int key = 0;
    for (auto _ : state) {
        devices.updateDevicesFilterChanged(Keystrokes[key++ % 2]);
        QCoreApplication::sendPostedEvents();
    }
    state.counters["rows_shown"] = double(devices.devicesProxyModel()->rowCount());
}
BENCHMARK(BM_DevicesPageFilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlainProxyFilterBaseline(benchmark::State &state)
{
    Site site;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(site.models.getMediaModel());
    proxy.setDynamicSortFilter(true);
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterKeyColumn(-1);
    QTreeView tree;
    tree.setModel(&proxy);
    tree.resize(400, 800);
    tree.show();
    QCoreApplication::sendPostedEvents();
    int key = 0;
    for (auto _ : state) {
        proxy.setFilterRegularExpression(
            QRegularExpression(Keystrokes[key++ % 2], QRegularExpression::CaseInsensitiveOption));
        tree.expandAll();
        QCoreApplication::sendPostedEvents();
    }
    state.counters["rows_shown"] = double(proxy.rowCount());
}
BENCHMARK(BM_PlainProxyFilterBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
