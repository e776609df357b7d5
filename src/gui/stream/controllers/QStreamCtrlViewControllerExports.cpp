// Exports of a period of the main grid's recordings from the control bar.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

void QStreamCtrlViewController::showExportForm(bool show)
{
    exportFormShown = show;
}

void QStreamCtrlViewController::switchExportForm()
{
    showExportForm(!exportFormShown);
}

void QStreamCtrlViewController::saveExportSelection()
{
    qWarning("[QStreamCtrlViewController:saveExportSelection] Exports are not built yet");
}

void QStreamCtrlViewController::updateDtExport(const QTimeBarRange &range)
{
    Q_UNUSED(range);
}

void QStreamCtrlViewController::updateDateRangeBegin(const QDate &date)
{
    Q_UNUSED(date);
}

void QStreamCtrlViewController::updateDateRangeEnd(const QDate &date)
{
    Q_UNUSED(date);
}

void QStreamCtrlViewController::updateTimeRangeBegin(const QTime &time)
{
    Q_UNUSED(time);
}

void QStreamCtrlViewController::updateTimeRangeEnd(const QTime &time)
{
    Q_UNUSED(time);
}
