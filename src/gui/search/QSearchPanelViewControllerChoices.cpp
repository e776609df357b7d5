// The filter choices that follow the searched streams and their devices.
#include "gui/search/QSearchPanelViewController.h"

#include "app/texts/TsHelper.h"
#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceEventType.h"
#include "gui/search/views/QSearchPanelView.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingEvent.h"
#include "support/TkQtConversions.h"

#include <QComboBox>

#include <memory>

namespace
{
// Rebuilds the filter boxes of the search panel whenever the searched streams or the selected
// stream change what can be offered. updateFilterChoices first decides whether one stream or the
// whole list counts, then fills the boxes for streams, native event types, bookmark categories,
// shapes and colours from it. The stream, type and category boxes try to restore a choice, while
// shapes and colours return to their first row. offeredEventTypes joins the types of the counted
// streams into one bit mask and falls back to DefaultOfferedEventTypes when that mask stays 0, as
// with an empty list.
int offeredEventTypes(const QList<QSharedPointer<NamedStreamDevice>> &scanned)
{
    int mask = 0;
    for (const QSharedPointer<NamedStreamDevice> &stream : scanned) {
        if (!stream)
            continue;
        TkDevice::DeviceEventTypeList types;
        stream->channelEventTypes(types, true);
        for (const TkDevice::DeviceEventType::Type type : types)
            mask |= RecordingEvent::typeFromDeviceEventType(int(type));
    }
    return mask != 0 ? mask : QSearchPanelViewController::DefaultOfferedEventTypes;
}
} // namespace

// Either argument may be null. Without any stream the boxes still get their fixed rows, and the
// native types come from the default mask.
void QSearchPanelViewController::updateFilterChoices(const QSharedPointer<NamedStreamDeviceList> &streams,
                                                     const QSharedPointer<NamedStreamDevice> &selected)
{
    if (!m_view)
        return;
    // A list of exactly one stream counts as a selection, so its shapes and colours are offered
    // without the user picking it.
    QSharedPointer<NamedStreamDevice> single = selected;
    if (!single && streams && streams->size() == 1)
        single = streams->first();
    // The streams whose abilities count: with three streams and none selected all three are
    // scanned, with one selected only that one.
    QList<QSharedPointer<NamedStreamDevice>> scanned;
    if (single)
        scanned.append(single);
    else if (streams)
        scanned = *streams;

    // Stream: connected through activated(), which a rebuild does not emit.
    if (QComboBox *box = m_view->getStreamSelectionBox()) {
        // -1 stands for no single stream. The box itself lists every stream, not just the scanned
        // ones, so the user can switch to another.
        const qint64 currentId = single ? qint64(single->getId()) : -1;
        box->clear();
        box->addItem(QIcon(), tr("-- All --"), QVariant());
        int currentRow = -1;
        if (streams)
            for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(*streams)) {
                if (!stream)
                    continue;
                box->addItem(QIcon(), TsHelper::getStreamTitle(stream), uint(stream->getId()));
                if (qint64(stream->getId()) == currentId)
                    currentRow = box->count() - 1;
            }
        // When no row matched, the "all" row stays current, because QComboBox makes the first item
        // added to an empty box the current one.
        if (currentRow >= 0)
            box->setCurrentIndex(currentRow);
    }

    // Native event types: the previous choice stays when it is offered again.
    if (QComboBox *box = m_view->getNativeEventTypeBox()) {
        // Has to be read before clear(), which drops the items together with their data.
        const int previous = box->currentData(Qt::UserRole).toInt();
        box->clear();
        box->addItem(QIcon(), tr(" -- All -- "), InitialNativeEventType);
        const int mask = offeredEventTypes(scanned);
        int count = 0;
        const int *bits = RecordingEvent::getEventTypes(count);
        int currentRow = -1;
        for (int i = 0; i < count; ++i) {
            // Each entry is one bit of the mask: with a mask of 5, the entries 1 and 4 are offered
            // and 2 is skipped.
            if (!(mask & bits[i]))
                continue;
            box->addItem(QIcon(), TsHelper::getEventTypeName(bits[i]), bits[i]);
            if (bits[i] == previous)
                currentRow = box->count() - 1;
        }
        if (currentRow >= 0)
            box->setCurrentIndex(currentRow);
    }

    // Bookmark categories, once per id, named by the first device that has it.
    if (QComboBox *box = m_view->getVirtualEventTypeBox()) {
        // -1 is also the data of the "all" row, so an earlier "all" needs no match below.
        const int previous = box->currentIndex() >= 0 ? box->currentData(Qt::UserRole).toInt() : -1;
        box->clear();
        box->addItem(QIcon(), tr("-- All --"), -1);
        int currentRow = -1;
        for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(scanned)) {
            if (!stream || !stream->supportsEventType(TkDevice::DeviceEventType::VirtualEvent, TkCore::String()))
                continue;
            // The list belongs to the caller.
            std::unique_ptr<TkCore::Vector<TkDevice::DeviceEvent>> events(stream->events(true));
            for (int i = 0; events && i < int(events->size()); ++i) {
                const TkDevice::DeviceEvent &event = (*events)[i];
                // The box itself serves as the set of codes already seen. If two devices both
                // report code 7, the second one is skipped and the label of the first stays. The
                // "all" row takes part in the lookup as well.
                if (box->findData(event.code(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
                    continue;
                box->addItem(QIcon(), qStringFromTkString(event.label()), event.code());
                if (event.code() == previous)
                    currentRow = box->count() - 1;
            }
        }
        if (currentRow >= 0)
            box->setCurrentIndex(currentRow);
    }

    // Shapes and colours: only a single stream's device offers them.
    if (QComboBox *box = m_view->getShapeBox()) {
        box->clear();
        // Here an empty string stands for all shapes. The other rows carry the device's own name
        // as data and show a translated one.
        box->addItem(QIcon(), tr(" -- All -- "), QString());
        if (single) {
            const TkCore::Vector<TkCore::String> types = single->objectTypes();
            for (int i = 0; i < int(types.size()); ++i) {
                const QString name = qStringFromTkString(types[i]);
                box->addItem(QIcon(), TsHelper::getObjectTypeName(name), name);
            }
        }
        box->setCurrentIndex(0);
    }
    if (QComboBox *box = m_view->getColorBox()) {
        box->clear();
        // The colour box needs two special values: "all" for any colour and the empty string for
        // "(Ignore)". Code that reads this box must not treat an empty value as it would in the
        // shape box.
        box->addItem(QIcon(), tr(" -- All -- "), QStringLiteral("all"));
        if (single) {
            const TkCore::Vector<TkCore::String> colors = single->recognitionColors();
            for (int i = 0; i < int(colors.size()); ++i) {
                const QString name = qStringFromTkString(colors[i]);
                box->addItem(QIcon(), TsHelper::getColorName(name), name);
            }
        }
        // Added after the colours, so it is the last row, and it is there without a single stream
        // too.
        box->addItem(QIcon(), tr("(Ignore)"), QString());
        box->setCurrentIndex(0);
    }
}
