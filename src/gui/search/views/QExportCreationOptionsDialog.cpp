/*
 * Builds two modal-style forms from plain Qt widgets and reads the answers straight back from
 * those widgets, keeping no separate copy of the values. The export form starts without security
 * rows; setMinimumSecurityLevel adds them, and until then the level reads as unsecured and the
 * password as empty. Confirming runs the checks in accept, which keeps the form open while a value
 * is missing or the passwords differ. The second form is a choice between two kinds of file.
 */
#include "gui/search/views/QExportCreationOptionsDialog.h"

#include "app/texts/TsHelper.h"
#include "gui/search/views/SearchViewsConstants.h"
#include "toolkit/core/Period.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

QExportCreationOptionsDialog::QExportCreationOptionsDialog(QWidget *parent) : QDialog(parent)
{
    setMinimumWidth(SearchViews::DialogMinimumWidth);
    auto *layout = new QVBoxLayout(this);

    mainForm = new QFormLayout();
    nameEdit = new QLineEdit(this);
    mainForm->addRow(tr("Exportation name:"), nameEdit);
    layout->addLayout(mainForm);

    // Created without a parent: adding it to the layout makes the dialog its owner. It stays an
    // empty, hidden widget until setMinimumSecurityLevel fills it.
    passwordPanel = new QWidget();
    layout->addWidget(passwordPanel);
    passwordPanel->hide();

    optionsBox = new QGroupBox(tr("Options"), this);
    auto *options = new QFormLayout(optionsBox);
    logoCheckBox = new QCheckBox(optionsBox);
    timecodeCheckBox = new QCheckBox(optionsBox);
    timecodeCheckBox->setChecked(true);
    soundCheckBox = new QCheckBox(optionsBox);
    soundCheckBox->setChecked(true);
    frameRateEdit = new QLineEdit(optionsBox);
    compressionBox = new QComboBox(optionsBox);
    options->addRow(tr("Add timecode:"), timecodeCheckBox);
    options->addRow(tr("Add sound:"), soundCheckBox);
    options->addRow(tr("Compression:"), compressionBox);
    options->addRow(tr("Frame rate per second:"), frameRateEdit);
    options->addRow(tr("Add logo:"), logoCheckBox);
    layout->addWidget(optionsBox);

    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QExportCreationOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QExportCreationOptionsDialog::reject);
    layout->addWidget(buttons);
}

QExportCreationOptionsDialog::~QExportCreationOptionsDialog() = default;

void QExportCreationOptionsDialog::setAdvancedOptionsVisible(bool visible)
{
    optionsBox->setVisible(visible);
}

// Takes effect once: when the list exists, later calls return without changing the levels on
// offer. Level 3 is offered for every positive minimum, so 1 lists levels 1, 2 and 3, 2 lists
// levels 2 and 3, and 3 or more lists level 3 alone.
void QExportCreationOptionsDialog::setMinimumSecurityLevel(short minimumLevel)
{
    if (minimumLevel <= 0 || securityLevelBox)
        return;
    securityLevelBox = new QComboBox(this);
    // Connected before the items are added, because the first item added becomes the current one
    // and emits the signal. With a minimum of 3 that item is the password level, so the password
    // panel appears without the operator touching the list. The slot runs before the password
    // fields exist and must not use them.
    connect(securityLevelBox, &QComboBox::currentIndexChanged, this,
            &QExportCreationOptionsDialog::exportationSecurityLevelChanged);
    mainForm->addRow(tr("Security level:"), securityLevelBox);

    if (minimumLevel <= LevelUnsecured)
        securityLevelBox->addItem(tr("Level 1 - Unsecured export"), LevelUnsecured);
    if (minimumLevel <= LevelEncrypted)
        securityLevelBox->addItem(tr("Level 2 - Encrypted export"), LevelEncrypted);
    securityLevelBox->addItem(tr("Level 3 - Encrypted export with password"), LevelPassword);

    // A widget takes a single layout, so this relies on the early return above to run no more than
    // once.
    auto *form = new QFormLayout(passwordPanel);
    form->setContentsMargins(0, 0, 0, 0);
    passwordEdit = new QLineEdit(passwordPanel);
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordConfirmationEdit = new QLineEdit(passwordPanel);
    passwordConfirmationEdit->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Password:"), passwordEdit);
    form->addRow(tr("Password confirmation:"), passwordConfirmationEdit);
}

void QExportCreationOptionsDialog::addCompression(const QString &value, const QString &label)
{
    // The label is what the operator sees; the value travels as item data and is what
    // getCompression returns.
    compressionBox->addItem(QIcon(), label, value);
}

void QExportCreationOptionsDialog::clearCompressions()
{
    compressionBox->clear();
}

QString QExportCreationOptionsDialog::getExportationName() const
{
    return nameEdit->text();
}

int QExportCreationOptionsDialog::getSecurityLevel() const
{
    if (!securityLevelBox)
        return LevelUnsecured;
    return securityLevelBox->currentData().toInt();
}

// Gives the typed text whatever level is selected, even while the panel is hidden, so read it
// together with getSecurityLevel.
QString QExportCreationOptionsDialog::getSecurityPassword() const
{
    return passwordEdit ? passwordEdit->text() : QString();
}

bool QExportCreationOptionsDialog::isTimecodeAdded() const
{
    return timecodeCheckBox->isChecked();
}

bool QExportCreationOptionsDialog::isSoundAdded() const
{
    return soundCheckBox->isChecked();
}

bool QExportCreationOptionsDialog::isLogoAdded() const
{
    return logoCheckBox->isChecked();
}

QString QExportCreationOptionsDialog::getCompression() const
{
    // An empty list, or an entry without data, gives a null string.
    if (compressionBox->count() == 0)
        return QString();
    const QVariant value = compressionBox->currentData();
    return value.isNull() ? QString() : value.toString();
}

TkCore::Frequency QExportCreationOptionsDialog::getFrameRate() const
{
    bool ok = false;
    // Only a whole positive decimal number counts: "25" gives 25 per second, while an empty field,
    // "12.5", "0" or a number too large for int gives the default Frequency.
    const int count = frameRateEdit->text().toInt(&ok, 10);
    if (!ok || count <= 0)
        return TkCore::Frequency();
    return TkCore::Frequency(count, TkCore::Period::UnitSecond);
}

// An empty name does not end the checks, so with level 3 selected an empty name and an empty
// password are reported one after the other. The password checks return at their first failure, so
// the comparison is made only for a password that is not empty.
void QExportCreationOptionsDialog::accept()
{
    bool acceptable = true;
    if (nameEdit->text().isEmpty()) {
        showError(tr("Name is empty"));
        acceptable = false;
    }
    if (securityLevelBox && getSecurityLevel() == LevelPassword) {
        if (passwordEdit->text().isEmpty()) {
            showError(tr("Password empty"));
            return;
        }
        if (passwordEdit->text() != passwordConfirmationEdit->text()) {
            showError(tr("Passwords are different"));
            return;
        }
    }
    // The base version is what closes the dialog with the accepted result; skipping it leaves the
    // form open with its input intact.
    if (acceptable)
        QDialog::accept();
}

void QExportCreationOptionsDialog::exportationSecurityLevelChanged(int)
{
    passwordPanel->setVisible(getSecurityLevel() == LevelPassword && securityLevelBox);
}

void QExportCreationOptionsDialog::showError(const QString &message)
{
    // exec blocks until the operator dismisses the box, so successive errors never overlap.
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), message, QMessageBox::Ok, this);
    box.setModal(true);
    box.exec();
}

QOpenFileTypeChoiceDialog::QOpenFileTypeChoiceDialog(QWidget *parent) : QDialog(parent)
{
    setMinimumWidth(SearchViews::DialogMinimumWidth);
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("What type of file do you want to open ?"), this);
    auto *form = new QFormLayout(box);
    searchEventHistoryButton = new QRadioButton(box);
    videoExportationButton = new QRadioButton(box);
    // Radio buttons sharing a parent exclude each other, so checking one at the start means
    // exactly one of the two queries below answers true.
    videoExportationButton->setChecked(true);
    form->addRow(tr("Video exportartion file"), videoExportationButton);
    form->addRow(tr("Search event history file"), searchEventHistoryButton);
    layout->addWidget(box);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QOpenFileTypeChoiceDialog::~QOpenFileTypeChoiceDialog() = default;

bool QOpenFileTypeChoiceDialog::isVideoExportationFile() const
{
    return videoExportationButton->isChecked();
}

bool QOpenFileTypeChoiceDialog::isSearchEventHistoryFile() const
{
    return searchEventHistoryButton->isChecked();
}
