#pragma once
// What the tests of the collection pages, the maps page and the configuration
// dialog share: finding a page's widgets by their texts and icons, a
// translator that tags every text with its context, pictures made by ffmpeg.

#include "support/TempDir.h"
#include "support/gui/ModalBoxFixture.h"
#include "support/gui/TestIconTheme.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>

namespace PagesTest
{

// The icon names the pages and the dialog use.
inline QStringList iconNames()
{
    return {QStringLiteral("list-remove"),
            QStringLiteral("list-add"),
            QStringLiteral("document-revert"),
            QStringLiteral("document-save"),
            QStringLiteral("document-new"),
            QStringLiteral("edit-copy"),
            QStringLiteral("go-next"),
            QStringLiteral("go-previous"),
            QStringLiteral("go-up"),
            QStringLiteral("go-down"),
            QStringLiteral("help-about"),
            QStringLiteral("window-close"),
            QStringLiteral("preferences-other"),
            QStringLiteral("preferences-desktop-peripherals"),
            QStringLiteral("emblem-mosaics"),
            QStringLiteral("emblem-cycles"),
            QStringLiteral("emblem-multiscreen"),
            QStringLiteral("emblem-maps")};
}

// The one push button of the widget with that text.
inline QPushButton *button(QWidget *root, const QString &text)
{
    QPushButton *found = nullptr;
    for (QPushButton *b : root->findChildren<QPushButton *>())
        if (b->text() == text) {
            EXPECT_EQ(found, nullptr) << "two buttons read " << text.toStdString();
            found = b;
        }
    EXPECT_NE(found, nullptr) << "no button reads " << text.toStdString();
    return found;
}

// The one push button whose icon is the test theme's icon of that name.
inline QPushButton *buttonWithIcon(QWidget *root, const char *iconName)
{
    QPushButton *found = nullptr;
    for (QPushButton *b : root->findChildren<QPushButton *>())
        if (TvTest::isIcon(b->icon(), iconName)) {
            EXPECT_EQ(found, nullptr) << "two buttons show " << iconName;
            found = b;
        }
    EXPECT_NE(found, nullptr) << "no button shows " << iconName;
    return found;
}

inline QLabel *label(QWidget *root, const QString &text)
{
    for (QLabel *l : root->findChildren<QLabel *>())
        if (l->text() == text)
            return l;
    ADD_FAILURE() << "no label reads " << text.toStdString();
    return nullptr;
}

// The field of a form row, through the label the form layout made for it.
template <typename T> T *field(QWidget *root, const QString &labelText)
{
    for (QLabel *l : root->findChildren<QLabel *>())
        if (l->text() == labelText && l->buddy())
            return qobject_cast<T *>(l->buddy());
    ADD_FAILURE() << "no form row " << labelText.toStdString();
    return nullptr;
}

inline QGroupBox *groupBox(QWidget *root, const QString &title)
{
    for (QGroupBox *g : root->findChildren<QGroupBox *>())
        if (g->title() == title)
            return g;
    ADD_FAILURE() << "no group box " << title.toStdString();
    return nullptr;
}

// The label texts of a form layout's rows, in order.
inline QStringList formLabels(QFormLayout *form)
{
    QStringList texts;
    for (int row = 0; row < form->rowCount(); ++row)
        if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole))
            if (auto *l = qobject_cast<QLabel *>(item->widget()))
                texts << l->text();
    return texts;
}

// Tags each text with its translation context ("[context]text").
class ContextTranslator : public QTranslator
{
public:
    ContextTranslator() { QCoreApplication::installTranslator(this); }
    ~ContextTranslator() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("[%1]%2").arg(QString::fromLatin1(context), QString::fromUtf8(sourceText));
    }
};

// A picture of one colour made by ffmpeg; empty on failure.
inline QString makePicture(const TvTest::TempDir &dir, const char *fileName, const char *colour, int width, int height)
{
    const QString path = QString::fromStdString(dir.path()) + QLatin1Char('/') + QString::fromLatin1(fileName);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("color=c=%1:s=%2x%3").arg(QString::fromLatin1(colour)).arg(width).arg(height),
                  QStringLiteral("-frames:v"), QStringLiteral("1"), path});
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return QString();
    return path;
}

// Where the next box opened: its parent and whether it was modal; the box is then rejected.
struct OpenedBox {
    QPointer<QWidget> parent;
    bool modal = false;
};

inline void rejectNextBox(TvTest::ModalBoxFixture &boxes, OpenedBox &opened)
{
    boxes.answerNextWith([&opened](QWidget *box) {
        opened.parent = box->parentWidget();
        opened.modal = box->isModal();
        static_cast<QDialog *>(box)->reject();
    });
}

} // namespace PagesTest
