#pragma once
// The lock dialog of the start-up password: the digest of the typed text
// (UTF-8) must equal the stored one; a wrong text keeps the dialog open.

#include <QCryptographicHash>
#include <QDialog>

class QLabel;
class QLineEdit;

class QPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QPasswordDialog(QWidget *parent = nullptr);
    ~QPasswordDialog() override;

    // 'digest' is the raw digest (not hexadecimal text).
    void setPasswordHash(const QByteArray &digest, QCryptographicHash::Algorithm algorithm);
    QLineEdit *passwordEdit() const { return m_edit; }
    QLabel *messageLabel() const { return m_message; }

    static QString invalidPasswordText();

public Q_SLOTS:
    void unlock();

private:
    QByteArray m_digest;
    QCryptographicHash::Algorithm m_algorithm = QCryptographicHash::Sha1;
    QLineEdit *m_edit = nullptr;
    QLabel *m_message = nullptr;
};
