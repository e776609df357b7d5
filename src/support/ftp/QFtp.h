#pragma once
// An FTP client with queued commands, each with an id: commandStarted(id),
// then the list command's listInfo entries, then commandFinished(id, error),
// in the order the commands were queued. Signals arrive in the thread of the
// object (the network work runs in a thread of its own); commands may be
// queued from any thread. After a failed command the commands queued before
// the failure are dropped; those queued afterwards (a close, say) run.
//
// libcurl logs in as part of its first transfer, so connectToHost waits for
// the next command: with a login right after it, one request connects and
// logs in, and both commands are reported from its outcome.
//
// Credentials go to libcurl apart from the URL, so no URL or error text of
// this class carries them. The connection asks for TLS first (control and
// data, the certificate checked as the HTTP security policy has it); only a
// server that refuses AUTH TLS is spoken to in clear, and only when the
// policy allows a password in clear to its host:port. Otherwise the connect
// fails with the refusal noted in the policy for the one who may ask.

#include "support/ftp/FtpListParser.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QFtpPrivate;

class QFtp : public QObject
{
    Q_OBJECT

public:
    enum Command { None, ConnectToHost, Login, Close, List, Cd, Put, Remove, Mkdir };
    Q_ENUM(Command)

    // Until the server's greeting and log-in answers have arrived.
    static constexpr int DefaultConnectTimeoutMs = 30000;
    // Longest wait for any answer or data once connected.
    static constexpr int DefaultIdleTimeoutMs = 60000;
    // A listing larger than this fails.
    static constexpr qsizetype MaxListingBytes = 16 * 1024 * 1024;

    explicit QFtp(QObject *parent = nullptr);
    ~QFtp() override;

    int connectToHost(const QString &host, quint16 port = 21);
    int login(const QString &user = QString(), const QString &password = QString());
    // Relative to the current folder, or absolute with a leading "/".
    int cd(const QString &dir);
    int list(const QString &dir = QString());
    int put(const QByteArray &data, const QString &file);
    // Sends the local file as it is read (the file is opened when the command runs).
    int putFile(const QString &localPath, const QString &file);
    int remove(const QString &file);
    int mkdir(const QString &dir);
    int close();

    // The command running now (the one just finished, inside commandFinished).
    Command currentCommand() const;
    int currentId() const;
    bool hasPendingCommands() const;
    // The last failure's text.
    QString errorString() const;

    // For the commands queued afterwards.
    void setConnectTimeout(int milliseconds);
    void setIdleTimeout(int milliseconds);

Q_SIGNALS:
    void commandStarted(int id);
    void commandFinished(int id, bool error);
    void listInfo(const QFtpEntry &entry);
    // The queue has run empty; error when its last command failed.
    void done(bool error);

private Q_SLOTS:
    // Called by name from other threads.
    void startNext();
    void drainResults();

private:
    friend class QFtpPrivate;
    int enqueue(Command command, const QString &text, const QString &text2, const QByteArray &data);
    void finish(int id, bool error, const QString &errorText, const QList<QFtpEntry> &entries);

    std::unique_ptr<QFtpPrivate> d;
};
