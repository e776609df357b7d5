// The copy-identifier buttons of the collection pages on a real X server: the
// identifier is read back from the clipboard by another program (xclip) while
// the page's application owns it, and the primary selection stays untouched.
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "support/CaseReport.h"
#include "support/gui/XServerEnvironment.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// What another program reads of the selection; the event loop runs meanwhile,
// since this process answers the request.
QString readSelection(const char *selection)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QString::fromLatin1(selection)});
    EXPECT_TRUE(xclip.waitForStarted(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000));
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// The button beside the identifier label.
QPushButton *copyButton(QWidget *page, const QString &id)
{
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->text() == id)
            if (auto *button = label->parentWidget()->findChild<QPushButton *>())
                return button;
    return nullptr;
}

struct PageCase {
    const char *name;
    std::function<std::unique_ptr<QConfigMediaCollectionPage>()> make;
    const char *id;
};

TEST(CopyIdentifierX11, AnotherProgramReadsTheIdentifierFromTheClipboard)
{
    ASSERT_EQ(TvTest::whyNoDisplay(), "");
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) << "xclip missing";
    const std::vector<PageCase> cases = {
        {"mosaics", [] { return std::make_unique<QConfigMosaics>(); }, "M12"},
        {"cycles", [] { return std::make_unique<QConfigCycles>(); }, "C3"},
        {"window groups", [] { return std::make_unique<QConfigWindowGroups>(); }, "W7"},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QConfigMediaCollectionPage> page = c.make();
        const QString id = QString::fromLatin1(c.id);
        page->setId(id);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        QPushButton *copy = copyButton(page.get(), id);
        ASSERT_NE(copy, nullptr);
        QTest::mouseClick(copy, Qt::LeftButton);
        TvTest::syncX();
        EXPECT_EQ(readSelection("clipboard"), id);
        EXPECT_NE(readSelection("primary"), id);

        // An empty identifier is copied as it is.
        page->setId(QString());
        copy->click();
        TvTest::syncX();
        EXPECT_EQ(readSelection("clipboard"), QString());
    }
}

} // namespace

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(
        new TvTest::XServerEnvironment("test_gui_config_views_pages_x11", "1024x768x24"));
    return RUN_ALL_TESTS();
}
