// The holders of the GUI's controllers and managers: what init creates, a
// second init, dispose, the models' clear order, the shared result model and
// the teardown order.

#include "MainHoldersSupport.h"

#include "gui/main/QApplicationActionsController.h"
#include "gui/main/QJoystickManager.h"
#include "gui/main/QPreferencesManager.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/QWindowMainManager.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/QServersViewController.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/stream/controllers/QStreamCtrlTimeBarViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include <QStandardItem>
#include <QStringList>

namespace HoldersTestCases
{

using MainHoldersTest::HoldersFixture;

// The position of each entry matters: the teardown test pairs this list by index with its
// controllerNames and expects deletion from the last entry to the first. A controller added here
// needs its name at the same index there. The accessors are asked anew on each call, so the list
// shows the slots as they are at that moment, null ones included.
QList<QObject *> controllerObjects()
{
    return {QApplicationGUIControllers::getApplicationActionsController(),
            QApplicationGUIControllers::getWindowMainController(),
            QApplicationGUIControllers::getMediaSelectorViewController(),
            QApplicationGUIControllers::getStreamCtrlViewController(),
            QApplicationGUIControllers::getStreamCtrlTimeBarViewController(),
            QApplicationGUIControllers::getStreamCtrlMediaViewController(),
            QApplicationGUIControllers::getStreamCtrlActionsViewController(),
            QApplicationGUIControllers::getSearchPanelViewController(),
            QApplicationGUIControllers::getServersViewController()};
}

// This is the order of the holder's slots, not of creation: preferences stands first although its
// manager is created last. The teardown test relies on it, since it expects windowMain to go first
// and preferences last.
QList<QObject *> managerObjects()
{
    return {QApplicationGUIManagers::getPreferencesManager(), QApplicationGUIManagers::getMediaItemManager(),
            QApplicationGUIManagers::getPTZManager(),         QApplicationGUIManagers::getJoystickManager(),
            QApplicationGUIManagers::getSearchModeManager(),  QApplicationGUIManagers::getSearchEventManager(),
            QApplicationGUIManagers::getWindowMainManager()};
}

TEST_F(HoldersFixture, AfterInitEveryAccessorAnswersAndThePreferencesWereAppliedThroughTheOthers)
{
    // Both values must be stored before build, because the preferences manager applies them while
    // init runs. With start-up mode 0 the saved mode would be ignored and the search mode would
    // stay 0.
    preferences->setSearchStartupMode(1);
    preferences->setSearchMode(1);
    build();
    for (QObject *object : controllerObjects())
        EXPECT_NE(object, nullptr);
    for (QObject *object : managerObjects())
        EXPECT_NE(object, nullptr);
    // Created last, the preferences manager found the search mode manager and the window's panel.
    EXPECT_EQ(QApplicationGUIManagers::getSearchModeManager()->getSearchMode(), 1);
    // The panel action is checked as a consequence of search mode 1, which shows the panel
    // whatever panel state was stored.
    EXPECT_TRUE(window->getApplicationActions()->getActionSearchPanelVisible()->isChecked());
    EXPECT_EQ(QApplicationGUIManagers::getPreferencesManager()->getMainWindow(), window.get());
    EXPECT_EQ(QApplicationGUIManagers::getWindowMainManager()->getMainWindow(), window.get());
    EXPECT_EQ(QApplicationGUIControllers::getWindowMainController()->getMainWindow(), window.get());
    EXPECT_EQ(window->getHandler(), QApplicationGUIControllers::getWindowMainController());
    // The joystick's axes go to the holder's PTZ manager unless a test replaces the target.
    EXPECT_NE(QApplicationGUIManagers::getJoystickManager()->getPTZTarget(), nullptr);
}

TEST_F(HoldersFixture, SecondManagersInitKeepsTheSameObjects)
{
    build();
    // The list holds plain pointers, so the comparison after the second init is one of identity: a
    // manager that had been replaced would show as a different address. The second call also has
    // to report success, not refuse.
    const QList<QObject *> first = managerObjects();
    EXPECT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
    EXPECT_EQ(managerObjects(), first);
}

TEST_F(HoldersFixture, DisposeTwiceIsHarmlessAndAccessorsAnswerNull)
{
    build();
    // The first pass deletes the objects and the second finds the slots already null. The
    // fixture's TearDown then disposes once more, so every test that disposes by itself depends on
    // this too.
    for (int i = 0; i < 2; ++i) {
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
    }
    for (QObject *object : controllerObjects())
        EXPECT_EQ(object, nullptr);
    for (QObject *object : managerObjects())
        EXPECT_EQ(object, nullptr);
    // The services interfaces have accessors of their own that the two lists do not cover. They
    // must turn null as well, or a caller would keep reaching a deleted manager or controller
    // through them.
    EXPECT_EQ(QApplicationGUIManagers::getSearchModeServices(), nullptr);
    EXPECT_EQ(QApplicationGUIManagers::getSearchEventServices(), nullptr);
    EXPECT_EQ(QApplicationGUIControllers::getSearchPanelServices(), nullptr);
}

TEST_F(HoldersFixture, AccessorsAnswerNullBeforeInit)
{
    // There is no build here: SetUp only sets the preferences and the fast task thread. The
    // holders are reached through static calls and outlive a fixture, so this also needs the tests
    // run before it to have disposed of them.
    for (QObject *object : controllerObjects())
        EXPECT_EQ(object, nullptr);
    for (QObject *object : managerObjects())
        EXPECT_EQ(object, nullptr);
}

TEST(GUIModels, ClearEmptiesTheModelsInItsOrder)
{
    QApplicationGUIModels models;
    QStringList order;
    // The models are listed in another order than clear follows, so the expected order below
    // cannot come from the order of the connections.
    const QList<QPair<QStandardItemModel *, QString>> named = {
        {models.getCategoryModel(), QStringLiteral("category")},
        {models.getMediaModel(), QStringLiteral("media")},
        {models.getRecordingExportModel(), QStringLiteral("exports")},
        {models.getServiceInfosModel(), QStringLiteral("services")},
        {models.getSearchResultsModel(), QStringLiteral("results")}};
    for (const auto &entry : named) {
        // Each model gets a row first, so that a count of 0 at the end shows that it was emptied.
        entry.first->appendRow(new QStandardItem(QStringLiteral("row")));
        const QString name = entry.second;
        // QStandardItemModel::clear emits modelReset, so a name is noted at the moment its model
        // is emptied. A model cleared twice would add its name twice and fail the comparison. The
        // name is captured by value because it ends with the loop pass.
        QObject::connect(entry.first, &QAbstractItemModel::modelReset, [&order, name] { order << name; });
    }
    models.clear();
    EXPECT_EQ(order, (QStringList{"services", "exports", "media", "category", "results"}));
    for (const auto &entry : named)
        EXPECT_EQ(entry.first->rowCount(), 0) << entry.second.toStdString();
}

TEST_F(HoldersFixture, PanelControllerAndEventManagerShareOneResultModel)
{
    build();
    // One model is emptied by two roads below: first by the models' clear, seen through the panel
    // controller, then by the event manager's resetSearch, seen through the models' own pointer.
    QStandardItemModel *results = models->getSearchResultsModel();
    EXPECT_EQ(QApplicationGUIControllers::getSearchPanelViewController()->getResultModel(), results);
    EXPECT_EQ(QApplicationGUIManagers::getSearchEventManager()->getResultModel(), results);
    results->appendRow(new QStandardItem(QStringLiteral("event")));
    models->clear();
    EXPECT_EQ(QApplicationGUIControllers::getSearchPanelViewController()->getResultModel()->rowCount(), 0);
    results->appendRow(new QStandardItem(QStringLiteral("event")));
    QApplicationGUIManagers::getSearchEventManager()->resetSearch();
    EXPECT_EQ(results->rowCount(), 0);
}

// Each object, as it goes, sees the holder's slot for itself and for those
// deleted before it already null, and those after it still there.
TEST_F(HoldersFixture, TeardownDeletesInReverseMemberOrderNullingEachSlot)
{
    build();
    // These names go by index with managerObjects, as controllerNames does with controllerObjects;
    // a shifted entry would report the wrong object.
    const QStringList managerNames = {"preferences", "mediaItems",  "ptz",       "joystick",
                                      "searchMode",  "searchEvent", "windowMain"};
    const QStringList controllerNames = {"actions", "windowMain", "selector", "streamCtrl", "timeBar",
                                         "media",   "ptzPanel",   "search",   "servers"};
    QStringList order;
    QStringList wrong;
    // The pointers are taken before the teardown, while the slots are filled; the slots read
    // inside the lambda are the current ones.
    const QList<QObject *> managers = managerObjects();
    for (int i = 0; i < managers.size(); ++i) {
        // QObject emits destroyed from its own destructor, so the holder must have nulled the slot
        // by then. The index is captured by value since the loop is over when the signal comes;
        // the lists are captured by reference and live until the test ends.
        QObject::connect(managers[i], &QObject::destroyed, [&, i] {
            order << managerNames[i];
            const QList<QObject *> now = managerObjects();
            // Slots from i upwards must be null and those below i still filled. When searchMode
            // goes, i is 4: slots 4, 5 and 6 must be null and 0 to 3 not. If the ptz slot were
            // null already, "searchMode/ptz" would be noted.
            for (int j = 0; j < now.size(); ++j)
                if ((j >= i) != (now[j] == nullptr))
                    wrong << managerNames[i] + QLatin1Char('/') + managerNames[j];
        });
    }
    const QList<QObject *> controllers = controllerObjects();
    for (int i = 0; i < controllers.size(); ++i) {
        QObject::connect(controllers[i], &QObject::destroyed, [&, i] {
            order << controllerNames[i];
            const QList<QObject *> now = controllerObjects();
            for (int j = 0; j < now.size(); ++j)
                if ((j >= i) != (now[j] == nullptr))
                    wrong << controllerNames[i] + QLatin1Char('/') + controllerNames[j];
        });
    }
    // The managers go first, so the controllers are still there while they are deleted. That is
    // why windowMain appears twice in the expected order: first the manager, later the controller.
    QApplicationGUIManagers::dispose();
    QApplicationGUIControllers::dispose();
    EXPECT_EQ(order, (QStringList{"windowMain", "searchEvent", "searchMode", "joystick", "ptz", "mediaItems",
                                  "preferences", "servers", "search", "ptzPanel", "media", "timeBar", "streamCtrl",
                                  "selector", "windowMain", "actions"}));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char(' ')).toStdString();
    // The window, deleted after the holders, no longer reaches its controller.
    EXPECT_EQ(window->getHandler(), nullptr);
}

} // namespace HoldersTestCases
