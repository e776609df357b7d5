#pragma once
// The cycles page: a cycle's name, its delay and its members.

#include "gui/config/views/QConfigMediaCollectionPage.h"

class QLineEdit;

class QConfigCycles : public QConfigMediaCollectionPage
{
    Q_OBJECT
public:
    explicit QConfigCycles(QWidget *parent = nullptr);
    ~QConfigCycles() override;

    // The field read as a whole decimal number; 0 when it is not one.
    int delay() const;
    void setDelay(int seconds);

public slots:
    void switchModeAddCycle(bool bChecked);
    void copyCycleID();

private:
    QLineEdit *m_delayLineEdit;
};
