// What the media list plays for each choice of the operator (double clicks,
// the Play action, the control bar's replay), the messages when nothing can
// be played, the sources handed to the view list, the actions bar, the
// start-up items and the selection of the entry showing a given object.
#include "MediaSelectorSupport.h"

#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/views/QActionsView.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/stream/controllers/IMediaListServices.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QWaveButton.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace SelectorTest;

namespace
{

// The two messages separate two cases: the first appears when the selection holds no playable
// kind, the second when the kind can be played but yields no stream, as with a camera that has
// only a microphone.
const QString kNothingPlayable = QStringLiteral("No one of selected items can be played.");
const QString kNotTogether = QStringLiteral("These items cannot be played together.");

// Output on the speaker but no presets; output ports that can be switched on, not off.
class ActionCamera : public ModelsTest::PortCamera
{
public:
    // Copies the derived type, so a copy taken through the Device base keeps the capabilities
    // overridden below.
    Device *clone() const override { return new ActionCamera(*this); }
    bool hasAudioCapability(const TkDevice::DeviceContext *, int capability) const override
    {
        // Any other capability is denied, and the preset box of the actions bar therefore stays
        // empty for this camera's audio.
        return capability == AudioCapabilityOutput;
    }
    bool canActivateIOOutput(const TkDevice::DeviceContext *) const override { return true; }
    // Differs from canActivateIOOutput on purpose of the actions bar test, which expects the
    // activate button enabled and the deactivate button disabled.
    bool canDeactivateIOOutput(const TkDevice::DeviceContext *) const override { return false; }
};

// Makes a comparison independent of the order in which selected rows are read: "s201,s200" and
// "s200,s201" both give "s200,s201". The sort goes by text, so a program such as p910 would come
// before the streams.
QString sortedItems(const QString &items)
{
    QStringList parts = items.split(QLatin1Char(','));
    parts.sort();
    return parts.join(QLatin1Char(','));
}

} // namespace

// Prepares the shared objects so that each expected value can be told apart, starts the media list
// with all entries shown, and lets a test act through the list, the controller or the window's
// actions. What was played is then read from target, the messages from presenter, and the stored
// start-up items from startup().
class MediaSelectionPlay : public SelectorFixture
{
protected:
    void SetUp() override
    {
        // Has to run first: the objects changed on the next lines belong to the base fixture.
        SelectorFixture::SetUp();
        cameraA->setDevice(QSharedPointer<TkDevice::Device>(new ActionCamera()));
        // The two mosaics get different patterns, neither of them 0, because 0 is what a play
        // without a single mosaic hands over.
        mosaicWithA->setPatternId(4);
        mosaicOther->setPatternId(2);
        // The program can be triggered but not switched on or off, which gives the actions bar one
        // enabled and two disabled buttons to show.
        camAProgram->setTriggerable(true);
        camAProgram->setActivateStateChangeable(false);
        // A camera with a microphone and no video.
        cameraMute = ModelsTest::namedDevice(QStringLiteral("CamMute"), 2,
                                             QSharedPointer<TkDevice::Device>(new ModelsTest::PortCamera()), 9);
        ModelsTest::addStream(cameraMute, 700, {"mic", 2});
        // The camera joins the devices before start(), so the list is started with its data
        // complete.
        devices->append(cameraMute);
        start();
        showAllInViewList();
        // Starting may leave events posted to stored. They are delivered first and then dropped;
        // clearing alone would let the pending ones arrive later and be counted as the test's own
        // start-up items.
        QCoreApplication::sendPostedEvents(&stored);
        stored.events.clear();
    }

    // Finds the row by comparing pointers, so a different mosaic with the same identifier would
    // not match.
    QModelIndex viewRowOfMosaic(const QSharedPointer<MosaicMedia> &mosaic) const
    {
        return viewRowWhere([&](QMediaStreamItem *item) { return item->getMosaicMedia() == mosaic; });
    }
    // The start-up items arrive as posted events. Without delivering them here the result would
    // lack what the last action stored.
    QStringList startup()
    {
        QCoreApplication::sendPostedEvents(&stored);
        return startupItemsStored();
    }
    // Both must agree: the checked action in the window and the view mode actually set.
    bool videoShown() const
    {
        return window->getApplicationActions()->getActionViewVideo()->isChecked() &&
               window->getViewMode() == ViewMode::Video;
    }
    // Takes the getter as a member pointer, so a test names the button and this function finds the
    // current actions view.
    QPushButton *actionButton(QPushButton *(QActionsView::*getter)() const) const
    {
        return (list()->getActionsView()->*getter)();
    }
    // isVisibleTo asks whether the widget would show if the actions view did. isVisible would also
    // depend on the window being on screen.
    bool shown(QWidget *widget) const { return widget->isVisibleTo(list()->getActionsView()); }

    QSharedPointer<NamedDevice> cameraMute;
};

TEST_F(MediaSelectionPlay, DoubleClickOnAnAudioStreamPlaysNothingAndSaysSo)
{
    const QModelIndex audio = viewRowOf(camAAudio);
    // Checked first, because a row that was not found could also lead to nothing being played, and
    // the test would prove little.
    ASSERT_TRUE(audio.isValid());
    // The signal is emitted directly instead of simulating the mouse. The effects are read right
    // after it, with no event loop in between.
    emit list()->getDataView()->doubleClicked(audio);
    EXPECT_TRUE(target.plays.isEmpty());
    ASSERT_EQ(presenter.texts, QStringList({kNothingPlayable}));
    EXPECT_EQ(presenter.titles.first(), QStringLiteral("Problem for playing items"));
    EXPECT_EQ(presenter.parents.first(), window.get());
    EXPECT_TRUE(startup().isEmpty());
    EXPECT_FALSE(videoShown());
}

TEST_F(MediaSelectionPlay, DoubleClickOnAVideoStreamPlaysItWithItsDevicesPrograms)
{
    emit list()->getDataView()->doubleClicked(viewRowOf(camAVideo));
    ASSERT_EQ(target.plays.size(), 1);
    // The recorded items are written as a letter and an identifier: s for a stream, p for a
    // program. Program 910 of the same camera is played along, while the identifier names just the
    // stream that was clicked.
    EXPECT_EQ(target.plays[0].items, QStringLiteral("s200,p910"));
    EXPECT_EQ(target.plays[0].identifier, QStringLiteral("S200;"));
    // The pattern is handed over even when it is 0, so hasPattern and the value are checked
    // separately.
    EXPECT_TRUE(target.plays[0].hasPattern);
    EXPECT_EQ(target.plays[0].pattern, 0);
    // A double click does not count as a new selection; the Play action further down does.
    EXPECT_FALSE(target.plays[0].newSelection);
    EXPECT_EQ(target.plays[0].grid, 0);
    EXPECT_TRUE(presenter.texts.isEmpty());
    EXPECT_TRUE(videoShown());
    EXPECT_EQ(startup(), QStringList({QStringLiteral("S200;")}));
}

TEST_F(MediaSelectionPlay, DoubleClickOnADeviceSourcePlaysAllItsStreamsAndPrograms)
{
    controller->selectCategory(6);
    const QModelIndex camera = sourceRowOf(QStringLiteral("CamA"));
    ASSERT_TRUE(camera.isValid());
    emit list()->getServerView()->doubleClicked(camera);
    ASSERT_EQ(target.plays.size(), 1);
    // A double click on a camera takes all five streams, the audio stream 201 included. The Play
    // action on two cameras takes their video streams only.
    EXPECT_EQ(target.plays[0].items, QStringLiteral("s200,s201,s202,s203,s204,p910"));
    // The identifier stands for the camera as a whole, not for the streams it was resolved to.
    EXPECT_EQ(target.plays[0].identifier, QStringLiteral("D2;"));
    EXPECT_TRUE(videoShown());
    EXPECT_EQ(startup(), QStringList({QStringLiteral("D2;")}));
}

TEST_F(MediaSelectionPlay, DoubleClicksOnEveryOtherKind)
{
    struct Case {
        const char *name;
        // A function rather than a stored index, so the row is looked up when its case runs; an
        // index taken earlier may no longer be valid once the model has changed.
        std::function<QModelIndex()> index;
        QString items;
        QString identifierStart;
        int pattern;
    };
    const Case cases[] = {
        {"mosaic", [&] { return viewRowOfMosaic(mosaicWithA); }, QStringLiteral("s200"), QStringLiteral("M11"), 4},
        {"map", [&] { return viewRowWhere([&](QMediaStreamItem *i) { return i->getMapImage() == mapWithA; }); },
         QStringLiteral("m41"), QStringLiteral("P41"), 0},
        {"program",
         [&] { return viewRowWhere([&](QMediaStreamItem *i) { return i->getNamedProgramDevice() == camAProgram; }); },
         QStringLiteral("p910"), QStringLiteral("O910;"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no plays, so exactly one is expected. The start-up items are not
        // cleared and add up until the end of the test.
        target.plays.clear();
        const QModelIndex index = c.index();
        ASSERT_TRUE(index.isValid());
        emit list()->getDataView()->doubleClicked(index);
        ASSERT_EQ(target.plays.size(), 1);
        EXPECT_EQ(target.plays[0].items, c.items);
        // Only the beginning is compared, since the expected text of the mosaic and the map is
        // just a prefix of the identifier.
        EXPECT_TRUE(target.plays[0].identifier.startsWith(c.identifierStart))
            << target.plays[0].identifier.toStdString();
        EXPECT_EQ(target.plays[0].pattern, c.pattern);
    }
    // A cycle and a window group go to the manager directly, with no media list.
    target.plays.clear();
    emit list()->getDataView()->doubleClicked(
        viewRowWhere([&](QMediaStreamItem *i) { return i->getCycleStreamDevice() == cycleWithA; }));
    emit list()->getDataView()->doubleClicked(
        viewRowWhere([&](QMediaStreamItem *i) { return i->getWindowGroup() == groupWithA; }));
    EXPECT_TRUE(target.plays.isEmpty());
    // The lists hold the same shared objects that the rows show, so the manager gets the entry
    // itself and not a copy.
    EXPECT_EQ(target.cycles, QList<QSharedPointer<CycleStreamDevice>>({cycleWithA}));
    EXPECT_EQ(target.groups, QList<QSharedPointer<WindowGroup>>({groupWithA}));
    EXPECT_TRUE(presenter.texts.isEmpty());
    const QStringList items = startup();
    // One item for each of the three table cases, then one for the cycle and one for the window
    // group, in the order of the double clicks.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[3], QStringLiteral("C21;"));
    EXPECT_EQ(items[4], QStringLiteral("W31;"));
}

TEST_F(MediaSelectionPlay, PlayActionWithAudioAloneOrWithVideo)
{
    selectInView({viewRowOf(camAAudio)});
    window->getApplicationActions()->getActionVideoPlay()->trigger();
    EXPECT_TRUE(target.plays.isEmpty());
    EXPECT_EQ(presenter.texts, QStringList({kNothingPlayable}));

    // The audio stream that was refused alone is accepted next to a video stream, and both are
    // played.
    selectInView({viewRowOf(camAAudio), viewRowOf(camAVideo)});
    window->getApplicationActions()->getActionVideoPlay()->trigger();
    ASSERT_EQ(target.plays.size(), 1);
    EXPECT_EQ(sortedItems(target.plays[0].items), QStringLiteral("s200,s201"));
    EXPECT_TRUE(target.plays[0].newSelection);
    EXPECT_EQ(target.plays[0].pattern, 0);
    // Still the one message of the first attempt. The start-up items likewise hold the second
    // attempt alone, as a refused play stores nothing.
    EXPECT_EQ(presenter.texts.size(), 1);
    ASSERT_EQ(startup().size(), 1);
}

TEST_F(MediaSelectionPlay, MosaicsPlayWithTheirPatternOnlyWhenAlone)
{
    // Patterns 4 and 2 cannot both apply, so two mosaics play their streams with pattern 0. The
    // second mosaic alone brings back its own 2.
    selectInView({viewRowOfMosaic(mosaicWithA), viewRowOfMosaic(mosaicOther)});
    controller->playSelectedItems();
    selectInView({viewRowOfMosaic(mosaicOther)});
    controller->playSelectedItems();
    ASSERT_EQ(target.plays.size(), 2);
    EXPECT_EQ(sortedItems(target.plays[0].items), QStringLiteral("s200,s300"));
    EXPECT_EQ(target.plays[0].pattern, 0);
    EXPECT_TRUE(target.plays[0].hasPattern);
    EXPECT_EQ(target.plays[1].items, QStringLiteral("s300"));
    EXPECT_EQ(target.plays[1].pattern, 2);
    EXPECT_TRUE(target.plays[1].identifier.startsWith(QStringLiteral("M12")));
}

TEST_F(MediaSelectionPlay, SourcesPlayWhenTheViewListGivesNothing)
{
    controller->selectCategory(6);
    // Two cameras: their video streams only.
    selectSources({sourceRowOf(QStringLiteral("CamA")), sourceRowOf(QStringLiteral("CamB"))});
    // The view list is asked first. With its selection cleared it yields nothing, and the play
    // falls back to the chosen sources.
    viewSelection()->clearSelection();
    controller->playSelectedItems();
    ASSERT_EQ(target.plays.size(), 1);
    EXPECT_EQ(sortedItems(target.plays[0].items), QStringLiteral("s200,s300"));
    // Two cameras give a single start-up item, whose identifier holds both D2; and D3;. The order
    // of the two parts is left open.
    EXPECT_EQ(startup(), QStringList({target.plays[0].identifier}));
    EXPECT_TRUE(target.plays[0].identifier.contains(QStringLiteral("D2;")));
    EXPECT_TRUE(target.plays[0].identifier.contains(QStringLiteral("D3;")));

    // A camera without video stream: playable kind, nothing to play together.
    selectSources({sourceRowOf(QStringLiteral("CamMute"))});
    viewSelection()->clearSelection();
    controller->playSelectedItems();
    // The count stays at the play before: the microphone camera adds a message and neither a play
    // nor a start-up item.
    EXPECT_EQ(target.plays.size(), 1);
    EXPECT_EQ(presenter.texts, QStringList({kNotTogether}));
    EXPECT_EQ(startup().size(), 1);

    // One mosaic source gives its pattern; with a second source the pattern is 0.
    controller->selectCategory(2);
    // Hall is the mosaic with pattern 4. Adding Yard, which has pattern 2, turns the pattern to 0,
    // as in the view list.
    selectSources({sourceRowOf(QStringLiteral("Hall"))});
    viewSelection()->clearSelection();
    controller->playSelectedItems();
    ASSERT_EQ(target.plays.size(), 2);
    EXPECT_EQ(target.plays[1].pattern, 4);
    selectSources({sourceRowOf(QStringLiteral("Hall")), sourceRowOf(QStringLiteral("Yard"))});
    viewSelection()->clearSelection();
    controller->playSelectedItems();
    ASSERT_EQ(target.plays.size(), 3);
    EXPECT_EQ(target.plays[2].pattern, 0);
}

TEST_F(MediaSelectionPlay, ACycleInTheViewListStartsWithoutMessageAndAWindowGroupSourcePlaysToo)
{
    const QModelIndex cycle =
        viewRowWhere([&](QMediaStreamItem *i) { return i->getCycleStreamDevice() == cycleWithA; });
    ASSERT_TRUE(cycle.isValid());
    // No source may be selected, so that whatever starts comes from the view list.
    sourceSelection()->clearSelection();
    selectInView({cycle});
    controller->playSelectedItems();
    EXPECT_EQ(target.cycles.size(), 1);
    EXPECT_TRUE(target.groups.isEmpty());
    // A cycle adds no media list to plays, yet it counts as something played. Otherwise the
    // message that nothing can be played would appear.
    EXPECT_TRUE(target.plays.isEmpty());
    EXPECT_TRUE(presenter.texts.isEmpty());

    // A window group selected as a source is played by the source pass.
    controller->getMediaCategoryProxyModel()->setCategoryMask(-1);
    sourceSelection()->select(sourceRowOf(QStringLiteral("Wall")), QItemSelectionModel::ClearAndSelect);
    // The expression matches any character. It replaces the filter left by choosing Wall, so that
    // the cycle can be found in the view list while Wall remains the selected source.
    controller->getStreamFilterProxyModel()->setFilterRegExp(QRegularExpression(QStringLiteral(".")));
    selectInView({viewRowWhere([&](QMediaStreamItem *i) { return i->getCycleStreamDevice() == cycleWithA; })});
    controller->playSelectedItems();
    // One call served both lists: the cycle from the view list, its second start in this test, and
    // the window group from the sources.
    EXPECT_EQ(target.cycles.size(), 2);
    EXPECT_EQ(target.groups, QList<QSharedPointer<WindowGroup>>({groupWithA}));
    EXPECT_TRUE(presenter.texts.isEmpty());
}

TEST_F(MediaSelectionPlay, TheControlBarsReplayKeepsItsRequestThroughTheHolder)
{
    // The holder gets a plain pointer and does not keep the controller alive. It is reset right
    // after the call and before the ASSERT, which may leave the test early, so no later test finds
    // a pointer to a destroyed controller.
    QApplicationGUIControllers::setMediaListServices(controller.get());
    selectInView({viewRowOf(camBVideo)});
    // The request brings the grid and the new selection flag, the view list brings the items. Grid
    // 1 and false must come out unchanged, together with stream 300 of the selected row.
    QPlayStreamsParams request(false, false);
    request.setGridIdentifier(1);
    request.setStartTime(QPlayStreamsTime{1700000000, 5});
    QApplicationGUIControllers::getMediaListServices()->playItems(request);
    QApplicationGUIControllers::setMediaListServices(nullptr);
    ASSERT_EQ(target.plays.size(), 1);
    EXPECT_EQ(target.plays[0].grid, 1);
    EXPECT_EQ(target.plays[0].items, QStringLiteral("s300"));
    EXPECT_FALSE(target.plays[0].newSelection);
}

TEST_F(MediaSelectionPlay, ChosenSourcesGiveThePairsAndTheTitles)
{
    controller->selectCategory(6);
    selectSources({sourceRowOf(QStringLiteral("CamA")), sourceRowOf(QStringLiteral("CamB"))});
    using Pair = QStreamFilterProxyModel::SelectedItem;
    // Each pair is a kind and an identifier: 4 for a camera, 512 for a stream, 1024 for a program.
    // Each camera is followed by what belongs to it, so {4, 2} comes before its streams 200 to 204
    // and program 910. The lists are compared in order.
    const QList<Pair> expected = {{4, 2},     {512, 200},  {512, 201}, {512, 202}, {512, 203},
                                  {512, 204}, {1024, 910}, {4, 3},     {512, 300}, {512, 303}};
    EXPECT_EQ(controller->getStreamFilterProxyModel()->selectedItems(), expected);
    EXPECT_EQ(list()->getServerHeader()->titleLabel()->text(),
              QStringLiteral("Video device(s): CamA (TableBrand), CamB (TableBrand)"));
    EXPECT_EQ(list()->getViewsHeader()->titleLabel()->text(),
              QStringLiteral("List of views for \"CamA (TableBrand), CamB (TableBrand)\":"));

    struct Case {
        const char *source;
        int category;
        // Unlike a camera, these sources do not appear themselves: Hall gives {512, 200}, the
        // stream it contains, and no pair of its own.
        QList<Pair> pairs;
    };
    const Case cases[] = {
        {"Hall", 2, {{512, 200}}},
        {"Tour", 3, {{512, 201}}},
        {"Wall", 4, {{512, 200}}},
        {"Plan", 5, {{512, 200}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        // The category is set before the row is looked up, so that the source is listed by then.
        controller->selectCategory(c.category);
        selectSources({sourceRowOf(QString::fromLatin1(c.source))});
        EXPECT_EQ(controller->getStreamFilterProxyModel()->selectedItems(), c.pairs);
    }
}

TEST_F(MediaSelectionPlay, ActionsBarFollowsTheSelectedEntry)
{
    selectInView({viewRowOf(camAAudio)});
    EXPECT_TRUE(shown(list()->getAudioOutputButton()));
    // The box is enabled because the entry is an audio output, and empty because ActionCamera
    // denies presets.
    EXPECT_TRUE(list()->getAudioPresetBox()->isEnabled());
    EXPECT_EQ(list()->getAudioPresetBox()->count(), 0);
    EXPECT_EQ(list()->getTipLine()->titleLabel()->text(), QStringLiteral("Actions:"));

    selectInView({viewRowOf(camADoor)});
    EXPECT_TRUE(shown(actionButton(&QActionsView::getDoorOpenButton)));
    EXPECT_TRUE(shown(actionButton(&QActionsView::getDoorUnlockButton)));
    // The buttons follow the kind of the entry: a door hides those of an output port, although the
    // same camera has both.
    EXPECT_FALSE(shown(actionButton(&QActionsView::getOutputPortActivateButton)));

    selectInView({viewRowOf(camAOutput)});
    EXPECT_TRUE(shown(actionButton(&QActionsView::getOutputPortActivateButton)));
    EXPECT_TRUE(actionButton(&QActionsView::getOutputPortActivateButton)->isEnabled());
    // The buttons are told apart by what ActionCamera allows: its ports can be switched on but not
    // off.
    EXPECT_FALSE(actionButton(&QActionsView::getOutputPortDeactivateButton)->isEnabled());

    selectInView({viewRowWhere([&](QMediaStreamItem *i) { return i->getNamedProgramDevice() == camAProgram; })});
    EXPECT_TRUE(shown(actionButton(&QActionsView::getProgramTriggerButton)));
    EXPECT_TRUE(actionButton(&QActionsView::getProgramTriggerButton)->isEnabled());
    // Triggering and switching are separate rights of a program, and SetUp granted only the first.
    EXPECT_FALSE(actionButton(&QActionsView::getProgramActivateButton)->isEnabled());
    EXPECT_FALSE(actionButton(&QActionsView::getProgramDeactivateButton)->isEnabled());

    selectInView({viewRowOf(camAVideo)});
    // A video stream has no actions of its own, so the bar shows a hint and its title changes from
    // "Actions:" to "Tip:".
    EXPECT_TRUE(shown(list()->getActionsView()->getHintLabel()));
    EXPECT_EQ(list()->getTipLine()->titleLabel()->text(), QStringLiteral("Tip:"));
    EXPECT_TRUE(list()->getViewsHeader()->titleLabel()->text().endsWith(QStringLiteral(" video")));
    EXPECT_TRUE(window->getApplicationActions()->getActionVideoPlay()->isEnabled());
    // With nothing selected the Play action has to be disabled again, not left as the last entry
    // set it.
    viewSelection()->clearSelection();
    EXPECT_FALSE(window->getApplicationActions()->getActionVideoPlay()->isEnabled());
}

// The camera case caught that only servers' rows were looked at.
TEST_F(MediaSelectionPlay, EntriesAreSelectedByObjectIdentityNotByIdentifier)
{
    // A copy with the same identifier shows nowhere in the lists.
    auto copy = NamedStreamDevice::create(cameraB);
    // The same identifier on another object. A search by identifier would select the row of
    // camBVideo here.
    copy->setId(camBVideo->getId());
    controller->selectStreamEntry(copy);
    EXPECT_TRUE(viewSelection()->selectedIndexes().isEmpty());
    controller->selectStreamEntry(camBVideo);
    ASSERT_EQ(viewSelection()->selectedIndexes().size(), 1);
    EXPECT_EQ(viewSelection()->selectedIndexes().first(), viewRowOf(camBVideo));

    controller->getMediaCategoryProxyModel()->setCategoryMask(-1);
    auto otherMosaic = MosaicMedia::create();
    otherMosaic->setId(mosaicWithA->getId());
    // This copy carries the identifier of Hall and must select nothing. The real object after it
    // selects its row, so Yard is the one selected source.
    controller->selectMosaicEntry(otherMosaic);
    controller->selectMosaicEntry(mosaicOther);
    ASSERT_EQ(sourceSelection()->selectedIndexes().size(), 1);
    EXPECT_EQ(sourceSelection()->selectedIndexes().first().data().toString(), QStringLiteral("Yard"));
    // One selection for each remaining kind of source, with the beginning of the title expected.
    // The server and the camera go through the same function, so both sorts of device row must be
    // searched.
    for (const auto &[select, name] : std::initializer_list<std::pair<std::function<void()>, const char *>>{
             {[&] { controller->selectCycleEntry(cycleWithA); }, "Tour"},
             {[&] { controller->selectWindowGroupEntry(groupWithA); }, "Wall"},
             {[&] { controller->selectMapImageEntry(mapOther); }, "Empty"},
             {[&] { controller->selectDeviceEntry(server); }, "Recorder"},
             {[&] { controller->selectDeviceEntry(cameraB); }, "CamB"}}) {
        // Opened again in each round, so that no mask left by the selection before can hide the
        // next source.
        controller->getMediaCategoryProxyModel()->setCategoryMask(-1);
        select();
        ASSERT_EQ(sourceSelection()->selectedIndexes().size(), 1) << name;
        // A device's title goes on after its name, as in "CamB (TableBrand)", so only the
        // beginning is compared.
        EXPECT_TRUE(
            sourceSelection()->selectedIndexes().first().data().toString().startsWith(QString::fromLatin1(name)));
    }
}
