#pragma once
// Under which user name the program is connected to the user-session service,
// and when the configuration was last saved there. Two texts and Ok.

#include <QDialog>

class QDateTime;
class QLabel;

class QUserSessionStatusDialog : public QDialog
{
    Q_OBJECT

public:
    QUserSessionStatusDialog();
    ~QUserSessionStatusDialog() override;

    void setUserName(const QString &name);
    // In the system locale's short format; a null time gives an empty date.
    void setLastSaveDateTime(const QDateTime &time);

    QLabel *getUserLabel() const { return m_user; }
    QLabel *getLastSaveLabel() const { return m_lastSave; }

private:
    QLabel *m_user = nullptr;
    QLabel *m_lastSave = nullptr;
};
