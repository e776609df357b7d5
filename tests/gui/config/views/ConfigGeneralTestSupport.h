#pragma once
// What the tests of the general page and the update-device dialog share:
// finding a form row's field by its label, a group box by its title, the tabs
// as titles and pages, the modified state of the page's three buttons, an
// event filter that records what it sees, and pictures made by ffmpeg.

#include "gui/config/views/QConfigGeneral.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTabWidget>

namespace ConfigGeneralTest
{

// The first widget of a layout item: the widget itself, or the first widget
// found in its layout.
inline QWidget *firstWidget(QLayoutItem *item)
{
    if (!item)
        return nullptr;
    if (item->widget())
        return item->widget();
    if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget *widget = firstWidget(layout->itemAt(i)))
                return widget;
        }
    }
    return nullptr;
}

// The form row labelled `label` below root: its label widget and its field item.
inline QPair<QLabel *, QLayoutItem *> formRow(QWidget *root, const QString &label)
{
    const QList<QFormLayout *> forms = root->findChildren<QFormLayout *>();
    for (QFormLayout *form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
            auto *labelWidget = labelItem ? qobject_cast<QLabel *>(labelItem->widget()) : nullptr;
            if (labelWidget && labelWidget->text() == label)
                return {labelWidget, form->itemAt(row, QFormLayout::FieldRole)};
        }
    }
    return {nullptr, nullptr};
}

// The (first) widget of the form row labelled `label` below root.
template <typename T = QWidget> T *rowField(QWidget *root, const QString &label)
{
    return qobject_cast<T *>(firstWidget(formRow(root, label).second));
}

inline QGroupBox *groupBox(QWidget *root, const QString &title)
{
    const QList<QGroupBox *> groups = root->findChildren<QGroupBox *>();
    for (QGroupBox *group : groups) {
        if (group->title() == title)
            return group;
    }
    return nullptr;
}

inline QCheckBox *checkBox(QWidget *root, const QString &text)
{
    const QList<QCheckBox *> boxes = root->findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

inline QPushButton *pushButton(QWidget *root, const QString &text)
{
    const QList<QPushButton *> buttons = root->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A list's items as text and integer data.
inline QList<QPair<QString, int>> comboItems(const QComboBox *combo)
{
    QList<QPair<QString, int>> items;
    for (int i = 0; i < combo->count(); ++i)
        items.append({combo->itemText(i), combo->itemData(i).toInt()});
    return items;
}

inline QTabWidget *tabWidgetOf(const QConfigGeneral &page)
{
    return page.findChild<QTabWidget *>();
}

inline QStringList tabTitles(const QConfigGeneral &page)
{
    QStringList titles;
    QTabWidget *tabs = tabWidgetOf(page);
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

inline QList<QWidget *> tabPages(const QConfigGeneral &page)
{
    QList<QWidget *> pages;
    QTabWidget *tabs = tabWidgetOf(page);
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->widget(i);
    return pages;
}

// The page of the tab with that title (on a freshly built page all seven are tabs).
inline QWidget *tabPage(const QConfigGeneral &page, const QString &title)
{
    QTabWidget *tabs = tabWidgetOf(page);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == title)
            return tabs->widget(i);
    }
    return nullptr;
}

// Save and Cancel enabled and "Export configuration" disabled.
inline bool isModified(const QConfigGeneral &page)
{
    return page.saveButton()->isEnabled() && page.cancelButton()->isEnabled() &&
           !page.exportConfigurationButton()->isEnabled();
}

inline bool isUnmodified(const QConfigGeneral &page)
{
    return !page.saveButton()->isEnabled() && !page.cancelButton()->isEnabled() &&
           page.exportConfigurationButton()->isEnabled();
}

// A check box row of the page with its setter and getter.
struct BoxAccessors {
    const char *label;
    void (QConfigGeneral::*set)(bool);
    bool (QConfigGeneral::*get)() const;
};

// Each setter checks its row's box and the getter reads it back; filling the
// form counts as a change until the controller resets it.
inline void expectBoxAccessors(QConfigGeneral &page, QWidget *root, const BoxAccessors &accessors)
{
    auto *box = qobject_cast<QCheckBox *>(firstWidget(formRow(root, QString::fromLatin1(accessors.label)).second));
    ASSERT_NE(box, nullptr) << accessors.label;
    for (const bool value : {true, false, true, false}) {
        page.setFormModified(false);
        (page.*accessors.set)(value);
        EXPECT_EQ(box->isChecked(), value) << accessors.label;
        EXPECT_EQ((page.*accessors.get)(), value) << accessors.label;
        EXPECT_TRUE(isModified(page)) << accessors.label;
    }
}

// Records the objects and event types it sees, passing every event on.
class EventRecorder : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        seen.append({watched, event->type()});
        return false;
    }
    bool saw(const QObject *watched, QEvent::Type type) const
    {
        for (const auto &[object, seenType] : seen) {
            if (object == watched && seenType == type)
                return true;
        }
        return false;
    }
    int count(const QObject *watched, QEvent::Type type) const
    {
        int n = 0;
        for (const auto &[object, seenType] : seen) {
            if (object == watched && seenType == type)
                ++n;
        }
        return n;
    }

    QList<QPair<const QObject *, QEvent::Type>> seen;
};

// A test pattern picture of that size, made by ffmpeg as a PNG file in dir.
inline QString makePicture(const TvTest::TempDir &dir, const QSize &size)
{
    const QString path = QString::fromStdString(
        dir.file("picture-" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ".png"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc=size=%1x%2").arg(size.width()).arg(size.height()),
                  QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2"),
                  QStringLiteral("-c:v"), QStringLiteral("png"), path});
    EXPECT_TRUE(ffmpeg.waitForFinished(30000));
    EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

} // namespace ConfigGeneralTest
