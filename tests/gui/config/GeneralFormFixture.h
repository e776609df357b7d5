/*
 * Puts values into the program-wide preferences, lets the general page show them, saves, and
 * compares the database with the live copy. setLive changes only the live object, so a test has to
 * call updateGeneralForm or openGeneral afterwards before the widgets follow. save runs the
 * controller and delivers the posted preference events at once, so liveValue and storedPreferences
 * can be read straight after it. The widget finders go by visible text and return null when
 * nothing matches, so tests check them first.
 */
#pragma once
// The general page's form and save over a local database of the test's own:
// the member pages' set-up (database, folders, program-wide lists, dialog),
// empty live preferences and hot keys, the application actions, an autostart
// folder of the test's own, and a count of the preference events the save
// posts to the application object.

#include "EventCounter.h"
#include "MemberPagesFixture.h"

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/config/QConfigGeneralController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/views/QApplicationActions.h"
#include "model/DeviceAction.h"
#include "model/Preferences.h"
#include "support/QError.h"
#include "support/QUserEvent.h"
#include "support/TkQtConversions.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>

namespace ConfigTest
{

class GeneralFormTest : public MemberPagesTest
{
protected:
    void SetUp() override
    {
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        // Set before the base set-up and the dialog, so whatever they look up under the
        // configuration home lands in the test's folder and not in the user's.
        qputenv("XDG_CONFIG_HOME", (folder() + QStringLiteral("/xdg")).toLocal8Bit());
        MemberPagesTest::SetUp();
        if (HasFatalFailure())
            return;
        live = Preferences::create();
        setPreferences(live);
        setDeviceActionList(DeviceActionList::create());
        // Events left over from an earlier test would be counted as this one's, so they are
        // dropped before the counter starts.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QUserEvent::Preferences);
        preferenceEvents.emplace(QCoreApplication::instance(), int(QUserEvent::Preferences), true);
        openGeneral();
    }
    void TearDown() override
    {
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QUserEvent::Preferences);
        preferenceEvents.reset();
        MemberPagesTest::TearDown();
        // qgetenv gives an empty value both for an unset and for an empty variable; the flag tells
        // them apart, so an unset one is removed again.
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // The dialog over the live objects as they stand, its general page filled.
    void openGeneral()
    {
        // The controller holds a plain pointer to the dialog, so it goes first, before the
        // assignment below destroys the old dialog.
        controller.reset();
        dialog = std::make_unique<QConfigDialog>();
        controller = std::make_unique<QConfigDialogController>(dialog.get(), &actions, &models);
        general().updateGeneralForm();
    }

    QConfigGeneral *generalPage() const { return dialog->generalPage(); }
    QConfigGeneralController &general() { return controller->generalController(); }

    void setLive(const QMap<QString, QString> &values)
    {
        live->lockForWrite();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            live->setValue(it.key(), it.value());
        live->unlock();
    }
    QString liveValue(const QString &key) const
    {
        // The properties are copied under the lock and searched after it. An absent key gives
        // "<absent>", which keeps it distinct from a key stored empty.
        live->lockForRead();
        const TkCore::Properties properties = live->getProperties();
        live->unlock();
        const auto found = properties.find(tkStringFromUtf8(key.toUtf8()));
        return found == properties.end() ? QStringLiteral("<absent>") : qStringFromTkString(found->second);
    }
    // The preferences as the database gives them back (passwords deciphered).
    QSharedPointer<Preferences> storedPreferences() const
    {
        auto stored = Preferences::create();
        DatabaseInstance instance(QStringLiteral("test_read"));
        DatabaseController *db = instance.getController();
        // A failed open or load is reported but does not stop the test: the values then read as
        // "<absent>".
        EXPECT_TRUE(db->open());
        EXPECT_TRUE(db->loadPreferences(stored));
        db->close();
        return stored;
    }
    static QString valueOf(const QSharedPointer<Preferences> &preferences, const char *key)
    {
        const TkCore::Properties &properties = preferences->getProperties();
        const auto found = properties.find(TkCore::String(key));
        return found == properties.end() ? QStringLiteral("<absent>") : qStringFromTkString(found->second);
    }

    // Saves as the Save button does; the message boxes shown meanwhile.
    QStringList save()
    {
        TvTest::ModalBoxFixture boxes;
        general().saveGeneralForm();
        // No event loop runs here, so posted preference events would otherwise still be waiting
        // when the caller compares values.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QUserEvent::Preferences);
        return messages(boxes);
    }

    // The line edit a form label names ("Startup:", "Preferences:", "Exit:").
    QLineEdit *labelledField(const QString &label) const
    {
        for (QLabel *candidate : generalPage()->findChildren<QLabel *>()) {
            if (candidate->text() == label)
                if (auto *field = qobject_cast<QLineEdit *>(candidate->buddy()))
                    return field;
        }
        return nullptr;
    }
    QLineEdit *tinyModeCountField() const
    {
        for (QGroupBox *group : generalPage()->findChildren<QGroupBox *>())
            if (group->title() == QStringLiteral("Stream control:"))
                return group->findChild<QLineEdit *>();
        return nullptr;
    }
    QComboBox *comboHolding(const QString &itemText) const
    {
        // findText matches the whole item text, case included, so the caller gives the item
        // exactly as the list shows it.
        for (QComboBox *combo : generalPage()->findChildren<QComboBox *>())
            if (combo->findText(itemText) >= 0)
                return combo;
        return nullptr;
    }
    static QString digestOf(const char *password)
    {
        // The 40 hexadecimal digits of the SHA-1 hash, the form in which the tests expect a
        // protection password to be stored.
        return QString::fromLatin1(QCryptographicHash::hash(password, QCryptographicHash::Sha1).toHex());
    }
    QString autostartEntry() const { return folder() + QStringLiteral("/xdg/autostart/talvenor-viewer.desktop"); }

    QApplicationActions actions;
    QSharedPointer<Preferences> live;
    // Optional because counting may start only after the flush in SetUp and has to end before the
    // base class takes its objects down.
    std::optional<EventCounter> preferenceEvents;
    QByteArray savedConfigHome;
    bool hadConfigHome = false;
};

} // namespace ConfigTest
