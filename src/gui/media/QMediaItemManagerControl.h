#pragma once
// The media item manager as the stream control bar sees it: each operation
// forwards to the manager, which the adapter does not own.

#include "gui/stream/controllers/IMediaControlServices.h"

#include <QPointer>

class QMediaItemManager;

class QMediaItemManagerControl : public IMediaControlServices
{
public:
    explicit QMediaItemManagerControl(QMediaItemManager *manager);
    ~QMediaItemManagerControl() override;

    bool isLiveMode() const override;
    void setLiveMode(bool live) override;
    bool isPlaying() const override;
    void setPlaying(bool playing) override;
    bool isBackward() const override;
    void setDirection(bool backward) override;
    void speedUp(bool backward) override;
    int getSpeedFactor() const override;
    bool isFilePlayback() const override;
    bool isSoundEnabled() const override;
    void toggleVolume() override;
    void togglePause() override;
    void applyPlayState(QPlayStreamsParams &request) override;
    int getStreamProfileMode() const override;
    void setStreamProfileMode(int mode) override;
    int getImageQuality() const override;
    void setImageQuality(int quality) override;
    void playStreams(const QPlayStreamsParams &request) override;
    void stopCycle() override;
    void forceVideoTransformation(int mode) override;
    void selectSearchEventAtDate(const QDateTime &date, int microseconds, bool select, bool *found) override;
    void toggleExcludeCurrentFromTimeBar(int grid) override;
    QSharedPointer<MediaItemAtomicList> getDisplayedMediaItems(int grid) const override;
    QSharedPointer<MediaItemAtomicList> copyMediaItems(int grid) const override;
    QList<QSharedPointer<QAbstractMediaViewController>> getMediaViewControllers(int grid) const override;

private:
    QPointer<QMediaItemManager> manager;
};
