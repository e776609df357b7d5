#pragma once
// A virtual X server for a test program: Xvfb on a display of its own (no
// TCP), started before the program's tests with the program's QApplication on
// it, stopped after them. Tests skip with whyNoDisplay() when there is none.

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

#include <gtest/gtest.h>
#include <xcb/xcb.h>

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
        if (!m_server.start({"Xvfb", "-displayfd", "1", "-screen", "0", m_screen, "-nolisten", "tcp", "-noreset"})) {
            whyNoDisplay() = "Xvfb did not start";
            return;
        }
        const std::string number = m_server.waitForLine("");
        if (number.empty()) {
            whyNoDisplay() = "Xvfb gave no display";
            return;
        }
        qputenv("DISPLAY", (":" + number).c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_argv[0] = m_name.data();
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        if (m_check)
            whyNoDisplay() = m_check();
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
