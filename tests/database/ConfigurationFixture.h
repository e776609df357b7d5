/*
 * Gives a test a database on disk together with the controller that reads and writes it.
 * Construction registers the device classes, initialises the factory, lets the caller prepare a
 * file, then opens the connection and builds the controller on it. Destruction clears the device
 * lists first, then drops the controller, the connection, the factory and the class registry. The
 * SQL helpers open the file separately by its path, so a test can compare what the controller did
 * with the rows themselves.
 */
#pragma once
// A local database with the device factory set up as the program does, and
// the small builders of configuration objects the table tests share.

#include "DatabaseTestFixtures.h"
#include "ModelComparators.h"
#include "database/DatabaseController.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QList>

#include <functional>

namespace DbTest
{

// The table function points rows at its entries and returns their count. A count of zero gives
// product 0 and rows stays unread.
inline uint32_t firstProduct(int (*table)(const TkDevice::ProductEntry **))
{
    const TkDevice::ProductEntry *rows = nullptr;
    return table(&rows) > 0 ? rows[0].productId : 0;
}

inline uint32_t cameraProduct()
{
    return firstProduct(TkDevice::cameraBrandTable);
}

inline QSharedPointer<NamedDevice> makeDevice(int category, uint32_t product, const QString &name)
{
    auto device = NamedDevice::create();
    device->setCategory(category);
    device->setProductId(product);
    device->setName(name);
    device->setDevice(ModelController::createDevice(unsigned(category), int(product)));
    return device;
}

struct DeviceDatabase : DbTest::LocalDatabase {
    std::unique_ptr<DatabaseConnection> connection;
    std::unique_ptr<DatabaseController> controller;
    // Lists made by newList() are kept here so that the destructor can clear their devices before
    // the factory is disposed of.
    QList<QSharedPointer<NamedDeviceList>> lists;
    // before, when given, makes the file that init() then opens (an older database).
    explicit DeviceDatabase(const QString &name = QStringLiteral("qt_test_devices"),
                            const std::function<void(DbTest::LocalDatabase &)> &before = {})
    {
        // The factory as the program sets it up.
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        if (before)
            before(*this);
        // EXPECT is used because a GoogleTest ASSERT returns from the function, which does not
        // compile in a constructor.
        EXPECT_TRUE(init());
        connection = connect(name);
        // The controller gets a raw pointer, so the connection must outlive it; the destructor
        // resets the controller first for that reason.
        controller = std::make_unique<DatabaseController>(connection.get());
    }
    ~DeviceDatabase()
    {
        for (auto &list : lists)
            if (list)
                list->clearAll();
        controller.reset();
        if (connection)
            connection->close();
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    }
    QSharedPointer<NamedDeviceList> newList()
    {
        lists.append(NamedDeviceList::create());
        return lists.last();
    }
    QStringList rows(const QString &statement)
    {
        TvTest::SqliteFile f(path);
        return f.rows(statement);
    }
    QString text(const QString &statement)
    {
        TvTest::SqliteFile f(path);
        return f.text(statement);
    }
    void exec(const QString &statement)
    {
        TvTest::SqliteFile f(path);
        f.exec(statement);
    }
};

inline QSharedPointer<NamedStreamDevice> makeStream(const QSharedPointer<NamedDevice> &device, const QString &name)
{
    auto stream = NamedStreamDevice::create(device);
    stream->setName(name);
    stream->setType(NamedStreamDevice::TypeVideo);
    return stream;
}

} // namespace DbTest
