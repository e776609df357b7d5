// The general page's start-up item list rebuilt from a media list of 500
// devices with 16 video streams each (8,500 rows), with and without the combo
// that shows it, against copies of the same 8,500 media items appended to a
// model row by row, and against plain text items, the floor of any list.

#include "BenchMain.h"

#include "app/paths/AppPaths.h"
#include "gui/config/MediaItemDelegate.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace
{

constexpr int Devices = 500;
constexpr int StreamsPerDevice = 16;

struct Site {
    QApplicationGUIModels models;
    QList<QSharedPointer<NamedDevice>> devices;

    Site()
    {
        QStandardItemModel *media = models.getMediaModel();
        media->appendRow(new QMediaStreamItem(QStringLiteral("Devices")));
        for (int d = 1; d <= Devices; ++d) {
            auto device = NamedDevice::create();
            device->setId(uint32_t(d));
            device->setCategory(2);
            device->setName(QStringLiteral("Camera %1").arg(d));
            for (int s = 1; s <= StreamsPerDevice; ++s) {
                auto stream = NamedStreamDevice::create(device);
                stream->setId(uint32_t(d * 100 + s));
                stream->setName(QStringLiteral("Camera %1 stream %2").arg(d).arg(s));
                stream->setType(NamedStreamDevice::TypeVideo);
                device->addStream(stream);
            }
            devices << device;
            GUIModelController::appendNamedDevice(media, device);
        }
    }
    ~Site()
    {
        models.clear();
        for (const auto &device : devices)
            device->clearStreams();
    }
};

void BM_FillStartupItemModel(benchmark::State &state)
{
    Site site;
    QConfigDialog dialog;
    QConfigDialogController controller(&dialog, nullptr, &site.models);
    QConfigGeneralController &general = controller.generalController();
    general.fillStartupItemModel();
    // 1: the list is the combo's model, as on the page; 0: a list alone.
    if (state.range(0) != 0) {
        QComboBox *combo = dialog.generalPage()->startupViewItemCombo();
        combo->setItemDelegate(new MediaItemDelegate(combo));
        combo->setModel(general.startupItemModel());
    }
    QCoreApplication::sendPostedEvents();
    for (auto _ : state)
        general.fillStartupItemModel();
    state.counters["rows"] = double(general.startupItemModel()->rowCount());
}
BENCHMARK(BM_FillStartupItemModel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same media items cloned into a model row by row.
void BM_CloneMediaItemsBaseline(benchmark::State &state)
{
    Site site;
    QStandardItemModel *media = site.models.getMediaModel();
    QStandardItemModel copies;
    for (auto _ : state) {
        copies.clear();
        for (int row = 0; row < media->rowCount(); ++row) {
            QStandardItem *item = media->item(row);
            copies.appendRow(item->clone());
            for (int child = 0; child < item->rowCount(); ++child)
                copies.appendRow(item->child(child)->clone());
        }
    }
    state.counters["rows"] = double(copies.rowCount());
}
BENCHMARK(BM_CloneMediaItemsBaseline)->Unit(benchmark::kMillisecond);

// Plain text items of the same number.
void BM_PlainItemsBaseline(benchmark::State &state)
{
    Site site;
    QStandardItemModel *media = site.models.getMediaModel();
    QStandardItemModel copies;
    for (auto _ : state) {
        copies.clear();
        for (int row = 0; row < media->rowCount(); ++row) {
            QStandardItem *item = media->item(row);
            copies.appendRow(new QStandardItem(item->text()));
            for (int child = 0; child < item->rowCount(); ++child)
                copies.appendRow(new QStandardItem(item->child(child)->text()));
        }
    }
    state.counters["rows"] = double(copies.rowCount());
}
BENCHMARK(BM_PlainItemsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The stream items look for their overview pictures in a folder of their own.
    QTemporaryDir configuration;
    return TvBench::runOffscreenBenchmarks<QApplication>(
        argc, argv, [&] { initApplicationDirectories(QDir(configuration.path())); });
}
