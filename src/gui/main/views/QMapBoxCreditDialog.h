#pragma once
// The credits of the slippy map: the map service, the map data project and a
// link to report errors in the map.

#include <QDialog>

class QLabel;
class QPushButton;

class QMapBoxCreditDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QMapBoxCreditDialog(QWidget *parent = nullptr);
    ~QMapBoxCreditDialog() override;

    QLabel *getLabel() const { return m_label; }
    QPushButton *getCloseButton() const { return m_closeButton; }

private slots:
    void onCloseButtonPressed();

private:
    QLabel *m_label;
    QPushButton *m_closeButton;
};
