#pragma once
// Stand-in for the search panel's controller until the search panel is
// built: what the stream control bar asks of it is recorded in order, the
// bookmark buttons' state and the streams of the last filter update kept.

#include "gui/stream/controllers/ISearchPanelServices.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

class StandInSearchPanelViewController : public QObject, public ISearchPanelServices
{
    Q_OBJECT

public:
    explicit StandInSearchPanelViewController(QObject *parent = nullptr);
    ~StandInSearchPanelViewController() override;

    void setBookMarkButtonsEnabled(bool enabled) override;
    void updateFilterChoices(const QSharedPointer<NamedStreamDeviceList> &streams,
                             const QSharedPointer<NamedStreamDevice> &selected) override;

    // Every call, e.g. "setBookMarkButtonsEnabled(0)" or "updateFilterChoices(2,41)"
    // (the count of streams and the selected stream's id, -1 for none).
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    bool bookMarkButtonsEnabled() const { return m_bookMarkButtonsEnabled; }
    QSharedPointer<NamedStreamDeviceList> filterStreams() const { return m_streams; }
    QSharedPointer<NamedStreamDevice> filterSelection() const { return m_selected; }

private:
    QStringList m_calls;
    bool m_bookMarkButtonsEnabled = true;
    QSharedPointer<NamedStreamDeviceList> m_streams;
    QSharedPointer<NamedStreamDevice> m_selected;
};
