#pragma once
// The cash-register events that carry a sale: tickets with their lines and
// payments, and the cancellations, corrections, closures, advances and orders
// built on them. Totals are the server's values; nothing is derived here.

#include "records/CashEvent.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class CashTicketLine
{
public:
    CashTicketLine() = default;
    explicit CashTicketLine(const QSharedPointer<CashEvent> &owner) : owner(owner) {}

    static QSharedPointer<CashTicketLine> create();
    static QSharedPointer<CashTicketLine> create(const QSharedPointer<CashEvent> &owner);
    // A new line with the source's values; the owner is the one given, or none.
    static QSharedPointer<CashTicketLine> create(const CashTicketLine &source);
    static QSharedPointer<CashTicketLine> create(const CashTicketLine &source, const QSharedPointer<CashEvent> &owner);

    int getId() const { return id; }
    void setId(int value) { id = value; }
    QString getDefinition() const { return definition; }
    void setDefinition(const QString &value) { definition = value; }
    uint32_t getProductCode() const { return productCode; }
    void setProductCode(uint32_t value) { productCode = value; }
    double getQuantity() const { return quantity; }
    void setQuantity(double value) { quantity = value; }
    double getUnitPrice() const { return unitPrice; }
    void setUnitPrice(double value) { unitPrice = value; }
    double getDiscount() const { return discount; }
    void setDiscount(double value) { discount = value; }
    double getTotalPrice() const { return totalPrice; }
    void setTotalPrice(double value) { totalPrice = value; }
    QSharedPointer<CashEvent> getOwner() const { return owner; }

private:
    int32_t id = 0;
    QString definition;
    uint32_t productCode = 0;
    double quantity = 0.0;
    double unitPrice = 0.0;
    double discount = 0.0;
    double totalPrice = 0.0;
    QSharedPointer<CashEvent> owner;
};

class CashTicketLineList : public QList<QSharedPointer<CashTicketLine>>
{
public:
    CashTicketLineList() = default;
    virtual ~CashTicketLineList();

    static QSharedPointer<CashTicketLineList> create();
    // Deep copies: a new line per source line, in order; with an owner, every
    // new line has it.
    static QSharedPointer<CashTicketLineList> create(const CashTicketLineList &source);
    static QSharedPointer<CashTicketLineList> create(const CashTicketLineList &source,
                                                     const QSharedPointer<CashEvent> &owner);
};

class CashPayment
{
public:
    CashPayment() = default;
    virtual ~CashPayment();

    static QSharedPointer<CashPayment> create();
    static QSharedPointer<CashPayment> create(const CashPayment &source);

    int getId() const { return id; }
    void setId(int value) { id = value; }
    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    double getAmount() const { return amount; }
    void setAmount(double value) { amount = value; }
    QString getPaymentMethod() const { return paymentMethod; }
    void setPaymentMethod(const QString &value) { paymentMethod = value; }

private:
    CashPayment(const CashPayment &) = default;

    int32_t id = 0;
    int32_t number = 0;
    double amount = 0.0;
    QString paymentMethod;
};

class CashPaymentList : public QList<QSharedPointer<CashPayment>>
{
public:
    CashPaymentList() = default;
    virtual ~CashPaymentList();

    static QSharedPointer<CashPaymentList> create();
    // A deep copy: a new payment per source payment, in order.
    static QSharedPointer<CashPaymentList> create(const CashPaymentList &source);
    // The first payment with that id; empty when none.
    QSharedPointer<CashPayment> getById(int id) const;
};

class CashTicket : public CashEvent
{
public:
    CashTicket();
    static QSharedPointer<CashTicket> create();

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int32_t getBuyerId() const { return buyerId; }
    void setBuyerId(int32_t value) { buyerId = value; }
    QString getBuyerName() const { return buyerName; }
    void setBuyerName(const QString &value) { buyerName = value; }
    int32_t getSellerId() const { return sellerId; }
    void setSellerId(int32_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    double getTotalQuantity() const { return totalQuantity; }
    void setTotalQuantity(double value) { totalQuantity = value; }
    double getTotalPrice() const { return totalPrice; }
    void setTotalPrice(double value) { totalPrice = value; }
    QSharedPointer<CashTicketLineList> &getTicketLines() { return ticketLines; }
    const QSharedPointer<CashTicketLineList> &getTicketLines() const { return ticketLines; }
    void addTicketLine(const QSharedPointer<CashTicketLine> &line);
    // The list object stays.
    void clearTicketLines();
    QSharedPointer<CashPaymentList> &getPayments() { return payments; }
    const QSharedPointer<CashPaymentList> &getPayments() const { return payments; }
    void addPayment(const QSharedPointer<CashPayment> &payment);
    // The list object stays.
    void clearPayments();

private:
    int32_t number = 0;
    int32_t buyerId = 0;
    QString buyerName;
    int32_t sellerId = 0;
    QString sellerName;
    double totalQuantity = 0.0;
    double totalPrice = 0.0;
    QSharedPointer<CashTicketLineList> ticketLines;
    QSharedPointer<CashPaymentList> payments;
};

class CashTicketLineCancel : public CashEvent
{
public:
    CashTicketLineCancel();
    static QSharedPointer<CashTicketLineCancel> create();
    static QSharedPointer<CashTicketLineCancel> create(const CashTicketLineCancel &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    int64_t getBuyerId() const { return buyerId; }
    void setBuyerId(int64_t value) { buyerId = value; }
    QString getBuyerName() const { return buyerName; }
    void setBuyerName(const QString &value) { buyerName = value; }
    QSharedPointer<CashTicketLine> getTicketLine() const { return ticketLine; }
    void setTicketLine(const QSharedPointer<CashTicketLine> &line) { ticketLine = line; }

private:
    CashTicketLineCancel(const CashTicketLineCancel &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
    int64_t buyerId = 0;
    QString buyerName;
    QSharedPointer<CashTicketLine> ticketLine;
};

class CashPaymentCorrection : public CashEvent
{
public:
    CashPaymentCorrection();
    static QSharedPointer<CashPaymentCorrection> create();
    static QSharedPointer<CashPaymentCorrection> create(const CashPaymentCorrection &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    QSharedPointer<CashPaymentList> &getPayments() { return payments; }
    const QSharedPointer<CashPaymentList> &getPayments() const { return payments; }
    void addPayment(const QSharedPointer<CashPayment> &payment);
    // The list object stays.
    void clearPayments();

private:
    CashPaymentCorrection(const CashPaymentCorrection &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
    QSharedPointer<CashPaymentList> payments;
};

class CashDrawerClosure : public CashEvent
{
public:
    CashDrawerClosure();
    static QSharedPointer<CashDrawerClosure> create();
    static QSharedPointer<CashDrawerClosure> create(const CashDrawerClosure &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    QSharedPointer<CashPaymentList> &getPayments() { return payments; }
    const QSharedPointer<CashPaymentList> &getPayments() const { return payments; }
    void addPayment(const QSharedPointer<CashPayment> &payment);
    // The list object stays.
    void clearPayments();
    double getCashFund() const { return cashFund; }
    void setCashFund(double value) { cashFund = value; }

private:
    CashDrawerClosure(const CashDrawerClosure &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
    QSharedPointer<CashPaymentList> payments;
    double cashFund = 0.0;
};

class CashTicketCancel : public CashEvent
{
public:
    CashTicketCancel();
    static QSharedPointer<CashTicketCancel> create();
    static QSharedPointer<CashTicketCancel> create(const CashTicketCancel &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    int64_t getBuyerId() const { return buyerId; }
    void setBuyerId(int64_t value) { buyerId = value; }
    QString getBuyerName() const { return buyerName; }
    void setBuyerName(const QString &value) { buyerName = value; }
    double getTotalQuantity() const { return totalQuantity; }
    void setTotalQuantity(double value) { totalQuantity = value; }
    double getTotalPrice() const { return totalPrice; }
    void setTotalPrice(double value) { totalPrice = value; }
    QSharedPointer<CashTicketLineList> &getTicketLines() { return ticketLines; }
    const QSharedPointer<CashTicketLineList> &getTicketLines() const { return ticketLines; }
    void addTicketLine(const QSharedPointer<CashTicketLine> &line);
    // The list object stays.
    void clearTicketLines();
    QSharedPointer<CashPaymentList> &getPayments() { return payments; }
    const QSharedPointer<CashPaymentList> &getPayments() const { return payments; }
    void addPayment(const QSharedPointer<CashPayment> &payment);
    // The list object stays.
    void clearPayments();

private:
    CashTicketCancel(const CashTicketCancel &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
    int64_t buyerId = 0;
    QString buyerName;
    double totalQuantity = 0.0;
    double totalPrice = 0.0;
    QSharedPointer<CashTicketLineList> ticketLines;
    QSharedPointer<CashPaymentList> payments;
};

class CashAdvanceOnAccount : public CashEvent
{
public:
    CashAdvanceOnAccount();
    static QSharedPointer<CashAdvanceOnAccount> create();
    static QSharedPointer<CashAdvanceOnAccount> create(const CashAdvanceOnAccount &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    int64_t getBuyerId() const { return buyerId; }
    void setBuyerId(int64_t value) { buyerId = value; }
    QString getBuyerName() const { return buyerName; }
    void setBuyerName(const QString &value) { buyerName = value; }
    QSharedPointer<CashPaymentList> &getPayments() { return payments; }
    const QSharedPointer<CashPaymentList> &getPayments() const { return payments; }
    void addPayment(const QSharedPointer<CashPayment> &payment);
    // The list object stays.
    void clearPayments();

private:
    CashAdvanceOnAccount(const CashAdvanceOnAccount &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
    int64_t buyerId = 0;
    QString buyerName;
    QSharedPointer<CashPaymentList> payments;
};

class CashOrder : public CashEvent
{
public:
    CashOrder();
    static QSharedPointer<CashOrder> create();
    static QSharedPointer<CashOrder> create(const CashOrder &source);

    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }
    int64_t getSellerId() const { return sellerId; }
    void setSellerId(int64_t value) { sellerId = value; }
    QString getSellerName() const { return sellerName; }
    void setSellerName(const QString &value) { sellerName = value; }
    int64_t getBuyerId() const { return buyerId; }
    void setBuyerId(int64_t value) { buyerId = value; }
    QString getBuyerName() const { return buyerName; }
    void setBuyerName(const QString &value) { buyerName = value; }
    double getTotalQuantity() const { return totalQuantity; }
    void setTotalQuantity(double value) { totalQuantity = value; }
    double getTotalPrice() const { return totalPrice; }
    void setTotalPrice(double value) { totalPrice = value; }
    double getAmountRemainingDue() const { return amountRemainingDue; }
    void setAmountRemainingDue(double value) { amountRemainingDue = value; }
    QSharedPointer<CashTicketLineList> &getTicketLines() { return ticketLines; }
    const QSharedPointer<CashTicketLineList> &getTicketLines() const { return ticketLines; }
    void addTicketLine(const QSharedPointer<CashTicketLine> &line);
    // The list object stays.
    void clearTicketLines();
    QSharedPointer<CashPaymentList> &getPayments() { return payments; }
    const QSharedPointer<CashPaymentList> &getPayments() const { return payments; }
    void addPayment(const QSharedPointer<CashPayment> &payment);
    // The list object stays.
    void clearPayments();

private:
    CashOrder(const CashOrder &) = default;

    int32_t number = 0;
    int64_t sellerId = 0;
    QString sellerName;
    int64_t buyerId = 0;
    QString buyerName;
    double totalQuantity = 0.0;
    double totalPrice = 0.0;
    double amountRemainingDue = 0.0;
    QSharedPointer<CashTicketLineList> ticketLines;
    QSharedPointer<CashPaymentList> payments;
};
class CashTicketList : public QList<QSharedPointer<CashTicket>>
{
public:
    CashTicketList() = default;
    virtual ~CashTicketList();

    static QSharedPointer<CashTicketList> create();
    // The first ticket with that number; empty when none.
    QSharedPointer<CashTicket> getByNumber(int number) const;
};
