#pragma once
// What the stream cell tests share: mouse events sent through the
// application (so that ignored events travel up to the parents), pictures of
// one colour, waiting with the event loop running, and a cell controller that
// records what reaches it.

#include "gui/stream/QStreamView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QSharedPointer>
#include <QThread>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace StreamTest
{

inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    const QPointF local(position);
    QMouseEvent event(type, local, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void press(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, p, b, b);
}

inline void move(QWidget *w, QPoint p, Qt::MouseButtons b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, b);
}

inline void release(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}

inline void doubleClick(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonDblClick, p, b, b);
}

// Press and release, then the double click and its release, as a window system sends them.
inline void fullDoubleClick(QWidget *w, QPoint p)
{
    press(w, p);
    release(w, p);
    doubleClick(w, p);
    release(w, p);
}

inline QSharedPointer<QImage> solid(int width, int height, QColor color)
{
    auto image = QSharedPointer<QImage>::create(width, height, QImage::Format_RGB32);
    image->fill(color);
    return image;
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A cell controller that records every call and answers the block callbacks
// as scripted.
class RecordingStreamHandler : public QStreamViewEventHandler
{
public:
    void streamViewEntered(QEvent *) override { calls.push_back("entered"); }
    void streamViewLeft(QEvent *) override { calls.push_back("left"); }
    void streamViewResized(QResizeEvent *) override { calls.push_back("resized"); }
    void streamViewDoubleClicked(QMouseEvent *) override { calls.push_back("doubleClicked"); }
    void streamViewWheelMoved(QWheelEvent *) override { calls.push_back("wheel"); }
    void streamViewMouseMoved(QMouseEvent *) override { calls.push_back("moved"); }
    void streamViewMousePressed(QMouseEvent *) override { calls.push_back("pressed"); }
    void streamViewMouseReleased(QMouseEvent *) override { calls.push_back("released"); }
    bool streamBlocksMousePressed(QMouseEvent *) override
    {
        calls.push_back("blocksPressed");
        return blocksAnswer;
    }
    bool streamBlocksMouseReleased(QMouseEvent *) override
    {
        calls.push_back("blocksReleased");
        return blocksAnswer;
    }
    bool streamBlocksMouseMoved(QMouseEvent *) override
    {
        calls.push_back("blocksMoved");
        return blocksAnswer;
    }

    int count(const std::string &name) const
    {
        int n = 0;
        for (const auto &c : calls)
            n += c == name ? 1 : 0;
        return n;
    }

    bool blocksAnswer = false;
    std::vector<std::string> calls;
};

} // namespace StreamTest
