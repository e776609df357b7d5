// The expert preferences table: rows sharing one Property, the read-only key
// column, edits stored as UTF-8, and secrets never shown.
#include "gui/models/QPreferenceModel.h"

#include "support/ModelTesterGuard.h"
#include "support/TkQtConversions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeView>

#include <memory>

namespace
{

// One encoding tag covers both the key and the value. ASCII suits the plain settings; a value with
// bytes above 0x7f needs the encoding those bytes are written in.
QSharedPointer<Property> property(const char *key, const char *value, int encoding = TkCore::String::EncodingAscii)
{
    return QSharedPointer<Property>(new Property(TkCore::String(key, encoding), TkCore::String(value, encoding)));
}

// The table as the general page builds it.
struct PreferenceTable {
    // Both columns exist before the proxy is attached and the headers are named. The guards come
    // last, so they watch the changes made by the tests and not this set-up.
    PreferenceTable()
    {
        model.setColumnCount(2);
        proxy.setSourceModel(&model);
        proxy.setHeaderData(0, Qt::Horizontal, QStringLiteral("Key"));
        proxy.setHeaderData(1, Qt::Horizontal, QStringLiteral("Value"));
        tester = std::make_unique<ModelTesterGuard>(&proxy);
        sourceTester = std::make_unique<ModelTesterGuard>(&model);
    }
    QStringList failures() const { return tester->failures() + sourceTester->failures(); }
    QSharedPointer<Property> add(const QSharedPointer<Property> &p)
    {
        model.appendPropertyRow(new QPreferenceItem(p));
        return p;
    }
    // The cast gives null for an empty cell or an item of another class, and the caller then gets
    // a null pointer it can assert on.
    QSharedPointer<Property> firstItemProperty(int row)
    {
        auto *item = dynamic_cast<QPreferenceItem *>(model.item(row, 0));
        return item ? item->getProperty() : QSharedPointer<Property>();
    }
    QVariant at(int row, int column, int role = Qt::DisplayRole) const
    {
        return proxy.data(proxy.index(row, column), role);
    }

    // Members are destroyed in reverse order: the guards first, then the proxy, then the model
    // beneath them. Keep the model declared first.
    QPreferenceModel model;
    QPreferenceProxyModel proxy;
    std::unique_ptr<ModelTesterGuard> tester;
    std::unique_ptr<ModelTesterGuard> sourceTester;
};

TEST(PreferenceTable, RowsShareOneProperty)
{
    PreferenceTable table;
    const auto p = table.add(property("settings.gui.actions.title.visible", "true"));
    ASSERT_EQ(table.model.rowCount(), 1);
    // The pointers are compared, not the texts: two equal copies would pass a text check, yet an
    // edit made in column 1 would then be missed by the item in column 0.
    for (int c = 0; c < 2; ++c) {
        auto *item = dynamic_cast<QPreferenceItem *>(table.model.item(0, c));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getProperty().data(), p.data());
    }
    EXPECT_EQ(table.at(0, 0).toString(), "settings.gui.actions.title.visible");
    EXPECT_EQ(table.at(0, 1).toString(), "true");
    EXPECT_EQ(table.at(0, 1, Qt::EditRole).toString(), "true");
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(table.at(0, c, Qt::TextAlignmentRole).toInt(), 0x80) << c;
    EXPECT_EQ(table.proxy.headerData(1, Qt::Horizontal).toString(), "Value");

    // This item lives on the stack, so the model must turn it down rather than own it and delete
    // it later. A null item is turned down as well, and the count stays at 1.
    QStandardItem foreign(QStringLiteral("x"));
    table.model.appendPropertyRow(&foreign);
    table.model.appendPropertyRow(nullptr);
    EXPECT_EQ(table.model.rowCount(), 1);
    EXPECT_TRUE(table.failures().isEmpty()) << table.failures().join('\n').toStdString();
}

TEST(PreferenceTable, KeyColumnReadOnlyInTheViewButRenamedByProgram)
{
    PreferenceTable table;
    const auto p = table.add(property("settings.old", "1"));
    EXPECT_FALSE(table.proxy.flags(table.proxy.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(table.proxy.flags(table.proxy.index(0, 1)) & Qt::ItemIsEditable);

    QTreeView view;
    view.setModel(&table.proxy);
    view.show();
    // indexWidget() also returns an editor open on the index, so null below means that edit()
    // opened none.
    view.edit(table.proxy.index(0, 0));
    EXPECT_EQ(view.indexWidget(table.proxy.index(0, 0)), nullptr);

    // setData() is not held back by the flags that the view obeys, so code can still rename a key.
    // The write also changes the key's tag from ASCII to UTF-8.
    EXPECT_TRUE(table.proxy.setData(table.proxy.index(0, 0), QStringLiteral("settings.new")));
    EXPECT_EQ(qStringFromTkString(p->getKey()), "settings.new");
    EXPECT_EQ(p->getKey().encoding(), TkCore::String::EncodingUtf8);
    EXPECT_EQ(table.at(0, 0).toString(), "settings.new");
    EXPECT_TRUE(table.failures().isEmpty());
}

TEST(PreferenceTable, ValueEditedInTheViewIsSeenThroughTheFirstItem)
{
    PreferenceTable table;
    table.add(property("settings.gui.title", "plain"));
    // Filled from the preferences with their own encoding tag.
    const auto latin = table.add(property("settings.gui.place", "Z\xfcrich", TkCore::String::EncodingLatin1));
    // The byte 0xfc is a u with diaeresis in Latin-1 but not valid UTF-8 in front of an "r", so
    // the right text depends on the value's own tag.
    EXPECT_EQ(table.at(1, 1).toString(), QStringLiteral("Z\u00fcrich"));

    QTreeView view;
    view.setModel(&table.proxy);
    view.show();
    const QModelIndex value = table.proxy.index(0, 1);
    view.edit(value);
    auto *edit = qobject_cast<QLineEdit *>(view.indexWidget(value));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "plain");
    // The dash and the last two characters do not exist in Latin-1 or ASCII, so the old tag of the
    // value could not hold this text.
    const QString typed = QStringLiteral("Gr\u00fc\u00dfe \u2013 \u6771\u4eac");
    edit->setText(typed);
    // Commits the text directly through the delegate, so the test needs no key events or focus
    // changes.
    view.itemDelegate()->setModelData(edit, &table.proxy, value);

    const QSharedPointer<Property> first = table.firstItemProperty(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getValueString(), typed);
    EXPECT_EQ(first->getValue().encoding(), TkCore::String::EncodingUtf8);
    EXPECT_EQ(table.at(0, 1).toString(), typed);
    EXPECT_EQ(latin->getValue().encoding(), TkCore::String::EncodingLatin1);
    EXPECT_TRUE(table.failures().isEmpty());
}

TEST(PreferenceTable, SecretsAreNeverShown)
{
    const char *secrets[] = {"settings.database.password",
                             "settings.screencast.ftp.password",
                             "settings.security.password",
                             "settings.security.password.startup",
                             "settings.security.password.preference",
                             "settings.security.password.exit"};
    for (const char *key : secrets) {
        PreferenceTable table;
        const auto set = table.add(property(key, "s3cret"));
        // The same key with no value: the row stays blank instead of masked, so a user can tell an
        // unset secret from a set one.
        const auto empty = table.add(property(key, ""));
        EXPECT_EQ(table.at(0, 0).toString(), key);
        EXPECT_EQ(table.at(0, 1).toString(), "********") << key;
        EXPECT_EQ(table.at(0, 1, Qt::ToolTipRole).toString(), "********") << key;
        // The edit role gives neither the secret nor the mask. If the editor were filled with the
        // mask, committing it untouched would store eight asterisks as the new password.
        EXPECT_TRUE(table.at(0, 1, Qt::EditRole).toString().isEmpty()) << key;
        EXPECT_TRUE(table.at(1, 1).toString().isEmpty()) << key;
        EXPECT_TRUE(table.at(1, 1, Qt::ToolTipRole).toString().isEmpty()) << key;

        // The editor starts empty: leaving it so keeps the secret.
        table.proxy.setData(table.proxy.index(0, 1), QString());
        EXPECT_EQ(qStringFromTkString(set->getValue()), "s3cret") << key;
        EXPECT_EQ(table.at(0, 1).toString(), "********") << key;
        // The mask has a fixed width and does not give away the length: six characters before and
        // three now both show as eight asterisks.
        table.proxy.setData(table.proxy.index(0, 1), QStringLiteral("n3w"));
        EXPECT_EQ(qStringFromTkString(set->getValue()), "n3w") << key;
        EXPECT_EQ(table.at(0, 1).toString(), "********") << key;
        EXPECT_TRUE(table.failures().isEmpty());
    }
    // Neighbours of the secrets are shown as they are.
    PreferenceTable table;
    table.add(property("settings.database.username", "operator"));
    // This key begins with a secret one, yet its value is shown, so a key is matched as a whole
    // and not by its prefix.
    table.add(property("settings.security.password.mode", "7"));
    EXPECT_EQ(table.at(0, 1).toString(), "operator");
    EXPECT_EQ(table.at(1, 1).toString(), "7");
    // For an ordinary key an empty edit is stored; only for a secret does it mean "keep the old
    // value".
    table.proxy.setData(table.proxy.index(0, 1), QString());
    EXPECT_TRUE(table.at(0, 1).toString().isEmpty());
}

} // namespace
