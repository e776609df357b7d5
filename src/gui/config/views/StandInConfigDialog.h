#pragma once
// Stand-in for the configuration dialog until its pages are built: a modal
// dialog with a Close button and an About button that runs the about box.

#include <QDialog>

class QPushButton;

class StandInConfigDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StandInConfigDialog(QWidget *parent = nullptr);
    ~StandInConfigDialog() override;

    QPushButton *getAboutButton() const { return m_aboutButton; }
    QPushButton *getCloseButton() const { return m_closeButton; }

public Q_SLOTS:
    // Runs a local about box modally.
    void menuAboutClicked();

private:
    QPushButton *m_aboutButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
