#pragma once
// The dock under the media grid from which the operator drives playback:
// play state, play and volume controls, the date jump, and the Recordings,
// Control and PTZ pages with the image control bar beside their tabs. It
// builds and exposes widgets, keeps the time of the image shown, the play
// direction, the file-playback flag and the manual search step, and connects
// none of its widgets' signals.

#include <QDateTime>
#include <QDockWidget>

class QAction;
class QLabel;
class QPushButton;
class QSignatureIcon;
class QSplitDateTimeEdit;
class QStreamCtrlActionsView;
class QStreamCtrlImageCtrlBar;
class QStreamCtrlMediaView;
class QStreamCtrlTimeBarView;
class QTabWidget;
class QTimeBar;
class QToolBar;
class QToolButton;
class QVolumeWidget;

namespace SmartSearch
{
constexpr int StepCount = 13;
constexpr int LastStep = StepCount - 1;
constexpr int None = 0;
constexpr int Before = 1;
constexpr int After = 2;
} // namespace SmartSearch

class QStreamCtrlView : public QDockWidget
{
    Q_OBJECT
public:
    enum Page { RecordingsPage = 0, ControlPage = 1, PtzPage = 2 };

    explicit QStreamCtrlView(QWidget *parent = nullptr);
    ~QStreamCtrlView() override;

    QToolButton *getPlayButton() const { return m_playPause; }
    QToolButton *getStopButton() const { return m_stop; }
    QToolButton *getPreviousImageButton() const { return m_previousImage; }
    QToolButton *getNextImageButton() const { return m_nextImage; }
    QToolButton *getPlayBackwardButton() const { return m_playBackward; }
    QToolButton *getPlayForwardButton() const { return m_playForward; }
    QToolButton *getVolumeButton() const { return m_volumeButton; }
    QVolumeWidget *getVolumeWidget() const { return m_volume; }
    QPushButton *getGoButton() const { return m_go; }
    QPushButton *getLiveButton() const { return m_live; }
    QAction *getLiveAction() const { return m_liveAction; }
    QAction *getStopAction() const { return m_stopAction; }
    QStreamCtrlImageCtrlBar *getImageCtrlBar() const { return m_imageCtrlBar; }
    QStreamCtrlTimeBarView *getTimeBarView() const { return m_timeBarView; }
    QStreamCtrlMediaView *getMediaView() const { return m_mediaView; }
    QStreamCtrlActionsView *getActionsView() const { return m_actionsView; }
    QTimeBar *getTimeBar() const;
    QWidget *getPage(int page) const;
    QString getPageTitle(int page) const;
    QDateTime getSelectedDateTime() const;
    // Seconds since 1970 in 64 bits, so that times after 2038 still compare.
    void getCurrentImageTime(qint64 &seconds, int &microseconds) const;
    bool isPlayForward() const { return m_playForwardFlag; }
    bool isFilePlayback() const { return m_filePlayback; }
    // 0 when the index is outside the steps.
    int getSmartSearchStep() const;

    void setPlayIcon();
    void setPauseIcon();
    void hideStopButton();
    void setVolumeEnabled(bool on);
    void setPlayStatusText(const QString &text);
    void setErrorText(const QString &text);
    // Hiding also forgets the state.
    void setSignatureVisible(bool visible);
    void setSignatureState(int state);
    void setControlsEnabled(bool enabled);
    void setFilePlayback(bool on);
    void setPlayForward(bool forward) { m_playForwardFlag = forward; }
    void setPageVisible(int page, bool visible);
    void resetCurrentImageTime();
    // Only times beyond the stored one in the play direction move it, unless
    // none is stored or a file plays.
    void setCurrentImageTime(const QDateTime &time, int microseconds);
    void clearDateTimeFocus();
    void setSmartSearchDirection(int direction);
    void resetSmartSearch();
    void updateSmartSearchLabels();
    QString getSmartSearchStepText(int index, bool after) const;

    // Tests.
    QTabWidget *tabWidget() const { return m_tabs; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *errorLabel() const { return m_error; }
    QSignatureIcon *signatureIcon() const { return m_signature; }
    QToolBar *playToolBar() const { return m_playBar; }
    QToolBar *volumeToolBar() const { return m_volumeBar; }
    QToolBar *dateToolBar() const { return m_dateBar; }
    QSplitDateTimeEdit *dateTimeEdit() const { return m_dateTime; }
    int smartStepIndex() const { return m_smartIndex; }

signals:
    void visibility_changed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTabWidget *m_tabs;
    QLabel *m_status;
    QLabel *m_error;
    QSignatureIcon *m_signature;
    QToolBar *m_playBar;
    QToolBar *m_volumeBar;
    QToolBar *m_dateBar;
    QToolButton *m_playBackward;
    QToolButton *m_playForward;
    QToolButton *m_previousImage;
    QToolButton *m_nextImage;
    QToolButton *m_stop;
    QAction *m_stopAction;
    QToolButton *m_playPause;
    QToolButton *m_volumeButton;
    QVolumeWidget *m_volume;
    QSplitDateTimeEdit *m_dateTime;
    QPushButton *m_go;
    QPushButton *m_live;
    QAction *m_liveAction;
    QStreamCtrlImageCtrlBar *m_imageCtrlBar;
    QStreamCtrlTimeBarView *m_timeBarView;
    QStreamCtrlMediaView *m_mediaView;
    QStreamCtrlActionsView *m_actionsView;
    qint64 m_imageSeconds = 0;
    int m_imageMicroseconds = 0;
    bool m_hasImageTime = false;
    // The image time the date and time boxes were last set to (-1: none since
    // the operator's own entry): every picture of a second shows the same.
    qint64 m_shownImageSeconds = -1;
    bool m_playForwardFlag = true;
    bool m_filePlayback = false;
    int m_smartIndex = SmartSearch::LastStep;
    int m_smartDirection = SmartSearch::None;
    bool m_shownOnce = false;
};
