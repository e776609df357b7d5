/*
 * Builds one horizontal row of panels: transformation menu, extraction buttons, and a container
 * holding the motion, manual, quality and export panels. The constructor creates everything once,
 * and later calls only change icons, texts, visibility and enabled state. setExportMode() swaps
 * the three search and quality panels for the export panel inside the container, whose size it
 * pins first. No signals are connected here, and both menus start empty.
 */
#include "gui/stream/QStreamCtrlImageCtrlBar.h"

#include "gui/widgets/QFormWidget.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace
{
constexpr int SearchModeMinimumWidth = 200;
// Equal to Qt's own upper limit for widget sizes, (1 << 24) - 1, so using it as a maximum means no
// limit.
constexpr int QWidgetMaximum = 16777215;

QIcon loaderIcon(const char *name)
{
    return QIconFallbackLoader::icon(QString::fromLatin1(name), QIcon());
}

QToolButton *iconButton(const char *icon, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(loaderIcon(icon));
    button->setToolTip(tip);
    return button;
}

// A panel: contents margins 0, a horizontal layout with margins 0.
QHBoxLayout *panel(QWidget *widget, const QString &tip, int spacing = 1)
{
    widget->setContentsMargins(0, 0, 0, 0);
    widget->setToolTip(tip);
    // Passing the widget to the constructor installs the layout on it, so the widget owns the
    // returned layout and callers must not delete it.
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative spacing leaves the style's default gap in place; the image quality panel asks for
    // this with -1.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// Modes without a case, such as 1, 5 and 6, give nullptr, which setTransformationIcon() takes as
// "leave the icon alone".
const char *transformationIcon(int mode)
{
    switch (mode) {
    case 0:
        return "video_transfo_none";
    case 2:
        return "video_transfo_crop_left";
    case 3:
        return "video_transfo_crop_right";
    case 4:
        return "video_transfo_fish_pano";
    case 7:
        return "video_transfo_fish_quad_view";
    case 8:
        return "video_transfo_fish_view_1";
    case 9:
        return "video_transfo_fish_view_2";
    case 10:
        return "video_transfo_fish_view_3";
    case 11:
        return "video_transfo_fish_view_4";
    case 12:
        return "video_transfo_fish_ptz";
    default:
        return nullptr;
    }
}
} // namespace

QStreamCtrlImageCtrlBar::QStreamCtrlImageCtrlBar(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(5, 0, 5, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);

    // Transformation panel.
    auto *transformationPanel = new QWidget(this);
    transformationPanel->setObjectName(QStringLiteral("GroupBoxFrame"));
    auto *transformationLayout = panel(transformationPanel, tr("Video transformations"));
    m_transformation = new QToolButton(transformationPanel);
    m_transformation->setToolTip(tr("Video transformation"));
    // QToolButton::setMenu() does not take ownership, so the menu is made a child of the button in
    // order to be deleted with it.
    m_transformationMenu = new QMenu(m_transformation);
    m_transformation->setMenu(m_transformationMenu);
    // With InstantPopup a click opens the menu at once, so the controller should listen to the
    // menu's actions rather than to the button's clicks.
    m_transformation->setPopupMode(QToolButton::InstantPopup);
    // Must come after m_transformation is created, since it sets that button's icon; it also gives
    // m_transformationIconName its first value.
    setTransformationIcon(0);
    transformationLayout->addWidget(m_transformation);
    transformationLayout->addWidget(new QVerticalSeparator(transformationPanel));
    layout->addWidget(transformationPanel);

    // Extraction panel.
    auto *extractionPanel = new QWidget(this);
    auto *extractionLayout = panel(extractionPanel, tr("Extraction"));
    m_extractImage = iconButton("camera-photo", tr("Extract image"), extractionPanel);
    m_exportVideo = iconButton("export-video", tr("Export video"), extractionPanel);
    extractionLayout->addWidget(m_extractImage);
    extractionLayout->addWidget(m_exportVideo);
    extractionLayout->addWidget(new QVerticalSeparator(extractionPanel));
    layout->addWidget(extractionPanel);

    // The switchable panels get a container of their own so that setExportMode() can fix the size
    // of this area without touching the transformation and extraction panels.
    m_modeContainer = new QWidget(this);
    m_modeLayout = new QHBoxLayout(m_modeContainer);
    m_modeLayout->setContentsMargins(0, 0, 0, 0);
    m_modeLayout->setSpacing(1);

    // Motion search panel.
    m_motionPanel = new QWidget(m_modeContainer);
    auto *motionLayout = panel(m_motionPanel, tr("Motion search"));
    auto *searchModeLayout = new QHBoxLayout();
    searchModeLayout->setContentsMargins(0, 0, 0, 0);
    searchModeLayout->setSpacing(1);
    m_searchMode = iconButton("motion-search", tr("Click to select motion search type"), m_motionPanel);
    m_searchMode->setText(tr("Search mode"));
    m_searchMode->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Keeps the button from shrinking and shifting its neighbours when setSearchMode() puts in a
    // shorter text; a longer one can still widen it.
    m_searchMode->setMinimumWidth(SearchModeMinimumWidth);
    m_searchModeMenu = new QMenu(m_searchMode);
    m_searchMode->setMenu(m_searchModeMenu);
    m_searchMode->setPopupMode(QToolButton::InstantPopup);
    searchModeLayout->addWidget(m_searchMode);
    motionLayout->addLayout(searchModeLayout);
    // The order on screen comes from the addWidget() calls further down, where the previous button
    // goes before the next one, and not from the order of creation.
    m_nextEvent = iconButton("next-event", tr("Next event"), m_motionPanel);
    m_previousEvent = iconButton("previous-event", tr("Previous event"), m_motionPanel);
    m_bookmark = iconButton("book-mark", tr("New book mark"), m_motionPanel);
    m_exclude = iconButton("exclude-time-bar", tr("Exclude from time bar"), m_motionPanel);
    // Hidden and disabled are two separate states: to offer this button, the controller has to
    // both show it and enable it. Adding it to the layout later does not reveal it, because it was
    // hidden explicitly.
    m_exclude->hide();
    m_exclude->setEnabled(false);
    motionLayout->addWidget(m_previousEvent);
    motionLayout->addWidget(m_nextEvent);
    motionLayout->addWidget(m_bookmark);
    motionLayout->addWidget(m_exclude);
    motionLayout->addWidget(new QVerticalSeparator(m_motionPanel));

    // Manual search panel.
    m_manualPanel = new QWidget(m_modeContainer);
    auto *manualLayout = panel(m_manualPanel, tr("Manual search"));
    auto *stepLayout = new QHBoxLayout();
    stepLayout->setContentsMargins(0, 0, 0, 0);
    // Both step labels start empty; QStreamCtrlView::updateSmartSearchLabels() fills them with
    // texts such as "-4h" and "+4h".
    m_backwardStep = new QLabel(m_manualPanel);
    m_forwardStep = new QLabel(m_manualPanel);
    m_backward = new QToolButton(m_manualPanel);
    m_backward->setText(tr("Backward"));
    m_forward = new QToolButton(m_manualPanel);
    m_forward->setText(tr("Forward"));
    m_reset = new QToolButton(m_manualPanel);
    m_reset->setText(tr("Reset"));
    // The vertical policy lets the three buttons grow to the full height of the row, with their
    // size hint as the minimum.
    for (QToolButton *b : {m_backward, m_forward, m_reset})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    stepLayout->addWidget(m_backwardStep);
    stepLayout->addWidget(m_backward);
    stepLayout->addWidget(m_forward);
    stepLayout->addWidget(m_forwardStep);
    manualLayout->addLayout(stepLayout);
    manualLayout->addWidget(m_reset);
    manualLayout->addWidget(new QVerticalSeparator(m_manualPanel));
    // The stretch takes up spare width, so the buttons stay together on the left when the panel is
    // widened.
    manualLayout->addStretch();

    // Image quality panel.
    m_qualityPanel = new QWidget(m_modeContainer);
    auto *qualityLayout = panel(m_qualityPanel, tr("Image quality"), -1);
    m_quality = new QComboBox(m_qualityPanel);
    // The last argument is the item's user data and is one more than its index: "Highest quality"
    // sits at index 1 but carries 2. Readers should use currentData(), not currentIndex().
    m_quality->addItem(QIcon(), tr("Auto quality"), 1);
    m_quality->addItem(QIcon(), tr("Highest quality"), 2);
    m_quality->addItem(QIcon(), tr("Lowest quality"), 3);
    qualityLayout->addWidget(m_quality);

    // Export panel.
    m_exportPanel = new QWidget(m_modeContainer);
    auto *exportLayout = panel(m_exportPanel, tr("Video extraction"));
    // The clock is read once so that both ends of the export range start at exactly the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    m_exportBegin = new QSplitDateTimeEdit(true, m_exportPanel, tr(" From "));
    m_exportBegin->setDateSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_exportBegin->setCalendarPopup(true);
    m_exportBegin->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_exportBegin->setDateTime(now);
    m_exportEnd = new QSplitDateTimeEdit(true, m_exportPanel);
    m_exportEnd->setDateTime(now);
    // Only the time part of the end stays visible, although the editor was given a full date and
    // time just above.
    m_exportEnd->setDateVisible(false);
    m_saveExport = iconButton("document-save", tr("Save export"), m_exportPanel);
    m_cancelExport = iconButton("window-close", tr("Cancel export"), m_exportPanel);
    exportLayout->addWidget(m_exportBegin);
    exportLayout->addWidget(new QLabel(tr(" To "), m_exportPanel));
    exportLayout->addWidget(m_exportEnd);
    exportLayout->addWidget(m_saveExport);
    exportLayout->addWidget(m_cancelExport);

    m_modeLayout->addWidget(m_motionPanel);
    m_modeLayout->addWidget(m_manualPanel);
    m_modeLayout->addWidget(m_qualityPanel);
    m_modeLayout->addWidget(m_exportPanel);
    // The bar starts in search mode. A hidden panel takes no room in the layout, so all four can
    // share one row.
    m_exportPanel->hide();
    layout->addWidget(m_modeContainer);
}

// Nothing needs deleting by hand: the controls, menus and layouts all hang below this widget in
// the QObject tree.
QStreamCtrlImageCtrlBar::~QStreamCtrlImageCtrlBar() = default;

void QStreamCtrlImageCtrlBar::setTransformationIcon(int mode)
{
    const char *name = transformationIcon(mode);
    // Returning before either assignment keeps the stored name and the shown icon in step. After
    // mode 2 and then mode 5, both still stand for "video_transfo_crop_left".
    if (!name)
        return;
    m_transformationIconName = QString::fromLatin1(name);
    m_transformation->setIcon(loaderIcon(name));
}

void QStreamCtrlImageCtrlBar::setSearchMode(const QIcon &icon, const QString &text)
{
    m_searchMode->setIcon(icon);
    m_searchMode->setText(text);
}

void QStreamCtrlImageCtrlBar::setExportMode(bool on)
{
    // The size has to be read while the search panels still fill the container, before the
    // visibility changes below, or the width to keep would be lost.
    if (on)
        m_modeContainer->setFixedSize(m_modeContainer->size());
    else
        m_modeContainer->setMaximumSize(QWidgetMaximum, QWidgetMaximum);
    m_exportPanel->setVisible(on);
    m_qualityPanel->setVisible(!on);
    m_manualPanel->setVisible(!on);
    m_motionPanel->setVisible(!on);
}

void QStreamCtrlImageCtrlBar::hideExtractImageButton()
{
    m_extractImage->hide();
}

void QStreamCtrlImageCtrlBar::disableSaveExportButton()
{
    // Works in one direction only; enabling the button again goes through getSaveExportButton().
    m_saveExport->setEnabled(false);
}

void QStreamCtrlImageCtrlBar::hideManualSearchPanel()
{
    m_manualPanel->hide();
}
