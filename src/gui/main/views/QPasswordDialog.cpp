#include "gui/main/QPasswordDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPasswordDialog::QPasswordDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("passwordDialog"));
    setWindowTitle(tr("Password"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter the password to unlock the application:"), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("passwordEdit"));
    m_edit->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_edit);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    layout->addWidget(m_message);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("unlockButton"));
    QPushButton *abort = buttons->addButton(tr("Abort"), QDialogButtonBox::RejectRole);
    abort->setObjectName(QStringLiteral("abortButton"));
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &QPasswordDialog::unlock);
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
}

QPasswordDialog::~QPasswordDialog() = default;

QString QPasswordDialog::invalidPasswordText()
{
    return tr("The entered password is not valid!");
}

void QPasswordDialog::setPasswordHash(const QByteArray &digest, QCryptographicHash::Algorithm algorithm)
{
    m_digest = digest;
    m_algorithm = algorithm;
}

void QPasswordDialog::unlock()
{
    const QByteArray typed = QCryptographicHash::hash(m_edit->text().toUtf8(), m_algorithm);
    // No stored digest never unlocks.
    if (!m_digest.isEmpty() && typed == m_digest) {
        accept();
        return;
    }
    m_message->setText(invalidPasswordText());
    m_edit->selectAll();
}
