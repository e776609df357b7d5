/*
 * Builds the maps page and moves it between idle, adding a map and editing a stored one by
 * showing, hiding and enabling its widgets. The constructor creates the list column, the form and
 * the save row in that order, because the form code touches a button of the list column and
 * clearForm touches all three. Edits to the name, the sliders or the items end in notifyChanged,
 * which turns Save on. Slider moves go to the item selected on the map, and setItemInfo carries an
 * item's values the other way with the slider signals blocked. Opening the add-item view swaps a
 * page inside the form and leaves the mode unchanged.
 */
#include "gui/config/views/QConfigMapsImage.h"

#include "gui/config/views/ConfigPageSupport.h"
#include "gui/main/views/QMapBoxCreditDialog.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "gui/widgets/maps/QMapWidget.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

// The kind of item drawn as a camera, with a direction, a radius and an angle of view.
constexpr int kCameraItemType = 1;
// The radius slider counts hundredths.
constexpr float kRadiusScale = 100.0f;

// The range starts at 0, which is also the value setItemInfo falls back to for items without
// camera values.
QSlider *slider(int maximum, QWidget *parent)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, maximum);
    return s;
}

// The texts the shared rows of the page show, looked up in this page's context.
[[maybe_unused]] constexpr const char *kMapsPageSharedTexts[] = {
    QT_TRANSLATE_NOOP("QConfigMapsImage", "Filter:"), QT_TRANSLATE_NOOP("QConfigMapsImage", "Remove"),
    QT_TRANSLATE_NOOP("QConfigMapsImage", "Add"),     QT_TRANSLATE_NOOP("QConfigMapsImage", "Configuration saving..."),
    QT_TRANSLATE_NOOP("QConfigMapsImage", "Cancel"),  QT_TRANSLATE_NOOP("QConfigMapsImage", "Save"),
    QT_TRANSLATE_NOOP("QConfigMapsImage", "Create"),
};

} // namespace

// Leaves the page idle: the list is usable, while the form stays disabled until
// switchModeAddMapImage or switchModeEdit opens it.
QConfigMapsImage::QConfigMapsImage(QWidget *parent) : QWidget(parent)
{
    auto *pageLayout = new QVBoxLayout();
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // Hands the shared builders a way to look up their texts in this class's translation context,
    // where kMapsPageSharedTexts registers them.
    const ConfigPage::Translate translated = [](const char *text) { return tr(text); };
    ConfigPage::addTitle(pageLayout, this, tr("Maps configuration"));

    auto *columns = new QHBoxLayout();
    pageLayout->addLayout(columns);

    const ConfigPage::ListColumn left = ConfigPage::buildListColumn(this, translated);
    m_filterLineEdit = left.filter;
    m_listView = left.list;
    m_removeButton = left.remove;
    m_addButton = left.add;
    connect(m_addButton, &QPushButton::clicked, this, &QConfigMapsImage::switchModeAddMapImage);
    columns->addLayout(left.layout, 1);

    auto *right = new QVBoxLayout();
    // Must exist before buildMapForm runs, since that method uses it as the parent of the form.
    m_formStack = new QStackedWidget(this);
    m_formStack->addWidget(buildMapForm());
    right->addWidget(m_formStack);

    m_angleWarningLabel = new QLabel(tr("Warning : The angle of view of cameras are not displayed at this zoom level.\n"
                                        "Increase zoom level to see them."),
                                     this);
    m_angleWarningLabel->setStyleSheet(QStringLiteral("QLabel { color: orangered; }"));
    m_angleWarningLabel->setAlignment(Qt::AlignCenter);
    // Starts hidden and is not shown by this page's own code; angleWarningLabel() hands it out.
    m_angleWarningLabel->setVisible(false);
    right->addWidget(m_angleWarningLabel, 0, Qt::AlignHCenter);

    const ConfigPage::SaveRow bottom = ConfigPage::buildSaveRow(this, translated);
    m_progressBar = bottom.progress;
    m_cancelButton = bottom.cancel;
    m_saveButton = bottom.save;
    m_createButton = bottom.create;
    right->addLayout(bottom.layout);
    columns->addLayout(right, 2);

    m_cancelButton->setEnabled(false);
    m_saveButton->setEnabled(false);
    // Needs the form, the map widget and the save row, so it cannot move further up. It also
    // enables the name field and Create, which is why the disabling below has to follow it.
    clearForm();
    setLayout(pageLayout);

    m_nameLineEdit->setEnabled(false);
    m_selectMapButton->setEnabled(false);
    m_createButton->setEnabled(false);
    m_mediaView->setEnabled(false);
    m_deleteItemButton->setEnabled(false);
    m_addItemButton->setEnabled(false);
}

QConfigMapsImage::~QConfigMapsImage() = default;

// Builds the inner stack with two pages, the map view at index 0 and the add-item view at index 1.
// Expects m_formStack and m_removeButton to be set already.
QWidget *QConfigMapsImage::buildMapForm()
{
    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);

    auto *general = new QGroupBox(tr("General"), form);
    auto *generalForm = new QFormLayout(general);
    m_nameLineEdit = new QLineEdit(general);
    generalForm->addRow(tr("Name:"), m_nameLineEdit);
    // textChanged fires for setName as well as for typing, so filling in a stored map turns Save
    // on. A caller that wants it off after loading must call setSaveEnabled(false) afterwards.
    connect(m_nameLineEdit, &QLineEdit::textChanged, this, &QConfigMapsImage::notifyLineEditChanged);
    formLayout->addWidget(general);

    m_mapFormStack = new QStackedWidget(form);
    formLayout->addWidget(m_mapFormStack);

    // Page 0: the map view.
    auto *mapView = new QWidget(m_mapFormStack);
    auto *mapViewLayout = new QVBoxLayout(mapView);
    m_mapFrame = new QFrame(mapView);
    m_mapFrame->setFrameShape(QFrame::Box);
    m_mapFrame->setFrameShadow(QFrame::Plain);
    auto *frameLayout = new QVBoxLayout(m_mapFrame);
    m_mapWidget = new QMapWidget(m_mapFrame);
    m_mapWidget->setEditable(true);
    frameLayout->addWidget(m_mapWidget);
    mapViewLayout->addWidget(m_mapFrame);

    auto *controls = new QGridLayout();
    m_selectMapButton = new QPushButton(tr("Select map"), mapView);
    m_addItemButton = new QPushButton(tr("Add an item"), mapView);
    m_deleteItemButton = new QPushButton(tr("Delete an item"), mapView);
    // Direction and angle move in whole steps from 0 to 360. The radius slider runs from 0 to 100
    // and is divided by kRadiusScale, so it covers 0.00 to 1.00.
    m_directionSlider = slider(360, mapView);
    m_radiusSlider = slider(100, mapView);
    m_angleSlider = slider(360, mapView);
    const auto sliderLabel = [mapView](const QString &text, QSlider *buddy) {
        auto *label = new QLabel(text, mapView);
        label->setBuddy(buddy);
        return label;
    };
    controls->addWidget(m_selectMapButton, 0, 0, 1, 2);
    controls->addWidget(sliderLabel(tr("Direction:"), m_directionSlider), 0, 2);
    controls->addWidget(m_directionSlider, 0, 3);
    controls->addWidget(sliderLabel(tr("Radius:"), m_radiusSlider), 0, 4);
    controls->addWidget(m_radiusSlider, 0, 5);
    controls->addWidget(m_addItemButton, 1, 0);
    controls->addWidget(m_deleteItemButton, 1, 1);
    controls->addWidget(sliderLabel(tr("Angle:"), m_angleSlider), 1, 2);
    controls->addWidget(m_angleSlider, 1, 3);
    mapViewLayout->addLayout(controls);
    // The order of the addWidget calls fixes the indexes that showMapView (0) and showAddItemView
    // (1) rely on.
    m_mapFormStack->addWidget(mapView);

    connect(m_addItemButton, &QPushButton::clicked, this, &QConfigMapsImage::showAddItemView);
    // Both slots run on each click, in the order they are connected: Save is turned on, then the
    // sliders are reset and switched off together with this button. Neither of them takes the item
    // off the map.
    connect(m_deleteItemButton, &QPushButton::clicked, this, &QConfigMapsImage::notifyChanged);
    connect(m_deleteItemButton, &QPushButton::clicked, this, &QConfigMapsImage::disableItemInfo);
    connect(m_directionSlider, &QSlider::valueChanged, this, &QConfigMapsImage::updateDirectionSelectedItem);
    connect(m_radiusSlider, &QSlider::valueChanged, this, &QConfigMapsImage::updateRadiusSelectedItem);
    connect(m_angleSlider, &QSlider::valueChanged, this, &QConfigMapsImage::updateAngleSelectedItem);

    // Page 1: the media that can be placed.
    auto *addItemView = new QWidget(m_mapFormStack);
    auto *addItemLayout = new QVBoxLayout(addItemView);
    m_mediaView = new QTreeView(addItemView);
    m_mediaView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_mediaView->setHeaderHidden(true);
    addItemLayout->addWidget(m_mediaView);
    auto *addItemButtons = new QHBoxLayout();
    addItemButtons->addStretch();
    m_addItemCancelButton = new QPushButton(tr("Cancel"), addItemView);
    m_appendButton = new QPushButton(tr("Add"), addItemView);
    // Hidden to match the map view, which is the page shown first; showAddItemView and showMapView
    // toggle the pair from here on.
    m_addItemCancelButton->setVisible(false);
    m_appendButton->setVisible(false);
    addItemButtons->addWidget(m_addItemCancelButton);
    addItemButtons->addWidget(m_appendButton);
    addItemLayout->addLayout(addItemButtons);
    m_mapFormStack->addWidget(addItemView);
    // Cancel only goes back to the map. It places nothing and leaves the selection in the media
    // list as it was.
    connect(m_addItemCancelButton, &QPushButton::clicked, this, &QConfigMapsImage::showMapView);

    // This button belongs to the list column, so that column has to be built before this method
    // runs.
    m_removeButton->setEnabled(false);
    return form;
}

void QConfigMapsImage::setListModel(QAbstractItemModel *model)
{
    ConfigPage::setViewModel(m_listView, model);
}

void QConfigMapsImage::setMediaModel(QAbstractItemModel *model)
{
    ConfigPage::setViewModel(m_mediaView, model);
}

void QConfigMapsImage::setAddEnabled(bool enabled)
{
    m_addButton->setEnabled(enabled);
}

void QConfigMapsImage::setRemoveEnabled(bool enabled)
{
    m_removeButton->setEnabled(enabled);
}

void QConfigMapsImage::showForm()
{
    m_formStack->setCurrentIndex(0);
}

// Looks at the outer stack only, so it does not tell whether the map view or the add-item view is
// open inside the form.
bool QConfigMapsImage::isFormShown() const
{
    return m_formStack->currentIndex() == 0;
}

// isEnabledTo stops below the page, so disabling the whole page does not make pending edits look
// saved, as a plain isEnabled would.
bool QConfigMapsImage::isSaveEnabled() const
{
    return m_saveButton->isEnabledTo(this);
}

void QConfigMapsImage::setSaveEnabled(bool enabled)
{
    ConfigPage::setSaveButtonsEnabled(m_cancelButton, m_saveButton, enabled);
}

// Switches to the buttons for creating a map and empties the name and the items. The sliders and
// the inner page are left as they are. If the name was not empty, clearing it emits textChanged
// and turns Save on, though the button is hidden by then.
void QConfigMapsImage::clearForm()
{
    m_cancelButton->setVisible(false);
    m_saveButton->setVisible(false);
    m_createButton->setVisible(true);
    setFormEnabled(true);
    m_nameLineEdit->clear();
    m_mapWidget->clearItems();
}

// Shows Cancel and Save in place of Create without changing whether those two are enabled; that
// remains the job of setSaveEnabled.
void QConfigMapsImage::switchModeEdit()
{
    setFormEnabled(true);
    m_cancelButton->setVisible(true);
    m_saveButton->setVisible(true);
    m_createButton->setVisible(false);
    // setFormEnabled does not cover this button, so it is switched on here for a stored map and in
    // updateMap once a background is set.
    m_addItemButton->setEnabled(true);
}

// Create follows the form, so a caller that wants it off must disable it after this call. The
// sliders and the item buttons are not touched: they depend on the selected item and on the map.
void QConfigMapsImage::setFormEnabled(bool enabled)
{
    m_nameLineEdit->setEnabled(enabled);
    m_selectMapButton->setEnabled(enabled);
    m_createButton->setEnabled(enabled);
    m_mediaView->setEnabled(enabled);
}

QString QConfigMapsImage::name() const
{
    return m_nameLineEdit->text();
}

void QConfigMapsImage::setName(const QString &name)
{
    m_nameLineEdit->setText(name);
}

void QConfigMapsImage::addMapItem(const QMapImageItem &item)
{
    m_mapWidget->addItem(item);
}

void QConfigMapsImage::clearMapItems()
{
    m_mapWidget->clearItems();
}

QList<QMapImageItem> QConfigMapsImage::mapItems() const
{
    return m_mapWidget->getItems();
}

// Conversions to int drop the fraction and the slider limits the result to its range: a radius of
// 0.257 gives 25.7 and shows as 25. The map item keeps 0.257 until the operator moves the slider,
// because nothing is written back from here.
void QConfigMapsImage::setItemInfo(bool enabled, const QMapImageItem &item)
{
    // Showing an item's values is no edit: only the operator's moves of the
    // sliders write back to the selected item.
    const QSignalBlocker blockDirection(m_directionSlider);
    // Each slider is a sender of its own and needs its own blocker. The blockers restore the
    // signals when the method returns.
    const QSignalBlocker blockRadius(m_radiusSlider);
    const QSignalBlocker blockAngle(m_angleSlider);
    if (item.getType() == kCameraItemType) {
        m_directionSlider->setEnabled(enabled);
        m_radiusSlider->setEnabled(enabled);
        m_angleSlider->setEnabled(enabled);
        m_directionSlider->setValue(int(item.getDirection()));
        m_radiusSlider->setValue(int(item.getRadius() * kRadiusScale));
        m_angleSlider->setValue(int(item.getAngle()));
    } else {
        // Other items have no camera values, so the sliders go to 0 and stay off even when enabled
        // is true.
        m_directionSlider->setEnabled(false);
        m_radiusSlider->setEnabled(false);
        m_angleSlider->setEnabled(false);
        m_directionSlider->setValue(0);
        m_radiusSlider->setValue(0);
        m_angleSlider->setValue(0);
    }
    // Outside the type test on purpose of use: an item that is not a camera can still be deleted.
    m_deleteItemButton->setEnabled(enabled);
}

// The common end of every edit path; name, slider and item changes all pass through here.
void QConfigMapsImage::notifyChanged()
{
    setSaveEnabled(true);
}

void QConfigMapsImage::notifyLineEditChanged(QString)
{
    notifyChanged();
}

void QConfigMapsImage::notifyItemChanged(QMapImageItem)
{
    notifyChanged();
}

// Returns to the map view first, so that adding a map never starts in the add-item list. clearForm
// enables Create through setFormEnabled, so the line that disables it has to stay at the end.
void QConfigMapsImage::switchModeAddMapImage()
{
    m_formStack->setCurrentIndex(0);
    showMapView();
    clearForm();
    m_nameLineEdit->setEnabled(true);
    m_selectMapButton->setEnabled(true);
    m_mediaView->setEnabled(true);
    m_nameLineEdit->setFocus(Qt::OtherFocusReason);
    // A new map is created only once it has a background (updateMap).
    m_createButton->setEnabled(false);
}

// Allows items to be added and the map to be created. When a stored map is being edited, Create is
// hidden and enabling it shows no effect.
void QConfigMapsImage::updateMap()
{
    m_mapWidget->setEditable(true);
    notifyChanged();
    m_addItemButton->setEnabled(true);
    m_createButton->setEnabled(true);
}

void QConfigMapsImage::showMapView()
{
    m_mapFormStack->setCurrentIndex(0);
    m_addItemCancelButton->setVisible(false);
    m_appendButton->setVisible(false);
    m_selectMapButton->setVisible(true);
}

// The map's own items and sliders are untouched while this page is open; showMapView undoes
// exactly these four changes.
void QConfigMapsImage::showAddItemView()
{
    m_mapFormStack->setCurrentIndex(1);
    m_addItemCancelButton->setVisible(true);
    m_appendButton->setVisible(true);
    m_selectMapButton->setVisible(false);
}

void QConfigMapsImage::updateItemInfo(QMapImageItem item)
{
    setItemInfo(true, item);
}

// With enabled false both branches of setItemInfo switch the sliders off, so the result does not
// depend on the type of a default item.
void QConfigMapsImage::disableItemInfo()
{
    setItemInfo(false, QMapImageItem());
}

void QConfigMapsImage::updateDirectionSelectedItem(int value)
{
    m_mapWidget->updateSelectedItemDirection(float(value));
    notifyChanged();
}

// Reverses the scaling in setItemInfo: slider position 25 is written to the selected item as 0.25.
// Both places must use the same scale.
void QConfigMapsImage::updateRadiusSelectedItem(int value)
{
    m_mapWidget->updateSelectedItemRadius(float(value) / kRadiusScale);
    notifyChanged();
}

void QConfigMapsImage::updateAngleSelectedItem(int value)
{
    m_mapWidget->updateSelectedItemAngle(float(value));
    notifyChanged();
}

// exec blocks until the dialog is closed, so the dialog can live on the stack.
void QConfigMapsImage::showMapCredit()
{
    QMapBoxCreditDialog dialog(this);
    dialog.exec();
}
