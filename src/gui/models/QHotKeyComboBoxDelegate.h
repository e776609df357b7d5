#pragma once
// Editor of the hot key tables: the key and identifier columns keep the line
// edit; the action and detail columns edit with a drop-down list that opens at
// once, writes the choice straight into the row's DeviceAction and closes on
// the first choice.

#include <QMap>
#include <QStyledItemDelegate>

class QComboBox;
class QHotKeyProxyModel;
class QStandardItemModel;
class DeviceAction;

class QHotKeyComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    QHotKeyComboBoxDelegate(QStandardItemModel *hotKeyModel, QHotKeyProxyModel *proxy, QObject *parent = nullptr);

    void setCategories(const QMap<QString, int> &categories) { m_categories = categories; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private slots:
    void clearSelection();

private:
    QSharedPointer<DeviceAction> actionOf(const QModelIndex &proxyIndex) const;
    void fillActions(QComboBox *combo, const DeviceAction &action) const;
    void fillDetails(QComboBox *combo, const DeviceAction &action) const;
    void fillStreams(QComboBox *combo, const DeviceAction &action) const;

    QStandardItemModel *m_model;
    QHotKeyProxyModel *m_proxy;
    QMap<QString, int> m_categories;
};
