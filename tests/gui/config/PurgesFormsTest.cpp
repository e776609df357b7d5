// What the member-list pages show after a purge: a form whose container lost
// members lists those left, as a form filled again would; a form showing an
// untouched container stays as it is; unsaved edits go, as they always did
// (they may list the deleted item); a row the empty check deleted gives way
// to the list's current row.

#include "MemberPagesFixture.h"

#include "gui/models/QMediaStreamItem.h"
#include "support/QError.h"

#include <QItemSelectionModel>

#include <functional>

namespace
{

using ConfigTest::MemberPagesTest;

class PurgesFormsTest : public MemberPagesTest
{
protected:
    void SetUp() override
    {
        MemberPagesTest::SetUp();
        if (HasFatalFailure())
            return;
        open();
    }

    // One member page with the purge of its kind for a deleted stream.
    struct Page {
        const char *name;
        std::function<QConfigMediaCollectionPage *()> page;
        std::function<void()> cancel;
        std::function<void(int)> purgeStream;
    };
    QList<Page> pages()
    {
        return {
            {"mosaics", [this] { return dialog->mosaicsPage(); },
             [this] { controller->mosaicsController().cancelForm(); },
             [this](int id) {
                 QError error;
                 EXPECT_TRUE(controller->purgeStreamFromMosaics(id, &error));
             }},
            {"cycles", [this] { return dialog->cyclesPage(); }, [this] { controller->cyclesController().cancelForm(); },
             [this](int id) {
                 QError error;
                 EXPECT_TRUE(controller->purgeStreamFromCycles(id, &error));
             }},
            {"window groups", [this] { return dialog->windowGroupsPage(); },
             [this] { controller->windowGroupsController().cancelForm(); },
             [this](int id) {
                 QError error;
                 EXPECT_TRUE(controller->purgeStreamFromWindowGroups(id, &error));
             }},
        };
    }
    static QString textOf(const QSharedPointer<NamedStreamDevice> &stream) { return QMediaStreamItem(stream).text(); }
    static QList<int> selectedMembers(QConfigMediaCollectionPage *page)
    {
        QList<int> rows;
        for (const QModelIndex &index : page->itemView()->selectionModel()->selectedRows(0))
            rows << index.row();
        return rows;
    }
};

// Hall (front and yard video), Tour (front video, Hall) and Wall (front video,
// Tour, Hall, Plan) each lose the front video.
TEST_F(PurgesFormsTest, AShownContainerThatLostAMemberListsTheMembersLeftAsAFormFilledAgainWould)
{
    const QList<std::pair<const char *, QString>> shown = {{"mosaics", QStringLiteral("Hall")},
                                                           {"cycles", QStringLiteral("Tour")},
                                                           {"window groups", QStringLiteral("Wall")}};
    const QList<Page> all = pages();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Page &p = all[i];
        SCOPED_TRACE(p.name);
        ASSERT_NO_FATAL_FAILURE(selectRow(p.page(), shown[i].second));
        const QStringList before = memberTexts(p.page());
        ASSERT_TRUE(before.contains(textOf(frontVideo)));

        p.purgeStream(int(frontVideo->getId()));

        QStringList expected = before;
        expected.removeAll(textOf(frontVideo));
        EXPECT_EQ(memberTexts(p.page()), expected);
        EXPECT_FALSE(p.page()->saveButton()->isEnabled());
        EXPECT_EQ(p.page()->name(), shown[i].second);
        // The form filled again from the container lists the same rows.
        p.cancel();
        EXPECT_EQ(memberTexts(p.page()), expected);
    }
    EXPECT_EQ(hall->getItems().size(), 1);
    EXPECT_EQ(tour->getItems().size(), 1);
    EXPECT_EQ(wall->getItems().size(), 3);
}

// The front bell is a member of nothing: every form is already right, and
// stays as the operator left it, selected member rows included.
TEST_F(PurgesFormsTest, AFormShowingAnUntouchedContainerStaysAsItIs)
{
    const QList<std::pair<const char *, QString>> shown = {{"mosaics", QStringLiteral("Hall")},
                                                           {"cycles", QStringLiteral("Night")},
                                                           {"window groups", QStringLiteral("Wall")}};
    const QList<Page> all = pages();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Page &p = all[i];
        SCOPED_TRACE(p.name);
        ASSERT_NO_FATAL_FAILURE(selectRow(p.page(), shown[i].second));
        const QStringList before = memberTexts(p.page());
        selectMembers(p.page(), {0});

        p.purgeStream(int(frontBell->getId()));

        EXPECT_EQ(memberTexts(p.page()), before);
        EXPECT_EQ(selectedMembers(p.page()), QList<int>{0});
        EXPECT_EQ(p.page()->name(), shown[i].second);
        EXPECT_FALSE(p.page()->saveButton()->isEnabled());
    }
}

// Unsaved edits are dropped by the purge, whichever container the form shows:
// a member appended but not saved may be the deleted stream itself, and a form
// saved with it would refer to a stream that is gone.
TEST_F(PurgesFormsTest, UnsavedEditsGoAndTheFormShowsTheStoredContainer)
{
    struct Case {
        const char *name;
        QString row;
        int purged;
    };
    // Night holds only the yard video: the purge takes nothing from it.
    const QList<Case> cases = {{"container that lost a member", QStringLiteral("Tour"), 1},
                               {"untouched container", QStringLiteral("Night"), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QConfigMediaCollectionPage *cycles = dialog->cyclesPage();
        ASSERT_NO_FATAL_FAILURE(selectRow(cycles, c.row));
        const QStringList stored = memberTexts(cycles);
        ASSERT_NO_FATAL_FAILURE(selectMedia(cycles, {"Front door/" + textOf(frontVideo)}));
        cycles->appendItemsButton()->click();
        cycles->setName(QStringLiteral("Edited"));
        ASSERT_TRUE(cycles->saveButton()->isEnabled());
        ASSERT_EQ(memberTexts(cycles).last(), textOf(frontVideo));

        QError error;
        EXPECT_TRUE(controller->purgeStreamFromCycles(int(frontVideo->getId()), &error));

        QStringList expected = stored;
        for (int i = 0; i < c.purged; ++i)
            expected.removeOne(textOf(frontVideo));
        EXPECT_EQ(memberTexts(cycles), expected);
        EXPECT_FALSE(memberTexts(cycles).contains(textOf(frontVideo)));
        EXPECT_EQ(cycles->name(), c.row);
        EXPECT_FALSE(cycles->saveButton()->isEnabled());
    }
}

} // namespace
