/*
 * Writes each call after init to a list of text lines, with booleans as 1 or 0 and streams as
 * counts or ids. Only the bookmark button state and the latest filter choices are stored beyond
 * that; the other setters end with their log line.
 */
#include "gui/search/StandInSearchPanelViewController.h"

#include "model/NamedStreamDevice.h"

StandInSearchPanelViewController::StandInSearchPanelViewController(QObject *parent) : QObject(parent) {}

StandInSearchPanelViewController::~StandInSearchPanelViewController() = default;

void StandInSearchPanelViewController::init(QSearchPanelView *view, QWindowMain *window, QStandardItemModel *results)
{
    m_view = view;
    m_window = window;
    m_results = results;
}

void StandInSearchPanelViewController::listViewScrolled()
{
    m_calls << QStringLiteral("listViewScrolled");
}

void StandInSearchPanelViewController::setSearchView(int view)
{
    m_calls << QStringLiteral("setSearchView(%1)").arg(view);
}

void StandInSearchPanelViewController::setAlarmSoundEnabled(bool enabled)
{
    m_calls << QStringLiteral("setAlarmSoundEnabled(%1)").arg(enabled ? 1 : 0);
}

void StandInSearchPanelViewController::setEventProviderVisible(bool visible)
{
    m_calls << QStringLiteral("setEventProviderVisible(%1)").arg(visible ? 1 : 0);
}

void StandInSearchPanelViewController::setEventFiltersVisible(bool visible)
{
    m_calls << QStringLiteral("setEventFiltersVisible(%1)").arg(visible ? 1 : 0);
}

void StandInSearchPanelViewController::setBookMarkButtonsEnabled(bool enabled)
{
    m_calls << QStringLiteral("setBookMarkButtonsEnabled(%1)").arg(enabled ? 1 : 0);
    m_bookMarkButtonsEnabled = enabled;
}

void StandInSearchPanelViewController::updateFilterChoices(const QSharedPointer<NamedStreamDeviceList> &streams,
                                                           const QSharedPointer<NamedStreamDevice> &selected)
{
    // A null list is recorded as 0, just like an empty one, and no selection as -1: three streams
    // with none selected give "updateFilterChoices(3,-1)".
    m_calls << QStringLiteral("updateFilterChoices(%1,%2)")
                   .arg(streams ? streams->size() : 0)
                   .arg(selected ? qint64(selected->getId()) : -1);
    // Replaces both choices on every call, so passing null clears the earlier one. The pointers
    // are kept, not copies of the streams.
    m_streams = streams;
    m_selected = selected;
}
