/*
 * Filters, sorts and words the search results for two views. The filter proxy drops recording
 * events whose type is outside a mask, orders rows by begin time and can hold back a large
 * inserted block until the source has reordered itself. The list proxy derives from it and shows
 * an event as one cell of several lines with a thumbnail; the tree proxy wraps a filter of its own
 * and shows columns. Both take titles from SearchEventTexts::title() and read events from the
 * items in column 0 of a QStandardItemModel.
 */
#include "gui/models/QSearchEventProxies.h"

#include "app/texts/TsHelper.h"
#include "devices/model/DeviceEvent.h"
#include "devices/server/ModelController.h"
#include "gui/models/PlainToolTip.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/SearchEventTypes.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordTimes.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace
{
// Provider codes up to this one (none, unnamed, own analysis) are not named.
constexpr int LastUnnamedProvider = 10;

// Returns a shared reference of its own, which keeps the event alive while a text is built. A null
// item or one of another kind gives an empty pointer.
QSharedPointer<SearchEvent> eventOf(QStandardItem *item)
{
    auto *result = dynamic_cast<QSearchEventItem *>(item);
    return result ? result->getSearchEvent() : QSharedPointer<SearchEvent>();
}

// Counterpart of eventOf() for sorting: the type code replaces the dynamic cast, and the raw
// pointer leaves the reference count alone. It is valid only while the item keeps its event.
const SearchEvent *eventPointer(QStandardItem *item)
{
    if (!item || item->type() != QSearchEventItem::ItemType)
        return nullptr;
    return static_cast<const QSearchEventItem *>(item)->getSearchEvent().data();
}

QString translate(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// The event title's own texts, looked up in the context of the view that shows the title.
[[maybe_unused]] constexpr const char *kSearchEventTitleTexts[] = {
    QT_TRANSLATE_NOOP("QSearchEventListViewProxyModel", "Unknown #"),
    QT_TRANSLATE_NOOP("QSearchEventListViewProxyModel", " (Mask)"),
    QT_TRANSLATE_NOOP("QSearchEventListViewProxyModel", " (No mask)"),
    QT_TRANSLATE_NOOP("QSearchEventTreeViewProxyModel", "Unknown #"),
    QT_TRANSLATE_NOOP("QSearchEventTreeViewProxyModel", " (Mask)"),
    QT_TRANSLATE_NOOP("QSearchEventTreeViewProxyModel", " (No mask)"),
};

bool isPersonType(int type)
{
    return type == SearchEventTypes::FaceDetection || type == SearchEventTypes::TemperatureAlarm ||
           type == SearchEventTypes::TemperaturePreAlarm || type == SearchEventTypes::FaceRecognition;
}

QString providerText(int provider)
{
    return qStringFromTkString(TkDevice::DeviceEvent::providerDisplayName(provider));
}

// A duration of 1999 gives 1, and 999 or -500 gives 0. The event must not be null.
qint64 durationSeconds(const QSharedPointer<SearchEvent> &event)
{
    // Truncated toward zero, as C++ division is.
    return event->getDuration() / 1000;
}

} // namespace

// --- Filter ---

QSearchEventFilterProxyModel::QSearchEventFilterProxyModel() : QSortFilterProxyModel(nullptr) {}

QSearchEventFilterProxyModel::~QSearchEventFilterProxyModel() = default;

// Announced as a reset, so views drop their indexes and ask for the rows again under the new mask.
// The value 1 switches the filtering by type off.
void QSearchEventFilterProxyModel::setEventTypeMask(int mask)
{
    beginResetModel();
    eventTypeMask = mask;
    endResetModel();
}

void QSearchEventFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // Without this, a model that is no longer the source could still hold or release rows here.
    for (const QMetaObject::Connection &connection : std::as_const(sourceConnections))
        disconnect(connection);
    sourceConnections.clear();
    // Row numbers of the old model mean nothing in the next one, so the held range is emptied.
    heldFirst = heldLast = -1;
    // Connected before the base class's own handlers: a block is held before
    // the base places its rows, and let in before the base handles anything
    // else the source does.
    if (model) {
        sourceConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                     &QSearchEventFilterProxyModel::holdRows);
        sourceConnections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                                     &QSearchEventFilterProxyModel::takeHeldRowsInLayout);
        // A reset rebuilds the rows anyway, so the range is dropped without a filter pass.
        sourceConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                     [this] { heldFirst = heldLast = -1; });
        // This change and the two below shift row numbers, so the block is let in while its range
        // still matches the source.
        sourceConnections << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                     &QSearchEventFilterProxyModel::releaseHeldRows);
        sourceConnections << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                     &QSearchEventFilterProxyModel::releaseHeldRows);
        sourceConnections << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                                     &QSearchEventFilterProxyModel::releaseHeldRows);
    }
    // Comes last because Qt runs slots in the order of their connection: called earlier, the base
    // would place inserted rows before holdRows() could hold them.
    QSortFilterProxyModel::setSourceModel(model);
}

// Tells whether the block and its neighbour on each side run in one direction, up or down, by
// lessThan(). For rows 5 to 8 inserted into a model that ends at row 19, the pairs from row 4 to
// row 9 are compared. Equal neighbours rule out neither direction, and the walk stops once both
// are ruled out.
bool QSearchEventFilterProxyModel::sortedInPlace(const QModelIndex &parent, int first, int last) const
{
    const QAbstractItemModel *model = sourceModel();
    // A block at the start or the end of the model has no neighbour there, so the range is clamped
    // to the existing rows.
    const int from = std::max(first - 1, 0);
    const int to = std::min(last + 1, model->rowCount(parent) - 1);
    bool ascending = true;
    bool descending = true;
    QModelIndex previous = model->index(from, sortColumn(), parent);
    for (int row = from + 1; row <= to && (ascending || descending); ++row) {
        const QModelIndex current = model->index(row, sortColumn(), parent);
        if (ascending && lessThan(current, previous))
            ascending = false;
        if (descending && lessThan(previous, current))
            descending = false;
        previous = current;
    }
    return ascending || descending;
}

// Leaves the rows to the base class when the block is small, the proxy does not keep itself
// sorted, the rows are not top rows or they already fit. Otherwise it only records the range: the
// base handles the same signal next, asks filterAcceptsRow() and gets a refusal for these rows.
void QSearchEventFilterProxyModel::holdRows(const QModelIndex &parent, int first, int last)
{
    // A large block whose rows do not follow the sort order where they were
    // inserted would reach the views as one insertion per row, each going
    // over all the rows, and sorting it in now would sort everything again
    // when the source reorders its rows next (the results model does right
    // after such a block): the block waits for that reordering.
    if (last - first + 1 <= MaxPlacedRows || !dynamicSortFilter() || sortColumn() < 0 || parent.isValid() ||
        sortedInPlace(parent, first, last))
        return;
    heldFirst = first;
    heldLast = last;
    // Without a reordering, the rows come in at the next turn of the events.
    QMetaObject::invokeMethod(this, &QSearchEventFilterProxyModel::releaseHeldRows, Qt::QueuedConnection);
}

// An empty list of parents means that the whole layout changes. A change limited to other parents
// does not rebuild the top rows, so the block then needs the filter pass of releaseHeldRows().
void QSearchEventFilterProxyModel::takeHeldRowsInLayout(const QList<QPersistentModelIndex> &parents)
{
    if (heldFirst < 0)
        return;
    // The base rebuilds the top rows after a change of the whole layout: the
    // held rows are accepted from now on and come in with the rebuild.
    if (parents.isEmpty() || parents.contains(QPersistentModelIndex()))
        heldFirst = heldLast = -1;
    else
        releaseHeldRows();
}

void QSearchEventFilterProxyModel::releaseHeldRows()
{
    // The queued call from holdRows() may arrive after the block was let in another way; nothing
    // is left to do then.
    if (heldFirst < 0)
        return;
    // Emptied before the filter pass, which asks filterAcceptsRow() again: with the range still
    // set, the same rows would be refused once more.
    heldFirst = heldLast = -1;
    // Each row placed on its own: the source changed otherwise first.
    invalidateRowsFilter();
}

bool QSearchEventFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // With nothing held both ends are -1, and no row number from 0 up lies between them. Children
    // are let through here because only top rows are held.
    if (!sourceParent.isValid() && sourceRow >= heldFirst && sourceRow <= heldLast)
        return false;
    if (eventTypeMask == 1)
        return true;
    auto *model = qobject_cast<QStandardItemModel *>(sourceModel());
    if (!model)
        return true;
    QStandardItem *item = model->itemFromIndex(model->index(sourceRow, 0, sourceParent));
    const QSharedPointer<SearchEvent> event = eventOf(item);
    // The mask applies to recording events only: analytics and cash results, and rows without an
    // event, stay visible under any mask.
    if (!event || !event->getRecordingEvent())
        return true;
    // One common bit is enough: under mask 6, type 4 is kept because 4 & 6 is 4, and type 8 is
    // dropped because 8 & 6 is 0.
    return (event->getRecordingEvent()->getType() & eventTypeMask) != 0;
}

// Orders by begin time whatever the sort column, since both indexes are moved to column 0, where
// the event items are. The test is strict: equal times answer false both ways, which a sort relies
// on.
bool QSearchEventFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    auto *model = qobject_cast<QStandardItemModel *>(sourceModel());
    if (!model)
        return false;
    // No copy of the shared pointers: this runs for every comparison of a sort.
    QStandardItem *a = model->itemFromIndex(left.siblingAtColumn(0));
    QStandardItem *b = model->itemFromIndex(right.siblingAtColumn(0));
    if (!eventPointer(a) || !eventPointer(b))
        return false;
    // eventPointer() has checked the type of both items, so the static casts hold.
    return RecordTimes::compare(static_cast<QSearchEventItem *>(a)->getBeginTime(),
                                static_cast<QSearchEventItem *>(b)->getBeginTime()) < 0;
}

// --- Texts ---

QString SearchEventTexts::title(const QSharedPointer<SearchEvent> &event, bool tree, bool providerLine,
                                const char *context)
{
    // The event must not be null. A recording event goes before an analytics item, and that before
    // a cash event; an event with none of them gives a null text.
    if (const QSharedPointer<RecordingEvent> &recording = event->getRecordingEvent()) {
        const int type = recording->getType();
        if (type == SearchEventTypes::Object)
            return TsHelper::getRecognizedObjectText(recording->getData());
        if (type == SearchEventTypes::Bookmark) {
            // The tree shows the bookmark's own text. Otherwise the name of its subtype is used
            // or, without a name, its number: subtype 12 gives "Unknown #12".
            if (tree)
                return recording->getData();
            if (!recording->getSubtypeName().isEmpty())
                return recording->getSubtypeName();
            return translate(context, "Unknown #") + QString::number(recording->getSubtype());
        }
        if (type == SearchEventTypes::Plate)
            return recording->getLicensePlateNumbers();
        QString text = TsHelper::getEventTypeName(type);
        // Each addition depends on its own value, so a face without a recognized person but with
        // an abnormal temperature still gets the mark and the reading.
        if (isPersonType(type)) {
            const TkCore::RecognizedObject &person = recording->getRecognizedObject();
            if (!person.isNull())
                text += QLatin1String(" (") + qStringFromTkString(person.personName()) + QLatin1Char(')');
            if (recording->getTemperatureAbnormal().isTrue())
                text += QLatin1String(" /!\\");
            if (!recording->getTemperature().isNull())
                text +=
                    QLatin1String(" (") + TsHelper::getTemperatureText(recording->getTemperature()) + QLatin1Char(')');
        }
        // The value has three states: null adds nothing, true and false each add their own text.
        // This is not limited to the person types above.
        const TkCore::Boolean &mask = recording->getFaceMask();
        if (!mask.isNull())
            text += mask.value() ? translate(context, " (Mask)") : translate(context, " (No mask)");
        // Adds a second line to the title, which counts when the list splits its text into lines.
        // Provider code 10 adds none, code 11 does.
        if (providerLine && recording->getProviderType() > LastUnnamedProvider)
            text += QLatin1String("\n> ") + providerText(recording->getProviderType());
        return text;
    }
    if (const QSharedPointer<AnalyticsItem> &analytics = event->getAnalyticsItem())
        return TsHelper::getRecognizedObjectText(analytics->data);
    if (const QSharedPointer<CashEvent> &cash = event->getCashEvent())
        return TsHelper::getCashEventTypeShortName(cash->getType());
    return QString();
}

// --- List ---

QSearchEventListViewProxyModel::QSearchEventListViewProxyModel() = default;

QSearchEventListViewProxyModel::~QSearchEventListViewProxyModel() = default;

void QSearchEventListViewProxyModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    // A model of another class becomes null here, and the proxy is then left without a source
    // instead of showing rows whose items it cannot reach.
    standardModel = qobject_cast<QStandardItemModel *>(sourceModel);
    QSearchEventFilterProxyModel::setSourceModel(standardModel.data());
}

// An event is one cell of several lines, however many columns the source has.
int QSearchEventListViewProxyModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QSearchEventItem *QSearchEventListViewProxyModel::itemAt(const QModelIndex &index) const
{
    if (!standardModel || !index.isValid())
        return nullptr;
    const QModelIndex source = mapToSource(index);
    return dynamic_cast<QSearchEventItem *>(standardModel->itemFromIndex(source.siblingAtColumn(0)));
}

// Joins title, stream and time with line breaks. The title may bring a provider line, and a
// recording event adds a bookmark or duration line, so there are three to five lines when the
// inserted texts have no breaks of their own. The event must not be null.
QString QSearchEventListViewProxyModel::fullText(const QSharedPointer<SearchEvent> &event) const
{
    const char *context = "QSearchEventListViewProxyModel";
    const QString line1 = SearchEventTexts::title(event, false, providerVisible, context);

    // The device list is walked under the controller's lock, which is
    // released before anything else is built (its mutex is not recursive).
    QString streamTitle;
    {
        ModelController *controller = ModelController::instance();
        controller->lock();
        const QSharedPointer<NamedDevice> device = controller->findDevice(event->getDeviceId());
        if (device && device->getStreams()) {
            // The channel is looked up by the decimal text of its number, so the stream id is
            // converted first.
            const QSharedPointer<NamedStreamDevice> stream = device->getStreams()->getImportedByChannelId(
                TkCore::String(QByteArray::number(event->getRemoteStreamId()).constData()));
            if (stream)
                streamTitle = TsHelper::getStreamTitle(stream);
        }
        controller->unlock();
    }
    QString line2 = QStringLiteral("> ");
    // The title stays null when the device, its stream list or the stream was not found; the
    // number from the event is shown instead.
    line2 += streamTitle.isNull() ? QCoreApplication::translate("QSearchEventListViewProxyModel", "Stream #%1")
                                        .arg(QString::number(event->getRemoteStreamId()))
                                  : streamTitle;
    const QSharedPointer<RecordingEvent> &recording = event->getRecordingEvent();
    if (recording && !recording->getSource().isEmpty())
        line2 += QStringLiteral(" (%1)").arg(recording->getSource());

    QString line3 = TsHelper::getDayTimeText(event->getBeginTime().seconds());
    if (recording) {
        line3 += QLatin1Char('\n');
        if (recording->getType() == SearchEventTypes::Bookmark) {
            // Bookmark text is percent-decoded for display: "Gate%201" becomes "Gate 1".
            line3 += QUrl::fromPercentEncoding(recording->getData().toUtf8());
        } else {
            // Durations below 1000 give 0 seconds and the "< 1 second" text, 1000 to 1999 give
            // exactly 1, and from 2000 on the plural text is used.
            const qint64 seconds = durationSeconds(event);
            const int count = TsHelper::getPluralCount(double(seconds));
            if (seconds == 1)
                line3 += QCoreApplication::translate("QSearchEventListViewProxyModel", "Duration: 1 second");
            else if (seconds <= 0)
                line3 += QCoreApplication::translate("QSearchEventListViewProxyModel", "Duration: < 1 second");
            else
                line3 += QCoreApplication::translate("QSearchEventListViewProxyModel", "Duration: %n seconds", nullptr,
                                                     count);
        }
    }
    return line1 + QLatin1Char('\n') + line2 + QLatin1Char('\n') + line3;
}

// Looks for the thumbnail in the item, then in the cache, and last asks the server. A cached icon
// is copied to the item, so the row keeps it even after the cache evicts the entry. A download is
// only started here: this call returns the default picture, and a later one finds the thumbnail.
QVariant QSearchEventListViewProxyModel::decoration(QSearchEventItem *item,
                                                    const QSharedPointer<SearchEvent> &event) const
{
    const QIcon stored = item->getPicture(iconSize);
    if (!stored.isNull())
        return stored;
    if (iconCache) {
        const QString key = event->getPictureKey(iconSize);
        if (iconCache->contains(key)) {
            const QIcon *cached = iconCache->icon(key);
            const QIcon picture = cached ? *cached : QIcon();
            item->setPicture(picture, iconSize);
            return picture;
        }
        // Views ask for decorations at each repaint, so this test keeps a pending key from being
        // requested again. Failed keys also count as downloading until clearFailed().
        if (downloadsEnabled && !iconCache->isDownloading(key))
            iconCache->download(event, iconSize);
    }
    return item->getDefaultPicture();
}

QVariant QSearchEventListViewProxyModel::data(const QModelIndex &index, int role) const
{
    QSearchEventItem *item = itemAt(index);
    const QSharedPointer<SearchEvent> event = item ? item->getSearchEvent() : QSharedPointer<SearchEvent>();
    if (!event)
        return QSortFilterProxyModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QString text = fullText(event);
        const QStringList parts = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
        // A text that fits goes in full to both the cell and the tooltip. A longer one is divided:
        // the cell shows the first ShownPartsWhenCut lines and dots, the tooltip only the lines
        // after them.
        if (parts.size() <= MaxShownParts)
            return role == Qt::ToolTipRole ? plainToolTip(text) : text;
        if (role == Qt::ToolTipRole)
            return plainToolTip(parts.mid(ShownPartsWhenCut).join(QLatin1Char('\n')));
        QString shown;
        for (int i = 0; i < ShownPartsWhenCut; ++i)
            shown += parts.at(i) + QLatin1Char('\n');
        return shown + QLatin1String("...");
    }
    case Qt::DecorationRole:
        return decoration(item, event);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft);
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

// --- Tree ---

QSearchEventTreeViewProxyModel::QSearchEventTreeViewProxyModel(QObject *parent)
    : QColumnProxyModel(ColumnCount, parent), filter(new QSearchEventFilterProxyModel())
{
    // The filter is created without a parent; from here on this proxy owns it and deletes it.
    filter->setParent(this);
    // Also a condition for holding large blocks: holdRows() leaves them to the base when dynamic
    // sorting is off.
    filter->setDynamicSortFilter(true);
    filter->setFilterKeyColumn(-1);
}

QSearchEventTreeViewProxyModel::~QSearchEventTreeViewProxyModel() = default;

void QSearchEventTreeViewProxyModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    filter->setSourceModel(sourceModel);
    standardModel = qobject_cast<QStandardItemModel *>(sourceModel);
    // The filter becomes the direct source at the first call and stays so; later calls only change
    // the model behind it.
    if (this->sourceModel() != filter)
        QColumnProxyModel::setSourceModel(filter);
}

void QSearchEventTreeViewProxyModel::setEventTypeMask(int mask)
{
    beginResetModel();
    filter->setEventTypeMask(mask);
    endResetModel();
}

// Maps in two steps, from this proxy to the filter and from the filter to the item model. An index
// of another model gives an invalid one, as its row means nothing here.
QModelIndex QSearchEventTreeViewProxyModel::mapToStandardModel(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    return filter->mapToSource(mapToSource(index));
}

// The column is ignored because lessThan() compares begin times in any case. Passing 0 gives the
// filter a valid sort column, which holdRows() requires before it holds a block.
void QSearchEventTreeViewProxyModel::sort(int, Qt::SortOrder order)
{
    filter->sort(0, order);
}

QVariant QSearchEventTreeViewProxyModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToStandardModel(index);
    const QSharedPointer<SearchEvent> event = standardModel && source.isValid()
                                                  ? eventOf(standardModel->itemFromIndex(source.siblingAtColumn(0)))
                                                  : QSharedPointer<SearchEvent>();
    if (!event)
        return baseData(index, role);
    const int column = index.column();
    const char *context = "QSearchEventTreeViewProxyModel";
    const QSharedPointer<RecordingEvent> &recording = event->getRecordingEvent();
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return SearchEventTexts::title(event, true, false, context);
        if (column == 1) {
            QString text = TsHelper::getDayTimeText(event->getBeginTime().seconds());
            // Motion rows add their length in whole seconds after the time: a duration of 12500
            // gives "(12s)".
            if (recording && recording->getType() == SearchEventTypes::Motion)
                text +=
                    QLatin1Char(' ') +
                    QCoreApplication::translate("QSearchEventTreeViewProxyModel", "(%0s)").arg(durationSeconds(event));
            return text;
        }
        return baseData(index, role);
    case Qt::DecorationRole:
        // The type icon set by the item is wanted once per row, so the other columns answer with
        // no decoration.
        return column == 0 ? baseData(index, role) : QVariant();
    case Qt::ToolTipRole:
        // Unlike the provider line of a title, the tooltip names any provider whose code is not 0,
        // so codes 1 to 10 are named here too.
        if (recording && recording->getProviderType() != 0)
            return providerText(recording->getProviderType());
        if (!recording && event->getCashEvent())
            return plainToolTip(event->getCashEvent()->getTitle());
        return baseData(index, role);
    case Qt::TextAlignmentRole:
        return column < ColumnCount ? QVariant(int(Qt::AlignLeft)) : baseData(index, role);
    default:
        return baseData(index, role);
    }
}
