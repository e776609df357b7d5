// Whether a file needs a password, and whether a given one opens it, through
// the program's real file access module.

#include "services/workers/CheckFileEncryptionWorker.h"
#include "media/modules/ModulesController.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/EncryptedExport.h"
#include "support/media/MediaClips.h"
#include "toolkit/core/Properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace CheckFileEncryptionTestCases
{

// The accent and the inner space both count: a later test types the same text without the accent,
// then with one more space at the end, and expects both to be refused.
const QString Password = QStringLiteral("s\u00e9same 42");

// The tests put a file in dir, give its path to a worker and compare the two flags that run()
// reads back. The signature from exportFile() matches Password whatever the key mode, so a change
// in the flags comes from the method, the key mode or the password typed.
class CheckFileEncryption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }
    // An export with the method and key mode, carrying the signature of Password.
    QString exportFile(int method, int keyMode)
    {
        // Method 0 still gets a signature, made as for method 1. The file then differs from an
        // encrypted one by its method number and not by an empty signature.
        const std::string signature = FhTest::encryptedExportSignature(std::max(method, 1), 2, Password);
        EXPECT_FALSE(signature.empty());
        // Both numbers are in the name, so several exports made by one test do not overwrite each
        // other.
        const std::string path = dir.file("export-" + std::to_string(method) + "-" + std::to_string(keyMode) + ".avi");
        EXPECT_TRUE(FhTest::writeEncryptedExport(path, method, keyMode, signature));
        return QString::fromStdString(path);
    }
    struct Flags {
        bool required;
        bool valid;
        bool operator==(const Flags &) const = default;
    };
    static Flags run(CheckFileEncryptionWorker &worker)
    {
        QWorkerThread::execWorker(&worker, true);
        // The status tells that the check ran to its end, not that the file could be read: a
        // missing file must also give true here, with both flags false.
        EXPECT_TRUE(worker.status());
        return {worker.isPasswordRequired(), worker.isPasswordValid()};
    }
    TvTest::TempDir dir;
};

} // namespace CheckFileEncryptionTestCases
using namespace CheckFileEncryptionTestCases;

TEST_F(CheckFileEncryption, PlainAviMadeByFfmpegNeedsNoPassword)
{
    const FhTest::Bytes avi =
        FhTest::makeMedia("-f lavfi -i testsrc=size=160x120:rate=5 -frames:v 5 -c:v mjpeg", "avi");
    ASSERT_FALSE(avi.empty());
    const std::string path = dir.file("plain.avi");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the worker opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(avi.data()), std::streamsize(avi.size()));
    CheckFileEncryptionWorker worker(QString::fromStdString(path));
    EXPECT_EQ(run(worker), (Flags{false, false}));
    EXPECT_NE(worker.accessContext(), nullptr);
}

TEST_F(CheckFileEncryption, PasswordKeyNeedsAPasswordAndTheRightOneIsValid)
{
    const QString path = exportFile(1, 2);
    CheckFileEncryptionWorker worker(path);
    EXPECT_EQ(run(worker), (Flags{true, false}));
    // The second run replaces the first run's context.
    worker.setPassword(Password);
    EXPECT_EQ(run(worker), (Flags{true, true}));
    EXPECT_NE(worker.accessContext(), nullptr);
}

TEST_F(CheckFileEncryption, WrongOrEmptyPasswordIsNotValid)
{
    const QString path = exportFile(1, 2);
    // The text must match exactly: no trimming of the last space, no folding of the accent.
    for (const QString &typed : {QString(), QStringLiteral("sesame 42"), Password + QLatin1Char(' ')}) {
        CheckFileEncryptionWorker worker(path);
        worker.setPassword(typed);
        EXPECT_FALSE(run(worker).valid) << typed.toStdString();
    }
}

TEST_F(CheckFileEncryption, FixedKeyOrNoMethodNeedsNoPassword)
{
    // Method 1 with key mode 2 is the pair that asks for a password in the other tests. Each case
    // here changes one of the two numbers.
    const struct {
        int method;
        int keyMode;
    } cases[] = {{1, 1}, {0, 2}, {1, 0}};
    for (const auto &c : cases) {
        CheckFileEncryptionWorker worker(exportFile(c.method, c.keyMode));
        EXPECT_EQ(run(worker), (Flags{false, false})) << c.method << "/" << c.keyMode;
    }
}

TEST_F(CheckFileEncryption, SignatureThatIsNotACipherIsNotValid)
{
    const std::string path = dir.file("bad-signature.avi");
    // Same method and key mode as the exports that need a password; only the signature differs.
    // Even with the right password set, the file is then reported as not needing one.
    ASSERT_TRUE(FhTest::writeEncryptedExport(path, 1, 2, "zz0011"));
    CheckFileEncryptionWorker worker(QString::fromStdString(path));
    worker.setPassword(Password);
    EXPECT_EQ(run(worker), (Flags{false, false}));
}

TEST_F(CheckFileEncryption, UnreadableFileLeavesBothFlagsFalse)
{
    QtMessageCapture log;
    CheckFileEncryptionWorker missing(QString::fromStdString(dir.file("missing.avi")));
    EXPECT_EQ(run(missing), (Flags{false, false}));
    // Unlike the missing file, this one opens but holds no AVI structure.
    const std::string garbage = dir.write("garbage.avi", std::string(4096, 'x'));
    CheckFileEncryptionWorker unreadable(QString::fromStdString(garbage));
    EXPECT_EQ(run(unreadable), (Flags{false, false}));
}

TEST_F(CheckFileEncryption, NoAccessModuleLeavesBothFlagsFalse)
{
    const QString path = exportFile(1, 2);
    // The export is written first and would need a password with the modules in place, so the
    // false flags below come from their absence.
    ModulesController::instance()->disposeModules();
    QtMessageCapture log;
    CheckFileEncryptionWorker worker(path);
    EXPECT_EQ(run(worker), (Flags{false, false}));
    EXPECT_EQ(worker.accessContext(), nullptr);
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[CheckFileEncryptionWorker] No access module for the file")), 1);
    // The controller is shared by the whole process, so the modules are put back for later tests.
    // The checks above are EXPECT and not ASSERT: a failure there does not skip this line.
    EXPECT_TRUE(ModulesController::instance()->registerModules(TkCore::Properties()));
}
