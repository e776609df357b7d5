/*
 * Paints overview tiles from the model on the paint call, keeping in mutable caches what would be
 * costly to redo. A paint maps the proxy index to its item, then looks for a picture in the item,
 * next in the icon cache, and last starts a download whose arc is drawn until a later paint finds
 * the picture. With a picture, the tile is scaled once, composed once with its bands and texts
 * where the painter allows it, and afterwards copied. The font chosen by selectTextFont governs
 * the laid-out texts and, through its generation number, the composed tiles, so it has to be
 * selected before either is used.
 */
#include "gui/search/QSearchEventItemDelegate.h"

#include "app/paths/DisplayGlobals.h"
#include "app/texts/TsHelper.h"
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"
#include "records/AnalyticsItem.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"
#include "support/TkQtConversions.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cmath>

namespace
{
// Compared for equality with a recording's whole type in titleText, not tested as bits of a mask.
constexpr int kBookmarkType = 0x40000;
constexpr int kPlateType = 0x80;
constexpr int kFaceRecognitionType = 0x40000000;
} // namespace

QSearchEventItemDelegate::QSearchEventItemDelegate() = default;

QSearchEventItemDelegate::~QSearchEventItemDelegate() = default;

// The angle is the first angle plus the ticks since the result was first painted as loading,
// wrapped at 360. Noted at tick 10 and painted at tick 280, it gives 91 + 270 = 361, so 1.
int QSearchEventItemDelegate::loadingArcAngle(const QString &resultId) const
{
    const auto it = m_loadingSince.constFind(resultId);
    if (it == m_loadingSince.constEnd())
        return FirstArcAngle;
    return int((FirstArcAngle + (m_ticks - it.value())) % 360);
}

// Overview tiles take the width the view offers and 62.5 % of it as height, rounded up: 200 wide
// gives 125 high, 101 wide gives 64.
QSize QSearchEventItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_overview)
        return QItemDelegate::sizeHint(option, index);
    const int width = option.rect.width();
    return QSize(width, int(std::ceil(width * 0.625)));
}

void QSearchEventItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // paintOverview answers false just for columns other than the first, and those fall through to
    // the standard painting.
    if (m_overview && paintOverview(painter, option, index))
        return;
    QItemDelegate::paint(painter, option, index);
}

// True means the cell is dealt with, even if nothing was drawn because no item stands behind the
// index. The helpers change pen, font and render hints freely, so each way out after the save has
// to pass a restore.
bool QSearchEventItemDelegate::paintOverview(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &proxyIndex) const
{
    if (proxyIndex.column() != 0)
        return false;
    painter->save();
    // With a proxy set, the index must come from that proxy, since mapToSource is meaningful for
    // its own indexes alone. Without one, the index is taken as the source model's own.
    const QModelIndex source = m_proxy ? m_proxy->mapToSource(proxyIndex) : proxyIndex;
    auto *model = qobject_cast<QStandardItemModel *>(m_proxy ? m_proxy->sourceModel()
                                                             : const_cast<QAbstractItemModel *>(proxyIndex.model()));
    auto *item = model ? dynamic_cast<QSearchEventItem *>(model->itemFromIndex(source)) : nullptr;
    if (!item) {
        painter->restore();
        return true;
    }
    const QRect cell = option.rect;
    // Pictures are asked for at twice the cell's width and height. This size also goes into the
    // cache key, so a resized cell looks for another entry.
    const QSize wanted(cell.width() * 2, cell.height() * 2);
    bool loading = false;
    const QSharedPointer<SearchEvent> &event = item->getSearchEvent();
    if (event) {
        QIcon picture = item->getPicture(wanted);
        // An answer already in the cache is not asked again, even one that held no readable picture:
        // otherwise every repaint would ask the server once more.
        bool answered = false;
        if (picture.isNull() && m_cache) {
            const QString key = event->getPictureKey(wanted);
            answered = m_cache->contains(key);
            if (answered)
                if (QIcon *cached = m_cache->icon(key)) {
                    // The item keeps the cached picture under the wanted size, so the next paint
                    // can find it there without building a key.
                    picture = *cached;
                    item->setPicture(picture, wanted);
                }
        }
        const QString id = event->getIdText();
        if (picture.isNull() && m_cache && !answered) {
            // The key made for the size (-1, -1) serves as the prefix for both checks below, which
            // therefore do not depend on the wanted size. A failed prefix starts no request and
            // shows no arc.
            const QString base = event->getPictureKey(QSize(-1, -1));
            if (!m_cache->hasFailedPrefix(base)) {
                // Requests start only while the list allows thumbnail loading (not while it scrolls).
                const auto *list = qobject_cast<const QSearchEventListViewProxyModel *>(m_proxy);
                if (m_cache->isDownloadingPrefix(base)) {
                    // A download already under way shows its arc even while new requests are held
                    // back, and is not requested twice.
                    loading = true;
                } else if (!list || list->areDownloadsEnabled()) {
                    m_cache->download(event, wanted);
                    loading = true;
                }
            }
        }
        // Last resort: a picture the item holds for the size (-1, -1). 'loading' stays as it is,
        // so the arc can turn over this picture until the wanted one arrives.
        if (picture.isNull())
            picture = item->getPicture(QSize(-1, -1));
        if (!picture.isNull()) {
            paintPictureTile(painter, option, item, tilePixmap(id, picture, cell.size()));
        } else {
            paintDefaultIcon(painter, option, item);
            paintTexts(painter, option, tileTexts(item));
        }
        // The arc is drawn last and straight on the painter, not into the composed tile, because
        // it changes with each tick while the tile does not.
        if (loading) {
            if (!m_loadingSince.contains(id))
                m_loadingSince.insert(id, m_ticks);
            paintLoadingArc(painter, option, loadingArcAngle(id));
        } else {
            // Forgetting the start lets a later load of the same result begin at the first angle
            // again.
            m_loadingSince.remove(id);
        }
    } else {
        // No texts here: tileTexts dereferences the event.
        paintDefaultIcon(painter, option, item);
    }
    painter->restore();
    return true;
}

// The returned tile belongs to m_tiles or is m_oversized itself. Use it at once and do not keep
// it: a later call may evict, replace or overwrite it.
QSearchEventItemDelegate::TilePixmap *
QSearchEventItemDelegate::tilePixmap(const QString &resultId, const QIcon &picture, const QSize &cell) const
{
    // A picture comes at twice the tile's size: scaling it on every paint cost more than the draw.
    if (TilePixmap *kept = m_tiles.object(resultId))
        if (kept->pictureKey == picture.cacheKey() && kept->size == cell)
            return kept;
    // An icon may hand out a smaller pixmap than asked. It is then stretched to exactly the cell,
    // ignoring its proportions, because the composed tile relies on the picture covering the whole
    // cell.
    QPixmap pixmap = picture.pixmap(cell, QIcon::Normal, QIcon::Off);
    if (pixmap.size() != cell)
        pixmap = pixmap.scaled(cell, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The picture at the cell's size and, once drawn, the composed tile.
    const qsizetype kib = 2 * (qsizetype(cell.width()) * cell.height() * 4 / 1024 + 1);
    // QCache deletes at once an object that costs more than its maximum, so inserting such a tile
    // would leave the pointer returned below dangling.
    if (kib > m_tiles.maxCost()) {
        // Larger than all kept tiles together: drawn from here, and neither kept nor composed.
        m_tiles.remove(resultId);
        m_oversized = TilePixmap{picture.cacheKey(), cell, pixmap, {}, {}};
        return &m_oversized;
    }
    auto *tile = new TilePixmap{picture.cacheKey(), cell, pixmap, {}, {}};
    // The cache takes ownership and deletes the former tile of this result, with its composed
    // image.
    m_tiles.insert(resultId, tile, kib);
    return tile;
}

QImage::Format QSearchEventItemDelegate::composedFormat(QPainter *painter, const QPixmap &picture)
{
    // A tile composed apart looks the same only on a raster painter of a 32-bit RGB image (widgets,
    // pixmaps and images), drawn one to one at whole pixels, with an opaque picture covering it.
    if (picture.hasAlphaChannel() || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return QImage::Format_Invalid;
    // A shift by whole pixels is accepted; scaling, rotation or a shift such as 0.5 would resample
    // the finished image and differ from drawing the pieces.
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return QImage::Format_Invalid;
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return QImage::Format_Invalid;
    // The cast holds because the device type was checked as an image just above.
    const auto *target = static_cast<const QImage *>(engine->paintDevice());
    // With another ratio a logical pixel is not one image pixel, and the copy would no longer be
    // one to one.
    if (target->devicePixelRatio() != 1.0)
        return QImage::Format_Invalid;
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return QImage::Format_Invalid;
    return format;
}

void QSearchEventItemDelegate::paintPictureTile(QPainter *painter, const QStyleOptionViewItem &option,
                                                const QSearchEventItem *item, TilePixmap *tile) const
{
    const QRect cell = option.rect;
    // The oversized tile is recognised by its address. It is overwritten by the next oversized
    // one, so composing it would not pay off.
    const QImage::Format format = tile == &m_oversized ? QImage::Format_Invalid : composedFormat(painter, tile->pixmap);
    if (format == QImage::Format_Invalid) {
        painter->drawPixmap(cell.topLeft(), tile->pixmap);
        paintTexts(painter, option, tileTexts(item));
        return;
    }
    // The bands and texts change far less often than the tile is painted: the tile is composed
    // once in an image of the target's format with the same operations, and copied afterwards.
    selectTextFont(painter, cell.height());
    // The look is filled after the font selection above, as it records the generation that
    // selection may have raised. The generation stands for both the base font and the cell height.
    TileLook look;
    look.texts = tileTexts(item);
    look.selected = (option.state & QStyle::State_Selected) != 0;
    look.theme = QColor(getThemeColorName()).rgba();
    look.fontGeneration = m_textFont.generation;
    look.format = format;
    look.renderHints = int(painter->renderHints());
    if (tile->composed.isNull() || !(tile->look == look)) {
        QImage composed(cell.size(), format);
        QPainter composer(&composed);
        composer.setRenderHints(painter->renderHints());
        // The composer gets the base font, not the enlarged one. paintTexts selects the font
        // again, and with the same base and height it finds the current one; another base would
        // clear the laid-out texts and raise the generation.
        composer.setFont(m_textFont.base);
        composer.drawPixmap(0, 0, tile->pixmap);
        // The image starts at (0, 0), so the option's rectangle is moved there; its state still
        // decides how the bands look.
        QStyleOptionViewItem at(option);
        at.rect = QRect(QPoint(0, 0), cell.size());
        paintTexts(&composer, at, look.texts);
        composer.end();
        // Image and look are stored together, so a look that compares equal belongs to these very
        // pixels. The composer has ended by then, and nothing paints on the image any more.
        tile->composed = composed;
        tile->look = look;
    }
    // Opaque throughout: copied as it stands, as an opaque picture is.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(cell.topLeft(), tile->composed);
    // Back to the mode that composedFormat required on entry.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Expects the painter to carry the font last chosen by selectTextFont, as both the layout and the
// ascent belong to it.
void QSearchEventItemDelegate::drawTextAt(QPainter *painter, int x, int baseline, const QString &text) const
{
    // Several lines would be laid out as such by a static text, unlike drawText on one line.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar::LineSeparator) ||
        text.contains(QChar::ParagraphSeparator)) {
        painter->drawText(x, baseline, text);
        return;
    }
    QStaticText *laidOut = m_texts.object(text);
    if (!laidOut) {
        // The default format would guess from the content and could read a bookmark text
        // containing tags as rich text; plain text shows it literally.
        laidOut = new QStaticText(text);
        laidOut->setTextFormat(Qt::PlainText);
        laidOut->prepare(QTransform(), painter->font());
        m_texts.insert(text, laidOut);
    }
    // A static text is placed by its top left corner, drawText by its baseline. Baseline 20 with
    // ascent 14 means a top of 6.
    painter->drawStaticText(x, baseline - m_textFont.ascent, *laidOut);
}

void QSearchEventItemDelegate::paintDefaultIcon(QPainter *painter, const QStyleOptionViewItem &option,
                                                const QSearchEventItem *item) const
{
    const QRect cell = option.rect;
    // A pixmap of the cell's size is drawn at its corner, a smaller one centred: 50 wide in a cell
    // from 0 to 199 starts at 99 - 25 = 74. A null one leaves just the frame.
    const QPixmap pixmap = item->getDefaultPicture().pixmap(cell.size(), QIcon::Normal, QIcon::Off);
    if (pixmap.size() == cell.size())
        painter->drawPixmap(cell.topLeft(), pixmap);
    else if (!pixmap.isNull())
        painter->drawPixmap((cell.left() + cell.right()) / 2 - pixmap.width() / 2,
                            (cell.top() + cell.bottom()) / 2 - pixmap.height() / 2, pixmap);
    painter->drawRect(cell);
}

// Call once per painter between save and restore. The painter's present font is taken as the base,
// so after an enlargement a second call would take the enlarged font for a new base and drop the
// laid-out texts.
void QSearchEventItemDelegate::selectTextFont(QPainter *painter, int cellHeight) const
{
    const QFont base = painter->font();
    if (m_textFont.cellHeight != cellHeight || m_textFont.base != base) {
        // Laid-out texts belong to the font they were laid out with.
        m_texts.clear();
        ++m_textFont.generation;
        m_textFont.base = base;
        m_textFont.cellHeight = cellHeight;
        m_textFont.font = base;
        // A cell 240 high asks for 20 pixels: a base of 14 pixels is replaced, one of 24 is kept.
        // A font set in points reports -1 pixels and is therefore replaced too.
        const int pixelSize = cellHeight / 12;
        m_textFont.replaced = pixelSize > base.pixelSize();
        if (m_textFont.replaced)
            m_textFont.font.setPixelSize(pixelSize);
        painter->setFont(m_textFont.font);
        // The metrics are read from the painter after the font is set, so they fit the device
        // painted on.
        const QFontMetrics metrics = painter->fontMetrics();
        m_textFont.height = metrics.height();
        m_textFont.ascent = metrics.ascent();
        m_textFont.descent = metrics.descent();
    } else if (m_textFont.replaced) {
        painter->setFont(m_textFont.font);
    }
}

QString QSearchEventItemDelegate::ageText(int64_t beginSeconds) const
{
    // The texts change at most once a second: within one they are kept, so that a repaint
    // converts no time to local time again.
    const int64_t now = TsHelper::getCurrentSeconds();
    // Any difference clears the texts, also a clock set back. This keeps the hash down to the
    // begin times painted within one second.
    if (now != m_agesNow) {
        m_ages.clear();
        m_agesNow = now;
    }
    auto it = m_ages.constFind(beginSeconds);
    if (it == m_ages.constEnd())
        it = m_ages.insert(beginSeconds, TsHelper::getElapsedTimeText(beginSeconds, now));
    return it.value();
}

// The item must have an event. The mask becomes -1 when unknown, which suppresses the glyph,
// otherwise 0 or 1.
QSearchEventItemDelegate::TileTexts QSearchEventItemDelegate::tileTexts(const QSearchEventItem *item) const
{
    TileTexts texts;
    const QSharedPointer<SearchEvent> &event = item->getSearchEvent();
    texts.title = titleText(*event, &texts.highlight);
    texts.age = ageText(event->getBeginTime().seconds());
    const QSharedPointer<RecordingEvent> recording = event->getRecordingEvent();
    const TkCore::Boolean mask = recording ? recording->getFaceMask() : TkCore::Boolean();
    texts.mask = mask.isNull() ? -1 : int(mask.value());
    return texts;
}

// Both bands are h + 4 rows high, as a rectangle made from two points includes both. With a text
// height of 16 that is 20 rows each, and the cell's last row stays uncovered.
void QSearchEventItemDelegate::paintTexts(QPainter *painter, const QStyleOptionViewItem &option,
                                          const TileTexts &texts) const
{
    const QRect cell = option.rect;
    selectTextFont(painter, cell.height());
    const int h = m_textFont.height;
    const QColor band(0, 0, 0, (option.state & QStyle::State_Selected) ? 255 : UnselectedBandAlpha);
    painter->fillRect(QRect(QPoint(cell.left(), cell.top()), QPoint(cell.right(), cell.top() + h + 3)), band);
    painter->fillRect(QRect(QPoint(cell.left(), cell.bottom() - h - 4), QPoint(cell.right(), cell.bottom() - 1)), band);

    painter->setPen(texts.highlight ? QColor(getThemeColorName()) : QColor(Qt::white));
    drawTextAt(painter, cell.left() + 2, cell.top() + m_textFont.ascent + 2, texts.title);
    painter->setPen(QColor(Qt::white));
    drawTextAt(painter, cell.left() + 2, cell.bottom() - m_textFont.descent - 2, texts.age);
    if (texts.mask >= 0)
        paintFaceMaskGlyph(painter, option, h, texts.mask != 0);
}

// A recording takes precedence over an analytics item, and that over a cash event; with none of
// them the title is empty. 'highlight' may be null.
QString QSearchEventItemDelegate::titleText(const SearchEvent &event, bool *highlight)
{
    QString title;
    bool marked = false;
    if (const QSharedPointer<RecordingEvent> recording = event.getRecordingEvent()) {
        const int type = recording->getType();
        if (type == kBookmarkType)
            title = recording->getData();
        // A bookmark without text falls back to the name of its type, like the other types.
        if (title.isEmpty())
            title = TsHelper::getEventTypeName(type);
        if (type == kPlateType)
            title += QStringLiteral(" - ") + recording->getLicensePlateNumbers();
        if (!recording->getTemperature().isNull())
            title += QStringLiteral(" - ") + TsHelper::getTemperatureText(recording->getTemperature());
        marked = recording->getTemperatureAbnormal().isTrue() || recording->getFaceMask().isFalse();
        if (type == kFaceRecognitionType && !recording->getRecognizedObject().personName().isEmpty())
            title += QStringLiteral(" (") + qStringFromTkString(recording->getRecognizedObject().personName()) +
                     QLatin1Char(')');
    } else if (const QSharedPointer<AnalyticsItem> analytics = event.getAnalyticsItem()) {
        title += analytics->type;
    } else if (const QSharedPointer<CashEvent> cash = event.getCashEvent()) {
        title += TsHelper::getCashEventTypeName(cash->getType());
    }
    if (highlight)
        *highlight = marked;
    return title;
}

// 'a' is the text height. For a = 20 the body is 12 wide and 10 high, with 4 on each side for the
// loops; in a cell whose top is 0 the centre row g is 11 and the body starts at row 6.
void QSearchEventItemDelegate::paintFaceMaskGlyph(QPainter *painter, const QStyleOptionViewItem &option, int a,
                                                  bool maskWorn) const
{
    const QRect cell = option.rect;
    const int d = int(a * 0.6);
    const int e = int((a - d) * 0.5);
    const int h = int(a * 0.5);
    const int f = cell.right() - a - 1;
    const int g = (2 * cell.top() + a + 3) / 2;
    const QRect body(f + e, g - h / 2, d, h);

    painter->save();
    QPen pen = painter->pen();
    pen.setColor(maskWorn ? QColor(Qt::white) : QColor(getThemeColorName()));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const int r = h <= 17 ? 2 : h / 6;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawRoundedRect(body, r, r, Qt::AbsoluteSize);
    const int u = std::max(1, int(h / 6.0));
    const int y = body.y() + int(h * 0.5);
    for (int i = 0; i < 3; ++i)
        painter->drawLine(body.x() + u + 1, y + i * u, body.x() + d - u - 1, y + i * u);
    const int F = int(h * 0.75);
    const QRect loop(0, g - F / 2, 2 * e, F);
    // Angles count in sixteenths of a degree. Both arcs start at the top; the positive sweep draws
    // the left half, the negative one the right half.
    painter->drawArc(loop.translated(f, 0), 90 * 16, 180 * 16);
    painter->drawArc(loop.translated(cell.right() - 2 * e - 2, 0), 90 * 16, -180 * 16);
    if (!maskWorn) {
        pen.setWidth(2);
        painter->setPen(pen);
        painter->drawLine(cell.right() - 2, cell.top() + 2, f, cell.top() + a + 1);
    }
    painter->restore();
}

// The arc starts at the top and grows clockwise with the angle, its start staying in place. Pen
// and antialiasing are left changed for the caller's restore.
void QSearchEventItemDelegate::paintLoadingArc(QPainter *painter, const QStyleOptionViewItem &option, int angle) const
{
    const QRect cell = option.rect;
    const int cx = (cell.left() + cell.right()) / 2;
    const int cy = (cell.top() + cell.bottom()) / 2;
    painter->setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(cx, cy - ArcSize / 2, cx, cy + ArcSize / 2 - 1);
    gradient.setColorAt(0, QColor(79, 79, 79));
    gradient.setColorAt(1, QColor(189, 189, 189));
    QPen pen(QBrush(gradient), ArcPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->drawArc(QRect(cx - ArcSize / 2, cy - ArcSize / 2, ArcSize, ArcSize), 90 * 16, -angle * 16);
}
