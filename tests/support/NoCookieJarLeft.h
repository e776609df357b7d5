#pragma once
// A program's check, registered as a test environment: once all its cases
// ran, its working folder holds no cookie jar. The access module writes its
// jars into the program's HTTP cache folder, the working folder while no
// folders are set; there the program's shards would share one jar and leave
// it behind. A jar left by an earlier run is removed first, so that the check
// sees this run's.

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace TvTest
{

class NoCookieJarLeft : public ::testing::Environment
{
public:
    void SetUp() override
    {
        for (const QString &jar : jars())
            QDir::current().remove(jar);
    }
    void TearDown() override
    {
        EXPECT_TRUE(jars().isEmpty()) << "cookie jars in " << QDir::currentPath().toStdString() << ": "
                                      << jars().join(QLatin1Char(' ')).toStdString();
    }

private:
    static QStringList jars()
    {
        return QDir::current().entryList({QStringLiteral("*.cookies")}, QDir::Files | QDir::Hidden);
    }
};

} // namespace TvTest
