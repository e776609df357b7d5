#pragma once
// The search results shown two ways: a one-column list of multi-line texts
// with thumbnails, and a two-column tree (event, date) over a sorting filter
// of its own. Rows are ordered by the begin time of their event; an event-type
// mask can hide recording events. Texts are computed at every call.

#include "gui/models/QColumnProxyModel.h"
#include "gui/models/QSearchEventIconCache.h"
#include "records/SearchEvent.h"

#include <QPointer>
#include <QSize>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

class QSearchEventItem;

class QSearchEventFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    QSearchEventFilterProxyModel();
    ~QSearchEventFilterProxyModel() override;

    int getEventTypeMask() const { return eventTypeMask; }
    void setEventTypeMask(int mask);
    // For the tree proxy, whose resets enclose the filter's.
    void setEventTypeMaskInReset(int mask) { eventTypeMask = mask; }

    // Above this many rows, a block inserted out of the sort order is sorted
    // with the rows already there instead of row by row.
    static constexpr int MaxPlacedRows = 32;

    void setSourceModel(QAbstractItemModel *sourceModel) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool sortedInPlace(const QModelIndex &parent, int first, int last) const;
    void holdRows(const QModelIndex &parent, int first, int last);
    void takeHeldRowsInLayout(const QList<QPersistentModelIndex> &parents);
    void releaseHeldRows();

    int eventTypeMask = 1;
    // A block of source rows inserted out of the sort order, kept out of the
    // proxy until the source's reordering that follows it: the rebuild of the
    // rows after the reordering sorts them in with the others, the one sort
    // of the whole change. -1 when none.
    int heldFirst = -1;
    int heldLast = -1;
    QList<QMetaObject::Connection> sourceConnections;
};

// Texts shared by both views.
namespace SearchEventTexts
{
// The title of the event; context is the translation context of the caller.
QString title(const QSharedPointer<SearchEvent> &event, bool tree, bool providerLine, const char *context);
} // namespace SearchEventTexts

class QSearchEventListViewProxyModel : public QSearchEventFilterProxyModel
{
    Q_OBJECT

public:
    // Parts of the text a cell shows before the rest goes to its tool tip.
    static constexpr int MaxShownParts = 5;
    static constexpr int ShownPartsWhenCut = 4;

    QSearchEventListViewProxyModel();
    ~QSearchEventListViewProxyModel() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    void setDownloadsEnabled(bool value) { downloadsEnabled = value; }
    bool areDownloadsEnabled() const { return downloadsEnabled; }
    void setProviderVisible(bool value) { providerVisible = value; }
    void setIconCache(QSearchEventIconCache *value) { iconCache = value; }
    void setIconSize(const QSize &value) { iconSize = value; }
    QSize getIconSize() const { return iconSize; }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Line 1, line 2 and line 3 of the cell, before cutting.
    QString fullText(const QSharedPointer<SearchEvent> &event) const;

private:
    QSearchEventItem *itemAt(const QModelIndex &index) const;
    QVariant decoration(QSearchEventItem *item, const QSharedPointer<SearchEvent> &event) const;

    bool downloadsEnabled = true;
    bool providerVisible = false;
    QSearchEventIconCache *iconCache = nullptr;
    QPointer<QStandardItemModel> standardModel;
    QSize iconSize = QSize(126, 80);
};

class QSearchEventTreeViewProxyModel : public QColumnProxyModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 2;

    explicit QSearchEventTreeViewProxyModel(QObject *parent = nullptr);
    ~QSearchEventTreeViewProxyModel() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    void setEventTypeMask(int mask);
    // The results model's index behind a tree index.
    QModelIndex mapToStandardModel(const QModelIndex &index) const;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Every column orders by the begin time.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QSearchEventFilterProxyModel *innerFilter() const { return filter; }

private:
    QSearchEventFilterProxyModel *filter;
    QPointer<QStandardItemModel> standardModel;
};
