#include "gui/search/StandInSearchPanelViewController.h"

#include "model/NamedStreamDevice.h"

StandInSearchPanelViewController::StandInSearchPanelViewController(QObject *parent) : QObject(parent) {}

StandInSearchPanelViewController::~StandInSearchPanelViewController() = default;

void StandInSearchPanelViewController::setBookMarkButtonsEnabled(bool enabled)
{
    m_calls << QStringLiteral("setBookMarkButtonsEnabled(%1)").arg(enabled ? 1 : 0);
    m_bookMarkButtonsEnabled = enabled;
}

void StandInSearchPanelViewController::updateFilterChoices(const QSharedPointer<NamedStreamDeviceList> &streams,
                                                           const QSharedPointer<NamedStreamDevice> &selected)
{
    m_calls << QStringLiteral("updateFilterChoices(%1,%2)")
                   .arg(streams ? streams->size() : 0)
                   .arg(selected ? qint64(selected->getId()) : -1);
    m_streams = streams;
    m_selected = selected;
}
