#pragma once
// The texts with local times are checked in one fixed time zone, whatever the
// environment the test runs in.
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace TextsTest
{
inline void useParisTime()
{
    qputenv("TZ", QByteArray("Europe/Paris"));
    tzset();
}
} // namespace TextsTest
