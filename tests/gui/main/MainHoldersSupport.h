/*
 * Builds the static holders around a real main window and takes them down again. SetUp installs
 * fresh preferences; a test stores its settings in them and then calls build, which makes the
 * models, the window, the controllers and the managers in that order. teardown can be called by a
 * test between two builds, and TearDown runs it again.
 */
#pragma once
// The real holders around a real main window, with the program's globals saved
// and put back: what the holder, manager and main-window controller tests share.

#include "app/paths/ProgramObjects.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "model/Preferences.h"
#include "support/app/AppGlobalsGuard.h"
#include "views/WindowMainSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSharedPointer>

#include <functional>
#include <memory>

namespace MainHoldersTest
{

class HoldersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        preferences = Preferences::create();
        setPreferences(preferences);
        setFastTaskThread({});
    }
    void TearDown() override { teardown(); }

    // Stored values go in before this.
    void build(bool managers = true, bool session = false)
    {
        models = std::make_unique<QApplicationGUIModels>();
        window = WindowMainTest::makeWindow(models.get(), session);
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), models.get()));
        if (managers)
            ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
    }
    void teardown()
    {
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        // No models exist when a test never called build or has already torn down.
        if (models)
            models->clear();
        models.reset();
        // Objects left to deleteLater go now, before a next build.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared first and so destroyed last, after the window and models.
    TvTest::AppGlobalsGuard globals;
    QSharedPointer<Preferences> preferences;
    std::unique_ptr<QApplicationGUIModels> models;
    std::unique_ptr<QWindowMain> window;
};

} // namespace MainHoldersTest
