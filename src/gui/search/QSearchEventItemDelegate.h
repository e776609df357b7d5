#pragma once
// Painter of the search panel's thumbnail list: in the overview mode each
// result is a tile with its picture (downloaded on demand and cached), a
// title band, an age band, a face-mask glyph and, while the picture loads, a
// turning arc. Other modes paint as the standard delegate. GUI thread only.

#include <QCache>
#include <QFont>
#include <QHash>
#include <QItemDelegate>
#include <QPixmap>
#include <QStaticText>
#include <QString>

class QSearchEventIconCache;
class QSearchEventItem;
class QSortFilterProxyModel;
class SearchEvent;

class QSearchEventItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    static constexpr int FirstArcAngle = 91;
    static constexpr int ArcSize = 32;
    static constexpr int ArcPenWidth = 5;
    static constexpr int UnselectedBandAlpha = 100;
    // Tiles drawn at their cell's size, kept between paints (cost in KiB).
    static constexpr int TileCacheKiB = 64 * 1024;
    // Laid-out title and age texts kept between paints.
    static constexpr int TextCacheEntries = 1024;

    QSearchEventItemDelegate();
    ~QSearchEventItemDelegate() override;

    void setOverviewMode(bool overview) { m_overview = overview; }
    bool isOverviewMode() const { return m_overview; }
    void setProxyModel(QSortFilterProxyModel *proxy) { m_proxy = proxy; }
    QSortFilterProxyModel *getProxyModel() const { return m_proxy; }
    void setIconCache(QSearchEventIconCache *cache) { m_cache = cache; }
    QSearchEventIconCache *getIconCache() const { return m_cache; }

    // One tick of the thumbnail timer turns every loading arc by a degree.
    void advanceLoadingArcs() { ++m_ticks; }
    // A new search: the arcs start again.
    void resetLoadingArcs() { m_loadingSince.clear(); }
    // The arc angle of a loading result, FirstArcAngle when it is not loading yet.
    int loadingArcAngle(const QString &resultId) const;

    // The tile's title; highlight tells whether it is drawn in the theme colour.
    static QString titleText(const SearchEvent &event, bool *highlight);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool paintOverview(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &proxyIndex) const;
    void paintDefaultIcon(QPainter *painter, const QStyleOptionViewItem &option, const QSearchEventItem *item) const;
    void paintTexts(QPainter *painter, const QStyleOptionViewItem &option, const QSearchEventItem *item) const;
    void paintFaceMaskGlyph(QPainter *painter, const QStyleOptionViewItem &option, int a, bool maskWorn) const;
    void paintLoadingArc(QPainter *painter, const QStyleOptionViewItem &option, int angle) const;
    // The picture at exactly the cell's size, scaled once per picture and size.
    QPixmap tilePixmap(const QString &resultId, const QIcon &picture, const QSize &cell) const;
    void drawTextAt(QPainter *painter, int x, int baseline, const QString &text) const;

    struct TilePixmap {
        qint64 pictureKey = 0;
        QSize size;
        QPixmap pixmap;
    };
    // The texts' font for a painter font and a cell height, with its metrics.
    struct TextFont {
        QFont base;
        int cellHeight = -1;
        QFont font;
        bool replaced = false;
        int height = 0;
        int ascent = 0;
        int descent = 0;
    };

    bool m_overview = true;
    QSortFilterProxyModel *m_proxy = nullptr;
    QSearchEventIconCache *m_cache = nullptr;
    quint64 m_ticks = 0;
    // Painting only reads the model: the arc's start is kept here, by result id.
    mutable QHash<QString, quint64> m_loadingSince;
    mutable QCache<QString, TilePixmap> m_tiles{TileCacheKiB};
    mutable TextFont m_textFont;
    mutable QCache<QString, QStaticText> m_texts{TextCacheEntries};
};
