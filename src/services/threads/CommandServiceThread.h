#pragma once
// A TCP service that tells another program on the network whether the viewer
// runs and which application and version it is. Each request is one ASCII
// word, each answer a few bytes without line end; connections stay open. The
// port comes from the preferences and moves when a restart event (1400)
// arrives. Anyone who can connect is answered: there is no log-in, by design.
// As any listener open to the network it is capped: so many sessions at once,
// and fewer from one address (more are closed at once), idle sessions closed,
// a request of bounded length, and its lines about a peer rate-limited per
// peer address.

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

class QTcpServer;
class QTcpSocket;

// The caps of the command service; tests give shorter times.
struct CommandServiceLimits {
    static constexpr int DefaultMaxSessions = 16;
    // Of those, one peer address may hold so many: one slow host cannot keep the service from the others.
    static constexpr int DefaultMaxSessionsPerPeer = 4;
    static constexpr int DefaultIdleTimeoutMs = 30000;
    static constexpr int DefaultMaxRequestBytes = 4096;
    static constexpr int DefaultPeerLogIntervalMs = 10000;
    // Peers whose log state is kept; past it, the oldest quiet ones are forgotten.
    static constexpr int MaxLoggedPeers = 1024;

    int maxSessions = DefaultMaxSessions;
    int maxSessionsPerPeer = DefaultMaxSessionsPerPeer;
    int idleTimeoutMs = DefaultIdleTimeoutMs;
    int maxRequestBytes = DefaultMaxRequestBytes;
    // One line per peer address within this time; the lines left out are counted in the next one.
    int peerLogIntervalMs = DefaultPeerLogIntervalMs;
    // Milliseconds of a monotonic clock for the log intervals; empty for the steady clock.
    std::function<qint64()> clockMs;
};

class CommandServiceThread : public QThread
{
    Q_OBJECT

public:
    static constexpr const char StatusRequest[] = "STATUS";
    static constexpr const char StatusAnswer[] = "OK";
    static constexpr const char ApplicationNameRequest[] = "APPLICATION_NAME";
    static constexpr const char ApplicationNameAnswer[] = "Talvenor Viewer";
    static constexpr const char ApplicationVersionRequest[] = "APPLICATION_VERSION";
    static constexpr const char ApplicationVersionAnswer[] = "4.4.1";
    static constexpr const char RejectedAnswer[] = "K0";
    // The message kind of the tray messages posted to the application object.
    static constexpr int TrayMessageKind = 0;

    // Every local IPv4 address unless told otherwise.
    explicit CommandServiceThread(QObject *parent = nullptr,
                                  const QHostAddress &listenAddress = QHostAddress(QHostAddress::AnyIPv4));
    ~CommandServiceThread() override;

    // The port listened on now, 0 when not listening (for tests and status).
    quint16 listeningPort() const { return currentPort.load(); }
    const QHostAddress &listenAddress() const { return address; }

    // The answer to a request's bytes, or empty for an empty read; the cut at
    // the first NUL byte is made here.
    static QByteArray answerFor(const QByteArray &request);

    // The partner-system controller that handles the pending-screencast (1402)
    // and backup-built (1404) events addressed to this object; null for none
    // (nothing in the program installs one). Any thread.
    void setPartnerController(QObject *controller);
    QObject *partnerController() const;

    // Before start().
    void setLimits(const CommandServiceLimits &limits) { this->limits = limits; }
    const CommandServiceLimits &serviceLimits() const { return limits; }
    // Sessions open now (any thread).
    int sessionCount() const { return openSessions.load(); }

public Q_SLOTS:
    void startSession();
    void readRequest();
    void abortRequest();

protected:
    void customEvent(QEvent *event) override;
    void run() override;

private:
    void startService();
    void stopService();
    void restartService();
    void closeSession(QTcpSocket *socket);
    void idleSession();
    // Logs a line about a peer unless one went out for that address within the interval.
    void logPeer(QtMsgType type, const QString &peer, const QString &text);

    QTcpServer *server;
    QHostAddress address;
    std::atomic<quint16> currentPort{0};
    mutable QMutex partnerMutex;
    QPointer<QObject> partner;
    CommandServiceLimits limits;
    std::atomic<int> openSessions{0};
    // Sessions open per peer address. A session's end may come from the service thread or, for sockets left
    // when it ended, from the thread that deletes the service.
    std::mutex peerSessionsMutex;
    QHash<QString, int> peerSessions;
    struct PeerLog {
        qint64 lastMs = 0;
        int suppressed = 0;
    };
    QHash<QString, PeerLog> peerLogs;
};
