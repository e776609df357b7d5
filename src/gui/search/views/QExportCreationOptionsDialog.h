#pragma once
// The form in which the operator names a recording export and chooses how it
// is made (security level and password when the server offers export security,
// timecode, sound, compression, frame rate, logo); it only collects and checks
// the values. And the small question whether a file to open is a video export
// or a search event history.

#include "toolkit/core/Frequency.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class QExportCreationOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // Levels of the security list.
    static constexpr int LevelUnsecured = 1;
    static constexpr int LevelEncrypted = 2;
    static constexpr int LevelPassword = 3;

    explicit QExportCreationOptionsDialog(QWidget *parent = nullptr);
    ~QExportCreationOptionsDialog() override;

    void setAdvancedOptionsVisible(bool visible);
    // Builds the security and password rows; 0 or below builds nothing.
    void setMinimumSecurityLevel(short minimumLevel);
    void addCompression(const QString &value, const QString &label);
    void clearCompressions();

    QString getExportationName() const;
    int getSecurityLevel() const;
    QString getSecurityPassword() const;
    bool isTimecodeAdded() const;
    bool isSoundAdded() const;
    bool isLogoAdded() const;
    QString getCompression() const;
    TkCore::Frequency getFrameRate() const;

    QLineEdit *getNameEdit() const { return nameEdit; }
    QComboBox *getSecurityLevelBox() const { return securityLevelBox; }
    QLineEdit *getPasswordEdit() const { return passwordEdit; }
    QLineEdit *getPasswordConfirmationEdit() const { return passwordConfirmationEdit; }
    QWidget *getPasswordPanel() const { return passwordPanel; }
    QGroupBox *getOptionsBox() const { return optionsBox; }
    QCheckBox *getLogoCheckBox() const { return logoCheckBox; }
    QCheckBox *getTimecodeCheckBox() const { return timecodeCheckBox; }
    QCheckBox *getSoundCheckBox() const { return soundCheckBox; }
    QLineEdit *getFrameRateEdit() const { return frameRateEdit; }
    QComboBox *getCompressionBox() const { return compressionBox; }

public Q_SLOTS:
    void accept() override;
    void exportationSecurityLevelChanged(int index);

private:
    void showError(const QString &message);

    QFormLayout *mainForm;
    QWidget *passwordPanel;
    QGroupBox *optionsBox;
    QLineEdit *nameEdit;
    QComboBox *securityLevelBox = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QLineEdit *passwordConfirmationEdit = nullptr;
    QCheckBox *logoCheckBox;
    QCheckBox *timecodeCheckBox;
    QCheckBox *soundCheckBox;
    QLineEdit *frameRateEdit;
    QComboBox *compressionBox;
};

class QOpenFileTypeChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QOpenFileTypeChoiceDialog(QWidget *parent = nullptr);
    ~QOpenFileTypeChoiceDialog() override;

    bool isVideoExportationFile() const;
    bool isSearchEventHistoryFile() const;

    QRadioButton *getSearchEventHistoryButton() const { return searchEventHistoryButton; }
    QRadioButton *getVideoExportationButton() const { return videoExportationButton; }

private:
    QRadioButton *searchEventHistoryButton;
    QRadioButton *videoExportationButton;
};
