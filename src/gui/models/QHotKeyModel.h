#pragma once
// The hot key tables of the configuration dialog: keyboard hot keys (with a
// custom identifier column) and joystick buttons. Every cell of a row shares
// the row's DeviceAction; the proxy computes the shown texts from it.

#include "model/DeviceAction.h"

#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>

class QHotKeyItem : public QObject, public QStandardItem
{
public:
    explicit QHotKeyItem(const QSharedPointer<DeviceAction> &action);
    ~QHotKeyItem() override;

    QSharedPointer<DeviceAction> &getDeviceAction() { return m_action; }

private:
    QSharedPointer<DeviceAction> m_action;
};

class QHotKeyModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit QHotKeyModel(QObject *parent = nullptr);

    // Appends first and (columnCount() - 1) more cells sharing its action;
    // anything but a QHotKeyItem appends nothing.
    void appendHotKeyRow(QStandardItem *first);
    void highlightCell(const QModelIndex &sourceIndex);
    void clearHighlights();

    // Whether another row than `row` already uses the value. An empty
    // identifier is never taken; an empty event id matches another empty one.
    bool isIdentifierUsed(const QString &text, int row) const;
    bool isEventIdUsed(const QString &text, int row) const;
    bool isKeySequenceUsed(const QKeySequence &sequence, int row) const;

private:
    QSharedPointer<DeviceAction> actionOfRow(int row) const;
};

// Tells the operator that an identifier was refused. Tests replace it so that
// no modal loop blocks them.
class QHotKeyRefusalPresenter
{
public:
    virtual ~QHotKeyRefusalPresenter();
    // The default shows a modal critical message box without parent.
    virtual void showRefusal(const QString &title, const QString &text);
};

class QHotKeyProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QHotKeyProxyModel(bool withIdentifier, QObject *parent = nullptr);

    int getKeyColumn() const { return m_keyColumn; }
    int getIdentifierColumn() const { return m_identifierColumn; }
    int getActionColumn() const { return m_actionColumn; }
    int getDetailColumn() const { return m_detailColumn; }
    int getColumnCount() const { return m_columnCount; }

    // From the display text of each row of the media category model to its row.
    void setCategories(const QMap<QString, int> &categories) { m_categories = categories; }
    // Not owned; null restores the message box.
    void setRefusalPresenter(QHotKeyRefusalPresenter *presenter) { m_presenter = presenter; }

    // The cell's action; null for a cell that is not a QHotKeyItem.
    QSharedPointer<DeviceAction> actionAt(const QModelIndex &proxyIndex) const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A custom identifier that another row uses is refused: the operator is
    // told, nothing is stored and false is returned.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    void setSourceModel(QAbstractItemModel *source) override;

private:
    QHotKeyItem *itemAt(const QModelIndex &proxyIndex) const;
    // The target's text; a null QVariant when it cannot be resolved.
    QVariant detailText(const DeviceAction &action) const;

    int m_keyColumn = 0;
    int m_identifierColumn;
    int m_actionColumn;
    int m_detailColumn;
    int m_columnCount;
    QStandardItemModel *m_source = nullptr;
    QHash<int, QString> m_headers;
    QMap<QString, int> m_categories;
    QHotKeyRefusalPresenter *m_presenter = nullptr;
};
