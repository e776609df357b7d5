#pragma once
// The configuration dialog's connection tests: an FTP session (log in, enter
// the folder, upload a small file and remove it), a log-in on the
// site-directory service, a user-session server's status, and a device URL
// opened through the access module of its protocol. Each passes with status
// true, or leaves false with the reason in the caller's error.

#include "support/QWorkerThread.h"
#include "support/ftp/QFtp.h"

#include <QHash>
#include <QString>
#include <QUrl>

class ModuleError;
namespace TkCore
{
class Url;
}

class TestFTPWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // The test file is the application's name followed by this; its content is TestFileContent.
    static constexpr const char TestFileSuffix[] = "_test.dat";
    static constexpr const char TestFileContent[] = "test";

    // The FTP client is made here, in the caller's thread, and stays there.
    explicit TestFTPWorker(QError *error);
    ~TestFTPWorker() override;

    void setServer(const QString &host, int port);
    void setCredentials(const QString &user, const QString &password);
    void setDirectory(const QString &directory);

    // For the time-outs of a test.
    QFtp *ftpClient() { return &ftp; }

protected:
    void work() override;

private Q_SLOTS:
    void commandFinished(int id, bool error);

private:
    int queue(QFtp::Command command, int id);
    void finish();

    QFtp ftp;
    bool connected = false;
    QString host;
    int port = 21;
    QString user;
    QString password;
    QString directory;
    // What each queued id is: the signal arrives queued, when the client may have moved on.
    QHash<int, QFtp::Command> commands;
    bool finishedSent = false;
};

class TestServiceConnectionWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // The URL carries the user name and password in its user information.
    TestServiceConnectionWorker(QError *error, const QUrl &url);
    ~TestServiceConnectionWorker() override;

protected:
    void work() override;

private:
    QUrl url;
    QString typed;
};

class TestUserSessionServiceConnectionWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // protocol as IAccessProtocol numbers it (1 http, 2 https).
    TestUserSessionServiceConnectionWorker(QError *error, int protocol, const QString &host, int port);
    ~TestUserSessionServiceConnectionWorker() override;

protected:
    void work() override;

private:
    int protocol;
    QString host;
    int port;
};

class TestUrlConnectionWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // The one-shot request's time-out.
    static constexpr int RequestTimeoutMs = 10000;
    // A test access: the module ends it once the answer's headers are in.
    static constexpr int32_t TestStartFlags = 1;

    // typed: the address as the operator typed it, shown (its password masked)
    // when it is no valid URL, since an invalid QUrl drops the faulty part.
    TestUrlConnectionWorker(QError *error, const QUrl &url, const QString &typed = QString());
    ~TestUrlConnectionWorker() override;

    // A start that failed without a refusal: the result, the address and
    // port tried and, when known, the reason, in the language shown.
    static QString unreachedText(int result, const TkCore::Url &tried, const ModuleError &reported);

protected:
    void work() override;

private:
    QUrl url;
    QString typed;
};
