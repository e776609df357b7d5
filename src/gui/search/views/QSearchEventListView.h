#pragma once
// The search panel's result list: a table or a list of pictures, the list
// telling a handler when it scrolls (so that the pictures coming into sight are
// loaded), and a frame that keeps a width-to-height ratio by fixing its height.

#include <QListView>
#include <QWidget>

class QAbstractItemModel;
class QTreeView;

class QSearchEventListListViewHandler
{
public:
    virtual ~QSearchEventListListViewHandler() = default;
    virtual void listViewScrolled() = 0;
};

class QSearchEventListListView : public QListView
{
    Q_OBJECT

public:
    explicit QSearchEventListListView(QWidget *parent = nullptr);
    ~QSearchEventListListView() override;

    void setHandler(QSearchEventListListViewHandler *handler) { m_handler = handler; }
    QSearchEventListListViewHandler *getHandler() const { return m_handler; }
    // Repaints every visible item (their pictures may have arrived).
    void refreshItems();

protected:
    void wheelEvent(QWheelEvent *event) override;

private Q_SLOTS:
    void onScrollBarMoved(int value);

private:
    QSearchEventListListViewHandler *m_handler = nullptr;
};

class QSearchEventListView : public QWidget
{
public:
    explicit QSearchEventListView(QWidget *parent = nullptr);
    ~QSearchEventListView() override;

    void setModels(QAbstractItemModel *tableModel, QAbstractItemModel *listModel);
    // 0 table; 1 and 2 the picture list; any other value changes nothing.
    void setViewMode(int mode);
    void setIconSize(const QSize &size);
    QTreeView *getTreeView() const { return m_treeView; }
    QSearchEventListListView *getListView() const { return m_listView; }

private:
    QTreeView *m_treeView;
    QSearchEventListListView *m_listView;
};

class QAspectRatioWidget : public QWidget
{
public:
    QAspectRatioWidget(QWidget *parent, float ratio);
    ~QAspectRatioWidget() override;

    float ratio() const { return m_ratio; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    float m_ratio;
};
