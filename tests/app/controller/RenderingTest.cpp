// Program folders, rendering back-end, accepted input formats, and what
// acquisition reads of the application's folders and globals.

#include "ControllerTestFixture.h"

#include "acquisition/ModuleHttpConnector.h"
#include "acquisition/render/OverlayTheme.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCoreApplication>
#include <QFile>

namespace
{

using CtlTest::ControllerTest;

using CtlTest::text;

// Fixture for the folder lookup. prepare() builds a small tree under home() and makes it the
// working directory, because results such as "./data" and "." are relative to that directory.
class DataPaths : public ControllerTest
{
protected:
    // A working folder "work" inside "top", with the given entries made in each.
    void prepare(std::initializer_list<const char *> inWork, std::initializer_list<const char *> inTop)
    {
        // "work" lies one level below "top" so that "../data", seen from the working folder, falls
        // inside the test's own tree, where the row decides whether it exists.
        top = home() + QStringLiteral("/top");
        work = top + QStringLiteral("/work");
        // A failed ASSERT_TRUE leaves the function with a plain return, which is why prepare() has
        // to return void.
        ASSERT_TRUE(QDir().mkpath(work));
        // mkpath() also creates missing parents, so the single entry "data/theme" gives both
        // "data" and "data/theme".
        for (const char *e : inWork)
            ASSERT_TRUE(QDir().mkpath(work + QLatin1Char('/') + QLatin1String(e)));
        for (const char *e : inTop)
            ASSERT_TRUE(QDir().mkpath(top + QLatin1Char('/') + QLatin1String(e)));
        // The working directory is shared by the whole process. It has to be changed before
        // initDataPaths() runs, or the relative lookups would search another tree.
        ASSERT_TRUE(QDir::setCurrent(work));
    }
    QString top;
    QString work;
};

// Each row rebuilds the tree, runs initDataPaths() and compares the four folder getters. With
// "data" in both "work" and "top", for example, the data folder is "./data", the theme folder
// "../data", and the translations come from the application folder as "work" has no
// "translations".
TEST_F(DataPaths, Rows)
{
    const QString application = QCoreApplication::applicationDirPath();
    struct Case {
        std::initializer_list<const char *> inWork;
        std::initializer_list<const char *> inTop;
        const char *data;         // "./data" or "app"
        const char *theme;        // expected theme folder, relative form or "app"
        const char *translations; // "." or "app"
    };
    const Case cases[] = {
        // "./data" with its own theme.
        {{"data/theme", "translations"}, {}, "./data", "./data", "."},
        // "./data" without theme: the parent of the working folder has "data".
        {{"data"}, {"data"}, "./data", "../data", "app"},
        // "./data" without theme and no "data" above the working folder: "./data/../data".
        {{"data"}, {}, "./data", "./data/../data", "app"},
        // No "./data": the application folder.
        {{}, {}, "app", "app", "app"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data + std::string(" ") + c.theme);
        // The previous row's entries have to go first: a "data/theme" left from the first row
        // would change the theme folder found in the second. prepare() then creates the folder
        // again and enters it.
        QDir(home() + QStringLiteral("/top")).removeRecursively();
        prepare(c.inWork, c.inTop);
        ApplicationController::initDataPaths();
        // "app" is a placeholder for a path known at run time only. It passes through QDir so that
        // both sides of the comparison are spelt the way QDir::path() spells them.
        const auto expect = [&](const char *value) {
            return QString::fromLatin1(value) == QLatin1String("app") ? QDir(application).path()
                                                                      : QString::fromLatin1(value);
        };
        EXPECT_EQ(getApplicationDirectory().path(), QDir(application).path());
        EXPECT_EQ(getDataDirectory().path(), expect(c.data));
        // "app" and "./data" are compared as literal text. The other theme folders are compared as
        // cleaned absolute paths, so the spelling is free: "./data/../data" under "top/work"
        // becomes "top/work/data", and "../data" becomes "top/data".
        if (QLatin1String(c.theme) == QLatin1String("app") || QLatin1String(c.theme) == QLatin1String("./data"))
            EXPECT_EQ(getThemeDirectory().path(), expect(c.theme));
        else
            EXPECT_EQ(QDir::cleanPath(getThemeDirectory().absolutePath()),
                      QDir::cleanPath(QDir(work).absoluteFilePath(QString::fromLatin1(c.theme))));
        EXPECT_EQ(getTranslationsDirectory().path(), expect(c.translations));
    }
}

// Fixture whose preferences() stores the mode as text under its settings key, so the tests also
// cover the step from that text to the number read back with getHwAccelMode().
class Rendering : public ControllerTest
{
protected:
    QSharedPointer<Preferences> preferences(const char *mode)
    {
        auto p = Preferences::create();
        p->setValue(QStringLiteral("settings.video.hwaccel.mode"), QString::fromLatin1(mode));
        return p;
    }
};

// Checks the three results of applyRenderingPreferences(): the back-end, the mode left in the
// preferences and the lock. Force alone gives back-end 0 but keeps the mode ("directdraw" stays
// 3), while a marker sets the mode to 0 as well. An unknown text such as "something" ends like
// "auto", with mode 1.
TEST_F(Rendering, BackEndRows)
{
    struct Case {
        const char *mode;
        const char *marker; // "file", "folder" or none
        bool force;
        // For "vdpau" to "direct3d11" without marker or force the back-end is one below the mode:
        // modes 2 to 5 give 1 to 4.
        int backend;
        int modeAfter;
        bool forcedAfter;
    };
    const Case cases[] = {
        {"none", nullptr, false, 0, 0, false},      {"auto", nullptr, false, 0, 1, false},
        {"vdpau", nullptr, false, 1, 2, false},     {"directdraw", nullptr, false, 2, 3, false},
        {"direct2d", nullptr, false, 3, 4, false},  {"direct3d11", nullptr, false, 4, 5, false},
        {"something", nullptr, false, 0, 1, false}, {"directdraw", nullptr, true, 0, 3, true},
        {"direct3d11", "file", false, 0, 0, false}, {"direct3d11", "folder", false, 0, 0, false},
        {"vdpau", "folder", true, 0, 0, true},
    };
    // A file and a folder of this name have the same effect: with either one "direct3d11" ends
    // with back-end 0 and mode 0.
    const QString marker = configuration() + QStringLiteral("/qtrendering");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + (c.marker ? c.marker : "-") + (c.force ? " forced" : ""));
        // The previous row may have left a file or a folder, and each call removes one of the two
        // kinds. Their results go unchecked because at least one of them finds nothing to do.
        QFile::remove(marker);
        QDir(marker).removeRecursively();
        if (c.marker && QLatin1String(c.marker) == QLatin1String("file")) {
            QFile f(marker);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else if (c.marker) {
            ASSERT_TRUE(QDir().mkpath(marker));
        }
        // No row expects -1, so a run that left the back-end untouched would fail instead of
        // passing on the previous row's value.
        setVideoRenderingBackend(-1);
        const auto p = preferences(c.mode);
        ApplicationController::applyRenderingPreferences(p, c.force);
        EXPECT_EQ(getVideoRenderingBackend(), c.backend);
        EXPECT_EQ(p->getHwAccelMode(), c.modeAfter);
        EXPECT_EQ(p->isHwAccelModeLocked(), c.forcedAfter);
    }
}

// Covers the mapping by number, without preferences or marker. Modes 2 to 5 give 1 to 4; 0 and 1
// give 0, and so do 6 and -1, which lie outside the range the texts produce.
TEST_F(Rendering, BackEndForEveryModeNumber)
{
    // Runs parallel to modes, whose length drives the loop, so a new number needs an entry at the
    // same position in both arrays.
    const int expected[] = {0, 0, 1, 2, 3, 4, 0, 0};
    const int modes[] = {0, 1, 2, 3, 4, 5, 6, -1};
    for (size_t i = 0; i < std::size(modes); ++i)
        EXPECT_EQ(ApplicationController::getRenderingBackendForHwAccel(modes[i]), expected[i]) << modes[i];
}

// Both modes run in one test, so the second pass has to replace the value stored by the first.
TEST_F(Rendering, FisheyeRendererFollowsItsPreference)
{
    for (int mode : {Preferences::FisheyeQtOpenGL, Preferences::FisheyeQt}) {
        auto p = preferences("none");
        p->setFisheyeRenderingMode(mode);
        ApplicationController::applyRenderingPreferences(p, false);
        EXPECT_EQ(getFisheyeRenderer(), mode);
    }
}

// Each allowed format appears with a semicolon after it, the last one included, and the MIME texts
// put "video/" or "audio/" in front. With nothing allowed the four texts are empty.
TEST_F(Rendering, FormatTexts)
{
    struct Case {
        QStringList allowed;
        const char *video;
        const char *videoMime;
        const char *audio;
        const char *audioMime;
    };
    const Case cases[] = {
        {{}, "", "", "", ""},
        {{"MJPEG", "H264"}, "MJPEG;H264;", "video/MJPEG;video/H264;", "", ""},
        // "H265" is read but never announced; the candidates keep their order.
        {{"VP9", "H265", "MxPEG", "PCMA", "PCMU"},
         "MxPEG;VP9;",
         "video/MxPEG;video/VP9;",
         "PCMU;PCMA;",
         "audio/PCMU;audio/PCMA;"},
    };
    for (const Case &c : cases) {
        // A new set for each row keeps formats allowed in an earlier row out of this one.
        auto p = preferences("none");
        for (const QString &format : c.allowed) {
            // The "PCM" prefix picks the key: "PCMU" is stored under
            // "settings.audioinput.format.pcmu.allowed", "VP9" under
            // "settings.videoinput.format.vp9.allowed".
            const bool audio = format.startsWith(QLatin1String("PCM"));
            p->setValue(QStringLiteral("settings.%1input.format.%2.allowed")
                            .arg(audio ? QStringLiteral("audio") : QStringLiteral("video"), format.toLower()),
                        QStringLiteral("true"));
        }
        ApplicationController::applyRenderingPreferences(p, false);
        EXPECT_EQ(text(ApplicationController::getAllowedVideoFormatsText()), c.video);
        EXPECT_EQ(text(ApplicationController::getAllowedVideoMimeTypesText()), c.videoMime);
        EXPECT_EQ(text(ApplicationController::getAllowedAudioFormatsText()), c.audio);
        EXPECT_EQ(text(ApplicationController::getAllowedAudioMimeTypesText()), c.audioMime);
        // The recording-server devices announce the same lists.
        EXPECT_EQ(text(ModelController::supportedVideoFormatsText()), c.video);
        EXPECT_EQ(text(ModelController::supportedAudioFormatsText()), c.audio);
        // The stream views' request headers, once the providers are installed.
        ApplicationController::installProviders();
        // The stream views answer with the MIME form, unlike the device lists above: "H264" reads
        // "video/H264;" here and "H264;" there.
        EXPECT_EQ(text(StreamViewFormats::supportedVideoFormatsText()), c.videoMime);
        EXPECT_EQ(text(StreamViewFormats::supportedAudioFormatsText()), c.audioMime);
    }
}

// Acquisition reads the program's folders and globals.
TEST_F(ControllerTest, OverlayThemeAnswersTheProgramFontAndColour)
{
    // The folder stays empty: the font path is compared as text, and no font file is created here.
    const QString fonts = home() + QStringLiteral("/app/fonts");
    ASSERT_TRUE(QDir().mkpath(fonts));
    ASSERT_TRUE(QDir::setCurrent(home()));
    setApplicationDirectory(QDir(home() + QStringLiteral("/app")));
    // The reset sits between the new application directory and the first read, so the answers
    // below belong to this test's folder.
    AppPathsTesting::resetFontFilePath();
    // The first comparison ties the overlay to the program's getter; the second pins the path
    // itself, so a shared wrong answer would still show.
    EXPECT_EQ(text(OverlayTheme::overlayFontFile()), getFontFilePath().toStdString());
    EXPECT_EQ(text(OverlayTheme::overlayFontFile()), (fonts + QStringLiteral("/DejaVuSerif.ttf")).toStdString());
    EXPECT_EQ(text(OverlayTheme::getThemeColorValue()), "0x4E67A1");
}

// Sends one request through the module connector to a local peer process, then expects a single
// cookie file under the configuration folder. The folders have to be set up before the request for
// the file to land there.
TEST_F(ControllerTest, AccessModuleKeepsItsCookiesInTheHttpCacheFolder)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    initApplicationDirectories(QDir(configuration()));
    ASSERT_TRUE(QDir().mkpath(getHttpCacheDirectory().path()));
    // The default connector is shared by the whole process, so the current one is kept and put
    // back after the request for the tests that follow.
    TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
    ModuleHttpConnector::install(nullptr);
    // The policy is a single shared instance; clearing it keeps entries from other tests away from
    // this request.
    TkNetwork::HttpSecurityPolicy::instance().clear();
    TvTest::PeerProcess peer;
    ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/acq_auth_peer.py"}));
    // The port is learnt from the running peer and goes into the address below. A value of 0 or
    // less ends the test before any request is made.
    const int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    TkCore::HttpRequest request(TkCore::Url::fromString(("http://127.0.0.1:" + std::to_string(port) + "/ok").c_str()));
    TkCore::HttpResponse response;
    EXPECT_EQ(ModuleHttpConnector::instance()->perform(&request, &response), 200);
    TkCore::IHttpConnector::setDefaultConnector(previous);
    EXPECT_EQ(QDir(configuration() + QStringLiteral("/cache/http")).entryList({QStringLiteral("*.cookies")}).size(), 1);
}

} // namespace
