#pragma once
// Asks where and how to save a snapshot of the playing streams: export
// directory, file name (the stream name is appended by the caller) and whether
// the time stamp is written into the pictures. The JPEG quality stays 100: its
// slider exists but is not shown. Nothing is validated here; the caller does.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// Opens the platform's directory chooser. Tests replace it so that no modal
// loop blocks them.
class QDirectoryChooser
{
public:
    virtual ~QDirectoryChooser();
    // Empty when cancelled.
    virtual QString chooseDirectory(QWidget *parent, const QString &start);
};

class QImageCaptureDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinimumQuality = 20;
    static constexpr int MaximumQuality = 100;

    QImageCaptureDialog();

    void setDirectory(const QString &directory);
    QString getDirectory() const;
    void setFileName(const QString &fileName);
    QString getFileName() const;
    int getQuality() const { return quality; }
    bool isTimestampEncrusted() const;

    // Not owned; null restores the platform's chooser.
    void setDirectoryChooser(QDirectoryChooser *chooser) { directoryChooser = chooser; }

private slots:
    void browse();
    void qualityChanged(int value);
    void save();

private:
    QPushButton *browseButton;
    QLineEdit *directoryEdit;
    QLineEdit *fileNameEdit;
    QLabel *suffixLabel;
    QCheckBox *timestampCheckBox;
    QLabel *qualityLabel;
    QSlider *qualitySlider;
    int quality = MaximumQuality;
    QPushButton *saveButton;
    QPushButton *cancelButton;
    QDirectoryChooser *directoryChooser = nullptr;
};
