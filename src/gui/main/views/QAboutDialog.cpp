/*
 * Builds the about box from top to bottom: logo, rich text, a row of library buttons, a line and
 * the Ok button. The text is put together once, in the constructor, from the application's name,
 * version and organisation. The library notices are built only when their button is clicked, by
 * static functions that need no dialog, and appear in a message box on top of this one.
 */
#include "gui/main/views/QAboutDialog.h"

#include "app/paths/AppIdentity.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace
{
constexpr int LibraryIconSize = 48;
constexpr const char *FFmpegSite = "https://ffmpeg.org/";
constexpr const char *FFmpegLegal = "https://ffmpeg.org/legal.html";
constexpr const char *FFmpegSource = "https://ffmpeg.org/download.html";
constexpr const char *CurlSite = "https://curl.se/";
constexpr const char *CurlLicence = "https://curl.se/docs/copyright.html";
constexpr const char *CurlSource = "https://curl.se/download.html";
// Where the full text of the program's licence is: the system's copy, else the licence's own page.
constexpr const char *SystemLicenceText = "/usr/share/common-licenses/GPL-3";
constexpr const char *LicencePage = "https://www.gnu.org/licenses/gpl-3.0.html";
// The licence names FFmpeg's configure gives a build (avcodec_license()), in English: shown in the operator's language.
constexpr const char *FFmpegLicences[] = {
    QT_TRANSLATE_NOOP("QAboutDialog", "LGPL version 2.1 or later"),
    QT_TRANSLATE_NOOP("QAboutDialog", "LGPL version 3 or later"),
    QT_TRANSLATE_NOOP("QAboutDialog", "GPL version 2 or later"),
    QT_TRANSLATE_NOOP("QAboutDialog", "GPL version 3 or later"),
    QT_TRANSLATE_NOOP("QAboutDialog", "nonfree and unredistributable"),
};

// The maker's site over https, whether the organisation domain is a bare host or a URL.
QString makerAddress()
{
    // A plain QUrl would take a bare host for a path and leave host() empty; fromUserInput adds a
    // scheme first. From a full URL only the host is kept, so its scheme, port and path are
    // dropped. If no host can be found, the domain is used as it stands.
    const QString domain = QCoreApplication::organizationDomain();
    const QUrl url = QUrl::fromUserInput(domain);
    const QString host = url.host().isEmpty() ? domain : url.host();
    return QStringLiteral("https://") + host;
}

QString licenceLocation()
{
    // isFile() is false for a missing path and for a directory, and both cases give the web page.
    // The check runs each time the dialog is built.
    const QString system = QString::fromLatin1(SystemLicenceText);
    return QFileInfo(system).isFile() ? system : QString::fromLatin1(LicencePage);
}
} // namespace

QAboutDialog::QAboutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("About %1").arg(QCoreApplication::applicationName()));
    auto *layout = new QVBoxLayout(this);

    m_logo = new QLabel(this);
    m_logo->setPixmap(QPixmap(QStringLiteral(":/logos/logo-about.jpg")));
    layout->addWidget(m_logo);

    // The pieces carry numbered markers that are filled together at the end, so a translation may
    // move them about within its sentence. The numbers must stay unique across all the pieces.
    QString text = QStringLiteral("<b>%1 %2</b><br>") + QStringLiteral("<br>");
    text += tr(AppIdentity::RightsNotice) + QStringLiteral("<br>");
    text += tr("This program comes with no warranty. The full text of its licence is in %5.") + QStringLiteral("<br>");
    text += tr("%1 is a product of %3: <a href=\"%4\">%4</a>") + QStringLiteral("<br>");
    text += QStringLiteral("<br><br>");
    text += tr("This product uses open source software allowing commercial use:") + QStringLiteral("<br/>");
    // Each arg() replaces every occurrence of the lowest marker left, so the order here is the
    // numbering: name, version, organisation, address, licence place. One call fills both %4 of
    // the link. If a marker were missing from the text, the values after it would move on to the
    // wrong places.
    text = text.arg(QCoreApplication::applicationName())
               .arg(QCoreApplication::applicationVersion())
               .arg(QCoreApplication::organizationName())
               .arg(makerAddress())
               .arg(licenceLocation().toHtmlEscaped());
    m_text = new QLabel(text, this);
    m_text->setTextFormat(Qt::RichText);
    layout->addWidget(m_text);

    auto *libraries = new QFrame(this);
    auto *librariesLayout = new QHBoxLayout(libraries);
    QToolButton *qt =
        createLibraryButton(librariesLayout, libraries, QStringLiteral(":/logos/qt-logo.png"), QStringLiteral("Qt"));
    QToolButton *ffmpeg = createLibraryButton(librariesLayout, libraries, QStringLiteral(":/logos/ffmpeg-logo.png"),
                                              QStringLiteral("FFmpeg"));
    QToolButton *curl = createLibraryButton(librariesLayout, libraries, QStringLiteral(":/logos/libcurl-logo.png"),
                                            QStringLiteral("libcurl"));
    // Kept in the order of the row: Qt, FFmpeg, libcurl. Callers of getLibraryButtons() can index
    // by it.
    m_libraryButtons = {qt, ffmpeg, curl};
    connect(qt, &QToolButton::clicked, this, &QAboutDialog::menuAboutQtClicked);
    connect(ffmpeg, &QToolButton::clicked, this, &QAboutDialog::menuAboutFFmpegClicked);
    connect(curl, &QToolButton::clicked, this, &QAboutDialog::menuAboutLibcurlClicked);
    layout->addWidget(libraries);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    // The button exists because the box was created with Ok; button() gives null for a standard
    // button it doesn't have.
    buttons->button(QDialogButtonBox::Ok)->setFocus(Qt::OtherFocusReason);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QAboutDialog::~QAboutDialog() = default;

// The parent owns the button, while the layout only places it. The expanding width lets the
// buttons share the row. Connecting the click is left to the caller.
QToolButton *QAboutDialog::createLibraryButton(QHBoxLayout *layout, QWidget *parent, const QString &iconPath,
                                               const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(LibraryIconSize, LibraryIconSize));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(button);
    return button;
}

QString QAboutDialog::ffmpegLicenceName(const char *licence)
{
    // The match is exact, so a different spelling falls through to the untranslated name. The
    // table's strings are marked for this class's context, which is the one tr() searches; a
    // string added without that mark would match but not be picked up for translation. A null
    // licence matches nothing and gives an empty string.
    for (const char *known : FFmpegLicences)
        if (qstrcmp(licence, known) == 0)
            return tr(known);
    // A name of a later FFmpeg: as it gives it.
    return QString::fromUtf8(licence);
}

QString QAboutDialog::ffmpegNotice()
{
    // The licence and build line of the FFmpeg actually linked: a
    // distribution's build may include GPL parts.
    const QString licence = ffmpegLicenceName(avcodec_license()).toHtmlEscaped();
    // Escaped because it is put into rich text, where a < or & among the build options would be
    // read as markup.
    const QString configuration = QString::fromUtf8(avcodec_configuration()).toHtmlEscaped();
    QString text = QStringLiteral("<b>") + tr("About FFmpeg") + QStringLiteral("</b><br/><br/>");
    // The four values go in with a single arg() call, so a percent sign inside one of them isn't
    // taken for another marker.
    text += tr("This software uses code of <a href=\"%1\">FFmpeg</a> licensed under the <a href=\"%2\">%3</a> and "
               "its source can be downloaded <a href=\"%4\">here</a>.")
                .arg(QString::fromLatin1(FFmpegSite), QString::fromLatin1(FFmpegLegal), licence,
                     QString::fromLatin1(FFmpegSource)) +
            QStringLiteral("<br/><br/>");
    text += tr("FFmpeg libraries used by this program have been built with the following options:") +
            QStringLiteral("<br/>");
    // The build options are appended after the markers have been filled, so a percent sign in them
    // stays as it is.
    text += QStringLiteral("- <u>") + tr("Linux version:") + QStringLiteral("</u> <i>") + configuration +
            QStringLiteral("</i>");
    return text;
}

QString QAboutDialog::libcurlNotice()
{
    // Holds fixed text and links only, so unlike the FFmpeg notice it asks the library nothing.
    QString text = QStringLiteral("<b>") + tr("About libcurl") + QStringLiteral("</b><br/><br/>");
    text += tr("This software uses code of <a href=\"%1\">libcurl</a> licensed under a <a href=\"%2\">MIT/X derivate "
               "license</a> and its source can be downloaded <a href=\"%3\">here</a>.")
                .arg(QString::fromLatin1(CurlSite), QString::fromLatin1(CurlLicence), QString::fromLatin1(CurlSource)) +
            QStringLiteral("<br/><br/>");
    return text;
}

void QAboutDialog::menuAboutQtClicked()
{
    QMessageBox::aboutQt(this, tr("About Qt"));
}

void QAboutDialog::menuAboutFFmpegClicked()
{
    // Modal: the call returns once the message box is closed. The notice opens with a bold tag, by
    // which the message box recognises rich text.
    QMessageBox::about(this, tr("About FFmpeg"), ffmpegNotice());
}

void QAboutDialog::menuAboutLibcurlClicked()
{
    QMessageBox::about(this, tr("About libcurl"), libcurlNotice());
}
