/*
 * Runs the Python peer as a child process and talks to it over HTTP or HTTPS, with one short-lived
 * curl handle per call. start() has to come first: it settles the scheme and the port from which
 * control() builds its URLs, and the other methods go through control(). Plain commands succeed
 * when the answer text is exactly "ok", while addDataset() and log() parse a JSON answer. paths()
 * and requestsTo() fetch the log anew on each call and filter it, so two calls may see different
 * requests.
 */
#pragma once
// The user-session server of the tests (tests/peers/user_session_peer.py):
// started on 127.0.0.1 for one user, driven and read through its control
// paths. Header only: its users link libcurl.

#include "support/Peer.h"
#include "support/TestSecrets.h"

#include <QByteArray>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TvTest
{

namespace UserSessionPeerDefaults
{
constexpr const char User[] = "operator";
constexpr const char Uuid[] = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
} // namespace UserSessionPeerDefaults

struct UserSessionRequest {
    QString method;
    QString path;
    QUrlQuery query;
    QByteArray body;
    // A list of pairs keeps the order of the headers and repeated names, which a map would merge.
    QList<QPair<QString, QString>> headers;
};

// curl may deliver one answer in several pieces, so each piece is appended. Returning anything but
// the full byte count makes curl abort the transfer.
inline size_t userSessionPeerCollect(char *data, size_t size, size_t count, void *out)
{
    static_cast<std::string *>(out)->append(data, size * count);
    return size * count;
}

class UserSessionPeer
{
public:
    bool start(const std::vector<std::string> &extra = {})
    {
        const std::string script = TvTest::sourceDir() + "/tests/peers/user_session_peer.py";
        std::vector<std::string> argv{"python3",    script,
                                      "--user",     UserSessionPeerDefaults::User,
                                      "--password", TvTest::Secrets::DevicePassword,
                                      "--uuid",     UserSessionPeerDefaults::Uuid};
        argv.insert(argv.end(), extra.begin(), extra.end());
        // Only a separate "--cert" argument switches the URLs to https; "--cert=file" in one
        // string would not match and they would stay http.
        https = std::find(extra.begin(), extra.end(), "--cert") != extra.end();
        if (!process.start(argv))
            return false;
        port = process.waitForPort();
        return port > 0;
    }
    // Neither the transfer result nor the HTTP status is reported: a failed transfer returns
    // whatever text had arrived, often none, so callers judge by the answer alone.
    std::string control(const std::string &path, const std::string &body = std::string(), bool post = true) const
    {
        std::string answer;
        CURL *handle = curl_easy_init();
        const std::string url =
            std::string(https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port) + path;
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        // The control channel of the test's own server.
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &userSessionPeerCollect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
        // Bounds the whole transfer to ten seconds, so that a peer that hangs cannot block the
        // test for good.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 10000L);
        if (post) {
            // curl keeps only the pointer, so body has to live until the transfer ends. Setting
            // these fields is also what makes the request a POST; without them curl sends a GET.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long(body.size()));
        }
        curl_easy_perform(handle);
        curl_easy_cleanup(handle);
        return answer;
    }
    bool reset() const { return control("/_control/reset") == "ok"; }
    bool script(const char *path, int status, const QByteArray &body = QByteArray()) const
    {
        QJsonObject o{{"path", QString::fromLatin1(path)}, {"status", status}, {"body", QString::fromUtf8(body)}};
        return control("/_control/script", QJsonDocument(o).toJson().toStdString()) == "ok";
    }
    bool failFile(const QString &name) const
    {
        return control("/_control/fail_file", QJsonDocument(QJsonObject{{"filename", name}}).toJson().toStdString()) ==
               "ok";
    }
    struct File {
        QString name;
        QString dataType;
        QByteArray contents;
    };
    // A finalized dataset; the ids of its files.
    QList<int> addDataset(qint64 created, const QList<File> &files) const
    {
        // Contents travel as Base64 because JSON text cannot carry arbitrary bytes. The file type
        // is all that follows the first dot of the name: "a.tar.gz" gives "tar.gz", and "readme"
        // falls back to "bin".
        QJsonArray list;
        for (const File &f : files)
            list.append(QJsonObject{{"filename", f.name},
                                    {"datatype", f.dataType},
                                    {"filetype", QFileInfo(f.name).completeSuffix().isEmpty()
                                                     ? QStringLiteral("bin")
                                                     : QFileInfo(f.name).completeSuffix()},
                                    {"contents", QString::fromLatin1(f.contents.toBase64())}});
        const std::string answer =
            control("/_control/dataset",
                    QJsonDocument(QJsonObject{{"created", created}, {"files", list}}).toJson().toStdString());
        QList<int> ids;
        // An answer that is not JSON parses to a null document, so the loop runs zero times and
        // the caller gets an empty list.
        for (const QJsonValue &v : QJsonDocument::fromJson(QByteArray::fromStdString(answer))["file_ids"].toArray())
            ids.append(v.toInt());
        return ids;
    }
    // The requests that passed the credential check (the challenges dropped).
    QList<UserSessionRequest> log() const
    {
        QList<UserSessionRequest> out;
        const QJsonArray entries =
            QJsonDocument::fromJson(QByteArray::fromStdString(control("/_control/log", {}, false))).array();
        for (const QJsonValue &value : entries) {
            const QJsonObject e = value.toObject();
            UserSessionRequest r;
            r.method = e["method"].toString();
            r.path = e["path"].toString();
            r.query = QUrlQuery(e["query"].toString());
            // Latin-1 maps each character up to U+00FF back to one byte; characters beyond that
            // range do not survive.
            r.body = e["body"].toString().toLatin1();
            bool authorized = false;
            for (const QJsonValue &h : e["headers"].toArray()) {
                r.headers.append({h[0].toString(), h[1].toString()});
                // HTTP header names ignore case, so "authorization" counts too. The |= keeps an
                // earlier match when later headers differ.
                authorized |= h[0].toString().compare(u"Authorization", Qt::CaseInsensitive) == 0;
            }
            if (authorized)
                out.append(r);
        }
        return out;
    }
    // The last segment of each logged path: "/a/b/login" gives "login". Without a slash
    // lastIndexOf() is -1, so the cut starts at 0 and the whole path stays; a trailing slash gives
    // an empty string.
    QStringList paths() const
    {
        QStringList out;
        for (const UserSessionRequest &r : log())
            out.append(r.path.mid(r.path.lastIndexOf(QLatin1Char('/')) + 1));
        return out;
    }
    QList<UserSessionRequest> requestsTo(const char *path) const
    {
        QList<UserSessionRequest> out;
        for (const UserSessionRequest &r : log())
            if (r.path == QLatin1String(path))
                out.append(r);
        return out;
    }

    TvTest::PeerProcess process;
    // Stays -1 until start() has learned the port from the process.
    int port = -1;
    bool https = false;
};

} // namespace TvTest
