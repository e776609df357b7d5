/*
 * Checks a proxy that lists the accepted leaves of a tree as one flat column, in depth-first
 * order. Most tests build a small LeafTree, attach the proxy, and compare row texts, mappings in
 * both directions and the signals sent. Changes that alter the list of rows arrive as resets,
 * while a text change in a shown row is relayed as a data change. The last test builds random
 * trees and compares the proxy's normal answers with its plain tree walk, for the base class and
 * for a subclass with its own leaf rules.
 */
#include "gui/widgets/QLeafProxyModel.h"

#include "support/ModelTesterGuard.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace
{

// A → (B → x, y), z
struct LeafTree {
    QStandardItemModel model;
    // Once appended, the items belong to the model, so these pointers dangle after their row is
    // removed or the model is cleared.
    QStandardItem *a = new QStandardItem(QStringLiteral("A"));
    QStandardItem *b = new QStandardItem(QStringLiteral("B"));
    QStandardItem *x = new QStandardItem(QStringLiteral("x"));
    QStandardItem *y = new QStandardItem(QStringLiteral("y"));
    QStandardItem *z = new QStandardItem(QStringLiteral("z"));

    LeafTree()
    {
        b->appendRow(x);
        b->appendRow(y);
        a->appendRow(b);
        a->appendRow(z);
        model.appendRow(a);
    }
};

// Reads top-level rows only, which is enough because the proxy is flat.
QStringList rowTexts(const QAbstractItemModel &proxy)
{
    QStringList out;
    for (int row = 0; row < proxy.rowCount(); ++row)
        out << proxy.index(row, 0).data().toString();
    return out;
}

// Ignoring case matters where a small-letter pattern must match the inner nodes "A" and "B".
QRegularExpression filter(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// Rejects the leaves flagged under the user role, and takes an item flagged as
// a folder for no leaf even without children.
class FlaggedLeafProxy : public QLeafProxyModel
{
protected:
    bool isLeaf(const QModelIndex &index) const override
    {
        // Asked before the base class, because a folder without children would otherwise pass as a
        // leaf.
        if (index.data(Qt::UserRole + 1).toBool())
            return false;
        return QLeafProxyModel::isLeaf(index);
    }
    bool acceptsLeaf(const QModelIndex &index) const override
    {
        // The leaf test comes first and runs through the override above, so flagged folders drop
        // out before the user flag and the text filter are looked at.
        return isLeaf(index) && !index.data(Qt::UserRole).toBool() && filterAcceptsLeaf(index);
    }
};

TEST(LeafProxy, ListsAcceptedLeavesInDepthFirstOrderAndMapsBothWays)
{
    LeafTree tree;
    QLeafProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&tree.model);
    EXPECT_EQ(rowTexts(proxy), (QStringList{"x", "y", "z"}));

    proxy.setFilterRegExp(filter(QStringLiteral("^[xz]$")));
    EXPECT_EQ(rowTexts(proxy), (QStringList{"x", "z"}));
    // With y hidden, z moves up from row 2 to row 1; both mappings must count accepted leaves
    // only.
    EXPECT_EQ(proxy.mapToSource(proxy.index(1, 0)), tree.z->index());
    EXPECT_EQ(proxy.mapFromSource(tree.z->index()).row(), 1);
    EXPECT_EQ(proxy.mapFromSource(tree.x->index()).row(), 0);
    // Not shown: a rejected leaf, an inner node.
    EXPECT_FALSE(proxy.mapFromSource(tree.y->index()).isValid());
    EXPECT_FALSE(proxy.mapFromSource(tree.b->index()).isValid());
    EXPECT_FALSE(proxy.index(2, 0).isValid());
    // The proxy has a single column, so column 1 does not exist even in a shown row.
    EXPECT_FALSE(proxy.index(0, 1).isValid());
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 0);
    EXPECT_FALSE(proxy.hasChildren(proxy.index(0, 0)));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(LeafProxy, FilterNeverListsInnerNodesAndAlwaysListsLeavesWithoutText)
{
    LeafTree tree;
    // Two kinds of missing text: an empty string, and an item whose text was never set.
    auto *empty = new QStandardItem(QString());
    auto *null = new QStandardItem;
    tree.a->appendRow(empty);
    tree.a->appendRow(null);
    QLeafProxyModel proxy;
    proxy.setSourceModel(&tree.model);
    EXPECT_EQ(proxy.rowCount(), 5);

    // "A" and "B" name inner nodes only.
    proxy.setFilterRegExp(filter(QStringLiteral("[ab]")));
    // x, y and z do not match and are hidden, so only the two leaves without text remain, in
    // source order.
    ASSERT_EQ(proxy.rowCount(), 2);
    EXPECT_EQ(proxy.mapToSource(proxy.index(0, 0)), empty->index());
    EXPECT_EQ(proxy.mapToSource(proxy.index(1, 0)), null->index());

    // An empty pattern lifts the filter and brings back all five leaves.
    proxy.setFilterRegExp(QRegularExpression());
    EXPECT_EQ(proxy.rowCount(), 5);
}

TEST(LeafProxy, FilterChangesAndSourceRowChangesResetTheProxy)
{
    LeafTree tree;
    QLeafProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&tree.model);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);

    proxy.setFilterRegExp(filter(QStringLiteral("x")));
    EXPECT_EQ(resets.count(), 1);
    proxy.setFilterRegExp(QRegularExpression());
    tree.b->appendRow(new QStandardItem(QStringLiteral("w")));
    // Setting the filter, lifting it and appending a row make one reset each.
    EXPECT_EQ(resets.count(), 3);
    // The new leaf is the last child of B, so it comes before z, which follows B in the tree.
    EXPECT_EQ(rowTexts(proxy), (QStringList{"x", "y", "w", "z"}));
    // Row 0 of A is B, so x, y and w go with it in a single reset. The pointers b, x and y must
    // not be used from here on.
    tree.a->removeRow(0);
    EXPECT_EQ(resets.count(), 4);
    EXPECT_EQ(rowTexts(proxy), (QStringList{"z"}));
    // Row changes in the source never show up as insertions or removals here, only as resets.
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(LeafProxy, ReplacedSourceNoLongerReachesTheProxy)
{
    LeafTree first;
    LeafTree second;
    QLeafProxyModel proxy;
    proxy.setSourceModel(&first.model);
    proxy.setSourceModel(&second.model);
    // The spies start after the second setSourceModel, so anything they record from the first
    // model would be a leftover connection.
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    first.x->setText(QStringLiteral("x2"));
    first.model.clear();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    // Shows that the spies do work and that the new source is connected.
    second.x->setText(QStringLiteral("x2"));
    EXPECT_EQ(changes.count(), 1);
}

TEST(LeafProxy, DataChangesAreRelayedForShownRowsOnly)
{
    LeafTree tree;
    QLeafProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&tree.model);
    // Not anchored at the end, so that renamed texts such as "z2" and "x3" still pass.
    proxy.setFilterRegExp(filter(QStringLiteral("^[xz]")));
    ASSERT_EQ(proxy.rowCount(), 2);
    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);

    tree.z->setText(QStringLiteral("z2"));
    ASSERT_EQ(changes.count(), 1);
    // z is row 1 because the hidden y does not count.
    EXPECT_EQ(changes.at(0).at(0).toModelIndex(), proxy.index(1, 0));
    EXPECT_EQ(changes.at(0).at(1).toModelIndex(), proxy.index(1, 0));

    // Hidden before and after: nothing to tell.
    tree.y->setText(QStringLiteral("y2"));
    // y2 still fails the filter and B is an inner node, so neither has a row to report.
    tree.b->setText(QStringLiteral("B2"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(resets.count(), 0);

    // Now passing the filter: a row appears, which only a reset can say.
    tree.y->setText(QStringLiteral("x3"));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rowTexts(proxy), (QStringList{"x", "x3", "z2"}));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(LeafProxy, SourceSortingReachesViewsAsAReset)
{
    QStandardItemModel model;
    // Top-level items without children are leaves themselves.
    for (const char *text : {"c", "a", "b"})
        model.appendRow(new QStandardItem(QString::fromLatin1(text)));
    QLeafProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    ASSERT_EQ(rowTexts(proxy), (QStringList{"c", "a", "b"}));
    QSignalSpy aboutToReset(&proxy, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    model.sort(0);
    // The layout change must become one complete pair of reset signals, as views rely on the first
    // to drop their old indexes.
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rowTexts(proxy), (QStringList{"a", "b", "c"}));
    // The mapping has to follow the new order too, not only the texts.
    EXPECT_EQ(proxy.mapFromSource(model.index(0, 0)).row(), 0);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(LeafProxy, SubclassRulesChangeCountingAndMapping)
{
    LeafTree tree;
    tree.x->setData(true, Qt::UserRole);
    auto *folder = new QStandardItem(QStringLiteral("empty folder"));
    folder->setData(true, Qt::UserRole + 1);
    // Placed between B and z, so that z would slip to row 2 if the folder were counted.
    tree.a->insertRow(1, folder);
    FlaggedLeafProxy proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&tree.model);
    EXPECT_EQ(rowTexts(proxy), (QStringList{"y", "z"}));
    EXPECT_EQ(proxy.mapFromSource(tree.z->index()).row(), 1);
    EXPECT_FALSE(proxy.mapFromSource(tree.x->index()).isValid());
    EXPECT_FALSE(proxy.mapFromSource(folder->index()).isValid());

    // The same rows and mappings must come out without the leaf table, overrides included.
    proxy.setLeafTableEnabled(false);
    EXPECT_EQ(rowTexts(proxy), (QStringList{"y", "z"}));
    EXPECT_EQ(proxy.mapFromSource(tree.z->index()).row(), 1);
    EXPECT_EQ(proxy.mapToSource(proxy.index(1, 0)), tree.z->index());
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(LeafProxy, WithoutSourceThereAreNoRows)
{
    QLeafProxyModel proxy;
    EXPECT_EQ(proxy.rowCount(), 0);
    // The column count stays at one without a source, unlike the row count.
    EXPECT_EQ(proxy.columnCount(), 1);
    // The index asked for is itself invalid, as there is no row 0, and maps to an invalid one.
    EXPECT_FALSE(proxy.mapToSource(proxy.index(0, 0)).isValid());
    QStandardItemModel model;
    EXPECT_FALSE(proxy.mapFromSource(model.index(0, 0)).isValid());
}

// Adds zero to four children per call, so an empty tree is possible too. The counter is passed by
// reference through the whole recursion and caps the tree at 400 items.
void addRandomChildren(QStandardItem *parent, QRandomGenerator &random, int depth, int &made)
{
    const int children = int(random.bounded(5));
    for (int i = 0; i < children && made < 400; ++i) {
        auto *item = new QStandardItem;
        // One item in eight gets an empty text, to cover the rule that such leaves pass any
        // filter.
        const int pick = int(random.bounded(8));
        if (pick == 0)
            item->setText(QString());
        else
            item->setText(QString::fromLatin1("%1%2").arg(QChar(u'a' + random.bounded(4))).arg(random.bounded(100)));
        // The two flags are drawn for inner nodes as well as leaves; FlaggedLeafProxy reads them,
        // the plain proxy does not.
        item->setData(random.bounded(5) == 0, Qt::UserRole);
        item->setData(random.bounded(7) == 0, Qt::UserRole + 1);
        ++made;
        // Depth runs from 0 to 5, so a tree has at most six levels. About one item in three tries
        // to get children, and may still end up with none.
        if (depth < 5 && random.bounded(3) == 0)
            addRandomChildren(item, random, depth + 1, made);
        parent->appendRow(item);
    }
}

// Takes the plain walk as the reference for the proxy's normal answers. A failed ASSERT leaves
// only this function, so the caller goes on with its next check.
template <typename Proxy> void expectTableMatchesWalk(Proxy &proxy, QStandardItemModel &model, int seed)
{
    // Every source index, shown or not, maps as the walk says.
    QList<QModelIndex> all;
    // A std::function, so that the lambda can call itself by name.
    std::function<void(const QModelIndex &)> collect = [&](const QModelIndex &node) {
        for (int row = 0; row < model.rowCount(node); ++row) {
            const QModelIndex child = model.index(row, 0, node);
            all << child;
            collect(child);
        }
    };
    collect(QModelIndex());
    const int rows = proxy.walkRowCount();
    // Checked first, because the loop below asks both sides for the same row numbers.
    ASSERT_EQ(proxy.rowCount(), rows) << "seed " << seed;
    for (int row = 0; row < rows; ++row)
        ASSERT_EQ(proxy.mapToSource(proxy.index(row, 0)), proxy.walkMapToSource(row)) << "seed " << seed;
    // A source index that is not shown maps to an invalid index, whose row is -1, so the walk must
    // answer -1 for it as well.
    for (const QModelIndex &index : all)
        ASSERT_EQ(proxy.mapFromSource(index).row(), proxy.walkMapFromSource(index)) << "seed " << seed;
}

TEST(LeafProxy, LeafTableGivesTheWalksAnswersOnRandomTrees)
{
    for (int seed = 1; seed <= 40; ++seed) {
        // Seeded by the loop counter, so a failing tree can be rebuilt from the seed in the
        // message.
        QRandomGenerator random{quint32(seed)};
        QStandardItemModel model;
        int made = 0;
        addRandomChildren(model.invisibleRootItem(), random, 0, made);
        const QString patterns[] = {QString(), QStringLiteral("a"), QStringLiteral("^[bc]\\d$"), QStringLiteral("7"),
                                    QStringLiteral("zz")};
        // Draws 0 to 4, one for each pattern. The first hides nothing, while "zz" matches no
        // generated text and leaves only leaves without text.
        const QRegularExpression chosen = filter(patterns[random.bounded(5)]);
        QLeafProxyModel plain;
        plain.setSourceModel(&model);
        plain.setFilterRegExp(chosen);
        expectTableMatchesWalk(plain, model, seed);
        // Runs on the same tree with the same filter, so the overridden rules are the only
        // difference.
        FlaggedLeafProxy flagged;
        flagged.setSourceModel(&model);
        flagged.setFilterRegExp(chosen);
        expectTableMatchesWalk(flagged, model, seed);
    }
}

} // namespace
