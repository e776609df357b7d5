/*
 * Declares three widgets that hand out their child controls through getters, so that a controller
 * wires models and signals from outside. QServersView is the outer frame and holds the other two,
 * one for the events log and one for ordering an export, beside the servers tree, two export lists
 * and two tab widgets. A caller reaches an inner control through the outer view, for example
 * getEventsLogView() and then getSearchButton(). Models go in through the set methods, while tab
 * changes and visibility come out as signals.
 */
#pragma once
// The servers panel of the main window: the recording servers with a filter,
// their exports (stored on the server, ordered here, retrieved to this
// computer) and their events log. Widgets only: the servers view controller
// sets the models and connects to what the accessors hand out.

#include <QDateTime>
#include <QFrame>
#include <QWidget>

// Forward declarations are enough because these classes appear here only as pointers; a source
// file that calls into one of them has to include its header.
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QExportsListView;
class QExtendedTreeView;
class QFrameOverview;
class QGroupBox;
class QIconLineEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitDateTimeEdit;
class QTabWidget;
class QTreeView;

class QServersEventsLogView : public QWidget
{
    Q_OBJECT

public:
    explicit QServersEventsLogView(QWidget *parent = nullptr);
    ~QServersEventsLogView() override;

    void setModel(QAbstractItemModel *model);
    void setPage(int page);
    bool isDateFilterEnabled() const;
    // Returned by value, so a range already read does not follow later edits by the user.
    QDateTime getBeginDateTime() const;
    QDateTime getEndDateTime() const;

    // The getters are const but return non-const pointers: a caller holding a const view can still
    // change the controls, and must not delete them, since the view keeps using the same pointers.
    QTreeView *getTreeView() const { return treeView; }
    QPushButton *getPreviousButton() const { return previousButton; }
    QPushButton *getNextButton() const { return nextButton; }
    QPushButton *getSearchButton() const { return searchButton; }
    QComboBox *getEventTypeComboBox() const { return eventTypeComboBox; }
    QLineEdit *getUserEdit() const { return userEdit; }
    QLabel *getPageLabel() const { return pageLabel; }
    QCheckBox *getDateFilterCheckBox() const { return dateFilterCheckBox; }
    QSplitDateTimeEdit *getBeginDateTimeEdit() const { return beginDateTimeEdit; }
    QSplitDateTimeEdit *getEndDateTimeEdit() const { return endDateTimeEdit; }

private Q_SLOTS:
    void onFitlerDateCheckBoxToggled(bool on);

private:
    // These pointers have no default value, unlike those of QServersView, so the constructor has
    // to set each one before a getter may be called.
    QTreeView *treeView;
    QPushButton *previousButton;
    QPushButton *nextButton;
    QPushButton *searchButton;
    QLabel *pageLabel;
    QLineEdit *userEdit;
    QComboBox *eventTypeComboBox;
    QCheckBox *dateFilterCheckBox;
    QSplitDateTimeEdit *beginDateTimeEdit;
    QSplitDateTimeEdit *endDateTimeEdit;
};

class QServersCreateExportView : public QWidget
{
    Q_OBJECT

public:
    explicit QServersCreateExportView(QWidget *parent = nullptr);
    ~QServersCreateExportView() override;

    void setModel(QAbstractItemModel *model);
    // Nothing for a negative percent; above 100 shows a full bar.
    void setUsedSpace(int percent, const QString &text);
    void hideUsedSpace();

    QExtendedTreeView *getStreamsTreeView() const { return streamsTreeView; }
    QSplitDateTimeEdit *getBeginDateTimeEdit() const { return beginDateTimeEdit; }
    QSplitDateTimeEdit *getEndDateTimeEdit() const { return endDateTimeEdit; }
    QPushButton *getCreateButton() const { return createButton; }
    QProgressBar *getUsedSpaceBar() const { return usedSpaceBar; }
    QGroupBox *getGroupBox() const { return groupBox; }

private:
    QGroupBox *groupBox;
    QExtendedTreeView *streamsTreeView;
    QSplitDateTimeEdit *beginDateTimeEdit;
    QSplitDateTimeEdit *endDateTimeEdit;
    QPushButton *createButton;
    QProgressBar *usedSpaceBar;
};

class QServersView : public QFrame
{
    Q_OBJECT

public:
    explicit QServersView(QWidget *parent = nullptr);
    ~QServersView() override;

    void setServersModel(QAbstractItemModel *model);

    QTreeView *getServersTreeView() const { return serversTreeView; }
    QIconLineEdit *getFilterEdit() const { return filterEdit; }
    QExportsListView *getServerExportsListView() const { return serverExportsListView; }
    // The exports retrieved to this computer.
    QExportsListView *getLocalExportsListView() const { return localExportsListView; }
    QServersEventsLogView *getEventsLogView() const { return eventsLogView; }
    QServersCreateExportView *getCreateExportView() const { return createExportView; }
    QFrameOverview *getFrameOverview() const { return frameOverview; }
    QTabWidget *getTabWidget() const { return tabWidget; }
    QTabWidget *getExportsTabWidget() const { return exportsTabWidget; }

    int getCurrentTab() const;
    int getCurrentExportsTab() const;
    void setCurrentTab(int index);
    // Emits the main tabs' signal with the exports tab's index.
    void setCurrentExportsTab(int index);

Q_SIGNALS:
    // The index alone does not say which tabs moved: setCurrentExportsTab(1) emits 1 just as a
    // change of the main tabs to index 1 would. A slot that needs the difference can ask
    // getCurrentTab() and getCurrentExportsTab().
    void currentTabChanged(int index);
    void showView();
    void hideView();

protected:
    // Qt also delivers show and hide events when the window is restored or minimised, so these can
    // run many times in the life of the view.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *createServersListBox();

    QTreeView *serversTreeView = nullptr;
    QIconLineEdit *filterEdit = nullptr;
    QTabWidget *tabWidget = nullptr;
    QTabWidget *exportsTabWidget = nullptr;
    QExportsListView *serverExportsListView = nullptr;
    QExportsListView *localExportsListView = nullptr;
    QServersCreateExportView *createExportView = nullptr;
    QServersEventsLogView *eventsLogView = nullptr;
    QFrameOverview *frameOverview = nullptr;
};
