// The devices page's showForm, which the controller calls at each selection in
// the devices list: 1,000 calls alternating form types 1, 2, 3 and 9 on pages
// 1 and 3, every row set rebuilt, against only setting the visibility of the
// same row widgets and switching the same pages (the least any showing of a
// form has to do).

#include "BenchMain.h"

#include "gui/config/views/QConfigDevices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QStringList>

#include <vector>

namespace
{

constexpr int CallsPerIteration = 1000;
constexpr int FormTypes[] = {1, 2, 3, 9};
constexpr int Pages[] = {QConfigDevices::PageDevice, QConfigDevices::PageStream};

// The cached row widgets of the eleven row sets, and the form types each is shown for.
struct RowWidget {
    const char *name;
    std::vector<int> shownFor;
};

const RowWidget RowWidgets[] = {
    {"deviceTypeCombo", {2}},
    {"deviceProductCombo", {2}},
    {"deviceIdLabel", {1, 2, 3, 9}},
    {"deviceNameEdit", {1, 2, 3, 9}},
    {"deviceIconCombo", {1}},
    {"deviceAddressEdit", {1, 2, 9}},
    {"deviceProtocolWidget", {1, 2, 9}},
    {"loopbackAddressEdit", {1}},
    {"loopbackProtocolWidget", {1}},
    {"deviceUserEdit", {1, 2, 9}},
    {"devicePasswordEdit", {1, 2, 9}},
    {"deviceUrlEdit", {3}},
    {"streamNameEdit", {1, 2, 3, 9}},
    {"channelCombo", {1, 2}},
    {"frameRateCombo", {1, 2}},
    {"rotationCombo", {1, 2}},
    {"resolutionCombo", {1, 2}},
    {"profileCombo", {1, 2}},
    {"cropModeCombo", {1, 2, 3, 9}},
    {"streamProtocolWidget", {2, 3}},
    {"imageModeCombo", {1, 2, 3}},
    {"mountLocationCombo", {1, 2, 3}},
    {"ptzLabel", {1, 2}},
    {"panLabel", {1, 2}},
    {"tiltLabel", {1, 2}},
    {"zoomLabel", {1, 2}},
    {"ptzCapacitiesLabel", {1, 2}},
    {"locationLabel", {1, 2, 3}},
    {"latitudeLabel", {1, 2, 3}},
    {"longitudeLabel", {1, 2, 3}},
    {"joystickNameEdit", {1, 2, 3, 9}},
    {"joystickListView", {1, 2, 3, 9}},
    {"serviceHostEdit", {1, 2, 3, 9}},
    {"servicePortEdit", {1, 2, 3, 9}},
    {"serviceUserEdit", {1, 2, 3, 9}},
    {"servicePasswordEdit", {1, 2, 3, 9}},
    {"importedDeviceUserEdit", {1, 2, 3, 9}},
    {"importedDevicePasswordEdit", {1, 2, 3, 9}},
    {"replaceCredentialsCheck", {1, 2, 3, 9}},
};

void perCall(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * CallsPerIteration);
    state.counters["per_call"] = benchmark::Counter(double(state.iterations()) * CallsPerIteration,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// shown: the page on screen (offscreen); the events a call posts (layout
// requests, deferred shows, repaints) are handled after it, as the event loop
// would between two selections.
void BM_ShowFormRebuild(benchmark::State &state)
{
    const bool shown = state.range(0) != 0;
    QConfigDevices page;
    page.resize(1200, 800);
    if (shown)
        page.show();
    for (auto _ : state) {
        for (int call = 0; call < CallsPerIteration; ++call) {
            page.showForm(Pages[call % 2], false, false, FormTypes[(call / 2) % 4], false);
            if (shown)
                QCoreApplication::sendPostedEvents();
        }
    }
    perCall(state);
}
BENCHMARK(BM_ShowFormRebuild)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_VisibilityOnlyBaseline(benchmark::State &state)
{
    const bool shown = state.range(0) != 0;
    QConfigDevices page;
    page.resize(1200, 800);
    if (shown)
        page.show();
    std::vector<std::pair<QWidget *, const std::vector<int> *>> widgets;
    for (const RowWidget &row : RowWidgets) {
        QWidget *widget = page.findChild<QWidget *>(QString::fromLatin1(row.name));
        if (!widget) {
            state.SkipWithError(row.name);
            return;
        }
        widgets.emplace_back(widget, &row.shownFor);
    }
    auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("formStack"));
    if (!stack) {
        state.SkipWithError("formStack");
        return;
    }
    for (auto _ : state) {
        for (int call = 0; call < CallsPerIteration; ++call) {
            stack->setCurrentIndex(Pages[call % 2]);
            const int formType = FormTypes[(call / 2) % 4];
            for (const auto &[widget, types] : widgets) {
                bool visible = false;
                for (int type : *types)
                    visible = visible || type == formType;
                widget->setVisible(visible);
            }
            if (shown)
                QCoreApplication::sendPostedEvents();
        }
    }
    perCall(state);
}
BENCHMARK(BM_VisibilityOnlyBaseline)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
