/*
 * Sets up the devices page of the configuration dialog and routes its buttons to the slots that do
 * the work. setView drives it: the lists get their proxy models first, then the controls are
 * connected, the choice lists filled, and an event filter is placed on the application. From then
 * on control arrives through signals. Save and Create meet in a pair of dispatchers that ask the
 * view for its current form type and turn it into one FormSave value. Two small tables translate
 * between the form kinds the page offers and the device categories, and the category combo is
 * selected through them.
 */
#include "gui/config/QConfigDevicesController.h"

#include "app/texts/TsHelper.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceProxyModel.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QHotKeyComboBoxDelegate.h"
#include "gui/models/QHotKeyModel.h"
#include "gui/models/QJoystickListProxyModel.h"
#include "gui/models/QServiceInfosProxyModel.h"
#include "gui/widgets/QIconLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

namespace
{

// Form kind 1 to 9 to device category.
constexpr int CategoryOfFormKind[10] = {0, 1, 2, 3, 4, 6, 8, 7, 0, 9};
// Device category 1 to 9 to form kind.
constexpr int FormKindOfCategory[10] = {0, 1, 2, 3, 4, 0, 5, 7, 6, 9};

// Does nothing for a null view or one without a selection model. A Qt item view has no selection
// model until it is given a model, and setModel gives it a new one, so call this only after the
// view's model is set. Otherwise the slot is never connected, and without a warning.
void connectCurrentChange(QTreeView *view, QConfigDevicesController *controller,
                          void (QConfigDevicesController::*slot)(const QModelIndex &, const QModelIndex &))
{
    if (view && view->selectionModel())
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, controller, slot);
}

} // namespace

const QString QConfigDevicesController::PasswordMask = QStringLiteral("********");

// The QObject base gets no parent, so Qt's parent-child cleanup will not delete this controller.
// The owner is only kept as a pointer and may be null: the code that asks it for category rows
// checks first.
QConfigDevicesController::QConfigDevicesController(QConfigDialogController *owner)
    : QObject(nullptr), m_dialogController(owner)
{
}

QConfigDevicesController::~QConfigDevicesController()
{
    // The application object may already be gone when the controller is destroyed late in
    // shutdown, hence the check on qApp.
    if (qApp)
        qApp->removeEventFilter(this);
    m_formProperties.clear();
}

// Looks the category up in the table, with 0 meaning "no category". Kinds 1 to 4 keep their
// number, but 5 gives 6 and 6 gives 8. Kind 8 has no category and gives 0, as does anything
// outside 1 to 9, which the range check keeps from reading past the ten entries.
int QConfigDevicesController::categoryOfFormKind(int formKind)
{
    return formKind >= 1 && formKind <= 9 ? CategoryOfFormKind[formKind] : 0;
}

// The reverse of categoryOfFormKind, so the two tables must be changed together: category 6 gives
// 5 and category 8 gives 6. Category 5 belongs to no form kind and gives 0, the same answer as for
// a number out of range.
int QConfigDevicesController::formKindOfCategory(int category)
{
    return category >= 1 && category <= 9 ? FormKindOfCategory[category] : 0;
}

// The view must not be null, while the models may be. The order matters: the lists get their
// models before the controls are connected, because connectCurrentChange needs the selection
// models that come with them. Call it once per controller, since another call would append the
// choices again and double the connections.
void QConfigDevicesController::setView(QConfigDevices *view, QApplicationGUIModels *models)
{
    m_view = view;
    m_guiModels = models;
    m_view->setIdentifiersVisible(false);
    // Done ahead of the models check, so the view can reach addDeviceTypeChosen and resetFormCache
    // even when there is nothing to list.
    m_view->setHandler(this);
    // Without models the proxies stay null, so leaving here also keeps the slots that use them
    // unconnected, such as the filter's.
    if (!models) {
        qWarning("[Config] The devices page has no shared models to show");
        return;
    }

    // The page's lists, each through its proxy with its headers.
    showDevicesTree(models);
    showJoysticksAndHotKeys();
    showImportedServices(models);
    showImportedDevices();
    // The page's buttons and lists, then its choice lists and form buttons.
    connectServiceJoystickAndDeviceControls();
    fillDeviceChoices();
    connectFormButtons();

    if (qApp)
        qApp->installEventFilter(this);
}

// The devices tree: every device with its streams and programs, no collection.
void QConfigDevicesController::showDevicesTree(QApplicationGUIModels *models)
{
    m_devicesProxyModel = new QDeviceSortFilterProxyModel(DevicesTreeKindMask, this);
    m_devicesProxyModel->setSourceModel(models->getMediaModel());
    m_devicesProxyModel->setDynamicSortFilter(true);
    // Column -1 makes QSortFilterProxyModel match the filter against all columns instead of just
    // the first.
    m_devicesProxyModel->setFilterKeyColumn(-1);
    m_view->setDevicesModel(m_devicesProxyModel);
}

// The discovered joysticks and the hot keys of the chosen one.
void QConfigDevicesController::showJoysticksAndHotKeys()
{
    m_joysticksProxyModel = new QJoystickListProxyModel(this);
    m_joysticksProxyModel->setSourceModel(&m_joysticksModel);
    m_joysticksProxyModel->setHeaderData(0, Qt::Horizontal, tr("Id"), Qt::DisplayRole);
    m_joysticksProxyModel->setHeaderData(1, Qt::Horizontal, tr("Name"), Qt::DisplayRole);
    m_view->setJoysticksModel(m_joysticksProxyModel);

    m_hotKeysModel = new QHotKeyModel(this);
    m_hotKeysProxyModel = new QHotKeyProxyModel(false, this);
    // The proxy defines the columns, so the source takes its count from there instead of repeating
    // a number that could drift from it.
    m_hotKeysModel->setColumnCount(m_hotKeysProxyModel->getColumnCount());
    m_hotKeysProxyModel->setSourceModel(m_hotKeysModel);
    // Without a dialog controller neither the proxy nor the delegate below gets category rows.
    // With one, both are given the rows from the same getter, so what a cell shows and what its
    // combo box offers come from one list.
    if (m_dialogController)
        m_hotKeysProxyModel->setCategories(m_dialogController->getCategoryRows());
    m_hotKeysProxyModel->setHeaderData(m_hotKeysProxyModel->getKeyColumn(), Qt::Horizontal, tr("Command"),
                                       Qt::DisplayRole);
    m_hotKeysProxyModel->setHeaderData(m_hotKeysProxyModel->getActionColumn(), Qt::Horizontal, tr("Action"),
                                       Qt::DisplayRole);
    m_hotKeysProxyModel->setHeaderData(m_hotKeysProxyModel->getDetailColumn(), Qt::Horizontal, tr("Detail"),
                                       Qt::DisplayRole);
    m_hotKeysDelegate = new QHotKeyComboBoxDelegate(m_hotKeysModel, m_hotKeysProxyModel, m_view->joystickHotKeysView());
    if (m_dialogController)
        m_hotKeysDelegate->setCategories(m_dialogController->getCategoryRows());
    m_view->setHotKeysModel(m_hotKeysProxyModel, 0, m_hotKeysDelegate);
}

// The site-directory services; the first is current when there is one.
void QConfigDevicesController::showImportedServices(QApplicationGUIModels *models)
{
    m_servicesProxyModel = new QServiceInfosProxyModel(this);
    m_servicesProxyModel->setSourceModel(models->getServiceInfosModel());
    m_servicesProxyModel->setHeaderData(0, Qt::Horizontal, tr("HostName"), Qt::DisplayRole);
    m_servicesProxyModel->setHeaderData(1, Qt::Horizontal, tr("HostPort"), Qt::DisplayRole);
    m_servicesProxyModel->setHeaderData(2, Qt::Horizontal, tr("User"), Qt::DisplayRole);
    m_view->setImportedServicesModel(m_servicesProxyModel);
    if (models->getServiceInfosModel()->rowCount() > 0) {
        m_view->setUpdateImportedDevicesVisible(true);
        // The index has to be translated: views work with proxy indexes, and one taken straight
        // from the source model would belong to the wrong model.
        const QModelIndex first = m_servicesProxyModel->mapFromSource(models->getServiceInfosModel()->index(0, 0));
        // NoUpdate makes the row current without selecting it, whereas the view's own
        // setCurrentIndex would normally select it too.
        if (m_view->importedServicesView()->selectionModel())
            m_view->importedServicesView()->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        else
            m_view->importedServicesView()->setCurrentIndex(first);
    }
}

// The servers a site-directory service lists.
void QConfigDevicesController::showImportedDevices()
{
    m_importDevicesProxyModel = new QDeviceProxyModel(this);
    m_importDevicesProxyModel->setSourceModel(&m_importDevicesModel);
    // QT_TR_NOOP only marks the texts for the translation tools; the tr call in the loop
    // translates them at run time. The position in the array is the column number, so the array
    // and the loop's bound of 5 must change together.
    const char *importHeaders[] = {QT_TR_NOOP("Name"), QT_TR_NOOP("HostName"), QT_TR_NOOP("HostPort"),
                                   QT_TR_NOOP("User"), QT_TR_NOOP("Password")};
    for (int column = 0; column < 5; ++column)
        m_importDevicesProxyModel->setHeaderData(column, Qt::Horizontal, tr(importHeaders[column]), Qt::DisplayRole);
    m_view->setImportedDevicesModel(m_importDevicesProxyModel);
}

// The buttons and lists of the services, joysticks and devices pages.
void QConfigDevicesController::connectServiceJoystickAndDeviceControls()
{
    connect(m_view->serviceConnectionTestButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::testServiceConnection);
    connect(m_view->removeServiceButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::deleteCurrentServiceItem);
    connectCurrentChange(m_view->importedDevicesView(), this, &QConfigDevicesController::updateImportDevicesForm);
    connect(m_view, &QConfigDevices::importDevicesFormChanged, this, &QConfigDevicesController::saveImportDevicesForm);
    connect(m_view->serverConnectionTestButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::testServerConnection);
    connectCurrentChange(m_view->joystickListView(), this, &QConfigDevicesController::discoveredJoystickSelected);
    connect(m_view->updateJoystickListButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::updateJoystickList);
    connect(m_view->addHotKeyButton(), &QPushButton::clicked, this, &QConfigDevicesController::addJoystickHotKey);
    connect(m_view->removeHotKeyButton(), &QPushButton::clicked, this, &QConfigDevicesController::removeJoystickHotKey);
    connect(m_view->joystickHotKeysView(), &QTreeView::clicked, this,
            &QConfigDevicesController::joystickHotKeyTreeViewClicked);
    connectCurrentChange(m_view->devicesView(), this, &QConfigDevicesController::updateDeviceForm);
    connect(m_view->viewMosaicsButton(), &QPushButton::clicked, this, &QConfigDevicesController::showDeviceMosaics);
    // The same slot as for the imported devices' test button. It takes no argument that tells the
    // two buttons apart.
    connect(m_view->deviceConnectionTestButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::testServerConnection);
    connect(m_view->updateDeviceInfosButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::openUpdateDeviceDialog);
    connect(m_view->addStreamButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::updateDeviceStreamAddForm);
    connect(m_view->devicePropertiesButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::showDeviceProperties);
    connect(m_view->removeButton(), &QPushButton::clicked, this, &QConfigDevicesController::deleteCurrentDeviceItem);
    connect(m_view->filterEdit(), &QLineEdit::textChanged, this, &QConfigDevicesController::updateDevicesFilterChanged);
}

// The device form's category, icon and type choices and the stream form's rotations.
void QConfigDevicesController::fillDeviceChoices()
{
    // The categories are added before the signal is connected. Adding the first entry to an empty
    // combo moves its index from -1 to 0, which would otherwise run updateDeviceFormType while the
    // list is still being filled.
    QComboBox *categories = m_view->deviceCategoryCombo();
    categories->addItem(QIcon(), tr("-- Select --"), 0);
    // This is the display order, not the numeric one, so a row number is not a category: category
    // 4 sits in row 3 and category 3 in row 5. Read the category from the entry's data.
    for (int category : {1, 2, 4, 6, 3, 8})
        categories->addItem(QIcon(), TsHelper::getDeviceCategoryName(category), category);
    connect(categories, &QComboBox::currentIndexChanged, this, &QConfigDevicesController::updateDeviceFormType);

    QComboBox *icons = m_view->deviceIconCombo();
    icons->addItem(TsHelper::getSiteTypeIcon(0), tr("Default icon"), 0);
    for (int siteType = 1; siteType <= 5; ++siteType)
        icons->addItem(TsHelper::getSiteTypeIcon(siteType), TsHelper::getSiteTypeName(siteType), siteType);

    connect(m_view->deviceTypeCombo(), &QComboBox::currentIndexChanged, this,
            &QConfigDevicesController::updateDeviceFormProduct);

    for (int rotation = 0; rotation <= 3; ++rotation)
        m_view->rotationCombo()->addItem(TsHelper::getRotationName(rotation), rotation);
}

// Cancel, Save, Create, the wizard's steps, the protocol choices and the overview buttons.
void QConfigDevicesController::connectFormButtons()
{
    connect(m_view->cancelButton(), &QPushButton::clicked, this, &QConfigDevicesController::cancelDeviceForm);
    connect(m_view->saveButton(), &QPushButton::clicked, this, &QConfigDevicesController::saveFormDispatcher);
    connect(m_view->createButton(), &QPushButton::clicked, this, &QConfigDevicesController::saveNewFormDispatcher);
    connect(m_view->previousButton(), &QPushButton::clicked, this, &QConfigDevicesController::addDevicePreviousStep);
    connect(m_view->nextButton(), &QPushButton::clicked, this, &QConfigDevicesController::addDeviceNextStep);
    connect(m_view->deviceProtocolCombo(), &QComboBox::currentTextChanged, this,
            &QConfigDevicesController::onDeviceAccessProtocolChanged);
    connect(m_view->loopbackProtocolCombo(), &QComboBox::currentTextChanged, this,
            &QConfigDevicesController::onDeviceLoopbackAccessProtocolChanged);
    // The protocol, not the entry's text: a stored one not yet reported carries a remark.
    connect(m_view->streamProtocolCombo(), &QComboBox::currentTextChanged, this,
            [this]() { onStreamAccessProtocolChanged(m_view->streamProtocol()); });
    connect(m_view->deleteOverviewButton(), &QPushButton::clicked, this, [this]() { deleteOverview(); });
    connect(m_view->updateReferenceImageButton(), &QPushButton::clicked, this, [this]() { reloadOverviewImage(); });
}

// Has no effect before setView has supplied the view.
void QConfigDevicesController::setViewEnabled(bool enabled)
{
    if (m_view)
        m_view->setEnabled(enabled);
}

// Depends on its arguments alone, not on the page's state. Every form type other than service and
// joystick counts as a device form. For example, FormJoystick with isNew true gives NewJoystick,
// which runFormSave turns into saveJoystickForm(true).
QConfigDevicesController::FormSave QConfigDevicesController::formSaveOf(int formType, bool isNew)
{
    switch (formType) {
    case QConfigDevices::FormService:
        return isNew ? FormSave::NewService : FormSave::Service;
    case QConfigDevices::FormJoystick:
        return isNew ? FormSave::NewJoystick : FormSave::Joystick;
    default:
        return isNew ? FormSave::NewDevice : FormSave::Device;
    }
}

void QConfigDevicesController::runFormSave(FormSave save)
{
    // There is no default branch, so a compiler that warns about unhandled enum values will point
    // here when FormSave grows.
    switch (save) {
    case FormSave::Device:
        saveDeviceForm();
        break;
    case FormSave::NewDevice:
        saveNewDeviceForm();
        break;
    case FormSave::Service:
        saveServiceForm();
        break;
    case FormSave::NewService:
        saveNewServiceForm();
        break;
    case FormSave::Joystick:
        saveJoystickForm(false);
        break;
    case FormSave::NewJoystick:
        saveJoystickForm(true);
        break;
    }
}

void QConfigDevicesController::saveFormDispatcher()
{
    // The form type is read at the moment of the click, so the save follows the form chosen then.
    runFormSave(formSaveOf(m_view->chosenFormType(), false));
}

void QConfigDevicesController::saveNewFormDispatcher()
{
    runFormSave(formSaveOf(m_view->chosenFormType(), true));
}

// The text is used as a regular expression, ignoring case, so a dot stands for any character:
// "cam.1" also finds "CAM-1". The filter is set before the tree is expanded, so that matches below
// a device become visible at once. Clearing the text lets all texts match again and folds the tree
// up.
void QConfigDevicesController::updateDevicesFilterChanged(const QString &text)
{
    m_devicesProxyModel->setFilterRegularExpression(
        QRegularExpression(text, QRegularExpression::CaseInsensitiveOption));
    if (!text.isEmpty())
        m_view->devicesView()->expandAll();
    else
        m_view->devicesView()->collapseAll();
}

// Selects the category by its data instead of its row: form kind 5 gives category 6, found in row
// 4 of the list built by fillDeviceChoices. If that changes the current entry, the combo's signal
// runs updateDeviceFormType. A kind without a category leaves the combo untouched, while a
// category the combo does not list makes findData return -1 and leaves it with no current entry.
void QConfigDevicesController::addDeviceTypeChosen(int formType)
{
    const int category = categoryOfFormKind(formType);
    if (category == 0)
        return;
    QComboBox *combo = m_view->deviceCategoryCombo();
    combo->setCurrentIndex(combo->findData(category, Qt::UserRole, Qt::MatchExactly));
}

void QConfigDevicesController::resetFormCache()
{
    // The properties and their key are emptied together. A key left behind would claim that the
    // now empty properties had been downloaded for that device.
    m_formProperties.clear();
    m_formPropertiesKey.clear();
}
