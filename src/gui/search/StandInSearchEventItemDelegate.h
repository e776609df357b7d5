#pragma once
// Stand-in for the thumbnail list's painter until it is built: a standard
// item delegate that keeps what the panel controller gives it.

#include <QPointer>
#include <QStyledItemDelegate>

class QSearchEventIconCache;
class QSearchEventListViewProxyModel;

class StandInSearchEventItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit StandInSearchEventItemDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

    void setOverviewMode(bool overview) { m_overview = overview; }
    bool isOverviewMode() const { return m_overview; }
    void setProxyModel(QSearchEventListViewProxyModel *proxy) { m_proxy = proxy; }
    QSearchEventListViewProxyModel *getProxyModel() const { return m_proxy; }
    void setIconCache(QSearchEventIconCache *cache) { m_cache = cache; }
    QSearchEventIconCache *getIconCache() const { return m_cache; }

private:
    bool m_overview = false;
    QSearchEventListViewProxyModel *m_proxy = nullptr;
    QSearchEventIconCache *m_cache = nullptr;
};
