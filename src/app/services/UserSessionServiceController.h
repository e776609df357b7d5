#pragma once
// The client of a user-session server, made from the server's URL (scheme,
// host, port). Only the upload of the configuration is declared so far; its
// body does not exist yet and reports failure.

#include <QUrl>

class QError;

class UserSessionServiceController
{
public:
    explicit UserSessionServiceController(const QUrl &server);
    virtual ~UserSessionServiceController();

    // Path of the status request and the service's code name in its answer.
    static constexpr const char StatusPath[] = "/service/status";
    static constexpr const char ServiceMarker[] = "<codename>Tiskar</codename";
    static constexpr int RequestTimeoutMs = 10000;

    const QUrl &serverUrl() const { return server; }

    // Whether the server runs the user-session service (through the
    // program's HTTP connector and its security policy); the reason in error otherwise.
    virtual bool checkService(QError *error);

    // Uploads the current configuration as a new dataset of the session.
    virtual bool saveConfig(QError *error);

private:
    QUrl server;
};
