#pragma once
// Thumbnails of search results, fetched from the recording server that found
// each event and kept in memory: at most MaxIcons pictures, the least
// recently used dropped first. Remembers the keys being fetched and those
// that failed so that no picture is asked twice in one search. GUI thread.
//
// Keys are SearchEvent::getPictureKey: the key of a sized picture starts
// with the key of the same event without size.

#include "records/SearchEvent.h"

#include <QCache>
#include <QIcon>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;
class QSearchEventIconCache;

class QSearchEventIconCacheItemLoaderHandler
{
public:
    virtual ~QSearchEventIconCacheItemLoaderHandler();
    virtual void iconLoaded(const QIcon &picture, const QSize &size);
};

// Follows one request; a child of its reply, so it goes with the reply
// whether the answer was handled or the cache (and its requests) destroyed.
class QSearchEventIconCacheItemLoader : public QObject
{
    Q_OBJECT

public:
    explicit QSearchEventIconCacheItemLoader(QObject *parent = nullptr);
    ~QSearchEventIconCacheItemLoader() override;

    void setCache(QSearchEventIconCache *value) { cache = value; }
    void setSize(const QSize &value) { size = value; }
    void setKey(const QString &value) { key = value; }
    void setHandler(QSearchEventIconCacheItemLoaderHandler *value) { handler = value; }
    const QString &getKey() const { return key; }

private slots:
    void onResponse();

private:
    friend class QSearchEventIconCache;

    QSearchEventIconCache *cache = nullptr;
    QSize size = QSize(-1, -1);
    QSearchEventIconCacheItemLoaderHandler *handler = nullptr;
    QString key;
};

class QSearchEventIconCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxIcons = 200;
    // A thumbnail is a few kilobytes; anything larger than this is not one.
    static constexpr qint64 MaxPictureBytes = 4 * 1024 * 1024;
    // A thumbnail request with no progress for this long fails.
    static constexpr int TransferTimeoutMs = 30000;

    QSearchEventIconCache();
    ~QSearchEventIconCache() override;

    bool contains(const QString &key) const;
    // Makes the entry the most recently used; owned by the cache.
    QIcon *icon(const QString &key);
    bool insert(const QString &key, QIcon *picture);
    bool isDownloading(const QString &key) const;
    bool isDownloadingPrefix(const QString &prefix) const;
    bool hasFailedPrefix(const QString &prefix) const;
    void addFailed(const QString &key);
    void setDownloading(const QString &key, bool on);
    // Before each search: the keys that failed may be asked once more.
    void clearFailed();
    void download(const QSharedPointer<SearchEvent> &event, const QSize &size);
    // Of the next requests (TransferTimeoutMs unless set).
    void setTransferTimeout(int milliseconds) { transferTimeoutMs = milliseconds; }

private:
    friend class QSearchEventIconCacheItemLoader;

    void store(const QString &key, const QIcon &picture);
    void fail(const QString &key);
    void onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void onSslErrors(QNetworkReply *reply);

    QCache<QString, QIcon> *icons;
    QStringList downloading;
    QStringList failed;
    QNetworkAccessManager *network;
    int transferTimeoutMs = TransferTimeoutMs;
};
