/*
 * Sets up the test environment and holds no test functions.
 */
#include "TestDb.h"
#include <QtTest>
class tst_helpers : public QObject { Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testsupport::initTestEnvironment(); }
};
QTEST_MAIN(tst_helpers)
#include "tst_helpers.moc"
