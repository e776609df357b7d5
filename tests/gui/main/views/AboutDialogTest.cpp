// The about box: title and identity texts, the three library buttons with
// their drawn logos, and the notices they open, answered by the modal-box
// fixture; the FFmpeg notice names the linked library's licence and build.
#include "app/paths/AppIdentity.h"
#include "gui/main/views/QAboutDialog.h"
#include "support/gui/ModalBoxFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QTranslator>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace
{

// The program's identity as the start-up sets it, put back afterwards.
class IdentityGuard
{
public:
    IdentityGuard()
        : name(QCoreApplication::applicationName()), version(QCoreApplication::applicationVersion()),
          organisation(QCoreApplication::organizationName()), domain(QCoreApplication::organizationDomain())
    {
        QCoreApplication::setApplicationName(QString::fromUtf8(AppIdentity::ApplicationName));
        QCoreApplication::setApplicationVersion(QString::fromUtf8(AppIdentity::ApplicationVersion));
        QCoreApplication::setOrganizationName(QString::fromUtf8(AppIdentity::OrganizationName));
        QCoreApplication::setOrganizationDomain(QString::fromUtf8(AppIdentity::OrganizationDomain));
    }
    ~IdentityGuard()
    {
        QCoreApplication::setApplicationName(name);
        QCoreApplication::setApplicationVersion(version);
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setOrganizationDomain(domain);
    }

private:
    QString name, version, organisation, domain;
};

// Translates every text of the about box's context as "[source]", as a catalogue would, while it lives.
class MarkingTranslator : public QTranslator
{
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "QAboutDialog") == 0 ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                                                     : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(AboutDialog, TitleAndIdentityTexts)
{
    IdentityGuard identity;
    // The domain as the start-up sets it (a URL), and as a bare host: the maker's site is named over https.
    for (const char *domain : {"https://talvenor.example", "http://talvenor.example", "talvenor.example"}) {
        SCOPED_TRACE(domain);
        QCoreApplication::setOrganizationDomain(QString::fromLatin1(domain));
        QAboutDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "About Talvenor Viewer");
        EXPECT_EQ(dialog.parent(), nullptr);
        const QString text = dialog.getTextLabel()->text();
        EXPECT_TRUE(text.startsWith("<b>Talvenor Viewer 4.4.1</b><br><br>")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(AppIdentity::RightsNotice) + "<br>")) << text.toStdString();
        EXPECT_TRUE(text.contains("Talvenor Viewer is a product of Talvenor: "
                                  "<a href=\"https://talvenor.example\">https://talvenor.example</a><br>"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("This product uses open source software allowing commercial use:<br/>"))
            << text.toStdString();
        EXPECT_FALSE(dialog.getTextLabel()->openExternalLinks());
        EXPECT_FALSE(dialog.getLogoLabel()->pixmap().isNull());
    }
}

// The licence's notices: no warranty, and where its full text can be read, right under the rights line.
TEST(AboutDialog, SaysThereIsNoWarrantyAndWhereTheLicenceTextIs)
{
    IdentityGuard identity;
    QAboutDialog dialog;
    const QString text = dialog.getTextLabel()->text();
    static const QRegularExpression line(
        QStringLiteral("<br>This program comes with no warranty\\. The full text of its licence is in (.+?)\\.<br>"));
    const QRegularExpressionMatch match = line.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_EQ(match.capturedStart(), text.indexOf(QString::fromUtf8(AppIdentity::RightsNotice)) +
                                         QString::fromUtf8(AppIdentity::RightsNotice).size());
    const QString where = match.captured(1);
    if (QFileInfo(QStringLiteral("/usr/share/common-licenses/GPL-3")).isFile())
        EXPECT_EQ(where, QStringLiteral("/usr/share/common-licenses/GPL-3"));
    else
        EXPECT_EQ(where, QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"));
}

TEST(AboutDialog, LibraryButtonsCarryTheirDrawnLogosAndTexts)
{
    QAboutDialog dialog;
    const QList<QToolButton *> buttons = dialog.getLibraryButtons();
    ASSERT_EQ(buttons.size(), 3);
    const char *texts[] = {"Qt", "FFmpeg", "libcurl"};
    const char *logos[] = {":/logos/qt-logo.png", ":/logos/ffmpeg-logo.png", ":/logos/libcurl-logo.png"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->text(), texts[i]);
        EXPECT_EQ(buttons[i]->iconSize(), QSize(48, 48));
        EXPECT_EQ(buttons[i]->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(buttons[i]->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        const QImage logo(QString::fromLatin1(logos[i]));
        ASSERT_FALSE(logo.isNull()) << logos[i];
        // The plate's colour in the middle of its left edge.
        const QImage drawn = buttons[i]->icon().pixmap(48, 48).toImage().scaled(logo.size());
        EXPECT_EQ(drawn.pixelColor(4, logo.height() / 2), logo.pixelColor(4, logo.height() / 2)) << logos[i];
    }
}

TEST(AboutDialog, EachButtonOpensItsNotice)
{
    QAboutDialog dialog;
    dialog.show();
    TvTest::ModalBoxFixture boxes;
    boxes.setDefaultAnswer(TvTest::ModalBoxFixture::DefaultAnswer::Accept);
    for (QToolButton *button : dialog.getLibraryButtons())
        button->click();
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.titles(), (QStringList{"About Qt", "About FFmpeg", "About libcurl"}));
    const QString ffmpeg = boxes.records().at(1).text;
    EXPECT_TRUE(ffmpeg.startsWith("<b>About FFmpeg</b><br/><br/>"));
    EXPECT_TRUE(ffmpeg.contains(QString::fromUtf8(avcodec_license()).toHtmlEscaped()));
    EXPECT_TRUE(ffmpeg.contains("- <u>Linux version:</u> <i>" +
                                QString::fromUtf8(avcodec_configuration()).toHtmlEscaped() + "</i>"));
    EXPECT_FALSE(ffmpeg.contains("Windows"));
    const QString curl = boxes.records().at(2).text;
    EXPECT_TRUE(curl.startsWith("<b>About libcurl</b><br/><br/>"));
    EXPECT_TRUE(curl.contains(">MIT/X derivate license</a>"));
    EXPECT_TRUE(curl.contains(">here</a>."));
}

TEST(AboutDialog, TheFFmpegNoticeNamesTheLinkedLicenceNotAFixedOne)
{
    const QString notice = QAboutDialog::ffmpegNotice();
    const QString licence = QString::fromUtf8(avcodec_license());
    EXPECT_TRUE(notice.contains(">" + licence.toHtmlEscaped() + "</a>"));
    if (!licence.contains("LGPL version 2.1")) {
        EXPECT_FALSE(notice.contains("LGPLv2.1"));
    }
}

// FFmpeg names its build's licence in English: the names it can give are shown in the operator's language, a name
// of a later FFmpeg as it stands.
TEST(AboutDialog, TheFFmpegLicenceIsNamedInTheLanguageShown)
{
    MarkingTranslator translator;
    const struct {
        const char *given;
        const char *shown;
    } cases[] = {
        {"LGPL version 2.1 or later", "[LGPL version 2.1 or later]"},
        {"LGPL version 3 or later", "[LGPL version 3 or later]"},
        {"GPL version 2 or later", "[GPL version 2 or later]"},
        {"GPL version 3 or later", "[GPL version 3 or later]"},
        {"nonfree and unredistributable", "[nonfree and unredistributable]"},
        {"GPL version 4 or later", "GPL version 4 or later"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QAboutDialog::ffmpegLicenceName(c.given).toStdString(), c.shown);
    // The notice names the linked library's licence, translated.
    const QString licence = QStringLiteral("[%1]").arg(QString::fromUtf8(avcodec_license())).toHtmlEscaped();
    EXPECT_TRUE(QAboutDialog::ffmpegNotice().contains(">" + licence + "</a>"))
        << QAboutDialog::ffmpegNotice().toStdString();
}
