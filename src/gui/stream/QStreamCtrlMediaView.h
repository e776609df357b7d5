#pragma once
// The "Control" and "Recordings" pages of the stream control dock: the strip
// of a device's media actions with the window of one action's buttons, and
// the time bar of the recordings with the product logo.

#include <QStyledItemDelegate>
#include <QWidget>

class QAbstractItemModel;
class QListView;
class QMediaActionsView;
class QMediaActionsWindow;
class QPushButton;
class QStaticIcon;
class QTimeBar;
class QTimeBarView;

// Makes every item of the strip exactly as tall as the strip.
class QAlignVCenterDelegate : public QStyledItemDelegate
{
public:
    QAlignVCenterDelegate(QListView *list, QObject *parent);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QListView *m_list;
};

namespace MediaActionKind
{
constexpr int None = 0;
constexpr int Door = 1;
constexpr int OutputPort = 2;
constexpr int Speaker = 3;
constexpr int Program = 4;
} // namespace MediaActionKind

class QStreamCtrlMediaView : public QWidget
{
    Q_OBJECT
public:
    explicit QStreamCtrlMediaView(QWidget *parent = nullptr);
    ~QStreamCtrlMediaView() override;

    void setModel(QAbstractItemModel *model);
    // Kind 0 hides the window; an empty title gives the kind's own.
    void showActionsWindow(int kind, const QString &title = QString());

    QListView *getListView() const { return m_list; }
    QPushButton *getPreviousButton() const { return m_previous; }
    QPushButton *getNextButton() const { return m_next; }
    QMediaActionsWindow *getActionsWindow() const { return m_window; }
    QMediaActionsView *getActionsView() const;

private:
    QListView *m_list;
    QPushButton *m_previous;
    QPushButton *m_next;
    QMediaActionsWindow *m_window;
};

class QStreamCtrlTimeBarView : public QWidget
{
public:
    explicit QStreamCtrlTimeBarView(QWidget *parent = nullptr);
    ~QStreamCtrlTimeBarView() override;

    QStaticIcon *getLogo() const { return m_logo; }
    QTimeBar *getTimeBar() const;
    QTimeBarView *getTimeBarView() const { return m_timeBarView; }

private:
    QTimeBarView *m_timeBarView;
    QStaticIcon *m_logo;
};
