#pragma once
// Stand-in until the media grids and their playback exist: the shutdown's one
// call. Nothing plays yet, so there is nothing to stop.

#include <QObject>

class QMediaItemManager : public QObject
{
    Q_OBJECT

public:
    explicit QMediaItemManager(QObject *parent = nullptr);
    ~QMediaItemManager() override;

    // Stops every played stream; 'keepGrids' leaves the grids' items in place.
    void stopStreams(bool keepGrids);
    int stopCount() const { return m_stopCount; }

private:
    int m_stopCount = 0;
};
