#pragma once
// The recording servers of the search tests as the program keeps them: the
// device rows, their properties and their imported streams written to a local
// database of the test's own in one transaction, as the configuration pages
// write them, then read back in the start-up's order (devices, properties,
// streams) into a new list, the one the tests install.

#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QDir>
#include <QList>
#include <QSharedPointer>
#include <QString>

namespace SearchTest
{

class StoredServers
{
public:
    // "db.sqlite" in folder (made when missing).
    explicit StoredServers(const QString &folder)
    {
        QDir().mkpath(folder);
        database.setDataDirectory(QDir(folder));
        opened = database.init();
    }
    ~StoredServers()
    {
        if (opened)
            database.dispose();
        DatabaseInstance::destroyLocalManager();
    }
    StoredServers(const StoredServers &) = delete;
    StoredServers &operator=(const StoredServers &) = delete;

    bool isOpen() const { return opened; }

    // Each device row with its properties, then its streams; all or nothing.
    bool store(const QList<QSharedPointer<NamedDevice>> &devices)
    {
        DatabaseInstance instance(QStringLiteral("search_test_store"));
        DatabaseController *controller = instance.getLocalController();
        if (!opened || !controller || !controller->open())
            return false;
        bool ok = controller->transaction();
        for (QSharedPointer<NamedDevice> device : devices) {
            ok = ok && controller->saveDevice(device, true) &&
                 controller->saveDeviceProperties(device->getId(), device->getDeviceProperties());
            if (ok && device->getStreams())
                for (QSharedPointer<NamedStreamDevice> stream : *device->getStreams())
                    ok = ok && controller->saveStream(device->getId(), stream, true);
        }
        ok = controller->commit(ok) && ok;
        controller->close();
        return ok;
    }

    // A new list of what the database holds; null when it cannot be read.
    QSharedPointer<NamedDeviceList> load()
    {
        DatabaseInstance instance(QStringLiteral("search_test_load"));
        DatabaseController *controller = instance.getLocalController();
        if (!opened || !controller || !controller->open())
            return {};
        QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
        const bool ok = controller->loadDevices(devices) && controller->loadDeviceProperties(devices) &&
                        controller->loadStreams(devices, true);
        controller->close();
        if (!ok) {
            devices->clearAll();
            return {};
        }
        return devices;
    }

private:
    DatabaseApplication database;
    bool opened = false;
};

} // namespace SearchTest
