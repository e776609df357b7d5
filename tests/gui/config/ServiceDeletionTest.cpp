// "Remove" under the services tree: the servers imported from the selected
// service go one by one, then the service's row, its list row and its entry
// in the program-wide list; a failing step keeps the service and says why.
#include "DeletionFixture.h"

#include "gui/models/QServiceInfosItem.h"
#include "model/ServiceInfos.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace
{

using ConfigTest::DeletionTest;
using ConfigTest::FailInstanceStep;

// Records the values of every progress dialog shown while it lives.
class ProgressRecorder : public QObject
{
public:
    // A filter on the application sees the events of its widgets, so a dialog that opens and
    // closes inside a single click is caught without the test holding a pointer to it.
    ProgressRecorder() { qApp->installEventFilter(this); }
    ~ProgressRecorder() override { qApp->removeEventFilter(this); }
    QList<int> values;
    QStringList labels;

protected:
    // The result is false on every path, so the recorder only watches and each event still reaches
    // its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *dialog = qobject_cast<QProgressDialog *>(watched);
        QProgressBar *bar = dialog ? dialog->findChild<QProgressBar *>() : nullptr;
        // A dialog can be shown more than once. Without this list its bar would be connected again
        // and each later value recorded twice.
        if (bar && !m_seen.contains(bar)) {
            m_seen << bar;
            labels << dialog->labelText();
            // The value at the moment of showing is noted before the signal is connected, so the
            // first entry is the starting value and not the first change.
            values << bar->value();
            connect(bar, &QProgressBar::valueChanged, this, [this](int value) { values << value; });
        }
        return false;
    }

private:
    QList<QProgressBar *> m_seen;
};

// Puts two services and their servers into the database, the program-wide lists and the GUI
// models, as the removal has to keep all of these in step. A test opens the dialog, selects a
// service by host name, clicks the remove button, and then reads every place back through the
// helpers below. The devices "Front door" and "Yard" in the expected lists come from the base
// fixture and belong to neither service.
class ServiceDeletionTest : public DeletionTest
{
protected:
    void SetUp() override
    {
        DeletionTest::SetUp();
        // A fatal failure in the base class only ends that function, so it has to be asked for
        // here before the services are built on top.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(buildServices());
    }
    void TearDown() override
    {
        // The list is program-wide and would carry over into the next test. It may be null when
        // the set-up stopped before the list was handed over.
        if (const QSharedPointer<ServiceInfosList> &list = getServiceInfosList())
            list->clearAll();
        DeletionTest::TearDown();
    }

    // Two services; the first lists the servers Alpha and Beta (consecutive
    // rows) and shares its id with a camera; the second lists Gamma.
    void buildServices()
    {
        DatabaseInstance instance(QStringLiteral("test_services"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        auto list = ServiceInfosList::create();
        for (QSharedPointer<ServiceInfos> *service : {&first, &second}) {
            *service = ServiceInfos::create();
            (*service)->setCategory(1);
            (*service)->setHostname(service == &first ? QStringLiteral("first.example") : QStringLiteral("second"));
            // Each service is stored before its servers are made, because they take over its id
            // below.
            ASSERT_TRUE(db->saveService(*service, false));
            list->append(*service);
        }
        setServiceInfosList(list);
        // Puts one device in every place the removal has to clear: database, stream table,
        // program-wide list, media model and the service itself. The checks inside are not fatal
        // ones, as those need a function that returns nothing.
        const auto server = [&](const QString &name, int category, const QSharedPointer<ServiceInfos> &service) {
            QSharedPointer<NamedDevice> device =
                makeDevice(0, category, category == 1 ? ConfigTest::kServerProduct : ConfigTest::kActiCamera, name);
            device->setServiceId(service->getId());
            EXPECT_TRUE(db->saveDevice(device, false));
            storedStream(db, device, name + QStringLiteral(" stream"), 1);
            getNamedDeviceList()->append(device);
            GUIModelController::appendNamedDevice(models.getMediaModel(), device);
            service->addDevice(device);
            return device;
        };
        alpha = server(QStringLiteral("Alpha"), 1, first);
        beta = server(QStringLiteral("Beta"), 1, first);
        // Carries the id of the first service but has category 2 instead of 1. It must stay when
        // that service's servers go, so the id alone does not decide.
        camera = server(QStringLiteral("Delta camera"), 2, first);
        gamma = server(QStringLiteral("Gamma"), 1, second);
        db->close();
        // Sorting puts Alpha directly before Beta. When Alpha's row goes, Beta moves up into its
        // place, where a walk that simply stepped on would miss it.
        models.getMediaModel()->sort(0, Qt::AscendingOrder);
        GUIModelController::appendServices(models.getServiceInfosModel(), list);
    }

    // Expects the dialog to be open. The old selection is cleared first, so exactly the wanted row
    // is selected. A missing host name is a fatal failure, which callers must pass on with
    // ASSERT_NO_FATAL_FAILURE or they would click with nothing selected.
    void selectService(const QSharedPointer<ServiceInfos> &service)
    {
        QTreeView *view = page()->importedServicesView();
        QAbstractItemModel *model = view->model();
        view->selectionModel()->clearSelection();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data().toString() == service->getHostname()) {
                view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
                return;
            }
        }
        FAIL() << "no row for " << service->getHostname().toStdString();
    }
    QStringList serviceRows() const
    {
        QStringList out;
        QStandardItemModel *services = const_cast<QApplicationGUIModels &>(models).getServiceInfosModel();
        for (int row = 0; row < services->rowCount(); ++row)
            if (auto *item = dynamic_cast<QServiceInfosItem *>(services->item(row, 0)))
                out << item->getServiceInfos()->getHostname();
        return out;
    }
    // Ordered by id, so the services appear in the order they were saved: first.example|second.
    QString storedServices() const
    {
        return rows(QStringLiteral("SELECT hostname FROM service ORDER BY id")).join('|');
    }
    QString storedDevices() const { return rows(QStringLiteral("SELECT name FROM device ORDER BY name")).join('|'); }
    // Sorted by name, so the expected lists do not depend on the order in which devices were
    // added.
    static QStringList listedDevices()
    {
        QStringList out;
        for (const QSharedPointer<NamedDevice> &device : *getNamedDeviceList())
            out << device->getName();
        out.sort();
        return out;
    }

    QSharedPointer<ServiceInfos> first;
    QSharedPointer<ServiceInfos> second;
    QSharedPointer<NamedDevice> alpha;
    QSharedPointer<NamedDevice> beta;
    QSharedPointer<NamedDevice> camera;
    QSharedPointer<NamedDevice> gamma;
};

TEST_F(ServiceDeletionTest, WithoutASelectedServiceNothingIsDeleted)
{
    open();
    TvTest::ModalBoxFixture boxes;
    ProgressRecorder progress;
    page()->importedServicesView()->selectionModel()->clearSelection();

    page()->removeServiceButton()->click();

    EXPECT_TRUE(messages(boxes).isEmpty());
    EXPECT_EQ(storedServices(), QStringLiteral("first.example|second"));
    EXPECT_EQ(storedDevices(), QStringLiteral("Alpha|Beta|Delta camera|Front door|Gamma|Yard"));
    EXPECT_EQ(serviceRows().size(), 2);
    // The progress dialog still comes up once without a selection, under its import label, and the
    // page still changes to PageAddDevice.
    EXPECT_EQ(progress.labels, QStringList({"Importing devices and streams..."}));
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageAddDevice);
}

TEST_F(ServiceDeletionTest, ItsImportedServersGoThenTheServiceItsRowAndItsListEntry)
{
    open();
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(selectService(first));
    // The id is read before the removal, for the query afterwards that shows the stream went along
    // with its server.
    const uint32_t alphaStream = alpha->getStreams()->first()->getId();

    page()->removeServiceButton()->click();

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    // Both consecutive servers go; the camera of the same id and the other service's server stay.
    EXPECT_EQ(storedDevices(), QStringLiteral("Delta camera|Front door|Gamma|Yard"));
    EXPECT_EQ(listedDevices(), QStringList({"Delta camera", "Front door", "Gamma", "Yard"}));
    EXPECT_FALSE(treeHas(QStringLiteral("Alpha")));
    EXPECT_FALSE(treeHas(QStringLiteral("Beta")));
    EXPECT_TRUE(treeHas(QStringLiteral("Gamma")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device_stream WHERE id = %1").arg(alphaStream)), "0");
    EXPECT_EQ(storedServices(), QStringLiteral("second"));
    EXPECT_EQ(serviceRows(), QStringList({"second"}));
    ASSERT_EQ(getServiceInfosList()->size(), 1);
    EXPECT_EQ(getServiceInfosList()->first(), second);
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageAddDevice);
}

TEST_F(ServiceDeletionTest, AServerThatCannotBeDeletedKeepsTheServiceAndShowsTheDeletionsMessage)
{
    open();
    TvTest::ModalBoxFixture boxes;
    {
        // The block ends the test's own use of the database file before the dialog starts to
        // delete.
        TvTest::SqliteFile file(databasePath());
        // The trigger aborts the delete for Alpha's id only, so the statement fails in the
        // database itself while Beta can still be deleted.
        ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON device WHEN old.id = %1 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(alpha->getId())));
    }
    ASSERT_NO_FATAL_FAILURE(selectService(first));

    page()->removeServiceButton()->click();

    EXPECT_EQ(messages(boxes), QStringList({"Cannot delete device from the database."}));
    // The walk went on: the next server is deleted, the refused one and the service stay.
    EXPECT_EQ(storedDevices(), QStringLiteral("Alpha|Delta camera|Front door|Gamma|Yard"));
    EXPECT_TRUE(treeHas(QStringLiteral("Alpha")));
    EXPECT_FALSE(treeHas(QStringLiteral("Beta")));
    EXPECT_EQ(storedServices(), QStringLiteral("first.example|second"));
    EXPECT_EQ(serviceRows().size(), 2);
    EXPECT_EQ(getServiceInfosList()->size(), 2);
}

// The service's own step failing: its database row, its list row and its
// program-wide entry stay, with a message (its servers went before it).
TEST_F(ServiceDeletionTest, AFailingServiceStepKeepsTheServiceWithItsMessage)
{
    open();
    TvTest::ModalBoxFixture boxes;
    FailInstanceStep hook;
    // The hook is a local object that the manager now points to, so it must be taken out again
    // before the test ends.
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hook);
    struct Case {
        const char *name;
        bool trigger;
        // None in the trigger case, where the database itself refuses. The other cases fail
        // through the hook.
        FailInstanceStep::Step step;
        QString message;
    };
    const Case cases[] = {
        {"delete statement", true, FailInstanceStep::None, QStringLiteral("Cannot update database.")},
        {"begin", false, FailInstanceStep::Begin, QStringLiteral("Cannot update database.")},
        {"commit", false, FailInstanceStep::Commit, QStringLiteral("Cannot update database.")},
        {"open", false, FailInstanceStep::Open, QStringLiteral("Cannot open the database.")},
    };
    // Limits the failure to the connection of the service's own step. The servers are deleted
    // without trouble, so Alpha and Beta are already missing in the device check of each round.
    hook.instance = QStringLiteral("config_deleteservice");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        if (c.trigger) {
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON service "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        }
        // Has to be set anew in each round, because the hook falls back to None once its failure
        // has happened. The check after the click relies on this.
        hook.step = c.step;
        // The first round takes the two servers with it. Later rounds find the service kept but
        // without servers, and so test its own step alone.
        ASSERT_NO_FATAL_FAILURE(selectService(first));

        page()->removeServiceButton()->click();

        EXPECT_EQ(messages(boxes), QStringList({c.message}));
        EXPECT_EQ(hook.step, FailInstanceStep::None) << "the failure was reached";
        EXPECT_EQ(storedServices(), QStringLiteral("first.example|second"));
        EXPECT_EQ(serviceRows().size(), 2);
        EXPECT_EQ(getServiceInfosList()->size(), 2);
        EXPECT_EQ(storedDevices(), QStringLiteral("Delta camera|Front door|Gamma|Yard"));
        // Were the trigger left in place, it would also refuse the final removal, which has to
        // succeed.
        if (c.trigger) {
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("DROP TRIGGER refuse")));
        }
    }
    DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);

    // Without a failure the kept service goes at once: no server of it is left.
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(selectService(first));
    page()->removeServiceButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(storedServices(), QStringLiteral("second"));
}

// The servers were the shared media model's last rows: the progress reads 100
// once none is left, where a division by the row count would crash.
TEST_F(ServiceDeletionTest, ProgressIsAHundredOnceNoRowIsLeft)
{
    QStandardItemModel *media = models.getMediaModel();
    // Only Alpha and Beta get a row again, so the model goes from two rows to none during the
    // removal. The other devices stay in the database and the program-wide list.
    media->removeRows(0, media->rowCount());
    GUIModelController::appendNamedDevice(media, alpha);
    GUIModelController::appendNamedDevice(media, beta);
    open();
    TvTest::ModalBoxFixture boxes;
    ProgressRecorder progress;
    ASSERT_NO_FATAL_FAILURE(selectService(first));

    page()->removeServiceButton()->click();

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(media->rowCount(), 0);
    // Fatal, because first() on an empty list is not allowed.
    ASSERT_FALSE(progress.values.isEmpty());
    // The recorder notes the bar as it is shown, so this is the starting value. The 100 may come
    // anywhere after it.
    EXPECT_EQ(progress.values.first(), 0);
    EXPECT_TRUE(progress.values.contains(100));
    EXPECT_EQ(storedServices(), QStringLiteral("second"));
}

using ServiceDeletionSessionTest = ConfigTest::WithUserSession<ServiceDeletionTest>;

TEST_F(ServiceDeletionSessionTest, NoStatementRunsAndTheConfigurationIsUploadedOnce)
{
    open();
    // Taken after open(), so that whatever opening the dialog does to the file does not count as a
    // change.
    const QByteArray hashBefore = TvTest::fileHash(databasePath());
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(selectService(first));

    page()->removeServiceButton()->click();

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    // Two servers and a service go, yet there is one upload for the whole removal and not one for
    // each step.
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(TvTest::fileHash(databasePath()), hashBefore) << "no statement ran";
    EXPECT_EQ(listedDevices(), QStringList({"Delta camera", "Front door", "Gamma", "Yard"}));
    EXPECT_EQ(serviceRows(), QStringList({"second"}));
    EXPECT_EQ(getServiceInfosList()->size(), 1);
}

// Fault: a refused upload after the service's own step had failed showed only
// that step's message. Both are named, the refusal on a line of its own.
TEST_F(ServiceDeletionSessionTest, ARefusedUploadAfterAFailedServiceStepIsNamedOnItsOwnLine)
{
    open();
    TvTest::ModalBoxFixture boxes;
    FailInstanceStep hook;
    hook.instance = QStringLiteral("config_deleteservice");
    hook.step = FailInstanceStep::Open;
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hook);
    // The server answers the finalize request with status 500, so the upload is attempted and then
    // refused.
    ASSERT_TRUE(server->script(UserSessionServiceController::FinalizePath, 500));
    ASSERT_NO_FATAL_FAILURE(selectService(first));

    page()->removeServiceButton()->click();

    DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);
    EXPECT_EQ(messages(boxes),
              QStringList({QStringLiteral("Cannot open the database.\n") + ConfigTest::kUploadRefused}));
    // The failed service step does not hold back the upload, because the two servers had already
    // gone.
    EXPECT_EQ(uploads(), 1) << "the servers deleted went up";
    EXPECT_EQ(serviceRows().size(), 2);
    // The refusal does not bring the servers back: Alpha and Beta stay out of the list while the
    // service keeps its row.
    EXPECT_EQ(listedDevices(), QStringList({"Delta camera", "Front door", "Gamma", "Yard"}));
}

} // namespace
