#pragma once
// What the general page's tests count: the events a save or an import posts
// to the application object.

#include <QEvent>
#include <QObject>

namespace ConfigTest
{

// Counts the events of one type that reach an object; lets them through or takes them.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, int type, bool consume) : m_watched(watched), m_type(type), m_consume(consume)
    {
        m_watched->installEventFilter(this);
    }
    ~EventCounter() override { m_watched->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_watched || int(event->type()) != m_type)
            return false;
        ++count;
        return m_consume;
    }

private:
    QObject *m_watched;
    int m_type;
    bool m_consume;
};

} // namespace ConfigTest
