#include "gui/main/QWindowMain.h"

#include "app/paths/AppIdentity.h"
#include "gui/main/QApplicationGUIModels.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QListView>
#include <QSplitter>
#include <QToolBar>

QWindowMain::QWindowMain(QApplicationGUIModels *models, const QString &applicationId, bool sessionActive,
                         QWidget *parent)
    : QMainWindow(parent), m_applicationId(applicationId), m_sessionActive(sessionActive)
{
    setObjectName(applicationId);
    setWindowTitle(windowTitleText());

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("mainToolBar"));
    tools->setMovable(false);
    m_quitAction = tools->addAction(QIconFallbackLoader::icon(QStringLiteral("application-exit")), tr("Quit"));
    m_quitAction->setObjectName(QStringLiteral("quitAction"));
    connect(m_quitAction, &QAction::triggered, this, &QWindowMain::closeApplication);
    addToolBar(Qt::LeftToolBarArea, tools);

    auto *split = new QSplitter(this);
    m_categoryView = new QListView(split);
    m_categoryView->setObjectName(QStringLiteral("categoryView"));
    m_categoryView->setModel(models->getCategoryModel());
    m_categoryView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mediaView = new QListView(split);
    m_mediaView->setObjectName(QStringLiteral("mediaView"));
    m_mediaView->setModel(models->getMediaModel());
    m_mediaView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    split->setStretchFactor(1, 3);
    setCentralWidget(split);

    QCoreApplication::postEvent(this,
                                new QEvent(static_cast<QEvent::Type>(WindowMainConstants::ConstructedMarkerEventType)));
}

QWindowMain::~QWindowMain() = default;

QString QWindowMain::windowTitleText()
{
    return QStringLiteral("%1 - %2 - v%3")
        .arg(QString::fromLatin1(AppIdentity::OrganizationName), QString::fromLatin1(AppIdentity::ApplicationName),
             QString::fromLatin1(AppIdentity::ApplicationVersion));
}

void QWindowMain::closeApplication()
{
    QCoreApplication::exit(0);
}

void QWindowMain::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the run like Quit; the run deletes the window.
    event->ignore();
    closeApplication();
}
