// The service form (stack page 5: the connection to the online service and
// the import settings) and the imported-server form (stack page 6: the
// servers imported from it) of the devices page.

#include "gui/config/views/QConfigDevices.h"

#include "gui/config/views/QConfigDevicesPrivate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ConfigDevicesDetail;

namespace
{

// A row whose widget is cached: made on first use, shown and added each build.
template <typename W>
W *cachedRow(QFormLayout *layout, const QString &caption, W *&member, QWidget *parent, const char *name)
{
    // The member is a reference, so the new widget is stored in the page's own field. A later
    // build finds it set and reuses it with its content and connections.
    if (!member)
        member = named(new W(parent), name);
    // A reused widget may have been hidden explicitly, and would then stay invisible in its new
    // row.
    member->show();
    layout->addRow(caption, member);
    return member;
}

// Adds a cached row whose characters are masked. The masking is set only when the edit is made, so
// a later change of the echo mode survives a rebuild.
QLineEdit *passwordRow(QFormLayout *layout, const QString &caption, QLineEdit *&member, QWidget *parent,
                       const char *name)
{
    // This must be read before cachedRow(), which sets the member and so removes the only sign
    // that the edit is new.
    const bool made = member == nullptr;
    cachedRow(layout, caption, member, parent, name);
    if (made)
        member->setEchoMode(QLineEdit::Password);
    return member;
}

QFormLayout *marginlessFormLayout()
{
    // These layouts sit in a plain widget inside a group box whose own layout already has margins;
    // a second set would indent the rows.
    auto *layout = new QFormLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// In both boxes the rows sit in a widget of their own. The build methods can thus replace the rows
// without touching what stands beside them, such as the button for the connection test.
QWidget *QConfigDevices::createServiceForm()
{
    // The build methods create a widget only where the member is null. A pointer left from an
    // earlier form would be reused and moved into this one.
    m_serviceHostEdit = m_servicePortEdit = m_serviceUserEdit = m_servicePasswordEdit = nullptr;
    m_importedDeviceUserEdit = m_importedDevicePasswordEdit = nullptr;
    m_replaceCredentialsCheck = nullptr;

    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);
    m_serviceFormBox = named(new QGroupBox(form), "serviceFormBox");
    formLayout->addWidget(m_serviceFormBox);
    auto *boxLayout = new QVBoxLayout(m_serviceFormBox);

    m_serviceConnectionBox = named(new QGroupBox(tr("Connection"), m_serviceFormBox), "serviceConnectionBox");
    auto *connectionLayout = new QVBoxLayout(m_serviceConnectionBox);
    m_serviceConnectionWidget = named(new QWidget(m_serviceConnectionBox), "serviceConnectionWidget");
    // The container is both the parent of the new edits and the widget whose old layout is taken
    // apart, so it must be stored in its member before this call.
    m_serviceConnectionWidget->setLayout(buildServiceConnectionLayout(FormService, m_serviceConnectionWidget));
    connectionLayout->addWidget(m_serviceConnectionWidget);
    auto *testRow = new QHBoxLayout();
    testRow->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free width and pushes the button to the end of the row.
    testRow->addStretch(1);
    m_serviceConnectionTestButton =
        named(new QPushButton(tr("Connection test"), m_serviceConnectionBox), "serviceConnectionTestButton");
    testRow->addWidget(m_serviceConnectionTestButton);
    connectionLayout->addLayout(testRow);
    boxLayout->addWidget(m_serviceConnectionBox);

    // No member keeps this box; its parent owns it and deletes it with the form.
    auto *settingsBox = named(new QGroupBox(tr("Import settings"), m_serviceFormBox), "importSettingsBox");
    auto *settingsLayout = new QVBoxLayout(settingsBox);
    m_importSettingsWidget = named(new QWidget(settingsBox), "importSettingsWidget");
    m_importSettingsWidget->setLayout(buildServiceImportSettingsLayout(FormService, m_importSettingsWidget));
    settingsLayout->addWidget(m_importSettingsWidget);
    boxLayout->addWidget(settingsBox);
    // The spare height goes below the two boxes, which keeps them together at the top.
    boxLayout->addStretch(1);
    return form;
}

// The edits are connected here and not in the build methods. A rebuild reuses the same edits, so
// connecting there would report one edit several times.
QWidget *QConfigDevices::createImportedServerForm()
{
    // The loop at the end connects these five edits, so both build calls must have replaced the
    // nulls by then.
    m_serverNameEdit = nullptr;
    m_serverAddressEdit = m_serverPortEdit = m_serverUserEdit = m_serverPasswordEdit = nullptr;

    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);
    m_serverFormBox = named(new QGroupBox(form), "serverFormBox");
    formLayout->addWidget(m_serverFormBox);
    auto *boxLayout = new QVBoxLayout(m_serverFormBox);

    m_importedDevicesBox = named(new QGroupBox(tr("Imported devices"), m_serverFormBox), "importedDevicesBox");
    auto *devicesLayout = new QVBoxLayout(m_importedDevicesBox);
    // The page is only the first parent: adding the view to devicesLayout below makes it a child
    // of m_importedDevicesBox.
    m_importedDevicesView = named(new QTreeView(this), "importedDevicesView");
    m_importedDevicesView->setIndentation(0);
    m_importedDevicesView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_importedDevicesView->setVisible(true);
    m_importedDevicesView->setToolTip(tr(""));
    devicesLayout->addWidget(m_importedDevicesView);
    boxLayout->addWidget(m_importedDevicesBox);

    m_serverGeneralBox = named(new QGroupBox(tr("General"), m_serverFormBox), "serverGeneralBox");
    // m_serverGeneralBox is set one line earlier because the build method passes it to
    // dismantleLayout().
    m_serverGeneralBox->setLayout(buildServerGeneralLayout(FormServer, m_serverGeneralBox));
    boxLayout->addWidget(m_serverGeneralBox);

    auto *connectionBox = named(new QGroupBox(tr("Connection"), m_serverFormBox), "serverConnectionBox");
    auto *connectionLayout = new QVBoxLayout(connectionBox);
    m_serverConnectionWidget = named(new QWidget(connectionBox), "serverConnectionWidget");
    m_serverConnectionWidget->setLayout(buildServerConnectionLayout(FormServer, m_serverConnectionWidget));
    connectionLayout->addWidget(m_serverConnectionWidget);
    auto *testRow = new QHBoxLayout();
    testRow->addStretch();
    m_serverConnectionTestButton =
        named(new QPushButton(tr("Connection test"), connectionBox), "serverConnectionTestButton");
    testRow->addWidget(m_serverConnectionTestButton);
    connectionLayout->addLayout(testRow);
    boxLayout->addWidget(connectionBox);

    // Only the operator's own edits: the controller's writes report no textEdited.
    for (QLineEdit *edit :
         {m_serverNameEdit, m_serverAddressEdit, m_serverPortEdit, m_serverUserEdit, m_serverPasswordEdit})
        connect(edit, &QLineEdit::textEdited, this, &QConfigDevices::notifyFormChanged);
    return form;
}

QLayout *QConfigDevices::buildServiceConnectionLayout(int /*formType*/, QWidget *parent)
{
    // On the first build the container has no layout and the four edits are null. On a rebuild the
    // old layout must be gone before the caller installs the new one, since setLayout() refuses a
    // second layout.
    dismantleLayout(m_serviceConnectionWidget,
                    {m_serviceHostEdit, m_servicePortEdit, m_serviceUserEdit, m_servicePasswordEdit});
    auto *layout = marginlessFormLayout();
    cachedRow(layout, tr("Hostname:"), m_serviceHostEdit, parent, "serviceHostEdit");
    cachedRow(layout, tr("Port:"), m_servicePortEdit, parent, "servicePortEdit");
    cachedRow(layout, tr("User:"), m_serviceUserEdit, parent, "serviceUserEdit");
    passwordRow(layout, tr("Password:"), m_servicePasswordEdit, parent, "servicePasswordEdit");
    return layout;
}

QLayout *QConfigDevices::buildServiceImportSettingsLayout(int /*formType*/, QWidget *parent)
{
    // The list names each widget that the rows below reuse, so a row added there with a cached
    // widget needs an entry here too.
    dismantleLayout(m_importSettingsWidget,
                    {m_importedDeviceUserEdit, m_importedDevicePasswordEdit, m_replaceCredentialsCheck});
    auto *layout = marginlessFormLayout();
    cachedRow(layout, tr("Imported device User:"), m_importedDeviceUserEdit, parent, "importedDeviceUserEdit");
    passwordRow(layout, tr("Imported device password:"), m_importedDevicePasswordEdit, parent,
                "importedDevicePasswordEdit");
    // The row's caption names the setting, and the check box itself has no text.
    cachedRow(layout, tr("Replace existing credentials:"), m_replaceCredentialsCheck, parent,
              "replaceCredentialsCheck");
    return layout;
}

// The form type is ignored here and in the other build methods of these two forms, as each has a
// single layout.
QLayout *QConfigDevices::buildServerGeneralLayout(int /*formType*/, QWidget *parent)
{
    dismantleLayout(m_serverGeneralBox, {m_serverNameEdit});
    // This layout is set on the group box itself and not on an inner widget, so it keeps the
    // default margins.
    auto *layout = new QFormLayout();
    cachedRow(layout, tr("Name:"), m_serverNameEdit, parent, "serverNameEdit");
    return layout;
}

QLayout *QConfigDevices::buildServerConnectionLayout(int /*formType*/, QWidget *parent)
{
    // The reused edits keep what was typed in them and their connections to notifyFormChanged().
    dismantleLayout(m_serverConnectionWidget,
                    {m_serverAddressEdit, m_serverPortEdit, m_serverUserEdit, m_serverPasswordEdit});
    auto *layout = marginlessFormLayout();
    cachedRow(layout, tr("IP Address:"), m_serverAddressEdit, parent, "serverAddressEdit");
    cachedRow(layout, tr("Port:"), m_serverPortEdit, parent, "serverPortEdit");
    cachedRow(layout, tr("Username:"), m_serverUserEdit, parent, "serverUserEdit");
    passwordRow(layout, tr("Password:"), m_serverPasswordEdit, parent, "serverPasswordEdit");
    return layout;
}
