#pragma once
// A tree view that reports every pointer move over it (viewport and global
// positions) and the pointer leaving it; a move never extends a selection.

#include <QTreeView>

class QExtendedTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit QExtendedTreeView(QWidget *parent = nullptr);
    ~QExtendedTreeView() override;

signals:
    void itemHovered(const QPoint &position, const QPoint &globalPosition);
    void mouseLeaved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
