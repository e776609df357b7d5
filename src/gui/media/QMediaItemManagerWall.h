/*
 * Gives the adaptive wall its questions and commands to the manager through one interface. Cells
 * cross it as plain QObject pointers, and the implementation casts each one back before use. For
 * an object that is not a stream view the questions answer false, hold() returns 0 and the
 * commands do nothing.
 */
#pragma once
// The manager as the adaptive wall sees it: its camera cells, their holds and
// errors, their plays and the grids' replays. The manager owns it.

#include "gui/media/AdaptiveWall.h"
#include "gui/media/QMediaItemManager.h"

class QMediaItemManager::WallHost : public AdaptiveWallHost
{
public:
    explicit WallHost(QMediaItemManager &manager) : m_manager(manager) {}

    bool adaptivePreference() const override;
    // The implementation gives the same answer for both values of toConfigured.
    bool mayHold(QObject *cell, bool toConfigured) const override;
    quint64 hold(QObject *cell) override;
    bool isHolding(QObject *cell) const override;
    bool awaitsPicture(QObject *cell) const override;
    void showError(QObject *cell) override;
    bool isErrorShown(QObject *cell) const override;
    void dropPicture(QObject *cell) override;
    bool hasAcquisition(QObject *cell) const override;
    bool playsAcquisition(QObject *cell, const QObject *acquisition) const override;
    bool choiceChanges(QObject *cell, bool automatic) override;
    void replay(QObject *cell) override;
    void replayAfterPause(QObject *cell) override;
    void setCameraSilent(QObject *cell, bool silent) override;
    QList<QObject *> cellsOfDevice(uint32_t deviceId) const override;
    QList<QObject *> cellsPlaying(const LearnedStreamKey &key) const override;
    // The two outputs are written only when the result is true.
    bool configuredOf(const LearnedStreamKey &key, LearnedStreamKey *configured, QSize *listed) const override;
    void setTicking(bool on) override;
    void setLookingAgain(bool on) override;

private:
    // Not owned: the manager has to outlive this object, as every call goes through it.
    QMediaItemManager &m_manager;
};
