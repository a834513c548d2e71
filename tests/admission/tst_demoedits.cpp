// The demo hospital's confined admissions as the admission form finds them: each is stored as the
// form's own save writes it, so that the first edit of one, a new Tel.# and nothing else, asks
// "Save Data?" about that one change and writes nothing the clerk did not change.

#include "PressButton.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/SaveCommand.h"
#include "platform/ui/Boxes.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace testsupport;

namespace {

// Answers Yes to "Save Data?" and to the doctors' "Continue Save?" (keeping them among the boxes
// shown); every other box from the queues.
class ConfirmingBoxes : public ui::ScriptedBoxes {
public:
    ui::Answer message(const ui::Box& box) override
    {
        if (!box.text.startsWith(u"Save Data?") && !box.text.contains(u"Continue Save?"))
            return ScriptedBoxes::message(box);
        shown.push_back(box);
        return ui::Answer::Yes;
    }
};

// The row of a table that belongs to the admission (or to its patient), column by column, without the
// columns every save stamps (who saved it and when, the row's version).
QMap<QString, QVariant> rowOf(const QSqlDatabase& d, const QString& table, const QString& key, const QString& value)
{
    static const QStringList stamps{QStringLiteral("editedby"), QStringLiteral("editedon"), QStringLiteral("editby"),
                                    QStringLiteral("editdate"), QStringLiteral("editstamp"), QStringLiteral("telnum")};
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {value});
    QMap<QString, QVariant> row;
    if (!q.next())
        return row;
    for (int i = 0; i < q.record().count(); ++i) {
        const QString column = q.record().fieldName(i).toLower();
        if (!stamps.contains(column))
            row.insert(column, q.value(i));
    }
    return row;
}

// The columns whose values differ between two readings of a row, each as "name: before -> after".
QStringList differences(const QMap<QString, QVariant>& before, const QMap<QString, QVariant>& after)
{
    QStringList out;
    QStringList columns = before.keys() + after.keys();
    columns.removeDuplicates();
    for (const QString& c : columns) {
        const QVariant a = before.value(c);
        const QVariant b = after.value(c);
        if (a.isNull() != b.isNull() || a.toString() != b.toString())
            out << QStringLiteral("%1: %2 -> %3")
                       .arg(c, a.isNull() ? QStringLiteral("NULL") : a.toString(),
                            b.isNull() ? QStringLiteral("NULL") : b.toString());
    }
    return out;
}

} // namespace

class tst_demoedits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();
    void firstTelephoneEditListsOneChange();

private:
    QSqlDatabase db() const { return m_db->db(); }

    std::unique_ptr<TestDb> m_db;
    ConfirmingBoxes m_boxes;
};

void tst_demoedits::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    modAdmitPatient::ResetSharedState();
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    m_db->useForLogins();
    m_boxes = ConfirmingBoxes();
    ui::setBoxes(&m_boxes);
    modAdmitPatient::ActiveUser = signIn(*m_db, demo::ClerkCode, demo::ClerkPassword);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    modAdmitPatient::AdmittingSetup();
    modAdmitPatient::LoadPatientListHook = [](const QString&, const QString&, const QString&) {};
    frmAdmitPatient::resetState();
}

void tst_demoedits::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modAdmitPatient::LoadPatientListHook = {};
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    ui::setBoxes(nullptr);
    m_db.reset();
}

// Every confined admission of the demo, opened for editing as the clerk does: a new Tel.# typed and
// saved. "Save Data?" lists that one change, and the master record, the admission row and its extras
// row hold afterwards what they held before, but for the Tel.#.
void tst_demoedits::firstTelephoneEditListsOneChange()
{
    QList<QPair<QString, QString>> confined;
    QSqlQuery q = db::exec(db(), QStringLiteral("SELECT HospNum, IDNum FROM Patient_Data.tbPatient "
                                                "WHERE DcrDate IS NULL ORDER BY IDNum"));
    while (q.next())
        confined << qMakePair(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    q.finish();
    QVERIFY(confined.size() > 10);

    for (const auto& [hospNum, idNum] : confined) {
        const QString who = hospNum + QLatin1Char('/') + idNum;
        const auto master = rowOf(db(), QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum);
        const auto stay = rowOf(db(), QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum);
        const auto extras = rowOf(db(), QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum);
        const QString oldTel = db::trimmedText(
            db::scalar(db(), QStringLiteral("SELECT TelNum FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum}));
        const QString newTel = QStringLiteral("0288%1").arg(idNum.right(6));

        m_boxes.shown.clear();
        QPointer<frmAdmitPatient> form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
        QVERIFY2(form, qPrintable(who));
        form->Timer1_Timer();
        QVERIFY2(frmAdmitPatient::state().AdmissionRowShown, qPrintable(who));
        QVERIFY2(m_boxes.texts().isEmpty(), qPrintable(who + QLatin1Char(' ') + m_boxes.texts().join(u'|')));
        QLineEdit* tel = form->findChild<QLineEdit*>(QStringLiteral("txtPersonal_2"));
        QVERIFY(tel);
        QCOMPARE(tel->text().trimmed(), oldTel);
        // The old number erased and the new one typed, as the clerk does.
        QTest::keyClick(tel, Qt::Key_Home);
        QTest::keyClick(tel, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(tel, Qt::Key_Delete);
        QTest::keyClicks(tel, newTel);
        QCOMPARE(tel->text(), newTel);
        m_boxes.passwords.push_back(demo::ClerkPassword);
        QVERIFY(pressButton(form, QStringLiteral("cmdOptions_0")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QString change = QStringLiteral("TelNum from `%1` to `%2`\r\n").arg(oldTel, newTel);
        const QStringList asked = m_boxes.texts().filter(QRegularExpression(QStringLiteral("^Save Data\\?")));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(QString(asked.front()).replace(QLatin1String("\r\n"), QLatin1String(" | ")),
                 admission::SaveText::ConfirmChanges(change).replace(QLatin1String("\r\n"), QLatin1String(" | ")));
        QCOMPARE(m_boxes.texts().last(), admission::SaveText::Saved);
        QCOMPARE(differences(master,
                             rowOf(db(), QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), hospNum)),
                 QStringList());
        QCOMPARE(
            differences(stay, rowOf(db(), QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum)),
            QStringList());
        QCOMPARE(
            differences(extras, rowOf(db(), QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum)),
            QStringList());
        if (form)
            form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAdmitPatient::resetState();
    }
}

QTEST_MAIN(tst_demoedits)
#include "tst_demoedits.moc"
