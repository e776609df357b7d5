// The Database tab of the general page: the connection to the log database
// server. Listing, testing and upgrading are the controller's work.
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigGeneralFields.h"

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
namespace GeneralDatabaseTab
{

// Widths in pixels. The line edits take theirs as a maximum and may still shrink; the name list
// uses kNameListWidth as a fixed width.
constexpr int kHostMaximumWidth = 250;
constexpr int kPortMaximumWidth = 100;
constexpr int kUserMaximumWidth = 150;
constexpr int kPasswordMaximumWidth = 150;
constexpr int kNameListWidth = 150;

} // namespace GeneralDatabaseTab
} // namespace

// Needs m_tabWidget to exist, and has to run before the database setters and getters below, which
// use the field pointers without checking them. The refresh, test and upgrade buttons get no
// connection here.
void QConfigGeneral::createDatabaseTab()
{
    namespace Tab = GeneralDatabaseTab;

    m_databasePage = new QWidget(m_tabWidget);
    m_tabWidget->addTab(m_databasePage, tr("Database"));
    auto *pageLayout = new QHBoxLayout(m_databasePage);
    auto *columnLayout = new QVBoxLayout();
    pageLayout->addLayout(columnLayout);

    auto *connectionGroup = new QGroupBox(tr("Connection information:"), m_databasePage);
    auto *connectionForm = new QFormLayout(connectionGroup);
    m_databaseHostEdit = new QLineEdit(connectionGroup);
    m_databaseHostEdit->setMaximumWidth(Tab::kHostMaximumWidth);
    connectionForm->addRow(tr("Hostname:"), m_databaseHostEdit);
    m_databasePortEdit = new QLineEdit(connectionGroup);
    m_databasePortEdit->setMaximumWidth(Tab::kPortMaximumWidth);
    connectionForm->addRow(tr("Port:"), m_databasePortEdit);
    m_databaseUserEdit = new QLineEdit(connectionGroup);
    m_databaseUserEdit->setMaximumWidth(Tab::kUserMaximumWidth);
    connectionForm->addRow(tr("Username:"), m_databaseUserEdit);
    m_databasePasswordEdit = new QLineEdit(connectionGroup);
    m_databasePasswordEdit->setMaximumWidth(Tab::kPasswordMaximumWidth);
    // The echo mode masks only what is drawn; databasePassword() still returns the typed
    // characters.
    m_databasePasswordEdit->setEchoMode(QLineEdit::Password);
    connectionForm->addRow(tr("Password:"), m_databasePasswordEdit);

    m_databaseNameCombo = new QComboBox(connectionGroup);
    // Editable, so a database name can be typed before setDatabaseList() has filled the list, or
    // when the name is not in it.
    m_databaseNameCombo->setEditable(true);
    // Fixed rather than maximum width, so long database names in the list do not change the row's
    // layout.
    m_databaseNameCombo->setFixedWidth(Tab::kNameListWidth);
    // The button has no text, so the icon alone tells the user what it does.
    m_databaseRefreshButton = new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("view-refresh"), QIcon()),
                                              QString(), connectionGroup);
    auto *nameRow = new QHBoxLayout();
    nameRow->addWidget(m_databaseNameCombo);
    nameRow->addWidget(m_databaseRefreshButton);
    nameRow->addStretch(1);
    connectionForm->addRow(tr("Database:"), nameRow);
    columnLayout->addWidget(connectionGroup);

    auto *testGroup = new QGroupBox(tr("Connection test:"), m_databasePage);
    auto *testRow = new QHBoxLayout(testGroup);
    testRow->addWidget(new QLabel(tr("Check the database connection:"), testGroup));
    m_databaseTestResultLabel = new QLabel(tr("(Not tested)"), testGroup);
    // It shows the version string the database server keeps.
    m_databaseTestResultLabel->setTextFormat(Qt::PlainText);
    testRow->addWidget(m_databaseTestResultLabel);
    m_databaseTestButton = new QPushButton(tr("Test"), testGroup);
    testRow->addWidget(m_databaseTestButton);
    m_databaseUpgradeButton = new QPushButton(tr("Install/Upgrade"), testGroup);
    testRow->addWidget(m_databaseUpgradeButton);
    testRow->addStretch(1);
    columnLayout->addWidget(testGroup);
    // The stretch takes the spare height and keeps both groups at the top of the page.
    columnLayout->addStretch(1);

    // textChanged fires for setText() as well as for typing, so the setters below also run
    // notifyFormChanged() when they change a text.
    connect(m_databaseHostEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_databasePortEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_databaseUserEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_databasePasswordEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    // editTextChanged covers typing, picking an entry and the text changes that setDatabaseName()
    // and setDatabaseList() cause.
    connect(m_databaseNameCombo, &QComboBox::editTextChanged, this, &QConfigGeneral::notifyFormChanged);
}

void QConfigGeneral::setDatabaseHost(const QString &host)
{
    m_databaseHostEdit->setText(host);
}

QString QConfigGeneral::databaseHost() const
{
    return m_databaseHostEdit->text();
}

// Port 0 or less shows as a blank field, so 5432 appears as "5432" and 0 as nothing.
void QConfigGeneral::setDatabasePort(int port)
{
    GeneralFields::setZeroBlankNumber(m_databasePortEdit, port);
}

// A blank or non-numeric field reads as 0, which matches the blank that setDatabasePort() writes
// for 0.
int QConfigGeneral::databasePort() const
{
    return GeneralFields::fieldNumber(m_databasePortEdit);
}

void QConfigGeneral::setDatabaseUser(const QString &user)
{
    m_databaseUserEdit->setText(user);
}

QString QConfigGeneral::databaseUser() const
{
    return m_databaseUserEdit->text();
}

void QConfigGeneral::setDatabasePassword(const QString &password)
{
    m_databasePasswordEdit->setText(password);
}

QString QConfigGeneral::databasePassword() const
{
    return m_databasePasswordEdit->text();
}

// Sets the edit text only: the name need not be in the list, and the list is not searched for it.
void QConfigGeneral::setDatabaseName(const QString &name)
{
    m_databaseNameCombo->setEditText(name);
}

// For an editable combo box currentText() is the text in the edit field, so a typed name is
// returned even if no list entry matches.
QString QConfigGeneral::databaseName() const
{
    return m_databaseNameCombo->currentText();
}

// Replaces the whole list. Filling the emptied combo box selects its first entry, which overwrites
// the edit text: with "b" typed and the names "a" and "b", the field ends up showing "a". To keep
// a name, read databaseName() before this call and pass it to setDatabaseName() after it.
void QConfigGeneral::setDatabaseList(const QStringList &names)
{
    m_databaseNameCombo->clear();
    m_databaseNameCombo->addItems(names);
}

void QConfigGeneral::setDatabaseTestResult(const QString &result)
{
    m_databaseTestResultLabel->setText(result);
}
