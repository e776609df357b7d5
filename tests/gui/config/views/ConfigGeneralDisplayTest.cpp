// The Display tab of the general page: the tiny-mode rule and count, the
// stream information mask, the hardware acceleration and fisheye lists.

#include "ConfigGeneralTestSupport.h"

#include "gui/widgets/QFlowLayout.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

using namespace ConfigGeneralTest;

namespace
{

// Finds the controls by their group titles and row labels. The titles must match exactly,
// including the colon that only "Stream control:" has. The page owns the widgets, so the parts
// must not be used after it.
struct DisplayTabParts {
    explicit DisplayTabParts(QConfigGeneral &page) : tab(tabPage(page, QStringLiteral("Display")))
    {
        EXPECT_NE(tab, nullptr);
        control = groupBox(tab, QStringLiteral("Stream control:"));
        information = groupBox(tab, QStringLiteral("Stream information"));
        advanced = groupBox(tab, QStringLiteral("Advanced"));
        EXPECT_TRUE(control && information && advanced);
        // The row holds a layout with the mode list first and the count field second; they are
        // told apart by that position.
        QLayoutItem *tinyRow = formRow(control, QStringLiteral("Tiny mode:")).second;
        EXPECT_TRUE(tinyRow && tinyRow->layout());
        tinyMode = qobject_cast<QComboBox *>(tinyRow->layout()->itemAt(0)->widget());
        tinyCount = qobject_cast<QLineEdit *>(tinyRow->layout()->itemAt(1)->widget());
        hwAccel = rowField<QComboBox>(advanced, QStringLiteral("Hardware acceleration:"));
        fisheye = rowField<QComboBox>(advanced, QStringLiteral("Fisheye rendering optimization:"));
        EXPECT_TRUE(tinyMode && tinyCount && hwAccel && fisheye);
    }

    // A stream information box by its row and text ("Codec" and "Bitrate" are in two rows).
    QCheckBox *infoBox(const QString &row, const QString &text) const
    {
        // The row is found first and then the box in it, so "Bitrate" gives bit 16 under "Video:"
        // and bit 512 under "Audio:". An unknown row or text gives null.
        QLayoutItem *item = formRow(information, row).second;
        if (!item || !item->layout())
            return nullptr;
        for (int i = 0; i < item->layout()->count(); ++i) {
            // An item without a widget, or with another kind of widget, gives null here and is
            // passed over.
            auto *box = qobject_cast<QCheckBox *>(item->layout()->itemAt(i)->widget());
            if (box && box->text() == text)
                return box;
        }
        return nullptr;
    }

    QWidget *tab = nullptr;
    QGroupBox *control = nullptr;
    QGroupBox *information = nullptr;
    QGroupBox *advanced = nullptr;
    QComboBox *tinyMode = nullptr;
    QLineEdit *tinyCount = nullptr;
    QComboBox *hwAccel = nullptr;
    QComboBox *fisheye = nullptr;
};

// Row and text together identify a box; the text alone doesn't.
struct InfoBit {
    const char *row;
    const char *text;
    int bit;
};

// Listed in the order on screen, not by value. The eleven bits are different powers of two and add
// up to 2047, the highest mask the page can give back.
const InfoBit kInfoBits[] = {
    {"Stream:", "Stream name", 1},    {"Stream:", "Device name", 32}, {"Stream:", "Date", 2},
    {"Stream:", "Microseconds", 128}, {"Video:", "Resolution", 4},    {"Video:", "FPS", 8},
    {"Video:", "Bitrate", 16},        {"Video:", "Codec", 64},        {"Video:", "Hardware acceleration", 1024},
    {"Audio:", "Codec", 256},         {"Audio:", "Bitrate", 512},
};

TEST(ConfigGeneralDisplay, StreamInformationRowsHoldTheirBoxesInOrderInFlowLayouts)
{
    QConfigGeneral page;
    DisplayTabParts parts(page);
    const std::pair<const char *, QStringList> rows[] = {
        {"Stream:", {"Stream name", "Device name", "Date", "Microseconds"}},
        {"Video:", {"Resolution", "FPS", "Bitrate", "Codec", "Hardware acceleration"}},
        {"Audio:", {"Codec", "Bitrate"}},
    };
    for (const auto &[row, texts] : rows) {
        QLayoutItem *item = formRow(parts.information, QString::fromLatin1(row)).second;
        ASSERT_TRUE(item && item->layout()) << row;
        auto *flow = dynamic_cast<QFlowLayout *>(item->layout());
        ASSERT_NE(flow, nullptr) << row;
        QStringList seen;
        for (int i = 0; i < flow->count(); ++i) {
            auto *box = qobject_cast<QCheckBox *>(flow->itemAt(i)->widget());
            ASSERT_NE(box, nullptr);
            // A layout doesn't own widgets. The boxes sit in a nested layout, but their parent has
            // to be the group box, which also deletes them.
            EXPECT_EQ(box->parentWidget(), parts.information);
            seen << box->text();
        }
        // The texts are collected first and compared as one list, so a box too many, one too few
        // or a changed order all show up here.
        EXPECT_EQ(seen, texts) << row;
        // -1: the style's defaults, as on a flow layout built with them.
        QWidget holder;
        // The default gaps depend on the style in use, so they are taken from a second layout
        // built here and not written down as numbers.
        QFlowLayout defaults(&holder);
        EXPECT_EQ(flow->horizontalGap(), defaults.horizontalGap());
        EXPECT_EQ(flow->verticalGap(), defaults.verticalGap());
    }
}

TEST(ConfigGeneralDisplay, TinyModeChoiceShowsOrHidesTheCount)
{
    QConfigGeneral page;
    DisplayTabParts parts(page);
    EXPECT_EQ(comboItems(parts.tinyMode),
              (QList<QPair<QString, int>>{{"Standard", 0}, {"Fixed columns", 1}, {"Fixed rows", 2}, {"Dynamic", 3}}));
    // A new page is in "Standard" mode, which has no count, so the field starts hidden.
    EXPECT_TRUE(parts.tinyCount->isHidden());
    EXPECT_EQ(parts.tinyCount->maximumWidth(), 50);
    // Equal minimum and maximum fix the height of the list at 27.
    EXPECT_EQ(parts.tinyMode->minimumHeight(), 27);
    EXPECT_EQ(parts.tinyMode->maximumHeight(), 27);

    struct Case {
        int index;
        bool shown;
        const char *text;
    };
    // Each entry differs from the one before, starting from index 0, so each step signals a
    // change. The step from 1 to 2 goes directly between the two modes with a count.
    const Case cases[] = {{1, true, "1"}, {0, false, ""}, {2, true, "1"}, {3, false, ""},
                          {1, true, "1"}, {2, true, "1"}, {3, false, ""}};
    for (const Case &c : cases) {
        page.setFormModified(false);
        // The 7 is planted to show that a mode change overwrites the count: "1" for the two fixed
        // modes, empty for the others. Even going from fixed columns to fixed rows doesn't keep
        // the old number.
        parts.tinyCount->setText(QStringLiteral("7"));
        // Writing the count may itself mark the form as modified, so the state is cleared once
        // more right before the step under test.
        page.setFormModified(false);
        parts.tinyMode->setCurrentIndex(c.index);
        EXPECT_EQ(parts.tinyCount->isHidden(), !c.shown) << c.index;
        EXPECT_EQ(parts.tinyCount->text(), QString::fromLatin1(c.text)) << c.index;
        EXPECT_EQ(page.miniGridViewMode(), c.index);
        EXPECT_TRUE(isModified(page)) << c.index;
    }
}

TEST(ConfigGeneralDisplay, TinyModeSetterTakesOnlyTheFourModes)
{
    QConfigGeneral page;
    DisplayTabParts parts(page);
    page.setMiniGridViewMode(2);
    EXPECT_EQ(page.miniGridViewMode(), 2);
    EXPECT_FALSE(parts.tinyCount->isHidden());
    // The count is written after the mode, because choosing a fixed mode sets it to "1".
    page.setMiniGridViewCount(4);
    // Values outside 0 to 3 are ignored altogether: mode 2, count 4 and the unmodified state all
    // stay. The startup mode setters of this page differ, as they drop the selection for an
    // unknown value.
    for (const int mode : {4, -1, 100}) {
        page.setFormModified(false);
        page.setMiniGridViewMode(mode);
        EXPECT_EQ(parts.tinyMode->currentIndex(), 2) << mode;
        EXPECT_EQ(page.miniGridViewMode(), 2) << mode;
        EXPECT_EQ(page.miniGridViewCount(), 4) << mode;
        EXPECT_FALSE(parts.tinyCount->isHidden()) << mode;
        EXPECT_TRUE(isUnmodified(page)) << mode;
    }
    // Mode before count, as the controller does: the stored count wins over the "1".
    page.setMiniGridViewMode(0);
    page.setMiniGridViewMode(1);
    // Choosing mode 1 has just written "1"; this call replaces it with 6. In the reverse order the
    // stored 6 would be lost and 1 read back.
    page.setMiniGridViewCount(6);
    EXPECT_EQ(page.miniGridViewMode(), 1);
    EXPECT_EQ(page.miniGridViewCount(), 6);
}

TEST(ConfigGeneralDisplay, CountFieldReadsDecimalsAndWritesZeroAsEmpty)
{
    QConfigGeneral page;
    DisplayTabParts parts(page);
    // Zero stands for "no count" and leaves the field empty, which reads back as 0. Negative
    // numbers are written as they are.
    const std::pair<int, const char *> writes[] = {{0, ""}, {3, "3"}, {-2, "-2"}, {12, "12"}};
    for (const auto &[count, text] : writes) {
        page.setMiniGridViewCount(count);
        EXPECT_EQ(parts.tinyCount->text(), QString::fromLatin1(text)) << count;
        EXPECT_EQ(page.miniGridViewCount(), count);
    }
    // The whole text must be a decimal number, otherwise the count is 0. So "12x" doesn't give 12,
    // and "0x10" gives 0 and not 16.
    const std::pair<const char *, int> reads[] = {{"abc", 0}, {"", 0}, {"12x", 0}, {"0x10", 0}, {"8", 8}, {"-3", -3}};
    for (const auto &[text, count] : reads) {
        parts.tinyCount->setText(QString::fromLatin1(text));
        EXPECT_EQ(page.miniGridViewCount(), count) << text;
    }
    page.setFormModified(false);
    QTest::keyClicks(parts.tinyCount, "5");
    EXPECT_TRUE(isModified(page));
}

TEST(ConfigGeneralDisplay, StreamInformationMaskChecksItsBoxesAndReadsBack)
{
    struct Case {
        int mask;
        int readBack;
    };
    // Bits without a box are dropped: 4096 reads back as 0, 4096 + 3 as 3, and -1, with all bits
    // set, as 2047. A caller that needs other bits has to keep them itself, as the page doesn't
    // hold them.
    const Case cases[] = {{863, 863}, {2047, 2047}, {4096, 0}, {0, 0}, {1 | 1024, 1025}, {4096 + 3, 3}, {-1, 2047}};
    QConfigGeneral page;
    DisplayTabParts parts(page);
    // All masks go to the same page, so the setter must uncheck boxes as well as check them. After
    // 2047, for example, the mask 4096 has to clear all eleven.
    for (const Case &c : cases) {
        page.setStreamInformationFlags(c.mask);
        for (const InfoBit &info : kInfoBits) {
            QCheckBox *box = parts.infoBox(QString::fromLatin1(info.row), QString::fromLatin1(info.text));
            ASSERT_NE(box, nullptr) << info.row << " " << info.text;
            EXPECT_EQ(box->isChecked(), (c.mask & info.bit) != 0) << c.mask << " " << info.row << " " << info.text;
        }
        EXPECT_EQ(page.streamInformationFlags(), c.readBack) << c.mask;
    }
    // 863: all but "Device name", "Microseconds" and "Hardware acceleration".
    page.setStreamInformationFlags(863);
    // 863 is 1 + 2 + 4 + 8 + 16 + 64 + 256 + 512, which leaves out 32, 128 and 1024. The names
    // appear in the order of the table.
    QStringList unchecked;
    for (const InfoBit &info : kInfoBits) {
        if (!parts.infoBox(QString::fromLatin1(info.row), QString::fromLatin1(info.text))->isChecked())
            unchecked << QString::fromLatin1(info.text);
    }
    EXPECT_EQ(unchecked, (QStringList{"Device name", "Microseconds", "Hardware acceleration"}));
}

TEST(ConfigGeneralDisplay, EachBoxAddsItsOwnBitAndItsClickEnablesSave)
{
    for (const InfoBit &info : kInfoBits) {
        QConfigGeneral page;
        DisplayTabParts parts(page);
        // A click toggles, so all boxes are unchecked first. After it the mask holds just the
        // clicked box's bit, for example 512 for "Bitrate" under "Audio:".
        page.setStreamInformationFlags(0);
        page.setFormModified(false);
        parts.infoBox(QString::fromLatin1(info.row), QString::fromLatin1(info.text))->click();
        EXPECT_EQ(page.streamInformationFlags(), info.bit) << info.row << " " << info.text;
        EXPECT_TRUE(isModified(page)) << info.row << " " << info.text;
    }
}

TEST(ConfigGeneralDisplay, HardwareAccelerationListKeepsItsModesAndForcedOffGreysNone)
{
    QConfigGeneral page;
    DisplayTabParts parts(page);
    // Labelled by the output each gives here; the stored modes keep their values.
    EXPECT_EQ(comboItems(parts.hwAccel), (QList<QPair<QString, int>>{{"None (Qt canvas)", 0},
                                                                     {"Auto (Qt canvas)", 1},
                                                                     {"Native X11 output (Direct Draw)", 3},
                                                                     {"Qt canvas (Direct 2D, Windows only)", 4},
                                                                     {"Qt canvas (Direct 3D11, Windows only)", 5}}));
    // Fault: the two Windows modes could be chosen here. They show disabled, saying why; a stored one still shows.
    for (int row = 0; row < parts.hwAccel->count(); ++row) {
        // The stored value decides and not the row: values 4 and 5 are in rows 3 and 4, since
        // there is no item with value 2.
        const bool windowsOnly = parts.hwAccel->itemData(row).toInt() >= 4;
        // Whether a single entry can be chosen is kept in the model, not in the combo box. The
        // cast works for the standard item model a combo box has by default, and the check below
        // fails if another kind is put in.
        const auto *modes = qobject_cast<QStandardItemModel *>(parts.hwAccel->model());
        ASSERT_NE(modes, nullptr);
        EXPECT_EQ(modes->item(row)->isEnabled(), !windowsOnly) << row;
        EXPECT_EQ(parts.hwAccel->itemData(row, Qt::ToolTipRole).toString(),
                  windowsOnly ? QStringLiteral("Available on Windows only") : QString())
            << row;
    }
    // The setter also accepts 4 and 5. Their entries are disabled for the user, but a stored value
    // must survive opening and saving the page.
    for (const int mode : {0, 1, 3, 4, 5}) {
        page.setHardwareAccelerationMode(mode);
        EXPECT_EQ(page.hardwareAccelerationMode(), mode);
    }
    page.setHardwareAccelerationMode(4);
    // No item has the value 2, so the call changes nothing and mode 4 stays.
    page.setHardwareAccelerationMode(2);
    EXPECT_EQ(page.hardwareAccelerationMode(), 4);
    EXPECT_EQ(parts.hwAccel->currentText(), QStringLiteral("Qt canvas (Direct 2D, Windows only)"));

    // With nothing selected the getter gives 1, "Auto", and not 0 as for the fisheye list.
    parts.hwAccel->setCurrentIndex(-1);
    EXPECT_EQ(page.hardwareAccelerationMode(), 1);

    page.setHardwareAccelerationMode(5);
    // Forcing off does two things: it selects mode 0 and disables the list, so the user can't
    // choose another mode.
    page.setHardwareAccelerationForcedOff(true);
    EXPECT_EQ(page.hardwareAccelerationMode(), 0);
    EXPECT_EQ(parts.hwAccel->currentText(), QStringLiteral("None (Qt canvas)"));
    EXPECT_FALSE(parts.hwAccel->isEnabled());
    // Lifting it only enables the list again. The earlier mode 5 isn't remembered, so a caller
    // that wants it back has to set it again.
    page.setHardwareAccelerationForcedOff(false);
    EXPECT_TRUE(parts.hwAccel->isEnabled());
    EXPECT_EQ(page.hardwareAccelerationMode(), 0);

    page.setHardwareAccelerationMode(3);
    // Without a forced state before it, this call must leave the selected mode alone.
    page.setHardwareAccelerationForcedOff(false);
    EXPECT_EQ(page.hardwareAccelerationMode(), 3);
    EXPECT_TRUE(parts.hwAccel->isEnabled());

    page.setFormModified(false);
    // The list stands at row 2 (mode 3), so row 1 is a real change and marks the form as modified.
    parts.hwAccel->setCurrentIndex(1);
    EXPECT_TRUE(isModified(page));
}

TEST(ConfigGeneralDisplay, FisheyeListOffersQtAndQtOpenGL)
{
    QConfigGeneral page;
    DisplayTabParts parts(page);
    EXPECT_EQ(comboItems(parts.fisheye), (QList<QPair<QString, int>>{{"Qt", 0}, {"QtOpenGL", 1}}));
    page.setFisheyeRenderingMode(1);
    EXPECT_EQ(page.fisheyeRenderingMode(), 1);
    // There is no item with the value 7, so the earlier choice of 1 stays.
    page.setFisheyeRenderingMode(7);
    EXPECT_EQ(page.fisheyeRenderingMode(), 1);
    page.setFisheyeRenderingMode(0);
    EXPECT_EQ(page.fisheyeRenderingMode(), 0);
    // Without a selection the mode falls back to 0, "Qt".
    parts.fisheye->setCurrentIndex(-1);
    EXPECT_EQ(page.fisheyeRenderingMode(), 0);
}

TEST(ConfigGeneralDisplay, StreamControlRowsInOrderWithTheAdaptiveBoxLastAndItsTooltip)
{
    QConfigGeneral page;
    DisplayTabParts parts(page);
    auto *form = qobject_cast<QFormLayout *>(parts.control->layout());
    ASSERT_NE(form, nullptr);
    QStringList labels;
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        auto *text = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
        // A row without a text label adds an empty string instead of being skipped, so it shows up
        // as a difference in the comparison below.
        labels << (text ? text->text() : QString());
    }
    EXPECT_EQ(labels, (QStringList{"Include main window in multi-view:", "Invert joystick Axis:", "Tiny mode:",
                                   "Don't regenerate overview:", "Adapt camera streams to the cell size:"}));
    auto *box = rowField<QCheckBox>(parts.control, QStringLiteral("Adapt camera streams to the cell size:"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), parts.control);
    // A new page has the adaptive streams switched off until a stored setting is applied.
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->toolTip(),
              QStringLiteral("Small cells play the camera's lower-resolution stream; a maximised or zoomed cell plays "
                             "the stream configured for the camera. A snapshot of a small cell has the size of the "
                             "stream it plays."));
}

TEST(ConfigGeneralDisplay, CheckBoxAccessorsReadBackAndMarkTheFormModified)
{
    // Each row holds the label, the setter and the getter of one box. The tiny mode row of the
    // same group is left out because it has a list and a count instead of a box.
    const BoxAccessors boxes[] = {
        {"Include main window in multi-view:", &QConfigGeneral::setMainWindowInMultiView,
         &QConfigGeneral::mainWindowInMultiView},
        {"Invert joystick Axis:", &QConfigGeneral::setInvertJoystickAxis, &QConfigGeneral::isInvertJoystickAxis},
        {"Don't regenerate overview:", &QConfigGeneral::setDontRegenerateOverview,
         &QConfigGeneral::isDontRegenerateOverview},
        {"Adapt camera streams to the cell size:", &QConfigGeneral::setAdaptStreamsToCellSize,
         &QConfigGeneral::isAdaptStreamsToCellSize},
    };
    // One page serves all four boxes, so each is checked with the earlier ones already used.
    QConfigGeneral page;
    DisplayTabParts parts(page);
    for (const BoxAccessors &accessors : boxes)
        expectBoxAccessors(page, parts.control, accessors);
}

} // namespace
