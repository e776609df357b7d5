#pragma once
// Stand-in for the search panel's controller until the search panel is
// built: what the stream control bar asks of it is recorded in order, the
// bookmark buttons' state and the streams of the last filter update kept.

#include "gui/main/views/QWindowMain.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/controllers/ISearchPanelServices.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStandardItemModel>
#include <QStringList>

class StandInSearchPanelViewController : public QObject, public ISearchPanelServices
{
    Q_OBJECT

public:
    explicit StandInSearchPanelViewController(QObject *parent = nullptr);
    ~StandInSearchPanelViewController() override;

    // Keeps the panel, the window and the result model it shows.
    void init(QSearchPanelView *view, QWindowMain *window, QStandardItemModel *results);
    QSearchPanelView *getView() const { return m_view; }
    QStandardItemModel *getResultModel() const { return m_results; }

    // The list view scrolled: recorded.
    void listViewScrolled();

    // Applied to the panel.
    void setSearchView(int view);
    void setAlarmSoundEnabled(bool enabled);
    void setEventProviderVisible(bool visible);
    void setEventFiltersVisible(bool visible);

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
    QPointer<QSearchPanelView> m_view;
    QPointer<QWindowMain> m_window;
    QPointer<QStandardItemModel> m_results;
    QStringList m_calls;
    bool m_bookMarkButtonsEnabled = true;
    QSharedPointer<NamedStreamDeviceList> m_streams;
    QSharedPointer<NamedStreamDevice> m_selected;
};
