#include "TestDb.h"
#include <QtTest>
class tst_startup : public QObject { Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testsupport::initTestEnvironment(); }
};
QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
