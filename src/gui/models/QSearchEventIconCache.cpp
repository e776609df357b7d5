/*
 * Fetches thumbnails over HTTP, keeps them in a bounded memory cache and tracks which keys are
 * pending or failed. download() marks the key, sends the request and attaches a loader to the
 * reply; when the reply finishes, the loader checks the answer and calls store() or fail().
 * Authentication and TLS signals come back to the cache in between. clearFailed() has to run
 * before a new search, otherwise the failed keys stay blocked.
 */
#include "gui/models/QSearchEventIconCache.h"

#include "devices/server/ModelController.h"
#include "support/QAuthenticationMethod.h"
#include "support/QDownloadSecurity.h"
#include "support/QFileDownloader.h"

#include <QAuthenticator>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>

namespace
{

constexpr const char LogTag[] = "[SearchEvent]";
// The server's credentials travel with the reply, never in its URL.
constexpr const char UserProperty[] = "tvThumbnailUser";
constexpr const char PasswordProperty[] = "tvThumbnailPassword";
constexpr const char TooLargeProperty[] = "tvThumbnailTooLarge";

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

} // namespace

QSearchEventIconCacheItemLoaderHandler::~QSearchEventIconCacheItemLoaderHandler() = default;

void QSearchEventIconCacheItemLoaderHandler::iconLoaded(const QIcon &, const QSize &) {}

QSearchEventIconCacheItemLoader::QSearchEventIconCacheItemLoader(QObject *parent) : QObject(parent) {}

QSearchEventIconCacheItemLoader::~QSearchEventIconCacheItemLoader() = default;

// Runs when the reply finishes, which includes an abort or a timeout. As long as a cache is set,
// each path ends in store() or fail().
void QSearchEventIconCacheItemLoader::onResponse()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        if (cache)
            cache->fail(key);
        return;
    }
    // The loader is a child of the reply and goes with it.
    reply->deleteLater();
    if (!cache)
        return;
    // Tested before error(): the abort for size sets an error as well, and this branch logs the
    // real reason.
    if (reply->property(TooLargeProperty).toBool()) {
        qWarning("%s Picture answer larger than %lld bytes", LogTag,
                 static_cast<long long>(QSearchEventIconCache::MaxPictureBytes));
        cache->fail(key);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning("%s Picture request failed: %s", LogTag, reply->errorString().toLocal8Bit().constData());
        cache->fail(key);
        return;
    }
    // Reads at most one byte over the limit: getting 4194305 bytes is enough to know that the body
    // is too large, without copying the rest.
    const QByteArray body = reply->read(QSearchEventIconCache::MaxPictureBytes + 1);
    if (body.isEmpty() || body.size() > QSearchEventIconCache::MaxPictureBytes) {
        qWarning("%s Picture answer empty or too large (%lld bytes)", LogTag, static_cast<long long>(body.size()));
        cache->fail(key);
        return;
    }
    QImage image;
    image.loadFromData(body);
    // Stretched to the exact size asked, ratio ignored, so that the stored icon matches the size
    // given to the handler.
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QIcon picture(QPixmap::fromImage(image));
    cache->store(key, picture);
    if (handler)
        handler->iconLoaded(picture, size);
}

QSearchEventIconCache::QSearchEventIconCache()
    : QObject(nullptr), icons(new QCache<QString, QIcon>(MaxIcons)), network(new QNetworkAccessManager(this))
{
    connect(network, &QNetworkAccessManager::authenticationRequired, this,
            &QSearchEventIconCache::onAuthenticationRequired);
}

// The manager is deleted here rather than by the QObject base, so the loaders, which point back to
// this cache, are gone while its members still exist.
QSearchEventIconCache::~QSearchEventIconCache()
{
    // The replies in flight, and their loaders with them, go with the manager.
    delete network;
    network = nullptr;
    icons->clear();
    delete icons;
}

bool QSearchEventIconCache::contains(const QString &key) const
{
    return icons->contains(key);
}

// Null for an absent key. A later insertion may evict and delete the entry, so copy the icon
// instead of keeping the pointer.
QIcon *QSearchEventIconCache::icon(const QString &key)
{
    return icons->object(key);
}

// Each entry costs 1 against MaxIcons, so the limit is a number of pictures. The cache owns the
// pointer from here on.
bool QSearchEventIconCache::insert(const QString &key, QIcon *picture)
{
    return icons->insert(key, picture, 1);
}

bool QSearchEventIconCache::isDownloading(const QString &key) const
{
    return downloading.contains(key, Qt::CaseSensitive);
}

// A sized key starts with the unsized key of its event, so passing the unsized key finds a request
// of whatever size.
bool QSearchEventIconCache::isDownloadingPrefix(const QString &prefix) const
{
    for (const QString &key : downloading)
        if (key.startsWith(prefix, Qt::CaseSensitive))
            return true;
    return false;
}

bool QSearchEventIconCache::hasFailedPrefix(const QString &prefix) const
{
    for (const QString &key : failed)
        if (key.startsWith(prefix, Qt::CaseSensitive))
            return true;
    return false;
}

void QSearchEventIconCache::addFailed(const QString &key)
{
    failed.append(key);
}

// Adding does not look for duplicates, but removal drops every copy, so one call with false is
// enough.
void QSearchEventIconCache::setDownloading(const QString &key, bool on)
{
    if (on)
        downloading.append(key);
    else
        downloading.removeAll(key);
}

void QSearchEventIconCache::clearFailed()
{
    // A failed key also stays downloading so that one search never asks it
    // twice; a new search may ask it again.
    for (const QString &key : std::as_const(failed))
        downloading.removeAll(key);
    failed.clear();
}

void QSearchEventIconCache::store(const QString &key, const QIcon &picture)
{
    icons->insert(key, new QIcon(picture), 1);
    downloading.removeAll(key);
}

void QSearchEventIconCache::fail(const QString &key)
{
    failed.append(key);
}

// Does not check isDownloading(); the caller does that first. Without an event or a valid address
// it returns before the key is marked, so a later call may try again.
void QSearchEventIconCache::download(const QSharedPointer<SearchEvent> &event, const QSize &size)
{
    if (!event)
        return;
    const QUrl url = ModelController::getStreamImage(event, size);
    if (!url.isValid())
        return;
    const QString key = event->getPictureKey(size);
    downloading.append(key);
    qDebug("%s Downloading %s", LogTag, url.toString(QUrl::RemoveUserInfo).toLocal8Bit().constData());

    QUrl requestUrl = url;
    requestUrl.setUserInfo(QString());
    QNetworkRequest request(requestUrl);
    request.setRawHeader("User-Agent", QFileDownloader::userAgent());
    // Credentials are given to this server only: a redirect elsewhere is refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // A server that never answers would keep the key downloading for the whole run.
    request.setTransferTimeout(transferTimeoutMs);
    const bool https = isHttps(url);
    if (https)
        QDownloadSecurity::applyAuthorities(request);
    QNetworkReply *reply = network->get(request);
    // Set right after get(): the authentication signal comes later from the event loop and reads
    // both properties then.
    reply->setProperty(UserProperty, url.userName());
    reply->setProperty(PasswordProperty, url.password());
    if (https) {
        connect(reply, &QNetworkReply::sslErrors, this, [this, reply]() { onSslErrors(reply); });
        connect(reply, &QNetworkReply::encrypted, this,
                [reply, requestUrl]() { QDownloadSecurity::refuseUnpinnedKey(reply, requestUrl, LogTag); });
    }
    // The total is -1 while the length is unknown, so the bytes received are tested too. The mark
    // is set before abort(), because abort() makes the reply emit finished and the loader reads
    // the mark there.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxPictureBytes || total > MaxPictureBytes) {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });

    auto *loader = new QSearchEventIconCacheItemLoader(reply);
    loader->setCache(this);
    loader->setSize(size);
    loader->setKey(key);
    connect(reply, &QNetworkReply::finished, loader, &QSearchEventIconCacheItemLoader::onResponse);
}

void QSearchEventIconCache::onSslErrors(QNetworkReply *reply)
{
    QDownloadSecurity::acceptPinnedServer(reply, reply->url(), LogTag);
}

void QSearchEventIconCache::onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    const QString user = reply->property(UserProperty).toString();
    // Credentials are offered once per reply. When the authenticator is left unchanged, the
    // request ends with an authentication error instead of being asked again with the same refused
    // password.
    if (user.isEmpty() || reply->property("tvThumbnailAuthTried").toBool())
        return;
    const QUrl url = reply->url();
    const bool https = isHttps(url);
    const QString host = url.host();
    const int port = QDownloadSecurity::effectivePort(url);
    // Basic sends the password in readable form, so plain HTTP needs the host and port to be
    // allowed for it. Other schemes, such as Digest, pass this test.
    if (!https && !QDownloadSecurity::isBasicOverPlainHttpAllowed(host, port) &&
        QAuthenticationMethod::isBasicChallenge(authenticator)) {
        qWarning("%s Basic authentication refused over plain HTTP for %s:%d", LogTag, qPrintable(host), port);
        return;
    }
    reply->setProperty("tvThumbnailAuthTried", true);
    authenticator->setUser(user);
    authenticator->setPassword(reply->property(PasswordProperty).toString());
}
