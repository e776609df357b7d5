#pragma once
// Cash-register events as the recording server reports them: one class per
// event kind, chosen by the server's type code. Records are filled once by
// their reader and then only read; they compute nothing from their values.
// Seconds are 64-bit.

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <sys/time.h>

class CashEvent
{
public:
    // Type codes, as the server sends them in "type_event".
    static constexpr int TypeSellerChange = 1;
    static constexpr int TypeDrawerOpen = 2;
    static constexpr int TypeTicket = 3;
    static constexpr int TypeTicketLineCancel = 4;
    static constexpr int TypeDrawerMovement = 5;
    static constexpr int TypePaymentCorrection = 6;
    static constexpr int TypeDrawerClosure = 7;
    static constexpr int TypeTicketCancel = 8;
    static constexpr int TypeAdvanceOnAccount = 9;
    static constexpr int TypeOrder = 10;
    static constexpr int TypeCount = 10;

    virtual ~CashEvent();

    int getId() const { return id; }
    void setId(int value) { id = value; }
    QString getTitle() const { return title; }
    void setTitle(const QString &value) { title = value; }
    timeval getTimeEvent() const { return timeEvent; }
    void setTimeEvent(timeval value) { timeEvent = value; }
    int getDeviceId() const { return deviceId; }
    void setDeviceId(int value) { deviceId = value; }
    QList<int> getRemoteStreamIds() const { return remoteStreamIds; }
    void addRemoteStreamId(int value) { remoteStreamIds.append(value); }
    int getType() const { return type; }

    // Id, title and time only: type, device and streams stay this record's.
    void copyFrom(const CashEvent &other);

    // Ids only.
    bool operator==(const CashEvent &other) const { return id == other.id; }
    // Strictly earlier time.
    bool operator<(const CashEvent &other) const;
    // Newest first; empty pointers go last.
    static bool greaterThan(const QSharedPointer<CashEvent> &a, const QSharedPointer<CashEvent> &b);
    // The filter's order: the drawer opening before the seller change.
    static const int *getTypes(int &count);
    // An empty event of the class that carries the type; null for an unknown type.
    static QSharedPointer<CashEvent> createOfType(int type);

    // -1, 0 or 1: seconds first, then microseconds.
    static int compareTimes(const timeval &a, const timeval &b);

protected:
    explicit CashEvent(int type);
    // For the copying factories only, which then call clearOrigin.
    CashEvent(const CashEvent &) = default;
    CashEvent &operator=(const CashEvent &) = default;
    // A copy belongs to no device and no stream.
    void clearOrigin();

private:
    int32_t id = 0;
    QString title;
    timeval timeEvent{0, 0};
    int32_t deviceId = 0;
    QList<int> remoteStreamIds;
    int32_t type;
};

class CashEventList : public QList<QSharedPointer<CashEvent>>
{
public:
    CashEventList() = default;
    virtual ~CashEventList();
    static QSharedPointer<CashEventList> create();
};

class CashSellerChange : public CashEvent
{
public:
    CashSellerChange();
    static QSharedPointer<CashSellerChange> create();
    static QSharedPointer<CashSellerChange> create(const CashSellerChange &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getNewSellerId() const { return newSellerId; }
    void setNewSellerId(int64_t value) { newSellerId = value; }
    QString getNewSellerName() const { return newSellerName; }
    void setNewSellerName(const QString &value) { newSellerName = value; }
    int64_t getOldSellerId() const { return oldSellerId; }
    void setOldSellerId(int64_t value) { oldSellerId = value; }
    QString getOldSellerName() const { return oldSellerName; }
    void setOldSellerName(const QString &value) { oldSellerName = value; }

private:
    CashSellerChange(const CashSellerChange &) = default;

    int32_t number = 0;
    int64_t newSellerId = 0;
    QString newSellerName;
    int64_t oldSellerId = 0;
    QString oldSellerName;
};

class CashDrawerOpen : public CashEvent
{
public:
    CashDrawerOpen();
    static QSharedPointer<CashDrawerOpen> create();
    static QSharedPointer<CashDrawerOpen> create(const CashDrawerOpen &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }

private:
    CashDrawerOpen(const CashDrawerOpen &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
};

class CashDrawerMovement : public CashEvent
{
public:
    CashDrawerMovement();
    static QSharedPointer<CashDrawerMovement> create();
    static QSharedPointer<CashDrawerMovement> create(const CashDrawerMovement &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    // The server's text, not converted.
    QString getAmount() const { return amount; }
    void setAmount(const QString &value) { amount = value; }
    QString getReason() const { return reason; }
    void setReason(const QString &value) { reason = value; }

private:
    CashDrawerMovement(const CashDrawerMovement &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
    QString amount;
    QString reason;
};
