/*
 * Declares a panel that exposes its inner widgets through getters, so that a controller can
 * connect to them without knowing how the list is built. Only the search row is wired inside the
 * panel itself. The similar names run in opposite directions: filterClear() is a signal going out,
 * clearFilter() a call coming in.
 */
#pragma once
// The media list panel: a search bar above the compact categorized list.
// Widgets only; the selector's controller sets the models and connects.

#include <QFrame>
#include <QPalette>

class QAbstractItemModel;
class QComboBox;
class QCompactCategorizedListView;
class QCategoryListView;
class QDataListView;
class QLineEdit;
class QPushButton;
class QSplitterGradientLine;
class QVBoxLayout;
class QWaveButton;

class QMediaSelectorView : public QFrame
{
    Q_OBJECT
public:
    explicit QMediaSelectorView(QWidget *parent = nullptr);
    ~QMediaSelectorView() override;

    // The list view exists from the constructor on, so the models can be set at any time and in
    // any order.
    void setCategoryModel(QAbstractItemModel *model);
    void setServerModel(QAbstractItemModel *model);
    void setDataModel(QAbstractItemModel *model);

    QWidget *getSearchBar() const { return m_searchBar; }
    QLineEdit *getSearchLineEdit() const { return m_searchEdit; }
    QPushButton *getClearButton() const { return m_clearButton; }
    QCompactCategorizedListView *getListView() const { return m_listView; }
    QSplitterGradientLine *getSplitter() const;
    QCategoryListView *getCategoryView() const;
    QCategoryListView *getServerView() const;
    QPushButton *getServerViewModeButton() const;
    QPushButton *getItemSizeButton() const;
    QDataListView *getDataView() const;
    QWaveButton *getAudioOutputButton() const;
    QComboBox *getAudioPresetBox() const;
    QPushButton *getActivateIOPortButton() const;
    QPushButton *getDeactivateIOPortButton() const;
    QPushButton *getOpenDoorButton() const;
    QPushButton *getLockDoorButton() const;
    QPushButton *getUnlockDoorButton() const;
    QPushButton *getTriggerProgramButton() const;
    QPushButton *getActivateProgramButton() const;
    QPushButton *getDeactivateProgramButton() const;

    void clearFilter();
    // Colours the search row and the list together; the search field gets the text colour of the
    // palette as its background brush.
    void applyBackgroundColor(const QColor &colour);

signals:
    // Emitted on a click of the clear button, when the search field is already empty.
    void filterClear();
    // For the controller's palette slot; the view itself never emits it.
    void paletteChanged(const QPalette &palette);

private:
    // The widgets belong to the panel through Qt's parent chain, so the destructor deletes nothing
    // itself.
    QVBoxLayout *m_layout;
    QWidget *m_searchBar;
    QLineEdit *m_searchEdit;
    QPushButton *m_clearButton;
    QCompactCategorizedListView *m_listView;
};
