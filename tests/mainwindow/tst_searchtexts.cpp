// Every search box of the program that reads the database, given a text the database cannot look for
// as it is: a NUL or a noncharacter (U+FFFE, U+FFFF: SQLite reads them back as U+FFFD) pasted in, or a
// U+FEFF typed first (PostgreSQL's reads drop it). Each search is refused with the box's caption, on
// either engine, its list stays as it was, and the "Application Error" box is never shown. A paste
// past a box's limit (the widest column its search looks in) is not taken, and the box says so.
#include "ClerkPaste.h"
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "admin/frmUserLog.h"
#include "admin/frmUserRights.h"
#include "admin/rules/AdminTexts.h"
#include "admission/frmSelectMember.h"
#include "platform/classlib/qt/frmBrowse.h"
#include "platform/classlib/qt/frmPatientSearch.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/windows/frmMonthlyReport.h"
#include "reservations/ReservationListModel.h"
#include "reservations/frmAccomodation.h"
#include "reservations/frmPendingRoomReservation.h"
#include "reservations/rules/ReservationListTexts.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmSearcher.h"
#include "services/windows/frmUserUpdate.h"
#include "watchers/frmRoomClean.h"
#include "watchers/frmWatchersList.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

using namespace testsupport;

namespace {

const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QChar kNul(0);
const QChar kMark(0xFEFF);
const QChar kNotACharacter(0xFFFF);
const QChar kReversedMark(0xFFFE);
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));

// A search place as the clerk reaches it: its window (shown), its search box, how its search runs after
// the text is in the box, and what its list shows.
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

// The text as the clerk enters it: a NUL or a noncharacter only by pasting (no key types one), a
// U+FEFF typed first.
void enter(QLineEdit* box, const QString& text)
{
    if (text.contains(kNul) || text.contains(kNotACharacter) || text.contains(kReversedMark)) {
        pasteOver(box, text);
        return;
    }
    box->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Whether a box tells what the program could not do instead of what the clerk typed: the
// "Application Error" box, or the database layer's own sentence.
bool saysAnInternal(const ui::Box& b)
{
    return b.title == QLatin1String("Application Error") ||
           b.text.contains(QLatin1String("cannot be stored or searched for"));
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
    void aLongPasteIsNotTaken_data();
    void aLongPasteIsNotTaken();

private:
    QSqlDatabase db() const { return m_db->db(); }
    Place open(const QString& place);
    void signInClerk();

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QString m_idNum;
    QPointer<frmBrowse> m_browse; // the browse window, which stands on its own
};

void tst_searchtexts::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return kNow; });
    db::setWorkstationClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword, {.lastName = "SANTOS", .firstName = "MARIA", .allowSettings = true});
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    const QString hospNum = seed::patient(db(), {.lastName = "SANTOS", .firstName = "PEDRO"});
    m_idNum = seed::admit(db(), hospNum, QStringLiteral("208"));
    seed::reservation(db(), QStringLiteral("208"), {.lastName = "SANTOS", .firstName = "ANA"});
    // What the pick windows, the browse and the boards list (room 208 is full with the watcher).
    seed::room(db(), QStringLiteral("209"), QStringLiteral("NS2"), QStringLiteral("SPR"), 1);
    seed::doctor(db(), QStringLiteral("D01"), {.lastName = "SANTOS", .firstName = "RAMON"});
    seed::company(db(), QStringLiteral("C01"), QStringLiteral("SANTOS TRADING"));
    seed::watcher(db(), m_idNum, QStringLiteral("208"), {.lastName = "SANTOS", .firstName = "LUZ"});
    seed::roomTransfer(db(), m_idNum, {.oldRoom = "105", .newRoom = "208", .transferDate = kNow.addDays(-1)});
    db::execute(db(),
                QStringLiteral("INSERT INTO MEDICARE.tbMedMemberList (PHICNum, LastName, FirstName, MiddleName, Sex) "
                               "VALUES ('19-000000001-1', 'SANTOS', 'PEDRO', 'CRUZ', 'M')"));
    db::execute(db(),
                QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, "
                               "Remarks, Module) VALUES (?, ?, ?, ?, 'Edit Patient Info', 'Quorvande')"),
                {hospNum, m_idNum, db::toDb(kNow.addSecs(-3600)), kClerk});
}

void tst_searchtexts::cleanup()
{
    delete m_browse.data();
    classlib::clsProgram::setBrowseWindow({});
    db::setClockOverride({});
    db::setWorkstationClockOverride({});
    ui::clearOpeners();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_searchtexts::signInClerk()
{
    modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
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
        if (!QTest::qWaitFor([w] { return !w->isReading(); }, 10000))
            QTest::qFail("the reservation list's opening read did not end", __FILE__, __LINE__);
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        p.search = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click(); };
        p.listed = [w] {
            // A search is read aside: its rows come back through the event queue.
            if (!QTest::qWaitFor([w] { return !w->isReading(); }, 10000))
                QTest::qFail("the reservation list's search did not end", __FILE__, __LINE__);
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
    } else if (place == u"doctor pick" || place == u"company pick") {
        // The code look-ups' one pick window, as a look-up with several rows opens it.
        signInClerk();
        auto* w = new frmSearcher();
        p.window.reset(w);
        const bool doctors = place == u"doctor pick";
        w->SearchCaption = doctors ? QStringLiteral("Doctors") : QStringLiteral("Company");
        w->Query = doctors ? QStringLiteral("Patient_Data..sp_Adm_SearchDoctor '##'")
                           : QStringLiteral("Patient_Data..sp_Adm_SearchCompany '##'");
        w->RunSearchQuery(QString());
        p.box = w->txtSearchStr();
        p.search = [] {}; // the list follows the box as it changes
        p.listed = [w] {
            QStringList codes;
            for (int r = 0; r < w->rowCount(); ++r)
                codes << w->cellText(r, 2);
            return codes;
        };
    } else if (place == u"watcher pick") {
        signInClerk();
        auto* w = new frmWatchersList();
        p.window.reset(w);
        w->IdNum = m_idNum;
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtWatcherID"));
        p.search = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click(); };
        p.listed = [grid = w->findChild<QTableWidget*>(QStringLiteral("grdReferredFrom"))] {
            return gridColumn(grid, 2);
        };
    } else if (place == u"accommodation pick") {
        signInClerk();
        auto* w = new frmAccomodation();
        p.window.reset(w);
        w->setAccommodation(QString());
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtAccomodation"));
        p.search = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click(); };
        p.listed = [grid = w->findChild<QTableWidget*>(QStringLiteral("grdAccomodation"))] {
            return gridColumn(grid, 1);
        };
    } else if (place == u"Room Transfers browse") {
        // View, List, Room Transfers, as the clerk opens it from the main window.
        frmBrowse::registerAsBrowseWindow();
        auto* w = openMainWindow(*m_db, kClerk, kPassword);
        p.window.reset(w);
        w->findChild<QAction*>(QStringLiteral("mListRoomTransfers"))->trigger();
        frmBrowse* browse = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<frmBrowse*>(t); b && b->isVisible())
                browse = b;
        if (!browse)
            return p;
        m_browse = browse;
        p.box = browse->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        p.search = [box = p.box] { QTest::keyClick(box, Qt::Key_Return); };
        p.listed = [grid = browse->findChild<QTableWidget*>(QStringLiteral("grdBrowse"))] {
            return gridColumn(grid, 0);
        };
    } else if (place == u"statistics filter") {
        // Report, Monthly Report: the Patient List of the month, by admission type, for a clerk who
        // holds the Report menu's right (Refresh asks it).
        Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|16"), kClerk);
        signInClerk();
        auto* w = new frmMonthlyReport();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        p.window.reset(w);
        w->Form_Load();
        w->optAdmissions[3]->click();
        w->dtpPeriod[0]->setDate(kNow.date().addDays(-10));
        w->dtpPeriod[1]->setDate(kNow.date());
        w->cmdOK->click();
        p.box = w->txtFilter;
        p.search = [w] { w->cmdOK->click(); };
        p.listed = [w] { return gridColumn(w->Grid1, 1); };
    } else if (place == u"PhilHealth member list") {
        signInClerk();
        auto* w = new frmSelectMember();
        p.window.reset(w);
        p.box = w->txtSearch();
        QTest::keyClicks(p.box, QStringLiteral("SANTOS"));
        w->cmdFind_Click();
        p.search = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click(); };
        p.listed = [w] { return gridColumn(w->grdMemberList(), 1); };
    } else if (place == u"room cleaning board") {
        signInClerk();
        auto* w = new frmRoomClean();
        p.window.reset(w);
        w->Form_Load();
        w->findChild<QComboBox*>(QStringLiteral("cboAccomodation"))->setCurrentIndex(0);
        w->Show_Room();
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtRoomID"));
        p.search = [box = p.box] { QTest::keyClick(box, Qt::Key_Return); };
        p.listed = [grid = w->findChild<QTableWidget*>(QStringLiteral("grdRoom"))] { return gridColumn(grid, 2); };
    } else if (place == u"user updates") {
        signInClerk();
        auto* w = new frmUserUpdate();
        p.window.reset(w);
        w->findChild<QLineEdit*>(QStringLiteral("txtStartDate"))->clear();
        w->Load_Grid();
        p.box = w->findChild<QLineEdit*>(QStringLiteral("txtHospNum"));
        p.search = [w] { w->findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click(); };
        p.listed = [grid = w->findChild<QTableWidget*>(QStringLiteral("grdLog"))] { return gridColumn(grid, 0); };
    }
    if (p.window)
        p.window->show();
    return p;
}

namespace {
// The places, each with the caption its refusal names and a beginning that its search finds.
const QList<std::tuple<QString, QString, QString>>& places()
{
    static const QList<std::tuple<QString, QString, QString>> all{
        {"main window, Last Name", "Last Name", "SAN"},
        {"main window, Hospital #", "Hospital #", "0"},
        {"main window, Admission #", "Admission #", "0"},
        {"main window, Room #", "Room #", "208"},
        {"main window, Card #", "Card #", "1"},
        {"New Admission search", "Last Name", "SAN"},
        {"reservation list", reservations::listtexts::SearchCaption, "SAN"},
        {"User Rights", admin::Text::UserSearchCaption, "100"},
        {"User Logbook", admin::Text::LogSearchCaption, "100"},
        {"doctor pick", "Doctors", "SAN"},
        {"company pick", "Company", "SAN"},
        {"watcher pick", "Last Name", "SAN"},
        {"accommodation pick", "Accomodation", "S"},
        {"Room Transfers browse", classlib::BrowseSearchCaption, "0"},
        {"statistics filter", statistics::kFilterCaption, ""},
        {"PhilHealth member list", "The search text", "SAN"},
        {"room cleaning board", "Room Number", "20"},
        {"user updates", "Patient ID", "0"}};
    return all;
}
} // namespace

void tst_searchtexts::searchesRefuseATextTheDatabaseCannotTake_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed"); // a beginning that the search would find
    for (const auto& [place, caption, typed] : places()) {
        QTest::addRow("%s: a NUL pasted", qPrintable(place)) << place << caption << typed + kNul;
        QTest::addRow("%s: U+FEFF typed first", qPrintable(place)) << place << caption << kMark + typed;
        QTest::addRow("%s: U+FFFF pasted", qPrintable(place)) << place << caption << typed + kNotACharacter;
        QTest::addRow("%s: U+FFFE pasted", qPrintable(place)) << place << caption << kReversedMark + typed;
    }
}

void tst_searchtexts::searchesRefuseATextTheDatabaseCannotTake()
{
    QFETCH(QString, place);
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    Place p = open(place);
    QVERIFY(p.window && p.box);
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
    QCOMPARE(said, typed.contains(kMark) ? caption + QStringLiteral(" begins with an invisible character that "
                                                                    "cannot be searched for.")
                                         : caption + QStringLiteral(" holds a character that cannot be searched for."));
    const QStringList shown = m_boxes->boxes.texts();
    QVERIFY2(!shown.isEmpty() && shown == QStringList(shown.size(), said), qPrintable(shown.join(u'|')));
    QCOMPARE(p.box->property("limitNote").toString(), said);
    QCOMPARE(p.listed(), before);
}

void tst_searchtexts::aLongPasteIsNotTaken_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("limit"); // the characters of the widest column the box's search looks in
    QTest::addColumn<QString>("pasted");
    const QList<std::pair<QString, int>> limits{{"main window, Last Name", 60}, {"New Admission search", 50},
                                                {"reservation list", 50},       {"User Rights", 50},
                                                {"User Logbook", 10},           {"doctor pick", 200},
                                                {"company pick", 200},          {"watcher pick", 50},
                                                {"accommodation pick", 50},     {"Room Transfers browse", 200},
                                                {"statistics filter", 10},      {"PhilHealth member list", 50},
                                                {"room cleaning board", 10},    {"user updates", 20}};
    for (const auto& [place, limit] : limits) {
        QTest::addRow("%s: 10,000 letters", qPrintable(place)) << place << limit << QString(10000, u'S');
        // Three bytes each: more than SQLite takes in a LIKE pattern.
        QTest::addRow("%s: 20,000 ideographs", qPrintable(place)) << place << limit << QString(20000, QChar(0x4E2D));
    }
}

// A paste past the box's limit: the box takes none of it, keeps its text and says so beside it; the
// search that follows runs on that text, the list as it was, and the clerk is never shown the
// database's answer.
void tst_searchtexts::aLongPasteIsNotTaken()
{
    QFETCH(QString, place);
    QFETCH(int, limit);
    QFETCH(QString, pasted);
    Place p = open(place);
    QVERIFY(p.window && p.box);
    const QStringList before = p.listed();
    const QString kept = p.box->text();
    m_boxes->boxes.shown.clear();
    pasteOver(p.box, pasted);
    QCOMPARE(p.box->text(), kept);
    QCOMPARE(
        p.box->property("limitNote").toString(),
        QStringLiteral("This box takes at most %1 characters; what was typed or pasted was not taken.").arg(limit));
    p.search();
    for (const ui::Box& b : m_boxes->boxes.shown)
        QVERIFY2(!saysAnInternal(b), qPrintable(b.text));
    QCOMPARE(p.listed(), before);
}

QTEST_MAIN(tst_searchtexts)
#include "tst_searchtexts.moc"
