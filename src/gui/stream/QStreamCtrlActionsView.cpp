/*
 * Builds a row with a PTZ panel and a digital zoom panel inside a scroll area. The constructor
 * creates every control once; the other methods only move, show, hide or enable them. The PTZ grid
 * starts with joystick and arrows side by side, and useJoystickLayout and useArrowsLayout then
 * rearrange the same widgets so that one of the two sets is visible. Disabling PTZ also brings the
 * arrows back.
 */
#include "gui/stream/QStreamCtrlActionsView.h"

#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QMagneticSlider.h"
#include "gui/widgets/QVirtualJoystick.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int PtzIconSide = 16;
constexpr int SpacerSide = 40;

// The parent owns the button, so callers need not delete it.
QToolButton *iconButton(const char *theme, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(QIconFallbackLoader::fromTheme(QString::fromLatin1(theme), QIcon()));
    button->setIconSize(QSize(PtzIconSide, PtzIconSide));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}
} // namespace

QStreamCtrlActionsView::QStreamCtrlActionsView(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps its own size instead of being stretched to the viewport. The alignment
    // centres it when there is room, and the horizontal bar appears when there is not.
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll);

    auto *content = new QWidget(m_scroll);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    // PTZ panel.
    m_ptzPanel = new QWidget(content);
    m_ptzPanel->setContentsMargins(0, 0, 0, 0);
    auto *ptzLayout = new QHBoxLayout(m_ptzPanel);
    ptzLayout->setContentsMargins(0, 0, 0, 0);
    m_ptzTitle = new QVerticalLabel(tr("PTZ\nControl"), m_ptzPanel);
    // Both panel titles start hidden until setLabelsVisible shows them.
    m_ptzTitle->hide();
    // Created without a parent; adding it to ptzLayout below gives it to the panel. The buttons
    // are children of the panel itself, so taking them out of the grid later does not delete them.
    m_ptzGrid = new QGridLayout();
    m_ptzGrid->setSpacing(0);
    m_refresh = iconButton("view-refresh", m_ptzPanel);
    m_updating = new QLabel(tr("Updating..."), m_ptzPanel);
    m_updating->hide();
    m_tiltUp = iconButton("go-up", m_ptzPanel);
    m_tiltDown = iconButton("go-down", m_ptzPanel);
    m_panLeft = iconButton("go-previous", m_ptzPanel);
    m_panRight = iconButton("go-next", m_ptzPanel);
    m_home = iconButton("go-home", m_ptzPanel);
    m_zoomIn = iconButton("zoom-in", m_ptzPanel);
    m_zoomOut = iconButton("zoom-out", m_ptzPanel);
    m_joystick = new QVirtualJoystick(m_ptzPanel);
    m_joystick->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    m_zoomSlider = new QMagneticSlider(m_ptzPanel);
    m_presets = new QComboBox(m_ptzPanel);
    // Lets the box widen as entries are added, not only when it is first shown.
    m_presets->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_presets->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_savePreset = iconButton("document-save", m_ptzPanel);
    m_deletePreset = iconButton("edit-delete", m_ptzPanel);
    m_tours = new QComboBox(m_ptzPanel);
    m_tours->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_tours->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_tours->setIconSize(QSize(PtzIconSide, PtzIconSide));
    m_startTour = new QToolButton(m_ptzPanel);
    m_startTour->setText(tr("Start"));
    m_startTour->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    m_stopTour = new QToolButton(m_ptzPanel);
    m_stopTour->setText(tr("Stop"));
    m_stopTour->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    for (QToolButton *b : {m_deletePreset, m_refresh, m_startTour, m_stopTour})
        b->setAutoRaise(false);

    // The joystick fills columns 0 to 2 over all three rows and the slider column 4, with spacers
    // in 3 and 5. The arrow cross takes columns 6 to 8, with home in its middle and save in its
    // free lower right corner.
    m_ptzGrid->addWidget(m_joystick, 0, 0, 3, 3);
    // Fixed in width and free in height. Neither layout switch removes the spacers, so they stay
    // in columns 3 and 5 afterwards.
    m_ptzGrid->addItem(new QSpacerItem(SpacerSide, SpacerSide, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding), 0, 3,
                       3, 1);
    m_ptzGrid->addWidget(m_zoomSlider, 0, 4, 3, 1);
    m_ptzGrid->addItem(new QSpacerItem(SpacerSide, SpacerSide, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding), 0, 5,
                       3, 1);
    m_ptzGrid->addWidget(m_zoomOut, 0, 6);
    m_ptzGrid->addWidget(m_tiltUp, 0, 7);
    m_ptzGrid->addWidget(m_zoomIn, 0, 8);
    m_ptzGrid->addWidget(m_panLeft, 1, 6);
    m_ptzGrid->addWidget(m_home, 1, 7);
    m_ptzGrid->addWidget(m_panRight, 1, 8);
    m_ptzGrid->addWidget(m_tiltDown, 2, 7);
    m_ptzGrid->addWidget(m_savePreset, 2, 8);

    auto *side = new QVBoxLayout();
    auto *form = new QFormLayout();
    auto *presetRow = new QHBoxLayout();
    presetRow->setSpacing(0);
    presetRow->addWidget(m_presets);
    presetRow->addWidget(m_deletePreset);
    presetRow->addWidget(m_refresh);
    // Shares the row with the preset controls, so the text appears right beside the refresh
    // button.
    presetRow->addWidget(m_updating);
    form->addRow(tr("Presets:"), presetRow);
    auto *tourRow = new QHBoxLayout();
    tourRow->setSpacing(0);
    tourRow->addWidget(m_tours);
    tourRow->addWidget(m_startTour);
    tourRow->addWidget(m_stopTour);
    form->addRow(tr("Guard tour:"), tourRow);
    side->addLayout(form);
    auto *hint = new QHBoxLayout();
    hint->addWidget(new QLabel(tr("Use Control key to control PTZ with mouse"), m_ptzPanel));
    side->addLayout(hint);

    ptzLayout->addWidget(m_ptzTitle);
    ptzLayout->addLayout(m_ptzGrid);
    ptzLayout->addLayout(side);

    // Digital zoom panel.
    m_dzPanel = new QWidget(content);
    m_dzPanel->setContentsMargins(0, 0, 0, 0);
    auto *dzLayout = new QHBoxLayout(m_dzPanel);
    dzLayout->setContentsMargins(0, 0, 0, 0);
    m_dzTitle = new QVerticalLabel(tr("Digital\nZoom"), m_dzPanel);
    m_dzTitle->hide();
    m_dzGrid = new QGridLayout();
    m_dzGrid->setContentsMargins(0, 0, 0, 0);
    m_dzGrid->setSpacing(0);
    m_dzUp = iconButton("go-up", m_dzPanel);
    m_dzDown = iconButton("go-down", m_dzPanel);
    m_dzLeft = iconButton("go-previous", m_dzPanel);
    m_dzRight = iconButton("go-next", m_dzPanel);
    m_dzIn = iconButton("zoom-in", m_dzPanel);
    m_dzOut = iconButton("zoom-out", m_dzPanel);
    // The same cross as the PTZ arrows but with an empty centre, as there is no home button here.
    m_dzGrid->addWidget(m_dzOut, 0, 0);
    m_dzGrid->addWidget(m_dzUp, 0, 1);
    m_dzGrid->addWidget(m_dzIn, 0, 2);
    m_dzGrid->addWidget(m_dzLeft, 1, 0);
    m_dzGrid->addWidget(m_dzRight, 1, 2);
    m_dzGrid->addWidget(m_dzDown, 2, 1);
    dzLayout->addWidget(m_dzTitle);
    dzLayout->addLayout(m_dzGrid);

    // The stretches at both ends take up spare width equally and keep the two panels together in
    // the middle.
    contentLayout->addStretch();
    contentLayout->addWidget(m_ptzPanel);
    contentLayout->addWidget(m_dzPanel);
    contentLayout->addStretch();
    // The content must have its layout before it is handed over, or the scroll area may not show
    // it. The scroll area owns it from here on.
    m_scroll->setWidget(content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

QStreamCtrlActionsView::~QStreamCtrlActionsView() = default;

void QStreamCtrlActionsView::useJoystickLayout()
{
    // Undoes the hiding done by useArrowsLayout; on the first call both are visible already.
    m_joystick->show();
    m_zoomSlider->show();
    // The arrows leave the grid so that they claim no cells, but they remain children of the panel
    // for a later switch back.
    for (QWidget *w : {static_cast<QWidget *>(m_tiltUp), static_cast<QWidget *>(m_panLeft),
                       static_cast<QWidget *>(m_panRight), static_cast<QWidget *>(m_tiltDown)})
        m_ptzGrid->removeWidget(w);
    // addWidget of a widget already in the grid would leave it in two cells.
    for (QWidget *w :
         {static_cast<QWidget *>(m_joystick), static_cast<QWidget *>(m_zoomSlider), static_cast<QWidget *>(m_zoomOut),
          static_cast<QWidget *>(m_zoomIn), static_cast<QWidget *>(m_home), static_cast<QWidget *>(m_savePreset)})
        m_ptzGrid->removeWidget(w);
    // Packs the controls closer than the constructor does: slider in column 3, the zoom buttons in
    // 4 and 5, with home and save beneath them in row 1.
    m_ptzGrid->addWidget(m_joystick, 0, 0, 3, 3);
    m_ptzGrid->addWidget(m_zoomSlider, 0, 3, 3, 1);
    m_ptzGrid->addWidget(m_zoomOut, 0, 4);
    m_ptzGrid->addWidget(m_zoomIn, 0, 5);
    m_ptzGrid->addWidget(m_home, 1, 4);
    m_ptzGrid->addWidget(m_savePreset, 1, 5);
    // Leaving the grid does not hide a widget: it would stay at its last position, over whatever
    // the grid now puts there.
    for (QWidget *w : {static_cast<QWidget *>(m_tiltUp), static_cast<QWidget *>(m_panLeft),
                       static_cast<QWidget *>(m_panRight), static_cast<QWidget *>(m_tiltDown)})
        w->hide();
}

void QStreamCtrlActionsView::useArrowsLayout()
{
    // The joystick spans the nine cells that the arrow cross is about to use, so it has to go
    // first.
    m_ptzGrid->removeWidget(m_joystick);
    m_ptzGrid->removeWidget(m_zoomSlider);
    // Row and column of each button in the cross: home in the middle at (1, 1), save at (2, 2),
    // and the cell at (2, 0) left empty.
    const struct {
        QWidget *widget;
        int row;
        int column;
    } cells[] = {{m_zoomOut, 0, 0}, {m_tiltUp, 0, 1},   {m_zoomIn, 0, 2},   {m_panLeft, 1, 0},
                 {m_home, 1, 1},    {m_panRight, 1, 2}, {m_tiltDown, 2, 1}, {m_savePreset, 2, 2}};
    // Everything is taken out before anything is put back, so no two buttons share a cell on the
    // way. It also lets this method run twice in a row with the same result.
    for (const auto &c : cells)
        m_ptzGrid->removeWidget(c.widget);
    for (const auto &c : cells)
        m_ptzGrid->addWidget(c.widget, c.row, c.column);
    // Needed after useJoystickLayout, which hid the arrows; going back into the grid does not show
    // a widget that was hidden explicitly.
    for (QWidget *w : {static_cast<QWidget *>(m_tiltUp), static_cast<QWidget *>(m_panLeft),
                       static_cast<QWidget *>(m_panRight), static_cast<QWidget *>(m_tiltDown)})
        w->show();
    m_joystick->hide();
    m_zoomSlider->hide();
}

void QStreamCtrlActionsView::setPTZEnabled(bool enabled)
{
    // Disabling the panel disables all controls in it. Enabling it again leaves those disabled
    // that the setters below switched off themselves.
    m_ptzPanel->setEnabled(enabled);
    // Enabling does not restore the joystick: the caller has to choose that layout again with
    // useJoystickLayout.
    if (!enabled)
        useArrowsLayout();
}

// Acts on the buttons themselves, so the setting outlasts the panel being disabled and enabled,
// and it holds in either layout.
void QStreamCtrlActionsView::setPanEnabled(bool enabled)
{
    m_panLeft->setEnabled(enabled);
    m_panRight->setEnabled(enabled);
}

void QStreamCtrlActionsView::setTiltEnabled(bool enabled)
{
    m_tiltUp->setEnabled(enabled);
    m_tiltDown->setEnabled(enabled);
}

void QStreamCtrlActionsView::setZoomEnabled(bool enabled)
{
    m_zoomIn->setEnabled(enabled);
    m_zoomOut->setEnabled(enabled);
}

void QStreamCtrlActionsView::setPresetsEnabled(bool enabled)
{
    // Home goes along with the presets here. The casts give the list one element type, which the
    // mix of combo box and tool buttons would not have by itself.
    for (QWidget *w :
         {static_cast<QWidget *>(m_presets), static_cast<QWidget *>(m_savePreset),
          static_cast<QWidget *>(m_deletePreset), static_cast<QWidget *>(m_refresh), static_cast<QWidget *>(m_home)})
        w->setEnabled(enabled);
}

void QStreamCtrlActionsView::setGuardToursEnabled(bool enabled)
{
    // Start and stop are switched together with the list, whether or not a tour is running.
    m_tours->setEnabled(enabled);
    m_startTour->setEnabled(enabled);
    m_stopTour->setEnabled(enabled);
}

void QStreamCtrlActionsView::setDigitalZoomEnabled(bool enabled)
{
    m_dzPanel->setEnabled(enabled);
}

void QStreamCtrlActionsView::setDigitalZoomVisible(bool visible)
{
    // Hides the panel and its title and gives the space to the stretches, while
    // setDigitalZoomEnabled only greys the controls. The two settings do not affect each other.
    m_dzPanel->setVisible(visible);
}

void QStreamCtrlActionsView::setLabelsVisible(bool visible)
{
    // The digital zoom title still stays out of sight while its panel is hidden.
    m_ptzTitle->setVisible(visible);
    m_dzTitle->setVisible(visible);
}

void QStreamCtrlActionsView::setUpdatingVisible(bool visible)
{
    // Changes the label only; the preset controls beside it stay as they are while an update runs.
    m_updating->setVisible(visible);
}
