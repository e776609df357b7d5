/*
 * Builds a page for editing named collections of media: saved collections on the left, and on the
 * right a form with the name, the available media and the members in order. Texts, translation
 * context and one stretch factor come from the constructor, so one class can serve several pages.
 * Two lists drive the form: the editing widgets are enabled together, and the cleared fields are
 * emptied when a new collection is started. Name edits and member moves turn Save and Cancel on,
 * while the mode methods decide whether those two or Create are visible. Reordering works directly
 * on the item model of the members view.
 */
#include "gui/config/views/QConfigMediaCollectionPage.h"

#include "gui/config/views/ConfigPageSupport.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

// m_context is set before the body runs because every text below goes through translate().
// itemViewStretch is the share of height the members view gets in its column.
QConfigMediaCollectionPage::QConfigMediaCollectionPage(const char *context, const Texts &texts, int itemViewStretch,
                                                       QWidget *parent)
    : QWidget(parent), m_context(context)
{
    auto *pageLayout = new QVBoxLayout();
    pageLayout->setContentsMargins(0, 0, 0, 0);

    // Captures this because the context belongs to the page object, not to the class as tr() would
    // have it.
    const ConfigPage::Translate translated = [this](const char *text) { return translate(text); };
    ConfigPage::addTitle(pageLayout, this, translate(texts.title));

    auto *columns = new QHBoxLayout();
    pageLayout->addLayout(columns, 0);

    // Left column: the saved collections.
    const ConfigPage::ListColumn left = ConfigPage::buildListColumn(this, translated);
    m_filterLineEdit = left.filter;
    m_listView = left.list;
    m_removeButton = left.remove;
    m_addButton = left.add;
    columns->addLayout(left.layout, 1);

    // Right column: the form and the bottom row.
    auto *right = new QVBoxLayout();
    m_formStack = new QStackedWidget(this);
    auto *formPage = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(formPage);

    formLayout->addWidget(buildGeneralBox(formPage), 0);
    formLayout->addWidget(buildMembersBox(formPage, texts.membersTitle, itemViewStretch), 0);

    m_formStack->addWidget(formPage);
    right->addWidget(m_formStack);

    const ConfigPage::SaveRow bottom = ConfigPage::buildSaveRow(this, translated);
    m_progressBar = bottom.progress;
    m_cancelButton = bottom.cancel;
    m_saveButton = bottom.save;
    m_createButton = bottom.create;
    right->addLayout(bottom.layout);
    columns->addLayout(right, 2);

    setLayout(pageLayout);

    // Filled only after both boxes and the save row exist, since it stores the pointers
    // themselves. Create is in the list and follows the form; Add, Remove, Cancel and Save are not
    // and keep their own states.
    m_editingWidgets = {m_nameLineEdit,   m_appendButton, m_takeOutButton, m_moveUpButton,
                        m_moveDownButton, m_createButton, m_itemView,      m_mediaView};

    // Also fires when setName changes the text, so loading a collection turns Save on until
    // setSaveEnabled(false) is called.
    connect(m_nameLineEdit, &QLineEdit::textChanged, this, &QConfigMediaCollectionPage::notifyLineEditChanged);
    connect(m_moveUpButton, &QPushButton::clicked, this, &QConfigMediaCollectionPage::moveSelectedItemUp);
    connect(m_moveDownButton, &QPushButton::clicked, this, &QConfigMediaCollectionPage::moveSelectedItemDown);

    // Idle state.
    m_removeButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_saveButton->setEnabled(false);
    m_cancelButton->setVisible(false);
    m_saveButton->setVisible(false);
    // Also records the state in m_formEnabled, so widgets registered later through
    // addEditingWidget start out disabled too.
    setFormEnabled(false);
}

// The identifier with its copy button, and the name.
QGroupBox *QConfigMediaCollectionPage::buildGeneralBox(QWidget *formPage)
{
    auto *general = new QGroupBox(translate("General"), formPage);
    m_generalForm = new QFormLayout(general);
    m_idTitleLabel = new QLabel(translate("Id:"), general);
    // Holds the identifier and its copy button in one widget, so setIdVisible needs to hide only
    // this row and the title label.
    m_idRow = new QWidget(general);
    auto *idLayout = new QHBoxLayout(m_idRow);
    idLayout->setContentsMargins(0, 0, 0, 0);
    m_idLabel = new QLabel(m_idRow);
    m_idLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_copyButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("edit-copy"), QIcon()), QString(), m_idRow);
    idLayout->addWidget(m_idLabel);
    idLayout->addWidget(m_copyButton);
    idLayout->addStretch(0);
    m_generalForm->addRow(m_idTitleLabel, m_idRow);
    m_nameLineEdit = new QLineEdit(general);
    m_generalForm->addRow(translate("Name:"), m_nameLineEdit);
    return general;
}

// The media to choose from with the preview, the members, and the buttons that move between and along them.
QGroupBox *QConfigMediaCollectionPage::buildMembersBox(QWidget *formPage, const char *membersTitle, int itemViewStretch)
{
    m_membersBox = new QGroupBox(translate(membersTitle), formPage);
    auto *members = new QHBoxLayout(m_membersBox);
    auto *mediaColumn = new QVBoxLayout();
    m_mediaView = new QTreeView(m_membersBox);
    m_mediaView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_mediaView->setHeaderHidden(true);
    mediaColumn->addWidget(m_mediaView, 2);
    m_previewLabel = new QLabel(m_membersBox);
    // The black background is what remains visible when no picture is set.
    m_previewLabel->setStyleSheet(QStringLiteral("background:black;"));
    mediaColumn->addWidget(m_previewLabel, 1);
    members->addLayout(mediaColumn, 0);

    auto *transferColumn = new QVBoxLayout();
    transferColumn->addStretch(1);
    m_appendButton = ConfigPage::iconButton("go-next", QString(), m_membersBox);
    m_takeOutButton = ConfigPage::iconButton("go-previous", QString(), m_membersBox);
    transferColumn->addWidget(m_appendButton);
    transferColumn->addWidget(m_takeOutButton);
    transferColumn->addStretch(4);
    members->addLayout(transferColumn, 0);

    m_itemColumn = new QVBoxLayout();
    m_itemView = new QTreeView(m_membersBox);
    m_itemView->setHeaderHidden(true);
    m_itemView->setIndentation(0);
    // Several members can be selected at once, which is why the move code has to handle blocks and
    // gaps.
    m_itemView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_itemColumn->addWidget(m_itemView, itemViewStretch);
    members->addLayout(m_itemColumn, 0);

    auto *orderColumn = new QVBoxLayout();
    orderColumn->addStretch(1);
    m_moveUpButton = ConfigPage::iconButton("go-up", QString(), m_membersBox);
    m_moveDownButton = ConfigPage::iconButton("go-down", QString(), m_membersBox);
    orderColumn->addWidget(m_moveUpButton);
    orderColumn->addWidget(m_moveDownButton);
    orderColumn->addStretch(4);
    members->addLayout(orderColumn, 0);
    return m_membersBox;
}

QConfigMediaCollectionPage::~QConfigMediaCollectionPage() = default;

// Looks texts up in the context given to the constructor, so they have to be registered under that
// context to be found.
QString QConfigMediaCollectionPage::translate(const char *text) const
{
    return QCoreApplication::translate(m_context, text);
}

// Applies the current form state at once, so a widget added late does not differ from the rest
// until the next switch. The page keeps the bare pointer, so the widget must live as long as
// setFormEnabled may be called.
void QConfigMediaCollectionPage::addEditingWidget(QWidget *widget)
{
    m_editingWidgets.append(widget);
    widget->setEnabled(m_formEnabled);
}

// Registers a field that switchModeAdd empties together with the name. This does not make it
// follow the form's enabled state; addEditingWidget does that.
void QConfigMediaCollectionPage::addClearedField(QLineEdit *edit)
{
    m_clearedFields.append(edit);
}

void QConfigMediaCollectionPage::setListModel(QAbstractItemModel *model)
{
    ConfigPage::setViewModel(m_listView, model);
}

void QConfigMediaCollectionPage::setMediaModel(QAbstractItemModel *model)
{
    ConfigPage::setViewModel(m_mediaView, model);
}

void QConfigMediaCollectionPage::setItemModel(QAbstractItemModel *model)
{
    ConfigPage::setViewModel(m_itemView, model);
}

void QConfigMediaCollectionPage::setIdVisible(bool visible)
{
    m_idTitleLabel->setVisible(visible);
    m_idRow->setVisible(visible);
}

void QConfigMediaCollectionPage::setAddEnabled(bool enabled)
{
    m_addButton->setEnabled(enabled);
}

void QConfigMediaCollectionPage::setRemoveEnabled(bool enabled)
{
    m_removeButton->setEnabled(enabled);
}

void QConfigMediaCollectionPage::showForm()
{
    m_formStack->setCurrentIndex(0);
}

bool QConfigMediaCollectionPage::isFormShown() const
{
    return m_formStack->currentIndex() == 0;
}

// Ignores whether the page itself is disabled, so unsaved edits are still reported while the page
// is locked.
bool QConfigMediaCollectionPage::isSaveEnabled() const
{
    return m_saveButton->isEnabledTo(this);
}

void QConfigMediaCollectionPage::setSaveEnabled(bool enabled)
{
    ConfigPage::setSaveButtonsEnabled(m_cancelButton, m_saveButton, enabled);
}

void QConfigMediaCollectionPage::setFormEnabled(bool enabled)
{
    m_formEnabled = enabled;
    for (QWidget *widget : std::as_const(m_editingWidgets))
        widget->setEnabled(enabled);
}

// Only swaps the visible buttons and opens the form; whether Save can be pressed is left as it
// was.
void QConfigMediaCollectionPage::switchModeEdit()
{
    setFormEnabled(true);
    m_cancelButton->setVisible(true);
    m_saveButton->setVisible(true);
    m_createButton->setVisible(false);
}

void QConfigMediaCollectionPage::setId(const QString &id)
{
    m_idLabel->setText(id);
}

QString QConfigMediaCollectionPage::name() const
{
    return m_nameLineEdit->text();
}

void QConfigMediaCollectionPage::setName(const QString &name)
{
    m_nameLineEdit->setText(name);
}

// Scales to the label's size at the time of the call, ignoring proportions, and does not rescale
// if the label is resized later.
void QConfigMediaCollectionPage::setPreviewPicture(const QString &path)
{
    QPixmap picture;
    // An empty path skips the load, and a file that cannot be read as an image ends up in the same
    // place: the preview is cleared.
    if (!path.isEmpty() && picture.load(path, nullptr, Qt::AutoColor)) {
        m_previewLabel->setPixmap(
            picture.scaled(m_previewLabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return;
    }
    // Without this the picture of the previously selected medium would stay on screen.
    m_previewLabel->setPixmap(QPixmap());
}

void QConfigMediaCollectionPage::notifyLineEditChanged(QString)
{
    enableSaveButtons();
}

void QConfigMediaCollectionPage::moveSelectedItemUp()
{
    moveSelectedItemDirection(-1);
}

void QConfigMediaCollectionPage::moveSelectedItemDown()
{
    moveSelectedItemDirection(1);
}

// Moves each selected top-level row one step, -1 up or 1 down, and selects the rows again where
// they land. With five rows and 0, 1 and 3 selected, moving up keeps 0 at the edge, keeps 1
// because 0 stayed, and moves 3 to 2, so 0, 1 and 2 end up selected.
void QConfigMediaCollectionPage::moveSelectedItemDirection(int direction)
{
    // Null when the view has no model or one of another class. Rows cannot be taken out then, and
    // the selection is merely cleared.
    auto *model = qobject_cast<QStandardItemModel *>(m_itemView->model());
    QItemSelectionModel *selection = m_itemView->selectionModel();
    if (model && selection) {
        // The selection holds one index per column, so a row can turn up several times. The set
        // keeps it once and sorts the rows in ascending order, which is the order needed for
        // moving up.
        std::set<int> selectedRows;
        for (const QModelIndex &index : selection->selectedIndexes())
            if (!index.parent().isValid())
                selectedRows.insert(index.row());
        // Order matters when moving down with 2 and 3 selected: 3 goes to 4, then 2 to 3. Starting
        // with 2 would swap the two, and the step for row 3 would then move the same item a second
        // time.
        std::vector<int> order(selectedRows.begin(), selectedRows.end());
        // The rows nearest the end they move towards go first.
        if (direction > 0)
            std::reverse(order.begin(), order.end());

        // A selected row held at the end holds the selected rows behind it,
        // so that a block against the end stays whole and in its order.
        std::set<int> stayed;
        std::vector<int> newRows;
        // Stays valid through the loop because each row taken out is put back before the next one
        // is handled.
        const int rowCount = model->rowCount();
        for (int row : order) {
            const int target = row + direction;
            // Tests both ends of the list and the neighbour that could not move. Without the last
            // test, a row would jump over a selected one held at the edge and reverse their order.
            if (target < 0 || target >= rowCount || stayed.count(target) != 0) {
                stayed.insert(row);
                newRows.push_back(row);
                continue;
            }
            // takeRow hands over the items without deleting them, and insertRow gives them back to
            // the model. The target needs no correction for the gap: taking row 2 shifts old row 3
            // to 2, and inserting at 3 lands right after it.
            const QList<QStandardItem *> items = model->takeRow(row);
            model->insertRow(target, items);
            newRows.push_back(target);
        }

        // Taking rows out drops them from the selection, so it is rebuilt from the new positions.
        // This lets repeated clicks carry the same members further.
        selection->clear();
        for (int row : newRows)
            selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else if (selection) {
        selection->clear();
    }
    enableSaveButtons();
}

// Shows Create instead of Cancel and Save and empties the form. Clearing a name that was not empty
// still turns Save on through textChanged, but the button is already hidden.
void QConfigMediaCollectionPage::switchModeAdd()
{
    showForm();
    m_cancelButton->setVisible(false);
    m_saveButton->setVisible(false);
    m_createButton->setVisible(true);
    setFormEnabled(true);
    m_idLabel->clear();
    m_nameLineEdit->clear();
    for (QLineEdit *edit : std::as_const(m_clearedFields))
        edit->clear();
    // Comes after setFormEnabled(true), because a disabled field does not accept the focus.
    m_nameLineEdit->setFocus(Qt::OtherFocusReason);
}

// Copies what the label shows, so after switchModeAdd and before the next setId the copied text is
// empty.
void QConfigMediaCollectionPage::copyId()
{
    QGuiApplication::clipboard()->setText(m_idLabel->text(), QClipboard::Clipboard);
}

// Has the same effect as setSaveEnabled(true); name edits and member moves come through here.
void QConfigMediaCollectionPage::enableSaveButtons()
{
    ConfigPage::setSaveButtonsEnabled(m_cancelButton, m_saveButton, true);
}
