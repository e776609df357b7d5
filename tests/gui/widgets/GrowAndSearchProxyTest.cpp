/*
 * Checks two proxy models against small item trees: one shows the top-level source rows as a flat
 * table whose columns all stem from source column 0, the other filters a tree but keeps relatives
 * of matching rows. The first group of tests fills a source with fillTree, attaches the proxy and
 * compares index mappings and the signals sent as the source changes. The second group flattens
 * the filtered tree with shownTexts and compares texts. Where a ModelTesterGuard is used, it is
 * attached before the source is set, so that it watches the proxy from the start, and its failures
 * are read last.
 */
#include "gui/widgets/QDynamicSearchProxyModel.h"
#include "gui/widgets/QGrowDimensionProxyModel.h"

#include "support/ModelTesterGuard.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>

namespace
{

// Widens the proxy, which has a single column by default, so that several proxy cells share one
// source cell.
class ThreeColumnProxy : public QGrowDimensionProxyModel
{
public:
    // A valid parent gets no columns, in line with rows that have no children.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Column 0 keeps the source text and the others append their number, so the row "a" reads
        // "a", "a/1", "a/2".
        if (role == Qt::DisplayRole && index.column() > 0)
            return QStringLiteral("%1/%2")
                .arg(QGrowDimensionProxyModel::data(index, role).toString())
                .arg(index.column());
        return QGrowDimensionProxyModel::data(index, role);
    }
};

// The texts start unsorted, and each row gets one child so that the flat proxy has something to
// hide. The model owns the items once they are appended.
void fillTree(QStandardItemModel &model)
{
    for (const char *text : {"c", "a", "b"}) {
        auto *item = new QStandardItem(QString::fromLatin1(text));
        item->appendRow(new QStandardItem(QStringLiteral("child of ") + QString::fromLatin1(text)));
        model.appendRow(item);
    }
}

TEST(GrowProxy, EveryColumnMapsToSourceColumnZeroOfItsRow)
{
    QStandardItemModel model;
    fillTree(model);
    ThreeColumnProxy proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    ASSERT_EQ(proxy.rowCount(), 3);
    ASSERT_EQ(proxy.columnCount(), 3);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(proxy.mapToSource(proxy.index(1, column)), model.index(1, 0));
    EXPECT_EQ(proxy.index(1, 2).data().toString(), QStringLiteral("a/2"));
    EXPECT_EQ(proxy.mapFromSource(model.index(2, 0)), proxy.index(2, 0));
    // Takes a source index and answers with a proxy index: source row 2 in a three-column proxy
    // gives (2, 2).
    EXPECT_EQ(proxy.lastColumnIndex(model.index(2, 0)), proxy.index(2, 2));
    EXPECT_FALSE(proxy.lastColumnIndex(QModelIndex()).isValid());
    // One past the last row, then one past the last column.
    EXPECT_FALSE(proxy.index(3, 0).isValid());
    EXPECT_FALSE(proxy.index(0, 3).isValid());
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(GrowProxy, ARowHasNoChildrenEvenWhenItsSourceRowHas)
{
    QStandardItemModel model;
    fillTree(model);
    QGrowDimensionProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    // Row 0 is "c", whose source item does have a child; every question about children must still
    // be answered with none.
    const QModelIndex row = proxy.index(0, 0);
    EXPECT_EQ(proxy.rowCount(row), 0);
    EXPECT_EQ(proxy.columnCount(row), 0);
    EXPECT_FALSE(proxy.hasChildren(row));
    EXPECT_FALSE(proxy.index(0, 0, row).isValid());
    EXPECT_EQ(proxy.rowCount(), 3);
    EXPECT_EQ(proxy.columnCount(), 1);
    EXPECT_TRUE(proxy.hasChildren());
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(GrowProxy, WithoutSourceThereAreNoRowsOrColumns)
{
    QGrowDimensionProxyModel proxy;
    EXPECT_EQ(proxy.rowCount(), 0);
    // Without a source even the default single column disappears.
    EXPECT_EQ(proxy.columnCount(), 0);
    EXPECT_FALSE(proxy.index(0, 0).isValid());
    EXPECT_FALSE(proxy.hasChildren());
}

TEST(GrowProxy, SourceDataChangeRepaintsEveryColumnOfTheRow)
{
    QStandardItemModel model;
    fillTree(model);
    ThreeColumnProxy proxy;
    proxy.setSourceModel(&model);
    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    // One source cell changes, but all three proxy cells are built from it, so a single signal has
    // to span (1, 0) to (1, 2). A narrower range would leave columns 1 and 2 stale in a view.
    model.item(1)->setText(QStringLiteral("a2"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex(), proxy.index(1, 0));
    EXPECT_EQ(changes.at(0).at(1).toModelIndex(), proxy.index(1, 2));
}

// Top-level rows come and go as row changes (views keep their selection);
// a reordering resets.
TEST(GrowProxy, RowChangesAreForwardedLayoutChangesResetAndOldSourcesAreCut)
{
    QStandardItemModel model;
    fillTree(model);
    QGrowDimensionProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    // The spies start after setSourceModel, so attaching the source does not count.
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
    model.appendRow(new QStandardItem(QStringLiteral("d")));
    // Takes "c" away together with its child, which leaves a, b, d.
    model.removeRow(0);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    // Rows below the top level are not shown: nothing to tell.
    model.item(0)->appendRow(new QStandardItem(QStringLiteral("child")));
    EXPECT_EQ(inserted.count(), 1);
    // The remaining rows already stand in sorted order, so the reset answers the layout signal
    // itself and not a visible move.
    model.sort(0);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("a"));
    EXPECT_EQ(proxy.index(2, 0).data().toString(), QStringLiteral("d"));

    QStandardItemModel other;
    proxy.setSourceModel(&other);
    // Counted after the switch, since changing the source may itself reset the proxy. Edits to the
    // old model must add nothing to it.
    const int before = resets.count();
    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    model.item(0)->setText(QStringLiteral("changed"));
    model.clear();
    EXPECT_EQ(resets.count(), before);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

// R1 "match" → c1 → g1; R2 → c2; R3 → c3 "match"; R4 "match" → c4 "match" → g4
struct SearchTree {
    QStandardItemModel model;
    // Returns the new item so that calls can be nested: the result of the inner call is the parent
    // for the next level. A null parent means top level.
    QStandardItem *add(QStandardItem *parent, const QString &text)
    {
        auto *item = new QStandardItem(text);
        (parent ? parent : model.invisibleRootItem())->appendRow(item);
        return item;
    }
    SearchTree()
    {
        QStandardItem *r1 = add(nullptr, QStringLiteral("match R1"));
        add(add(r1, QStringLiteral("c1")), QStringLiteral("g1"));
        add(add(nullptr, QStringLiteral("R2")), QStringLiteral("c2"));
        add(add(nullptr, QStringLiteral("R3")), QStringLiteral("match c3"));
        add(add(add(nullptr, QStringLiteral("match R4")), QStringLiteral("match c4")), QStringLiteral("g4"));
    }
};

// Lists column 0 in preorder, each text followed by its whole subtree; the recursion ends at rows
// without children.
QStringList shownTexts(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList out;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        out << index.data().toString();
        out << shownTexts(model, index);
    }
    return out;
}

// Accepts a row whose source item is flagged under the user role before asking the base class. Row
// and parent are source coordinates, hence the lookup through sourceModel().
class FlaggedSearchProxy : public QDynamicSearchProxyModel
{
protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (sourceModel()->index(row, 0, parent).data(Qt::UserRole).toBool())
            return true;
        return QDynamicSearchProxyModel::filterAcceptsRow(row, parent);
    }
};

TEST(DynamicSearchProxy, KeepsRowsWithMatchingDescendantsOrParents)
{
    SearchTree tree;
    QDynamicSearchProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&tree.model);
    // With Qt's own recursive filtering off, a parent such as R3 can be kept only by the proxy's
    // row test.
    proxy.setRecursiveFilteringEnabled(false);
    proxy.setFilterRegularExpression(
        QRegularExpression(QStringLiteral("MATCH"), QRegularExpression::CaseInsensitiveOption));
    // c1 stays because its parent R1 matches, but g1 goes because c1 itself does not. R3 stays for
    // its child, g4 for its parent c4, and nothing in the R2 branch matches.
    EXPECT_EQ(shownTexts(proxy), (QStringList{"match R1", "c1", "R3", "match c3", "match R4", "match c4", "g4"}));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(DynamicSearchProxy, SubclassRowTestTakesPartInTheDescendantTest)
{
    SearchTree tree;
    // Neither R2 nor c2 contains "match", so R2 can appear only if the search through descendants
    // calls the overridden row test for c2.
    tree.model.item(1)->child(0)->setData(true, Qt::UserRole); // c2
    FlaggedSearchProxy proxy;
    proxy.setSourceModel(&tree.model);
    proxy.setFilterRegularExpression(QRegularExpression(QStringLiteral("match")));
    EXPECT_TRUE(shownTexts(proxy).contains(QStringLiteral("R2")));
    EXPECT_TRUE(shownTexts(proxy).contains(QStringLiteral("c2")));
}

} // namespace
