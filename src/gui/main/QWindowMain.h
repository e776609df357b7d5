#pragma once
// Stand-in of the main window until its panels exist: the title, a tool bar
// with Quit, and the category and media lists side by side.

#include <QMainWindow>

class QAction;
class QApplicationGUIModels;
class QListView;

namespace WindowMainConstants
{
// Posted to the window itself while it is built: tells tests that events the
// construction queued come before the start-up's lowest-priority ones.
inline constexpr int ConstructedMarkerEventType = 1999;
inline constexpr int DefaultWidth = 1024;
inline constexpr int DefaultHeight = 800;
} // namespace WindowMainConstants

class QWindowMain : public QMainWindow
{
    Q_OBJECT

public:
    QWindowMain(QApplicationGUIModels *models, const QString &applicationId, bool sessionActive,
                QWidget *parent = nullptr);
    ~QWindowMain() override;

    static QString windowTitleText();
    bool isSessionActive() const { return m_sessionActive; }
    QString applicationId() const { return m_applicationId; }
    QListView *categoryView() const { return m_categoryView; }
    QListView *mediaView() const { return m_mediaView; }
    QAction *quitAction() const { return m_quitAction; }

public Q_SLOTS:
    void closeApplication();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_applicationId;
    bool m_sessionActive = false;
    QListView *m_categoryView = nullptr;
    QListView *m_mediaView = nullptr;
    QAction *m_quitAction = nullptr;
};
