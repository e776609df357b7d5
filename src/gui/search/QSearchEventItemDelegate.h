#pragma once
// Painter of the search panel's thumbnail list: in the overview mode each
// result is a tile with its picture (downloaded on demand and cached), a
// title band, an age band, a face-mask glyph and, while the picture loads, a
// turning arc. Other modes paint as the standard delegate. GUI thread only.

#include <QCache>
#include <QFont>
#include <QHash>
#include <QImage>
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
    // What the bands of a tile show, and how they are drawn.
    struct TileTexts {
        QString title;
        bool highlight = false;
        QString age;
        // -1: no face-mask glyph; else whether the mask is worn.
        int mask = -1;
        bool operator==(const TileTexts &) const = default;
    };
    // Everything a composed tile's pixels depend on beside its picture.
    struct TileLook {
        TileTexts texts;
        bool selected = false;
        QRgb theme = 0;
        quint64 fontGeneration = 0;
        QImage::Format format = QImage::Format_Invalid;
        int renderHints = 0;
        bool operator==(const TileLook &) const = default;
    };
    struct TilePixmap {
        qint64 pictureKey = 0;
        QSize size;
        // The picture at the cell's size.
        QPixmap pixmap;
        // The picture with its bands, texts and glyph, as last drawn; null until composed.
        TileLook look;
        QImage composed;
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
        // Changes with every new font: composed tiles of another font are drawn again.
        quint64 generation = 0;
    };

    TileTexts tileTexts(const QSearchEventItem *item) const;
    QString ageText(int64_t beginSeconds) const;
    // Selects the texts' font for the painter's font and the cell's height.
    void selectTextFont(QPainter *painter, int cellHeight) const;
    void paintTexts(QPainter *painter, const QStyleOptionViewItem &option, const TileTexts &texts) const;
    void paintFaceMaskGlyph(QPainter *painter, const QStyleOptionViewItem &option, int a, bool maskWorn) const;
    void paintLoadingArc(QPainter *painter, const QStyleOptionViewItem &option, int angle) const;
    // The kept tile with the picture at exactly the cell's size, scaled once per picture and size.
    TilePixmap *tilePixmap(const QString &resultId, const QIcon &picture, const QSize &cell) const;
    // The format a composed tile is drawn in for this painter, Format_Invalid when the tile
    // must be drawn piece by piece on the painter to look the same.
    static QImage::Format composedFormat(QPainter *painter, const QPixmap &picture);
    void paintPictureTile(QPainter *painter, const QStyleOptionViewItem &option, const QSearchEventItem *item,
                          TilePixmap *tile) const;
    void drawTextAt(QPainter *painter, int x, int baseline, const QString &text) const;

    bool m_overview = true;
    QSortFilterProxyModel *m_proxy = nullptr;
    QSearchEventIconCache *m_cache = nullptr;
    quint64 m_ticks = 0;
    // Painting only reads the model: the arc's start is kept here, by result id.
    mutable QHash<QString, quint64> m_loadingSince;
    mutable QCache<QString, TilePixmap> m_tiles{TileCacheKiB};
    // The last tile too large to be kept.
    mutable TilePixmap m_oversized;
    mutable TextFont m_textFont;
    mutable QCache<QString, QStaticText> m_texts{TextCacheEntries};
    // Age texts by begin time, for the current second m_agesNow.
    mutable QHash<int64_t, QString> m_ages;
    mutable int64_t m_agesNow = 0;
};
