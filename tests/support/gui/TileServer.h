#pragma once
// The project's tile server (tests/peers/tile_server.py) started by a test,
// with its control questions: the log of the tiles asked for and who asked.

#include "support/Peer.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace TvTest
{

class TileServer
{
public:
    // extra: the server's options ("--cert" and its files serve over TLS).
    bool start(const std::vector<std::string> &extra = {})
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/tile_server.py"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        if (!peer.start(argv))
            return false;
        port = peer.waitForPort();
        tls = std::find(extra.begin(), extra.end(), "--cert") != extra.end();
        return port > 0;
    }
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
    QByteArray control(const QString &what) const
    {
        QNetworkAccessManager manager;
        const QString scheme = tls ? QStringLiteral("https://") : QStringLiteral("http://");
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(scheme + hostPort() + "/control/" + what)));
        // The test's own questions to its own peer.
        if (tls)
            reply->ignoreSslErrors();
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }
    // The tile paths asked for so far, in order.
    QStringList paths() const { return logColumn(0, 0); }
    // The user agents of those requests, in the same order.
    QStringList agents() const { return logColumn(1, -1); }
    // How many tiles of a kind ("default", "satellite") were asked for.
    int countOf(const QString &kind) const
    {
        const QStringList all = paths();
        return int(std::count_if(all.begin(), all.end(), [&](const QString &p) {
            return p.startsWith(QStringLiteral("/service/tiles/") + kind + QLatin1Char('/'));
        }));
    }

    TvTest::PeerProcess peer;
    int port = -1;
    bool tls = false;

private:
    QStringList logColumn(int first, int last) const
    {
        QStringList out;
        for (const QString &line : QString::fromUtf8(control("log")).split('\n', Qt::SkipEmptyParts))
            out << line.section('\t', first, last);
        return out;
    }
};

} // namespace TvTest
