#include "gui/search/QSearchEventManager.h"

#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamBlocksView.h"
#include "gui/stream/StreamViewConstants.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "records/SearchEvent.h"
#include "records/SearchEventHistory.h"

#include <QComboBox>
#include <QSaveFile>
#include <QStandardItemModel>

#include <cstdlib>

namespace
{
const char kSaveXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

QString saveFilterText(QComboBox *box)
{
    return box ? box->currentData(Qt::UserRole).toString() : QString();
}

bool saveWriteAll(QSaveFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

void saveLogError(const QSaveFile &file)
{
    qWarning("[QSearchPanelViewController::saveCurrentSearch] Error for writing file (%s)",
             file.errorString().toLocal8Bit().constData());
}
} // namespace

bool QSearchEventManager::saveCurrentSearch(const QString &fileName, int format)
{
    if (!m_resultModel)
        return false;

    const QSharedPointer<SearchEventHistory> history = SearchEventHistory::create();
    if (QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager())
        history->setSearchMode(modes->getSearchMode());
    if (QTimeBar *bar = timeBar()) {
        history->setTimeBarBegin(bar->getBeginDateTime());
        history->setTimeBarEnd(bar->getEndDateTime());
        history->setCurrentTime(bar->getCursorDateTime());
    }
    const QSharedPointer<SearchEventList> events = SearchEvent::createList();
    for (int row = 0; row < m_resultModel->rowCount(); ++row) {
        const auto *item = dynamic_cast<const QSearchEventItem *>(m_resultModel->item(row));
        if (item && item->getSearchEvent())
            events->append(item->getSearchEvent());
    }
    history->setSearchEvents(events);
    if (QMediaItemManager *media = QApplicationGUIManagers::getMediaItemManager())
        history->setMediaItems(media->getMediaItems(0));
    if (m_panel) {
        history->setShapeFilter(saveFilterText(m_panel->getShapeBox()));
        history->setShapeColorFilter(saveFilterText(m_panel->getColorBox()));
    }
    QMediaGridView *grid = m_window ? m_window->getMediaGridView() : nullptr;
    QAbstractMediaView *cell = grid ? grid->getSelectedMediaView() : nullptr;
    if (cell && cell->getViewType() == StreamViewConstants::StreamViewType && cell->getBlocksView()) {
        char *hex = cell->getBlocksView()->blocks().toHex();
        if (hex)
            history->setArea(hex);
        free(hex);
    }

    // Written whole or not at all: a failed save keeps the previous file.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    // Unbuffered: a short write (a full disk, a size limit) shows at the write
    // itself, not in a flush whose failure the commit would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        saveLogError(file);
        return false;
    }
    bool written = true;
    if (format == 0)
        written = saveWriteAll(file, QByteArray(kSaveXmlDeclaration)) && saveWriteAll(file, history->toXml().toUtf8());
    else if (format == 1)
        written = saveWriteAll(file, history->toCsv().toUtf8());
    if (!written || file.error() != QFileDevice::NoError || !file.commit()) {
        saveLogError(file);
        file.cancelWriting();
        return false;
    }
    return true;
}
