#pragma once
// The popup beside the pointer that shows a recording's overview picture
// while the operator moves over the recordings of the servers view.

#include <QFrame>
#include <QPixmap>

class QLabel;

namespace FrameOverview
{
constexpr int PlaceholderWidth = 160;
constexpr int PlaceholderHeight = 120;
constexpr int PlaceholderGrey = 180;
constexpr int PlaceholderTextGrey = 60;
constexpr int PlaceholderFontPixels = 18;
// Where the window sits from the pointer.
constexpr int OffsetX = 20;
constexpr int OffsetY = 10;
} // namespace FrameOverview

class QFrameOverview : public QFrame
{
    Q_OBJECT
public:
    // The servers view that creates it; the window has no parent.
    explicit QFrameOverview(QWidget *serversView = nullptr);

    // An empty path keeps the previous picture; the window is shown in every case.
    void showOverviewPicture(const QString &path);

    QLabel *label() const { return m_label; }
    const QPixmap &picture() const { return m_picture; }

public slots:
    void moveFrame(QPoint local, QPoint global);

private:
    QLabel *m_label;
    QPixmap m_picture;
};
