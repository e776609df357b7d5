// Data frames of played streams (a cash register's receipts and drawer
// events recorded with a camera) turned into work for the event search.

#include "gui/media/QMediaItemManager.h"

#include "app/events/SearchEvents.h"
#include "app/events/ServerEvents.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "model/NamedStreamDevice.h"
#include "records/CashEvent.h"
#include "records/CashEventListParser.h"
#include "records/DataFrameParser.h"
#include "records/SearchEvent.h"
#include "support/QEventHandOver.h"
#include "toolkit/core/Log.h"

#include <QXmlStreamReader>

void QMediaItemManager::handleDataFrameEvent(QEvent *event)
{
    auto *frame = static_cast<QServerDataFrameEvent *>(event);
    ISearchModeServices *modes = searchMode();
    const int mode = modes ? modes->getSearchMode() : ISearchModeServices::ModeNone;
    ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices();
    if (mode != ISearchModeServices::ModeCashRegister) {
        if ((mode == ISearchModeServices::ModePlateReading || mode == ISearchModeServices::ModeExternalEvents ||
             mode == ISearchModeServices::ModeBookmarks) &&
            search)
            search->scheduleStartEventSearch(EventSearchDelayMs);
        return;
    }

    const QSharedPointer<CashEventList> cashEvents = CashEventList::create();
    const QSharedPointer<NamedStreamDevice> stream = frame->getStream();
    CashEventListParser cashParser(stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>());
    cashParser.setCashEventList(cashEvents);
    DataFrameParser parser;
    parser.setCashEventListParser(&cashParser);
    QXmlStreamReader reader(frame->getData());
    if (!parser.parse(&reader)) {
        TkCore::logWarning("[QMediaItemManager:customEvent] Error to parse the content");
        return;
    }
    if (cashEvents->isEmpty() || !search)
        return;
    // One live result per frame: the first event of the frame stands for it.
    QObject *receiver = search->searchEventLiveReceiver();
    if (receiver)
        postHandedOverEvent(receiver, new QSearchEventLiveEvent(SearchEvent::create(cashEvents->first())));
}
