#pragma once
// The client of the site directory: sign in for a token, list the account's
// sites as recording-server devices, sign out. The directory speaks plain
// HTTP with the password and the token in the query (its protocol), so every
// address that reaches a log is masked.

#include <QSharedPointer>
#include <QString>

#include <cstdint>

class NamedDeviceList;

namespace TkCore
{
class HttpRequest;
class Url;
} // namespace TkCore

class HarnelServiceController
{
public:
    static constexpr const char AuthenticatePath[] = "/service/authenticate";
    static constexpr const char SitesPath[] = "/service/customer/sites";
    static constexpr const char UnauthenticatePath[] = "/service/unauthenticate";
    // The default connector's own time-out.
    static constexpr int RequestTimeoutMs = 10000;
    static constexpr const char ParseWarning[] = "[Controller] Error to parse the content for license";

    HarnelServiceController();
    virtual ~HarnelServiceController();

    void setUsername(const QString &username) { this->username = username; }
    void setPassword(const QString &password) { this->password = password; }
    void setHostname(const QString &hostname) { host = hostname; }
    // 0 stands for the scheme's default port.
    void setPort(uint16_t port) { this->port = port; }
    void setToken(const QString &token) { this->token = token; }
    const QString &getUsername() const { return username; }
    const QString &getPassword() const { return password; }
    const QString &getHostname() const { return host; }
    uint16_t getPort() const { return port; }
    const QString &getToken() const { return token; }
    // The status of the last request made (-1: no answer).
    int getLastResponseCode() const { return lastResponseCode; }

    // Signs out a held token first; true for an answer 200 whose token
    // element does not open the body. A failure keeps the old token. Without
    // the HTTP security policy's allowance to send a password unencrypted to
    // the host:port, sends nothing, notes the refusal there and fails (-1).
    bool authenticate();
    // Adds one recording-server device per listed site; an empty answer adds none.
    bool loadSites(const QSharedPointer<NamedDeviceList> &devices);
    // The token is kept.
    bool unauthenticate();

    // The sign-in answer's token: the text of a "<token>" element that does
    // not open the answer (greedy, so two elements give all between them).
    static bool readToken(const QByteArray &answer, QString *token);

    // The address of an operation (no port when the port is 0).
    TkCore::Url urlOf(const char *path) const;

private:
    int perform(TkCore::HttpRequest *request, QByteArray *body);

    QString username;
    QString password;
    QString host;
    uint16_t port = 0;
    QString token;
    int lastResponseCode = -1;
};
