// Aborting a stream-acquisition thread: during its access the access ends;
// after the access ended on its own (every stop of a finished attempt) the
// abort is quiet; before the thread made its access it is still warned about.

#include "acquisition/AcquisitionStreamThread.h"
#include "support/acquisition/AcquisitionTestSupport.h"

#include <QThread>

#include <functional>

#include <gtest/gtest.h>

namespace
{

// The text that separates a warned abort from a quiet one; the test looks it up in the captured
// log.
const char NotInitialized[] = "Aborting stream acquisition thread not initialized";

// Polls every 5 ms for up to 4000 rounds, about 20 s. The condition runs in the calling thread and
// can run twice in a row, so it must have no side effects.
bool waitUntil(const std::function<bool()> &condition)
{
    for (int i = 0; i < 4000 && !condition(); ++i)
        QThread::msleep(5);
    // Asked once more, so a condition that came true during the last sleep still counts.
    return condition();
}

TEST(StreamThreadAbort, OnlyAnAbortBeforeTheAccessExistsIsWarnedAbout)
{
    struct Case {
        const char *name;
        bool blocksUntilAborted;
        bool abortBeforeStart;
        bool abortAfterEnd;
        int32_t result;
        bool warned;
    } cases[] = {
        {"during the access", true, false, false, IAccessModule::StartAborted, false},
        {"after the access ended", false, false, true, IAccessModule::StartEnded, false},
        {"before the thread started", false, true, false, IAccessModule::StartAborted, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QtLogCapture log;
        ScriptedAccessModule module([&c](ScriptedAccessContext *context, const TkCore::Url &) {
            // The int cast gives both branches one type.
            return c.blocksUntilAborted ? waitForAbort(context) : int(IAccessModule::StartEnded);
        });
        auto handler = QSharedPointer<TestStreamHandler>::create();
        handler->setFactory([&module](const TkCore::Url &) { return module.createContext(0); });
        AcquisitionStreamThread thread(StreamIdentifier(7, 1), handler,
                                       TkCore::Url::fromString("http://127.0.0.1:1/video"), AcquisitionStreamOptions());
        // The thread is still started afterwards and has to report StartAborted, although this
        // module's script would return StartEnded.
        if (c.abortBeforeStart)
            thread.abort();
        thread.start();
        if (c.blocksUntilAborted) {
            // Waiting for the module's start count puts the abort inside the access; any earlier
            // and it could become the warned case.
            ASSERT_TRUE(waitUntil([&] { return module.starts.load() > 0; }));
            thread.abort();
        }
        ASSERT_TRUE(thread.wait(20000));
        // The wait has returned, so this abort meets a thread whose access is over.
        if (c.abortAfterEnd)
            thread.abort();
        EXPECT_EQ(thread.result(), c.result);
        EXPECT_EQ(log.contains(NotInitialized), c.warned);
        thread.detach();
    }
}

} // namespace
