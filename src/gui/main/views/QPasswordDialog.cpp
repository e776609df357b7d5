/*
 * Asks for a password and accepts only if its digest matches the one set before. The caller hands
 * over digest and algorithm with setPasswordHash() and then runs the dialog; unlock() hashes the
 * typed text, compares, and either accepts or shows an error and lets the user try again. Abort
 * rejects.
 */
#include "gui/main/views/QPasswordDialog.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

QPasswordDialog::QPasswordDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("passwordDialog"));
    setWindowTitle(tr("Application locked"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    auto *label = new QLabel(tr("Password:"), this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_password);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_password, 0, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_unlock = buttons->button(QDialogButtonBox::Ok);
    m_unlock->setText(tr("Unlock"));
    m_unlock->setObjectName(QStringLiteral("unlockButton"));
    m_abort = buttons->button(QDialogButtonBox::Cancel);
    m_abort->setText(tr("Abort"));
    m_abort->setObjectName(QStringLiteral("abortButton"));
    layout->addWidget(buttons, 1, 0, 1, 2);
    // The box's own accepted() would close the dialog before the check.
    connect(m_unlock, &QPushButton::clicked, this, &QPasswordDialog::unlock);
    // Escape ends in the same reject(), so a caller sees one result for both.
    connect(m_abort, &QPushButton::clicked, this, &QDialog::reject);
}

QPasswordDialog::~QPasswordDialog() = default;

// To be called before the dialog is shown. Until then the digest is empty, and since SHA-1 yields
// 20 bytes, no typed text matches it.
void QPasswordDialog::setPasswordHash(const QByteArray &digest, int algorithm)
{
    m_digest = digest;
    m_algorithm = algorithm;
}

void QPasswordDialog::unlock()
{
    // An algorithm number outside Qt's list digests nothing and so unlocks nothing.
    if (m_algorithm >= QCryptographicHash::Md4 && m_algorithm <= QCryptographicHash::Blake2s_256) {
        // The digest is taken over the UTF-8 bytes of the text, so the stored one must come from
        // the same encoding or passwords with accents would not match.
        const QByteArray typed = QCryptographicHash::hash(m_password->text().toUtf8(),
                                                          static_cast<QCryptographicHash::Algorithm>(m_algorithm));
        // Raw bytes are compared: a SHA-1 digest still in its 40 hexadecimal characters would
        // never equal the 20 bytes computed here.
        if (typed == m_digest) {
            accept();
            return;
        }
    }
    QMessageBox box(QMessageBox::Critical, tr("Application locked"), tr("The entered password is not valid!"),
                    QMessageBox::Ok);
    box.exec();
}
