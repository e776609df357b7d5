// The alarm sound played for real through a PulseAudio daemon of the test's
// own (a null sink whose monitor is recorded): plain and enciphered files, what
// plays nothing, and the private copy the sound plays from.
#include "app/paths/AppPaths.h"
#include "gui/media/QAlarmSound.h"
#include "support/Peer.h"
#include "support/PulsePeer.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr double ToneFrequency = 1000.0;

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("alarm-*")}, QDir::Files | QDir::Hidden);
}

class AlarmSound : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pulse = TvTest::sharedPulse(&why);
        // Half a second of a 1 kHz tone, as the sound folder's files are (16-bit PCM WAV).
        wav = QByteArray::fromStdString(TvTest::makeWithFfmpeg(
            "-f lavfi -i sine=frequency=1000:duration=0.6:sample_rate=48000 -ac 1 -c:a pcm_s16le", "wav"));
    }
    void SetUp() override
    {
        ASSERT_TRUE(pulse) << why;
        ASSERT_FALSE(wav.isEmpty());
        folder = QString::fromStdString(dir.path());
    }
    void TearDown() override { setUserSessionActive(false); }

    // What the sink played while the sound was asked to play once: at least
    // 1.2 s of samples after the asking and, when a tone is expected, until the
    // sink has played 0.4 s of it (a first play may lose its start). Counted
    // in samples, not in wall time: on a loaded machine the recorder and the
    // sound may both start late.
    std::vector<int16_t> recordPlay(QAlarmSound &sound, bool expectTone = true)
    {
        EXPECT_TRUE(pulse->startRecording());
        // The recorder's first start may take a while: play once it delivers.
        QElapsedTimer timer;
        timer.start();
        while (pulse->recorded().size() < size_t(TvTest::PulsePeer::SinkRate / 10) && timer.elapsed() < 10000)
            spin(20);
        const size_t before = pulse->recorded().size();
        sound.play();
        const size_t wanted = before + size_t(TvTest::PulsePeer::SinkRate) * 12 / 10;
        timer.restart();
        while (timer.elapsed() < 30000) {
            spin(50);
            const std::vector<int16_t> samples = pulse->recorded();
            if (samples.size() >= wanted && (!expectTone || loudWindows(samples, before) >= 20))
                break;
        }
        pulse->stopRecording();
        return pulse->recorded();
    }

    // How many 20 ms windows after `from` carry a sound.
    static int loudWindows(const std::vector<int16_t> &samples, size_t from)
    {
        const size_t window = TvTest::PulsePeer::SinkRate / 50;
        int loud = 0;
        for (size_t begin = from; begin + window <= samples.size(); begin += window)
            if (TvTest::rms(samples, begin, begin + window) > 300.0)
                ++loud;
        return loud;
    }

    static TvTest::PulsePeer *pulse;
    static std::string why;
    static QByteArray wav;
    TvTest::TempDir dir;
    QString folder;
};

TvTest::PulsePeer *AlarmSound::pulse = nullptr;
std::string AlarmSound::why;
QByteArray AlarmSound::wav;

TEST_F(AlarmSound, PlaysPlainFilesAndDeciphersPerUserFilesOnlyDuringASession)
{
    const QString plainPath = folder + QStringLiteral("/plain.wav");
    const QString cipheredPath = folder + QStringLiteral("/ciphered.wav");
    ASSERT_TRUE(writeFile(plainPath, wav));
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    const QByteArray enciphered = cipher.encryptToByteArray(wav);
    ASSERT_NE(enciphered, wav);
    ASSERT_TRUE(writeFile(cipheredPath, enciphered));

    struct Case {
        const char *name;
        bool session;
        QString path;
        bool loaded;
        bool tone;
    };
    const Case cases[] = {
        {"plain file, no session", false, plainPath, true, true},
        {"enciphered file, session", true, cipheredPath, true, true},
        {"enciphered file, no session: not a sound", false, cipheredPath, true, false},
        {"missing file", false, folder + QStringLiteral("/missing.wav"), false, false},
        {"no file", false, QString(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setUserSessionActive(c.session);
        QtMessageCapture messages;
        QAlarmSound sound(c.path);
        EXPECT_EQ(sound.fileName(), c.path);
        EXPECT_EQ(sound.isLoaded(), c.loaded);
        const std::vector<int16_t> recorded = recordPlay(sound, c.tone);
        ASSERT_GT(recorded.size(), size_t(TvTest::PulsePeer::SinkRate));
        if (c.tone) {
            EXPECT_GT(TvTest::toneShare(recorded, TvTest::PulsePeer::SinkRate, ToneFrequency), 0.5);
        } else {
            EXPECT_LT(TvTest::rms(recorded, 0, recorded.size()), 50.0);
        }
        if (c.path.endsWith(QStringLiteral("missing.wav"))) {
            // The line names the file, never the folder.
            EXPECT_EQ(
                messages.count(QtWarningMsg, QStringLiteral("[QAlarmSound] Cannot read the sound file missing.wav")),
                1);
        }
    }
}

TEST_F(AlarmSound, PlaysAgainAtEachAsking)
{
    const QString path = folder + QStringLiteral("/plain.wav");
    ASSERT_TRUE(writeFile(path, wav));
    QAlarmSound sound(path);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::vector<int16_t> recorded = recordPlay(sound);
        EXPECT_GT(TvTest::toneShare(recorded, TvTest::PulsePeer::SinkRate, ToneFrequency), 0.5);
    }
}

TEST_F(AlarmSound, PlaysFromAnOwnerOnlyCopyRemovedWithTheSound)
{
    TvTest::TempDir temporary;
    const QString temporaryFolder = QString::fromStdString(temporary.path());
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaryFolder.toLocal8Bit());
    const QString path = folder + QStringLiteral("/ciphered.wav");
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    ASSERT_TRUE(writeFile(path, cipher.encryptToByteArray(wav)));
    setUserSessionActive(true);
    {
        QAlarmSound sound(path);
        ASSERT_TRUE(sound.isLoaded());
        const QStringList copies = copiesIn(temporaryFolder);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = temporaryFolder + QLatin1Char('/') + copies.first();
        // The deciphered bytes, readable by the owner only.
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), wav);
        EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ReadOther | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        const std::vector<int16_t> recorded = recordPlay(sound);
        EXPECT_GT(TvTest::toneShare(recorded, TvTest::PulsePeer::SinkRate, ToneFrequency), 0.5);
    }
    EXPECT_TRUE(copiesIn(temporaryFolder).isEmpty());
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

} // namespace
