#pragma once
// The controller of the time bar panel of the stream control bar: the logo
// opens the quick access link of the preferences (http and https only), and
// when the time bar follows its cursor again the bar's date edit is released
// so that it shows the image time again. GUI thread only.

#include <QObject>
#include <QPointer>

class QStreamCtrlTimeBarView;
class QStreamCtrlViewPresenter;
class QWindowMain;

class QStreamCtrlTimeBarViewController : public QObject
{
    Q_OBJECT

public:
    explicit QStreamCtrlTimeBarViewController(QObject *parent = nullptr);
    ~QStreamCtrlTimeBarViewController() override;

    void init(QStreamCtrlTimeBarView *view, QWindowMain *mainWindow);
    void setPresenter(QStreamCtrlViewPresenter *presenter);

private Q_SLOTS:
    void logoLabelClicked();
    void onAutoFollowCursorChanged(bool follow);

private:
    QPointer<QStreamCtrlTimeBarView> timeBarView;
    QPointer<QWindowMain> mainWindow;
    QStreamCtrlViewPresenter *defaultPresenter = nullptr;
    QStreamCtrlViewPresenter *presenter = nullptr;
};
