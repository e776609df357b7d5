#pragma once
// The client of the site-directory service. Only the log-in (one request) is
// here so far; the rest of the client comes with the user-session and
// site-directory features.

#include <QString>

#include <cstdint>

class HarnelServiceController
{
public:
    // Path of the log-in request.
    static constexpr const char AuthenticatePath[] = "/service/authenticate";
    // Time allowed for the log-in answer.
    static constexpr int RequestTimeoutMs = 10000;

    HarnelServiceController();
    virtual ~HarnelServiceController();

    void setUsername(const QString &username) { this->username = username; }
    void setPassword(const QString &password) { this->password = password; }
    void setHostname(const QString &hostname) { host = hostname; }
    // Only the low 16 bits are kept; 0 stands for the scheme's default port.
    void setPort(int port) { this->port = uint16_t(port); }
    int getLastResponseCode() const { return lastResponseCode; }
    const QString &getToken() const { return token; }

    // Posts the user name and password as a form over HTTP (through the
    // program's HTTP connector and its security policy); true for an answer
    // 200 holding a <token> element, whose text is kept.
    bool authenticate();
    // Forgets the token held.
    void unauthenticate();

private:
    QString username;
    QString password;
    QString host;
    uint16_t port = 0;
    QString token;
    int lastResponseCode = -1;
};
