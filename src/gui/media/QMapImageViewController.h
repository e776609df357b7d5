#pragma once
// The controller of a grid cell that shows a map (an image map or a
// geographic map): selecting a placed item selects it in the media panel,
// activating one plays what it holds, the context menu of a placed door or
// output port drives the device, a double click on the map plays the map
// alone or goes back, and each change of the map's view becomes the start-up
// item. GUI thread only; the door commands block it while the device answers.

#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/widgets/maps/QMapImageItem.h"
#include "model/QMediaItemsIdentifier.h"

#include <QMenu>
#include <QPointer>
#include <QSharedPointer>

class MapImage;
class QAction;
class QMapImageView;
class QPoint;
class QWidget;
class QWindowMain;

namespace MapCell
{
// Kinds of placed item, as the item model sets them.
constexpr int KindOtherStream = 0;
constexpr int KindVideo = 1;
constexpr int KindAudio = 2;
constexpr int KindDevice = 3;
constexpr int KindLink = 4;
constexpr int KindDoor = 5;
constexpr int KindInput = 6;
constexpr int KindOutput = 7;
constexpr int KindMosaic = 8;
constexpr int KindProgram = 9;
// Duration handed to the output ports: the port's own.
constexpr int PortOwnDuration = -1;
// Grid number of a play event that the event filter puts into the main grid.
constexpr int EventFilterMainGrid = -1;
} // namespace MapCell

// The map cell's boxes and menus go through this, so tests answer them. The
// default shows the real ones.
class QMapImageViewPresenter
{
public:
    virtual ~QMapImageViewPresenter();
    // A critical box with one OK button.
    virtual void showCritical(QWidget *parent, const QString &title, const QString &text);
    // Shows the menu without waiting (QMenu::popup) at a global position.
    virtual void popupMenu(QMenu *menu, const QPoint &globalPosition);
};

class QMapImageViewController : public QAbstractMediaViewController
{
    Q_OBJECT

public:
    QMapImageViewController(QMapImageView *view, QMainWindow *windowMain);
    ~QMapImageViewController() override;

    // Null restores the default presenter.
    void setPresenter(QMapImageViewPresenter *presenter);
    // Null: the fast task thread stores the start-up item.
    void setPreferencesReceiver(QObject *receiver) { preferencesReceiver = receiver; }
    // Null: the application object receives the play events.
    void setPlayReceiver(QObject *receiver) { playReceiver = receiver; }

    // The map of the cell's media item; null without one.
    QSharedPointer<MapImage> getMapImage() const;
    QMediaItemsIdentifier getStartupMediaIdentifier();

    QMenu *getDoorMenu() const { return doorMenu; }
    QMenu *getOutputPortMenu() const { return outputPortMenu; }
    const QMapImageItem &getContextItem() const { return contextItem; }

public Q_SLOTS:
    void selectMapImageItem(const QMapImageItem &item);
    void playMapImageItem(const QMapImageItem &item);
    void showMapImageItemContextMenu(const QMapImageItem &item, const QPoint &position);
    void accessDoorContextMenu();
    void lockDoorContextMenu();
    void unlockDoorContextMenu();
    void activateOutputPortContextMenu();
    void deactivateOutputPortContextMenu();

private Q_SLOTS:
    void onMapImageDoubleClicked();
    void updateStartupMediaIdentifiers();

private:
    void postPlay(QEvent *event);
    void outputPortCommand(bool activate);
    // False when the placed door refused or lacks the mode.
    bool doorCommand(int mode);

    QPointer<QMapImageView> mapView;
    QPointer<QWindowMain> mainWindow;
    QPointer<QMenu> doorMenu;
    QPointer<QMenu> outputPortMenu;
    QMapImageItem contextItem;
    QMapImageViewPresenter defaultPresenter;
    QMapImageViewPresenter *presenter = &defaultPresenter;
    QPointer<QObject> preferencesReceiver;
    QPointer<QObject> playReceiver;
};
