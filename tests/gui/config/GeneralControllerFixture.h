#pragma once
// The general page's controller in the real dialog, shown on the offscreen
// platform: its tabs, the cells of the hot-key table, keys typed on it, and
// the rows of the expert table as they are stored and as they are shown.

#include "ConfigControllersFixture.h"

#include "gui/config/QConfigGeneralController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/models/QHotKeyModel.h"
#include "gui/models/QPreferenceModel.h"
#include "model/DeviceAction.h"
#include "model/Preferences.h"
#include "support/TkQtConversions.h"
#include "support/app/AppGlobalsGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPair>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <initializer_list>

namespace GeneralTest
{

class GeneralControllerTest : public ConfigTest::ConfigControllersTest
{
protected:
    // The page fills its tables from the live preferences and action list:
    // both start empty here.
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        setPreferences(Preferences::create());
        setDeviceActionList(DeviceActionList::create());
    }
    void TearDown() override
    {
        ConfigControllersTest::TearDown();
        // Whatever a failed case left, the next one starts with the hot keys on.
        setDeviceActionsEnabled(true);
    }

    // The dialog on its general page, shown, with the tab of that text current.
    void openShown(const QString &tab = QString())
    {
        open();
        // The tests fill the expert table themselves.
        expertModel()->removeRows(0, expertModel()->rowCount());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        if (!tab.isEmpty())
            showTab(tab);
    }

    QConfigGeneralController &general() { return controller->generalController(); }
    QConfigGeneral *generalPage() const { return dialog->generalPage(); }
    QTabWidget *tabs() const { return generalPage()->findChild<QTabWidget *>(); }

    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tabs()->count(); ++i)
            texts << tabs()->tabText(i);
        return texts;
    }

    void showTab(const QString &text)
    {
        const int index = tabTexts().indexOf(text);
        ASSERT_GE(index, 0) << text.toStdString();
        tabs()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    // Hot keys.
    QTreeView *hotKeys() const { return generalPage()->hotKeysView(); }
    QHotKeyProxyModel *hotKeyProxy() const { return static_cast<QHotKeyProxyModel *>(hotKeys()->model()); }
    int hotKeyRows() const { return hotKeyProxy()->rowCount(); }
    QSharedPointer<DeviceAction> actionOfRow(int row) const
    {
        return hotKeyProxy()->actionAt(hotKeyProxy()->index(row, 0));
    }
    // Appends a row through the page's Add button; gives its row.
    int addHotKeyRow()
    {
        generalPage()->hotKeyAddButton()->click();
        return hotKeyRows() - 1;
    }
    // A click (press and release) in the middle of the cell.
    void clickHotKeyCell(int row, int column)
    {
        const QRect rect = hotKeys()->visualRect(hotKeyProxy()->index(row, column));
        ASSERT_TRUE(rect.isValid()) << row << "," << column;
        QTest::mouseClick(hotKeys()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // Holds the keys down in order on the table, then releases the last one,
    // as a keyboard does: each event with the modifiers held and its text.
    void typeOnHotKeys(std::initializer_list<int> keys)
    {
        Qt::KeyboardModifiers held;
        for (int key : keys) {
            QTest::simulateEvent(hotKeys(), true, key, held, keyText(key, held), false);
            held |= modifierOf(key);
        }
        const int last = *(keys.end() - 1);
        QTest::simulateEvent(hotKeys(), false, last, held, keyText(last, held), false);
    }
    static Qt::KeyboardModifiers modifierOf(int key)
    {
        switch (key) {
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        case Qt::Key_Meta:
            return Qt::MetaModifier;
        default:
            return Qt::NoModifier;
        }
    }
    // The text of a printable key: its character (a control character with
    // Control), upper case with Shift; none for other keys.
    static QString keyText(int key, Qt::KeyboardModifiers held)
    {
        if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde)
            return QString();
        const QChar character(key);
        if (held & Qt::ControlModifier)
            return character.isLetter() ? QString(QChar(key - Qt::Key_A + 1)) : QString();
        return (held & Qt::ShiftModifier) ? QString(character.toUpper()) : QString(character.toLower());
    }
    // Whether any cell of the hot-key table has the capture's background.
    bool anyCellHighlighted() const
    {
        for (int row = 0; row < hotKeyRows(); ++row) {
            for (int column = 0; column < hotKeyProxy()->columnCount(); ++column) {
                const QVariant background = hotKeyProxy()->index(row, column).data(Qt::BackgroundRole);
                if (background.canConvert<QBrush>() && background.value<QBrush>().color() == QColor(Qt::darkBlue))
                    return true;
            }
        }
        return false;
    }

    // Expert table.
    QTreeView *expertView() const { return generalPage()->expertModeView(); }
    QPreferenceModel *expertModel() const
    {
        auto *proxy = static_cast<QSortFilterProxyModel *>(expertView()->model());
        return static_cast<QPreferenceModel *>(proxy->sourceModel());
    }
    void appendExpertRow(const QString &key, const QString &value) const
    {
        auto property = QSharedPointer<Property>::create(tkStringFromUtf8(key), tkStringFromUtf8(value));
        expertModel()->appendPropertyRow(new QPreferenceItem(property));
    }
    // Key and value of each row as stored in its property.
    QList<QPair<QString, QString>> expertRows() const
    {
        QList<QPair<QString, QString>> rows;
        for (int row = 0; row < expertModel()->rowCount(); ++row) {
            auto *item = dynamic_cast<QPreferenceItem *>(expertModel()->item(row, 0));
            if (item && item->getProperty())
                rows << qMakePair(item->getProperty()->getKeyString(), item->getProperty()->getValueString());
        }
        return rows;
    }
    // Value cells as the table shows them.
    QString shownExpertValue(int row) const { return expertView()->model()->index(row, 1).data().toString(); }
    QStringList shownExpertKeys() const
    {
        QStringList keys;
        for (int row = 0; row < expertView()->model()->rowCount(); ++row)
            keys << expertView()->model()->index(row, 0).data().toString();
        return keys;
    }

    TvTest::AppGlobalsGuard globals;
};

} // namespace GeneralTest
