#pragma once
// The site-directory import through the devices page: the fake directory on
// 127.0.0.1 (sign-in and site list scripted on the fake HTTP peer), three
// fake recording servers the site list points at, the wizard's steps up to
// the imported-devices page, the entries of its list and the values the
// saves' progress dialog takes.
#include "DevicesStoreFixture.h"

#include "app/paths/ProgramObjects.h"
#include "app/services/HarnelServiceController.h"
#include "database/DatabaseController.h"
#include "gui/models/QNamedDeviceItem.h"
#include "gui/models/QServiceInfosItem.h"
#include "model/ServiceInfos.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QAbstractProxyModel>
#include <QChildEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QUrl>

#include <string>
#include <vector>

namespace ConfigTest
{

inline const char kDirectoryUser[] = "operator";
inline const char kDirectoryToken[] = "tok-51c7";

// One entry of the directory's site list; null credentials are left out.
struct Site {
    int id = 0;
    std::string label;
    std::string host = "127.0.0.1";
    int port = 0;
    const char *user = nullptr;
    const char *password = nullptr;
};

inline std::string siteList(const std::vector<Site> &sites)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><list>";
    for (const Site &site : sites) {
        xml += "<list-item><id>" + std::to_string(site.id) + "</id><label>" + site.label + "</label><hostname>" +
               site.host + "</hostname><port>" + std::to_string(site.port) + "</port>";
        if (site.user)
            xml += std::string("<username>") + site.user + "</username>";
        if (site.password)
            xml += std::string("<password>") + site.password + "</password>";
        xml += "</list-item>";
    }
    return xml + "</list>";
}

// The second and third servers' answers: one video channel each.
inline const char kDockServer[] = "device.channels.available=true\ndevice.channels.count=1\n"
                                  "device.channels[0].id=21\ndevice.channels[0].name=Dock\n"
                                  "device.channels[0].type=video\n";
inline const char kYardServer[] = "device.channels.available=true\ndevice.channels.count=1\n"
                                  "device.channels[0].id=31\ndevice.channels[0].name=Yard\n"
                                  "device.channels[0].type=video\n";

class DevicesServicesTest : public DevicesCreateTest
{
protected:
    static void SetUpTestSuite()
    {
        DevicesCreateTest::SetUpTestSuite();
        directory = new DeviceTest::DevicePeer();
        peersStarted = directory->start();
        for (DeviceTest::DevicePeer *&server : servers) {
            server = new DeviceTest::DevicePeer();
            peersStarted = server->start() && peersStarted;
        }
    }
    static void TearDownTestSuite()
    {
        delete directory;
        directory = nullptr;
        for (DeviceTest::DevicePeer *&server : servers) {
            delete server;
            server = nullptr;
        }
        DevicesCreateTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DevicesCreateTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(peersStarted);
        ASSERT_TRUE(directory->reset());
        ASSERT_TRUE(directory->setLatency(0));
        // The operator allowed the directory's password over plain HTTP (its protocol).
        ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                           directory->port(), true));
        serveServer(0, kServerFirst);
        serveServer(1, kDockServer);
        serveServer(2, kYardServer);
        page()->installEventFilter(&progressWatch);
    }
    void TearDown() override
    {
        page()->removeEventFilter(&progressWatch);
        if (const QSharedPointer<ServiceInfosList> &services = getServiceInfosList())
            services->clearAll();
        getServiceInfosList().reset();
        TkNetwork::HttpSecurityPolicy::instance().clear();
        DevicesCreateTest::TearDown();
    }

    static void serveServer(int index, const char *properties)
    {
        ASSERT_TRUE(servers[index]->reset());
        ASSERT_TRUE(servers[index]->answer("/service/features", 200, kServerFeatures));
        ASSERT_TRUE(servers[index]->answer("/service/properties", 200, properties, "text/plain"));
    }
    static std::string signInQuery()
    {
        return std::string("username=") + kDirectoryUser +
               "&password=" + QUrl::toPercentEncoding(QString::fromUtf8(TvTest::Secrets::ExportPassword)).toStdString();
    }
    // The directory signs in (with that status) and lists the sites.
    static void serveDirectory(const std::string &sites, int signIn = 200, int listing = 200)
    {
        ASSERT_TRUE(directory->reset());
        ASSERT_TRUE(directory->answer(HarnelServiceController::AuthenticatePath, signIn,
                                      std::string("<?xml version=\"1.0\"?><token>") + kDirectoryToken + "</token>",
                                      "application/xml", signInQuery()));
        ASSERT_TRUE(directory->answer(HarnelServiceController::SitesPath, listing, sites, "application/xml",
                                      std::string("token=") + kDirectoryToken));
    }
    static Site site(int id, const char *label, int server, const char *user = "admin",
                     const char *password = TvTest::Secrets::DevicePassword)
    {
        Site s;
        s.id = id;
        s.label = label;
        s.port = servers[server]->port();
        s.user = user;
        s.password = password;
        return s;
    }

    // The choice page, then "Next" on one of the two import choices.
    void chooseImport(bool update)
    {
        page()->addButton()->setEnabled(true);
        page()->addButton()->click();
        child<QRadioButton>(update ? "updateImportedDevicesRadio" : "importDevicesRadio")->click();
        page()->nextButton()->click();
    }
    void fillService(const QString &host, const QString &port,
                     const QString &user = QString::fromLatin1(kDirectoryUser),
                     const QString &password = QString::fromUtf8(TvTest::Secrets::ExportPassword))
    {
        page()->setServiceHost(host);
        child<QLineEdit>("servicePortEdit")->setText(port);
        page()->setServiceUser(user);
        page()->setServicePassword(password);
    }
    QString directoryPort() const { return QString::number(directory->port()); }
    // A new import up to the imported-devices page.
    void importNew()
    {
        chooseImport(false);
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageService);
        fillService(QStringLiteral("127.0.0.1"), directoryPort());
        page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);
    }
    // A re-import of the first stored service up to the imported-devices page.
    void importAgain()
    {
        chooseImport(true);
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageService);
        page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageImportedServer);
    }

    QStandardItemModel *importedModel() const
    {
        auto *proxy = qobject_cast<QAbstractProxyModel *>(page()->importedDevicesView()->model());
        return proxy ? qobject_cast<QStandardItemModel *>(proxy->sourceModel()) : nullptr;
    }
    QList<QSharedPointer<NamedDevice>> importedEntries() const
    {
        QList<QSharedPointer<NamedDevice>> out;
        QStandardItemModel *model = importedModel();
        for (int row = 0; model && row < model->rowCount(); ++row)
            if (auto *item = dynamic_cast<QNamedDeviceItem *>(model->item(row)))
                out << item->getNamedDevice();
        return out;
    }
    // "name|host|port|user|password" of an entry.
    static QString entryText(const QSharedPointer<NamedDevice> &device)
    {
        const QSharedPointer<TkDevice::Device> driver = device->getDevice();
        if (!driver)
            return device->getName() + QStringLiteral("|(no driver)");
        return QStringList{device->getName(), qStringFromTkString(driver->accessHostname()),
                           QString::number(driver->accessPort()), qStringFromTkString(driver->accessUsername()),
                           qStringFromTkString(driver->accessPassword())}
            .join(QLatin1Char('|'));
    }
    QSharedPointer<NamedDevice> liveDevice(const QString &name) const
    {
        if (const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList())
            for (const QSharedPointer<NamedDevice> &device : *devices)
                if (device->getName() == name)
                    return device;
        return {};
    }

    // The values the saves' progress dialogs take, in order (seen from their first showing).
    class ProgressWatch : public QObject
    {
    public:
        QList<int> values;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::ChildRemoved)
                watchedDialogs.removeAll(static_cast<QChildEvent *>(event)->child());
            if (event->type() == QEvent::ChildPolished) {
                auto *dialog = qobject_cast<QProgressDialog *>(static_cast<QChildEvent *>(event)->child());
                if (dialog && !watchedDialogs.contains(dialog)) {
                    watchedDialogs << dialog;
                    values << dialog->value();
                    if (auto *bar = dialog->findChild<QProgressBar *>())
                        QObject::connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
                            if (value >= 0)
                                values << value;
                        });
                }
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        QList<QObject *> watchedDialogs;
    };

    inline static DeviceTest::DevicePeer *directory = nullptr;
    inline static DeviceTest::DevicePeer *servers[3] = {nullptr, nullptr, nullptr};
    inline static bool peersStarted = false;
    ProgressWatch progressWatch;
};

} // namespace ConfigTest
