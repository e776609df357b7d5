// The Application tab of the general page: start-up behaviour, protection
// passwords, exports, quick access link and the configuration backup buttons.
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigGeneralFields.h"

#include "app/texts/TsHelper.h"
#include "gui/widgets/QFileSelectorEntry.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace
{
namespace GeneralApplicationTab
{

// Upper limit in pixels, shared by the three password fields so that the form layout does not
// stretch them across the page.
constexpr int kPasswordFieldMaximumWidth = 150;

// Items of the two start-up mode lists.
constexpr int kStartupModeNone = 0;
// These values serve both as item data and as row numbers, because the items are added in the
// order 0, 1, 2. applyStartupModeRule() compares them with a row, so inserting or reordering items
// would break it.
constexpr int kStartupModeLastView = 1;
constexpr int kStartupModeFixed = 2;

// Search modes offered at start-up, in list order (cash-register and shape
// searches are not offered).
constexpr std::array<int, 7> kStartupSearchModes = {0, 1, 2, 5, 7, 4, 8};

// "None" hides the companion list; "Last view" shows it greyed out; anything
// else (including no selection) shows it enabled.
void applyStartupModeRule(QComboBox *companion, int index)
{
    if (index == kStartupModeNone) {
        companion->setVisible(false);
        return;
    }
    // Visibility is restored as well as the enabled state, because an earlier "None" may have left
    // the list hidden. Going from row 0 to row 2, for example, needs both calls to make the list
    // usable.
    companion->setVisible(true);
    companion->setEnabled(index != kStartupModeLastView);
}

// Being a free function, it calls tr() through QConfigGeneral so that the text is looked up in
// that class's translation context. The placeholder shows only while the field is empty, which
// after loading means that no password is stored.
QLineEdit *createPasswordField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(QConfigGeneral::tr("(Not defined)"));
    field->setEchoMode(QLineEdit::Password);
    field->setMaximumWidth(kPasswordFieldMaximumWidth);
    return field;
}

} // namespace GeneralApplicationTab
} // namespace

// Builds the page group by group and connects the signals last. It relies on m_tabWidget being
// there already, and on being called once, since it overwrites the member pointers.
void QConfigGeneral::createApplicationTab()
{
    m_applicationPage = new QWidget(m_tabWidget);
    m_tabWidget->addTab(m_applicationPage, tr("Application"));
    auto *pageLayout = new QVBoxLayout(m_applicationPage);

    // Start-up.
    auto *startupGroup = new QGroupBox(tr("Startup:"), m_applicationPage);
    auto *startupForm = new QFormLayout(startupGroup);
    m_runAtStartupBox = new QCheckBox(startupGroup);
    startupForm->addRow(tr("Run at system startup:"), m_runAtStartupBox);
    m_fullscreenBox = new QCheckBox(startupGroup);
    startupForm->addRow(tr("Startup in fullscreen:"), m_fullscreenBox);

    m_startupViewModeCombo = new QComboBox(startupGroup);
    // The second argument is the item's data, which the setter and getter work with. It has to
    // stay equal to the row, because the change slot receives only the row.
    m_startupViewModeCombo->addItem(tr("None"), GeneralApplicationTab::kStartupModeNone);
    m_startupViewModeCombo->addItem(tr("Last view"), GeneralApplicationTab::kStartupModeLastView);
    m_startupViewModeCombo->addItem(tr("Fixed"), GeneralApplicationTab::kStartupModeFixed);
    m_startupViewItemCombo = new QComboBox(startupGroup);
    // The list is still empty here and gets its items later, so its width has to follow its
    // contents.
    m_startupViewItemCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *startupViewRow = new QHBoxLayout();
    startupViewRow->addWidget(m_startupViewModeCombo);
    startupViewRow->addWidget(m_startupViewItemCombo);
    // The stretch takes the spare width, which keeps the lists at the left whether or not the
    // second one is hidden.
    startupViewRow->addStretch(1);
    startupForm->addRow(tr("Startup view:"), startupViewRow);

    m_searchStartupModeCombo = new QComboBox(startupGroup);
    // A text of its own: "None" agrees with its noun, a mode here, a view above.
    m_searchStartupModeCombo->addItem(tr("None", "search mode"), GeneralApplicationTab::kStartupModeNone);
    m_searchStartupModeCombo->addItem(tr("Last view"), GeneralApplicationTab::kStartupModeLastView);
    m_searchStartupModeCombo->addItem(tr("Fixed"), GeneralApplicationTab::kStartupModeFixed);
    m_searchModeCombo = new QComboBox(startupGroup);
    // Each item stores its mode number because rows and modes diverge after the third entry: row 3
    // holds mode 5, row 4 mode 7 and row 5 mode 4. Reading the current row as a mode would give
    // wrong results.
    for (const int mode : GeneralApplicationTab::kStartupSearchModes)
        m_searchModeCombo->addItem(TsHelper::getSearchModeName(mode), mode);
    auto *searchModeRow = new QHBoxLayout();
    searchModeRow->addWidget(m_searchStartupModeCombo);
    searchModeRow->addWidget(m_searchModeCombo);
    searchModeRow->addStretch(1);
    startupForm->addRow(tr("Startup search mode:"), searchModeRow);

    m_singleInstanceBox = new QCheckBox(startupGroup);
    startupForm->addRow(tr("Start single instance only:"), m_singleInstanceBox);
    pageLayout->addWidget(startupGroup);

    // Protection passwords.
    m_passwordGroup = new QGroupBox(tr("Password protection:"), m_applicationPage);
    auto *passwordForm = new QFormLayout(m_passwordGroup);
    // The three fields come from the same helper, so echo mode, placeholder and width stay alike.
    m_startupPasswordEdit = GeneralApplicationTab::createPasswordField(m_passwordGroup);
    passwordForm->addRow(tr("Startup:"), m_startupPasswordEdit);
    m_preferencePasswordEdit = GeneralApplicationTab::createPasswordField(m_passwordGroup);
    passwordForm->addRow(tr("Preferences:"), m_preferencePasswordEdit);
    m_exitPasswordEdit = GeneralApplicationTab::createPasswordField(m_passwordGroup);
    passwordForm->addRow(tr("Exit:"), m_exitPasswordEdit);
    pageLayout->addWidget(m_passwordGroup);

    // Exports.
    m_exportsGroup = new QGroupBox(tr("Exports:"), m_applicationPage);
    auto *exportsForm = new QFormLayout(m_exportsGroup);
    m_exportsDirectoryEntry = new QFileSelectorEntry(tr("Browse..."), true, m_exportsGroup);
    exportsForm->addRow(tr("Directory exports:"), m_exportsDirectoryEntry);
    pageLayout->addWidget(m_exportsGroup);

    // Miscellaneous.
    auto *miscGroup = new QGroupBox(tr("Miscellaneous:"), m_applicationPage);
    auto *miscForm = new QFormLayout(miscGroup);
    m_quickAccessLinkEdit = new QLineEdit(miscGroup);
    miscForm->addRow(tr("Quick access link:"), m_quickAccessLinkEdit);
    pageLayout->addWidget(miscGroup);

    // Configuration backup.
    m_configBackupGroup = new QGroupBox(tr("Configuration backup:"), m_applicationPage);
    auto *backupRow = new QHBoxLayout(m_configBackupGroup);
    // setFormModified() enables and disables this button together with the bottom row, so the
    // constructor must not call that method before this line has run.
    m_exportButton = new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("document-save"), QIcon()),
                                     tr("Export configuration"), m_configBackupGroup);
    m_importButton = new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("document-revert"), QIcon()),
                                     tr("Import configuration"), m_configBackupGroup);
    backupRow->addWidget(m_exportButton);
    backupRow->addWidget(m_importButton);
    backupRow->addStretch(1);
    pageLayout->addWidget(m_configBackupGroup);

    pageLayout->addStretch(1);

    // Connected only now that every list is filled, so building marks nothing modified.
    connect(m_singleInstanceBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_fullscreenBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    // The mode list is connected twice. Slots run in the order of connection, so the companion
    // list is adjusted first and the form is marked modified after that.
    connect(m_startupViewModeCombo, &QComboBox::currentIndexChanged, this,
            &QConfigGeneral::changeStartupViewStartupMode);
    connect(m_startupViewModeCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_startupViewItemCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_searchStartupModeCombo, &QComboBox::currentIndexChanged, this,
            &QConfigGeneral::changeStartupSearchModeStartupMode);
    connect(m_searchStartupModeCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_searchModeCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_runAtStartupBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    // The password fields have slots of their own instead of notifyFormChanged(), because a change
    // must also raise the flag of that one field. Those slots mark the form modified themselves.
    connect(m_startupPasswordEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyStartupPasswordChanged);
    connect(m_preferencePasswordEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyPreferencePasswordChanged);
    connect(m_exitPasswordEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyExitPasswordChanged);
    connect(m_quickAccessLinkEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_exportsDirectoryEntry, &QFileSelectorEntry::pathChanged, this, &QConfigGeneral::notifyFormChanged);
}

// Runs when the user picks a mode, and is also called directly by setStartupViewMode(). It changes
// only how the list of views looks, not which view is selected.
void QConfigGeneral::changeStartupViewStartupMode(int index)
{
    GeneralApplicationTab::applyStartupModeRule(m_startupViewItemCombo, index);
}

void QConfigGeneral::changeStartupSearchModeStartupMode(int index)
{
    GeneralApplicationTab::applyStartupModeRule(m_searchModeCombo, index);
}

// Any change of the text leads here, including the mask written by setStartupPassword(), which
// therefore resets the flag afterwards.
void QConfigGeneral::notifyStartupPasswordChanged()
{
    m_startupPasswordChanged = true;
    setFormModified(true);
}

void QConfigGeneral::notifyPreferencePasswordChanged()
{
    m_preferencePasswordChanged = true;
    setFormModified(true);
}

void QConfigGeneral::notifyExitPasswordChanged()
{
    m_exitPasswordChanged = true;
    setFormModified(true);
}

// A check box signals only a real change of state. Setting a different value therefore marks the
// form modified, while setting the same one does nothing.
void QConfigGeneral::setRunAtSystemStartup(bool run)
{
    m_runAtStartupBox->setChecked(run);
}

bool QConfigGeneral::isRunAtSystemStartup() const
{
    return m_runAtStartupBox->isChecked();
}

void QConfigGeneral::setStartupFullscreen(bool fullscreen)
{
    m_fullscreenBox->setChecked(fullscreen);
}

bool QConfigGeneral::isStartupFullscreen() const
{
    return m_fullscreenBox->isChecked();
}

void QConfigGeneral::setStartupViewMode(int mode)
{
    GeneralFields::selectByData(m_startupViewModeCombo, mode);
    // The direct call is needed because a combo box emits nothing when the row stays the same. On
    // a new page row 0 is already current, so setting mode 0 would otherwise leave the list of
    // views visible.
    changeStartupViewStartupMode(m_startupViewModeCombo->currentIndex());
}

// Returns the data of the selected item, so the result is a mode value that can be passed back to
// the setter.
int QConfigGeneral::startupViewMode() const
{
    return GeneralFields::selectedData(m_startupViewModeCombo);
}

void QConfigGeneral::setStartupSearchStartupMode(int mode)
{
    GeneralFields::selectByData(m_searchStartupModeCombo, mode);
    // Applied by hand for the same reason as in setStartupViewMode(): selecting the row that is
    // already current would not trigger the slot.
    changeStartupSearchModeStartupMode(m_searchStartupModeCombo->currentIndex());
}

int QConfigGeneral::startupSearchStartupMode() const
{
    return GeneralFields::selectedData(m_searchStartupModeCombo);
}

// Selects by mode number and leaves the visibility of the list alone; that follows from
// setStartupSearchStartupMode(). The two setters can thus be called in either order.
void QConfigGeneral::setStartupSearchMode(int mode)
{
    GeneralFields::selectByData(m_searchModeCombo, mode);
}

// Gives the selected mode even while the list is hidden or greyed out. Whether it applies has to
// be decided from startupSearchStartupMode().
int QConfigGeneral::startupSearchMode() const
{
    return GeneralFields::selectedData(m_searchModeCombo);
}

void QConfigGeneral::setSingleInstance(bool single)
{
    m_singleInstanceBox->setChecked(single);
}

bool QConfigGeneral::isSingleInstance() const
{
    return m_singleInstanceBox->isChecked();
}

// A stored password is never shown: the field gets the mask or nothing. Writing
// it goes through the field's change slot, so the caller clears the flag after.
void QConfigGeneral::setPasswordField(QLineEdit *field, const QString &stored)
{
    // The mask is eight characters long whatever the password's length, so the field does not
    // reveal how long the stored one is.
    field->setText(stored.isEmpty() ? QString() : QString::fromLatin1(kPasswordMask));
}

void QConfigGeneral::setStartupPassword(const QString &stored)
{
    setPasswordField(m_startupPasswordEdit, stored);
    // Must follow the write: changing the text runs notifyStartupPasswordChanged(), which sets the
    // flag to true. That slot also marks the form modified, and this line does not undo that.
    m_startupPasswordChanged = false;
}

// While the changed flag is false, this is the mask or an empty string and not the stored
// password.
QString QConfigGeneral::startupPassword() const
{
    return m_startupPasswordEdit->text();
}

void QConfigGeneral::setPreferencePassword(const QString &stored)
{
    setPasswordField(m_preferencePasswordEdit, stored);
    m_preferencePasswordChanged = false;
}

// An empty result together with a set changed flag means that the field was emptied after loading,
// as opposed to never having held a password.
QString QConfigGeneral::preferencePassword() const
{
    return m_preferencePasswordEdit->text();
}

void QConfigGeneral::setExitPassword(const QString &stored)
{
    setPasswordField(m_exitPasswordEdit, stored);
    // Clears the flag of this field only, so edits pending in the other two password fields stay
    // recorded.
    m_exitPasswordChanged = false;
}

QString QConfigGeneral::exitPassword() const
{
    return m_exitPasswordEdit->text();
}

void QConfigGeneral::setExportsDirectory(const QString &path)
{
    m_exportsDirectoryEntry->setPath(path);
}

// Returns the path as the selector holds it. Nothing here checks that the directory exists or can
// be written to.
QString QConfigGeneral::exportsDirectory() const
{
    return m_exportsDirectoryEntry->path();
}

// Writing a different link sends textChanged and so marks the form modified, just as typing does.
void QConfigGeneral::setQuickAccessLink(const QString &link)
{
    m_quickAccessLinkEdit->setText(link);
}

// The text is returned as typed, with no trimming or validation, so an empty field gives an empty
// string.
QString QConfigGeneral::quickAccessLink() const
{
    return m_quickAccessLinkEdit->text();
}
