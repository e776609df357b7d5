#pragma once
// Stand-in until the servers panel exists: the long task thread's progress
// reaches the remote-export action through this slot.

#include <QObject>

class QServersViewController : public QObject
{
    Q_OBJECT

public:
    explicit QServersViewController(QObject *parent = nullptr);
    ~QServersViewController() override;

    // Connects the global long task thread's taskUpdated() to refreshRemoteExportAction().
    void connectLongTaskThread();
    int refreshCount() const { return m_refreshCount; }

public Q_SLOTS:
    void refreshRemoteExportAction();

private:
    int m_refreshCount = 0;
};
