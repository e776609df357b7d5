/*
 * Keeps the panel's widgets as private pointers with getters, and offers operations for changes
 * that involve several of them at once. A caller can read or connect a single widget through its
 * getter, but should change the search mode, the display mode and the search state through the
 * operations, so that the parts stay in step. The class declares no signals of its own, so user
 * input is heard at the widgets and actions. The pointers are set during construction and not
 * reassigned, so a getter's result can be kept as long as the panel lives.
 */
#pragma once
// The main window's search side panel: header with the search mode and its
// buttons, the filter form whose rows follow the search mode, the result list
// with its count line and progress, and the area under it (event player, picture
// strip or details text). Widgets only: its controller connects to what the
// accessors hand out and the search managers call the state operations.

#include <QSize>
#include <QString>
#include <QWidget>

// Declarations are enough for pointers. Code that calls a method on a widget it got from here has
// to include that widget's header itself.
class QAbstractItemModel;
class QAction;
class QActionGroup;
class QAspectRatioWidget;
class QComboBox;
class QDefaultImageCanvas;
class QFormWidget;
class QHBoxLayout;
class QImageCanvasInterface;
class QLabel;
class QLineEdit;
class QMediaGridView;
class QMenu;
class QProgressBar;
class QPushButton;
class QSearchEventListView;
class QTextEdit;
class QToolButton;

class QSearchPanelView : public QWidget
{
    Q_OBJECT

public:
    // Leaves the panel with no search mode and a disabled search button. The list's models and the
    // display mode have to be set afterwards.
    explicit QSearchPanelView(QWidget *parent = nullptr);
    ~QSearchPanelView() override;

    // State operations.
    void setSearchMode(int mode, const QString &title);
    void applySearchMode(int mode);
    void setDisplayMode(int mode);
    // Returns the value last given to setDisplayMode, or 0 before the first call, when no view
    // action is checked yet.
    int getDisplayMode() const { return displayMode; }
    // Needs a matching showSearchFinished, also when the search fails or is cancelled; without it
    // the count stays hidden and the progress bar in sight.
    void showSearchStarted();
    void showSearchFinished();
    // The value runs from 0 to 100.
    void setSearchProgress(int value, const QString &format);
    void setEventCountText(const QString &text);
    void setPlayStatusText(const QString &text);
    void setAreaBlockCount(int count);
    // Fills the text without showing it: the details area comes into sight with the cash register
    // mode.
    void setEventDetailsText(const QString &text);
    // Resets the picture, the plate text, the tolerance and the minimal duration only.
    void resetFilters();
    // The models are not stored in this class but passed straight on to the event list view.
    void setEventListModels(QAbstractItemModel *tableModel, QAbstractItemModel *listModel);
    void setListIconSize(const QSize &size);
    // Static, so that pictures can be sized without a panel at hand.
    static QSize getThumbnailSize();
    // The same object as getThumbnailCanvasWidget returns, seen through the interface that takes a
    // picture.
    QImageCanvasInterface *getThumbnailCanvas() const;

    // Filter form.
    void updateFilterRows(int mode);
    // Switches a single row. For the rows tied to the search mode the setting lasts only until
    // updateFilterRows next runs.
    void setFilterRowVisible(int key, bool visible);

    // Accessors.
    QLabel *getSearchModeLabel() const { return searchModeLabel; }
    QToolButton *getSearchButton() const { return searchButton; }
    QToolButton *getMenuButton() const { return menuButton; }
    QMenu *getMenu() const { return menu; }
    QToolButton *getCloseButton() const { return closeButton; }
    QWidget *getFilterWidget() const { return filterWidget; }
    QFormWidget *getFilterForm() const { return filterForm; }
    QSearchEventListView *getEventListView() const { return eventListView; }
    QMediaGridView *getEventPlayerGridView() const { return eventPlayerGridView; }
    QAction *getShowEventFilterAction() const { return showEventFilterAction; }
    QAction *getShowEventProviderAction() const { return showEventProviderAction; }
    // Holds the three view actions, so one connection to the group's triggered signal covers them
    // all.
    QActionGroup *getDisplayModeActionGroup() const { return displayModeGroup; }
    QAction *getTableViewAction() const { return tableViewAction; }
    QAction *getDetailsViewAction() const { return detailsViewAction; }
    QAction *getOverviewAction() const { return overviewAction; }
    QAction *getExportEventListAction() const { return exportEventListAction; }
    QToolButton *getCancelSearchButton() const { return cancelSearchButton; }
    QToolButton *getPlayEventButton() const { return playEventButton; }
    QToolButton *getStopEventButton() const { return stopEventButton; }
    QLabel *getEventCountLabel() const { return eventCountLabel; }
    QProgressBar *getSearchProgressBar() const { return searchProgressBar; }
    QLabel *getPlayStatusLabel() const { return playStatusLabel; }
    QTextEdit *getDetailsTextEdit() const { return detailsTextEdit; }
    QDefaultImageCanvas *getThumbnailCanvasWidget() const { return thumbnailCanvas; }
    QWidget *getStatusWidget() const { return statusWidget; }
    QWidget *getPlayerArea() const { return playerArea; }
    QAspectRatioWidget *getAspectRatioFrame() const { return aspectRatioFrame; }
    QWidget *getPlayControlRow() const { return playControlRow; }
    QWidget *getThumbnailArea() const { return thumbnailArea; }
    QWidget *getDetailsArea() const { return detailsArea; }

    // Starts with the "all" entry alone; the streams have to be added by the caller.
    QComboBox *getStreamSelectionBox() const { return streamSelectionBox; }
    QToolButton *getStreamDeselectButton() const { return streamDeselectButton; }
    QLabel *getAreaLabel() const { return areaLabel; }
    QComboBox *getMinimalDurationBox() const { return minimalDurationBox; }
    QLineEdit *getLicensePlateEdit() const { return licensePlateEdit; }
    QComboBox *getLicensePlateToleranceBox() const { return licensePlateToleranceBox; }
    // The shape box and the color box also start with just their "all" entry.
    QComboBox *getShapeBox() const { return shapeBox; }
    QComboBox *getColorBox() const { return colorBox; }
    QComboBox *getNativeEventTypeBox() const { return nativeEventTypeBox; }
    QLineEdit *getNativeEventSourceEdit() const { return nativeEventSourceEdit; }
    QComboBox *getNativeEventFaceModeBox() const { return nativeEventFaceModeBox; }
    QComboBox *getVirtualEventTypeBox() const { return virtualEventTypeBox; }
    QLineEdit *getVirtualEventQueryEdit() const { return virtualEventQueryEdit; }
    QPushButton *getAddVirtualEventButton() const { return addVirtualEventButton; }
    QPushButton *getDeleteVirtualEventButton() const { return deleteVirtualEventButton; }
    QComboBox *getCashEventTypeBox() const { return cashEventTypeBox; }
    QLineEdit *getCashEventQueryEdit() const { return cashEventQueryEdit; }
    QComboBox *getPersonModeBox() const { return personModeBox; }
    QLineEdit *getPersonNameEdit() const { return personNameEdit; }

private:
    // The create methods run once each, from the constructor or from one another: createListArea
    // calls createStatusBar. createFilterForm both stores filterWidget and returns it.
    QWidget *createHeader();
    QWidget *createFilterForm(QWidget *parent);
    QWidget *createListArea();
    QWidget *createStatusBar();
    QWidget *createPlayerArea();
    void createActions();

    // The pointers start as null and are filled by the create methods. The class deletes none of
    // them itself; that is left to Qt's parent and child links.
    QWidget *headerWidget = nullptr;
    QLabel *searchModeLabel = nullptr;
    QToolButton *searchButton = nullptr;
    QToolButton *menuButton = nullptr;
    QToolButton *closeButton = nullptr;
    QMenu *menu = nullptr;
    QWidget *filterWidget = nullptr;
    QFormWidget *filterForm = nullptr;
    QHBoxLayout *selectionLayout = nullptr;
    QComboBox *streamSelectionBox = nullptr;
    QToolButton *streamDeselectButton = nullptr;
    QLabel *areaLabel = nullptr;
    QComboBox *minimalDurationBox = nullptr;
    QLineEdit *licensePlateEdit = nullptr;
    QComboBox *licensePlateToleranceBox = nullptr;
    QComboBox *shapeBox = nullptr;
    QComboBox *colorBox = nullptr;
    QComboBox *nativeEventTypeBox = nullptr;
    QLineEdit *nativeEventSourceEdit = nullptr;
    QComboBox *nativeEventFaceModeBox = nullptr;
    QComboBox *virtualEventTypeBox = nullptr;
    QLineEdit *virtualEventQueryEdit = nullptr;
    // The two bookmark buttons are created along with the filter form but end up in statusWidget.
    QPushButton *addVirtualEventButton = nullptr;
    QPushButton *deleteVirtualEventButton = nullptr;
    QComboBox *cashEventTypeBox = nullptr;
    QLineEdit *cashEventQueryEdit = nullptr;
    QComboBox *personModeBox = nullptr;
    QLineEdit *personNameEdit = nullptr;
    QWidget *eventListArea = nullptr;
    QSearchEventListView *eventListView = nullptr;
    QToolButton *cancelSearchButton = nullptr;
    // A record of the last request, for reading back; what the user sees is held by the list view
    // and the checked action.
    int displayMode = 0;
    QAction *showEventFilterAction = nullptr;
    QAction *showEventProviderAction = nullptr;
    QActionGroup *displayModeGroup = nullptr;
    QAction *tableViewAction = nullptr;
    QAction *detailsViewAction = nullptr;
    QAction *overviewAction = nullptr;
    QAction *exportEventListAction = nullptr;
    QWidget *statusWidget = nullptr;
    QLabel *eventCountLabel = nullptr;
    QProgressBar *searchProgressBar = nullptr;
    // Parent of the player frame, the control row, the strip and the details. The display mode
    // switches it as a whole, the search mode its children.
    QWidget *playerArea = nullptr;
    QAspectRatioWidget *aspectRatioFrame = nullptr;
    QMediaGridView *eventPlayerGridView = nullptr;
    QWidget *playControlRow = nullptr;
    QToolButton *playEventButton = nullptr;
    QToolButton *stopEventButton = nullptr;
    QLabel *playStatusLabel = nullptr;
    QWidget *thumbnailArea = nullptr;
    QDefaultImageCanvas *thumbnailCanvas = nullptr;
    QWidget *detailsArea = nullptr;
    QTextEdit *detailsTextEdit = nullptr;
};
