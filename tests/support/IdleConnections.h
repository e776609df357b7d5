#pragma once
// A client from outside the process that holds many idle TCP connections to a
// service on 127.0.0.1, as a crowd of silent peers would.
#include "support/TempDir.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace TvTest
{

// Starts `holder` on a python3 script, written into `dir`, that opens `count`
// connections to 127.0.0.1:port and keeps them open until its standard input
// ends (closing `holder` lets them go). Succeeds once every one is connected.
inline ::testing::AssertionResult holdIdleConnections(QProcess &holder, const TempDir &dir, int port, int count = 1000)
{
    const std::string script = dir.write("hold.py", R"(
import resource, socket, sys
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4096)), hard))
held = []
for i in range(int(sys.argv[2])):
    s = socket.socket()
    s.connect(("127.0.0.1", int(sys.argv[1])))
    held.append(s)
print("connected", flush=True)
sys.stdin.read()
)");
    holder.start(QStringLiteral("python3"),
                 {QString::fromStdString(script), QString::number(port), QString::number(count)});
    if (!holder.waitForStarted(10000))
        return ::testing::AssertionFailure() << "python3 did not start";
    QByteArray said;
    while (!said.contains("connected") && holder.waitForReadyRead(60000))
        said += holder.readAllStandardOutput();
    if (!said.contains("connected"))
        return ::testing::AssertionFailure() << holder.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace TvTest
