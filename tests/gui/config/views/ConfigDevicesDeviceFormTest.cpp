// The device form: its rows per form type, the rebuilds that keep the cached
// widgets, and which edits mark the form modified.

#include "ConfigDevicesTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ConfigDevicesTest;

namespace
{

// The captions that one form type must show, from top to bottom, in the general box and in the
// connection widget.
struct DeviceRowsCase {
    int formType;
    QStringList general;
    QStringList connection;
};

const QStringList GeneralTyped = {"Type:", "Product:", "Id:", "Name:"};
const QStringList GeneralPlain = {"Id:", "Name:"};
const QStringList ConnectionCommon = {"IP Address:", "Protocol:", "Username:", "Password:"};

// Most types share one of two general lists and the common connection list. Type 1 adds an icon
// and the loopback rows between the protocol and the user name, and type 3 replaces the whole
// connection part by a single URL row.
const DeviceRowsCase DeviceRowsCases[] = {
    {0, GeneralPlain, ConnectionCommon},
    {1,
     {"Id:", "Name:", "Icon:"},
     {"IP Address:", "Protocol:", "Loopback Address:", "Loopback protocol:", "Username:", "Password:"}},
    {2, GeneralTyped, ConnectionCommon},
    {3, GeneralPlain, {"URL:"}},
    {4, GeneralTyped, ConnectionCommon},
    {5, GeneralTyped, ConnectionCommon},
    {6, GeneralTyped, ConnectionCommon},
    {7, GeneralPlain, ConnectionCommon},
    {8, GeneralPlain, ConnectionCommon},
    {9, GeneralPlain, ConnectionCommon},
};

// The widget that stands in each row, by caption.
QString fieldNameOf(const QString &caption)
{
    // Maps a caption to the object name of the field beside it. A caption that is not listed gives
    // an empty name, which matches no real field, so a new row must be entered here as well.
    static const QHash<QString, QString> names = {
        {"Type:", "deviceTypeCombo"},
        {"Product:", "deviceProductCombo"},
        {"Id:", "deviceIdLabel"},
        {"Name:", "deviceNameEdit"},
        {"Icon:", "deviceIconCombo"},
        {"IP Address:", "deviceAddressEdit"},
        {"Protocol:", "deviceProtocolWidget"},
        {"Loopback Address:", "loopbackAddressEdit"},
        {"Loopback protocol:", "loopbackProtocolWidget"},
        {"Username:", "deviceUserEdit"},
        {"Password:", "devicePasswordEdit"},
        {"URL:", "deviceUrlEdit"},
    };
    return names.value(caption);
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class ConfigDevicesDeviceForm : public PageTest
{
};

TEST_F(ConfigDevicesDeviceForm, RowsFollowTheFormTypeInOrderWithTheirWidgetsShown)
{
    // The Id label and the name edit are left out because every form type has a row for them.
    const QStringList allGeneral = {"deviceTypeCombo", "deviceProductCombo", "deviceIconCombo"};
    const QStringList allConnection = {"deviceAddressEdit",      "deviceProtocolWidget", "loopbackAddressEdit",
                                       "loopbackProtocolWidget", "deviceUserEdit",       "devicePasswordEdit",
                                       "deviceUrlEdit"};
    // Twice round, so that every type is also built over every other.
    for (int round = 0; round < 2; ++round) {
        // All types are built on the same page, one over the other. The second round starts with
        // type 0 on top of type 9, so widgets hidden or shown by a later type are tested in the
        // earlier ones too.
        for (const DeviceRowsCase &c : DeviceRowsCases) {
            SCOPED_TRACE(c.formType);
            rebuild(c.formType);
            const auto general = rowsOf("deviceGeneralBox");
            const auto connection = rowsOf("deviceConnectionWidget");
            EXPECT_EQ(captionsOf(general), c.general);
            EXPECT_EQ(captionsOf(connection), c.connection);
            EXPECT_TRUE(allVisible(general));
            EXPECT_TRUE(allVisible(connection));
            // Derives the fields from the captions, in the same order. For type 3 that is
            // deviceIdLabel, deviceNameEdit, deviceUrlEdit, so a right caption beside a wrong
            // widget fails.
            QStringList expectedFields;
            for (const QString &caption : c.general + c.connection)
                expectedFields << fieldNameOf(caption);
            EXPECT_EQ(fieldsOf(general) + fieldsOf(connection), expectedFields);
            // The widgets without a row are hidden; the category combo never has one.
            for (const QString &name : allGeneral + allConnection) {
                // isHidden() asks about the widget's own state. A widget that is merely invisible
                // because its parent is not shown does not pass, so the rebuild must have hidden
                // it explicitly.
                if (!expectedFields.contains(name))
                    EXPECT_TRUE(child(name.toLatin1().constData())->isHidden()) << name.toStdString();
            }
            auto *category = child<QComboBox>("deviceCategoryCombo");
            EXPECT_TRUE(category->isHidden());
            // indexOf() returns -1 for a widget that is not in the layout, so the category combo
            // must be outside it and not just hidden in a row.
            EXPECT_LT(child("deviceGeneralBox")->layout()->indexOf(category), 0);
            EXPECT_EQ(child("deviceConnectionWidget")->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
            EXPECT_NE(child("deviceGeneralBox")->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
            EXPECT_TRUE(strayLabels(child("deviceGeneralBox")).isEmpty());
            EXPECT_TRUE(strayLabels(child("deviceConnectionWidget")).isEmpty());
        }
    }
}

TEST_F(ConfigDevicesDeviceForm, ProtocolWidgetsHoldTheirComboAndPortEdit)
{
    // Of the listed types, type 1 alone has both the protocol and the loopback protocol row.
    rebuild(1);
    for (const auto &[widgetName, comboName, portName] :
         {std::tuple{"deviceProtocolWidget", "deviceProtocolCombo", "devicePortEdit"},
          std::tuple{"loopbackProtocolWidget", "loopbackProtocolCombo", "loopbackPortEdit"}}) {
        SCOPED_TRACE(widgetName);
        QWidget *widget = child(widgetName);
        auto *combo = child<QComboBox>(comboName);
        auto *port = child<QLineEdit>(portName);
        EXPECT_EQ(combo->parentWidget(), widget);
        EXPECT_EQ(port->parentWidget(), widget);
        EXPECT_EQ(widget->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        // The combo comes first and the port edit second within the shared row.
        EXPECT_EQ(widget->layout()->indexOf(combo), 0);
        EXPECT_EQ(widget->layout()->indexOf(port), 1);
        ASSERT_EQ(combo->count(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString expected = i == 0 ? QStringLiteral("http") : QStringLiteral("https");
            EXPECT_EQ(combo->itemText(i), expected);
            // The item data repeats the text, so code may read either one and get "http" or
            // "https".
            EXPECT_EQ(combo->itemData(i), QVariant(expected));
            EXPECT_TRUE(combo->itemIcon(i).isNull());
        }
        EXPECT_EQ(port->validator(), nullptr);
    }
    EXPECT_EQ(page->deviceProtocolCombo(), child<QComboBox>("deviceProtocolCombo"));
    EXPECT_EQ(page->loopbackProtocolCombo(), child<QComboBox>("loopbackProtocolCombo"));
}

TEST_F(ConfigDevicesDeviceForm, RebuildsKeepTheCachedWidgetsWithTheirValuesAndConnections)
{
    rebuild(1);
    // QPointers turn null if a rebuild deletes the widget, so a widget that was made anew under
    // the same object name cannot pass for the cached one.
    QPointer<QLineEdit> name = child<QLineEdit>("deviceNameEdit");
    QPointer<QLabel> idCaption = child<QLabel>("deviceIdCaptionLabel");
    QPointer<QWidget> protocol = child("deviceProtocolWidget");
    QTest::keyClicks(name, QStringLiteral("Hall"));
    // Typing has marked the form modified. The mark is taken away so that the check after the
    // rebuilds shows whether they set it themselves.
    page->setFormModified(false);

    // The captions made for the server's rows go with its layout.
    QList<QPointer<QLabel>> captions;
    for (const char *container : {"deviceGeneralBox", "deviceConnectionWidget"}) {
        auto *form = qobject_cast<QFormLayout *>(child(container)->layout());
        for (int row = 0; row < form->rowCount(); ++row) {
            auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            // The caption of the Id row is cached like the fields and outlives the layout, so it
            // is kept out of the list of captions that must go.
            if (label != idCaption)
                captions << label;
        }
    }
    // Type 1 has three general and six connection rows. Without the Id caption, 8 of the 9 remain.
    ASSERT_EQ(captions.size(), 8);

    // Changes to the form with the fewest rows. The captions must be gone when rebuild() returns,
    // or they would pile up with each change of type.
    rebuild(3);
    for (const QPointer<QLabel> &caption : captions)
        EXPECT_TRUE(caption.isNull()) << "a caption outlived its layout";
    // Goes there and back through other types and ends on type 1, where the test began.
    rebuild(1);
    rebuild(2);
    rebuild(1);

    ASSERT_FALSE(name.isNull());
    ASSERT_FALSE(protocol.isNull());
    ASSERT_FALSE(idCaption.isNull());
    EXPECT_EQ(child<QLineEdit>("deviceNameEdit"), name.data());
    // The typed text is still there because the widget is reused, and nothing has to be copied
    // from one form to the next.
    EXPECT_EQ(name->text(), QStringLiteral("Hall"));
    EXPECT_EQ(formRows(child("deviceGeneralBox"))[0].field, child("deviceIdLabel"));
    auto *form = qobject_cast<QFormLayout *>(child("deviceGeneralBox")->layout());
    EXPECT_EQ(form->itemAt(0, QFormLayout::LabelRole)->widget(), idCaption.data());
    EXPECT_FALSE(modified());
    // Typing again proves that the edit is still connected, and connected to this form: the mark
    // is set and the page returns the joined text.
    QTest::keyClicks(name, QStringLiteral(" B"));
    EXPECT_TRUE(modified());
    EXPECT_EQ(page->deviceName(), QStringLiteral("Hall B"));
}

TEST_F(ConfigDevicesDeviceForm, EditsMarkTheFormModifiedButTheTypeComboDoesNot)
{
    // Two entries are needed because setCurrentIndex(1) must be a real change; a combo sends no
    // signal for an index it already has.
    for (const char *name : {"deviceTypeCombo", "deviceProductCombo", "deviceIconCombo", "deviceCategoryCombo"})
        fillCombo(child<QComboBox>(name), {{"first", 1}, {"second", 2}});
    rebuild(2);
    // Filling the combos may already count as an edit, so the mark is cleared before the first
    // check.
    page->setFormModified(false);
    ASSERT_FALSE(modified());

    // Choosing a type does not by itself count as an edit, unlike the choices in the other combos
    // below.
    child<QComboBox>("deviceTypeCombo")->setCurrentIndex(1);
    EXPECT_FALSE(modified()) << "the type combo alone";

    // Form type 2 has no row for the icon, the category or the loopback protocol. Their
    // connections must work all the same, since the widgets exist whether or not they are shown.
    const std::vector<std::pair<const char *, std::function<void()>>> edits = {
        {"product", [&] { child<QComboBox>("deviceProductCombo")->setCurrentIndex(1); }},
        {"icon", [&] { child<QComboBox>("deviceIconCombo")->setCurrentIndex(1); }},
        {"category", [&] { child<QComboBox>("deviceCategoryCombo")->setCurrentIndex(1); }},
        {"protocol", [&] { child<QComboBox>("deviceProtocolCombo")->setCurrentIndex(1); }},
        {"loopback protocol", [&] { child<QComboBox>("loopbackProtocolCombo")->setCurrentIndex(1); }},
        {"download check", [&] { child<QCheckBox>("downloadDeviceInfosCheck")->click(); }},
    };
    for (const auto &[what, edit] : edits) {
        SCOPED_TRACE(what);
        // Cleared before each edit, or the mark left by the previous one would hide a missing
        // connection.
        page->setFormModified(false);
        edit();
        EXPECT_TRUE(modified());
        // Updating the device informations is not offered while the form holds edits.
        EXPECT_FALSE(page->updateDeviceInfosButton()->isEnabled());
    }
    for (const char *name : {"deviceNameEdit", "deviceAddressEdit", "devicePortEdit", "loopbackAddressEdit",
                             "loopbackPortEdit", "deviceUserEdit", "devicePasswordEdit", "deviceUrlEdit"}) {
        SCOPED_TRACE(name);
        page->setFormModified(false);
        // The key goes straight to the named edit, so the URL and loopback edits can be typed into
        // although this form type does not show them.
        QTest::keyClicks(child<QLineEdit>(name), QStringLiteral("7"));
        EXPECT_TRUE(modified());
    }
}

TEST_F(ConfigDevicesDeviceForm, PasswordShowsBullets)
{
    auto *password = child<QLineEdit>("devicePasswordEdit");
    page->setDevicePassword(QStringLiteral("secret"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // displayText() is what the edit draws. It must not contain the password, while the accessor
    // below still returns the real text.
    EXPECT_FALSE(password->displayText().contains(QStringLiteral("secret")));
    EXPECT_EQ(page->devicePassword(), QStringLiteral("secret"));
}

TEST_F(ConfigDevicesDeviceForm, LayoutOfTheFormAndItsActions)
{
    auto *box = child<QGroupBox>("deviceFormBox");
    auto *general = child<QGroupBox>("deviceGeneralBox");
    EXPECT_EQ(general->title(), QStringLiteral("General"));
    EXPECT_EQ(general->parentWidget(), box);
    auto *connection = child<QGroupBox>("deviceConnectionBox");
    EXPECT_EQ(connection->title(), QStringLiteral("Connection"));
    EXPECT_EQ(child("deviceConnectionWidget")->parentWidget(), connection);
    EXPECT_EQ(page->deviceConnectionTestButton()->text(), QStringLiteral("Connection test"));
    auto *configuration = child<QGroupBox>("deviceConfigurationBox");
    EXPECT_EQ(configuration->title(), QStringLiteral("Configuration"));
    auto *download = child<QCheckBox>("downloadDeviceInfosCheck");
    EXPECT_EQ(download->text(), QStringLiteral("Downloads device informations"));
    EXPECT_FALSE(download->isChecked());
    // Compared as a whole, so selecting with the mouse must be the one interaction that is
    // allowed.
    EXPECT_EQ(child<QLabel>("deviceIdLabel")->textInteractionFlags(), Qt::TextSelectableByMouse);

    auto *actions = child<QGroupBox>("deviceActionsBox");
    EXPECT_EQ(actions->title(), QStringLiteral("Actions"));
    EXPECT_EQ(actions->parentWidget(), child("deviceActionsWidget"));
    // The order of this list must match both the texts in the next one and the order in the
    // layout.
    const QList<QPushButton *> buttons = {page->viewMosaicsButton(), page->updateDeviceInfosButton(),
                                          page->addStreamButton(), page->devicePropertiesButton()};
    const QStringList texts = {"View mosaics", "Update device informations", "Add a new stream", "Device properties"};
    for (int i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->text(), texts[i]);
        // After the stretch, in this order.
        EXPECT_EQ(actions->layout()->indexOf(buttons[i]), i + 1);
    }
}

} // namespace
