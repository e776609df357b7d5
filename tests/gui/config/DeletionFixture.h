#pragma once
// The configuration of the member-list pages' tests with what a deletion on
// the devices page reaches besides: a program of the front camera shown in the
// mosaic and on the map, the map holding the camera and its video stream,
// device actions naming the camera and the streams, the camera's property
// rows and overview pictures in both folders.

#include "MemberPagesFixture.h"
#include "SessionScope.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/services/UserSessionServiceController.h"
#include "model/DeviceAction.h"
#include "model/NamedProgramDevice.h"
#include "support/QError.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/system/HttpConnector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>

#include <optional>
#include <string>

namespace ConfigTest
{

class DeletionTest : public MemberPagesTest
{
protected:
    void SetUp() override
    {
        MemberPagesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QDir().mkpath(getOverviewDirectory().absolutePath()));
        ASSERT_NO_FATAL_FAILURE(buildDeletionExtras());
    }
    void TearDown() override
    {
        if (const QSharedPointer<DeviceActionList> &actions = getDeviceActionList())
            actions->clear();
        MemberPagesTest::TearDown();
    }

    void buildDeletionExtras()
    {
        DatabaseInstance instance(QStringLiteral("test_extras"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        siren = NamedProgramDevice::create(front);
        siren->setName(QStringLiteral("Siren"));
        siren->setRemoteId(QStringLiteral("p1"));
        ASSERT_TRUE(db->saveProgram(siren, false));
        front->addProgram(siren);
        hall->addProgram(3, siren);
        ASSERT_TRUE(db->saveMosaicItems(hall));

        for (int kind = 0; kind < 3; ++kind) {
            auto item = MapImageItem::create();
            if (kind == 0)
                item->setStream(frontVideo);
            else if (kind == 1)
                item->setDevice(front);
            else
                item->setProgram(siren);
            map->addItem(item);
        }
        ASSERT_TRUE(db->saveMapImageItems(map));

        front->setProperty(QStringLiteral("device.global.product.brand"), QStringLiteral("ACTi"));
        ASSERT_TRUE(db->saveDeviceProperties(front->getId(), front->getDeviceProperties()));

        // The camera's own rule, rules playing its video stream, the yard's
        // stream and the camera, and a keyboard rule naming nothing of them
        // (keys the schema's own rules do not take).
        auto actions = DeviceActionList::create();
        const struct {
            int device;
            int type;
            int target;
            const char *key;
        } rules[] = {{int(front->getId()), DeviceAction::ActionStopVideo, -1, "1"},
                     {DeviceAction::NoDevice, DeviceAction::ActionPlayStream, int(frontVideo->getId()), "F6"},
                     {DeviceAction::NoDevice, DeviceAction::ActionPlayStream, int(yardVideo->getId()), "F7"},
                     {DeviceAction::NoDevice, DeviceAction::ActionPlayDevice, int(front->getId()), "F8"},
                     {DeviceAction::NoDevice, DeviceAction::ActionStopVideo, -1, "F9"}};
        for (const auto &rule : rules) {
            auto action = DeviceAction::create();
            action->setDeviceId(rule.device);
            action->setEventType(DeviceAction::EventTypeTrigger);
            action->setEventId(QString::fromLatin1(rule.key));
            action->setActionType(rule.type);
            action->setActionId(rule.target);
            ASSERT_TRUE(db->saveDeviceAction(action, false));
            actions->append(action);
        }
        setDeviceActionList(actions);
        db->close();

        // The program's row under the camera's row, as the tree shows it.
        QStandardItemModel *media = models.getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row) {
            auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row, 0));
            if (item && item->getNamedDevice() == front) {
                auto *child = new QMediaStreamItem(siren);
                child->setEditable(false);
                item->appendRow(child);
            }
        }
        for (const QSharedPointer<NamedStreamDevice> &stream : {frontVideo, frontAudio, yardVideo})
            ASSERT_NO_FATAL_FAILURE(writeOverviews(stream));
    }

    // The stream's overview pictures: the device folder's and the old flat one.
    static QStringList overviewPaths(const QSharedPointer<NamedStreamDevice> &stream)
    {
        return {ApplicationController::getPictureOverviewBasePath(stream),
                ApplicationController::getOldPictureOverviewPath(stream)};
    }
    static void writeOverviews(const QSharedPointer<NamedStreamDevice> &stream)
    {
        for (const QString &path : overviewPaths(stream)) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("jpeg");
        }
    }
    static QStringList existingOverviews(const QSharedPointer<NamedStreamDevice> &stream)
    {
        QStringList out;
        for (const QString &path : overviewPaths(stream))
            if (QFileInfo::exists(path))
                out << path;
        return out;
    }

    QString count(const QString &statement) const { return rows(statement).value(0); }

    // The media tree's rows by text, children after their parent ("Front door.../Front video").
    QStringList mediaTree() const
    {
        QStringList out;
        QStandardItemModel *media = const_cast<QApplicationGUIModels &>(models).getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row) {
            QStandardItem *parent = media->item(row, 0);
            out << parent->text();
            for (int child = 0; child < parent->rowCount(); ++child)
                out << parent->text() + QLatin1Char('/') + parent->child(child, 0)->text();
        }
        return out;
    }
    bool treeHas(const QString &text) const { return mediaTree().join(QLatin1Char('|')).contains(text); }

    // The ids of the rules in memory and in the database.
    static QSet<int> actionIds()
    {
        QSet<int> out;
        for (const QSharedPointer<DeviceAction> &action : *getDeviceActionList())
            out.insert(action->getId());
        return out;
    }
    QSet<int> storedActionIds() const
    {
        QSet<int> out;
        for (const QString &id : rows(QStringLiteral("SELECT id FROM device_action")))
            out.insert(id.toInt());
        return out;
    }

    // The media-model index of the row holding that object.
    template <typename Match> QModelIndex mediaIndex(Match match) const
    {
        QStandardItemModel *media = const_cast<QApplicationGUIModels &>(models).getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row) {
            QStandardItem *parent = media->item(row, 0);
            if (auto *item = dynamic_cast<QMediaStreamItem *>(parent); item && match(item))
                return parent->index();
            for (int child = 0; child < parent->rowCount(); ++child)
                if (auto *item = dynamic_cast<QMediaStreamItem *>(parent->child(child, 0)); item && match(item))
                    return item->index();
        }
        return {};
    }

    QSharedPointer<NamedProgramDevice> siren;
};

// A fixture during a user session on the tests' user-session server: the
// server started once per suite, the session opened for each test with the
// user's own overview folder, as the session's start makes it.
template <class Base> class WithUserSession : public Base
{
protected:
    static void SetUpTestSuite()
    {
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
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(serverStarted);
        ASSERT_TRUE(server->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        session.emplace(server->port);
        ASSERT_TRUE(QDir().mkpath(getOverviewDirectory().absolutePath()));
    }
    void TearDown() override
    {
        Base::TearDown();
        session.reset();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }
    static int uploads() { return int(server->requestsTo(UserSessionServiceController::CreatePath).size()); }

    inline static TvTest::UserSessionPeer *server = nullptr;
    inline static bool serverStarted = false;
    TkCore::IHttpConnector *previousConnector = nullptr;
    std::optional<SessionScope> session;
};

} // namespace ConfigTest
