#pragma once
// The expert table of the general configuration page: one row per preference,
// key and value, both cells sharing one Property. The key column is read-only
// in the view; edits are stored as UTF-8 toolkit strings. Passwords are never
// shown: their value cell reads as a mask and edits start empty.

#include "toolkit/core/String.h"

#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>

class Property
{
public:
    Property(const TkCore::String &key, const TkCore::String &value);
    virtual ~Property();

    const TkCore::String &getKey() const { return m_key; }
    const TkCore::String &getValue() const { return m_value; }
    void setKey(const TkCore::String &key) { m_key = key; }
    void setValue(const TkCore::String &value) { m_value = value; }
    QString getKeyString() const;
    QString getValueString() const;

private:
    TkCore::String m_key;
    TkCore::String m_value;
};

class QPreferenceItem : public QStandardItem
{
public:
    explicit QPreferenceItem(const QSharedPointer<Property> &property);
    ~QPreferenceItem() override;

    QSharedPointer<Property> &getProperty() { return m_property; }

private:
    QSharedPointer<Property> m_property;
};

class QPreferenceModel : public QStandardItemModel
{
public:
    explicit QPreferenceModel(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Appends item and (columnCount() - 1) more items sharing its Property;
    // anything but a QPreferenceItem appends nothing.
    void appendPropertyRow(QStandardItem *item);
};

class QPreferenceProxyModel : public QSortFilterProxyModel
{
public:
    // What a secret's value cell shows when the secret is set.
    static const QString SecretMask;
    // The preference keys whose values are secrets.
    static const QStringList &secretKeys();
    static bool isSecretKey(const QString &key);

    explicit QPreferenceProxyModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // An empty edit of a secret leaves it unchanged.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void setSourceModel(QAbstractItemModel *source) override;

private:
    QSharedPointer<Property> propertyAt(const QModelIndex &proxyIndex) const;

    QStandardItemModel *m_source = nullptr;
};
