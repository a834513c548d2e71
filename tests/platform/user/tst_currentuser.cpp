#include "TestDb.h"
#include <QtTest>
class tst_currentuser : public QObject { Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testsupport::initTestEnvironment(); }
};
QTEST_MAIN(tst_currentuser)
#include "tst_currentuser.moc"
