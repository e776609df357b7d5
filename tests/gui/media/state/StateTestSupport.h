#pragma once
// The media item manager on a real main window (offscreen) with its grids 0
// and 1, an acquisition pool of the test's own, fakes of the search
// services, a presenter that answers the manager's dialogs, and a receiver
// that records what the control bar controller would get.

#include "ManagerFixture.h"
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
    return MediaTest::waitUntil(condition, timeoutMs);
}

using MediaTest::deadStream;

class ManagerFixture : public ::testing::Test, protected MediaTest::ManagerWindow
{
protected:
    void SetUp() override
    {
        QApplicationGUIManagers::setSearchModeServices(&searchMode);
        QApplicationGUIManagers::setSearchEventServices(&searchEvents);
        openManagerWindow(QSize(MediaTest::ManagerWindowWidth, MediaTest::ManagerWindowHeight), [this] {
            manager->setPresenter(&presenter);
            beforeInit();
        });
    }
    void TearDown() override
    {
        closeManagerWindow();
        QApplicationGUIManagers::setSearchEventServices(nullptr);
        QApplicationGUIManagers::setSearchModeServices(nullptr);
    }
    // Before init: preferences the manager reads there.
    virtual void beforeInit() {}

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
    MediaTest::SearchModeFake searchMode;
    MediaTest::SearchEventsFake searchEvents;
    RecordingPresenter presenter;
};

} // namespace StateTest
