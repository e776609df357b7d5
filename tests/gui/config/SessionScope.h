#pragma once
// A user session for the configuration pages' tests: the user's folders, the
// session flag, the program version the test session server takes, and a
// session client on that server whose uploads carry `document`; all put back
// when the scope goes.

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "support/TestSecrets.h"
#include "support/app/UserSessionPeer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <functional>

namespace ConfigTest
{

class SessionScope
{
public:
    explicit SessionScope(
        int port, std::function<QByteArray()> document = [] { return QByteArray("<configuration/>"); })
        : m_previousVersion(QCoreApplication::applicationVersion())
    {
        initUserSessionDirectories(QString::fromLatin1(TvTest::UserSessionPeerDefaults::Uuid));
        setUserSessionActive(true);
        // The server takes a dataset only with the program's version.
        QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0"));
        QUrl url(QStringLiteral("http://127.0.0.1/"));
        url.setPort(port);
        url.setUserName(QString::fromLatin1(TvTest::UserSessionPeerDefaults::User));
        url.setPassword(QString::fromUtf8(TvTest::Secrets::DevicePassword));
        UserSessionConfigurationAccess access;
        access.document = std::move(document);
        setUserSessionServiceController(QSharedPointer<UserSessionServiceController>::create(url, access));
    }
    ~SessionScope()
    {
        setUserSessionServiceController({});
        setUserSessionActive(false);
        QCoreApplication::setApplicationVersion(m_previousVersion);
    }
    SessionScope(const SessionScope &) = delete;
    SessionScope &operator=(const SessionScope &) = delete;

private:
    QString m_previousVersion;
};

} // namespace ConfigTest
