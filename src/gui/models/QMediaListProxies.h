#pragma once
// The proxies of the media list panel: the category list, the media tree by
// category mask, and the flat stream list of what the operator selected.

#include "gui/widgets/QLeafProxyModel.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QSortFilterProxyModel>

class NamedStreamDevice;

class QCategoryProxyModel : public QSortFilterProxyModel
{
public:
    explicit QCategoryProxyModel(QObject *parent = nullptr);
    ~QCategoryProxyModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

class QMediaCategoryProxyModel : public QSortFilterProxyModel
{
public:
    explicit QMediaCategoryProxyModel(QObject *parent = nullptr);
    ~QMediaCategoryProxyModel() override;

    // Resets the proxy even when the mask is unchanged; -1 applies no mask.
    void setCategoryMask(int mask);
    int categoryMask() const { return m_categoryMask; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_categoryMask = -1;
};

class QStreamFilterProxyModel : public QLeafProxyModel
{
public:
    // (media item type, object identifier)
    using SelectedItem = QPair<int, int>;

    explicit QStreamFilterProxyModel(QObject *parent = nullptr);
    ~QStreamFilterProxyModel() override;

    void setCategoryMask(int mask);
    int categoryMask() const { return m_categoryMask; }
    void setSelectedItems(const QList<SelectedItem> &items);
    const QList<SelectedItem> &selectedItems() const { return m_selected; }

    bool isSelected(int type, int id) const;
    // False for a stream without device (no device can be selected).
    bool isStreamDeviceSelected(const QSharedPointer<NamedStreamDevice> &stream) const;
    static bool isServerStream(const QSharedPointer<NamedStreamDevice> &stream);
    static bool isCameraStream(const QSharedPointer<NamedStreamDevice> &stream);
    static bool isOtherSourceStream(const QSharedPointer<NamedStreamDevice> &stream);

protected:
    // Which rows can appear at all: playable leaves, never an input port.
    bool isLeaf(const QModelIndex &sourceIndex) const override;
    // The base test, then, without filter text, the selection and the category.
    bool acceptsLeaf(const QModelIndex &sourceIndex) const override;

private:
    int m_categoryMask = -1;
    QList<SelectedItem> m_selected;
};
