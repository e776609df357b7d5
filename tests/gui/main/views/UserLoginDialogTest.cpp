// The login of user sessions against the user-session server of the tests:
// the dialog's layout, the checks of what was typed, each step of a
// connection with the client's own messages, the three outcomes, and that the
// typed credentials reach neither the preferences nor the log.
#include "gui/main/views/QUserLoginDialog.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "model/Preferences.h"
#include "support/Certificates.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/app/UserSessionPeer.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace UserLoginTestCases
{

using TvTest::UserSessionPeerDefaults::User;
using TvTest::UserSessionPeerDefaults::Uuid;

// The same string is typed into the dialog and later searched for in the preferences and in the
// log, so both uses have to come from here.
QString password()
{
    return QString::fromUtf8(TvTest::Secrets::DevicePassword);
}

// The dialog as the operator leaves it before pressing Connection.
struct Typed {
    QString user;
    QString password;
    int protocol; // set through the controller, as the start-up does
    QString host;
    // Text and not a number, so that a case can type letters, a minus sign or nothing at all.
    QString port;
};

// Writes the text fields straight into the widgets but sends the protocol through the controller,
// which selects the list entry for that value; a value the list does not hold leaves no entry
// current. Nothing is sent until the caller clicks Connection.
void type(QUserLoginDialogController &controller, const Typed &typed)
{
    QUserLoginDialog *dialog = controller.getDialog();
    dialog->getLoginLineEdit()->setText(typed.user);
    dialog->getPasswordLineEdit()->setText(typed.password);
    controller.setProtocol(typed.protocol);
    dialog->getHostLineEdit()->setText(typed.host);
    dialog->getPortLineEdit()->setText(typed.port);
}

// One server is shared by all the tests of the suite and reset before each of them, while the home
// folder, the configuration directory and the preferences are set up anew for every test. A test
// can therefore read the server's log as its own, but must not rely on anything an earlier test
// left there.
class UserLogin : public AcqTest::ModuleConnectorTest
{
protected:
    static void SetUpTestSuite()
    {
        server = new TvTest::UserSessionPeer();
        // The outcome is only kept here; SetUp() asserts it, so each test reports a server that
        // did not start instead of using it.
        serverStarted = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(serverStarted);
        ASSERT_TRUE(server->reset());
        AcqTest::ModuleConnectorTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed SetUp() of the base
        // class comes back here like a successful one and has to be asked for.
        if (HasFatalFailure())
            return;
        qputenv("HOME", QByteArray::fromStdString(temp.path()));
        // The configuration lies under the test's temporary folder; the connection test expects
        // the user's folders below exactly this path.
        initApplicationDirectories(QDir(QString::fromStdString(temp.path()) + QStringLiteral("/config")));
        // The test starts with no preferences at all, so any that are found after a connection
        // were installed during it.
        setPreferences({});
        // A first connection installs the empty configuration: here, empty preferences.
        access.loadVirginConfiguration = [this] {
            // The function captures the fixture, so it must not be called once the fixture is
            // gone. The controllers it is handed to are locals of the test bodies and are
            // destroyed before that.
            ++configurationsLoaded;
            setPreferences(QSharedPointer<Preferences>::create());
            return true;
        };
    }
    // The input that connects. Tests start from it and change one field, so that this field alone
    // explains the result. It reads the port of the running server, so it can be called only after
    // the suite's set-up.
    static Typed valid()
    {
        return {QString::fromLatin1(User), password(), IAccessProtocol::Http, QStringLiteral("127.0.0.1"),
                QString::number(server->port)};
    }

    static TvTest::UserSessionPeer *server;
    static bool serverStarted;
    // Member initialisers run before SetUp(), so this takes the home folder as it was before HOME
    // is pointed at the temporary one.
    TvTest::HomeGuard home{QDir::homePath()};
    TvTest::AppGlobalsGuard globals;
    TvTest::TempDir temp;
    // Starts at 0 in every test, because googletest builds a new fixture object for each.
    int configurationsLoaded = 0;
    // What the dialogs' session clients install the configuration with.
    UserSessionConfigurationAccess access;
};

TvTest::UserSessionPeer *UserLogin::server = nullptr;
bool UserLogin::serverStarted = false;

} // namespace UserLoginTestCases
using namespace UserLoginTestCases;

TEST(UserLoginDialog, LayoutAndStartValues)
{
    QUserLoginDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Login window"));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dialog.minimumWidth(), 480);
    // QWIDGETSIZE_MAX is Qt's value for no limit: the height stays unbounded until the advanced
    // options are first toggled.
    EXPECT_EQ(dialog.maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(dialog.parentWidget(), nullptr);

    QLabel *message = dialog.getMessageLabel();
    EXPECT_TRUE(message->text().isEmpty());
    // A palette holds a separate colour for each group, so red in the active group alone would be
    // lost when the window loses the focus or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(message->palette().color(group, QPalette::WindowText), QColor(Qt::red)) << group;
    EXPECT_EQ(dialog.getLoginLineEdit()->placeholderText(), QStringLiteral("Login"));
    EXPECT_EQ(dialog.getPasswordLineEdit()->placeholderText(), QStringLiteral("Password"));
    EXPECT_EQ(dialog.getPasswordLineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.getConnectionButton()->text(), QStringLiteral("Connection"));
    EXPECT_EQ(dialog.getGuestButton()->text(), QStringLiteral("Guest session"));
    EXPECT_TRUE(dialog.getAdvancedOptionsButton()->text().isEmpty());
    EXPECT_EQ(dialog.getExitButton()->text(), QStringLiteral("Exit"));
    EXPECT_EQ(dialog.getExitButton()->minimumWidth(), 100);
    EXPECT_EQ(dialog.getExitButton()->maximumWidth(), 100);
    // The dialog is not shown yet, so isVisible() would be false for every child; isHidden() tells
    // whether this widget itself was hidden.
    EXPECT_TRUE(dialog.getAdvancedOptionsWidget()->isHidden());

    QComboBox *protocols = dialog.getProtocolComboBox();
    ASSERT_EQ(protocols->count(), 2);
    EXPECT_EQ(protocols->itemText(0), QStringLiteral("http"));
    EXPECT_EQ(protocols->itemData(0, Qt::UserRole), QVariant(1));
    EXPECT_EQ(protocols->itemText(1), QStringLiteral("https"));
    EXPECT_EQ(protocols->itemData(1, Qt::UserRole), QVariant(2));
    EXPECT_TRUE(dialog.getHostLineEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.getPortLineEdit()->text().isEmpty());
    // The fields themselves hold nothing back. Wrong input is found when Connection is pressed and
    // answered with a message, which is what the input cases further down go through.
    for (QLineEdit *edit : {dialog.getLoginLineEdit(), dialog.getPasswordLineEdit(), dialog.getHostLineEdit(),
                            dialog.getPortLineEdit()}) {
        EXPECT_EQ(edit->validator(), nullptr);
        EXPECT_TRUE(edit->inputMask().isEmpty());
    }

    QProgressBar *progress = dialog.getProgressBar();
    EXPECT_TRUE(progress->isHidden());
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    EXPECT_TRUE(progress->isTextVisible());
    EXPECT_EQ(progress->format(), QStringLiteral("Session loading..."));

    // Exit rightmost, the progress bar leftmost.
    dialog.show();
    // The layout gives the buttons their places when the dialog is shown, so their positions are
    // compared only after show().
    EXPECT_GT(dialog.getExitButton()->x(), dialog.getGuestButton()->x());
    EXPECT_GT(dialog.getGuestButton()->x(), progress->x());
    // findChildren() searches all levels and returns hidden widgets too, so the labels of the
    // advanced options are found although their panel is closed.
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *text :
         {"<b>Connection</b>", "Hello, please enter your credentials for accessing to viewer client.",
          "<b>Advanced Options</b>", "Server protocol:", "Server host:", "Server port:"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
}

TEST(UserLoginDialog, PresetsFillTheFieldsAndAnUnknownProtocolLeavesNoEntry)
{
    QUserLoginDialogController controller(new QUserLoginDialog());
    QUserLoginDialog *dialog = controller.getDialog();
    controller.setProtocol(IAccessProtocol::Https);
    controller.setHost(QStringLiteral("sessions.example"));
    controller.setPort(8443);
    EXPECT_EQ(dialog->getProtocolComboBox()->currentText(), QStringLiteral("https"));
    EXPECT_EQ(dialog->getHostLineEdit()->text(), QStringLiteral("sessions.example"));
    EXPECT_EQ(dialog->getPortLineEdit()->text(), QStringLiteral("8443"));
    // The list stands on https when the loop starts, so the first value shows that an unknown
    // protocol clears the selection instead of leaving the former entry in place.
    for (int unknown : {-1, IAccessProtocol::File, IAccessProtocol::Rtsp}) {
        controller.setProtocol(unknown);
        EXPECT_EQ(dialog->getProtocolComboBox()->currentIndex(), -1) << unknown;
    }
}

// The first click opens the panel and limits the height to 320, the second closes it and limits it
// to 280. A dialog closed again is therefore not back in its start state, where the height has no
// limit.
TEST(UserLoginDialog, AdvancedOptionsToggleBoundsTheHeight)
{
    QUserLoginDialogController controller(new QUserLoginDialog());
    QUserLoginDialog *dialog = controller.getDialog();
    dialog->getAdvancedOptionsButton()->click();
    EXPECT_FALSE(dialog->getAdvancedOptionsWidget()->isHidden());
    EXPECT_EQ(dialog->maximumHeight(), 320);
    dialog->getAdvancedOptionsButton()->click();
    EXPECT_TRUE(dialog->getAdvancedOptionsWidget()->isHidden());
    EXPECT_EQ(dialog->maximumHeight(), 280);
}

TEST(UserLoginDialog, ExitEscapeAndTheCloseBoxAbort)
{
    const std::function<void(QUserLoginDialog *)> ways[] = {
        [](QUserLoginDialog *d) { d->getExitButton()->click(); },
        [](QUserLoginDialog *d) { QTest::keyClick(d->getLoginLineEdit(), Qt::Key_Escape); },
        [](QUserLoginDialog *d) { d->close(); },
    };
    int way = 0;
    for (const auto &leave : ways) {
        // The number names the failing way in the output: 0 is the Exit button, 1 the Escape key,
        // 2 closing the window.
        SCOPED_TRACE(way++);
        TvTest::ModalBoxFixture boxes;
        QUserLoginDialogController controller(new QUserLoginDialog());
        // Registered before exec(), which does not return until the dialog is finished; the answer
        // has to be given from inside that call.
        boxes.answerNextWith([&](QWidget *box) { leave(qobject_cast<QUserLoginDialog *>(box)); });
        EXPECT_EQ(controller.exec(), QDialog::Rejected);
        EXPECT_TRUE(controller.isAborted());
        EXPECT_FALSE(controller.isGuestSession());
        // The client is created by a connection attempt, and none was made here.
        EXPECT_TRUE(controller.getServiceController().isNull());
        // The fixture is new in each round, so a count of 1 means that the login dialog was the
        // only box and leaving it raised no further question.
        EXPECT_EQ(boxes.count(), 1);
    }
}

struct InputCase {
    const char *name;
    Typed typed;
    // The whole expected text. It is compared with a std::string, so by content and not by
    // pointer.
    const char *message;
};

// The checks run in a fixed order: the credentials, then host and port, then the address built
// from them. The second row proves the first step: with the password, the host and the port all
// wrong, only the credentials are complained about.
TEST_F(UserLogin, InputsAreCheckedBeforeAnythingIsSent)
{
    const QString user = QString::fromLatin1(User);
    const QString port = QString::number(server->port);
    const QString host = QStringLiteral("127.0.0.1");
    const char *credentials = "You have to enter valid username and password.";
    const char *address = "You have to enter valid server address and port.";
    const char *information = "You have to enter valid connection informations.";
    // The protocol 1 is the value that the list holds for its http entry. Port 70000 gets the
    // third message and not the second: unlike 0 or -3 it passes as a port typed by the operator,
    // and the refusal comes with the connection information as a whole.
    const InputCase cases[] = {
        {"empty user name", {QString(), password(), 1, host, port}, credentials},
        {"empty password, host and port not looked at",
         {user, QString(), 1, QString(), QStringLiteral("x")},
         credentials},
        {"port with a letter", {user, password(), 1, host, QStringLiteral("80a")}, address},
        {"empty port", {user, password(), 1, host, QString()}, address},
        {"port 0", {user, password(), 1, host, QStringLiteral("0")}, address},
        {"negative port", {user, password(), 1, host, QStringLiteral("-3")}, address},
        {"empty host", {user, password(), 1, QString(), port}, address},
        {"host giving an invalid URL", {user, password(), 1, QStringLiteral("exa mple"), port}, information},
        {"port beyond 65535", {user, password(), 1, host, QStringLiteral("70000")}, information},
    };
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.name);
        QUserLoginDialogController controller(new QUserLoginDialog());
        controller.setConfigurationAccess(access);
        QUserLoginDialog *dialog = controller.getDialog();
        type(controller, c.typed);
        // Attached before the click, because the attempt runs to its end inside click(); the
        // results are read right after it without waiting.
        QSignalSpy progress(dialog->getProgressBar(), &QProgressBar::valueChanged);
        dialog->getConnectionButton()->click();
        EXPECT_EQ(dialog->getMessageLabel()->text().toStdString(), c.message);
        // A new QDialog already has the result Rejected, so the test can only ask that the attempt
        // did not accept it.
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(controller.getServiceController().isNull());
        EXPECT_TRUE(dialog->getProgressBar()->isHidden());
        // A successful attempt moves the bar through 10, 20, 50 and 90. Two changes, the second to
        // 20, mean that this one stopped before the first later step.
        ASSERT_EQ(progress.count(), 2);
        EXPECT_EQ(progress.at(1).at(0).toInt(), 20);
        // The typed values stay for a correction.
        EXPECT_EQ(dialog->getLoginLineEdit()->text(), c.typed.user);
        EXPECT_EQ(dialog->getPasswordLineEdit()->text(), c.typed.password);
        EXPECT_EQ(dialog->getPortLineEdit()->text(), c.typed.port);
    }
    // The server is reset in SetUp() only, so the empty log covers all the cases of the loop
    // together.
    EXPECT_TRUE(server->log().isEmpty());
    EXPECT_EQ(configurationsLoaded, 0);
}

TEST_F(UserLogin, AStoredProtocolOtherThanHttpOrHttpsNeverSendsTheCredentials)
{
    // Such a protocol leaves no entry of the list current: the attempt would
    // have gone to a "file" address with the user name and password in it.
    for (int stored : {-1, IAccessProtocol::File, IAccessProtocol::Rtsp}) {
        SCOPED_TRACE(stored);
        QUserLoginDialogController controller(new QUserLoginDialog());
        controller.setConfigurationAccess(access);
        // Everything but the protocol is valid, so the refusal can only come from the protocol.
        Typed typed = valid();
        typed.protocol = stored;
        type(controller, typed);
        controller.getDialog()->getConnectionButton()->click();
        EXPECT_EQ(controller.getDialog()->getMessageLabel()->text().toStdString(),
                  "You have to enter valid connection informations.");
        EXPECT_NE(controller.getDialog()->result(), QDialog::Accepted);
        EXPECT_TRUE(controller.getServiceController().isNull());
    }
    EXPECT_TRUE(server->log().isEmpty());
}

TEST_F(UserLogin, ConnectionOpensTheSessionAndKeepsOnlyProtocolHostAndPort)
{
    // Has to exist before the attempt, so that the messages logged during the connection are
    // captured for the search at the end.
    QtMessageCapture messages;
    QUserLoginDialogController controller(new QUserLoginDialog());
    controller.setConfigurationAccess(access);
    QUserLoginDialog *dialog = controller.getDialog();
    type(controller, valid());
    QSignalSpy progress(dialog->getProgressBar(), &QProgressBar::valueChanged);
    dialog->getConnectionButton()->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->getMessageLabel()->text().isEmpty());
    EXPECT_FALSE(controller.isAborted());
    EXPECT_TRUE(controller.isUserSession());
    QList<int> values;
    for (const QList<QVariant> &value : progress)
        values << value.at(0).toInt();
    // valueChanged comes only when the value really changes, so the list is the exact sequence of
    // steps. The bar is hidden while it stands at 90; it neither reaches 100 nor goes back to 0
    // first.
    EXPECT_EQ(values, (QList<int>{10, 20, 50, 90}));
    EXPECT_TRUE(dialog->getProgressBar()->isHidden());
    // One request for each step, in this order and without a repeat.
    EXPECT_EQ(server->paths(), (QStringList{"status", "authenticate", "list"}));

    const QSharedPointer<UserSessionServiceController> client = controller.getServiceController();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->getUuid(), QString::fromLatin1(Uuid));
    EXPECT_EQ(client->getUserName(), QString::fromLatin1(User));
    EXPECT_EQ(controller.getUrl().scheme(), QStringLiteral("http"));
    EXPECT_EQ(controller.getUrl().port(), server->port);
    // The user's folders are named by the identifier.
    EXPECT_EQ(getUserOverviewDirectory().absolutePath().toStdString(),
              temp.path() + "/config/users_sessions/" + Uuid + "/overview");
    // The empty configuration is installed once in the whole connection, and the preferences read
    // below are the ones it brought.
    EXPECT_EQ(configurationsLoaded, 1);

    const QSharedPointer<Preferences> preferences = getPreferences();
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->isUserSessionActivated());
    EXPECT_EQ(preferences->getUserSessionServerProtocol(), IAccessProtocol::Http);
    EXPECT_EQ(preferences->getUserSessionServerHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(preferences->getUserSessionServerPort(), server->port);
    // The properties are searched as one text, so the user name or the password would be found
    // under whatever key it had been stored.
    const TkCore::String stored = preferences->getProperties().toText();
    const QString storedText = QString::fromUtf8(stored.c_str(), stored.length());
    EXPECT_FALSE(storedText.contains(password()));
    EXPECT_FALSE(storedText.contains(QString::fromLatin1(User)));
    for (const auto &m : messages.messages())
        EXPECT_FALSE(m.second.contains(password())) << m.second.toStdString();
}

struct FailureCase {
    const char *name;
    const char *scriptPath; // null: no script
    // The status and the body are used only when there is a script path; rows without one leave
    // them at 0 and empty.
    int status;
    const char *body;
    bool wrongPassword;
    // Connects to a port on which nothing listens, in place of the server's.
    bool unreachable;
    const char *message;
};

// Each row makes one step fail: the status, the authentication or the listing, by a scripted
// answer, by a wrong password or by a port without a listener. After each of them the dialog stays
// open with its message and with everything that was typed.
TEST_F(UserLogin, EachFailingStepShowsTheClientsMessageAndKeepsTheDialog)
{
    const FailureCase cases[] = {
        {"service starting", UserSessionServiceController::StatusPath, 500, "", false, false,
         "Server is unavailable, maybe starting."},
        {"no service", UserSessionServiceController::StatusPath, 200, "<html/>", false, false,
         "No user session service found on this server."},
        // The status path asks for the credentials already.
        {"wrong password", nullptr, 0, "", true, false,
         "Unknown error during authentication of user (response code: 401)"},
        {"authentication refused", UserSessionServiceController::AuthenticatePath, 403, "", false, false,
         "The credentials entered has no permission for this action."},
        {"identifier missing", UserSessionServiceController::AuthenticatePath, 200, "<user/>", false, false,
         "Cannot retrieve universally unique identifier for this user"},
        {"server unreachable", nullptr, 0, "", false, true,
         "Server is unreachable. Maybe a problem with your connection."},
        // The listing fails without a message of the client's: the dialog still says why it stays.
        {"configuration not listed", UserSessionServiceController::ListPath, 500, "", false, false,
         "Cannot open the user session."},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Done for every row, since SetUp() resets the server only once and the rows script
        // different paths.
        ASSERT_TRUE(server->reset());
        if (c.scriptPath) {
            ASSERT_TRUE(server->script(c.scriptPath, c.status, QByteArray(c.body)));
        }
        QtMessageCapture messages;
        QUserLoginDialogController controller(new QUserLoginDialog());
        controller.setConfigurationAccess(access);
        QUserLoginDialog *dialog = controller.getDialog();
        Typed typed = valid();
        // With something put in front of it, the password differs from the right one whatever that
        // is.
        if (c.wrongPassword)
            typed.password = QStringLiteral("not-") + password();
        if (c.unreachable) {
            // The system picks a free port for this listener, and the end of the block closes it
            // again. The number is read while it listens; by the time of the click nothing answers
            // there.
            QTcpServer closed;
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            typed.port = QString::number(closed.serverPort());
        }
        type(controller, typed);
        dialog->getConnectionButton()->click();
        EXPECT_EQ(dialog->getMessageLabel()->text().toStdString(), c.message);
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // Unlike after a refused input, there is a client here. Having one does not mean that a
        // session is open; the dialog's result tells that.
        EXPECT_FALSE(controller.getServiceController().isNull()) << "the attempt's client stays, unused";
        EXPECT_TRUE(dialog->getProgressBar()->isHidden());
        EXPECT_EQ(dialog->getLoginLineEdit()->text(), typed.user);
        EXPECT_EQ(dialog->getPasswordLineEdit()->text(), typed.password);
        EXPECT_EQ(dialog->getHostLineEdit()->text(), typed.host);
        EXPECT_EQ(dialog->getPortLineEdit()->text(), typed.port);
        // Searches for what this row typed, which in the wrong password row is not password().
        for (const auto &m : messages.messages())
            EXPECT_FALSE(m.second.contains(typed.password)) << m.second.toStdString();
    }
    // Holds for the last row too: a failed listing comes after a successful authentication and
    // still installs nothing.
    EXPECT_EQ(configurationsLoaded, 0);
}

TEST_F(UserLogin, TwoAttemptsKeepOnlyTheLastClientAndGuestEndsAfterAFailure)
{
    QUserLoginDialogController controller(new QUserLoginDialog());
    controller.setConfigurationAccess(access);
    QUserLoginDialog *dialog = controller.getDialog();
    Typed typed = valid();
    typed.password = QStringLiteral("wrong");
    type(controller, typed);
    dialog->getConnectionButton()->click();
    // A weak pointer, because a shared one would keep the first client alive and its release could
    // not be seen.
    QWeakPointer<UserSessionServiceController> first = controller.getServiceController();
    ASSERT_FALSE(first.isNull());
    dialog->getConnectionButton()->click();
    EXPECT_TRUE(first.isNull()) << "the first attempt's client is released";
    ASSERT_FALSE(controller.getServiceController().isNull());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // The client of the failed second attempt is still there, and the guest session must not be
    // taken for a user session because of it.
    dialog->getGuestButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(controller.isGuestSession());
    EXPECT_FALSE(controller.isUserSession());
    EXPECT_FALSE(controller.isAborted());
}

TEST_F(UserLogin, ModalRunEndsAcceptedOnceTheConnectionSucceeds)
{
    TvTest::ModalBoxFixture boxes;
    QUserLoginDialogController controller(new QUserLoginDialog());
    controller.setConfigurationAccess(access);
    // The fields are filled and the button is clicked while exec() is running; the successful
    // attempt accepts the dialog, and that makes exec() return.
    boxes.answerNextWith([&](QWidget *) {
        type(controller, valid());
        controller.getDialog()->getConnectionButton()->click();
    });
    EXPECT_EQ(controller.exec(), QDialog::Accepted);
    EXPECT_FALSE(controller.isAborted());
    EXPECT_TRUE(controller.isUserSession());
    EXPECT_TRUE(controller.getServiceController());
}

TEST_F(UserLogin, OverHttpsOnlyWithTheServersKeyPinned)
{
    // Declared before the server that is given its files, so it is destroyed after it.
    TvTest::TempDir dir;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "session"));
    TvTest::UserSessionPeer tls;
    ASSERT_TRUE(tls.start({"--cert", dir.file("session.pem"), "--key", dir.file("session.key")}));
    Typed typed = valid();
    typed.protocol = IAccessProtocol::Https;
    // valid() gives the port of the suite's http server, so it has to be replaced by that of the
    // TLS one.
    typed.port = QString::number(tls.port);

    QUserLoginDialogController refused(new QUserLoginDialog());

    refused.setConfigurationAccess(access);
    type(refused, typed);
    refused.getDialog()->getConnectionButton()->click();
    EXPECT_NE(refused.getDialog()->result(), QDialog::Accepted);
    EXPECT_FALSE(refused.getDialog()->getMessageLabel()->text().isEmpty());
    EXPECT_TRUE(tls.log().isEmpty()) << "nothing passes an unaccepted certificate";

    // The pin belongs to one host and port, so both have to match what is typed into the dialog.
    // It is set after the refused attempt, and the second attempt types the same values: the pin
    // is the only thing that changed between refusal and success.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(
        TkCore::String("127.0.0.1"), tls.port, TkCore::String(TvTest::publicKeyPin(dir.file("session.pem")).c_str())));
    QUserLoginDialogController pinned(new QUserLoginDialog());
    pinned.setConfigurationAccess(access);
    type(pinned, typed);
    pinned.getDialog()->getConnectionButton()->click();
    EXPECT_EQ(pinned.getDialog()->result(), QDialog::Accepted)
        << pinned.getDialog()->getMessageLabel()->text().toStdString();
    ASSERT_TRUE(getPreferences());
    EXPECT_EQ(getPreferences()->getUserSessionServerProtocol(), IAccessProtocol::Https);
}
