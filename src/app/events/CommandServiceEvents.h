#pragma once
// Events of the command service and of the partner-system session
// recording (session end, pending screencasts, video backups).

#include "support/QUserEvent.h"

#include <QString>

class QCommandServiceEvent : public QUserEvent
{
public:
    explicit QCommandServiceEvent(int type);
    ~QCommandServiceEvent() override = 0;
};

class QCommandServiceRestartEvent : public QCommandServiceEvent
{
public:
    QCommandServiceRestartEvent();
    ~QCommandServiceRestartEvent() override;
};

class QKorvidTLSEndSessionEvent : public QCommandServiceEvent
{
public:
    explicit QKorvidTLSEndSessionEvent(bool sendSession);
    ~QKorvidTLSEndSessionEvent() override;

    // Send the ended session's text, queue it and ask for its processing.
    bool sendSession = false;
};

class QKorvidTLSProcessPendingScreenCastEvent : public QCommandServiceEvent
{
public:
    QKorvidTLSProcessPendingScreenCastEvent();
    ~QKorvidTLSProcessPendingScreenCastEvent() override;
};

class QKorvidTLSVideoBackupCreateEvent : public QCommandServiceEvent
{
public:
    explicit QKorvidTLSVideoBackupCreateEvent(const QString &folder);
    ~QKorvidTLSVideoBackupCreateEvent() override;

    // The screencast folder to compress into a video.
    QString folder;
};

class QKorvidTLSVideoBackupBuiltEvent : public QCommandServiceEvent
{
public:
    QKorvidTLSVideoBackupBuiltEvent(const QString &folder, bool success);
    ~QKorvidTLSVideoBackupBuiltEvent() override;

    QString folder;
    // False when the folder was missing or the video was not written.
    bool success = false;
};
