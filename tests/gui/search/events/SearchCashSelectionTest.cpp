// Cash-register results selected in the shown result list, end to end: the
// cash search and each detail come from the fake recording server, whose
// detail route answers per event id (a late answer, a server error, an answer
// of another type, an empty list among them). Only the selected result's
// answer is shown.

#include "SearchPeerBench.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"

#include <QAbstractProxyModel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

using namespace SearchPeerTest;

namespace
{

class SearchCashSelection : public SearchPeerBench
{
protected:
    void SetUp() override
    {
        SearchPeerBench::SetUp();
        if (HasFatalFailure())
            return;
        for (QTextEdit *edit : view->findChildren<QTextEdit *>())
            if (edit->isReadOnly())
                details = edit;
        ASSERT_NE(details, nullptr);
        serveCashEvents();
        searchInMode(3);
        ASSERT_EQ(results->rowCount(), int(std::size(kCash)));
    }
    void select(int id)
    {
        const int row = cashRow(id);
        ASSERT_GE(row, 0) << id;
        selectRow(row);
    }
    // The detail requests the fake received, as "id/type" items.
    std::vector<std::string> asked() const
    {
        std::vector<std::string> out;
        for (const auto &request : peer->requestsTo(kCashShowPath))
            out.push_back(request.query);
        return out;
    }

    QTextEdit *details = nullptr;
};

TEST_F(SearchCashSelection, EachSelectionAsksItsEventAndShowsTheAnswersText)
{
    struct Case {
        int id;
        const char *query;
        const char *firstLine;
        bool ticket; // the answer's type is a ticket: its total shows
    };
    const Case cases[] = {
        {1, "event_id=1&type_event=2", "Drawer one", false},
        {2, "event_id=2&type_event=3", "Ticket two", true},
        {5, "event_id=5&type_event=2", "Ticket as drawer", true},
        {1, "event_id=1&type_event=2", "Drawer one", false},
    };
    QtMessageCapture log;
    size_t requests = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        select(c.id);
        ASSERT_EQ(asked().size(), ++requests);
        EXPECT_EQ(asked().back(), c.query);
        EXPECT_EQ(details->toPlainText().section(QLatin1Char('\n'), 0, 0), QLatin1String(c.firstLine));
        EXPECT_EQ(details->toPlainText().contains(QStringLiteral("Total:")), c.ticket);
    }
    // The same result once more, after the selection was cleared: asked again.
    clearSelection();
    select(1);
    EXPECT_EQ(asked().size(), requests + 1);
    // The server is configured with a password: no line carries it.
    for (const auto &m : log.messages())
        EXPECT_FALSE(m.second.contains(QLatin1String(TvTest::Secrets::ServerPassword))) << m.second.toStdString();
}

TEST_F(SearchCashSelection, AFailedOrEmptyAnswerKeepsThePreviousText)
{
    select(2);
    const QString shown = details->toPlainText();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Ticket two\n")));
    QtMessageCapture log;
    select(4);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 1);
    EXPECT_EQ(details->toPlainText(), shown);
    select(6);
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] No cash event detail retrieved")), 1);
    EXPECT_EQ(details->toPlainText(), shown);
    EXPECT_EQ(asked().size(), 3u);
}

TEST_F(SearchCashSelection, ANewerSelectionWinsOverALateAnswerWhichTheClientLeaves)
{
    // The late event selected, then another before its answer.
    bool newerDone = false;
    QTimer::singleShot(300, details, [&] {
        select(1);
        newerDone = true;
    });
    select(3);
    ASSERT_TRUE(waitUntil([&] { return newerDone; }, 5000));
    EXPECT_TRUE(details->toPlainText().startsWith(QStringLiteral("Drawer one\n")))
        << details->toPlainText().toStdString();
    // The late request was closed by the client before its second was over.
    std::vector<DeviceTest::LoggedRequest> requests;
    ASSERT_TRUE(waitUntil([&] {
        requests = peer->requestsTo(kCashShowPath);
        return requests.size() == 2 && requests[0].endedMs != -1;
    }));
    EXPECT_EQ(requests[0].query, "event_id=3&type_event=2");
    EXPECT_LT(requests[0].endedMs - requests[0].receivedMs, 1000);
    // Later events change nothing: the late text never shows.
    QTest::qWait(1200);
    EXPECT_TRUE(details->toPlainText().startsWith(QStringLiteral("Drawer one\n")));
}

// A click as the operator makes it, press and release, on a result of the
// shown view (the table, or the thumbnail list of the details mode) asks the
// server once: the current row changes before the selection, and that one
// change activates the result once.
TEST_F(SearchCashSelection, OneClickAsksOnceInEitherView)
{
    struct Case {
        const char *name;
        QAction *mode;
        QAbstractItemView *shown;
    };
    const Case cases[] = {
        {"table", view->getTableViewAction(), view->getEventListView()->getTreeView()},
        {"details list", view->getDetailsViewAction(), view->getEventListView()->getListView()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.mode->trigger();
        drain();
        ASSERT_TRUE(c.shown->isVisible());
        for (const int id : {1, 2, 1}) {
            SCOPED_TRACE(id);
            const size_t before = asked().size();
            clickRow(c.shown, cashRow(id));
            QTest::qWait(50);
            EXPECT_EQ(asked().size(), before + 1);
            EXPECT_EQ(asked().back(), SearchCashRoutes::detailQuery(kCash[id - 1]));
        }
    }
}

// A row made current without the mouse (the keys, or code setting the
// current row) is activated by the first click on it, once; a row made current
// by the click's own press still is not activated again by its release.
TEST_F(SearchCashSelection, TheFirstClickOnARowMadeCurrentWithoutTheMouseAsksOnce)
{
    view->getDetailsViewAction()->trigger();
    drain();
    QSearchEventListListView *list = view->getEventListView()->getListView();
    ASSERT_TRUE(list->isVisible());
    auto *proxy = qobject_cast<QAbstractProxyModel *>(list->model());
    ASSERT_NE(proxy, nullptr);
    const auto idAt = [&](const QModelIndex &index) {
        for (const auto &route : kCash)
            if (cashRow(route.id) == proxy->mapToSource(index).row())
                return route.id;
        return -1;
    };
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"keyboard", [&] { QTest::keyClick(list, Qt::Key_Up); }},
        {"program", [&] { list->setCurrentIndex(proxy->mapFromSource(results->index(cashRow(5), 0))); }},
    };
    for (const auto &[name, makeCurrent] : ways) {
        SCOPED_TRACE(name);
        clickRow(list, cashRow(1));
        QTest::qWait(50);
        size_t before = asked().size();
        makeCurrent();
        QTest::qWait(50);
        const int id = idAt(list->currentIndex());
        ASSERT_TRUE(id == 2 || id == 5) << id;
        ASSERT_EQ(asked().size(), before + 1) << "the current change activates the row";
        before = asked().size();
        clickRow(list, cashRow(id));
        QTest::qWait(50);
        ASSERT_EQ(asked().size(), before + 1) << "the click on the current row";
        EXPECT_EQ(asked().back(), SearchCashRoutes::detailQuery(kCash[id - 1]));
        // The press of the next click makes its row current: one request.
        before = asked().size();
        clickRow(list, cashRow(1));
        QTest::qWait(50);
        EXPECT_EQ(asked().size(), before + 1);
    }
}

// While the late event's answer is awaited, the selection is cleared, or moves
// to a result whose server is no longer configured (nothing to ask): the late
// answer never shows.
TEST_F(SearchCashSelection, AClearedOrChangedSelectionNeverShowsALateAnswer)
{
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"cleared", [&] { panel->clearSelection(); }},
        {"moved to a removed server's result",
         [&] {
             setNamedDeviceList(NamedDeviceList::create());
             select(1);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        const std::function<void()> &meanwhile = c.second;
        select(2);
        const QString shown = details->toPlainText();
        ASSERT_TRUE(shown.startsWith(QStringLiteral("Ticket two\n")));
        const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
        bool done = false;
        QTimer::singleShot(300, details, [&] {
            meanwhile();
            done = true;
        });
        select(3);
        ASSERT_TRUE(waitUntil([&] { return done; }, 5000));
        QTest::qWait(1200);
        EXPECT_EQ(details->toPlainText().toStdString(), shown.toStdString());
        setNamedDeviceList(devices);
        clearSelection();
    }
}

} // namespace
