#pragma once
// Jobs on the log database's server, so that a slow or unreachable server
// never blocks the configuration dialog. Outputs are the caller's variables,
// which must outlive the run; each job opens and closes its own connection.

#include "database/DatabaseConnection.h"
#include "support/QWorkerThread.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class DatabaseController;

// The stored form of the administrator password: unsalted SHA-1 of its UTF-8
// bytes in 40 lower-case hexadecimal digits, as the shared database keeps it;
// an empty password is the empty text.
QString databaseAdminPasswordDigest(const QString &password);

class DatabaseAdminWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    ~DatabaseAdminWorker() override;

protected:
    DatabaseAdminWorker(const char *instanceName, QError *error);
    void work() final;
    // Runs on the open controller; false puts failureText() into the error.
    virtual bool operate(DatabaseController *controller) = 0;
    virtual QString failureText() const = 0;
    virtual void opened() {}
    // What the operator is told when TLS set for the connection kept it from opening.
    static QString tlsFailureText(DatabaseConnection::TlsFailure failure);

private:
    QString instanceName;
};

class ChangeDatabaseAdminPasswordWorker : public DatabaseAdminWorker
{
    Q_OBJECT

public:
    ChangeDatabaseAdminPasswordWorker(const QString &password, QError *error);
    ~ChangeDatabaseAdminPasswordWorker() override;

protected:
    bool operate(DatabaseController *controller) override;
    QString failureText() const override;

private:
    QString password;
};

class LoadDatabaseAdminPasswordWorker : public DatabaseAdminWorker
{
    Q_OBJECT

public:
    // digest receives the stored digest's bytes (empty for an empty password).
    LoadDatabaseAdminPasswordWorker(QByteArray *digest, QError *error);
    ~LoadDatabaseAdminPasswordWorker() override;

protected:
    bool operate(DatabaseController *controller) override;
    QString failureText() const override;

private:
    QByteArray *digest;
};

class LoadDatabaseNamesWorker : public DatabaseAdminWorker
{
    Q_OBJECT

public:
    // The server's names are appended after what names already holds.
    LoadDatabaseNamesWorker(QStringList *names, QError *error);
    ~LoadDatabaseNamesWorker() override;

protected:
    bool operate(DatabaseController *controller) override;
    QString failureText() const override;

private:
    QStringList *names;
};

class LoadDatabaseVersionWorker : public DatabaseAdminWorker
{
    Q_OBJECT

public:
    // The caller sets connected to false first; the job only ever sets it to true.
    LoadDatabaseVersionWorker(bool *connected, QString *version, QError *error);
    ~LoadDatabaseVersionWorker() override;

protected:
    bool operate(DatabaseController *controller) override;
    QString failureText() const override;
    void opened() override;

private:
    bool *connected;
    QString *version;
};
