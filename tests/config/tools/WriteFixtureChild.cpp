// Writes the round trip's configuration, with its pictures and recording
// exports and the cipher's seeded random source, to the file named by the
// first argument; the second names a scratch folder for the maps folder.
// Run twice by the test that compares the bytes of two processes.

#include "RoundTripFixture.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s output scratch-folder\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString scratch = QString::fromLocal8Bit(argv[2]);
    CfgTest::DeviceFactoryScope factory;
    QDir().mkpath(scratch + QStringLiteral("/maps"));
    setMapsDirectory(QDir(scratch + QStringLiteral("/maps")));
    if (!CfgTest::makeFixturePictures(scratch)) {
        std::fprintf(stderr, "cannot make the pictures\n");
        return 1;
    }
    TvTest::ProgramObjectsGuard guard;
    CfgTest::SeededCipher seeded;
    CfgTest::RoundTripFixture fixture;
    fixture.addRecordingExports();
    fixture.set.install();
    QByteArray text;
    {
        ConfigWriter writer(true, true);
        text = writer.toText();
    }
    fixture.set.release();
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
