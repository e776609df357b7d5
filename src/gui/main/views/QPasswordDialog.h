#pragma once
// The one prompt of the three protected operations (start, configuration,
// quit): accepts only when the digest of the typed text equals the digest the
// caller hands over. It knows nothing of the preferences.

#include <QByteArray>
#include <QDialog>

class QLineEdit;
class QPushButton;

class QPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QPasswordDialog(QWidget *parent = nullptr);
    ~QPasswordDialog() override;

    // 'digest' is the raw digest (the preference's hexadecimal decoded);
    // 'algorithm' a QCryptographicHash::Algorithm (2, SHA-1, for every caller).
    void setPasswordHash(const QByteArray &digest, int algorithm);

    QLineEdit *getPasswordLineEdit() const { return m_password; }
    QPushButton *getUnlockButton() const { return m_unlock; }
    QPushButton *getAbortButton() const { return m_abort; }

public Q_SLOTS:
    // Accepts on the right password, else shows the error box and stays open.
    void unlock();

private:
    QLineEdit *m_password = nullptr;
    QByteArray m_digest;
    int m_algorithm = 2;
    QPushButton *m_unlock = nullptr;
    QPushButton *m_abort = nullptr;
};
