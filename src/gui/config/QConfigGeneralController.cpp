/*
 * Builds the models behind the general page, connects its buttons and turns keys typed over the
 * hot-key table into the combination of a DeviceAction. A capture starts in eventFilter when the
 * mouse is released on the key column; key events then go to m_detector, whose handler is this
 * object, and keySequenceDetected writes the result to the table's current row. A key release or
 * the next mouse press ends the capture. setView has to run first, since it creates the models the
 * rest works on.
 */
#include "gui/config/QConfigGeneralController.h"

#include "app/texts/TsHelper.h"
#include "gui/config/MediaItemDelegate.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/models/QHotKeyComboBoxDelegate.h"
#include "gui/models/QHotKeyModel.h"
#include "gui/models/QPreferenceModel.h"
#include "model/DeviceAction.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

// Construction, wiring of the page, and the application hot-key table with the
// capture of its key combinations.

namespace
{
namespace GeneralWiring
{

// Columns of the expert table.
constexpr int kExpertColumnCount = 2;
// Column numbers of both the model and its proxy; they have to stay below kExpertColumnCount.
constexpr int kExpertKeyColumn = 0;
constexpr int kExpertValueColumn = 1;

} // namespace GeneralWiring
} // namespace

QConfigGeneralController::QConfigGeneralController(QConfigDialogController *owner) : QObject(nullptr), m_owner(owner)
{
    // Registered before any view exists, which is why keySequenceDetected checks the view and the
    // model itself.
    m_detector.setHandler(this);
}

// The startup model is deleted by hand because setView creates it without a parent and a combo box
// does not own the model it is given. The hot-key and preference models are created with this as
// their parent.
QConfigGeneralController::~QConfigGeneralController()
{
    // A dialog closed in the middle of a capture (Escape) gets the program's
    // hot keys back through the hold's end.
    delete m_startupItemModel;
}

QAbstractItemDelegate *QConfigGeneralController::makeStartupItemDelegate(QComboBox *combo)
{
    return new MediaItemDelegate(combo);
}

void QConfigGeneralController::setView(QConfigGeneral *view, QApplicationActions *actions,
                                       QApplicationGUIModels *models)
{
    namespace W = GeneralWiring;

    m_view = view;
    m_actions = actions;
    m_models = models;
    // With a null view the three pointers are still stored, but no model is built and nothing is
    // connected.
    if (!m_view)
        return;

    applyConfigMode(m_configMode);

    QComboBox *startupCombo = m_view->startupViewItemCombo();
    startupCombo->setItemDelegate(makeStartupItemDelegate(startupCombo));
    m_startupItemModel = new QStandardItemModel();
    // Filled once the combo shows it: the combo would otherwise take the first
    // row as current, an item nobody chose when the stored one is gone.
    startupCombo->setModel(m_startupItemModel);
    fillStartupItemModel();

    m_hotKeyModel = new QHotKeyModel(this);
    m_hotKeyProxy = new QHotKeyProxyModel(true, this);
    // The source takes its column count from the proxy, so the two agree. Both this and
    // setSourceModel come before the header texts, because a Qt proxy hands setHeaderData on to
    // its source, which needs the columns to exist.
    m_hotKeyModel->setColumnCount(m_hotKeyProxy->getColumnCount());
    m_hotKeyProxy->setSourceModel(m_hotKeyModel);
    // The proxy here and the delegate below get the same map of category text to row. The owner
    // has to have filled it by now, which its constructor does before it wires the pages.
    if (m_owner)
        m_hotKeyProxy->setCategories(m_owner->getCategoryRows());
    m_hotKeyProxy->setHeaderData(m_hotKeyProxy->getKeyColumn(), Qt::Horizontal, tr("Command"), Qt::DisplayRole);
    m_hotKeyProxy->setHeaderData(m_hotKeyProxy->getIdentifierColumn(), Qt::Horizontal, tr("Identifier"),
                                 Qt::DisplayRole);
    m_hotKeyProxy->setHeaderData(m_hotKeyProxy->getActionColumn(), Qt::Horizontal, tr("Action"), Qt::DisplayRole);
    m_hotKeyProxy->setHeaderData(m_hotKeyProxy->getDetailColumn(), Qt::Horizontal, tr("Detail"), Qt::DisplayRole);
    m_hotKeyDelegate = new QHotKeyComboBoxDelegate(m_hotKeyModel, m_hotKeyProxy, m_view->hotKeysView());
    if (m_owner)
        m_hotKeyDelegate->setCategories(m_owner->getCategoryRows());
    m_view->setupHotKeysView(this, true, m_hotKeyProxy, m_hotKeyDelegate);

    m_preferenceModel = new QPreferenceModel(this);
    m_preferenceModel->setColumnCount(W::kExpertColumnCount);
    m_preferenceProxy = new QPreferenceProxyModel(this);
    m_preferenceProxy->setSourceModel(m_preferenceModel);
    m_preferenceProxy->setHeaderData(W::kExpertKeyColumn, Qt::Horizontal, tr("Key"), Qt::DisplayRole);
    m_preferenceProxy->setHeaderData(W::kExpertValueColumn, Qt::Horizontal, tr("Value"), Qt::DisplayRole);
    m_view->setupExpertModeView(m_preferenceProxy);

    // The form is filled before the signals are connected, so filling it does not run the slots as
    // if the user had made the changes.
    updateGeneralForm();

    connectPage();
}

void QConfigGeneralController::connectPage()
{
    using C = QConfigGeneralController;
    QConfigGeneral *v = m_view;

    connect(v->databaseRefreshButton(), &QPushButton::clicked, this, &C::updateDatabaseList);
    connect(v->databaseTestButton(), &QPushButton::clicked, this, &C::testDatabase);
    connect(v->databaseUpgradeButton(), &QPushButton::clicked, this, &C::upgradeDatabase);
    connect(v->ftpTestButton(), &QPushButton::clicked, this, &C::testFTPBackup);
    connect(v->userSessionTestButton(), &QPushButton::clicked, this, &C::testUserSessionService);
    connect(v->exportConfigurationButton(), &QPushButton::clicked, this, &C::exportConfig);
    connect(v->importConfigurationButton(), &QPushButton::clicked, this, &C::importConfig);
    connect(v->modeButton(), &QPushButton::clicked, this, &C::configModeButtonClicked);
    connect(v->cancelButton(), &QPushButton::clicked, this, &C::cancelGeneralForm);
    connect(v->saveButton(), &QPushButton::clicked, this, &C::saveGeneralForm);
    // The activated signal comes only from a choice by the user; setting the index from code does
    // not emit it.
    connect(v->soundFileTypeCombo(), &QComboBox::activated, this, &C::updateSoundMode);
    connect(v->soundImportButton(), &QPushButton::clicked, this, &C::importSoundFile);
    connect(v->soundTestButton(), &QPushButton::clicked, this, &C::testSoundFile);
    connect(v->hotKeysView(), &QTreeView::clicked, this, &C::hotKeyTreeViewClicked);
    connect(v->hotKeyAddButton(), &QPushButton::clicked, this, &C::addHotKey);
    connect(v->hotKeyRemoveButton(), &QPushButton::clicked, this, &C::removeHotKey);
    connect(v->expertModeView(), &QTreeView::clicked, this, &C::expertModeTreeViewClicked);
    // Connects to the model the view has at this moment, so setupExpertModeView must have run
    // before. A model set on the view later would not be followed.
    connect(v->expertModeView()->model(), &QAbstractItemModel::dataChanged, this, &C::expertModeTreeViewDataChanged);
    connect(v->expertModeAddButton(), &QPushButton::clicked, this, &C::expertModeAddButtonClicked);
    connect(v->expertModeRemoveButton(), &QPushButton::clicked, this, &C::expertModeRemoveButtonClicked);
    connect(v->expertModeApplyButton(), &QPushButton::clicked, this, &C::expertModeProfileApplyClicked);
}

void QConfigGeneralController::showCriticalMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), text, QMessageBox::Ok, m_view);
    // Runs a nested event loop: the caller goes on only after the box is closed.
    box.exec();
}

// Outside a capture every event goes on to the table. During a capture the
// keys are the capture's only: the table's keyboard search would otherwise
// move the current row, the row the combination is written to. Escape still
// reaches the dialog, which closes on it.
bool QConfigGeneralController::eventFilter(QObject *watched, QEvent *event)
{
    QTreeView *table = m_view ? m_view->hotKeysView() : nullptr;
    if (!table || !m_hotKeyProxy)
        return QObject::eventFilter(watched, event);

    // Keys arrive at the table but mouse events at its viewport, so the filter has to be installed
    // on both.
    if (watched == table) {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Read before the detector sees the event, so that the decision below rests on the
            // state in which the key arrived, even if handling it changes that state.
            const bool capturing = m_detector.isEnabled();
            if (type == QEvent::KeyPress) {
                m_detector.keyPressed(key, TvKeySequenceDetector::kCaptureMode);
            } else if (type == QEvent::KeyRelease) {
                // The detector comes first: a combination completed by this release is stored
                // before the capture's hold and highlight are taken away.
                m_detector.keyReleased(key, TvKeySequenceDetector::kCaptureMode);
                endHotKeyCapture();
            }
            if (capturing && key->key() != Qt::Key_Escape) {
                // Accepting the override keeps the dialog's shortcuts from taking the key.
                key->accept();
                return true;
            }
        }
    } else if (watched == table->viewport()) {
        // The filter runs before the table handles the press, so the old capture is ended while
        // its row is still the current one. Keys typed later cannot land in the newly clicked row
        // by way of that capture.
        if (event->type() == QEvent::MouseButtonPress) {
            m_detector.setEnabled(false);
            endHotKeyCapture();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint position = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QModelIndex index = table->indexAt(position);
            // A release on empty space gives an invalid index and, like one on another column,
            // leaves the capture off.
            if (index.isValid() && index.column() == m_hotKeyProxy->getKeyColumn()) {
                startHotKeyCapture(index);
            } else {
                m_detector.setEnabled(false);
                endHotKeyCapture();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void QConfigGeneralController::startHotKeyCapture(const QModelIndex &proxyIndex)
{
    // Keys held before the click belong to no combination of this capture.
    m_detector.forgetPressedKeys();
    m_detector.setEnabled(true);
    // The main window must not run the actions of the keys being typed here.
    m_deviceActionsHold.hold();
    // The table hands out proxy indexes while the highlight is kept in the source model, where the
    // same row may have another number.
    m_hotKeyModel->highlightCell(m_hotKeyProxy->mapToSource(proxyIndex));
}

// Also called when no capture is running, on any key release or mouse press, so each step has to
// be harmless then. The detector is not switched off here; the mouse branches do that first.
// clearSelection leaves the current index alone, which keySequenceDetected and removeHotKey rely
// on.
void QConfigGeneralController::endHotKeyCapture()
{
    m_deviceActionsHold.release();
    m_hotKeyModel->clearHighlights();
    m_view->hotKeysView()->clearSelection();
}

bool QConfigGeneralController::keySequenceDetected(int key1, int key2, int key3, int key4, bool, const char *)
{
    if (!m_view || !m_hotKeyModel)
        return false;
    // The four parts are added up to one combination pressed together, not a sequence of four
    // steps; unused parts have to be 0. Qt::CTRL (0x04000000) plus Qt::Key_K (0x4B) gives
    // 0x0400004B, that is Ctrl+K. The sum holds only while the parts share no bits.
    const QKeySequence sequence(QKeyCombination::fromCombined(key1 + key2 + key3 + key4));
    const QModelIndex index = m_hotKeyProxy->mapToSource(m_view->hotKeysView()->currentIndex());
    // Tested before anything is written, so a denied combination leaves the row's action as it
    // was.
    if (m_hotKeyModel->isKeySequenceUsed(sequence, index.row())) {
        showCriticalMessage(tr("Hot key denied: combination already used."));
        return false;
    }
    // Without a current row the index is invalid and the item null; the cast passes null through
    // and the combination is dropped without a message.
    auto *item = dynamic_cast<QHotKeyItem *>(m_hotKeyModel->itemFromIndex(index));
    if (!item || !item->getDeviceAction())
        return false;
    const QSharedPointer<DeviceAction> &action = item->getDeviceAction();
    action->setEventType(DeviceAction::EventTypeTrigger);
    // The portable form does not depend on the user's language: Ctrl+K is stored as "Ctrl+K" even
    // where the keyboard label reads otherwise. Text and sequence are set together so that they
    // agree.
    action->setEventId(sequence.toString(QKeySequence::PortableText));
    action->setKeySequence(sequence);
    return true;
}

void QConfigGeneralController::keySequenceRejected(bool invalidMixture)
{
    showCriticalMessage(invalidMixture ? tr("Hot key denied: invalid combination.")
                                       : tr("Hot key denied: no more than four keys in the combination."));
}

void QConfigGeneralController::hotKeyTreeViewClicked(const QModelIndex &index)
{
    if (!m_view || !m_hotKeyProxy)
        return;
    QTreeView *table = m_view->hotKeysView();
    // The key column is filled by capture, never through an editor.
    if (index.column() != m_hotKeyProxy->getKeyColumn())
        table->edit(index);
    if (table->currentIndex().isValid())
        m_view->setHotKeyRemoveEnabled(true);
    // Reached on every click, whether or not a value was changed.
    m_view->notifyFormChanged();
}

void QConfigGeneralController::addHotKey()
{
    if (!m_view || !m_hotKeyModel)
        return;
    // The row starts with a newly created action; keySequenceDetected later fills in its
    // combination. The remove button is left as it is until a row is clicked.
    m_hotKeyModel->appendHotKeyRow(new QHotKeyItem(DeviceAction::create()));
    m_view->notifyFormChanged();
}

void QConfigGeneralController::removeHotKey()
{
    if (!m_view || !m_hotKeyModel)
        return;
    // The current index belongs to the proxy; removing by its row number without mapping could hit
    // another row of the source.
    const QModelIndex index = m_hotKeyProxy->mapToSource(m_view->hotKeysView()->currentIndex());
    // Without a current row the row is -1: nothing goes.
    m_hotKeyModel->removeRows(index.row(), 1, index.parent());
    // Going from two rows to one leaves the button enabled; removing the last one disables it
    // until hotKeyTreeViewClicked finds a current row again.
    if (m_hotKeyModel->rowCount() == 0)
        m_view->setHotKeyRemoveEnabled(false);
    m_view->notifyFormChanged();
}
