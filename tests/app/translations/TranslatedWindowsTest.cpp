// The program in each of its languages, on a virtual X server: for French, Swedish, German, Spanish and English a
// process of its own runs the real start-up with LANG and LANGUAGE of that language (the catalogues load as the
// program loads them), plays a stream of a configured device and walks the main window at 1280x800 and 1920x1080,
// the control bar and its menus, the media list's menu, the cell notices in a wall's cells, the search panel, every
// page, tab and stacked form of the configuration dialog (the devices wizard's pages among them, and an imported
// Axis camera's stream form with its red notice), the import's questions and the about box with Qt's and FFmpeg's
// notices. Each text, title, tooltip, action, combo entry, tab and header shown must be translated (not its English
// source, unless the short list below says why it is the same) and fit its widget, each window fit a laptop's
// screen and its own title, and each field name a form's validation message quotes be a label of that form. Every
// finding is listed (the translators' list) and written with a screenshot of each window under
// Testing/artefacts/translations/<language>/ of the build folder.

#include "GateConfiguration.h"
#include "StartupFixture.h"

#include "ConfigTestFixtures.h"

#include "app/texts/TsHelper.h"
#include "toolkit/core/BytesTool.h"

#include "config/ConfigWriter.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QAboutDialog.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/ModelDateText.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QImageCaptureDialog.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/widgets/QDialogFitting.h"
#include "gui/widgets/QLineEditDialogs.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "support/CaseReport.h"
#include "support/XcbSanitizerOptions.h"
#include "support/gui/Eventually.h"
#include "support/gui/PaintedTexts.h"
#include "support/gui/XServerEnvironment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextStream>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace
{

using namespace GateTest;

// The LANG and LANGUAGE of a session case's process: test programs set their own (the C locale) before main.
constexpr const char *SessionLang = "--ui-session-lang=";
constexpr const char *SessionLanguages = "--ui-session-languages=";

// The language of this process, from --ui-language=; empty in the process that starts the others.
QString &uiLanguage()
{
    static QString language;
    return language;
}

struct Language {
    const char *code;
    const char *locale;
    const char *name;
};
// English shows the sources themselves (its catalogue holds the plural forms alone). "long" is no language: every
// text 40 % longer than its English source (a catalogue made by the walk), so the layouts that only fit the
// English show up before the translations are in.
constexpr Language Languages[] = {{"fr", "fr_FR", "French"},  {"sv", "sv_SE", "Swedish"}, {"de", "de_DE", "German"},
                                  {"es", "es_ES", "Spanish"}, {"en", "en_US", "English"}, {"long", "C", "LongerTexts"}};
constexpr const char *English = "en";
constexpr const char *LongerTexts = "long";

// The texts shown are the English sources: nothing to find untranslated.
bool showsSources()
{
    return uiLanguage() == QLatin1String(English) || uiLanguage() == QLatin1String(LongerTexts);
}
// How much longer each word of the longer texts is than the English one.
constexpr double LongerTextsGrowth = 0.4;

constexpr int PlayWithinMs = 20000;
// The Axis camera of an import.
constexpr uint32_t AxisId = 20;
constexpr uint32_t AxisProduct = 0x06400000;
constexpr const char *AxisName = "Yard";
constexpr const char *AxisStreamName = "Yard view";
// No dialog may be wider than a laptop's screen.
constexpr int LaptopScreenWidth = 1366;
constexpr int LanguageRunWithinMs = 280000;

// Sources whose translation is the same word in that language, and names; each with its reason.
struct SameText {
    const char *language; // "*" for every language
    const char *text;
    const char *reason;
};
constexpr SameText SameTexts[] = {
    {"*", "OK", "the same word in the four languages"},
    {"*", "RTSP", "protocol name"},
    {"*", "HTTP", "protocol name"},
    {"*", "HTTPS", "protocol name"},
    {"*", "PTZ", "the protocol's name, as the operators say it"},
    {"*", "PTZ:", "the protocol's name, as the operators say it"},
    {"*", "ONVIF", "protocol name"},
    {"*", "TCP", "protocol name"},
    {"*", "UDP", "protocol name"},
    {"*", "Talvenor", "the maker's name"},
    {"*", "Talvenor Viewer", "the product's name"},
    {"*", "Mapbox", "the map service's name"},
    {"*", "OpenStreetMap", "the map project's name"},
    {"*", "FFmpeg", "the library's name"},
    {"*", "Joystick", "the device's name, the same in the four languages"},
    {"*", "FPS", "the unit's symbol (frames per second)"},
    {"*", "http", "the URL scheme, written as the address has it"},
    {"*", "https", "the URL scheme, written as the address has it"},
    {"*", "URL:", "the address's name, the same in the four languages"},
    {"fr", "Standard", "the same word in French"},
    {"sv", "Standard", "the same word in Swedish"},
    {"de", "Standard", "the same word in German"},
    {"fr", "Audio", "the same word in French"},
    {"de", "Audio", "the same word in German"},
    {"es", "Audio", "the same word in Spanish"},
    {"es", "General", "the same word in Spanish"},
    {"fr", "Action", "the same word in French"},
    {"fr", "Actions", "the same word in French"},
    {"fr", "Application", "the same word in French"},
    {"fr", "Codec", "the same word in French"},
    {"fr", "Cycles", "the same word in French"},
    {"fr", "Extraction", "the same word in French"},
    {"fr", "Informations", "the same word in French"},
    {"fr", "Service", "the same word in French"},
    {"sv", "Information", "the same word in Swedish"},
    {"sv", "Video", "the same word in Swedish"},
    {"sv", "Video:", "the same word in Swedish"},
    {"sv", "Rotation:", "the same word in Swedish"},
    {"sv", "Live", "the word Swedish operators use for live video"},
    {"de", "Audio:", "the same word in German"},
    {"de", "Bitrate", "the same word in German"},
    {"de", "Codec", "the same word in German"},
    {"de", "Detail", "the same word in German"},
    {"de", "Host:", "the same word in German"},
    {"de", "Live", "the word German operators use for live video"},
    {"de", "Radius:", "the same word in German"},
    {"de", "Stream:", "the same word in German"},
    {"de", "Video", "the same word in German"},
    {"de", "Video:", "the same word in German"},
    {"es", "Audio:", "the same word in Spanish"},
    {"es", "Control", "the same word in Spanish"},
    {"es", "Host:", "the same word in Spanish"},
    {"fr", "Zoom", "the same word in French"},
    {"fr", "Type", "the same word in French"},
    {"fr", "Port", "the same word in French"},
    {"fr", "Source", "the same word in French"},
    {"fr", "Description", "the same word in French"},
    {"fr", "Configuration", "the same word in French"},
    {"fr", "Date", "the same word in French"},
    {"fr", "Options", "the same word in French"},
    {"de", "Name", "the same word in German"},
    {"de", "Computer", "the same word in German"},
    {"de", "Name:", "the same word in German"},
    {"de", "Zoom", "the same word in German"},
    {"de", "Port", "the same word in German"},
    {"de", "Port:", "the same word in German"},
    {"de", "Server", "the same word in German"},
    {"de", "Filter:", "the same word in German"},
    {"de", "Start", "the same word in German"},
    {"de", "Stop", "the same word in German"},
    {"de", "Status", "the same word in German"},
    {"de", "Export", "the same word in German"},
    {"de", "Login", "the same word in German"},
    {"sv", "Zoom", "the same word in Swedish"},
    {"sv", "Port", "the same word in Swedish"},
    {"sv", "Port:", "the same word in Swedish"},
    {"sv", "Server", "the same word in Swedish"},
    {"sv", "Filter:", "the same word in Swedish"},
    {"sv", "Start", "the same word in Swedish"},
    {"sv", "Stop", "the same word in Swedish"},
    {"sv", "Status", "the same word in Swedish"},
    {"sv", "Export", "the same word in Swedish"},
    {"es", "Zoom", "the same word in Spanish"},
    {"de", "Zoom:", "the same word in German"},
    {"sv", "Zoom:", "the same word in Swedish"},
    {"es", "Zoom:", "the same word in Spanish"},
    {"fr", "Fisheye", "the lens's name French operators use"},
    {"sv", "Fisheye", "the lens's name Swedish operators use"},
    {"de", "Fisheye", "the lens's name German operators use"},
};

bool sameInLanguage(const QString &text)
{
    for (const SameText &same : SameTexts)
        if ((qstrcmp(same.language, "*") == 0 || uiLanguage() == QLatin1String(same.language)) &&
            text == QString::fromUtf8(same.text))
            return true;
    return false;
}

// The English sources of the catalogues: exact texts, and patterns for those with placeholders.
class EnglishSources
{
public:
    void load(const QString &folder)
    {
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.ts")}, QDir::Files)) {
            QFile file(QDir(folder).filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QXmlStreamReader xml(&file);
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source"))
                    add(xml.readElementText());
        }
    }
    bool isSource(const QString &text) const
    {
        if (m_exact.count(text))
            return true;
        for (const QRegularExpression &pattern : m_patterns)
            if (pattern.match(text).hasMatch())
                return true;
        return false;
    }
    bool empty() const { return m_exact.empty(); }

private:
    void add(const QString &source)
    {
        static const QRegularExpression placeholder(QStringLiteral("%L?[0-9n]"));
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]{3}"));
        QString words = source;
        words.remove(placeholder);
        if (!words.contains(letters))
            return;
        if (!source.contains(placeholder)) {
            m_exact.insert(source);
            return;
        }
        QString pattern;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &m : placeholder.globalMatch(source)) {
            pattern += QRegularExpression::escape(source.mid(from, m.capturedStart() - from)) + QStringLiteral(".+");
            from = m.capturedEnd();
        }
        pattern += QRegularExpression::escape(source.mid(from));
        m_patterns.emplace_back(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::DotMatchesEverythingOption);
    }
    std::set<QString> m_exact;
    std::vector<QRegularExpression> m_patterns;
};

struct Finding {
    QString window;
    QString kind;
    QString where;
    QString text;
    QString detail;
};

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The width of the widest line, rounded up from the fractional advance that text layouts use.
int textWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : withoutMnemonic(text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return int(std::ceil(widest));
}

// A line edit paints its text 2 px inside its contents on either side, and its cursor after the last character:
// a text wider than the contents less this scrolls.
constexpr int LineEditTextRoom = 2 * 2 + 1;

// The width the line edit's contents give its text, within its frame and text margins.
int lineEditContentsWidth(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right();
}

// The paragraphs a label shows, in plain text: rich text's tags and entities as the label draws them.
QStringList paragraphsOf(const QLabel *label)
{
    QTextDocument document;
    if (label->textFormat() == Qt::PlainText)
        document.setPlainText(label->text());
    else
        document.setHtml(label->text());
    QStringList paragraphs;
    for (const QString &paragraph : document.toPlainText().split(QLatin1Char('\n')))
        if (!paragraph.trimmed().isEmpty())
            paragraphs << paragraph.trimmed();
    return paragraphs;
}

// The paragraphs of every label a box shows.
QStringList paragraphsShown(QWidget *box)
{
    QStringList paragraphs;
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisibleTo(box))
            paragraphs << paragraphsOf(label);
    return paragraphs;
}

// Answers every text of one context with its source: what a box of that context shows without any catalogue.
class SourceTexts : public QTranslator
{
public:
    explicit SourceTexts(const char *context) : m_context(context) {}
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, m_context) == 0 ? QString::fromUtf8(source) : QString();
    }
    bool isEmpty() const override { return false; }

private:
    const char *m_context;
};

// The text with each word 40 % longer; placeholders, accelerators, entities, tags and line breaks kept.
QString lengthened(const QString &source)
{
    static const QRegularExpression piece(QStringLiteral("<[^>]*>|&[A-Za-z]+;|%L?[0-9n]|[A-Za-z]{2,}"));
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : piece.globalMatch(source)) {
        result += source.mid(from, m.capturedStart() - from);
        const QString word = m.captured();
        result += word;
        if (word.front().isLetter())
            result += word.left(qsizetype(std::ceil(word.size() * LongerTextsGrowth)));
        from = m.capturedEnd();
    }
    return result + source.mid(from);
}

// A catalogue of the longer texts, made from lupdate's list of the sources and built by lrelease.
bool installLongerTexts(const QString &sourcesTs, const QString &folder, QTranslator *translator, QString *why)
{
    QFile in(sourcesTs);
    QFile out(folder + QStringLiteral("/long.ts"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *why = QStringLiteral("cannot write the longer texts' catalogue");
        return false;
    }
    QXmlStreamReader reader(&in);
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("TS"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    writer.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
    bool numerus = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("context")) {
                writer.writeStartElement(QStringLiteral("context"));
            } else if (reader.name() == QLatin1String("name")) {
                writer.writeTextElement(QStringLiteral("name"), reader.readElementText());
            } else if (reader.name() == QLatin1String("message")) {
                numerus = reader.attributes().value(QStringLiteral("numerus")) == QLatin1String("yes");
                writer.writeStartElement(QStringLiteral("message"));
                if (numerus)
                    writer.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
            } else if (reader.name() == QLatin1String("source")) {
                const QString source = reader.readElementText();
                writer.writeTextElement(QStringLiteral("source"), source);
                writer.writeStartElement(QStringLiteral("translation"));
                if (numerus) {
                    writer.writeTextElement(QStringLiteral("numerusform"), lengthened(source));
                    writer.writeTextElement(QStringLiteral("numerusform"), lengthened(source));
                } else
                    writer.writeCharacters(lengthened(source));
                writer.writeEndElement();
            }
        } else if (token == QXmlStreamReader::EndElement &&
                   (reader.name() == QLatin1String("context") || reader.name() == QLatin1String("message"))) {
            writer.writeEndElement();
        }
    }
    writer.writeEndDocument();
    out.close();
    QProcess lrelease;
    lrelease.setProcessChannelMode(QProcess::MergedChannels);
    lrelease.start(QStringLiteral(TV_LRELEASE), {QStringLiteral("-silent"), out.fileName(), QStringLiteral("-qm"),
                                                 folder + QStringLiteral("/long.qm")});
    if (!lrelease.waitForFinished(60000) || lrelease.exitCode() != 0 ||
        !translator->load(folder + QStringLiteral("/long.qm"))) {
        *why = QStringLiteral("lrelease: ") + QString::fromUtf8(lrelease.readAll());
        return false;
    }
    // Installed before the start-up, it answers where the program's own catalogue (English's plural forms alone
    // for this locale) does not; the walks put it first again once the program has started (answerFirst).
    QCoreApplication::installTranslator(translator);
    return true;
}

// The field names a message quotes, in the quotes of each language, and the name after Swedish's "Fältet".
QStringList fieldNamesIn(const QString &message)
{
    static const QRegularExpression named(
        QStringLiteral("„([^“]+)“|«\\s*([^»]+?)\\s*»|”([^”]+)”|“([^”]+)”|\"([^\"]+)\"|\\bFältet\\s+(\\S+)"));
    QStringList names;
    for (const QRegularExpressionMatch &m : named.globalMatch(message))
        for (int group = 1; group <= named.captureCount(); ++group)
            if (m.capturedLength(group) > 0)
                names << m.captured(group).trimmed();
    return names;
}

// The names a form shows its fields under: its labels, box titles and buttons, without the accelerator and the
// colon.
QStringList fieldLabelsOf(QWidget *form)
{
    QStringList labels;
    const auto add = [&](QWidget *widget, QString text) {
        text = withoutMnemonic(text).trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        if (widget->isVisibleTo(form) && !text.trimmed().isEmpty())
            labels << text.trimmed();
    };
    for (QLabel *label : form->findChildren<QLabel *>())
        add(label, label->text());
    for (QGroupBox *box : form->findChildren<QGroupBox *>())
        add(box, box->title());
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        add(button, button->text());
    return labels;
}

class Walker
{
public:
    explicit Walker(const EnglishSources &sources) : m_sources(sources) {}

    void walk(QWidget *top, const QString &window)
    {
        m_window = window;
        check(top, QStringLiteral("window title"), top->windowTitle());
        visit(top);
        for (QWidget *child : top->findChildren<QWidget *>())
            if (child->isVisibleTo(top) && child->window() == top)
                visit(child);
    }
    void walkActions(const QList<QAction *> &actions, const QString &window, const QString &where)
    {
        m_window = window;
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            check(where, QStringLiteral("action"), action->text());
            if (action->toolTip() != withoutMnemonic(action->text()))
                check(where, QStringLiteral("action tooltip"), action->toolTip());
            check(where, QStringLiteral("action status tip"), action->statusTip());
            if (action->menu())
                walkActions(action->menu()->actions(), window, where + QStringLiteral(" > ") + action->text());
        }
    }
    const std::vector<Finding> &findings() const { return m_findings; }
    int checked() const { return m_checked; }

    // A window manager's title bar shows the window's whole title.
    void checkTitleFits(QWidget *top)
    {
        if (!top->windowTitle().isEmpty())
            cut(top, top->windowTitle(), TvDialogs::titleBarWidth(*top), top->width());
    }
    // A window fits a laptop's screen.
    void checkWidthWithin(QWidget *top, int width)
    {
        if (top->width() > width)
            add({m_window, QStringLiteral("wider than the screen"), nameOf(top), top->windowTitle(),
                 QStringLiteral("%1 px, the screen has %2").arg(top->width()).arg(width)});
    }
    // The cell's information text starts with the notice, whole in the text's box.
    void checkNoticeWhole(QStreamView *cell, const QString &notice)
    {
        QOverlayInfo *box = cell->getMediaInfosView();
        const QString shown = QLatin1Char(' ') + notice;
        if (!box->text().startsWith(shown))
            add({m_window, QStringLiteral("notice not first"), nameOf(cell), box->text(), QString()});
        cut(box, notice, textWidth(box->font(), shown) + 2, box->width());
    }
    // Each field name the message quotes is a label of the form that shows the message.
    void checkFieldNamesShown(const QString &message, QWidget *form, const QString &formName)
    {
        const QStringList labels = fieldLabelsOf(form);
        for (const QString &name : fieldNamesIn(message))
            if (!labels.contains(name, Qt::CaseInsensitive))
                add({m_window, QStringLiteral("field name not on its form"), formName, message,
                     name + QStringLiteral(" is none of: ") + labels.join(QStringLiteral(", "))});
    }
    // Every column of the view shows its whole title within the view, not cut by the view's edge.
    void checkColumnsShown(QTreeView *tree)
    {
        QHeaderView *header = tree->header();
        for (int section = 0; section < header->count(); ++section) {
            const QString title = tree->model()->headerData(section, Qt::Horizontal).toString();
            if (!header->isSectionHidden(section) && !title.isEmpty())
                cut(header, title, header->sectionViewportPosition(section) + header->sectionSize(section),
                    header->viewport()->width());
        }
    }
    // The line edit shows its whole text, neither scrolled past its start nor cut at its end.
    void checkEditShowsWhole(QLineEdit *edit)
    {
        cut(edit, edit->text(), textWidth(edit->font(), edit->text()) + LineEditTextRoom, lineEditContentsWidth(edit));
    }
    // No label shows one of these English texts: the paragraphs of a toolkit's box whose sources the catalogues
    // carry, which a new version of the toolkit may word otherwise, or a library's own English name of something.
    void checkNoneShown(QWidget *top, const QStringList &english)
    {
        for (QLabel *label : top->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(top))
                continue;
            for (const QString &paragraph : paragraphsOf(label))
                for (const QString &text : english)
                    if (!text.isEmpty() && paragraph.contains(text))
                        add({m_window, QStringLiteral("English text"), nameOf(label), text, QString()});
        }
    }
    // No label joins a count to a word with a bracketed plural ("1 Bild(er)"): a count takes the plural forms. The
    // longer texts keep the English sources' "(s)".
    void checkCounts(QWidget *top)
    {
        if (uiLanguage() == QLatin1String(LongerTexts))
            return;
        static const QRegularExpression glued(
            QStringLiteral("\\d+(?:\\s+\\S+){0,2}?\\s+\\S*\\w\\((?:s|es|er|en|e|n|r|ar|or|na|mar)\\)"));
        for (QLabel *label : top->findChildren<QLabel *>())
            if (label->isVisibleTo(top) && glued.match(label->text()).hasMatch())
                add({m_window, QStringLiteral("count joined to a bracketed plural"), nameOf(label), label->text(),
                     QString()});
    }

private:
    static QString nameOf(QWidget *widget)
    {
        QString name = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            name += QLatin1Char('#') + widget->objectName();
        return name;
    }
    void check(const QString &where, const QString &kind, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return;
        ++m_checked;
        if (!showsSources() && m_sources.isSource(text) && !sameInLanguage(text))
            add({m_window, QStringLiteral("untranslated ") + kind, where, text, QString()});
    }
    void check(QWidget *widget, const QString &kind, const QString &text) { check(nameOf(widget), kind, text); }
    void cut(QWidget *widget, const QString &text, int needed, int has)
    {
        if (needed > has)
            add({m_window, QStringLiteral("cut off"), nameOf(widget), text,
                 QStringLiteral("needs %1 px, has %2").arg(needed).arg(has)});
    }
    void add(const Finding &finding)
    {
        const QString key = finding.window + finding.kind + finding.where + finding.text;
        if (m_seen.insert(key).second)
            m_findings.push_back(finding);
    }

    void visit(QWidget *widget)
    {
        QStyle *style = widget->style();
        check(widget, QStringLiteral("tooltip"), widget->toolTip());
        check(widget, QStringLiteral("status tip"), widget->statusTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            check(widget, QStringLiteral("label"), label->text());
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (!label->wordWrap() && !rich && label->pixmap().isNull() && !label->text().isEmpty())
                cut(widget, label->text(), textWidth(widget->font(), label->text()),
                    label->contentsRect().width() - 2 * label->margin());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            check(widget, QStringLiteral("button"), button->text());
            if (auto *tool = qobject_cast<QToolButton *>(widget)) {
                if (tool->defaultAction())
                    walkActions({tool->defaultAction()}, m_window, nameOf(widget));
                if (tool->menu())
                    walkActions(tool->menu()->actions(), m_window, nameOf(widget) + QStringLiteral(" menu"));
                if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty())
                    return;
                const int icon = tool->icon().isNull() ? 0 : tool->iconSize().width();
                const int text = textWidth(widget->font(), button->text());
                const int needed = tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? std::max(icon, text)
                                   : tool->toolButtonStyle() == Qt::ToolButtonTextOnly    ? text
                                                                                          : icon + 4 + text;
                cut(widget, button->text(), needed, button->width());
            } else if (!button->text().isEmpty()) {
                int needed = textWidth(widget->font(), button->text());
                if (!button->icon().isNull())
                    needed += button->iconSize().width() + 4;
                if (qobject_cast<QCheckBox *>(widget))
                    needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
                else if (qobject_cast<QRadioButton *>(widget))
                    needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget) +
                              style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget);
                else
                    needed += style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget);
                cut(widget, button->text(), needed, button->width());
            }
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            check(widget, QStringLiteral("group title"), box->title());
            int needed = textWidth(widget->font(), box->title()) + 16;
            if (box->isCheckable())
                needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
            if (!box->title().isEmpty())
                cut(widget, box->title(), needed, box->width());
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                check(widget, QStringLiteral("combo entry"), combo->itemText(i));
            // The file dialog's folder box shows a path, whose length is the test's temporary folder's, not a text.
            const bool showsAPath = combo->objectName() == QLatin1String("lookInCombo");
            if (!combo->currentText().isEmpty() && !combo->isEditable() && !showsAPath) {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.editable = combo->isEditable();
                const QRect field =
                    style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
                int needed = textWidth(widget->font(), combo->currentText());
                if (!combo->itemIcon(combo->currentIndex()).isNull())
                    needed += combo->iconSize().width() + 4;
                cut(widget, combo->currentText(), needed, field.width());
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            check(widget, QStringLiteral("placeholder"), edit->placeholderText());
        } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < bar->count(); ++i) {
                check(widget, QStringLiteral("tab"), bar->tabText(i));
                check(widget, QStringLiteral("tab tooltip"), bar->tabToolTip(i));
                int needed = textWidth(widget->font(), bar->tabText(i)) +
                             style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, widget);
                if (!bar->tabIcon(i).isNull())
                    needed += bar->iconSize().width() + 4;
                if (bar->isTabVisible(i))
                    cut(widget, bar->tabText(i), needed, bar->tabRect(i).width());
            }
        } else if (auto *progress = qobject_cast<QProgressBar *>(widget)) {
            if (progress->isTextVisible()) {
                check(widget, QStringLiteral("progress text"), progress->format());
                cut(widget, progress->text(), textWidth(widget->font(), progress->text()), progress->width() - 8);
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            QAbstractItemModel *model = header->model();
            const int count = model ? (header->orientation() == Qt::Horizontal ? model->columnCount()
                                                                               : std::min(model->rowCount(), 50))
                                    : 0;
            for (int section = 0; section < count; ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString text = model->headerData(section, header->orientation()).toString();
                check(widget, QStringLiteral("header"), text);
                if (header->orientation() == Qt::Horizontal && !text.isEmpty())
                    cut(widget, text,
                        textWidth(header->font(), text) +
                            2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, widget),
                        header->sectionSize(section));
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            QAbstractItemModel *model = view->model();
            if (!model)
                return;
            // The item delegates keep this margin on each side of a text.
            const int itemTextMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            // The entries of icon lists (categories, pages) under their icons.
            auto *icons = qobject_cast<QListView *>(widget);
            if (icons && icons->viewMode() == QListView::IconMode && !qobject_cast<QListWidget *>(widget)) {
                for (int row = 0; row < std::min(model->rowCount(view->rootIndex()), 100); ++row) {
                    const QModelIndex index = model->index(row, icons->modelColumn(), view->rootIndex());
                    const QString text = index.data(Qt::DisplayRole).toString();
                    const QRect rect = icons->visualRect(index);
                    if (icons->isRowHidden(row) || text.isEmpty() || !icons->viewport()->rect().intersects(rect))
                        continue;
                    cut(widget, text, textWidth(icons->font(), text) + 2 * itemTextMargin, rect.width());
                }
            }
            // The entries the program itself names (page lists and the like), not the configuration's data.
            if (auto *list = qobject_cast<QListWidget *>(widget)) {
                for (int row = 0; row < list->count(); ++row) {
                    QListWidgetItem *item = list->item(row);
                    const QRect rect = list->visualItemRect(item);
                    if (item->isHidden() || item->text().isEmpty() || !list->viewport()->rect().intersects(rect))
                        continue;
                    int has = rect.width();
                    if (list->viewMode() == QListView::ListMode && !item->icon().isNull())
                        has -= list->iconSize().width() + 4;
                    cut(widget, item->text(), textWidth(list->font(), item->text()) + 2 * itemTextMargin, has);
                }
            }
            for (int row = 0; row < std::min(model->rowCount(view->rootIndex()), 100); ++row)
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    check(widget, QStringLiteral("entry"), index.data(Qt::DisplayRole).toString());
                    check(widget, QStringLiteral("entry tooltip"), index.data(Qt::ToolTipRole).toString());
                }
        }
        if (!qobject_cast<QToolButton *>(widget) && !widget->actions().isEmpty())
            walkActions(widget->actions(), m_window, nameOf(widget) + QStringLiteral(" actions"));
    }

    const EnglishSources &m_sources;
    QString m_window;
    std::vector<Finding> m_findings;
    std::set<QString> m_seen;
    int m_checked = 0;
};

QString artefactFolder()
{
    return QStringLiteral(TV_ARTEFACT_DIR "/translations/") + uiLanguage();
}

void shoot(QWidget *widget, const QString &name, QStringList *shots)
{
    QDir().mkpath(artefactFolder());
    const QString path = artefactFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    if (widget->grab().save(path))
        *shots << path;
}

// Lists the walk's findings on the output (each text once) and in the file of the language's artefacts, with the
// counts and screenshots.
void writeFindings(const Walker &walker, const QString &fileName, const QStringList &shots)
{
    QFile report(artefactFolder() + QLatin1Char('/') + fileName);
    QDir().mkpath(artefactFolder());
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << report.fileName().toStdString();
    QTextStream out(&report);
    std::map<QString, int> perKind;
    std::set<QString> printed;
    for (const Finding &f : walker.findings()) {
        QString line = QStringLiteral("%1\t%2\t%3\t%4\t\"%5\"")
                           .arg(uiLanguage(), f.window, f.kind, f.where,
                                QString(f.text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        if (!f.detail.isEmpty())
            line += QLatin1Char('\t') + f.detail;
        out << line << '\n';
        // On the output each text once, in the first window that shows it.
        if (printed.insert(f.kind + f.where + f.text).second)
            std::printf("%s\n", qPrintable(line));
        ++perKind[f.kind.startsWith(QStringLiteral("untranslated")) ? QStringLiteral("untranslated") : f.kind];
    }
    out.flush();
    std::printf("%s: %d texts checked, %d untranslated, %d cut off; screenshots: %s\n", qPrintable(uiLanguage()),
                walker.checked(), perKind[QStringLiteral("untranslated")], perKind[QStringLiteral("cut off")],
                qPrintable(shots.join(QStringLiteral(", "))));
}

// A text of a catalogue in the tree (below).
QString catalogueText(const QString &language, const char *context, const char *source);

// The walk itself, in the process of one language.
class WindowsInLanguage : public AppTest::StartupTest
{
protected:
    void SetUp() override
    {
        if (uiLanguage().isEmpty())
            GTEST_SKIP() << "runs in the process that a language case of TranslatedWindows starts";
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        StartupTest::SetUp();
    }
    void TearDown() override
    {
        if (!uiLanguage().isEmpty())
            StartupTest::TearDown();
    }

    // The English texts as lupdate finds them in today's sources (a catalogue may lag behind them), the longer
    // texts' catalogue in that language's process, and a configuration with the gate's streams.
    void prepareRun(EnglishSources *sources, QTranslator *longerTexts)
    {
        const QString sourceList = QString::fromStdString(temp.path()) + QStringLiteral("/sources");
        ASSERT_TRUE(QDir().mkpath(sourceList));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(TV_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-recursive"), QStringLiteral(TV_SOURCE_TREE), QStringLiteral("-ts"),
                       sourceList + QStringLiteral("/sources.ts")});
        ASSERT_TRUE(lupdate.waitForFinished(60000) && lupdate.exitCode() == 0) << lupdate.readAll().toStdString();
        sources->load(sourceList);
        ASSERT_FALSE(sources->empty()) << "lupdate found no text in " TV_SOURCE_TREE;
        if (uiLanguage() == QLatin1String(LongerTexts)) {
            QString why;
            ASSERT_TRUE(installLongerTexts(sourceList + QStringLiteral("/sources.ts"), sourceList, longerTexts, &why))
                << why.toStdString();
        }
        seedGate(true);
    }

    // The longer texts' catalogue answers before the English plural forms the start-up installed, so that the
    // counts are longer too.
    static void answerFirst(QTranslator *longerTexts)
    {
        if (longerTexts->isEmpty())
            return;
        QCoreApplication::removeTranslator(longerTexts);
        QCoreApplication::installTranslator(longerTexts);
    }

    // The gate's streams in the media list; the Bars RTSP entry, invalid when the list does not show it.
    static QModelIndex showGateStreams(QWindowMain *window)
    {
        QMediaSelectorView *panel = window->getMediaSelectorView();
        AppTest::clickEntry(panel->getCategoryView(), QCoreApplication::translate("Main", "Other sources"), window,
                            Qt::MatchExactly);
        AppTest::clickEntry(panel->getServerView(), QString::fromLatin1(GateName), window, Qt::MatchExactly);
        QTest::qWait(200);
        return AppTest::findEntry(panel->getDataView(), QString::fromLatin1(BarsRtspName), Qt::MatchExactly);
    }

    // Plays the Bars RTSP stream in the main grid's only cell; its view once shown, else null.
    static QStreamView *playGateStream(QWindowMain *window)
    {
        AppTest::clickEntry(window->getMediaSelectorView()->getDataView(), QString::fromLatin1(BarsRtspName), window,
                            Qt::MatchExactly, true);
        QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
        QStreamView *cellView = nullptr;
        const bool played = TvTest::eventually(
            [&] {
                QMediaGridViewController *grid = manager ? manager->getGridController(0) : nullptr;
                auto cell = grid && grid->getCellCount() == 1
                                ? grid->getMediaViewController(0).dynamicCast<QStreamViewController>()
                                : nullptr;
                cellView = cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr;
                return cellView && cellView->isVisible();
            },
            PlayWithinMs);
        return played ? cellView : nullptr;
    }

    // The cell notices in a 4x4 wall's cells (447 px wide, the narrowest seen at 1920x1080) and a 3x2 wall's (604
    // px), each cell with every field of the mask the playing cell uses: the notice first and whole, its tool tip
    // translated.
    static void walkWallNotices(int mask, Walker &walker, QStringList *shots)
    {
        const QString undecoded = QStreamView::tr("Pictures do not decode: last picture shown");
        const QString silent = QStreamView::tr("Camera not answering: last picture shown");
        const QString keyPicture = QStreamView::tr("Waiting for the camera's key picture");
        const QString awaited = QStreamView::tr("Default profile until the device is updated");
        const QString missing = QStreamView::tr("Default profile: stored profile not offered");
        const struct {
            const char *name;
            int columns;
            int rows;
            QSize cell;
        } walls[] = {{"wall-4x4", 4, 4, QSize(447, 250)}, {"wall-3x2", 3, 2, QSize(604, 500)}};
        for (const auto &w : walls) {
            QWidget wall;
            auto *grid = new QGridLayout(&wall);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(0);
            std::vector<std::pair<QStreamView *, QString>> cells;
            for (int i = 0; i < w.columns * w.rows; ++i) {
                auto *cell = new QStreamView(&wall);
                cell->setFixedSize(w.cell);
                cell->setInfosMask(mask);
                cell->setMediaInfosVisible(true);
                grid->addWidget(cell, i / w.columns, i % w.columns);
                cell->setStreamTitles(i + 1, QString::fromLatin1(BarsRtspName), QString::fromLatin1(GateName));
                cell->setFrameInfos(TkCore::Timeval(1767225600, 0), TkCore::Size(1920, 1080), 0);
                cell->addVideoFrame(20480, QStringLiteral("H264"));
                cell->addAudioFrame(8000, QStringLiteral("AAC"));
                QString notice;
                switch (i % 6) {
                case 0:
                    cell->setPicturesUndecoded(true);
                    notice = undecoded;
                    break;
                case 1:
                    cell->setCameraSilent(true);
                    notice = silent;
                    break;
                case 2:
                    cell->setAwaitingKeyPicture(true);
                    notice = keyPicture;
                    break;
                case 3:
                    cell->setAwaitedProfile(QStringLiteral("Mobile"));
                    notice = awaited;
                    break;
                case 4:
                    cell->setMissingProfile(QStringLiteral("Mobile"));
                    notice = missing;
                    break;
                default:
                    cell->setAwaitingKeyPicture(true);
                    cell->setAwaitedProfile(QStringLiteral("Mobile"));
                    notice = keyPicture;
                    break;
                }
                cells.emplace_back(cell, notice);
            }
            wall.show();
            QTest::qWait(300);
            for (auto &[cell, notice] : cells)
                cell->updateStatistics(1000);
            QTest::qWait(100);
            const QString name = QString::fromLatin1(w.name);
            walker.walk(&wall, name);
            for (auto &[cell, notice] : cells)
                walker.checkNoticeWhole(cell, notice);
            shoot(&wall, name, shots);
        }
    }

    void walkConfigurationDialog(QWindowMain *window, Walker &walker, QStringList *shots, QString *missing)
    {
        QToolButton *preferences =
            AppTest::toolBarEntry(window, window->getApplicationActions()->getActionPreferences());
        if (!preferences) {
            *missing += QStringLiteral("no Preferences entry in the tool bar; ");
            return;
        }
        bool shown = false;
        boxes->answerNextWith([&](QWidget *box) {
            auto *dialog = qobject_cast<QConfigDialog *>(box);
            if (!dialog)
                return;
            shown = true;
            QTest::qWait(300);
            auto *list = dialog->findChild<QListWidget *>();
            // First the devices' forms, the Axis stream's red notice among them: the pages after it keep the
            // dialog's width.
            walkDeviceForms(dialog, list, walker, shots, missing);
            for (int row = 0; list && row < list->count(); ++row) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
                QTest::qWait(300);
                const QString page = QStringLiteral("configuration-%1").arg(row);
                walker.walk(dialog, page);
                walker.checkWidthWithin(dialog, LaptopScreenWidth);
                walker.checkTitleFits(dialog);
                shoot(dialog, page, shots);
                QWidget *current = dialog->pageStack()->currentWidget();
                if (!current)
                    continue;
                int tabShot = 0;
                for (QTabWidget *tabs : current->findChildren<QTabWidget *>()) {
                    for (int tab = 0; tab < tabs->count(); ++tab) {
                        tabs->setCurrentIndex(tab);
                        QTest::qWait(150);
                        const QString name = page + QStringLiteral("-tab-%1").arg(tabShot++);
                        walker.walk(dialog, name);
                        shoot(dialog, name, shots);
                    }
                }
                // The pages of the page's forms, the devices wizard's among them.
                int formShot = 0;
                for (QStackedWidget *stack : current->findChildren<QStackedWidget *>()) {
                    // A tab widget's own stack: its tabs are walked above.
                    if (qobject_cast<QTabWidget *>(stack->parentWidget()))
                        continue;
                    const int before = stack->currentIndex();
                    for (int index = 0; index < stack->count(); ++index) {
                        stack->setCurrentIndex(index);
                        QTest::qWait(150);
                        const QString name = page + QStringLiteral("-form-%1").arg(formShot++);
                        walker.walk(dialog, name);
                        walker.checkWidthWithin(dialog, LaptopScreenWidth);
                        shoot(dialog, name, shots);
                    }
                    stack->setCurrentIndex(before);
                }
            }
            walkImportQuestions(dialog, walker, shots, missing);
            // The about box, from the dialog's About button.
            QPushButton *about = nullptr;
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == QCoreApplication::translate("QConfigDialog", "About") &&
                    !dialog->pageStack()->isAncestorOf(button))
                    about = button;
            bool aboutShown = false;
            if (about) {
                boxes->answerNextWith([&](QWidget *aboutBox) {
                    aboutShown = true;
                    QTest::qWait(300);
                    walker.walk(aboutBox, QStringLiteral("about"));
                    walker.checkTitleFits(aboutBox);
                    shoot(aboutBox, QStringLiteral("about"), shots);
                    walkLibraryNotices(aboutBox, walker, shots, missing);
                    if (auto *box = qobject_cast<QDialog *>(aboutBox))
                        box->reject();
                });
                about->click();
            }
            if (!aboutShown)
                *missing += QStringLiteral("the about box did not open; ");
            dialog->reject();
        });
        QTest::mouseClick(preferences, Qt::LeftButton);
        if (!shown)
            *missing += QStringLiteral("the configuration dialog did not open; ");
    }

    // The devices page's forms: the Axis camera's stream, whose stored profile its device does not know yet, with
    // its red notice in a dialog no wider than a laptop's screen; and every validation message of the forms that
    // names a field against the labels of the form that shows it.
    void walkDeviceForms(QConfigDialog *dialog, QListWidget *list, Walker &walker, QStringList *shots, QString *missing)
    {
        auto *devices = dialog->findChild<QConfigDevices *>();
        auto *forms = devices ? devices->findChild<QStackedWidget *>(QStringLiteral("formStack")) : nullptr;
        bool pageShown = false;
        for (int row = 0; list && devices && !pageShown && row < list->count(); ++row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            QTest::qWait(300);
            QWidget *current = dialog->pageStack()->currentWidget();
            pageShown = current && (current == devices || current->isAncestorOf(devices));
        }
        if (!pageShown || !forms) {
            *missing += QStringLiteral("no devices page with its forms; ");
            return;
        }
        // A device's row is its name and its product's.
        const auto show = [&](const char *name) -> QWidget * {
            QAbstractItemModel *model = devices->devicesView()->model();
            const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, QString::fromLatin1(name),
                                                       1, Qt::MatchStartsWith | Qt::MatchRecursive);
            if (found.isEmpty()) {
                *missing += QStringLiteral("no %1 in the devices' list; ").arg(QLatin1String(name));
                return nullptr;
            }
            devices->devicesView()->setCurrentIndex(found.first());
            QTest::qWait(300);
            return forms->currentWidget();
        };

        QWidget *streamForm = show(AxisStreamName);
        auto *notice = devices->findChild<QLabel *>(QStringLiteral("streamErrorLabel"));
        if (streamForm && notice && TvTest::eventually([&] { return notice->isVisible(); }, 5000)) {
            QTest::qWait(300);
            walker.walk(dialog, QStringLiteral("axis-stream-form"));
            walker.checkWidthWithin(dialog, LaptopScreenWidth);
            walker.checkTitleFits(dialog);
            shoot(dialog, QStringLiteral("axis-stream-form"), shots);
        } else
            *missing += QStringLiteral("the Axis stream's form shows no notice; ");

        // The messages of the forms that name a field, and the form that shows each.
        enum Form { GenericDevice, CameraDevice, CameraStream, Service, ImportedServer };
        const struct {
            const char *source;
            std::initializer_list<Form> forms;
        } messages[] = {
            {"The field name is too long.", {GenericDevice, CameraDevice, CameraStream, ImportedServer}},
            // A generic stream's form shows neither its type nor its product (its kind has only the one).
            {"The field category is mandatory.", {CameraDevice, ImportedServer}},
            {"The field type of device is mandatory.", {CameraDevice}},
            {"The field url is not valid.", {GenericDevice}},
            {"The field http IP address is mandatory.", {CameraDevice, Service}},
            {"The field http port must be a number between 1 and 65535.", {CameraDevice, Service}},
            {"The field stream channel must be an integer >= 0.", {CameraStream}},
            {"The field IP address is mandatory.", {ImportedServer}},
            {"The field protocol is mandatory.", {ImportedServer}},
            {"The field port must be a number between 1 and 65535.", {ImportedServer}},
        };
        const struct {
            Form form;
            const char *name;
            std::function<QWidget *()> shown;
        } shownForms[] = {
            {GenericDevice, "generic device form", [&] { return show(GateName); }},
            {CameraDevice, "camera form", [&] { return show(AxisName); }},
            {CameraStream, "camera stream form", [&] { return show(AxisStreamName); }},
            // As the wizard shows a new service's form, and its import's list of servers.
            {Service, "service form",
             [&] {
                 devices->showForm(QConfigDevices::PageService, true, true, QConfigDevices::FormService, true);
                 QTest::qWait(150);
                 return forms->currentWidget();
             }},
            {ImportedServer, "imported server form",
             [&] {
                 devices->showForm(QConfigDevices::PageImportedServer, true, true, QConfigDevices::FormService, false);
                 QTest::qWait(150);
                 return forms->currentWidget();
             }},
        };
        for (const auto &form : shownForms) {
            QWidget *widget = form.shown();
            if (!widget)
                continue;
            for (const auto &message : messages)
                if (std::find(message.forms.begin(), message.forms.end(), form.form) != message.forms.end())
                    walker.checkFieldNamesShown(QCoreApplication::translate("QConfigDevicesController", message.source),
                                                widget, QString::fromLatin1(form.name));
        }
        // Back to a device of the list, out of the wizard.
        show(GateName);
    }

    // The two questions of an import of the configuration (its preferences, then its devices), each in a box as
    // wide as its title; answered No, so that the configuration stays.
    void walkImportQuestions(QConfigDialog *dialog, Walker &walker, QStringList *shots, QString *missing)
    {
        auto *general = dialog->findChild<QConfigGeneral *>();
        if (!general || !general->importConfigurationButton()) {
            *missing += QStringLiteral("no Import configuration button; ");
            return;
        }
        const QString path = QString::fromStdString(temp.path()) + QStringLiteral("/import.xml");
        {
            const ConfigWriter writer(true, false);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(writer.toText()) <= 0) {
                *missing += QStringLiteral("cannot write the file to import; ");
                return;
            }
        }
        int questions = 0;
        boxes->answerNextWithFile(path);
        for (int question = 0; question < 2; ++question)
            boxes->answerNextWith([&, question](QWidget *box) {
                auto *message = qobject_cast<QMessageBox *>(box);
                if (!message || !message->button(QMessageBox::No))
                    return;
                ++questions;
                const QString name = QStringLiteral("import-question-%1").arg(question);
                QTest::qWait(200);
                walker.walk(box, name);
                walker.checkTitleFits(box);
                shoot(box, name, shots);
                message->button(QMessageBox::No)->click();
            });
        general->importConfigurationButton()->click();
        if (questions != 2)
            *missing += QStringLiteral("the import asked %1 of its 2 questions; ").arg(questions);
    }

    // The about box's notices of Qt and FFmpeg. Qt's About Qt box shows no paragraph of Qt's English: its English is
    // the box once more with each of its texts answered by its source, so a Qt whose texts no longer match the
    // sources of the catalogues fails here. FFmpeg's notice names the licence of its build in the language shown.
    void walkLibraryNotices(QWidget *aboutBox, Walker &walker, QStringList *shots, QString *missing)
    {
        auto *about = qobject_cast<QAboutDialog *>(aboutBox);
        const QList<QToolButton *> buttons = about ? about->getLibraryButtons() : QList<QToolButton *>();
        if (buttons.size() < 2) {
            *missing += QStringLiteral("the about box has no Qt and FFmpeg buttons; ");
            return;
        }
        const auto closed = [](QWidget *box) {
            if (auto *dialog = qobject_cast<QDialog *>(box))
                dialog->reject();
        };
        QStringList english;
        SourceTexts qtSources("QMessageBox");
        QCoreApplication::installTranslator(&qtSources);
        boxes->answerNextWith([&](QWidget *box) {
            english = paragraphsShown(box);
            closed(box);
        });
        buttons[0]->click();
        QCoreApplication::removeTranslator(&qtSources);
        bool qtShown = false;
        boxes->answerNextWith([&](QWidget *box) {
            qtShown = true;
            walker.walk(box, QStringLiteral("about-qt"));
            walker.checkTitleFits(box);
            if (uiLanguage() != QLatin1String(English))
                walker.checkNoneShown(box, english);
            shoot(box, QStringLiteral("about-qt"), shots);
            closed(box);
        });
        buttons[0]->click();
        if (english.isEmpty() || !qtShown)
            *missing += QStringLiteral("the About Qt box did not open; ");

        bool ffmpegShown = false;
        boxes->answerNextWith([&](QWidget *box) {
            ffmpegShown = true;
            walker.walk(box, QStringLiteral("about-ffmpeg"));
            walker.checkTitleFits(box);
            if (uiLanguage() != QLatin1String(English))
                walker.checkNoneShown(box, {QString::fromUtf8(avcodec_license())});
            shoot(box, QStringLiteral("about-ffmpeg"), shots);
            closed(box);
        });
        buttons[1]->click();
        if (!ffmpegShown)
            *missing += QStringLiteral("the FFmpeg notice did not open; ");
    }

    // The gate device with its RTSP peer, in the configuration of the run; with the Axis camera of an import whose
    // stored profile its device does not know yet (nothing answers at its address: nothing contacts it).
    void seedGate(bool withImportedCamera = false)
    {
        ASSERT_TRUE(peers.startRtsp());
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        set.preferences->setStartupItemsMode(0);
        set.preferences->setServicePort(servicePort);
        set.devices->append(makeGate(peers.rtspPort, TvTest::freeTcpPort()));
        if (withImportedCamera) {
            auto camera =
                CfgTest::makeDevice(AxisId, NamedDevice::CategoryCamera, AxisProduct, QLatin1String(AxisName));
            ASSERT_TRUE(camera->getDevice());
            camera->getDevice()->setAccessHostname(TkCore::String("127.0.0.1"));
            camera->getDevice()->setAccessProtocol(IAccessProtocol::Http);
            camera->getDevice()->setAccessPort(TvTest::freeTcpPort());
            camera->getDevice()->setAccessUsername(TkCore::String("root"));
            auto stream = CfgTest::addStream(camera, AxisId * 10);
            stream->setName(QLatin1String(AxisStreamName));
            stream->setType(NamedStreamDevice::TypeVideo);
            const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
            context->setType(TkCore::String("video"));
            context->setCodec(TkCore::String("Mobile"));
            context->setAccessProtocolName(TkCore::String("rtsp"));
            context->setAccessPort(TvTest::freeTcpPort());
            set.devices->append(camera);
        }
        ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
        set.release();
    }

    CfgTest::DeviceFactoryScope factory;
    GatePeers peers;
};

TEST_F(WindowsInLanguage, EveryTextIsTranslatedAndFits)
{
    // This run's screenshots and list only (the other walks of this process write theirs after it).
    QDir(artefactFolder()).removeRecursively();
    EnglishSources sources;
    QTranslator longerTexts;
    prepareRun(&sources, &longerTexts);
    if (HasFatalFailure())
        return;

    Walker walker(sources);
    QStringList shots;
    QString missing;
    QString catalogueLanguage;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        answerFirst(&longerTexts);
        catalogueLanguage = uiLanguage() == QLatin1String(LongerTexts)
                                ? QCoreApplication::translate("TsHelper", "Error dialog")
                                : QLocale::system().name().section(QLatin1Char('_'), 0, 0);
        QWindowMain *window = view.window;
        window->setWindowState(Qt::WindowNoState);
        for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
            window->resize(size);
            QTest::qWait(400);
            const QString name = QStringLiteral("main-%1x%2").arg(size.width()).arg(size.height());
            walker.walk(window, name);
            shoot(window, name, &shots);
        }

        // A stream of the media list, played in the first cell.
        const QModelIndex entry = showGateStreams(window);
        if (entry.isValid()) {
            // The media list's menu on the stream's entry.
            QAbstractItemView *data = window->getMediaSelectorView()->getDataView();
            AppTest::clickEntry(data, QString::fromLatin1(BarsRtspName), window, Qt::MatchExactly);
            emit data->customContextMenuRequested(data->visualRect(entry).center());
            QTest::qWait(300);
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                walker.walkActions(menu->actions(), QStringLiteral("media-list-menu"), QStringLiteral("QMenu"));
                shoot(menu, QStringLiteral("media-list-menu"), &shots);
                menu->close();
            } else
                missing += QStringLiteral("no menu on the media list's entry; ");
        } else
            missing += QStringLiteral("no Bars RTSP entry in the media list; ");
        QStreamView *cellView = playGateStream(window);
        if (cellView) {
            QTest::mouseMove(cellView, cellView->rect().center());
            QTest::qWait(1500);
            walker.walk(window, QStringLiteral("main-playing"));
            shoot(window, QStringLiteral("main-playing"), &shots);
            QStreamCtrlView *bar = window->getStreamCtrlView();
            shoot(bar, QStringLiteral("control-bar"), &shots);
            int menus = 0;
            for (QToolButton *button : bar->findChildren<QToolButton *>())
                if (button->menu() && button->isVisibleTo(bar)) {
                    const QString name = QStringLiteral("control-bar-menu-%1").arg(menus++);
                    walker.walkActions(button->menu()->actions(), name, QStringLiteral("QMenu"));
                    button->menu()->ensurePolished();
                    shoot(button->menu(), name, &shots);
                }
        } else
            missing += QStringLiteral("the stream did not play; ");
        walkWallNotices(cellView ? cellView->getInfosMask() : 0x020 | 863, walker, &shots);

        // The main window's own small boxes, as wide as their titles.
        for (QLineEditDialog *box : window->findChildren<QLineEditDialog *>()) {
            box->show();
            QTest::qWait(100);
            walker.checkTitleFits(box);
            box->hide();
        }

        // The search panel beside the grid.
        QAction *searchPanel = window->getApplicationActions()->getActionSearchPanelVisible();
        if (!searchPanel->isChecked())
            searchPanel->trigger();
        QSearchPanelView *search = window->getSearchPanelView();
        if (TvTest::eventually([&] { return search->isVisible(); }, 5000)) {
            QTest::qWait(300);
            walker.walk(window, QStringLiteral("search-panel"));
            shoot(search, QStringLiteral("search-panel"), &shots);
        } else
            missing += QStringLiteral("the search panel did not show; ");
        if (searchPanel->isChecked())
            searchPanel->trigger();

        walkConfigurationDialog(window, walker, &shots, &missing);
    }));
    if (uiLanguage() == QLatin1String(LongerTexts))
        EXPECT_NE(catalogueLanguage, QStringLiteral("Error dialog")) << "the longer texts' catalogue did not load";
    else
        EXPECT_EQ(catalogueLanguage, uiLanguage()) << "the program did not take the language of the system locale";
    EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();

    writeFindings(walker, QStringLiteral("report.txt"), shots);
    EXPECT_GT(walker.checked(), 200);
    EXPECT_TRUE(walker.findings().empty()) << walker.findings().size() << " finding(s), listed above and in report.txt";
}

TEST_F(WindowsInLanguage, SnapshotBoxAndFileDialogAreTranslatedAndFit)
{
    EnglishSources sources;
    QTranslator longerTexts;
    prepareRun(&sources, &longerTexts);
    if (HasFatalFailure())
        return;
    // The file dialog browses a folder of one subfolder: its entry's type is a text of the catalogues.
    const QString folder = QString::fromStdString(temp.path()) + QStringLiteral("/browsed");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/kamera-7")));

    Walker walker(sources);
    QStringList shots;
    QString missing;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        answerFirst(&longerTexts);
        QWindowMain *window = view.window;
        window->setWindowState(Qt::WindowNoState);
        window->resize(1280, 800);

        // The box that counts the pictures a snapshot saved, once the cell shows one.
        showGateStreams(window);
        QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
        const bool picture =
            playGateStream(window) &&
            TvTest::eventually(
                [&] {
                    auto cell =
                        manager->getGridController(0)->getMediaViewController(0).dynamicCast<QStreamViewController>();
                    return cell && cell->getCurrentFrame();
                },
                PlayWithinMs);
        if (picture) {
            bool boxShown = false;
            boxes->answerNextWith([&](QWidget *box) {
                boxShown = true;
                walker.walk(box, QStringLiteral("snapshot-box"));
                walker.checkTitleFits(box);
                walker.checkCounts(box);
                shoot(box, QStringLiteral("snapshot-box"), &shots);
                if (auto *dialog = qobject_cast<QDialog *>(box))
                    dialog->reject();
            });
            QApplicationGUIControllers::getStreamCtrlViewController()->getStreamshot();
            if (!boxShown)
                missing += QStringLiteral("the snapshot showed no box; ");

            // The box that asks where to save a snapshot: its texts translated, its proposed name whole.
            bool captureShown = false;
            boxes->answerNextWith([&](QWidget *box) {
                auto *dialog = qobject_cast<QImageCaptureDialog *>(box);
                if (!dialog)
                    return;
                captureShown = true;
                QTest::qWait(300);
                walker.walk(dialog, QStringLiteral("capture-box"));
                walker.checkTitleFits(dialog);
                QLineEdit *nameEdit = nullptr;
                for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                    if (!dialog->getFileName().isEmpty() && edit->text() == dialog->getFileName())
                        nameEdit = edit;
                if (nameEdit)
                    walker.checkEditShowsWhole(nameEdit);
                else
                    missing += QStringLiteral("the capture box proposed no file name; ");
                // The placeholder of the stream's name beside it, in the language's words.
                const QString suffix = catalogueText(uiLanguage(), "QImageCaptureDialog", "_{StreamName}.jpg");
                bool suffixShown = uiLanguage() == QLatin1String(LongerTexts);
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    suffixShown = suffixShown || (label->isVisibleTo(dialog) && label->text() == suffix);
                if (!suffixShown)
                    missing +=
                        QStringLiteral("the capture box does not show the name's end ") + suffix + QStringLiteral("; ");
                shoot(dialog, QStringLiteral("capture-box"), &shots);
                dialog->reject();
            });
            QApplicationGUIControllers::getStreamCtrlViewController()->captureCurrentImage();
            if (!captureShown)
                missing += QStringLiteral("the capture showed no box; ");
        } else
            missing += QStringLiteral("the stream showed no picture; ");

        // Qt's file dialog of Open file, in its detail view of the folder once the folder has loaded.
        bool dialogShown = false;
        boxes->answerNextWith([&](QWidget *box) {
            auto *dialog = qobject_cast<QFileDialog *>(box);
            auto *model = dialog ? dialog->findChild<QFileSystemModel *>() : nullptr;
            if (!model)
                return;
            dialogShown = true;
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            dialog->setViewMode(QFileDialog::Detail);
            dialog->setDirectory(folder);
            if (!TvTest::eventually(
                    [&] {
                        for (const QList<QVariant> &arguments : loaded)
                            if (QDir(arguments.value(0).toString()) == QDir(folder))
                                return true;
                        return false;
                    },
                    10000))
                missing += QStringLiteral("the file dialog did not load its folder; ");
            walker.walk(dialog, QStringLiteral("file-dialog"));
            if (auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
                walker.checkColumnsShown(tree);
            else
                missing += QStringLiteral("the file dialog has no detail view; ");
            shoot(dialog, QStringLiteral("file-dialog"), &shots);
            dialog->reject();
        });
        window->getApplicationActions()->getActionOpenFile()->trigger();
        if (!dialogShown)
            missing += QStringLiteral("the file dialog did not open; ");
    }));
    EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();
    writeFindings(walker, QStringLiteral("dialogs-report.txt"), shots);
    EXPECT_TRUE(walker.findings().empty())
        << walker.findings().size() << " finding(s), listed above and in dialogs-report.txt";
}

// Counts in each catalogue: the plural form the language gives the count (French puts 0 in the singular, English
// only 1).
TEST(PluralForms, ACountTakesTheFormOfItsLanguage)
{
    struct Case {
        const char *language;
        QString noEvent, oneEvent, noSecondAgo, twoHoursAgo, noByte;
    };
    const Case cases[] = {
        {"fr", u"0 événement"_qs, u"1 événement du "_qs, u"il y a 0 seconde, "_qs, u"il y a 2 heures, "_qs,
         u"0.00 octet"_qs},
        {"sv", u"0 händelser"_qs, u"1 händelse från "_qs, u"för 0 sekunder sedan, "_qs, u"för 2 timmar sedan, "_qs,
         u"0.00 byte"_qs},
        {"de", u"0 Ereignisse"_qs, u"1 Ereignis von "_qs, u"vor 0 Sekunden, "_qs, u"vor 2 Stunden, "_qs,
         u"0.00 Byte"_qs},
        {"es", u"0 eventos"_qs, u"1 evento del "_qs, u"hace 0 segundos, "_qs, u"hace 2 horas, "_qs, u"0.00 bytes"_qs},
        // English's catalogue holds only these forms: the sources write "%n event(s)" or the plural alone.
        {"en", u"0 events"_qs, u"1 event from "_qs, u"0 seconds ago, "_qs, u"2 hours ago, "_qs, u"0.00 bytes"_qs},
    };
    const int64_t now = 1767222000;
    for (const Case &c : cases) {
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QLatin1String(c.language), QStringLiteral(":/ts/"))) << c.language;
        QCoreApplication::installTranslator(&catalogue);
        EXPECT_EQ(QSearchEventManager::summaryText(0, 0, 0).toStdString(), c.noEvent.toStdString()) << c.language;
        EXPECT_TRUE(QSearchEventManager::summaryText(1, now, now).startsWith(c.oneEvent)) << c.language;
        EXPECT_TRUE(TsHelper::getElapsedTimeText(now, now).startsWith(c.noSecondAgo))
            << c.language << ": " << TsHelper::getElapsedTimeText(now, now).toStdString();
        EXPECT_TRUE(TsHelper::getElapsedTimeText(now - 7200, now).startsWith(c.twoHoursAgo)) << c.language;
        EXPECT_EQ(TsHelper::getByteSizeText(0, TkCore::BytesTool::UnitBytes).toStdString(), c.noByte.toStdString())
            << c.language;
        QCoreApplication::removeTranslator(&catalogue);
    }
}

// A text of a catalogue in the tree, as its translators wrote it; the source itself for English.
QString catalogueText(const QString &language, const char *context, const char *source)
{
    if (language == QLatin1String("en"))
        return QString::fromUtf8(source);
    QFile file(QStringLiteral(TV_SOURCE_TRANSLATIONS "/") + language + QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    QString currentContext;
    QString currentSource;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            currentContext = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            currentSource = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && currentContext == QLatin1String(context) &&
                 currentSource == QString::fromUtf8(source))
            return xml.readElementText();
    }
    return QString();
}

// A translated text with numbers in it ("%0/%1 IPS"), as a pattern of numbers written in the locale.
QRegularExpression numbersIn(const QString &text, const QLocale &locale)
{
    const QString number = QStringLiteral("\\d[\\d%1]*%2\\d\\d")
                               .arg(QRegularExpression::escape(locale.groupSeparator()),
                                    QRegularExpression::escape(locale.decimalPoint()));
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    QStringList pieces;
    for (const QString &piece : text.split(placeholder))
        pieces << QRegularExpression::escape(piece);
    return QRegularExpression(pieces.join(number));
}

// The texts a playing program paints or writes from numbers and dates: the time bar's day labels and hover
// text, the information text of the playing cell, the control dock's date and the tables' date patterns, in the
// language the program chose from LANG and LANGUAGE (started by a case of ShownLanguage).
class ShownTexts : public WindowsInLanguage
{
};

TEST_F(ShownTexts, TheTimeBarTheCellAndTheDatesAreInTheLanguageShown)
{
    const QString language = uiLanguage();
    const bool english = language == QLatin1String("en");
    const QLocale locale = english ? QLocale::c() : QLocale(language);
    ASSERT_NO_FATAL_FAILURE(seedGate());

    QString shownTitle, qtText, dockDate, infoText, hoverText, dayLabel, missing;
    QStringList painted;
    QDate dockDay;
    QString eventDate, exportDate;
    QStringList counts, cutDates;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        shownTitle = QCoreApplication::translate("TsHelper", "Error dialog");
        // The snapshot box's count and the search panel's, as the catalogues the start-up installed write them.
        const int64_t searched = 1767222000;
        counts << QStreamCtrlViewController::tr("%n image(s) saved.", nullptr, 1)
               << QStreamCtrlViewController::tr("%n image(s) saved.", nullptr, 2)
               << QSearchEventManager::summaryText(0, 0, 0)
               << QSearchEventManager::summaryText(1, searched, searched).section(QLatin1Char(' '), 0, 1)
               << QSearchEventManager::summaryText(2, searched, searched).section(QLatin1Char(' '), 0, 1);
        qtText = QCoreApplication::translate("QFileDialog", "Look in:");
        QWindowMain *window = view.window;
        QStreamCtrlView *dock = window->getStreamCtrlView();
        QDateEdit *dateEdit = dock->dateTimeEdit()->dateEdit();
        dockDate = dateEdit->text();
        dockDay = dateEdit->date();
        const QDateTime tableTime(QDate(2026, 12, 30), QTime(10, 0, 0), Qt::LocalTime);
        eventDate = ModelDateText::local(QCoreApplication::translate("QEventsLogProxyModel", "%m/%d/%Y %H:%M:%S"),
                                         tableTime.toSecsSinceEpoch());
        exportDate = ModelDateText::local(QCoreApplication::translate("QRecordingExportProxyModel", "%m/%d/%Y %H:%M"),
                                          tableTime.toSecsSinceEpoch());

        showGateStreams(window);
        QStreamView *cellView = playGateStream(window);
        if (!cellView) {
            missing += QStringLiteral("the stream did not play; ");
            return;
        }
        // The rates once the first interval is counted.
        const QRegularExpression anyRate(QStringLiteral("[1-9]\\d*[.,]\\d\\d"));
        if (!TvTest::eventually([&] { return cellView->getMediaInfosView()->text().contains(anyRate); }, PlayWithinMs))
            missing += QStringLiteral("the cell showed no rates; ");
        infoText = cellView->getMediaInfosView()->text();

        // The dock's date whole in its field on every day of its year (every month with every weekday): each
        // day's text as the editor writes it, against the room its field gives a text.
        auto *dateLine = dateEdit->findChild<QLineEdit *>();
        if (!dateLine || !TvTest::eventually([&] { return dateLine->isVisible() && dateLine->width() > 0; }, 5000)) {
            missing += QStringLiteral("the dock's date is not shown; ");
        } else {
            if (dateEdit->text() != dateEdit->locale().toString(dateEdit->date(), dateEdit->displayFormat()))
                missing +=
                    QStringLiteral("the dock's date is not its pattern's: ") + dateEdit->text() + QStringLiteral("; ");
            const int room = lineEditContentsWidth(dateLine);
            const QDate first(dockDay.year(), 1, 1);
            for (QDate day = first; day.year() == first.year(); day = day.addDays(1)) {
                const QString text = dateEdit->locale().toString(day, dateEdit->displayFormat());
                const int needed = textWidth(dateLine->font(), text) + LineEditTextRoom;
                if (needed > room)
                    cutDates << QStringLiteral("%1 (needs %2 px, has %3)").arg(text).arg(needed).arg(room);
            }
        }

        // Day ticks over the turn of the year, the mouse on the noon of the first day.
        dock->tabWidget()->setCurrentIndex(QStreamCtrlView::RecordingsPage);
        QTimeBar *bar = dock->getTimeBar();
        if (!TvTest::eventually([&] { return bar->isVisible() && bar->width() > 400; }, 5000)) {
            missing += QStringLiteral("the time bar is not shown; ");
            return;
        }
        bar->setAutoFollowCursor(false);
        bar->setScaleUnit(86400);
        bar->placeDateTimeAtPosition(QDateTime(QDate(2026, 12, 29), QTime(0, 0), Qt::LocalTime), 0);
        // A live stream's bar (or its page) is disabled and takes no mouse: enabled as for a recording.
        QList<QWidget *> disabled;
        for (QWidget *widget = bar; widget; widget = widget->parentWidget())
            if (widget->testAttribute(Qt::WA_Disabled))
                disabled << widget;
        for (QWidget *widget : disabled)
            widget->setEnabled(true);
        const QPointF inside(300, 40);
        QEnterEvent enter(inside, inside, bar->mapToGlobal(inside));
        QCoreApplication::sendEvent(bar, &enter);
        QMouseEvent move(QEvent::MouseMove, inside, bar->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        hoverText = bar->getHoverText();
        painted = TvTest::PaintedTexts::of(bar);
        dayLabel = painted.value(0);
        for (QWidget *widget : disabled)
            widget->setEnabled(false);
    }));
    EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();

    // The program's catalogue and Qt's of the same language: the program's own texts of Qt's file dialog answer
    // first where it has them, Qt's catalogue otherwise.
    EXPECT_EQ(shownTitle.toStdString(), catalogueText(language, "TsHelper", "Error dialog").toStdString());
    QTranslator qtCatalogue;
    const bool qtHasOne = qtCatalogue.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QString ownText = catalogueText(language, "QFileDialog", "Look in:");
    const QString qtExpected = !ownText.isEmpty()     ? ownText
                               : english || !qtHasOne ? QStringLiteral("Look in:")
                                                      : qtCatalogue.translate("QFileDialog", "Look in:");
    EXPECT_EQ(qtText.toStdString(), qtExpected.toStdString());

    // Day and month names of the language: December the 30th of 2026 is a Wednesday.
    const QString december = locale.monthName(12, QLocale::ShortFormat);
    const QString wednesday = locale.dayName(3, QLocale::ShortFormat);
    EXPECT_TRUE(dayLabel.contains(december) && dayLabel.contains(wednesday))
        << "the first day label: " << dayLabel.toStdString() << ", all: " << painted.join(" | ").toStdString();
    EXPECT_TRUE(hoverText.contains(december) && hoverText.contains(QStringLiteral("12:00:00")))
        << "hover: " << hoverText.toStdString() << ", painted: " << painted.join(" | ").toStdString();
    EXPECT_TRUE(painted.contains(hoverText)) << painted.join(" | ").toStdString();
    if (!english)
        for (const QString &text : painted)
            EXPECT_FALSE(text.contains(QStringLiteral("Dec")) || text.contains(QStringLiteral("Wed")))
                << "English left in the time bar: " << text.toStdString();

    // The dock's date names its day and month in the language shown.
    EXPECT_TRUE(dockDate.contains(locale.dayName(dockDay.dayOfWeek())) &&
                dockDate.contains(locale.monthName(dockDay.month())))
        << dockDate.toStdString();
    EXPECT_TRUE(cutDates.isEmpty()) << cutDates.size() << " dates cut in the dock: "
                                    << cutDates.mid(0, 12).join(QStringLiteral(", ")).toStdString();

    // The cell's date in its catalogue's pattern (the language's order and signs), written in its locale.
    const QString overlayPattern = catalogueText(language, "QStreamView", "ddd dd MMM yyyy hh:mm:ss");
    const struct {
        const char *language;
        const char *date;
    } overlayDates[] = {{"en", "Wed 30 Dec 2026 19:30:00"},
                        {"fr", "mer. 30 déc. 2026 19:30:00"},
                        {"sv", "ons 30 dec. 2026 19:30:00"},
                        {"de", "Mi., 30. Dez. 2026 19:30:00"},
                        {"es", "mié 30 dic 2026 19:30:00"}};
    bool overlayDated = false;
    for (const auto &expected : overlayDates) {
        if (language != QLatin1String(expected.language))
            continue;
        overlayDated = true;
        EXPECT_EQ(locale.toString(QDateTime(QDate(2026, 12, 30), QTime(19, 30, 0)), overlayPattern).toStdString(),
                  expected.date);
    }
    EXPECT_TRUE(overlayDated) << "no overlay date for " << language.toStdString();
    const QString shownDate = infoText.section(QStringLiteral(" | "), -1).trimmed();
    const QDateTime shownTime = locale.toDateTime(shownDate, overlayPattern);
    EXPECT_TRUE(shownTime.isValid() && locale.toString(shownTime, overlayPattern) == shownDate)
        << "the cell's date " << shownDate.toStdString() << " is not in the pattern " << overlayPattern.toStdString();

    // The rates with the language's decimal sign, in the catalogue's texts of them.
    const QRegularExpression kbPerSecond = numbersIn(catalogueText(language, "QStreamView", "(%0 KB/s)"), locale);
    const QRegularExpression bothRates = numbersIn(catalogueText(language, "QStreamView", "%0/%1 FPS"), locale);
    const QRegularExpression receivedRate = numbersIn(catalogueText(language, "QStreamView", "%0 FPS"), locale);
    EXPECT_TRUE(infoText.contains(kbPerSecond))
        << infoText.toStdString() << " against " << kbPerSecond.pattern().toStdString();
    EXPECT_TRUE(infoText.contains(bothRates) || infoText.contains(receivedRate)) << infoText.toStdString();

    // The tables' dates (their patterns are catalogue texts) in the order of the language.
    const struct {
        const char *language;
        const char *event;
        const char *recordingExport;
    } tableDates[] = {{"en", "12/30/2026 10:00:00", "12/30/2026 10:00"},
                      {"fr", "30/12/2026 10:00:00", "30/12/2026 10:00"},
                      {"es", "30/12/2026 10:00:00", "30/12/2026 10:00"},
                      {"de", "30.12.2026 10:00:00", "30.12.2026 10:00"},
                      {"sv", "2026-12-30 10:00:00", "2026-12-30 10:00"}};
    bool dated = false;
    for (const auto &dates : tableDates) {
        if (language != QLatin1String(dates.language))
            continue;
        dated = true;
        EXPECT_EQ(eventDate.toStdString(), dates.event);
        EXPECT_EQ(exportDate.toStdString(), dates.recordingExport);
    }
    EXPECT_TRUE(dated) << "no table dates for " << language.toStdString();

    // Counts in the plural form of the language shown, English's among them ("1 image saved.", not the
    // sources' "1 image(s) saved.").
    const struct {
        const char *language;
        QStringList counts;
    } countTexts[] = {
        {"en", {"1 image saved.", "2 images saved.", "0 events", "1 event", "2 events"}},
        {"fr",
         {u"1 image enregistrée."_qs, u"2 images enregistrées."_qs, u"0 événement"_qs, u"1 événement"_qs,
          u"2 événements"_qs}},
        {"sv",
         {u"1 bild sparades."_qs, u"2 bilder sparades."_qs, u"0 händelser"_qs, u"1 händelse"_qs, u"2 händelser"_qs}},
        {"de", {"1 Bild gespeichert.", "2 Bilder gespeichert.", "0 Ereignisse", "1 Ereignis", "2 Ereignisse"}},
        {"es",
         {u"Se ha guardado 1 imagen."_qs, u"Se han guardado 2 imágenes."_qs, "0 eventos", "1 evento", "2 eventos"}},
    };
    bool counted = false;
    for (const auto &expected : countTexts) {
        if (language != QLatin1String(expected.language))
            continue;
        counted = true;
        EXPECT_EQ(counts.join(QStringLiteral(" | ")).toStdString(),
                  expected.counts.join(QStringLiteral(" | ")).toStdString());
    }
    EXPECT_TRUE(counted) << "no count texts for " << language.toStdString();
}

// Each language in a process of its own, started with that language's LANG and LANGUAGE.
class TranslatedWindows : public ::testing::TestWithParam<Language>
{
};

// This program again, running the cases of filter in a language's process with the session's LANG and LANGUAGE.
void runInLanguageProcess(const QString &lang, const QString &languageList, const QString &language,
                          const QString &filter, const std::string &name, bool sessionGiven = false)
{
    QProcess walk;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), lang);
    environment.insert(QStringLiteral("LANGUAGE"), languageList);
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    // The walk is one case of its own, not a shard of this one.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    walk.setProcessEnvironment(environment);
    walk.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("--ui-language=") + language, QStringLiteral("--gtest_filter=") + filter};
    if (sessionGiven)
        arguments << QLatin1String(SessionLang) + lang << QLatin1String(SessionLanguages) + languageList;
    walk.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(walk.waitForStarted(10000));
    const bool ended = walk.waitForFinished(LanguageRunWithinMs);
    if (!ended)
        walk.kill();
    walk.waitForFinished(10000);
    const QString output = QString::fromUtf8(walk.readAll());
    std::printf("%s", qPrintable(output));
    ASSERT_TRUE(ended) << "the " << name << " walk did not end";
    EXPECT_EQ(walk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(walk.exitCode(), 0) << "the " << name
                                  << " process failed its cases: untranslated, cut-off or wrong texts (above)";
}

TEST_P(TranslatedWindows, InTheLanguageOfTheSystemLocale)
{
    if (!uiLanguage().isEmpty())
        GTEST_SKIP() << "the language cases start the walk, they do not run inside it";
    const Language language = GetParam();
    if (qstrcmp(language.code, LongerTexts) != 0 &&
        !QFile::exists(QStringLiteral(TV_SOURCE_TRANSLATIONS "/") + QLatin1String(language.code) +
                       QStringLiteral(".ts")))
        FAIL() << "no " << language.code << ".ts in this tree: the program would show English for " << language.name;
    runInLanguageProcess(QLatin1String(language.locale) + QStringLiteral(".UTF-8"),
                         qstrcmp(language.code, LongerTexts) == 0 ? QString() : QString::fromLatin1(language.code),
                         QLatin1String(language.code), QStringLiteral("WindowsInLanguage.*"), language.name);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindows, ::testing::ValuesIn(Languages),
                         [](const ::testing::TestParamInfo<Language> &info) { return std::string(info.param.name); });

// The language a session's LANG and LANGUAGE give, and the texts of numbers and dates the program then shows.
struct Session {
    const char *name;
    const char *lang;
    const char *languageList;
    const char *shown;
};
constexpr Session Sessions[] = {
    {"French", "fr_FR", "fr", "fr"},
    {"Swedish", "sv_SE", "sv", "sv"},
    {"German", "de_DE", "de", "de"},
    {"Spanish", "es_ES", "es", "es"},
    // Dutch first, which has no catalogue, then French.
    {"DutchThenFrench", "fr_BE", "nl:fr", "fr"},
    // No catalogue: English, with English dates whatever the time locale.
    {"BrazilianPortuguese", "pt_BR", "", "en"},
};

class ShownLanguage : public ::testing::TestWithParam<Session>
{
};

TEST_P(ShownLanguage, TheTimeBarTheCellAndTheDatesFollowIt)
{
    if (!uiLanguage().isEmpty())
        GTEST_SKIP() << "the session cases start the program, they do not run inside it";
    const Session session = GetParam();
    runInLanguageProcess(QLatin1String(session.lang) + QStringLiteral(".UTF-8"), QLatin1String(session.languageList),
                         QLatin1String(session.shown), QStringLiteral("ShownTexts.*"), session.name, true);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ShownLanguage, ::testing::ValuesIn(Sessions),
                         [](const ::testing::TestParamInfo<Session> &info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    const QString prefix = QStringLiteral("--ui-language=");
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]).startsWith(prefix))
            uiLanguage() = QString::fromLocal8Bit(argv[i]).mid(prefix.size());
    if (uiLanguage().isEmpty()) {
        // The cases that start one process per language need no display.
        QCoreApplication application(argc, argv);
        return RUN_ALL_TESTS();
    }
    // Before the application object: the program reads its language from the system locale. The session
    // cases (ShownTexts) run with the LANG and LANGUAGE of their session.
    bool sessionGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith(SessionLang)) {
            qputenv("LANG", argument.mid(qstrlen(SessionLang)));
            sessionGiven = true;
        } else if (argument.startsWith(SessionLanguages)) {
            qputenv("LANGUAGE", argument.mid(qstrlen(SessionLanguages)));
        }
    }
    if (!sessionGiven) {
        for (const Language &language : Languages)
            if (uiLanguage() == QLatin1String(language.code))
                qputenv("LANG", QByteArray(language.locale) + ".UTF-8");
        qputenv("LANGUAGE", uiLanguage() == QLatin1String(LongerTexts) ? QByteArray() : uiLanguage().toLatin1());
    }
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_app_translations", "1920x1080x24"));
    return RUN_ALL_TESTS();
}
