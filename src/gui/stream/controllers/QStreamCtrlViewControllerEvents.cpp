// The stream control bar's custom events: recorded periods, synchronisation
// progress, played file, signature state and search result ranges. Each is
// posted from another thread with data the poster no longer touches.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include "app/events/SearchEvents.h"
#include "app/events/ServerEvents.h"
#include "app/events/StreamEvents.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/StreamCtrlTimeRanges.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QEvent>

namespace
{

// Turns events posted to the control bar's controller into state on the time bar, the stream cell
// and the control view. customEvent picks a branch by the event's type, converts any periods
// through StreamCtrlTimeRanges, hands the result to the widget and then asks the time bar for one
// repaint. The time bar may be absent, so each branch that uses it tests it first, and a branch
// with other work still does that work without it.
QString ctrlText(const char *text)
{
    return QCoreApplication::translate("QStreamCtrlViewController", text);
}

} // namespace

// The static casts below rely on the type number alone, so a type posted with another event class
// would be read as the wrong object. The int conversion lets the switch compare with the
// QUserEvent values, which are not enumerators of QEvent::Type.
void QStreamCtrlViewController::customEvent(QEvent *event)
{
    QTimeBar *timeBar = getTimeBar();
    switch (int(event->type())) {
    case QUserEvent::ServerRecordingStreamData: {
        auto *data = static_cast<QServerRecordingStreamDataEvent *>(event);
        if (!timeBar)
            return;
        const QSharedPointer<RecordingStreamDataList> recordings = data->getRecordings();
        // A null list gives default ranges instead of an early return, so the primary ranges are
        // still replaced and those of the previous list do not linger.
        const StreamCtrlTimeRanges::RecordedRanges ranges =
            recordings ? StreamCtrlTimeRanges::recordedRanges(*recordings) : StreamCtrlTimeRanges::RecordedRanges();
        timeBar->setPrimaryRanges(StreamCtrlTimeRanges::toSecondsBarRanges(ranges.all));
        // An incomplete pass would wrongly narrow what every stream recorded.
        if (data->hasAllStreams())
            timeBar->setSecondaryRanges(StreamCtrlTimeRanges::toSecondsBarRanges(ranges.common));
        timeBar->update();
        return;
    }
    case QUserEvent::ServerSyncProgress: {
        if (!timeBar)
            return;
        switch (static_cast<QServerSyncProgressEvent *>(event)->state) {
        case 0:
            timeBar->setInfoText(ctrlText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Downloading data...")));
            break;
        case 1:
        case 8:
            timeBar->clearInfoText();
            break;
        case 2:
        case 3:
        case 4:
            timeBar->setInfoText(ctrlText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Computing data...")));
            break;
        default:
            // An unlisted state leaves the current text as it is, so no repaint is due.
            return;
        }
        // The info text setters leave the repaint to their caller.
        timeBar->update();
        return;
    }
    case QUserEvent::StreamUpdateContentInfos: {
        auto *infos = static_cast<QStreamUpdateContentInfosEvent *>(event);
        const qint64 beginSeconds = infos->begin.seconds();
        // Without an end time the end is worked out from the duration: a begin of 1000 s and a
        // duration of 60 s give 1060 s. When both are present the end time wins.
        const qint64 endSeconds =
            infos->end.isNull() ? beginSeconds + qint64(infos->duration.seconds()) : qint64(infos->end.seconds());
        if (timeBar) {
            QTimeRangeList range;
            range.append(QTimeRange(beginSeconds, endSeconds));
            const QTimeBarRangeList bar = StreamCtrlTimeRanges::toSecondsBarRanges(range);
            timeBar->setPrimaryRanges(bar);
            timeBar->setSecondaryRanges(bar);
            // Only new content moves the bar to its period; an update for the same content leaves
            // the displayed range where the operator put it.
            if (infos->contentChanged)
                timeBar->showRange(bar.first().begin, bar.first().end);
            timeBar->setAutoFollowCursor(false);
            timeBar->update();
        }
        QString title = qStringFromTkString(infos->name);
        const QString streamName = qStringFromTkString(infos->detail);
        if (!streamName.isEmpty())
            title += QStringLiteral(" (") + streamName + QLatin1Char(')');
        // The cell may have gone since the event was posted.
        if (auto *streamView = qobject_cast<QStreamView *>(infos->view.data()))
            streamView->setStreamTitles(0, title, QString());
        updateVideoTransformationMenu(infos->mode == 1 ? StreamCtrl::AllTransformations
                                                       : StreamCtrl::CropTransformations);
        return;
    }
    case QUserEvent::StreamUpdateSignatureState: {
        int state = static_cast<QStreamUpdateSignatureStateEvent *>(event)->state;
        // An unknown state never keeps the look of an earlier verification.
        if (state != QStreamUpdateSignatureStateEvent::Checking && state != QStreamUpdateSignatureStateEvent::Valid &&
            state != QStreamUpdateSignatureStateEvent::Invalid)
            state = QStreamUpdateSignatureStateEvent::NoSignature;
        if (QStreamCtrlView *ctrlView = getView())
            ctrlView->setSignatureState(state);
        return;
    }
    case QUserEvent::SearchEventList: {
        const SearchEventSharedList list = static_cast<QSearchEventListEvent *>(event)->getList();
        const QTimeBarRangeList bar = StreamCtrlTimeRanges::toBarRanges(
            StreamCtrlTimeRanges::eventRanges(list ? *list : QList<QSharedPointer<SearchEvent>>()));
        if (timeBar) {
            timeBar->setEventRanges(bar);
            timeBar->update();
        }
        // Stored even without a time bar, so the controller's own copy follows the last list
        // received.
        eventRanges = bar;
        return;
    }
    default:
        QObject::customEvent(event);
        return;
    }
}
