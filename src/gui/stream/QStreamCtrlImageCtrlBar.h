#pragma once
// The second control row of the stream control dock: video transformation,
// snapshot and export, and a mode area holding either the search tools or the
// export range editor. Passive: its controller reaches the controls through
// the accessors, connects their signals and fills the menus.

#include <QIcon>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSplitDateTimeEdit;
class QToolButton;

class QStreamCtrlImageCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit QStreamCtrlImageCtrlBar(QWidget *parent = nullptr);
    ~QStreamCtrlImageCtrlBar() override;

    // The icon of a video transformation mode; modes without one keep the previous icon.
    void setTransformationIcon(int mode);
    void setSearchMode(const QIcon &icon, const QString &text);
    // True freezes the mode area's size first, so the row keeps its width.
    void setExportMode(bool on);
    void hideExtractImageButton();
    void disableSaveExportButton();
    void hideManualSearchPanel();

    QMenu *getTransformationMenu() const { return m_transformationMenu; }
    QMenu *getSearchModeMenu() const { return m_searchModeMenu; }
    QToolButton *getNextEventButton() const { return m_nextEvent; }
    QToolButton *getPreviousEventButton() const { return m_previousEvent; }
    QToolButton *getBookMarkButton() const { return m_bookmark; }
    QToolButton *getExcludeFromTimeBarButton() const { return m_exclude; }
    QToolButton *getExtractImageButton() const { return m_extractImage; }
    QToolButton *getExportVideoButton() const { return m_exportVideo; }
    QToolButton *getSaveExportButton() const { return m_saveExport; }
    QToolButton *getCancelExportButton() const { return m_cancelExport; }
    QSplitDateTimeEdit *getExportBeginEdit() const { return m_exportBegin; }
    QSplitDateTimeEdit *getExportEndEdit() const { return m_exportEnd; }
    QComboBox *getImageQualityComboBox() const { return m_quality; }
    QWidget *getImageQualityPanel() const { return m_qualityPanel; }
    QWidget *getManualSearchPanel() const { return m_manualPanel; }
    QToolButton *getBackwardButton() const { return m_backward; }
    QToolButton *getForwardButton() const { return m_forward; }
    QToolButton *getResetButton() const { return m_reset; }
    QLabel *getBackwardStepLabel() const { return m_backwardStep; }
    QLabel *getForwardStepLabel() const { return m_forwardStep; }

    // Tests and screenshots.
    QToolButton *transformationButton() const { return m_transformation; }
    QToolButton *searchModeButton() const { return m_searchMode; }
    QWidget *modeContainer() const { return m_modeContainer; }
    QWidget *motionSearchPanel() const { return m_motionPanel; }
    QWidget *exportPanel() const { return m_exportPanel; }
    // The theme name of the transformation icon shown.
    const QString &transformationIconName() const { return m_transformationIconName; }

private:
    QWidget *m_modeContainer;
    QHBoxLayout *m_modeLayout;
    QToolButton *m_transformation;
    QMenu *m_transformationMenu;
    QWidget *m_motionPanel;
    QToolButton *m_searchMode;
    QMenu *m_searchModeMenu;
    QToolButton *m_nextEvent;
    QToolButton *m_previousEvent;
    QToolButton *m_bookmark;
    QToolButton *m_exclude;
    QWidget *m_exportPanel;
    QToolButton *m_extractImage;
    QToolButton *m_exportVideo;
    QSplitDateTimeEdit *m_exportBegin;
    QSplitDateTimeEdit *m_exportEnd;
    QToolButton *m_saveExport;
    QToolButton *m_cancelExport;
    QWidget *m_qualityPanel;
    QComboBox *m_quality;
    QWidget *m_manualPanel;
    QLabel *m_backwardStep;
    QLabel *m_forwardStep;
    QToolButton *m_backward;
    QToolButton *m_forward;
    QToolButton *m_reset;
    QString m_transformationIconName;
};
