// The joystick form (stack page 4: name, joystick found on the computer and
// hot keys) and the program form (stack page 7) of the devices page.

#include "gui/config/views/QConfigDevices.h"

#include "gui/config/views/QConfigDevicesPrivate.h"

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

// Returns a layout without a parent, which the caller must install on a widget. The edit goes back
// through the reference, so the caller's member points to it after the first build.
QFormLayout *nameLayout(const QString &caption, QLineEdit *&member, QWidget *parent, const char *name)
{
    auto *layout = new QFormLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    // Only a null member leads to a new edit. On a rebuild the same edit moves into the new layout
    // and keeps its text and its signal connections.
    if (!member)
        member = named(new QLineEdit(parent), name);
    // A reused edit may have been hidden explicitly; show() clears that, so it appears again with
    // the form.
    member->show();
    layout->addRow(caption, member);
    return layout;
}

// The view must already exist, as it is used without a null test. It is shown again here for the
// same reason as the edit in nameLayout().
QVBoxLayout *viewLayout(QTreeView *view)
{
    auto *layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    view->show();
    layout->addWidget(view);
    return layout;
}

QTreeView *makeListView(QWidget *parent, const char *name)
{
    auto *view = named(new QTreeView(parent), name);
    // The models are shown as flat lists, so the rows need no space at the left for a tree level.
    view->setIndentation(0);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVisible(true);
    return view;
}

} // namespace

// Builds the page from the outside in: each group box is made and stored first, then its build
// method fills it. The caller receives the form already parented to m_formStack.
QWidget *QConfigDevices::createJoystickForm()
{
    // The build methods take a non-null member as a widget to reuse. Without this reset, a second
    // call would put the widgets of an earlier form into the new one.
    m_joystickNameEdit = nullptr;
    m_joystickListView = nullptr;
    m_updateJoystickListButton = nullptr;
    m_joystickHotKeysView = nullptr;

    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);
    m_joystickFormBox = named(new QGroupBox(form), "joystickFormBox");
    formLayout->addWidget(m_joystickFormBox);
    // The stretch takes the spare height, so the box stays at the top of the page.
    formLayout->addStretch(1);
    auto *boxLayout = new QVBoxLayout(m_joystickFormBox);

    // The member must be set before the next line, since buildJoystickGeneralLayout() hands it to
    // dismantleLayout().
    m_joystickGeneralBox = named(new QGroupBox(tr("General"), m_joystickFormBox), "joystickGeneralBox");
    m_joystickGeneralBox->setLayout(buildJoystickGeneralLayout(FormJoystick, m_joystickGeneralBox));
    boxLayout->addWidget(m_joystickGeneralBox);

    auto *selectColumn = new QVBoxLayout();
    m_joystickSelectBox = named(new QGroupBox(tr("Select a joystick"), m_joystickFormBox), "joystickSelectBox");
    m_joystickSelectBox->setLayout(buildJoystickSelectLayout(FormJoystick, m_joystickSelectBox));
    selectColumn->addWidget(m_joystickSelectBox);
    auto *selectButtons = new QHBoxLayout();
    selectButtons->addStretch();
    m_updateJoystickListButton =
        named(new QPushButton(tr("Update joystick list"), m_joystickFormBox), "updateJoystickListButton");
    selectButtons->addWidget(m_updateJoystickListButton);
    selectColumn->addLayout(selectButtons);
    boxLayout->addLayout(selectColumn);

    auto *hotKeysColumn = new QVBoxLayout();
    m_joystickHotKeysBox = named(new QGroupBox(tr("Hot keys configuration"), m_joystickFormBox), "joystickHotKeysBox");
    m_joystickHotKeysBox->setLayout(buildJoystickHotKeysLayout(FormJoystick, m_joystickHotKeysBox));
    hotKeysColumn->addWidget(m_joystickHotKeysBox);
    auto *hotKeyButtons = new QHBoxLayout();
    hotKeyButtons->addStretch();
    m_addHotKeyButton = named(new QPushButton(tr("Add"), m_joystickFormBox), "addHotKeyButton");
    m_removeHotKeyButton = named(new QPushButton(tr("Remove"), m_joystickFormBox), "removeHotKeyButton");
    // Both buttons start disabled and stay so until setAddHotKeyEnabled() or
    // setRemoveHotKeyEnabled() switches them on.
    m_addHotKeyButton->setEnabled(false);
    m_removeHotKeyButton->setEnabled(false);
    hotKeyButtons->addWidget(m_addHotKeyButton);
    hotKeyButtons->addWidget(m_removeHotKeyButton);
    hotKeysColumn->addLayout(hotKeyButtons);
    boxLayout->addLayout(hotKeysColumn);

    // This has to follow the build of the general box, which makes the edit. textChanged also
    // fires for setText(), so setJoystickName() with a new text reaches notifyFormChanged() just
    // as typing does.
    connect(m_joystickNameEdit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);
    return form;
}

QWidget *QConfigDevices::createProgramForm()
{
    // Null makes buildProgramGeneralLayout() create a new edit for this form.
    m_programNameEdit = nullptr;
    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);
    m_programFormBox = named(new QGroupBox(form), "programFormBox");
    formLayout->addWidget(m_programFormBox);
    auto *boxLayout = new QVBoxLayout(m_programFormBox);
    m_programGeneralBox = named(new QGroupBox(tr("General"), m_programFormBox), "programGeneralBox");
    m_programGeneralBox->setLayout(buildProgramGeneralLayout(FormProgram, m_programGeneralBox));
    boxLayout->addWidget(m_programGeneralBox);
    return form;
}

QLayout *QConfigDevices::buildJoystickGeneralLayout(int /*formType*/, QWidget *parent)
{
    // On the first build the edit in this list is still null, because nameLayout() makes it only
    // afterwards.
    dismantleLayout(m_joystickGeneralBox, {m_joystickNameEdit});
    return nameLayout(tr("Name:"), m_joystickNameEdit, parent, "joystickNameEdit");
}

QLayout *QConfigDevices::buildJoystickSelectLayout(int /*formType*/, QWidget *parent)
{
    // The old layout is taken apart before the view is placed in a new one; a widget accepts a new
    // layout only when it has none.
    dismantleLayout(m_joystickSelectBox, {m_joystickListView});
    if (!m_joystickListView)
        m_joystickListView = makeListView(parent, "joystickListView");
    return viewLayout(m_joystickListView);
}

QLayout *QConfigDevices::buildJoystickHotKeysLayout(int /*formType*/, QWidget *parent)
{
    dismantleLayout(m_joystickHotKeysBox, {m_joystickHotKeysView});
    // These settings belong to the view, so they are made once and last through later builds.
    if (!m_joystickHotKeysView) {
        m_joystickHotKeysView = makeListView(parent, "joystickHotKeysView");
        // A click selects one cell instead of the whole row, which is the default of a tree view.
        m_joystickHotKeysView->setSelectionBehavior(QAbstractItemView::SelectItems);
        // No user action such as a double click or a key press opens an item editor.
        m_joystickHotKeysView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_joystickHotKeysView->setAlternatingRowColors(true);
    }
    return viewLayout(m_joystickHotKeysView);
}

QLayout *QConfigDevices::buildProgramGeneralLayout(int /*formType*/, QWidget *parent)
{
    // The form type is ignored: the program form has one layout, with the name as its only row.
    dismantleLayout(m_programGeneralBox, {m_programNameEdit});
    return nameLayout(tr("Name:"), m_programNameEdit, parent, "programNameEdit");
}
