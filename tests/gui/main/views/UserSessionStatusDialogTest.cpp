// The user-session status window: its texts before and after the setters.
#include "gui/main/views/QUserSessionStatusDialog.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Reads a freshly built dialog with no setter called, so the expected texts are those the
// constructor leaves, with Anonymous and Unknown standing in for the missing name and date.
TEST(UserSessionStatusDialog, LayoutAndTextsBeforeTheSetters)
{
    QUserSessionStatusDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("User session status"));
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_EQ(dialog.getUserLabel()->text(), QStringLiteral("You are currently connected as Anonymous"));
    EXPECT_EQ(dialog.getLastSaveLabel()->text(), QStringLiteral("Last save at: Unknown"));
    EXPECT_EQ(dialog.getUserLabel()->styleSheet(), QStringLiteral("font-weight: bold"));
    EXPECT_EQ(dialog.getLastSaveLabel()->contentsMargins(), QMargins(0, 10, 0, 10));
    auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 5);
    EXPECT_EQ(layout->itemAt(0)->widget(), dialog.getUserLabel());
    EXPECT_EQ(layout->itemAt(2)->widget(), dialog.getLastSaveLabel());
    // Items 1 and 3 are the sunken lines that separate the two labels and the button box at 0, 2
    // and 4.
    for (int i : {1, 3}) {
        auto *line = qobject_cast<QFrame *>(layout->itemAt(i)->widget());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->frameShape(), QFrame::HLine);
        EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    }
    auto *buttons = qobject_cast<QDialogButtonBox *>(layout->itemAt(4)->widget());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok);
    dialog.show();
    // A button has the focus only while its window is active, which the platform may not grant;
    // the dialog's own focus widget is accepted instead.
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->hasFocus() ||
                dialog.focusWidget() == buttons->button(QDialogButtonBox::Ok));
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(UserSessionStatusDialog, SettersFillTheNameAndTheShortLocalDate)
{
    QUserSessionStatusDialog dialog;
    dialog.setUserName(QStringLiteral("bob"));
    EXPECT_EQ(dialog.getUserLabel()->text(), QStringLiteral("You are currently connected as bob"));
    // A name holding markup and a place marker must come out unchanged: rich text would swallow
    // the tags, and a further arg() on the filled text would replace the %1.
    dialog.setUserName(QStringLiteral("<i>%1</i>"));
    EXPECT_EQ(dialog.getUserLabel()->text(), QStringLiteral("You are currently connected as <i>%1</i>"));
    EXPECT_EQ(dialog.getUserLabel()->textFormat(), Qt::PlainText);

    // The time in the language shown (a German program here), whatever the session's time locale.
    const QDateTime saved(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The German short format writes day, month and two-digit year and drops the seconds, so 4
    // March 2026 05:06:07 reads 04.03.26 05:06.
    dialog.setLocale(QLocale(QLocale::German, QLocale::Germany));
    dialog.setLastSaveDateTime(saved);
    EXPECT_EQ(dialog.getLastSaveLabel()->text().toStdString(), "Last save at: 04.03.26 05:06");

    // An invalid date formats as an empty string, so the prefix stays alone and Unknown does not
    // come back.
    dialog.setLastSaveDateTime(QDateTime());
    EXPECT_EQ(dialog.getLastSaveLabel()->text(), QStringLiteral("Last save at: "));
}
