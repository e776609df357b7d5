#pragma once
// The about box: the program's name, version and maker, and the notices of
// the open-source libraries it uses, each behind its own button.

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QToolButton;

class QAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QAboutDialog(QWidget *parent = nullptr);
    ~QAboutDialog() override;

    static QToolButton *createLibraryButton(QHBoxLayout *layout, QWidget *parent, const QString &iconPath,
                                            const QString &text);
    // The name of an FFmpeg licence as avcodec_license() gives it, translated when it is one FFmpeg knows.
    static QString ffmpegLicenceName(const char *licence);
    // The notices the library buttons show.
    static QString ffmpegNotice();
    static QString libcurlNotice();

    QLabel *getTextLabel() const { return m_text; }
    QLabel *getLogoLabel() const { return m_logo; }
    QList<QToolButton *> getLibraryButtons() const { return m_libraryButtons; }

public slots:
    void menuAboutQtClicked();
    void menuAboutFFmpegClicked();
    void menuAboutLibcurlClicked();

private:
    QLabel *m_logo;
    QLabel *m_text;
    QList<QToolButton *> m_libraryButtons;
};
