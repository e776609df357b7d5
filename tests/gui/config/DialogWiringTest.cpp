// The order in which the configuration dialog's controller hands its pages to
// their controllers and enables them, seen through a wiring that records each
// step before doing it and through the pages' own enabled-change events.
#include "ConfigControllersFixture.h"

#include "gui/config/IConfigPageWiring.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"

#include <QEvent>
#include <QTreeView>

using namespace ConfigTest;

namespace
{

// Records every step, then runs the dialog controller's own.
class RecordingWiring : public IConfigPageWiring
{
public:
    void setView(QConfigDialogController &dialog, int page) override
    {
        calls << QStringLiteral("setView %1").arg(page);
        dialog.wirePage(page);
    }
    void setViewEnabled(QConfigDialogController &dialog, int page, bool enabled) override
    {
        calls << QStringLiteral("setViewEnabled %1 %2").arg(page).arg(enabled);
        dialog.enablePage(page, enabled);
    }

    QStringList calls;
};

// Notes the page of every enabled-state change a page receives, in order.
class EnabledChanges : public QObject
{
public:
    explicit EnabledChanges(QConfigDialog *dialog)
        : m_pages{dialog->generalPage(), dialog->devicesPage(),      dialog->mosaicsPage(),
                  dialog->cyclesPage(),  dialog->windowGroupsPage(), dialog->mapsImagePage()}
    {
        for (QWidget *page : m_pages)
            page->installEventFilter(this);
    }

    QList<int> order;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            const int page = m_pages.indexOf(qobject_cast<QWidget *>(watched));
            if (page >= 0)
                order << page;
        }
        return false;
    }

private:
    const QList<QWidget *> m_pages;
};

class DialogWiringTest : public ConfigControllersTest
{
protected:
    // The dialog with every page disabled, so that each enabling shows as an event.
    void openDisabled(IConfigPageWiring *wiring)
    {
        dialog = std::make_unique<QConfigDialog>();
        for (QWidget *page : pages())
            page->setEnabled(false);
        changes = std::make_unique<EnabledChanges>(dialog.get());
        controller = std::make_unique<QConfigDialogController>(dialog.get(), nullptr, &models, wiring);
    }
    QList<QWidget *> pages() const
    {
        return {dialog->generalPage(), dialog->devicesPage(),      dialog->mosaicsPage(),
                dialog->cyclesPage(),  dialog->windowGroupsPage(), dialog->mapsImagePage()};
    }

    std::unique_ptr<EnabledChanges> changes;
};

const QList<int> EnabledInOrder = {QConfigDialog::DevicesPage, QConfigDialog::MosaicsPage, QConfigDialog::CyclesPage,
                                   QConfigDialog::WindowGroupsPage, QConfigDialog::MapsPage};

TEST_F(DialogWiringTest, PagesAreWiredInTheirOrderThenAllButTheGeneralOneEnabled)
{
    RecordingWiring wiring;
    openDisabled(&wiring);
    EXPECT_EQ(wiring.calls, QStringList({"setView 0", "setView 1", "setView 2", "setView 3", "setView 4", "setView 5",
                                         "setViewEnabled 1 1", "setViewEnabled 2 1", "setViewEnabled 3 1",
                                         "setViewEnabled 4 1", "setViewEnabled 5 1"}));
    EXPECT_EQ(changes->order, EnabledInOrder);
    EXPECT_FALSE(dialog->generalPage()->isEnabled()) << "the general page is not touched";

    // The steps reached the real pages: the devices tree and the mosaic list show their proxies.
    EXPECT_EQ(page()->devicesView()->model(), devices().devicesProxyModel());
    EXPECT_EQ(dialog->mosaicsPage()->listView()->model(), controller->mosaicsController().listProxyModel());

    EXPECT_TRUE(controller->ensurePagesEnabled());
    EXPECT_EQ(wiring.calls.size(), 11) << "enabling happens once";
}

TEST_F(DialogWiringTest, WithoutAWiringTheControllerEnablesThePagesInTheSameOrder)
{
    openDisabled(nullptr);
    EXPECT_EQ(changes->order, EnabledInOrder);
    EXPECT_FALSE(dialog->generalPage()->isEnabled());
    EXPECT_EQ(page()->devicesView()->model(), devices().devicesProxyModel());
    EXPECT_EQ(dialog->mosaicsPage()->listView()->model(), controller->mosaicsController().listProxyModel());
}

// Each step reaches its own page and no other.
TEST_F(DialogWiringTest, EachEnablingStepReachesOnlyItsPage)
{
    open();
    for (int page : EnabledInOrder) {
        SCOPED_TRACE(page);
        for (QWidget *w : pages())
            w->setEnabled(true);
        controller->enablePage(page, false);
        for (int other = 0; other < QConfigDialog::PageCount; ++other)
            EXPECT_EQ(pages()[other]->isEnabled(), other != page) << other;
    }
    controller->enablePage(QConfigDialog::GeneralPage, false);
    EXPECT_TRUE(dialog->generalPage()->isEnabled()) << "the general page has no enabling step";
}

} // namespace
