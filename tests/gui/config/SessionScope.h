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
#include <QXmlStreamReader>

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

// The configuration document of the last upload that carried it (an add_file
// or add_files request); empty when none did.
inline QByteArray uploadedConfiguration(const TvTest::UserSessionPeer &peer)
{
    QByteArray found;
    for (const TvTest::UserSessionRequest &request : peer.log()) {
        if (request.path != QLatin1String(UserSessionServiceController::AddFilePath) &&
            request.path != QLatin1String(UserSessionServiceController::AddFilesPath))
            continue;
        QXmlStreamReader reader(request.body);
        while (!reader.atEnd() && !reader.hasError()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"dataset_file" &&
                reader.attributes().value(QStringLiteral("filename")) ==
                    QLatin1String(UserSessionServiceController::ConfigurationFileName))
                found = QByteArray::fromBase64(reader.readElementText().toLatin1());
        }
    }
    return found;
}

// The text every refused upload of the configuration shows.
inline const QString kUploadRefused =
    QStringLiteral("The configuration could not be saved on the user session server.");

} // namespace ConfigTest
