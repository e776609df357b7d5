#include "gui/config/MediaItemDelegate.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace
{

// The fields of the incoming option the list's rows use, on a fresh option.
QStyleOptionViewItem copyOption(const QStyleOptionViewItem &option)
{
    QStyleOptionViewItem copy;
    static_cast<QStyleOption &>(copy) = static_cast<const QStyleOption &>(option);
    copy.displayAlignment = option.displayAlignment;
    copy.decorationAlignment = option.decorationAlignment;
    copy.textElideMode = option.textElideMode;
    copy.decorationPosition = option.decorationPosition;
    copy.decorationSize = option.decorationSize;
    copy.font = option.font;
    copy.showDecorationSelected = option.showDecorationSelected;
    return copy;
}

} // namespace

MediaItemDelegate::MediaItemDelegate(QObject *parent) : QItemDelegate(parent) {}

MediaItemDelegate::~MediaItemDelegate() = default;

void MediaItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString marker = index.model() ? index.data(MarkerRole).toString() : QString();
    if (marker == QLatin1String(ParentMarker)) {
        QStyleOptionViewItem parentOption = copyOption(option);
        parentOption.state |= QStyle::State_Enabled;
        QItemDelegate::paint(painter, parentOption, index);
    } else if (marker == QLatin1String(ChildMarker)) {
        QStyleOptionViewItem childOption = copyOption(option);
        const QFontMetrics metrics(childOption.font);
        childOption.rect.setLeft(childOption.rect.left() +
                                 metrics.horizontalAdvance(QString(ChildIndentSpaces, QLatin1Char(' '))));
        childOption.textElideMode = Qt::ElideNone;
        QItemDelegate::paint(painter, childOption, index);
    }
    // Any other row stays blank.
}
