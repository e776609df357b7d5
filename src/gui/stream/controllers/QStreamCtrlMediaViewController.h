#pragma once
// The media panel of the stream control bar: the doors, output ports,
// speakers and device programs of the played media, and the small actions
// window of the clicked one (door access, lock and unlock, port activation,
// talk-back and audio presets on a speaker, program trigger and activation).
// GUI thread. Message boxes and the cursor position go through a presenter.

#include "acquisition/audio/AudioTransmitController.h"

#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSharedPointer>
#include <QString>

class MediaItemAtomic;
class NamedProgramDevice;
class NamedStreamDevice;
class QStandardItemModel;
class QStreamCtrlMediaView;
class QWidget;

namespace MediaPanel
{
// Kinds of item and of actions group.
constexpr int KindNone = 0;
constexpr int KindDoor = 1;
constexpr int KindOutputPort = 2;
constexpr int KindSpeaker = 3;
constexpr int KindProgram = 4;
// Kinds that selectItem looks for.
constexpr int SelectStream = 0;
constexpr int SelectProgram = 1;
// Gap between the actions window's bottom and the cursor or the control bar.
constexpr int ActionsWindowGap = 20;
} // namespace MediaPanel

class QStreamCtrlMediaViewPresenter
{
public:
    virtual ~QStreamCtrlMediaViewPresenter();
    virtual void showCritical(QWidget *parent, const QString &title, const QString &text);
    virtual QPoint cursorPosition() const;
    // The screen area the actions window must stay in.
    virtual QRect availableArea(const QPoint &at) const;
};

class QStreamCtrlMediaViewController : public QObject, public IAudioOutputHandler
{
    Q_OBJECT

public:
    QStreamCtrlMediaViewController();
    // Ends a running talk-back: the microphone must not stay open for a panel that is gone.
    ~QStreamCtrlMediaViewController() override;

    void init(QStreamCtrlMediaView *view, QWidget *parent);
    void setPresenter(QStreamCtrlMediaViewPresenter *presenter);
    QStreamCtrlMediaView *getView() const { return m_view; }
    QStandardItemModel *getModel() const { return m_model; }
    bool isTalking() const { return m_talking; }
    // The last door state the device reported for the door in the actions
    // window ("Locked", ...), empty before any; shown as the door buttons' tip.
    QString getDoorStateText() const { return m_doorStateText; }
    static QString doorStateText(int mode);

    void clearItems();
    void addItem(const QSharedPointer<MediaItemAtomic> &item);
    QSharedPointer<NamedStreamDevice> getCurrentNamedStreamDevice() const;
    QSharedPointer<NamedProgramDevice> getCurrentNamedProgramDevice() const;
    void selectItem(int kind, int id, bool silent);
    void deselectItem();
    void hideActionsWindow();
    void stopAudioOutput();
    void showItemActions(const QModelIndex &index);

    // IAudioOutputHandler
    void audioOutputTransmissionOk() override;
    void audioOutputTransmissionWithError() override;

public Q_SLOTS:
    void onItemClicked(const QModelIndex &index);
    void onMoveScrollLeft();
    void onMoveScrollRight();
    void onMediaViewClosed();
    void accessDoor();
    void lockDoor();
    void unlockDoor();
    // The physical door and lock states are reported but not shown.
    void updateDoorState(int mode, int doorState = 0, int lockState = 0);
    void updateDoorCapacities(const QSharedPointer<NamedStreamDevice> &stream);
    void updateOutputPortActions(const QSharedPointer<NamedStreamDevice> &stream);
    void activateOutputPort();
    void deactivateOutputPort();
    void startStopAudioOutput(bool force = false);
    void updateSpeakerCapacities(const QSharedPointer<NamedStreamDevice> &stream);
    void playAudioPreset(int index);
    void updateProgramCapacities(const QSharedPointer<NamedProgramDevice> &program);
    void triggerProgram();
    void activeProgram();
    void deactiveProgram();

private:
    void showError(const QString &text);
    bool checkLive();
    // Asks the manager for the door's state; an unknown state shows nothing.
    void refreshDoorState(const QSharedPointer<NamedStreamDevice> &stream);
    void setDoorStateText(const QString &text);

    QStreamCtrlMediaView *m_view = nullptr;
    QWidget *m_parent = nullptr;
    QStandardItemModel *m_model = nullptr;
    bool m_talking = false;
    QString m_doorStateText;
    QStreamCtrlMediaViewPresenter m_defaultPresenter;
    QStreamCtrlMediaViewPresenter *m_presenter = &m_defaultPresenter;
};
