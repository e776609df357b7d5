#pragma once
// The media item manager as the stream cells' mouse, wheel and smart stream
// see it: each operation forwards to the manager, which the adapter does not
// own. The start-up registers it (IStreamCellServices::set).

#include "gui/stream/controllers/IStreamCellServices.h"

#include <QPointer>

class QMediaItemManager;

class QMediaItemManagerCellServices : public IStreamCellServices
{
public:
    explicit QMediaItemManagerCellServices(QMediaItemManager *manager);
    ~QMediaItemManagerCellServices() override;

    bool isLiveMode() const override;
    bool isPlaying() const override;
    void stopCycle() override;
    void updateTimeBarExclusions(int grid) override;
    bool isSmartStreamEnabled(const QSharedPointer<NamedStreamDevice> &stream) const override;
    void toggleMaximizedCell(QAbstractMediaViewController *cell, bool toggle,
                             const QPlayStreamsParams &request) override;
    void stopForCellRestart(QAbstractMediaViewController *cell) override;
    void replayGrid(const QPlayStreamsParams &request) override;
    bool cellStreamChanges(QAbstractMediaViewController *cell, const QPlayStreamsParams &request) override;

private:
    QPointer<QMediaItemManager> m_manager;
};
