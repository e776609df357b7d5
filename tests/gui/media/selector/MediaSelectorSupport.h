/*
 * Builds a media list panel with a live controller and lets a test read back what the controller
 * did. A test calls start(), which fills new models, creates the window on them and connects the
 * controller to recorders for plays, messages and preference events. The helpers then act through
 * the panel's selection models and translate rows of the proxies into items of the media model.
 * Window and controller work on pointers into the models, so they are destroyed in the order
 * controller, window, models. Preference events reach their recorder through Qt's event delivery,
 * so a test may have to deliver posted ones before it counts them.
 */
#pragma once
// The media list controller's tests: the configuration of the model tests in
// the media and category models as the start-up fills them, a main window
// around the panel, and recorders of what the controller plays, shows and
// stores.

#include "../../models/MediaFixture.h"
#include "app/events/DatabaseEvents.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/models/GUIModelController.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "model/MediaItemAtomic.h"
#include "model/Preferences.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QStandardItem>
#include <QStringList>

#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace SelectorTest
{

// The text is what the category list shows; the mask goes into the item under TypeRole and says
// which kinds of sources and views the category covers.
struct CategoryRow {
    const char *text;
    int mask;
};

// The rows the start-up puts in the category model.
inline const CategoryRow kCategories[] = {
    {"All", 254},        {"Servers", 8}, {"Mosaics", 2}, {"Cycles", 16},
    {"Multi-views", 32}, {"Maps", 128},  {"Devices", 4}, {"Other sources", 64},
};

// Turns a list into one short string that a test can compare at a glance: stream 5 followed by map
// 2 gives "s5,m2". A null list and an empty one both give an empty string, and an entry with none
// of the three members leaves no trace.
inline QString describe(const QSharedPointer<MediaItemAtomicList> &items)
{
    QStringList parts;
    if (items) {
        for (const auto &atom : *items) {
            // The first member that is set decides the letter, so an entry adds at most one part.
            if (atom->stream)
                parts << QStringLiteral("s%1").arg(atom->stream->getId());
            else if (atom->mapImage)
                parts << QStringLiteral("m%1").arg(atom->mapImage->getId());
            else if (atom->program)
                parts << QStringLiteral("p%1").arg(atom->program->getId());
        }
    }
    return parts.join(QLatin1Char(','));
}

// The fields are plain copies of one play request. hasPattern stands beside pattern so that a test
// can tell an id that was asked for from one that was not.
struct Play {
    QString items;
    QString identifier;
    int pattern = -1;
    bool hasPattern = false;
    bool newSelection = false;
    int grid = 0;
};

class RecordingTarget : public QMediaListPlayTarget
{
public:
    void playMediaItems(const QSharedPointer<MediaItemAtomicList> &items, const QPlayStreamsParams &request) override
    {
        Play play;
        // Described during the call, because the list is shared and could change before the test
        // looks at it.
        play.items = describe(items);
        play.identifier = request.getMediaItemsIdentifier().toString();
        play.pattern = request.getPatternId();
        play.hasPattern = request.hasPatternId();
        play.newSelection = request.isNewSelection();
        play.grid = request.getGridIdentifier();
        plays << play;
    }
    // The shared pointers keep recorded cycles and groups alive until the fixture object itself is
    // destroyed, which is after TearDown.
    void startCycle(const QSharedPointer<CycleStreamDevice> &cycle) override { cycles << cycle; }
    void playWindowGroup(const QSharedPointer<WindowGroup> &group) override { groups << group; }

    QList<Play> plays;
    QList<QSharedPointer<CycleStreamDevice>> cycles;
    QList<QSharedPointer<WindowGroup>> groups;
};

// One call adds one entry to each of the three lists, so the same index in all of them belongs to
// one message. No dialog opens, so no test waits for a click.
class RecordingPresenter : public QMediaListMessagePresenter
{
public:
    void showProblem(QWidget *parent, const QString &title, const QString &text) override
    {
        parents << parent;
        titles << title;
        texts << text;
    }
    QList<QWidget *> parents;
    QStringList titles;
    QStringList texts;
};

// Takes the preference events in place of the fast task thread.
class PreferencesRecorder : public QObject
{
public:
    // A copy of the event's values, needed because Qt deletes a posted event once it has been
    // delivered. The mask tells which of the other fields the sender meant to change.
    struct Stored {
        int mask = 0;
        int viewMode = -1;
        int itemSize = -1;
        QList<int> areaSizes;
        QString startupItems;
    };
    QList<Stored> events;

protected:
    void customEvent(QEvent *event) override
    {
        // The type has to be checked before the cast below, since static_cast would accept any
        // other custom event just as well.
        if (int(event->type()) != QUserEvent::DatabasePreferences)
            return;
        auto *preferences = static_cast<QDatabasePreferencesEvent *>(event);
        // The values are matched by position, so their order must follow the fields of Stored. A
        // swapped viewMode and itemSize would still compile.
        events << Stored{preferences->changeMask, preferences->streamListViewMode, preferences->streamListItemSize,
                         preferences->areaSizes, preferences->startupItems.toString()};
    }
};

class SelectorFixture : public ModelsTest::MediaFixture
{
protected:
    void SetUp() override
    {
        ModelsTest::MediaFixture::SetUp();
        // The current preferences are kept and replaced with a new object, so that settings
        // changed by one test do not reach the next.
        savedPreferences = getPreferences();
        preferences = Preferences::create();
        setPreferences(preferences);
    }
    void TearDown() override
    {
        // The controller goes first because it uses the window, the models and the recorders; the
        // window goes before the models it was built on. The preferences are put back after that,
        // when nothing here reads them any more.
        controller.reset();
        window.reset();
        models.reset();
        setPreferences(savedPreferences);
        ModelsTest::MediaFixture::TearDown();
    }

    // Fills the models as the start-up does; 'allSources' false gives "All" one source only.
    void fillModels(bool allSources = true)
    {
        // Assigning a new set destroys the old one, so a window and controller from an earlier
        // start() must already be gone.
        models = std::make_unique<QApplicationGUIModels>();
        for (const CategoryRow &row : kCategories) {
            // Created with new and never deleted here, because appendRow() hands the item to the
            // model.
            auto *item = new QStandardItem(QString::fromLatin1(row.text));
            item->setData(row.mask, QMediaStreamItem::TypeRole);
            models->getCategoryModel()->appendRow(item);
        }
        QStandardItemModel *media = models->getMediaModel();
        media->appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
        if (allSources) {
            GUIModelController::appendMapImages(media, maps);
            GUIModelController::appendWindowGroups(media, groups);
            GUIModelController::appendCycles(media, cycles);
            GUIModelController::appendMosaics(media, mosaics);
            GUIModelController::appendNamedDevices(media, devices);
        } else {
            GUIModelController::appendNamedDevice(media, cameraB);
        }
        // Sorted once after the last append, as appended rows land at the end. Tests that speak of
        // the first source rely on this order.
        media->sort(0, Qt::AscendingOrder);
    }

    void start(bool allSources = true)
    {
        fillModels(allSources);
        window = std::make_unique<QWindowMain>(models.get(), QStringLiteral("Talvenor-viewer"), false);
        controller = std::make_unique<QMediaSelectorViewController>();
        // The recorders are in place before init(), so whatever the controller plays, shows or
        // stores while it starts is recorded too.
        controller->setPlayTarget(&target);
        controller->setMessagePresenter(&presenter);
        controller->setPreferencesReceiver(&stored);
        controller->init(window->getMediaSelectorView(), window.get(), models.get());
    }

    QCompactCategorizedListView *list() const { return window->getMediaSelectorView()->getListView(); }
    // Asked for anew on each call: a Qt view gets a new selection model when its model is set, so
    // a pointer kept from before init() would belong to the old one. These helpers need start() to
    // have run.
    QItemSelectionModel *categorySelection() const { return list()->getCategoryView()->selectionModel(); }
    QItemSelectionModel *sourceSelection() const { return list()->getServerView()->selectionModel(); }
    QItemSelectionModel *viewSelection() const { return list()->getDataView()->selectionModel(); }

    // Goes from the proxy row to the source index and from there to the item. A row that does not
    // exist, or an item of another class, gives null.
    QMediaStreamItem *itemOf(const QAbstractProxyModel *proxy, int row) const
    {
        return dynamic_cast<QMediaStreamItem *>(
            models->getMediaModel()->itemFromIndex(proxy->mapToSource(proxy->index(row, 0))));
    }
    // Returns the first match among the proxy's top rows, or an invalid index if there is none.
    // The index belongs to the proxy and should be used before the filter changes.
    template <typename Match> QModelIndex find(const QAbstractProxyModel *proxy, Match match) const
    {
        for (int row = 0; row < proxy->rowCount(); ++row) {
            if (QMediaStreamItem *item = itemOf(proxy, row); item && match(item))
                return proxy->index(row, 0);
        }
        return {};
    }
    QModelIndex sourceRowOf(const QString &text) const
    {
        // "CamA" finds "CamA" and "CamA (TableBrand)" but not "CamAB", because the bracket has to
        // follow the name directly.
        return find(controller->getMediaCategoryProxyModel(), [&](QMediaStreamItem *item) {
            // Devices show their brand after the name.
            return item->text() == text || item->text().startsWith(text + QStringLiteral(" ("));
        });
    }
    QModelIndex viewRowOf(const QSharedPointer<NamedStreamDevice> &stream) const
    {
        // Compares the shared pointers, so an equal id on another object is no match.
        return find(controller->getStreamFilterProxyModel(),
                    [&](QMediaStreamItem *item) { return item->getNamedStreamDevice() == stream; });
    }
    template <typename Match> QModelIndex viewRowWhere(Match match) const
    {
        return find(controller->getStreamFilterProxyModel(), match);
    }
    QStringList sourceTexts() const
    {
        QStringList texts;
        auto *proxy = controller->getMediaCategoryProxyModel();
        for (int row = 0; row < proxy->rowCount(); ++row)
            texts << proxy->index(row, 0).data().toString();
        return texts;
    }
    // Shows every entry of the view list: all leaves, no source filter.
    void showAllInViewList()
    {
        // Has to come first: selecting a category sets the masks itself and would overwrite the
        // wider mask set below.
        controller->selectCategory(0);
        auto *streams = controller->getStreamFilterProxyModel();
        streams->setCategoryMask(-1);
        // The pattern "." matches any text with at least one character, so entries pass by their
        // text and not by a chosen source.
        streams->setFilterRegExp(QRegularExpression(QStringLiteral(".")));
    }
    void selectInView(const QModelIndexList &indexes)
    {
        viewSelection()->clearSelection();
        // Added one at a time, so the entries become selected in the order given, which matters to
        // actions that work on the last one.
        for (const QModelIndex &index : indexes)
            viewSelection()->select(index, QItemSelectionModel::Select);
    }
    void selectSources(const QModelIndexList &indexes)
    {
        sourceSelection()->clearSelection();
        for (const QModelIndex &index : indexes)
            sourceSelection()->select(index, QItemSelectionModel::Select);
    }
    QStringList startupItemsStored() const
    {
        QStringList items;
        for (const auto &event : stored.events) {
            // Compares the whole mask, so an event that changed other settings along with the
            // start-up items is not counted.
            if (event.mask == QDatabasePreferencesEvent::ChangeStartupItems)
                items << event.startupItems;
        }
        return items;
    }

    QSharedPointer<Preferences> preferences;
    QSharedPointer<Preferences> savedPreferences;
    std::unique_ptr<QApplicationGUIModels> models;
    std::unique_ptr<QWindowMain> window;
    RecordingTarget target;
    RecordingPresenter presenter;
    PreferencesRecorder stored;
    // Declared last and therefore destroyed first, ahead of the recorders it points to, should
    // TearDown not have done so already.
    std::unique_ptr<QMediaSelectorViewController> controller;
};

} // namespace SelectorTest
