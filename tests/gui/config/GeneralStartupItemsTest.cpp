// The start-up item list of the general page: which media items it lists and
// in what order, how a stored item selects its row and the current row gives
// the stored item, and how the delegate draws the rows in the open popup.
#include "ConfigControllersFixture.h"

#include "gui/config/MediaItemDelegate.h"
#include "gui/config/QConfigGeneralController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "model/MosaicMedia.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace ConfigTest
{
namespace
{

using Entry = QMediaItemsIdentifierEntry;

struct Row {
    QString text;
    QString marker;
    int type;
    int id;
    bool operator==(const Row &other) const
    {
        return text == other.text && marker == other.marker && type == other.type && id == other.id;
    }
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << '{' << row.text.toStdString() << ", " << row.marker.toStdString() << ", " << row.type << ", " << row.id
         << '}';
}

class GeneralStartupItems : public ConfigControllersTest
{
protected:
    // The dialog with its general page, the combo given the delegate and the
    // controller's list as the page controller's set-up does.
    void openPage()
    {
        open();
        combo = dialog->generalPage()->startupViewItemCombo();
        combo->setItemDelegate(new MediaItemDelegate(combo));
        general().fillStartupItemModel();
        combo->setModel(general().startupItemModel());
    }

    QConfigGeneralController &general() { return controller->generalController(); }

    // A category header, a mosaic, and a device with two video streams, one
    // audio stream, one IO port and a program.
    void fillMedia()
    {
        models.getMediaModel()->appendRow(new QMediaStreamItem(QStringLiteral("Cameras")));
        auto mosaic = MosaicMedia::create();
        mosaic->setId(3);
        mosaic->setName(QStringLiteral("Lobby"));
        GUIModelController::appendMosaic(models.getMediaModel(), mosaic);
        auto hall = makeDevice(5, 2, kActiCamera, QStringLiteral("Hall"));
        addStream(hall, 11, QStringLiteral("Hall main"))->setType(NamedStreamDevice::TypeVideo);
        addStream(hall, 12, QStringLiteral("Hall mic"))->setType(NamedStreamDevice::TypeAudio);
        addStream(hall, 13, QStringLiteral("Hall sub"))->setType(NamedStreamDevice::TypeVideo);
        addStream(hall, 14, QStringLiteral("Hall bell"))->setType(NamedStreamDevice::TypeIOPort);
        auto program = NamedProgramDevice::create(hall);
        program->setId(21);
        program->setName(QStringLiteral("Hall tour"));
        hall->addProgram(program);
        append(hall);
    }

    QList<Row> rows() const
    {
        QList<Row> out;
        QStandardItemModel *list = controller->generalController().startupItemModel();
        for (int row = 0; row < list->rowCount(); ++row) {
            const auto *item = static_cast<const QMediaStreamItem *>(list->item(row));
            const Entry entry = item->getIdentifierEntry();
            out << Row{item->text(), item->data(MediaItemDelegate::MarkerRole).toString(), entry.type, entry.id};
        }
        return out;
    }

    static QMediaItemsIdentifier identifier(std::initializer_list<Entry> entries)
    {
        QMediaItemsIdentifier out;
        for (const Entry &entry : entries)
            out.addItem(entry.id, entry.type);
        return out;
    }

    QComboBox *combo = nullptr;
};

const QString Parent = QStringLiteral("parent");
const QString Child = QStringLiteral("child");

TEST_F(GeneralStartupItems, ListsTopLevelItemsAndTheVideoStreamsOfDevicesWithoutCategories)
{
    fillMedia();
    openPage();
    const QList<Row> expected = {
        {QStringLiteral("Lobby"), Parent, Entry::TypeMosaic, 3},
        // A device row shows its brand after its name.
        {QStringLiteral("Hall (ACTi)"), Parent, Entry::TypeDevice, 5},
        {QStringLiteral("Hall main"), Child, Entry::TypeStream, 11},
        {QStringLiteral("Hall sub"), Child, Entry::TypeStream, 13},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(combo->count(), 4);

    // A rebuild follows the media list: nothing doubled, a removed item gone.
    general().fillStartupItemModel();
    EXPECT_EQ(rows(), expected);
    models.getMediaModel()->removeRow(1);
    general().fillStartupItemModel();
    EXPECT_EQ(rows(), expected.mid(1));
}

TEST_F(GeneralStartupItems, SwitchingToTheGeneralPageRebuildsTheList)
{
    openPage();
    EXPECT_TRUE(rows().isEmpty());
    fillMedia();
    dialog->pageStack()->setCurrentIndex(QConfigDialog::DevicesPage);
    dialog->pageStack()->setCurrentIndex(QConfigDialog::GeneralPage);
    EXPECT_EQ(rows().size(), 4);
}

// Fault: coming back to the general page refilled the list, which put the
// combo on its first row and lit Save up; a save then stored that row.
TEST_F(GeneralStartupItems, ComingBackToTheGeneralPageKeepsTheItemAndTheFormAsTheyWere)
{
    fillMedia();
    open();
    combo = dialog->generalPage()->startupViewItemCombo();
    QPushButton *save = dialog->generalPage()->saveButton();
    const QMediaItemsIdentifier sub = identifier({Entry(Entry::TypeStream, 13)});
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "a changed form" : "a clean form");
        general().selectStartupItem(sub);
        dialog->generalPage()->setFormModified(modified);
        ASSERT_EQ(combo->currentText(), QStringLiteral("Hall sub"));
        dialog->pageStack()->setCurrentIndex(QConfigDialog::DevicesPage);
        dialog->pageStack()->setCurrentIndex(QConfigDialog::GeneralPage);
        EXPECT_EQ(rows().size(), 4) << "the list was refilled";
        EXPECT_EQ(combo->currentText(), QStringLiteral("Hall sub"));
        EXPECT_EQ(general().getSelectedStartupItem(), sub);
        EXPECT_EQ(save->isEnabled(), modified);
    }
}

TEST_F(GeneralStartupItems, AStoredItemSelectsTheRowOfItsFirstItemOrLeavesTheRowAsItWas)
{
    fillMedia();
    openPage();
    const int previous = 3;
    struct Case {
        const char *name;
        QMediaItemsIdentifier stored;
        int row;
    };
    const Case cases[] = {
        {"a device", identifier({Entry(Entry::TypeDevice, 5)}), 1},
        {"a mosaic", identifier({Entry(Entry::TypeMosaic, 3)}), 0},
        {"a stream", identifier({Entry(Entry::TypeStream, 11)}), 2},
        {"several items: the first one's row", identifier({Entry(Entry::TypeStream, 11), Entry(Entry::TypeMosaic, 3)}),
         2},
        {"the first item missing, the second listed",
         identifier({Entry(Entry::TypeDevice, 99), Entry(Entry::TypeMosaic, 3)}), previous},
        {"an item that no longer exists", identifier({Entry(Entry::TypeDevice, 99)}), previous},
        {"the id of a listed item under another kind", identifier({Entry(Entry::TypeMosaic, 5)}), previous},
        {"an audio stream, never listed", identifier({Entry(Entry::TypeStream, 12)}), previous},
        {"nothing stored", QMediaItemsIdentifier(), previous},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        combo->setCurrentIndex(previous);
        general().selectStartupItem(c.stored);
        EXPECT_EQ(combo->currentIndex(), c.row);
    }
}

TEST_F(GeneralStartupItems, TheCurrentRowGivesTheStoredItemAndNoRowGivesNothing)
{
    fillMedia();
    openPage();
    const QList<Row> listed = rows();
    for (int row = 0; row < listed.size(); ++row) {
        SCOPED_TRACE(row);
        combo->setCurrentIndex(row);
        const QMediaItemsIdentifier selected = general().getSelectedStartupItem();
        EXPECT_EQ(selected, identifier({Entry(listed[row].type, listed[row].id)}));
        // What is stored selects the same row again.
        combo->setCurrentIndex(-1);
        general().selectStartupItem(QMediaItemsIdentifier::fromString(selected.toString()));
        EXPECT_EQ(combo->currentIndex(), row);
    }
    combo->setCurrentIndex(-1);
    EXPECT_TRUE(general().getSelectedStartupItem().isEmpty());
    EXPECT_TRUE(general().getSelectedStartupItem().toString().isEmpty());
}

// The first column of a row, from its left edge, that differs from the row's
// background (read at its right end, where no text reaches); -1 when none.
int firstInk(const QImage &image, const QRect &rect)
{
    const int y0 = std::max(rect.top(), 0);
    const int y1 = std::min(rect.bottom(), image.height() - 1);
    const QRgb background = image.pixel(std::min(rect.right(), image.width() - 1) - 1, (y0 + y1) / 2);
    for (int x = std::max(rect.left(), 0); x < std::min(rect.right(), image.width()); ++x) {
        for (int y = y0; y <= y1; ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qGray(pixel) - qGray(background)) > 60)
                return x;
        }
    }
    return -1;
}

TEST_F(GeneralStartupItems, TheOpenPopupIndentsStreamsByFourSpacesAndLeavesOtherMarkersBlank)
{
    fillMedia();
    openPage();
    QStandardItemModel *list = general().startupItemModel();
    // Pictures would come first in a row: the text is what is measured.
    for (int row = 0; row < list->rowCount(); ++row)
        list->item(row)->setData(QVariant(), Qt::DecorationRole);
    // A row of another kind of marker, and one without any.
    auto *other = static_cast<QMediaStreamItem *>(list->item(1))->clone();
    other->setData(QStringLiteral("sibling"), MediaItemDelegate::MarkerRole);
    other->setData(QVariant(), Qt::DecorationRole);
    list->appendRow(other);
    auto *unmarked = static_cast<QMediaStreamItem *>(list->item(1))->clone();
    unmarked->setData(QVariant(), Qt::DecorationRole);
    list->appendRow(unmarked);
    ASSERT_EQ(list->rowCount(), 6);

    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    combo->setCurrentIndex(0);
    combo->showPopup();
    QAbstractItemView *popup = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    const QImage image = popup->viewport()->grab().toImage();
    combo->hidePopup();

    QList<int> ink;
    for (int row = 0; row < list->rowCount(); ++row)
        ink << firstInk(image, popup->visualRect(list->index(row, 0)));
    const int indent = QFontMetrics(popup->font()).horizontalAdvance(QStringLiteral("    "));
    ASSERT_GT(indent, 0);
    // "Hall" and its streams "Hall main", "Hall sub" begin with the same glyph.
    ASSERT_GE(ink[1], 0);
    EXPECT_NEAR(ink[2] - ink[1], indent, 1);
    EXPECT_NEAR(ink[3] - ink[1], indent, 1);
    EXPECT_GE(ink[0], 0);
    EXPECT_NEAR(ink[0], ink[1], 2);
    EXPECT_EQ(ink[4], -1) << "another marker";
    EXPECT_EQ(ink[5], -1) << "no marker";
}

} // namespace
} // namespace ConfigTest
