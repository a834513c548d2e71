// Every search box of the program that reads the database, given a text the database cannot look for
// as it is: a NUL pasted in (PostgreSQL takes none) or a U+FEFF typed first (PostgreSQL's reads drop
// it). Each search is refused with the box's caption, on either engine, and its list stays as it was.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "admin/frmUserLog.h"
#include "admin/frmUserRights.h"
#include "admin/rules/AdminTexts.h"
#include "platform/classlib/qt/frmPatientSearch.h"
#include "platform/db/TextLimits.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reservations/ReservationListModel.h"
#include "reservations/frmPendingRoomReservation.h"
#include "reservations/rules/ReservationListTexts.h"
#include "services/modAdmitPatient.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

using namespace testsupport;

namespace {

const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QChar kNul(0);
const QChar kMark(0xFEFF);

// A search place as the clerk reaches it: its window, its search box, how its search runs after the
// text is in the box, and what its list shows.
struct Place {
    std::unique_ptr<QWidget> window;
    QLineEdit* box = nullptr;
    std::function<void()> search;
    std::function<QStringList()> listed;
};

QStringList gridColumn(const QTableWidget* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return out;
}

// The text as the clerk enters it: a NUL only by pasting (no key types one), a U+FEFF typed first.
void enter(QLineEdit* box, const QString& text)
{
    box->setFocus();
    if (text.contains(kNul)) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class tst_searchtexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();
    void searchesRefuseATextTheDatabaseCannotTake_data();
    void searchesRefuseATextTheDatabaseCannotTake();

private:
    QSqlDatabase db() const { return m_db->db(); }
    Place open(const QString& place);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QString m_idNum;
};

void tst_searchtexts::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword, {.lastName = "SANTOS", .firstName = "MARIA", .allowSettings = true});
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    m_idNum =
        seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS", .firstName = "PEDRO"}), QStringLiteral("208"));
    seed::reservation(db(), QStringLiteral("208"), {.lastName = "SANTOS", .firstName = "ANA"});
}

void tst_searchtexts::cleanup()
{
    ui::clearOpeners();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

Place tst_searchtexts::open(const QString& place)
{
    Place p;
    if (place.startsWith(u"main window, ")) {
        auto* w = openMainWindow(*m_db, kClerk, kPassword);
        p.window.reset(w);
        auto* mode = w->findChild<QComboBox*>(QStringLiteral("cboSearch"));
        const int item = mode->findText(place.mid(13));
        mode->setCurrentIndex(item);
        Q_EMIT mode->activated(item);
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        p.search = [box = p.box] { QTest::keyClick(box, Qt::Key_Return); };
        p.listed = [w] {
            QStringList ids;
            for (int r = 0; r < w->model()->rowCount(); ++r)
                ids << w->model()->text(r, patientlist::colIDNum);
            return ids;
        };
    } else if (place == u"New Admission search") {
        auto* w = new frmPatientSearch({true, true, db()});
        p.window.reset(w);
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtLastName"));
        QTest::keyClicks(p.box, QStringLiteral("SAN"));
        QTest::keyClick(p.box, Qt::Key_Return);
        p.search = [box = p.box] { QTest::keyClick(box, Qt::Key_Return); };
        p.listed = [grid = w->findChild<QTableWidget*>(QStringLiteral("grdPatients"))] { return gridColumn(grid, 0); };
    } else if (place == u"reservation list") {
        modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
        frmPendingRoomReservation::registerAsOpener();
        auto* w = qobject_cast<frmPendingRoomReservation*>(ui::openWindow(QStringLiteral("frmPendingRoomReservation")));
        p.window.reset(w);
        // The opening rows come back through the event queue (the list is checked below).
        QTest::qWaitFor([w] { return !w->isReading(); }, 10000);
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        p.search = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click(); };
        p.listed = [w] {
            QStringList numbers;
            for (int r = 0; r < w->model()->rowCount(); ++r)
                numbers << w->model()->text(r, reservations::ListColumn::Number);
            return numbers;
        };
    } else if (place == u"User Rights") {
        modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
        auto* w = new frmUserRights();
        p.window.reset(w);
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtEmployeeID"));
        QTest::keyClicks(p.box, QStringLiteral("100"));
        QTest::keyClick(p.box, Qt::Key_Return);
        p.search = [box = p.box] { QTest::keyClick(box, Qt::Key_Return); };
        p.listed = [w] {
            return w->findChild<QWidget*>(QStringLiteral("fmeUsers"))->isVisible()
                       ? gridColumn(w->findChild<QTableWidget*>(QStringLiteral("grdUsers")), 1)
                       : QStringList();
        };
    } else if (place == u"User Logbook") {
        modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
        seed::loginRow(db(), kClerk);
        auto* w = new frmUserLog();
        p.window.reset(w);
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtUserID"));
        p.search = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click(); };
        p.search();
        p.listed = [grid = w->findChild<QTableWidget*>(QStringLiteral("gridLog"))] { return gridColumn(grid, 1); };
    }
    return p;
}

void tst_searchtexts::searchesRefuseATextTheDatabaseCannotTake_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed"); // a beginning that the search would find
    const QList<std::tuple<QString, QString, QString>> places{
        {"main window, Last Name", "Last Name", "SAN"},
        {"main window, Hospital #", "Hospital #", "0"},
        {"main window, Admission #", "Admission #", "0"},
        {"main window, Room #", "Room #", "208"},
        {"main window, Card #", "Card #", "1"},
        {"New Admission search", "Last Name", "SAN"},
        {"reservation list", reservations::listtexts::SearchCaption, "SAN"},
        {"User Rights", admin::Text::UserSearchCaption, "100"},
        {"User Logbook", admin::Text::LogSearchCaption, "100"}};
    for (const auto& [place, caption, typed] : places) {
        QTest::addRow("%s: a NUL pasted", qPrintable(place)) << place << caption << typed + kNul;
        QTest::addRow("%s: U+FEFF typed first", qPrintable(place)) << place << caption << kMark + typed;
    }
}

void tst_searchtexts::searchesRefuseATextTheDatabaseCannotTake()
{
    QFETCH(QString, place);
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    Place p = open(place);
    QVERIFY(p.window && p.box);
    p.window->show();
    const QStringList before = p.listed();
    QVERIFY(!before.isEmpty());
    m_boxes->boxes.shown.clear();
    p.box->clear();
    enter(p.box, typed);
    QCOMPARE(p.box->text().toUpper(), typed.toUpper());
    p.search();

    // Refused as the saves refuse a text, naming the box; asked again, refused again; never the
    // database's own error.
    const QString said = db::textFaultMessage(caption, db::textFault(typed), db::TextUse::Searched);
    QCOMPARE(said, typed.contains(kNul) ? caption + QStringLiteral(" holds a character that cannot be searched for.")
                                        : caption + QStringLiteral(" begins with an invisible character that "
                                                                   "cannot be searched for."));
    const QStringList shown = m_boxes->boxes.texts();
    QVERIFY2(!shown.isEmpty() && shown == QStringList(shown.size(), said), qPrintable(shown.join(u'|')));
    QCOMPARE(p.box->property("limitNote").toString(), said);
    QCOMPARE(p.listed(), before);
}

QTEST_MAIN(tst_searchtexts)
#include "tst_searchtexts.moc"
