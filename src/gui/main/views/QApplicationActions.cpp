/*
 * Creates the main window's actions with their translated labels, icons, check flags and first
 * states, and ties some of them together. A small helper builds nearly all of them; given an
 * action group as parent, it also puts the action into that group. One exclusive group holds the
 * view actions and a second one the search modes, so checking one member unchecks the others. The
 * two tiny mode actions are joined by signals instead, because they have to show the same state.
 * The whole set hangs below this object in the QObject tree and is deleted with it.
 */
#include "gui/main/views/QApplicationActions.h"

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QAction>
#include <QActionGroup>

namespace
{

// A QActionGroup passed as parent takes the new action as a member as well as a child, which is
// how the view actions below join their group. A null icon name gives an action with text only.
QAction *makeAction(QObject *parent, const QString &text, const char *iconName = nullptr, bool checkable = false)
{
    QAction *action = iconName
                          ? new QAction(QIconFallbackLoader::icon(QString::fromLatin1(iconName), QIcon()), text, parent)
                          : new QAction(text, parent);
    action->setCheckable(checkable);
    return action;
}

} // namespace

QApplicationActions::QApplicationActions(QObject *parent) : QObject(parent)
{
    // Not kept: it lives and dies with this object.
    auto *viewGroup = new QActionGroup(this);

    m_soundAlerts = makeAction(this, tr("Sound alerts"), nullptr, true);
    // Not checkable, so the group's exclusive choice passes it by: triggering it leaves the
    // checked view as it is.
    m_userSessionStatus = makeAction(viewGroup, tr("Anonymous"), "emblem-personal");
    m_viewVideo = makeAction(viewGroup, tr("Video"), "video-display", true);
    m_viewVideo->setVisible(false);
    m_viewMediaList = makeAction(viewGroup, tr("Views"), "styled-show-streams-list", true);
    m_viewBack = makeAction(viewGroup, tr("Back"), "styled-return", true);
    m_viewServers = makeAction(this, tr("Servers"), "styled-computer", true);
    // Its parent is this object and not the group, so it has to be added by hand to take part in
    // the exclusive choice.
    viewGroup->addAction(m_viewServers);
    m_openFile = makeAction(viewGroup, tr("Open"), "document-open", true);
    m_preferences = makeAction(this, tr("Preferences"), "styled-preferences-other");
    m_quit = makeAction(this, tr("Quit"), "styled-application-exit");
    m_videoPlay = makeAction(this, tr("Play"), "styled-media-playback-start");
    m_videoPlay->setEnabled(false);
    m_videoStop = makeAction(this, tr("Stop"), "styled-media-playback-stop");
    m_videoFullscreen = makeAction(this, tr("Fullscreen"), "styled-view-fullscreen", true);
    m_videoMiniMode = makeAction(this, tr("Tiny mode"), "styled-view-restore", true);
    m_videoExitMiniMode = makeAction(this, tr("Exit tiny mode"), "view-fullscreen", true);
    m_videoFitWindow = makeAction(this, tr("Always fit window"), "zoom-fit-best", true);
    m_videoKeepAspectRatio = makeAction(this, tr("Keep aspect ratio"), "zoom-original", true);
    m_windowGroupFullscreen =
        new QAction(QIconFallbackLoader::fromTheme(QStringLiteral("styled-view-fullscreen"), QIcon()),
                    tr("Fullscreen on other stream windows"), this);
    m_windowGroupFullscreen->setCheckable(true);
    m_windowGroupStop =
        new QAction(QIconFallbackLoader::fromTheme(QStringLiteral("styled-media-playback-stop"), QIcon()),
                    tr("Stop other stream windows"), this);
    m_windowGroupStop->setCheckable(true);

    m_searchModeGroup = new QActionGroup(this);
    auto searchMode = [this](const QString &text) {
        QAction *action = makeAction(this, text, nullptr, true);
        // Joining the group does not change the parent: this object still owns the action.
        action->setActionGroup(m_searchModeGroup);
        return action;
    };
    m_searchModeNone = searchMode(tr("No search"));
    // An exclusive group starts with nothing checked. This gives the search a mode from the start,
    // and a click on the checked mode cannot uncheck it.
    m_searchModeNone->setChecked(true);
    m_searchModeDoubtRemoval = searchMode(tr("Doubt removal"));
    m_searchModeArea = searchMode(tr("Search by area"));
    m_searchModeLineCrossing = searchMode(tr("Line crossing"));
    m_searchModeExternalEvents = searchMode(tr("Externals events"));
    m_searchModeHeatMap = searchMode(tr("Heat map"));
    m_searchModeLicensePlate = searchMode(tr("License plate reading"));
    m_searchModeShape = searchMode(tr("Shape search"));
    m_searchModeCashRegister = searchMode(tr("Cash register event"));
    m_searchModeBookMarks = searchMode(tr("Book marks search"));

    m_analyzeDisplayBlocks = makeAction(this, tr("Show motion blocks"), nullptr, true);
    m_searchPanelVisible = makeAction(this, tr("Show search panel"), nullptr, true);
    m_analyzeDisplayDoubtRemoval = makeAction(this, tr("Highlight motion"), nullptr, true);
    m_analyzeGenerateReports = makeAction(this, tr("Analyze report"), nullptr, true);
    m_analyzeGenerateReports->setVisible(false);
    m_searchAutoUpdate = makeAction(this, tr("Update search automatically"), nullptr, true);

    // Either action toggles tiny mode once and both keep one check state.
    connect(m_videoExitMiniMode, &QAction::triggered, m_videoMiniMode, &QAction::trigger);
    // Example with both checked: triggering the exit action unchecks it and triggers the tiny mode
    // action, which unchecks too and sends false back, where nothing is left to change.
    // setChecked() emits toggled but not triggered, so the chain ends here. For the same reason a
    // setChecked() from code on the tiny mode action does not reach the exit action.
    connect(m_videoMiniMode, &QAction::triggered, m_videoExitMiniMode, &QAction::setChecked);
}

QApplicationActions::~QApplicationActions() = default;
