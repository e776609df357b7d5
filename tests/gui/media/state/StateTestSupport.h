#pragma once
// The media item manager on a real main window (offscreen) with its grids 0
// and 1, an acquisition pool of the test's own, fakes of the search
// services, a presenter that answers the manager's dialogs, and a receiver
// that records what the control bar controller would get.

#include "MediaTestSupport.h"
#include "gui/main/views/WindowMainSupport.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>

namespace StateTest
{

class FakeSearchMode : public ISearchModeServices
{
public:
    int getSearchMode() const override { return mode.load(); }
    std::atomic<int> mode{ModeNone};
};

// Records every call; the setters report a change as the real manager does.
class FakeSearchEvents : public ISearchEventServices
{
public:
    void startPlayTimer() override { calls << QStringLiteral("startPlayTimer"); }
    void resetSearch() override { calls << QStringLiteral("resetSearch"); }
    void refreshSearchStreams() override { calls << QStringLiteral("refreshSearchStreams"); }
    void scheduleStartEventSearch(int delayMs) override
    {
        calls << QStringLiteral("scheduleStartEventSearch(%1)").arg(delayMs);
    }
    void restartEventSearch(bool immediately) override
    {
        calls << QStringLiteral("restartEventSearch(%1)").arg(immediately);
    }
    void updateSearchEventAutoUpdate(bool forceStop) override
    {
        calls << QStringLiteral("updateSearchEventAutoUpdate(%1)").arg(forceStop);
    }
    void selectStream(const QSharedPointer<NamedStreamDevice> &stream, bool *changed) override
    {
        calls << QStringLiteral("selectStream");
        if (changed && stream != selected)
            *changed = true;
        selected = stream;
    }
    void deselectStream(bool *changed) override
    {
        calls << QStringLiteral("deselectStream");
        if (changed && selected)
            *changed = true;
        selected.reset();
    }
    void setArea(const TkCore::Block8 &, bool *) override { calls << QStringLiteral("setArea"); }
    void setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &streams, bool *changed) override
    {
        calls << QStringLiteral("setExcludedStreams");
        if (changed && streams != excluded)
            *changed = true;
        excluded = streams;
    }
    void selectEventAtDate(const QDateTime &date, bool *found) override
    {
        calls << QStringLiteral("selectEventAtDate");
        lastDate = date;
        if (found)
            *found = answerFound;
    }
    void clearSelectedSearchEvent() override { calls << QStringLiteral("clearSelectedSearchEvent"); }
    QObject *searchEventLiveReceiver() override { return &live; }

    QStringList calls;
    QSharedPointer<NamedStreamDevice> selected;
    QSharedPointer<MediaItemAtomicList> excluded;
    QDateTime lastDate;
    bool answerFound = true;
    QObject live;
};

// Answers the manager's dialogs: the destination chooser by a script, the
// critical boxes recorded.
class RecordingPresenter : public QMediaItemManagerPresenter
{
public:
    void showCritical(QWidget *parent, const QString &title, const QString &text) override
    {
        criticals << title + QStringLiteral(": ") + text;
        parents << parent;
    }
    bool execSelection(QItemSelectionDialog &dialog) override
    {
        ++selections;
        return answer ? answer(dialog) : false;
    }
    QStringList criticals;
    QList<QWidget *> parents;
    int selections = 0;
    std::function<bool(QItemSelectionDialog &)> answer;
};

// What reaches the control bar controller's receiver: event types in order,
// with the fields of the content information and signature states.
class ControlBarRecorder : public QObject
{
public:
    struct Content {
        QObject *view = nullptr;
        bool viewWasSet = false;
        TkCore::Timeval begin;
        TkCore::Timeval end;
        TkCore::Timeval duration;
        TkCore::String name;
        TkCore::String detail;
        bool changed = false;
        int mode = 0;
    };

    ControlBarRecorder() { setStreamCtrlViewControllerReceiver(this); }
    ~ControlBarRecorder() override
    {
        if (getStreamCtrlViewControllerReceiver() == this)
            setStreamCtrlViewControllerReceiver(nullptr);
    }

    QList<int> types;
    QList<Content> contents;
    QList<int> signatureStates;

protected:
    void customEvent(QEvent *event) override
    {
        takeHandedOverEvent(event);
        types << int(event->type());
        if (event->type() == QEvent::Type(QUserEvent::StreamUpdateContentInfos)) {
            auto *infos = static_cast<QStreamUpdateContentInfosEvent *>(event);
            Content content;
            content.view = infos->view.data();
            content.viewWasSet = !infos->view.isNull();
            content.begin = infos->begin;
            content.end = infos->end;
            content.duration = infos->duration;
            content.name = infos->name;
            content.detail = infos->detail;
            content.changed = infos->contentChanged;
            content.mode = infos->mode;
            contents << content;
        } else if (event->type() == QEvent::Type(QUserEvent::StreamUpdateSignatureState)) {
            signatureStates << static_cast<QStreamUpdateSignatureStateEvent *>(event)->state;
        }
    }
};

inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A video stream nobody answers (port 1): its acquisition fails and retries
// without a peer, which is all these tests need of it.
inline QSharedPointer<NamedStreamDevice> deadStream(uint32_t id)
{
    auto stream = MediaTest::makeStream(id, id, QStringLiteral("Stream %1").arg(id), 1);
    stream->setType(NamedStreamDevice::TypeVideo);
    return stream;
}

class ManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QApplicationGUIManagers::setSearchModeServices(&searchMode);
        QApplicationGUIManagers::setSearchEventServices(&searchEvents);
        window = WindowMainTest::makeWindow(&models);
        window->resize(1024, 768);
        window->show();
        window->setViewMode(ViewMode::Video);
        manager = std::make_unique<QMediaItemManager>();
        manager->setAcquisitionPool(&pool);
        manager->setPresenter(&presenter);
        beforeInit();
        manager->init(window.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (manager) {
            manager->getWindowControllers().clear();
            manager->stopAllGrids();
        }
        manager.reset();
        MediaTest::flushDeferredDeletes();
        pool.lock(QStringLiteral("Main"));
        pool.stopAll();
        pool.clear();
        pool.unlock(QStringLiteral("Main"));
        window.reset();
        MediaTest::flushDeferredDeletes();
        QApplicationGUIManagers::setSearchEventServices(nullptr);
        QApplicationGUIManagers::setSearchModeServices(nullptr);
    }
    // Before init: preferences the manager reads there.
    virtual void beforeInit() {}

    QMediaGridViewController *grid(int id) const { return manager->getGridController(id); }
    QStreamCtrlView *controlView() const { return window->getStreamCtrlView(); }

    // The stream ids grid 0 plays, in order.
    QList<uint32_t> playedStreams(int id = 0) const
    {
        QList<uint32_t> ids;
        if (const QSharedPointer<MediaItemAtomicList> items = manager->getMediaItems(id)) {
            for (const QSharedPointer<MediaItemAtomic> &item : *items)
                ids << (item && item->stream ? item->stream->getId() : 0u);
        }
        return ids;
    }

    WindowMainTest::WindowEnvironment environment;
    FakeSearchMode searchMode;
    FakeSearchEvents searchEvents;
    RecordingPresenter presenter;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    AcquisitionThreadPool pool;
    std::unique_ptr<QMediaItemManager> manager;
};

} // namespace StateTest
