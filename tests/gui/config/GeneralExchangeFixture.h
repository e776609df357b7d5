#pragma once
// The general page's configuration export and import: the dialog over the
// shared models, a configuration folder, local database and maps folder of the
// test's own, configurations written by the writer, and readers of what the
// database, memory, the models and the maps folder hold.

#include "ConfigControllersFixture.h"
#include "RoundTripFixture.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "config/ConfigWriter.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/config/QConfigGeneralController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/gui/ModalBoxFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <vector>

namespace ConfigTest
{

class GeneralExchangeTest : public ConfigControllersTest
{
protected:
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        QDir().mkpath(folder());
        initApplicationDirectories(QDir(folder()));
        QDir().mkpath(getMapsDirectory().absolutePath());
        database.setDataDirectory(QDir(folder()));
        ASSERT_TRUE(databaseOpen = database.init());
        install(TvTest::ConfigurationSet::empty());
        open();
    }
    void TearDown() override
    {
        controller.reset();
        dialog.reset();
        models.clear();
        TvTest::ConfigurationSet::fromProgram().release();
        for (TvTest::ConfigurationSet &set : owned)
            set.release();
        owned.clear();
        if (ModelController *model = ModelController::instance())
            model->setDevices({});
        if (databaseOpen)
            database.dispose();
        DatabaseInstance::destroyLocalManager();
        ConfigControllersTest::TearDown();
    }

    QString folder() const { return QString::fromStdString(temp.path()) + QStringLiteral("/config"); }
    QString databasePath() const { return folder() + QStringLiteral("/db.sqlite"); }
    QString scratch(const QString &name) const { return QString::fromStdString(temp.file(name.toStdString())); }
    QConfigGeneralController &general() { return controller->generalController(); }
    QConfigGeneral *generalPage() const { return dialog->generalPage(); }

    // Installs the set as the program-wide configuration; released at the end.
    void install(const TvTest::ConfigurationSet &set)
    {
        owned.push_back(set);
        set.install();
        if (ModelController *model = ModelController::instance())
            model->setDevices(set.devices);
    }

    // The set stored in the local database and made the program's, as a
    // program started on that database holds it, with its media-model rows.
    void seed(const TvTest::ConfigurationSet &set)
    {
        {
            DatabaseInstance instance(QStringLiteral("test_seed"));
            DatabaseController *c = instance.getLocalController();
            ASSERT_TRUE(c->open());
            ASSERT_TRUE(TvTest::importIntoDatabase(*c, set));
            c->close();
        }
        install(set);
        QStandardItemModel *media = models.getMediaModel();
        media->appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
        GUIModelController::appendMapImages(media, set.mapImages);
        GUIModelController::appendWindowGroups(media, set.windowGroups);
        GUIModelController::appendCycles(media, set.cycles);
        GUIModelController::appendMosaics(media, set.mosaics);
        GUIModelController::appendNamedDevices(media, set.devices);
        media->sort(0);
        GUIModelController::appendServices(models.getServiceInfosModel(), set.services);
    }

    // The set as the export writes it (map pictures embedded), into a file of the temp folder.
    QString writeFile(const TvTest::ConfigurationSet &set, const QString &name)
    {
        const TvTest::ConfigurationSet current = TvTest::ConfigurationSet::fromProgram();
        set.install();
        const QString path = scratch(name);
        {
            const ConfigWriter writer(true, false);
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(writer.toText());
        }
        current.install();
        return path;
    }

    // The program-wide configuration as the writer gives it (same cipher bytes every time).
    QByteArray programText()
    {
        cipher.reseed();
        const ConfigWriter writer(false, false);
        return writer.toText();
    }

    // The configuration the database holds, written the same way.
    QByteArray databaseText()
    {
        TvTest::ConfigurationSet loaded;
        {
            DatabaseInstance instance(QStringLiteral("test_load"));
            DatabaseController *c = instance.getLocalController();
            EXPECT_TRUE(c->open());
            EXPECT_TRUE(TvTest::loadFromDatabase(*c, &loaded));
            c->close();
        }
        const TvTest::ConfigurationSet current = TvTest::ConfigurationSet::fromProgram();
        loaded.install();
        const QByteArray text = programText();
        current.install();
        loaded.release();
        return text;
    }

    // Every row of every table.
    QString databaseDump() const { return TvTest::logicalDump(databasePath()); }

    // Name and content hash of every file of the maps folder.
    QStringList mapsFolder() const
    {
        QStringList out;
        const QDir maps = getMapsDirectory();
        for (const QString &name : maps.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(maps.filePath(name));
            file.open(QIODevice::ReadOnly);
            out << name + QLatin1Char(' ') +
                       QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
        return out;
    }

    // Kind, id and text of every row of a model, children indented.
    static QStringList rowsOf(QStandardItemModel *model)
    {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem *item = model->item(row);
            out << QStringLiteral("%1:%2:%3")
                       .arg(item->data(QMediaStreamItem::TypeRole).toInt())
                       .arg(item->data(QMediaStreamItem::IdRole).toUInt())
                       .arg(item->text());
            for (int child = 0; child < item->rowCount(); ++child)
                out << QStringLiteral("  %1:%2")
                           .arg(item->child(child)->data(QMediaStreamItem::TypeRole).toInt())
                           .arg(item->child(child)->data(QMediaStreamItem::IdRole).toUInt());
        }
        return out;
    }

    // What an import may change, taken before and compared after.
    struct Snapshot {
        QString dump;
        QStringList maps;
        QStringList media;
        QStringList services;
        QByteArray text;
        void *objects[8];
        bool operator==(const Snapshot &other) const
        {
            return dump == other.dump && maps == other.maps && media == other.media && services == other.services &&
                   text == other.text && std::equal(std::begin(objects), std::end(objects), other.objects);
        }
    };
    Snapshot snapshot()
    {
        return {databaseDump(),
                mapsFolder(),
                rowsOf(models.getMediaModel()),
                rowsOf(models.getServiceInfosModel()),
                programText(),
                {getPreferences().data(), getServiceInfosList().data(), getNamedDeviceList().data(),
                 getMosaicMediaList().data(), getCycleStreamDeviceList().data(), getWindowGroupList().data(),
                 getDeviceActionList().data(), getMapImageList().data()}};
    }

    TvTest::TempDir temp;
    TvTest::AppGlobalsGuard globals;
    CfgTest::SeededCipher cipher;
    DatabaseApplication database;
    bool databaseOpen = false;
    std::vector<TvTest::ConfigurationSet> owned;
};

} // namespace ConfigTest
