// The member-list pages during a user session, against the user-session server
// of the tests: no statement on the local database, new identifiers from the
// program-wide lists, one upload per successful change, the progress bar's
// values, and a failing upload.
#include "MemberPagesFixture.h"
#include "SessionScope.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/services/UserSessionServiceController.h"
#include "gui/models/QMediaStreamItem.h"
#include "support/QError.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/system/HttpConnector.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace
{

using ConfigTest::MemberPagesTest;

// One server runs for the whole suite and is reset before each test, so upload counts start from
// zero every time. The session and the HTTP connector, by contrast, are set up and undone around
// each test.
class MemberPagesSessionTest : public MemberPagesTest
{
protected:
    static void SetUpTestSuite()
    {
        // The result of start() is kept and asserted in SetUp(), so a server that did not start
        // fails each test before it opens a session.
        server = new TvTest::UserSessionPeer();
        serverStarted = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        MemberPagesTest::SetUp();
        ASSERT_TRUE(serverStarted);
        ASSERT_TRUE(server->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Read before install() so that TearDown() can put this same connector back as the
        // default.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        // The session starts before open(), so the dialog opens inside it. The hash comes last, so
        // whatever the steps before it wrote to the database is part of the baseline.
        session.emplace(server->port);
        open();
        hashBefore = TvTest::fileHash(databasePath());
    }
    void TearDown() override
    {
        // Undone in reverse: the base fixture goes first, while the session still exists, then the
        // session, and the previous connector returns last.
        MemberPagesTest::TearDown();
        session.reset();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }

    int uploads() const { return int(server->requestsTo(UserSessionServiceController::CreatePath).size()); }
    template <class T> static QString textOf(const QSharedPointer<T> &object)
    {
        return QMediaStreamItem(object).text();
    }

    // The values the page's progress bar took, and whether it is hidden again.
    struct Progress {
        // The spy records from construction on, so a Progress must exist before the click it
        // observes. QProgressBar emits valueChanged only when the value differs, so a value set
        // twice in a row appears once.
        explicit Progress(QConfigMediaCollectionPage *page)
            : bar(page->progressBar()), spy(bar, &QProgressBar::valueChanged)
        {
        }
        QList<int> values() const
        {
            QList<int> out;
            for (const QList<QVariant> &call : spy)
                out << call.value(0).toInt();
            return out;
        }
        // Must stay declared before spy: members are initialised in declaration order, and spy's
        // initialiser reads bar.
        QProgressBar *bar;
        QSignalSpy spy;
    };

    static TvTest::UserSessionPeer *server;
    static bool serverStarted;
    TkCore::IHttpConnector *previousConnector = nullptr;
    // Optional so that the session begins and ends at chosen points of SetUp() and TearDown()
    // rather than with the fixture object.
    std::optional<ConfigTest::SessionScope> session;
    QByteArray hashBefore;
};

TvTest::UserSessionPeer *MemberPagesSessionTest::server = nullptr;
bool MemberPagesSessionTest::serverStarted = false;

TEST_F(MemberPagesSessionTest, SaveSaveNewAndDeleteRunNoStatementAndUploadOnceEach)
{
    QConfigCycles *page = dialog->cyclesPage();
    QConfigCyclesController &cycles = controller->cyclesController();
    TvTest::ModalBoxFixture boxes;

    selectRow(page, QStringLiteral("Tour"));
    page->setName(QStringLiteral("Around"));
    {
        Progress progress(page);
        page->saveButton()->click();
        EXPECT_EQ(progress.values(), QList<int>({10, 20, 50, 100}));
        EXPECT_TRUE(progress.bar->isHidden());
    }
    EXPECT_TRUE(messages(boxes).isEmpty());
    EXPECT_EQ(tour->getName(), QStringLiteral("Around"));
    EXPECT_EQ(uploads(), 1);

    // New objects take the largest identifier of their list plus 1.
    const uint32_t largest = std::max(tour->getId(), night->getId());
    cycles.switchModeAddMedia();
    page->setName(QStringLiteral("Alpha"));
    ASSERT_NO_FATAL_FAILURE(selectMedia(page, {textOf(hall)}));
    page->appendItemsButton()->click();
    {
        Progress progress(page);
        page->createButton()->click();
        EXPECT_EQ(progress.values(), QList<int>({10, 20, 50, 100}));
        EXPECT_TRUE(progress.bar->isHidden());
    }
    EXPECT_TRUE(messages(boxes).isEmpty());
    // An ASSERT, because the next line dereferences the same lookup and would crash on a missing
    // cycle.
    ASSERT_TRUE(getCycleStreamDeviceList()->getById(largest + 1));
    EXPECT_EQ(getCycleStreamDeviceList()->getById(largest + 1)->getName(), QStringLiteral("Alpha"));
    EXPECT_EQ(uploads(), 2);

    selectRow(page, QStringLiteral("Night"));
    {
        Progress progress(page);
        page->removeButton()->click();
        // A delete reports fewer steps than a save: 10 and then straight to 100, without 20 and
        // 50.
        EXPECT_EQ(progress.values(), QList<int>({10, 100}));
        EXPECT_TRUE(progress.bar->isHidden());
    }
    EXPECT_TRUE(messages(boxes).isEmpty());
    EXPECT_FALSE(getCycleStreamDeviceList()->getById(night->getId()));
    EXPECT_EQ(uploads(), 3);
    // Compared once at the end, the hash covers the save, the creation and the delete together.
    EXPECT_EQ(TvTest::fileHash(databasePath()), hashBefore) << "no statement ran";
}

TEST_F(MemberPagesSessionTest, AnEmptyListNumbersFromOneOnEveryPage)
{
    // With no object left there is no largest identifier to add 1 to, so numbering has to start at
    // 1. The window group and the mosaic each get 1, as each list is numbered by itself.
    getWindowGroupList()->clearAll();
    getMosaicMediaList()->clear();
    QConfigWindowGroups *groups = dialog->windowGroupsPage();
    controller->windowGroupsController().switchModeAddMedia();
    groups->setName(QStringLiteral("Second wall"));
    groups->createButton()->click();
    ASSERT_EQ(getWindowGroupList()->size(), 1);
    EXPECT_EQ(getWindowGroupList()->first()->getId(), 1u);

    QConfigMosaics *mosaics = dialog->mosaicsPage();
    controller->mosaicsController().switchModeAddMedia();
    mosaics->setName(QStringLiteral("Second hall"));
    mosaics->createButton()->click();
    ASSERT_EQ(getMosaicMediaList()->size(), 1);
    EXPECT_EQ(getMosaicMediaList()->first()->getId(), 1u);
    EXPECT_EQ(uploads(), 2);
    EXPECT_EQ(TvTest::fileHash(databasePath()), hashBefore);
}

TEST_F(MemberPagesSessionTest, AFailingUploadShowsItsMessageAndADeleteThenFails)
{
    // Scripted once, yet both the save and the later delete get this answer; no success is
    // expected in between.
    ASSERT_TRUE(server->script(UserSessionServiceController::CreatePath, 500));
    QConfigCycles *page = dialog->cyclesPage();
    TvTest::ModalBoxFixture boxes;
    selectRow(page, QStringLiteral("Tour"));
    page->setName(QStringLiteral("Around"));
    {
        Progress progress(page);
        page->saveButton()->click();
        EXPECT_TRUE(progress.bar->isHidden());
    }
    EXPECT_EQ(messages(boxes), QStringList({"The configuration could not be saved on the user session server."}));
    EXPECT_EQ(tour->getName(), QStringLiteral("Around")) << "the saved values stay in memory";

    boxes.clear();
    QError error;
    QStandardItemModel *media = models.getMediaModel();
    QModelIndex nightRow;
    // Finds the row by the object it carries, not by its text. The dynamic_cast gives null for
    // rows that are not a QMediaStreamItem, and those are passed over.
    for (int row = 0; row < media->rowCount(); ++row)
        if (auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row, 0));
            item && item->getCycleStreamDevice() == night)
            nightRow = media->index(row, 0);
    ASSERT_TRUE(nightRow.isValid());
    // Called on the controller rather than through the button, so the failure comes back as the
    // return value and the error object instead of a message box.
    EXPECT_FALSE(controller->cyclesController().deleteCycleAt(nightRow, &error));
    EXPECT_EQ(error.message(), QStringLiteral("The configuration could not be saved on the user session server."));
    EXPECT_TRUE(page->progressBar()->isHidden());
}

TEST_F(MemberPagesSessionTest, AnEmptiedMosaicIsKeptDuringASession)
{
    hall->clearItems();
    QStandardItemModel *media = models.getMediaModel();
    QModelIndex hallRow;
    for (int row = 0; row < media->rowCount(); ++row)
        if (auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row, 0)); item && item->getMosaicMedia() == hall)
            hallRow = media->index(row, 0);
    QError error;
    // The call returns true without an error and yet removes nothing. Outside a session the same
    // call on an emptied mosaic deletes it, as MosaicsPageTest checks.
    EXPECT_TRUE(controller->mosaicsController().purgeEmptyMosaic(hallRow, &error));
    EXPECT_FALSE(error.hasError());
    EXPECT_EQ(getMosaicMediaList()->size(), 1);
    EXPECT_EQ(uploads(), 0);
}

} // namespace
