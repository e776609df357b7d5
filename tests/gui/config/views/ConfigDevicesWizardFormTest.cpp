// The add-device wizard: its choices, their ids and form types, the texts,
// and the service list that only the update choice shows.

#include "ConfigDevicesTestSupport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

using namespace ConfigDevicesTest;

namespace
{

// One radio button of the wizard: its object name, the text it shows and the form type the page
// reports while it is checked.
struct Choice {
    const char *name;
    QString text;
    int formType;
};

// The position in this list is the button's id, so the order must match the page. Form types do
// not follow it: id 3 stands for form type 5 and id 4 for 3, while ids 7 and 8 both stand for 8.
const QList<Choice> &choices()
{
    // Built on first use and then shared. The server entry repeats the organisation name that
    // SetUp() sets before it creates the page.
    static const QList<Choice> list = {
        {"serverRadio", QStringLiteral("Server Talvenor Test"), 1},
        {"cameraRadio", QStringLiteral("Camera (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)"),
         2},
        {"videoEncoderRadio", QStringLiteral("Video encoder (Axis, Hikvision, Dahua...)"), 4},
        {"streamCaptureRadio", QStringLiteral("Miscellaneous (Stream Capture)"), 5},
        {"genericStreamRadio", QStringLiteral("Generic stream (HTTP, RTSP)"), 3},
        {"speakerRadio", QStringLiteral("Speaker (Axis)"), 6},
        {"joystickRadio", QStringLiteral("Joystick"), 7},
        {"importDevicesRadio", QStringLiteral("Import devices from customer center"), 8},
        {"updateImportedDevicesRadio", QStringLiteral("Update imported devices"), 8},
    };
    return list;
}

class ConfigDevicesWizardForm : public PageTest
{
protected:
    // Reaches the group through one of its buttons. EXPECT_NE does not stop the test, so a caller
    // can still receive null after the failure is recorded.
    QButtonGroup *group() const
    {
        auto *group = child<QRadioButton>("serverRadio")->group();
        EXPECT_NE(group, nullptr);
        return group;
    }
    // Counts over both boxes, so a result of 1 also proves that the boxes exclude each other.
    int checkedCount() const
    {
        int count = 0;
        for (const Choice &c : choices())
            count += child<QRadioButton>(c.name)->isChecked() ? 1 : 0;
        return count;
    }
    // Gives the page three services in two columns. The model owns the appended items, but the
    // page receives only its address, so the caller must keep the model alive while it uses the
    // view.
    void fillServices(QStandardItemModel &model)
    {
        model.setColumnCount(2);
        for (int row = 0; row < 3; ++row)
            model.appendRow({new QStandardItem(QStringLiteral("service %1").arg(row)), new QStandardItem("x")});
        page->setImportedServicesModel(&model);
    }
};

TEST_F(ConfigDevicesWizardForm, FreshPageHasTheServerChoiceWithTheOrganisationName)
{
    auto *server = child<QRadioButton>("serverRadio");
    // The name is the one PageTest sets before constructing the page; set later, it could not have
    // reached the constructor.
    EXPECT_EQ(server->text(), QStringLiteral("Server Talvenor Test"));
    EXPECT_TRUE(server->isChecked());
    EXPECT_EQ(page->chosenFormType(), 1);
    EXPECT_TRUE(child("updateImportedDevicesRadio")->isHidden());
    EXPECT_TRUE(page->importedServicesView()->isHidden());
    EXPECT_TRUE(page->removeServiceButton()->isHidden());
    EXPECT_EQ(page->currentPage(), 0);
}

TEST_F(ConfigDevicesWizardForm, IdsFollowTheLayoutWhileFormTypesDoNot)
{
    QButtonGroup *buttons = group();
    // An assertion, because the loops below rely on nine buttons with ids 0 to 8.
    ASSERT_EQ(buttons->buttons().size(), 9);
    EXPECT_TRUE(buttons->exclusive());
    for (int id = 0; id < choices().size(); ++id) {
        const Choice &c = choices()[id];
        SCOPED_TRACE(c.name);
        auto *radio = child<QRadioButton>(c.name);
        EXPECT_EQ(buttons->id(radio), id);
        EXPECT_EQ(radio->text(), c.text);
        // Each click must also uncheck the choice of the pass before, as the count below confirms.
        radio->click();
        EXPECT_EQ(page->chosenFormType(), c.formType);
        // Radio buttons exclude each other by themselves only within one parent; across two boxes
        // it takes the shared button group.
        EXPECT_EQ(checkedCount(), 1) << "one choice across both boxes";
    }
    // Layout order: the seven kinds in the first box, the two imports in the second.
    auto *addBox = child<QGroupBox>("addDeviceBox");
    auto *importBox = child<QGroupBox>("importDevicesBox");
    EXPECT_EQ(addBox->title(), QStringLiteral("Add a device"));
    EXPECT_EQ(importBox->title(), QStringLiteral("Import devices"));
    for (int id = 0; id < 9; ++id) {
        QGroupBox *box = id < 7 ? addBox : importBox;
        // Index 0 of each box holds the explanatory label, hence the + 1. Id 6 is item 7 of the
        // first box, id 7 is item 1 of the second and id 8 is item 2.
        EXPECT_EQ(box->layout()->indexOf(child(choices()[id].name)), id < 7 ? id + 1 : id - 7 + 1);
    }
}

TEST_F(ConfigDevicesWizardForm, ExplanatoryTextsJoinTheirHalvesWithTwoLineBreaks)
{
    // Takes the first layout item of a box, which must be a label that wraps its words.
    const auto textOf = [&](const char *box) {
        auto *layout = child<QGroupBox>(box)->layout();
        auto *label = qobject_cast<QLabel *>(layout->itemAt(0)->widget());
        EXPECT_NE(label, nullptr);
        // The expectation before it does not stop on null, so the pointer is tested again here and
        // in the return.
        EXPECT_TRUE(label && label->wordWrap());
        return label ? label->text() : QString();
    };
    EXPECT_EQ(textOf("addDeviceBox"),
              QStringLiteral("This form allows you to create a device and configure its streams. If you want to edit "
                             "a device, please select it in the list on the left.\r\n\r\nNow, select the type of "
                             "device you want to add:"));
    EXPECT_EQ(textOf("importDevicesBox"),
              QStringLiteral("This form allows you to import a servers list directly from your online service. You "
                             "can edit a previous servers list too.\r\n\r\nNow, select place from which you want to "
                             "import devices:"));
}

TEST_F(ConfigDevicesWizardForm, ClickDeliversTheIdAndOnlyTheUpdateChoiceShowsTheServices)
{
    QStandardItemModel model;
    fillServices(model);
    page->setUpdateImportedDevicesVisible(true);
    EXPECT_FALSE(child("updateImportedDevicesRadio")->isHidden());
    QTreeView *view = page->importedServicesView();
    EXPECT_EQ(view->indentation(), 0);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);

    // idClicked comes from clicks only, not from buttons checked by code.
    QSignalSpy clicked(group(), &QButtonGroup::idClicked);
    // Id 8 is entered from 0 and from 7, and left for 0, 3 and 1. Id 7 matters most: it has form
    // type 8 as well but must not show the services, so the form type alone cannot decide it.
    const int order[] = {8, 0, 8, 3, 7, 8, 1};
    for (int id : order) {
        SCOPED_TRACE(id);
        // The operator had selected another service meanwhile.
        view->selectionModel()->select(model.index(2, 1), QItemSelectionModel::ClearAndSelect);
        child<QRadioButton>(choices()[id].name)->click();
        // takeFirst() also removes the entry, so each pass reads the signal of its own click.
        EXPECT_EQ(clicked.takeFirst().at(0).toInt(), id);
        const bool update = id == 8;
        EXPECT_EQ(!view->isHidden(), update);
        EXPECT_EQ(!page->removeServiceButton()->isHidden(), update);
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        if (update) {
            // One row in two columns gives two indexes. Had the click added row 0 to the selection
            // made above instead of replacing it, there would be three.
            ASSERT_EQ(selected.size(), 2) << "row 0 as a whole row";
            for (const QModelIndex &index : selected)
                EXPECT_EQ(index.row(), 0);
        } else {
            // The index selected just before the click must be gone: leaving the update choice
            // clears the selection as well as hiding the list.
            EXPECT_TRUE(selected.isEmpty());
        }
    }
    EXPECT_EQ(page->removeServiceButton()->text(), QStringLiteral("Remove"));
}

TEST_F(ConfigDevicesWizardForm, UpdateChoiceWithoutServicesOrModelSelectsNothing)
{
    page->setUpdateImportedDevicesVisible(true);
    // No model has been set at this point, so the page has no row 0 to select, yet the list must
    // still appear.
    child<QRadioButton>("updateImportedDevicesRadio")->click();
    EXPECT_FALSE(page->importedServicesView()->isHidden());
    QStandardItemModel empty;
    page->setImportedServicesModel(&empty);
    // Goes to another choice and back, so that the update choice is taken anew with the empty
    // model in place.
    child<QRadioButton>("cameraRadio")->click();
    child<QRadioButton>("updateImportedDevicesRadio")->click();
    EXPECT_TRUE(page->importedServicesView()->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(ConfigDevicesWizardForm, CheckImportDevicesUnchecksTheOthers)
{
    page->checkImportDevices();
    EXPECT_TRUE(child<QRadioButton>("importDevicesRadio")->isChecked());
    // The server choice was checked on the fresh page, so checking the import from code must have
    // unchecked it.
    EXPECT_EQ(checkedCount(), 1);
    // The update choice reports 8 too, so this value alone would not tell the two imports apart;
    // the check on the radio button does.
    EXPECT_EQ(page->chosenFormType(), 8);
}

} // namespace
