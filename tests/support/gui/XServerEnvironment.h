#pragma once
// A virtual X server for a test program: Xvfb on a display of its own (no
// TCP), started before the program's tests with the program's QApplication on
// it, stopped after them. Without one its tests fail, with whyNoDisplay()
// saying why.

#include "support/Peer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace TvTest
{

// Empty while the display serves; otherwise why the tests cannot run.
inline std::string &whyNoDisplay()
{
    static std::string why;
    return why;
}

// Mesa's software GL driver, which the GLX library loads for Xvfb and unloads
// when the program's display closes at exit, keeps compiled-shader state of
// its own in its globals for the whole run. Once unloaded, the leak checker
// finds those blocks unreferenced and blames them on an unknown module.
// Opened once here first and never unloaded, its state stays referenced.
inline void keepSoftwareGLDriverLoaded()
{
    std::string dirs;
    if (const char *env = std::getenv("LIBGL_DRIVERS_PATH"))
        dirs = std::string(env) + ":";
    dirs += "/usr/lib/x86_64-linux-gnu/dri:/usr/lib/aarch64-linux-gnu/dri:/usr/lib64/dri:/usr/lib/dri";
    size_t begin = 0;
    while (begin <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', begin), dirs.size());
        const std::string path = dirs.substr(begin, end - begin) + "/swrast_dri.so";
        if (end > begin && dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE))
            return;
        begin = end + 1;
    }
}

class XServerEnvironment : public ::testing::Environment
{
public:
    // screen: Xvfb's "WxHxD". check, run once the application exists, names
    // what the display lacks for these tests (empty when nothing).
    XServerEnvironment(std::string programName, std::string screen, std::function<std::string()> check = {})
        : m_name(std::move(programName)), m_screen(std::move(screen)), m_check(std::move(check))
    {
    }
    void SetUp() override
    {
        const std::string display =
            startXvfb(m_server, {"-screen", "0", m_screen, "-nolisten", "tcp", "-noreset"}, &whyNoDisplay());
        // Not a fatal failure: GoogleTest would then report every test as skipped. Each fails on whyNoDisplay().
        if (display.empty()) {
            ADD_FAILURE() << whyNoDisplay();
            return;
        }
        qputenv("DISPLAY", display.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        keepSoftwareGLDriverLoaded();
        m_argv[0] = m_name.data();
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        if (m_check)
            whyNoDisplay() = m_check();
        if (!whyNoDisplay().empty())
            ADD_FAILURE() << whyNoDisplay();
    }
    void TearDown() override
    {
        m_app.reset();
        m_server.stop();
    }

private:
    std::string m_name;
    std::string m_screen;
    std::function<std::string()> m_check;
    int m_argc = 1;
    char *m_argv[2] = {nullptr, nullptr};
    PeerProcess m_server;
    std::unique_ptr<QApplication> m_app;
};

inline xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Until the server has handled everything the toolkit sent, and the toolkit what came back.
inline void syncX()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        if (xcb_connection_t *c = x11Connection())
            free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        QThread::msleep(10);
    }
    QCoreApplication::processEvents();
}

// What the X server shows of the window's geometry (not the widget's own grab).
inline QImage screenOf(QWidget *window)
{
    syncX();
    const QRect g = window->geometry();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, g.x(), g.y(), g.width(), g.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Keeps a screenshot as folder/name.png.
inline void keepScreenshot(const QString &folder, const QImage &image, const QString &name)
{
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace TvTest
