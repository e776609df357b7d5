#pragma once
// Asks how the current position of a PTZ camera is recorded: as a preset
// under a typed name, or as the home position. The caller judges the name and
// may run the same dialog again, which keeps the choice and the text.

#include <QDialog>

class QLineEdit;
class QRadioButton;

class QSavePTZDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QSavePTZDialog(QWidget *parent = nullptr);

    bool isPresetChecked() const;
    // As typed, not trimmed.
    QString getPresetName() const;

private:
    QRadioButton *presetButton;
    QLineEdit *nameEdit;
};
