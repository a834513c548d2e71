// Makes the template databases that the test programs of one ctest run copy for each test (see
// testsupport::makeSharedTemplates), for the engine that QUORVANDE_DB_ENGINE chooses.
#include "TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testsupport::initTestEnvironment();
    const QString folder = qEnvironmentVariable("QUORVANDE_TEST_TEMPLATES");
    if (folder.isEmpty()) {
        std::fprintf(stderr, "QUORVANDE_TEST_TEMPLATES names no folder.\n");
        return 2;
    }
    QString why;
    if (!testsupport::engineAvailable(&why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 0; // the tests of that engine skip themselves
    }
    try {
        QDir().mkpath(folder);
        testsupport::makeSharedTemplates(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The test templates were not made: %s\n", e.what());
        return 1;
    }
    return 0;
}
