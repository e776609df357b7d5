// What the event search asks of the manager: a result replayed in the cells
// of grid 0 that show its stream, and the search panel's choice of a stream.

#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"

namespace
{
// The grid's own stream object with that id, so that identity comparisons hold.
QSharedPointer<NamedStreamDevice> gridStream(const QSharedPointer<MediaItemAtomicList> &items, int id)
{
    if (!items)
        return nullptr;
    for (const QSharedPointer<MediaItemAtomic> &item : std::as_const(*items))
        if (item && item->stream && int(item->stream->getId()) == id)
            return item->stream;
    return nullptr;
}
} // namespace

void QMediaItemManager::replayStream(const QSharedPointer<NamedStreamDevice> &stream, const QPlayStreamsParams &request)
{
    if (!stream || !gridStream(getMediaItems(MainGrid), int(stream->getId())))
        return;
    stopGrid(KeepContents, nullptr, MainGrid);
    QPlayStreamsParams copy(request);
    copy.setNewStreams(false);
    playStreams(copy);
}

void QMediaItemManager::selectSearchStream(int streamId)
{
    ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices();
    const QSharedPointer<NamedStreamDevice> stream = gridStream(getMediaItems(MainGrid), streamId);
    bool changed = false;
    if (stream) {
        QMediaGridView *grid = mainWindow ? mainWindow->getMediaGridView() : nullptr;
        if (QStreamViewController *cell = QMediaViewHelper::findStreamViewController(grids, stream))
            if (grid && cell->getMediaView())
                grid->selectMediaView(cell->getMediaView());
        if (search)
            search->selectStream(stream, &changed);
    } else if (search) {
        search->deselectStream(&changed);
    }
    if (changed && search)
        search->scheduleStartEventSearch(0);
}
