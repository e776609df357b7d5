#pragma once
// The PTZ panel of the stream control area: its pad or joystick, presets and
// guard tours become PTZ manager commands on the main grid's current cell;
// its digital zoom buttons zoom and pan that cell itself. Message boxes and
// the save dialog go through a presenter, so tests answer them.

#include <QObject>
#include <QSharedPointer>
#include <QString>

class NamedStreamDevice;
class QPTZManager;
class QSavePTZDialog;
class QStreamCtrlActionsView;
class QWidget;

namespace PTZPanel
{
// Longest preset name the devices accept.
constexpr int PresetNameMaxLength = 32;
// Step of the digital zoom's pan buttons, in cell pixels.
constexpr int DigitalPanStep = 50;
} // namespace PTZPanel

class QStreamCtrlActionsViewPresenter
{
public:
    virtual ~QStreamCtrlActionsViewPresenter();
    virtual void showCritical(QWidget *parent, const QString &title, const QString &text);
    // Runs the dialog modally; true when it was accepted.
    virtual bool execSaveDialog(QSavePTZDialog &dialog);
};

class QStreamCtrlActionsViewController : public QObject
{
    Q_OBJECT

public:
    QStreamCtrlActionsViewController();
    ~QStreamCtrlActionsViewController() override;

    void init(QStreamCtrlActionsView *view, QWidget *dialogParent);
    QStreamCtrlActionsView *getView() const { return m_view; }
    void setPresenter(QStreamCtrlActionsViewPresenter *presenter);
    // The holder's PTZ manager unless a test names another (not owned).
    void setPTZManager(QPTZManager *manager) { m_ptz = manager; }

    void showJoystickControls();
    void showPadControls();
    void setUpdating(bool updating);
    void updatePTZLists(const QSharedPointer<NamedStreamDevice> &stream);
    void clearPTZLists();
    void setDigitalZoomEnabled(bool enabled);

    // The validation of a new preset's name: an empty text when it is
    // accepted, else the error box's message.
    static QString checkPresetName(const QString &name);

public Q_SLOTS:
    void moveJoystick(int x, int y, int z);
    void moveSlider(int z);
    void movePanLeft();
    void movePanRight();
    void moveTiltUp();
    void moveTiltDown();
    void moveZoomIn();
    void moveZoomOut();
    void moveHome();
    void movePreset(int index);
    void savePreset();
    void deletePreset();
    void refreshPTZ();
    void startGuardTour();
    void stopGuardTour();
    void zoomMoveLeft();
    void zoomMoveRight();
    void zoomMoveUp();
    void zoomMoveDown();
    void zoomIn();
    void zoomOut();

private:
    QPTZManager *ptz() const;
    void showError(const QString &text);
    void stopCycle();
    void refreshAfterChange();
    QString currentData(bool presets) const;

    QStreamCtrlActionsView *m_view = nullptr;
    QWidget *m_dialogParent = nullptr;
    QStreamCtrlActionsViewPresenter m_defaultPresenter;
    QStreamCtrlActionsViewPresenter *m_presenter = &m_defaultPresenter;
    QPTZManager *m_ptz = nullptr;
};
