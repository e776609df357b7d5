#pragma once
// Query items of a QUrl through one object, whether the caller holds the URL
// as constant or not. A constant URL is never changed. Keys and values are
// plain (decoded) texts in both directions.

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

using QUrlQueryItems = QList<QPair<QString, QString>>;

class QUrlQueryConst
{
public:
    explicit QUrlQueryConst(const QUrl *url) : url(url) {}
    virtual ~QUrlQueryConst();
    const QUrl *url;
};

class QUrlQueryNonConst
{
public:
    explicit QUrlQueryNonConst(QUrl *url) : url(url) {}
    virtual ~QUrlQueryNonConst();
    QUrl *url;
};

class QUrlQueryHelper
{
public:
    // The URL is not owned and must outlive the helper.
    explicit QUrlQueryHelper(const QUrl *url);
    explicit QUrlQueryHelper(QUrl *url);
    virtual ~QUrlQueryHelper();
    QUrlQueryHelper(const QUrlQueryHelper &) = delete;
    QUrlQueryHelper &operator=(const QUrlQueryHelper &) = delete;

    // In their order, duplicates included.
    QUrlQueryItems queryItems() const;
    bool hasQueryItem(const QString &key) const;
    // The first item with that key.
    QString queryItemValue(const QString &key) const;
    // Replaces every item; does nothing over a constant URL.
    void setQueryItems(const QUrlQueryItems &items);
    // Appends after the existing items; over a constant URL only logs a critical line.
    void addQueryItem(const QString &key, const QString &value);
    // The query text after '?', followed by the fragment when there is one.
    QString toString() const;

    // Form-encoded value: '+' is a space, then %XX escapes are decoded as
    // UTF-8; an escape without two hex digits stays as it stands.
    static QString decodeQueryValue(const QString &text);

    // The text QUrlQuery takes for a plain key or value: it reads "%XX" as an
    // escape, so a literal percent sign must reach it as "%25"; and it sends
    // '+' as it stands, which a server reads as a space, so '+' goes as "%2B".
    static QString escapeForQuery(const QString &text);

private:
    const QUrl *url() const;

    QUrlQueryConst *constAccessor = nullptr;
    QUrlQueryNonConst *nonConstAccessor = nullptr;
};
