/*
 * Declares the panel together with the list views and item delegates it is made of. Both list
 * classes add a visible row count and a text for the empty state to QListView, and the category
 * delegate adds cell sizes that can change at run time. Setters on these small classes just store
 * a value and ask for no layout or repaint, so they belong before the step that reads the value.
 * The header texts work alike: store the name, then call the matching update method.
 */
#pragma once
// The body of the media list panel: a one-row strip of categories, a splitter
// with the servers of the chosen category above the views of the chosen
// server, a tip line and the action bar. It builds, lays out and names its
// parts; the selector's controller fills the models and connects the widgets.

#include <QItemDelegate>
#include <QListView>
#include <QWidget>

class QActionsView;
class QComboBox;
class QPushButton;
class QSplitterGradientLine;
class QTextWithGradientLine;
class QTextWithoutGradientLine;
class QWaveButton;

// Used by both the category strip and the server list. The strip has whole names switched on; the
// server list does not, so a long server name is elided to the cell.
class QCategoryListViewItemDelegate : public QItemDelegate
{
public:
    QCategoryListViewItemDelegate(int iconModeWidth, int iconModeHeight, int listRowHeight, QObject *parent = nullptr);
    ~QCategoryListViewItemDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setListRowHeight(int height) { m_listRowHeight = height; }
    int listRowHeight() const { return m_listRowHeight; }
    // Icon cells grow to the whole name (the program's own names: the categories), instead of eliding it.
    void setNamesWhole(bool whole) { m_namesWhole = whole; }

private:
    int m_iconModeWidth;
    int m_iconModeHeight;
    // Doubles as the mode switch: 0 for icon cells, above 0 for rows of that height.
    int m_listRowHeight;
    bool m_namesWhole = false;
};

// Changes nothing in QItemDelegate; it just gives the view list a delegate type of its own.
class QDataListViewItemDelegate : public QItemDelegate
{
public:
    explicit QDataListViewItemDelegate(QObject *parent = nullptr);
    ~QDataListViewItemDelegate() override;
};

class QCategoryListView : public QListView
{
public:
    explicit QCategoryListView(QWidget *parent = nullptr);
    ~QCategoryListView() override;

    // A factor in sizeHint(): 1 asks for one row plus the frame, 0 for the frame alone.
    // setCategoryModel() reads it, so it has to be set before that call.
    void setVisibleRows(int rows) { m_visibleRows = rows; }
    int visibleRows() const { return m_visibleRows; }
    void setEmptyText(const QString &text) { m_emptyText = text; }
    const QString &emptyText() const { return m_emptyText; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_visibleRows = 0;
    QString m_emptyText;
};

// Keeps QListView's own sizeHint(), unlike QCategoryListView, so the row count does not enter its
// size hint.
class QDataListView : public QListView
{
public:
    explicit QDataListView(QWidget *parent = nullptr);
    ~QDataListView() override;

    void setVisibleRows(int rows) { m_visibleRows = rows; }
    int visibleRows() const { return m_visibleRows; }
    void setEmptyText(const QString &text) { m_emptyText = text; }
    const QString &emptyText() const { return m_emptyText; }
    // Stores the number and nothing else; the panel's setDataItemSize() also changes the thumbnail
    // size and the button icon.
    void setItemSize(int size) { m_itemSize = size; }
    int itemSize() const { return m_itemSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_visibleRows = 2;
    QString m_emptyText;
    int m_itemSize = 1;
};

class QCompactCategorizedListView : public QWidget
{
    Q_OBJECT
public:
    explicit QCompactCategorizedListView(QWidget *parent = nullptr);
    ~QCompactCategorizedListView() override;

    // The views take no ownership of a model, so it still belongs to the caller.
    virtual void setCategoryModel(QAbstractItemModel *model);
    virtual void setServerModel(QAbstractItemModel *model);
    virtual void setDataModel(QAbstractItemModel *model);

    // 0 list, 1 icons.
    int serverViewMode() const;
    void setServerViewMode(int mode);
    int dataItemSize() const;
    void setDataItemSize(int size);

    void setCategoryName(const QString &name);
    // Shows nothing by itself; the header changes at the next updateServerHeader().
    void setServerTitle(const QString &title) { m_serverTitle = title; }
    void updateServerHeader(const QString &suffix);
    // Takes effect at the next updateViewsHeader(); an empty name brings back the general title.
    void setViewsOwnerName(const QString &name) { m_viewsOwnerName = name; }
    void updateViewsHeader(const QString &suffix);
    void setTipText(const QString &text);
    void setActionsMode(int mode);

    void setActivateIOPortEnabled(bool enabled);
    void setDeactivateIOPortEnabled(bool enabled);
    void setTriggerProgramEnabled(bool enabled);
    void setActivateProgramEnabled(bool enabled);
    void setDeactivateProgramEnabled(bool enabled);
    void applyPalette(const QPalette &palette);

    QSplitterGradientLine *getSplitter() const { return m_splitter; }
    QCategoryListView *getCategoryView() const { return m_categoryView; }
    QCategoryListView *getServerView() const { return m_serverView; }
    QPushButton *getServerViewModeButton() const { return m_serverViewModeButton; }
    QDataListView *getDataView() const { return m_dataView; }
    QPushButton *getItemSizeButton() const { return m_itemSizeButton; }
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

    QTextWithGradientLine *getCategoryHeader() const { return m_categoryHeader; }
    QTextWithGradientLine *getServerHeader() const { return m_serverHeader; }
    QTextWithoutGradientLine *getViewsHeader() const { return m_viewsHeader; }
    QTextWithGradientLine *getTipLine() const { return m_tipLine; }
    QActionsView *getActionsView() const { return m_actionsView; }
    QCategoryListViewItemDelegate *getServerDelegate() const { return m_serverDelegate; }
    QCategoryListViewItemDelegate *getCategoryDelegate() const { return m_categoryDelegate; }

private:
    // These pointers have no defaults, but the constructor sets every one. The widgets are deleted
    // through the Qt parent tree, so the destructor has nothing to do.
    QTextWithGradientLine *m_categoryHeader;
    QCategoryListView *m_categoryView;
    // Empty until setServerTitle(); the "Server(s):" of the constructor goes straight to the
    // header and is not kept here.
    QString m_serverTitle;
    QTextWithGradientLine *m_serverHeader;
    QPushButton *m_serverViewModeButton;
    QCategoryListView *m_serverView;
    QString m_viewsOwnerName;
    QTextWithoutGradientLine *m_viewsHeader;
    QPushButton *m_itemSizeButton;
    QDataListView *m_dataView;
    QTextWithGradientLine *m_tipLine;
    QActionsView *m_actionsView;
    QSplitterGradientLine *m_splitter;
    QCategoryListViewItemDelegate *m_categoryDelegate;
    // Kept because setServerViewMode() changes its row height while the panel is in use.
    QCategoryListViewItemDelegate *m_serverDelegate;
};
