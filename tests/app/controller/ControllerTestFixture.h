#pragma once
// What the application controller's tests share: the program-wide globals,
// the working folder, HOME, the stream views' format providers, the services'
// overview store and the model controller's device list put back after each
// test; a local database in the test's configuration folder.

#include "acquisition/StreamViewFormats.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramGlobals.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "services/workers/ServiceHooks.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace CtlTest
{

inline std::string text(const TkCore::String &s)
{
    return s.isNull() ? std::string() : std::string(s.c_str());
}

// Puts back what the controller installs outside app_paths.
class ControllerHooksGuard
{
public:
    ControllerHooksGuard()
        : video(StreamViewFormats::videoProvider()), audio(StreamViewFormats::audioProvider()),
          overviewStore(ServiceHooks::saveOverviewPictureHook()),
          streamOverviewStore(ServiceHooks::saveStreamOverviewHook()),
          signatureCheck(ServiceHooks::checkFileSignatureHook())
    {
    }
    ~ControllerHooksGuard()
    {
        StreamViewFormats::setProviders(video, audio);
        ServiceHooks::setSaveOverviewPictureHook(overviewStore);
        ServiceHooks::setSaveStreamOverviewHook(streamOverviewStore);
        ServiceHooks::setCheckFileSignatureHook(signatureCheck);
        ModelController::setSupportedFormats({}, {});
        if (ModelController *models = ModelController::instance())
            models->setDevices({});
    }
    ControllerHooksGuard(const ControllerHooksGuard &) = delete;
    ControllerHooksGuard &operator=(const ControllerHooksGuard &) = delete;

private:
    StreamViewFormats::TextProvider video;
    StreamViewFormats::TextProvider audio;
    ServiceHooks::SaveOverviewPicture overviewStore;
    ServiceHooks::SaveStreamOverview streamOverviewStore;
    ServiceHooks::CheckFileSignature signatureCheck;
};

class ControllerTest : public ::testing::Test
{
protected:
    QString home() const { return QString::fromStdString(temp.path()); }
    QString configuration() const { return home() + QStringLiteral("/config"); }

    void SetUp() override
    {
        QDir().mkpath(configuration());
        initApplicationDirectories(QDir(configuration()));
    }

    // The local database "db.sqlite" in the given folder, created at its newest version.
    bool openLocalDatabase(const QString &folder)
    {
        database.setDataDirectory(QDir(folder));
        databaseOpen = database.init();
        return databaseOpen;
    }

    void TearDown() override
    {
        if (const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList())
            devices->clearAll();
        ApplicationController::releaseModels();
        if (databaseOpen)
            database.dispose();
        DatabaseInstance::destroyLocalManager();
    }

    TvTest::TempDir temp;
    TvTest::HomeGuard homeGuard{QString::fromStdString(temp.path())};
    TvTest::AppGlobalsGuard globals;
    ControllerHooksGuard hooks;
    DatabaseApplication database;
    bool databaseOpen = false;
};

} // namespace CtlTest
