// A save cut short by the file-size limit leaves the previous file as it was
// and shows the error box.

#include "SearchBench.h"
#include "support/gui/ModalBoxFixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace SearchTest;

namespace
{

// The limit and the signal setting belong to the whole process, so `TearDown()` must undo both for
// later tests.
class SaveLimit : public SearchBench
{
protected:
    void TearDown() override
    {
        // Without a lowered limit `saved` may still be all zeros, and restoring that would forbid
        // any file growth.
        if (limited)
            setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_DFL);
        SearchBench::TearDown();
    }
    void limitFileSize(rlim_t bytes)
    {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, the
        // write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // The soft limit alone is lowered, so it can be raised again without privileges.
        limit.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        limited = true;
    }
    static QByteArray read(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    rlimit saved{};
    bool limited = false;
};

TEST_F(SaveLimit, AFailedWriteKeepsThePreviousFileAndShowsTheError)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("list.csv"));
    TvTest::ModalBoxFixture boxes;
    buildBench();
    postList({recording(1, T, T + 10)}, true);
    ASSERT_TRUE(search->saveCurrentSearch(name, 1));
    const QByteArray previous = read(name);
    ASSERT_FALSE(previous.isEmpty());

    QList<QSharedPointer<SearchEvent>> many;
    for (uint32_t id = 1; id <= 200; ++id)
        many << recording(id, T + id, T + id + 5);
    postList(many, true);
    ASSERT_EQ(results->rowCount(), 200);
    // The one-row file fits with 16 bytes to spare; 200 rows do not.
    limitFileSize(rlim_t(previous.size() + 16));

    boxes.answerNextWithFile(name);
    view->getExportEventListAction()->trigger();
    // The file dialog is the first box, the error the second.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[1].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.records()[1].text, QStringLiteral("Error during file saving."));
    EXPECT_EQ(read(name).size(), previous.size());
    EXPECT_EQ(read(name), previous);
    // No partial or temporary file may stay beside the list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.csv")});
}

} // namespace
