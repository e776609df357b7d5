/*
 * Declares a widget that keeps two alternative sets of movement controls, direction and zoom
 * buttons or a joystick with a slider, and lets its owner choose between them with the two layout
 * calls. Features are switched on and off through the setters, while the getters only hand back
 * stored pointers and change nothing. The PTZ part and the digital-zoom part have a panel, a title
 * and a grid each, so they can be handled separately.
 */
#pragma once
// The "PTZ" page of the stream control dock: the PTZ pad (joystick with zoom
// slider, or arrow buttons), home, presets, guard tours and the digital-zoom
// pad. Passive: its controller reaches the controls through the accessors
// and connects their own signals.

#include <QWidget>

// Forward declarations are enough because the class holds and returns these types by pointer only;
// code that connects a control's signals has to include that control's own header.
class QComboBox;
class QGridLayout;
class QLabel;
class QMagneticSlider;
class QScrollArea;
class QToolButton;
class QVerticalLabel;
class QVirtualJoystick;

class QStreamCtrlActionsView : public QWidget
{
    Q_OBJECT
public:
    explicit QStreamCtrlActionsView(QWidget *parent = nullptr);
    ~QStreamCtrlActionsView() override;

    void useJoystickLayout();
    void useArrowsLayout();

    // False also falls back to the arrow pad.
    void setPTZEnabled(bool enabled);
    // Pan, tilt and zoom are separate switches, so a camera that has only some of these movements
    // can be represented.
    void setPanEnabled(bool enabled);
    void setTiltEnabled(bool enabled);
    void setZoomEnabled(bool enabled);
    // Home belongs to the presets.
    void setPresetsEnabled(bool enabled);
    void setGuardToursEnabled(bool enabled);
    void setDigitalZoomEnabled(bool enabled);
    void setDigitalZoomVisible(bool visible);
    void setLabelsVisible(bool visible);
    void setUpdatingVisible(bool visible);

    // Each getter returns its member without looking at the layout in use, so a non-null pointer
    // does not mean that the control is currently on screen. The pointers are borrowed: callers
    // may connect to them but must not delete them.
    QToolButton *getTiltUpButton() const { return m_tiltUp; }
    QToolButton *getTiltDownButton() const { return m_tiltDown; }
    QToolButton *getPanLeftButton() const { return m_panLeft; }
    QToolButton *getPanRightButton() const { return m_panRight; }
    QToolButton *getHomeButton() const { return m_home; }
    QToolButton *getZoomInButton() const { return m_zoomIn; }
    QToolButton *getZoomOutButton() const { return m_zoomOut; }
    QVirtualJoystick *getJoystick() const { return m_joystick; }
    QMagneticSlider *getZoomSlider() const { return m_zoomSlider; }
    QComboBox *getPresetComboBox() const { return m_presets; }
    QToolButton *getSavePresetButton() const { return m_savePreset; }
    QToolButton *getDeletePresetButton() const { return m_deletePreset; }
    QToolButton *getRefreshButton() const { return m_refresh; }
    QComboBox *getGuardTourComboBox() const { return m_tours; }
    QToolButton *getStartGuardTourButton() const { return m_startTour; }
    QToolButton *getStopGuardTourButton() const { return m_stopTour; }
    QToolButton *getDigitalZoomUpButton() const { return m_dzUp; }
    QToolButton *getDigitalZoomDownButton() const { return m_dzDown; }
    QToolButton *getDigitalZoomLeftButton() const { return m_dzLeft; }
    QToolButton *getDigitalZoomRightButton() const { return m_dzRight; }
    QToolButton *getDigitalZoomInButton() const { return m_dzIn; }
    QToolButton *getDigitalZoomOutButton() const { return m_dzOut; }

    // Tests and screenshots.
    QWidget *ptzPanel() const { return m_ptzPanel; }
    QWidget *digitalZoomPanel() const { return m_dzPanel; }
    QGridLayout *ptzGrid() const { return m_ptzGrid; }
    QGridLayout *digitalZoomGrid() const { return m_dzGrid; }
    QVerticalLabel *ptzTitle() const { return m_ptzTitle; }
    QVerticalLabel *digitalZoomTitle() const { return m_dzTitle; }
    QLabel *updatingLabel() const { return m_updating; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    // None of these pointers has a default initialiser, so the constructor must set each one
    // before a getter is called; a control added here needs the same.
    QWidget *m_ptzPanel;
    QVerticalLabel *m_ptzTitle;
    QGridLayout *m_ptzGrid;
    QToolButton *m_refresh;
    QLabel *m_updating;
    QToolButton *m_tiltUp;
    QToolButton *m_tiltDown;
    QToolButton *m_panLeft;
    QToolButton *m_panRight;
    QToolButton *m_home;
    QToolButton *m_zoomIn;
    QToolButton *m_zoomOut;
    QVirtualJoystick *m_joystick;
    QMagneticSlider *m_zoomSlider;
    QComboBox *m_presets;
    QToolButton *m_savePreset;
    QToolButton *m_deletePreset;
    QComboBox *m_tours;
    QToolButton *m_startTour;
    QToolButton *m_stopTour;
    QWidget *m_dzPanel;
    QVerticalLabel *m_dzTitle;
    QGridLayout *m_dzGrid;
    QToolButton *m_dzUp;
    QToolButton *m_dzDown;
    QToolButton *m_dzLeft;
    QToolButton *m_dzRight;
    QToolButton *m_dzIn;
    QToolButton *m_dzOut;
    QScrollArea *m_scroll;
};
