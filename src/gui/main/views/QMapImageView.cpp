/*
 * Shows one map in a media cell by keeping a QMapWidget and the style object that draws on it in
 * step. setMapKind() builds the style for a kind, and setMapStyle() takes one from the caller;
 * both go through installStyle(), which swaps the widget's style and deletes the old one. The
 * image, position and item calls then reach the current style and do nothing where it is missing
 * or of the wrong type. The switch button floats over the map and follows its resized signal.
 */
#include "gui/main/views/QMapImageView.h"

#include "gui/main/views/MapStyleSetup.h"
#include "gui/main/views/QMapBoxCreditDialog.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"

#include <QBoxLayout>
#include <QPushButton>

namespace
{
constexpr int MapViewType = 2;
constexpr int SwitchButtonSize = 48;
// The button's size and a 12-pixel margin.
constexpr int SwitchButtonOffset = 60;
} // namespace

QMapImageView::QMapImageView(int kind, QWidget *parent) : QAbstractMediaView(MapViewType, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both layouts have no margins, so the map widget starts at the view's origin.
    // updateSwitchButtonPosition() relies on this when it uses the map's size as view coordinates.
    auto *inner = new QWidget(this);
    auto *innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner, 0);

    m_mapWidget = new QMapWidget(this);
    m_mapWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    innerLayout->addWidget(m_mapWidget);

    // In no layout and created after the inner widget, so it stacks above the map and is placed by
    // hand.
    m_switchButton = new QPushButton(this);
    m_switchButton->setCheckable(true);
    m_switchButton->setFixedSize(SwitchButtonSize, SwitchButtonSize);
    m_switchButton->setIcon(QIconFallbackLoader::icon(QStringLiteral("map-satellite"), QIcon()));

    // Needs m_mapWidget, which is the parent of the new style.
    setMapKind(kind);

    connect(m_mapWidget, &QMapWidget::resized, this, &QMapImageView::updateSwitchButtonPosition);
    connect(m_switchButton, &QPushButton::clicked, this, &QMapImageView::onPressedSwitchButton);
}

QMapImageView::~QMapImageView()
{
    // The style is parented to the map widget but owned here.
    QAbstractMapStyle *style = m_mapStyle;
    // The widget lets go of the style before the delete, and the member is cleared so that it
    // never points to a deleted object.
    m_mapStyle = nullptr;
    if (m_mapWidget)
        m_mapWidget->setMapStyle(nullptr);
    delete style;
}

void QMapImageView::installStyle(QAbstractMapStyle *style)
{
    // The widget must never draw a deleted style: the new one goes in first.
    QAbstractMapStyle *previous = m_mapStyle;
    m_mapWidget->setMapStyle(style);
    m_mapStyle = style;
    // Installing the style that is already in place must not delete it. A null style is allowed
    // and leaves the map without one.
    if (previous != style)
        delete previous;
}

// Builds a new style even for the current kind, so items and position held by the old style go
// with it. For a kind such as 2 the style stays null and installStyle() removes the present one.
void QMapImageView::setMapKind(int kind)
{
    QAbstractMapStyle *style = nullptr;
    if (kind == 0) {
        style = new QImageMapStyle(m_mapWidget);
    } else if (kind == 1) {
        auto *slippy = new QOSMMapStyle(m_mapWidget);
        MapStyleSetup::configureSlippyStyle(slippy);
        connect(slippy, &QOSMMapStyle::showCredit, this, &QMapImageView::showMapCredit);
        style = slippy;
    }
    // Parented to the widget it draws on, deleted here when replaced.
    if (style)
        style->setParent(m_mapWidget);
    m_mapKind = kind;
    installStyle(style);
}

// Takes ownership: the style is deleted when the next one is installed or the view is destroyed.
// The map kind stays as it was.
void QMapImageView::setMapStyle(QAbstractMapStyle *style)
{
    installStyle(style);
}

void QMapImageView::setMapImage(const QString &path, const QPixmap &pixmap)
{
    // Both the kind and the actual type must fit, since setMapStyle() can install a style of
    // another type.
    if (m_mapKind == 0)
        if (auto *image = qobject_cast<QImageMapStyle *>(m_mapStyle))
            image->setImage(path, pixmap);
    m_switchButton->hide();
}

void QMapImageView::setMapPosition(double latitude, double longitude, int zoom)
{
    if (m_mapKind == 1)
        if (auto *slippy = qobject_cast<QOSMMapStyle *>(m_mapStyle))
            slippy->setPosition(latitude, longitude, zoom);
    m_switchButton->show();
}

void QMapImageView::setMapType(int type)
{
    if (auto *slippy = qobject_cast<QOSMMapStyle *>(m_mapWidget->getMapStyle())) {
        slippy->updateSize();
        slippy->setMapType(type);
    }
    if (type == MapStyleSetup::SatelliteTiles)
        m_switchButton->setChecked(true);
}

void QMapImageView::addMapItem(const QMapImageItem &item)
{
    if (QAbstractMapStyle *style = m_mapWidget->getMapStyle()) {
        style->addItem(item);
        m_mapWidget->update();
    }
}

void QMapImageView::clearMapItems()
{
    if (QAbstractMapStyle *style = m_mapWidget->getMapStyle()) {
        style->clearItems();
        m_mapWidget->update();
    }
}

void QMapImageView::updateSwitchButtonPosition()
{
    // On a map of 640 by 480 the button goes to 580, 420 and ends at 628, 468, which leaves 12
    // pixels to each edge.
    m_switchButton->move(m_mapWidget->width() - SwitchButtonOffset, m_mapWidget->height() - SwitchButtonOffset);
}

void QMapImageView::onPressedSwitchButton()
{
    // The button has already toggled when clicked arrives, so isChecked() is the new choice.
    if (auto *slippy = qobject_cast<QOSMMapStyle *>(m_mapWidget->getMapStyle()))
        slippy->setMapType(m_switchButton->isChecked() ? MapStyleSetup::SatelliteTiles : MapStyleSetup::DefaultTiles);
}

void QMapImageView::showMapCredit()
{
    QMapBoxCreditDialog dialog(this);
    dialog.exec();
}
