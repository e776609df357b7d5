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

    const QUrl &serverUrl() const { return server; }

    // Uploads the current configuration as a new dataset of the session.
    virtual bool saveConfig(QError *error);

private:
    QUrl server;
};
