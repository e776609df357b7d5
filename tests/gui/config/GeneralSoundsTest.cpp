// The alarm sound of the general page: the path rule, the import into the
// sound folder (the user's own, enciphered, during a user session), the "Test"
// button heard on a PulseAudio null sink of the test's own, and the group's
// adaptation to the chosen sound type.
#include "ConfigControllersFixture.h"

#include "app/paths/ProgramObjects.h"
#include "gui/config/QConfigGeneralController.h"
#include "gui/config/views/QConfigGeneral.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/PulsePeer.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>

#include <sys/stat.h>

namespace ConfigTest
{
namespace
{

// Frequencies in Hz. A recording is identified by its pitch alone, so the two tones must stay far
// enough apart for expectTone to tell one from the other.
constexpr double DefaultTone = 1000.0;
constexpr double CustomTone = 2500.0;
constexpr const char *UserIdentifier = "6f1c0a52-93a4-4b4e-9c57-0e8b0b3c7d21";

// A file that cannot be opened and an empty file both give an empty array, so callers compare with
// known non-empty bytes or assert that the result is not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, because callers pass paths such as "second/alarm.wav" whose
// folder does not exist yet. An existing file is overwritten, and a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives 0 when the path cannot be examined. Two failed calls would therefore compare equal, so
// check that the file exists before relying on equal numbers.
ino_t inodeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Waits by running the event loop instead of sleeping, so that work delivered through events goes
// on meanwhile. The 10 ms limit applies to one round of events; the loop repeats until the whole
// time has passed.
void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// 0.6 s of a tone as a 16-bit PCM WAV file.
QByteArray toneWav(int frequency)
{
    return QByteArray::fromStdString(TvTest::makeWithFfmpeg("-f lavfi -i sine=frequency=" + std::to_string(frequency) +
                                                                ":duration=0.6:sample_rate=48000 -ac 1 -c:a pcm_s16le",
                                                            "wav"));
}

// Each test gets a program folder holding the default sound, a second folder for files to import,
// fresh preferences and an open dialog. Tests queue an answer for the next box, call the
// controller directly, then check the label, the files, the recorded boxes or the recorded audio.
class GeneralSounds : public ConfigControllersTest
{
protected:
    // The WAV files are made once for the whole suite, since each one needs an ffmpeg run. The
    // tests share them and must not change them.
    static void SetUpTestSuite()
    {
        defaultWav = toneWav(int(DefaultTone));
        customWav = toneWav(int(CustomTone));
        // This tone is never played. It only has to differ in bytes from customWav, so that a
        // wrongly replaced file would be noticed.
        otherWav = toneWav(1500);
    }

    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        ASSERT_FALSE(defaultWav.isEmpty());
        ASSERT_FALSE(customWav.isEmpty());
        // The default sound is looked up in "./sound" first: that must not exist here.
        ASSERT_FALSE(QDir(QStringLiteral("sound")).exists());
        // Must come before the first use of defaultPath(), which is built from the application
        // directory on every call.
        setApplicationDirectory(QDir(QString::fromStdString(programFolder.path())));
        ASSERT_TRUE(writeFile(defaultPath(), defaultWav));
        // The preferences are global, so the old object is kept for TearDown. The new one is set
        // before open(), so the dialog is opened with fresh preferences rather than with values
        // left by another test.
        previousPreferences = getPreferences();
        setPreferences(Preferences::create());
        open();
    }

    void TearDown() override
    {
        setPreferences(previousPreferences);
        ConfigControllersTest::TearDown();
    }

    QConfigGeneral *generalPage() const { return dialog->generalPage(); }
    QConfigGeneralController &general() { return controller->generalController(); }

    static QString defaultPath()
    {
        return getApplicationDirectory().absoluteFilePath(QStringLiteral("sound/") +
                                                          QString::fromLatin1(AppPaths::DefaultAlarmSoundFileName));
    }
    QString elsewhere(const QString &name) const
    {
        return QString::fromStdString(otherFolder.path()) + QLatin1Char('/') + name;
    }
    QString sharedSoundFolder() const
    {
        return QString::fromStdString(configurationFolder.path()) + QStringLiteral("/sound");
    }

    // The text of the label in the row "Filepath:".
    QString filePathLabel() const
    {
        for (QLabel *caption : generalPage()->findChildren<QLabel *>()) {
            if (caption->text() != QStringLiteral("Filepath:"))
                continue;
            auto *form = qobject_cast<QFormLayout *>(caption->parentWidget()->layout());
            int row = -1;
            QFormLayout::ItemRole role;
            // Only the row is needed from the position: the caption sits in the label column, and
            // the text wanted is in the field column of the same row.
            form->getWidgetPosition(caption, &row, &role);
            if (auto *field = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::FieldRole)->widget()))
                return field->text();
        }
        ADD_FAILURE() << "no Filepath: row";
        return QString();
    }

    // The answer has to be queued before the import starts, because the import asks for the file
    // within the call and would otherwise find no answer waiting.
    void importFile(const QString &path)
    {
        boxes.answerNextWithFile(path);
        general().importSoundFile();
    }

    // Reading does not empty the record, so boxes add up until boxes.clear() is called. The title
    // and icon checks are non-fatal, so the texts are returned even when one of them fails.
    QStringList errorBoxes() const
    {
        QStringList out;
        for (const TvTest::ModalBoxRecord &record : messageBoxes(boxes)) {
            EXPECT_EQ(record.title, QStringLiteral("Error"));
            EXPECT_EQ(record.icon, int(QMessageBox::Critical));
            out << record.text;
        }
        return out;
    }

    // What the sink played after "Test" was pressed once: at least 1.2 s of
    // samples and, when a tone is expected, until 0.4 s of it was heard.
    // Counted in samples, not in wall time.
    std::vector<int16_t> recordTest(TvTest::PulsePeer *pulse)
    {
        EXPECT_TRUE(pulse->startRecording());
        QElapsedTimer timer;
        timer.start();
        // Waits up to 10 s for the first tenth of a second of samples, so that the recording is
        // already running when the sound starts and its beginning is not lost.
        while (pulse->recorded().size() < size_t(TvTest::PulsePeer::SinkRate / 10) && timer.elapsed() < 10000)
            spin(20);
        const size_t before = pulse->recorded().size();
        general().testSoundFile();
        // 1.2 s counted from the press. Multiplying before dividing keeps the integer arithmetic
        // exact: at a rate of 48000 this would be before + 57600.
        const size_t wanted = before + size_t(TvTest::PulsePeer::SinkRate) * 12 / 10;
        timer.restart();
        while (timer.elapsed() < 30000) {
            spin(50);
            const std::vector<int16_t> samples = pulse->recorded();
            // Both conditions are needed: enough samples may arrive while the player is still
            // starting. 20 windows of 20 ms are 0.4 s, which leaves slack within the 0.6 s tone.
            // If nothing is heard the loop ends after 30 s, and the silent samples are left for
            // expectTone to judge.
            if (samples.size() >= wanted && loudWindows(samples, before) >= 20)
                break;
        }
        pulse->stopRecording();
        const std::vector<int16_t> samples = pulse->recorded();
        // Drops what was recorded before the press. The min keeps the start within the vector,
        // giving an empty result if there are fewer samples than before.
        return std::vector<int16_t>(samples.begin() + std::ptrdiff_t(std::min(before, samples.size())), samples.end());
    }

    // Counts the 20 ms windows, starting at the given sample, whose level exceeds the threshold.
    // They need not be adjacent, and an incomplete window at the end is left out: at 48000 samples
    // a second, 2000 samples give two windows of 960.
    static int loudWindows(const std::vector<int16_t> &samples, size_t from)
    {
        const size_t window = TvTest::PulsePeer::SinkRate / 50;
        int loud = 0;
        for (size_t begin = from; begin + window <= samples.size(); begin += window)
            if (TvTest::rms(samples, begin, begin + window) > 300.0)
                ++loud;
        return loud;
    }

    // The expected tone must dominate and the other be nearly absent, so a mix of both sounds
    // fails as well. More than one second of samples is required first, so that a recording that
    // never got going is not measured.
    void expectTone(const std::vector<int16_t> &samples, double heard, double notHeard)
    {
        ASSERT_GT(samples.size(), size_t(TvTest::PulsePeer::SinkRate));
        EXPECT_GT(TvTest::toneShare(samples, TvTest::PulsePeer::SinkRate, heard), 0.5);
        EXPECT_LT(TvTest::toneShare(samples, TvTest::PulsePeer::SinkRate, notHeard), 0.1);
    }

    static QByteArray defaultWav;
    static QByteArray customWav;
    static QByteArray otherWav;
    TvTest::TempDir programFolder;
    TvTest::TempDir otherFolder;
    TvTest::ModalBoxFixture boxes;
    QSharedPointer<Preferences> previousPreferences;
};

QByteArray GeneralSounds::defaultWav;
QByteArray GeneralSounds::customWav;
QByteArray GeneralSounds::otherWav;

TEST_F(GeneralSounds, ThePathRuleGivesTheDefaultSoundOrTheCurrentNameInTheSoundFolder)
{
    const QString soundFolder = getSoundDirectory().absolutePath();
    // Has to run before the table is built, because the last row already asks for the user's sound
    // folder. The session itself is switched on only for that row.
    initUserSessionDirectories(QString::fromLatin1(UserIdentifier));
    struct Case {
        const char *name;
        bool session;
        QString current; // the current name before the call; empty: none yet
        int mode;
        QString given;
        QString path;
        QString currentAfter;
    };
    // Mode 0 is the default sound and mode 1 the custom one. The name is taken over whatever the
    // mode: with mode 2 and "d.wav" the returned path is empty, yet the current name becomes
    // "d.wav" in the sound folder.
    const Case cases[] = {
        {"default, no name", false, QString(), 0, QString(), defaultPath(), QString()},
        {"default, a name is still taken over", false, QString(), 0, QStringLiteral("a.wav"), defaultPath(),
         soundFolder + QStringLiteral("/a.wav")},
        {"custom, a name", false, QString(), 1, QStringLiteral("a.wav"), soundFolder + QStringLiteral("/a.wav"),
         soundFolder + QStringLiteral("/a.wav")},
        {"custom, an absolute name as it is", false, QString(), 1, QStringLiteral("/srv/sounds/b.wav"),
         QStringLiteral("/srv/sounds/b.wav"), QStringLiteral("/srv/sounds/b.wav")},
        {"custom, an empty name keeps the current one", false, QStringLiteral("c.wav"), 1, QString(),
         soundFolder + QStringLiteral("/c.wav"), soundFolder + QStringLiteral("/c.wav")},
        {"custom, nothing at all", false, QString(), 1, QString(), QString(), QString()},
        {"another mode", false, QStringLiteral("c.wav"), 2, QStringLiteral("d.wav"), QString(),
         soundFolder + QStringLiteral("/d.wav")},
        {"custom in a user session: the user's folder", true, QString(), 1, QStringLiteral("a.wav"),
         getUserSoundDirectory().absoluteFilePath(QStringLiteral("a.wav")),
         getUserSoundDirectory().absoluteFilePath(QStringLiteral("a.wav"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setUserSessionActive(c.session);
        // A new controller for each row, so that the current name of one row cannot leak into the
        // next.
        QConfigGeneralController controller(nullptr);
        if (!c.current.isEmpty())
            controller.getSoundFilePath(1, c.current);
        EXPECT_EQ(controller.getSoundFilePath(c.mode, c.given), c.path);
        // The current name, read back through the rule.
        EXPECT_EQ(controller.getSoundFilePath(1, QString()), c.currentAfter);
    }
    // The flag is global and the last row leaves it on.
    setUserSessionActive(false);
}

TEST_F(GeneralSounds, AnImportCopiesIntoTheSoundFolderAndNeverReplacesAFileThere)
{
    // The folder must be missing at first; otherwise the import below would not show that it
    // creates it.
    ASSERT_FALSE(QFileInfo::exists(sharedSoundFolder()));
    const QString source = elsewhere(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(writeFile(source, customWav));
    const QString target = sharedSoundFolder() + QStringLiteral("/alarm.wav");

    // Cancelled: nothing shown, nothing copied.
    boxes.answerNextWithReject();
    general().importSoundFile();
    EXPECT_TRUE(errorBoxes().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));

    // The folder is made and the file copied; the label shows the copy.
    importFile(source);
    EXPECT_TRUE(errorBoxes().isEmpty());
    EXPECT_EQ(readAll(target), customWav);
    EXPECT_EQ(filePathLabel(), target);
    EXPECT_EQ(general().getSoundFilePath(1, QString()), target);

    // The file already in the sound folder: shown, not copied again.
    boxes.clear();
    // Clears the label, so that the path found there afterwards must have been written by the
    // second import.
    generalPage()->setSoundFilePath(QString());
    const ino_t inode = inodeOf(target);
    importFile(target);
    EXPECT_TRUE(errorBoxes().isEmpty());
    EXPECT_EQ(filePathLabel(), target);
    // Equal content alone would not reveal a file that was removed and copied anew; the inode
    // number helps to tell the two apart.
    EXPECT_EQ(inodeOf(target), inode);

    // A second file of that name from elsewhere is refused; the first stays.
    boxes.clear();
    const QString second = elsewhere(QStringLiteral("second/alarm.wav"));
    ASSERT_TRUE(writeFile(second, otherWav));
    importFile(second);
    EXPECT_EQ(errorBoxes(), QStringList{QStringLiteral("Cannot copy the sound file")});
    EXPECT_EQ(readAll(target), customWav);
    EXPECT_EQ(general().getSoundFilePath(1, QString()), target);
}

TEST_F(GeneralSounds, ASoundFolderThatCannotBeMadeIsReportedAndNothingIsCopied)
{
    // A regular file where the folder should be: permissions stop nothing for root.
    ASSERT_TRUE(writeFile(sharedSoundFolder(), QByteArray("not a folder")));
    const QString source = elsewhere(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(writeFile(source, customWav));
    // A marker text: finding it unchanged at the end shows that the failed import did not touch
    // the label.
    generalPage()->setSoundFilePath(QStringLiteral("before"));
    importFile(source);
    EXPECT_EQ(errorBoxes(), QStringList{QStringLiteral("Cannot create sound directory.")});
    EXPECT_EQ(readAll(sharedSoundFolder()), QByteArray("not a folder"));
    EXPECT_EQ(filePathLabel(), QStringLiteral("before"));
}

TEST_F(GeneralSounds, InAUserSessionTheImportIsEncipheredIntoTheUsersOwnFolderAndPlaysDeciphered)
{
    std::string why;
    TvTest::PulsePeer *pulse = TvTest::sharedPulse(&why);
    ASSERT_TRUE(pulse) << why;
    initUserSessionDirectories(QString::fromLatin1(UserIdentifier));
    setUserSessionActive(true);
    const QString source = elsewhere(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(writeFile(source, customWav));
    const QString target = getUserSoundDirectory().absoluteFilePath(QStringLiteral("alarm.wav"));

    importFile(source);
    EXPECT_TRUE(errorBoxes().isEmpty());
    EXPECT_EQ(filePathLabel(), target);
    EXPECT_FALSE(QFileInfo::exists(sharedSoundFolder() + QStringLiteral("/alarm.wav")));
    const QByteArray stored = readAll(target);
    ASSERT_FALSE(stored.isEmpty());
    // Two checks belong together: the stored bytes differ from the source, and deciphering them
    // with the stored password key gives the source back exactly.
    EXPECT_NE(stored, customWav);
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    EXPECT_EQ(cipher.decryptToByteArray(stored), customWav);

    // The same name from elsewhere is refused here too.
    const QString second = elsewhere(QStringLiteral("second/alarm.wav"));
    ASSERT_TRUE(writeFile(second, otherWav));
    importFile(second);
    EXPECT_EQ(errorBoxes(), QStringList{QStringLiteral("Cannot copy the sound file")});
    // Compared with the enciphered bytes read earlier, so even enciphering the same sound again
    // into different bytes would count as a change.
    EXPECT_EQ(readAll(target), stored);

    // The refusal above is still on record, and the check at the end of the test expects no box
    // from playing.
    boxes.clear();
    generalPage()->setSoundFileType(1);
    {
        SCOPED_TRACE("custom: the enciphered file, deciphered");
        expectTone(recordTest(pulse), CustomTone, DefaultTone);
    }
    // The session is still active here, but the default sound lies unenciphered in the program
    // folder, so it must be played without deciphering.
    generalPage()->setSoundFileType(0);
    {
        SCOPED_TRACE("default: the program's own plain file");
        expectTone(recordTest(pulse), DefaultTone, CustomTone);
    }
    EXPECT_TRUE(errorBoxes().isEmpty());
}

TEST_F(GeneralSounds, TestPlaysTheSoundOfTheSelectedTypeOrSaysItIsMissing)
{
    std::string why;
    TvTest::PulsePeer *pulse = TvTest::sharedPulse(&why);
    ASSERT_TRUE(pulse) << why;
    const QString source = elsewhere(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(writeFile(source, customWav));
    importFile(source);
    ASSERT_TRUE(errorBoxes().isEmpty());

    generalPage()->setSoundFileType(0);
    {
        SCOPED_TRACE("default, even after a custom import");
        expectTone(recordTest(pulse), DefaultTone, CustomTone);
    }
    generalPage()->setSoundFileType(1);
    {
        SCOPED_TRACE("custom");
        expectTone(recordTest(pulse), CustomTone, DefaultTone);
    }
    {
        SCOPED_TRACE("the default again: the player follows the type");
        generalPage()->setSoundFileType(0);
        // The third playback returns to a sound already played, which would fail if the player
        // kept the custom file from the step before.
        expectTone(recordTest(pulse), DefaultTone, CustomTone);
    }
    EXPECT_TRUE(errorBoxes().isEmpty());

    // No file at the path: the box, nothing played.
    general().getSoundFilePath(1, QStringLiteral("missing.wav"));
    // The call above made "missing.wav" the current name, so the custom type now points to a file
    // that does not exist.
    generalPage()->setSoundFileType(1);
    general().testSoundFile();
    // Removes the default file too, so each of the two types must produce its own box.
    ASSERT_TRUE(QFile::remove(defaultPath()));
    generalPage()->setSoundFileType(0);
    general().testSoundFile();
    EXPECT_EQ(errorBoxes(),
              (QStringList{QStringLiteral("Sound file not found"), QStringLiteral("Sound file not found")}));
}

TEST_F(GeneralSounds, ChoosingATypeAdaptsTheGroupAndMarksTheFormChanged)
{
    const QString soundFolder = getSoundDirectory().absolutePath();
    struct Case {
        const char *name;
        int storedMode;
        QString storedName;
        int chosen;
        QString label;
        bool importEnabled;
        QString current; // the current name afterwards, read back through the rule in Custom mode
    };
    // The rows depend on their order, since one controller serves them all and keeps its current
    // name. In the first row the placeholder label is itself taken as a name, giving "/No sound
    // imported" in the sound folder; the third row still finds "alarm.wav" from the second,
    // although "other.wav" is stored.
    const Case cases[] = {
        // First, while nothing was imported and the current name is empty.
        {"custom, stored custom without a name", 1, QString(), 1, QStringLiteral("No sound imported"), true,
         soundFolder + QStringLiteral("/No sound imported")},
        {"custom, stored custom with a name", 1, QStringLiteral("alarm.wav"), 1,
         soundFolder + QStringLiteral("/alarm.wav"), true, soundFolder + QStringLiteral("/alarm.wav")},
        {"default keeps the current name", 1, QStringLiteral("other.wav"), 0, defaultPath(), false,
         soundFolder + QStringLiteral("/alarm.wav")},
        {"custom, stored absolute name", 1, QStringLiteral("/srv/sounds/b.wav"), 1, QStringLiteral("/srv/sounds/b.wav"),
         true, QStringLiteral("/srv/sounds/b.wav")},
        {"custom while the stored type is the default: the default's path", 0, QString(), 1, defaultPath(), true,
         defaultPath()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The stored type and name must be in place before updateSoundMode(), as the label depends
        // on them as well as on the chosen type: chosen custom with stored default shows the
        // default's path.
        getPreferences()->setAlarmSoundMode(c.storedMode);
        getPreferences()->setAlarmSoundFilename(c.storedName);
        // Resets the mark left by the previous row, so the enabled buttons below are due to this
        // row's choice.
        generalPage()->setFormModified(false);
        generalPage()->setSoundFileType(c.chosen);
        general().updateSoundMode();
        EXPECT_EQ(filePathLabel(), c.label);
        EXPECT_EQ(generalPage()->soundImportButton()->isEnabled(), c.importEnabled);
        EXPECT_EQ(general().getSoundFilePath(1, QString()), c.current);
        EXPECT_TRUE(generalPage()->saveButton()->isEnabled());
        EXPECT_TRUE(generalPage()->cancelButton()->isEnabled());
    }
}

} // namespace
} // namespace ConfigTest
