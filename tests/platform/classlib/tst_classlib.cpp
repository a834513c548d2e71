// The class library's admission, patient and room objects, the room-list procedures and the
// posting of a package's charges.
#include "TestDb.h"

#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"

#include <QtTest>

using namespace testsupport;

// Runs the class library and the room and search procedures against a real test database and
// compares the results with the rows that database is filled with, so the expected counts, names
// and rates change when that data does. The library objects don't hold a database: they get a
// ConnectionGetter and ask it for one. Most tests are a table and a body, and each row has a new
// database, which lets a body insert rows or post charges without disturbing the next. The search
// tests also install a pick window in clsSearcher, a static hook that outlasts the searcher and
// has to be taken out again after the test.
class tst_classlib : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    // The pick window is cleared here as well because a failed check leaves the test function at
    // once. The installed lambda refers to that function's local variables, which no longer exist
    // by then.
    void cleanup()
    {
        classlib::clsSearcher::setPickWindow({});
        m_db.reset();
    }

    void openAdmission_data();
    void openAdmission();
    void loadRoom_data();
    void loadRoom();
    void executeCommand();
    void roomAvailability_data();
    void roomAvailability();
    void roomStatus();
    void replaceCharsAsterisks_data();
    void replaceCharsAsterisks();
    void postChargesPackage_data();
    void postChargesPackage();
    void searcherFindsServices_data();
    void searcherFindsServices();
    void searcherFindsCompanies_data();
    void searcherFindsCompanies();

private:
    // The lambda keeps its own copy of the connection handle and doesn't capture this; the
    // database is asked for at the moment a library object needs it.
    classlib::ConnectionGetter getter() const
    {
        return [c = m_db->connection] { return c->database(); };
    }
    std::unique_ptr<TestDb> m_db;
};

// Runs before each data row. The bodies that insert 'OLDKIT' and 'OLD' do so once per row and
// count on starting without them.
void tst_classlib::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
}

// An empty hospNum means the admission is looked up by its number alone; a filled one must also be
// the admission's own patient. Open and confined are separate answers: 00026141 opens but isn't
// confined, because it is discharged.
void tst_classlib::openAdmission_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("confined");
    QTest::newRow("confined, by number") << "00026120"
                                         << "" << true << true;
    QTest::newRow("confined, with its patient") << " 00026120 "
                                                << "000120" << true << true;
    // The admission exists, but belongs to patient 000120. It must be answered like an unknown
    // number and not opened for the wrong patient.
    QTest::newRow("another patient's number") << "00026120"
                                              << "000101" << false << false;
    QTest::newRow("discharged") << "00026141"
                                << "" << true << false;
    QTest::newRow("unknown") << "99999"
                             << "" << false << false;
    QTest::newRow("empty") << ""
                           << "" << false << false;
}

void tst_classlib::openAdmission()
{
    QFETCH(QString, idNum);
    QFETCH(QString, hospNum);
    QFETCH(bool, opened);
    QFETCH(bool, confined);
    classlib::Admission a(getter());
    // Put there so that a failed OpenAdmission has something to clear: an object that kept its old
    // number could be taken for the admission asked for.
    a.IDNumber = QStringLiteral("stale");
    QCOMPARE(a.OpenAdmission(idNum, hospNum), opened);
    QCOMPARE(a.IsOpen(), opened);
    QCOMPARE(a.IsConfined(), confined);
    // A refused opening leaves the admission and the patient inside it empty, so no name from an
    // earlier opening remains to be shown.
    if (!opened) {
        QVERIFY(a.IDNumber.isEmpty());
        QVERIFY(a.Patient.LastName.isEmpty());
        return;
    }
    // The number is kept without the blanks: " 00026120 " is stored as "00026120".
    QCOMPARE(a.IDNumber, idNum.trimmed());
    QVERIFY(a.AdmissionDate.isValid());
    QVERIFY(!a.Patient.LastName.isEmpty());
    QVERIFY(!a.AttendingDoctorName.isEmpty());
    // Both rows for 00026120 come here, with and without the patient's number, and must give the
    // same details. The other admission that opens is the discharged one, handled in the else
    // branch.
    if (idNum.trimmed() == QLatin1String("00026120")) {
        QCOMPARE(a.HospitalNumber, QStringLiteral("000120"));
        QCOMPARE(a.Patient.CompleteName(), QStringLiteral("MALLARI, RENATO AGUILAR"));
        QCOMPARE(a.Patient.BirthDate.date(), QDate(1960, 12, 12));
        // Born on 12 December 1960: on the birthday itself 2026 - 1960 gives 66, and one day
        // earlier the year isn't complete, so 65.
        QCOMPARE(a.Patient.age(QDate(2026, 12, 12)), 66);
        QCOMPARE(a.Patient.age(QDate(2026, 12, 11)), 65);
        QVERIFY(!a.Patient.CompleteAddress.isEmpty());
        // Opening the admission fills the room too, down to the descriptions that belong to its
        // codes: PRV with PRIVATE, STD with STANDARD.
        QCOMPARE(a.Room.RoomID, QStringLiteral("204"));
        QCOMPARE(a.Room.AccomodationID, QStringLiteral("PRV"));
        QCOMPARE(a.Room.Accomodation.Description, QStringLiteral("PRIVATE"));
        QCOMPARE(a.Room.RoomClassID, QStringLiteral("STD"));
        QCOMPARE(a.Room.RoomClass, QStringLiteral("STANDARD"));
        QCOMPARE(a.Room.RoomRate, 3500.0);
    } else {
        QVERIFY(a.DischargeDate.isValid());
    }
}

// A room that can't be loaded is expected with 0 beds left, the same number as the full room 108.
// Callers therefore have to look at Loaded before they read BedsLeft as "full".
void tst_classlib::loadRoom_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("bedsLeft");
    QTest::newRow("a ward with two patients and a watcher") << "412" << true << 1;
    QTest::newRow("a full room") << "108" << true << 0;
    QTest::newRow("blanks around") << " 415 " << true << 4;
    QTest::newRow("unknown") << "999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void tst_classlib::loadRoom()
{
    QFETCH(QString, room);
    QFETCH(bool, loaded);
    QFETCH(int, bedsLeft);
    classlib::PatientClass pc(getter());
    // As with the admission, the old number must not survive a failed load; on success it is
    // replaced by the trimmed one, " 415 " becoming "415".
    pc.clsRoom.RoomID = QStringLiteral("stale");
    QCOMPARE(pc.clsRoom.LoadRoom(room), loaded);
    QCOMPARE(pc.clsRoom.Loaded, loaded);
    QCOMPARE(pc.clsRoom.RoomID, loaded ? room.trimmed() : QString());
    QCOMPARE(pc.clsRoom.BedsLeft, bedsLeft);
    if (loaded)
        QVERIFY(pc.clsRoom.Station.Description.startsWith(QStringLiteral("NURSE STATION")));
}

void tst_classlib::executeCommand()
{
    classlib::PatientClass pc(getter());
    // The value is bound to the question mark and not written into the statement. The query comes
    // back executed but before its first row, hence the next() that follows.
    QSqlQuery q = pc.ExecuteCommand(QStringLiteral("SELECT Station FROM Build_File.tbCoStation WHERE StationID = ?"),
                                    {QStringLiteral("NS3")});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("NURSE STATION 3 - PEDIATRICS"));
    // Releases the finished query before another command is run on the same connection.
    q.finish();
    // A statement the database rejects is reported by an exception; the caller doesn't get back a
    // query that it would have to test for failure.
    QVERIFY_THROWS_EXCEPTION(db::DbError, pc.ExecuteCommand(QStringLiteral("SELECT * FROM Build_File.tbNothing")));
}

// An empty station, accommodation or room leaves that filter out. "Y" lists every room that passes
// the filters, "N" just those that can be offered: of the 60 rooms, 40.
void tst_classlib::roomAvailability_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("accommodation");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("all");
    QTest::addColumn<int>("rows");
    QTest::newRow("every room") << ""
                                << ""
                                << ""
                                << "Y" << 60;
    // Room 114 (4 beds, none taken) is closed: not offered.
    QTest::newRow("rooms with a bed left") << ""
                                           << ""
                                           << ""
                                           << "N" << 40;
    QTest::newRow("a station, blanks around") << " NS4 "
                                              << ""
                                              << ""
                                              << "Y" << 15;
    QTest::newRow("an accommodation") << ""
                                      << "WRD"
                                      << ""
                                      << "N" << 14;
    // Asking for a room by its number doesn't override "N": 114 is closed and 108 is full, so both
    // give no row, while the same numbers with "Y" give one.
    QTest::newRow("a closed room asked by number") << ""
                                                   << ""
                                                   << "114"
                                                   << "N" << 0;
    QTest::newRow("a closed room among all") << ""
                                             << ""
                                             << "114"
                                             << "Y" << 1;
    QTest::newRow("a full room asked by number") << ""
                                                 << ""
                                                 << "108"
                                                 << "N" << 0;
    QTest::newRow("a full room among all") << ""
                                           << ""
                                           << "108"
                                           << "Y" << 1;
}

void tst_classlib::roomAvailability()
{
    QFETCH(QString, station);
    QFETCH(QString, accommodation);
    QFETCH(QString, room);
    QFETCH(QString, all);
    QFETCH(int, rows);
    const auto r = Patient_Data::sp_Adm_LoadRooms(m_db->db(), station, accommodation, room, all);
    // The screen reads the cells by position, so the number of headings and the number of cells in
    // each row must agree.
    QCOMPARE(r.headings.size(), 9);
    QCOMPARE(r.headings.at(1), QStringLiteral("Room"));
    QCOMPARE(r.rows.size(), rows);
    // The first cell holds the mark of a full room. Under "N" no such room may be listed, so the
    // cell must be empty in every row.
    for (const QStringList& row : r.rows) {
        QCOMPARE(row.size(), 9);
        if (all != QLatin1String("Y"))
            QVERIFY(row.at(0).isEmpty());
    }
    // Room 108 is in the table twice; the row count picks the "Y" row, since the "N" row has no
    // cells to look at. "0 of 2" reads as no bed left of two, and the next cell names who is in
    // the room.
    if (room == QLatin1String("108") && rows == 1) {
        QCOMPARE(r.rows.at(0).at(0), QStringLiteral("*"));
        QCOMPARE(r.rows.at(0).at(5), QStringLiteral("0 of 2"));
        QVERIFY(r.rows.at(0).at(6).contains(QStringLiteral("PEÑA, FRANCISCO")));
    }
}

// The second argument is the room and the third the station, an empty one leaving that filter out.
// Without filters the 60 rooms of the availability list come back, closed and full ones included.
void tst_classlib::roomStatus()
{
    const auto all = Patient_Data::sp_adm_RoomStatus(m_db->db(), QString(), QString());
    QCOMPARE(all.rows.size(), 60);
    const auto ns2 = Patient_Data::sp_adm_RoomStatus(m_db->db(), QString(), QStringLiteral("NS2"));
    QCOMPARE(ns2.rows.size(), 15);
    const auto one = Patient_Data::sp_adm_RoomStatus(m_db->db(), QStringLiteral("407"), QString());
    QCOMPARE(one.rows.size(), 1);
    QCOMPARE(one.rows.at(0).at(0), QStringLiteral("407"));
    QCOMPARE(one.rows.at(0).at(6), QStringLiteral("UM"));
    // A room out of use is listed with its status code and the reason entered for it.
    QCOMPARE(one.rows.at(0).at(8), QStringLiteral("AIRCON REPAIR"));
}

// The first letter, digit or character beyond ASCII stays, and each later one becomes one
// asterisk. ASCII blanks, punctuation and line breaks stay where they are, before and after it, so
// the word lengths remain visible: "DE GUZMAN" gives "D* ******".
void tst_classlib::replaceCharsAsterisks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("masked");
    QTest::newRow("one word") << "SANTOS"
                              << "S*****";
    QTest::newRow("two words") << "DE GUZMAN"
                               << "D* ******";
    QTest::newRow("Ñ and apostrophe") << "O'PEÑA"
                                      << "O'****";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("small letters and digits") << "dela cruz 2nd"
                                              << "d*** **** ***";
    QTest::newRow("blanks and punctuation before the first letter") << " .-ÑANDU"
                                                                    << " .-Ñ****";
    // The curly apostrophe isn't ASCII and so counts as a character of the name: it and NEIL make
    // five asterisks, where the plain apostrophe in O'PEÑA is left standing.
    QTest::newRow("punctuation beyond ASCII is masked") << "O\u2019NEIL"
                                                        << "O*****";
    // In a QString this character takes two units. Masking by unit would give three asterisks
    // after the A instead of two, and could cut such a pair in half when it comes first.
    QTest::newRow("a character beyond 16 bits is one") << "A\U0001D400B"
                                                       << "A**";
    QTest::newRow("first a character beyond 16 bits") << "\U0001D400BC"
                                                      << "\U0001D400**";
    // Blanks beyond ASCII, marks and emoji are characters of a name like any beyond ASCII.
    QTest::newRow("an ideographic space first") << "\u3000SORIANO"
                                                << "\u3000*******";
    QTest::newRow("a no-break space first") << "\u00A0SORIANO"
                                            << "\u00A0*******";
    QTest::newRow("a line separator first") << "\u2028SORIANO"
                                            << "\u2028*******";
    QTest::newRow("a paragraph separator first") << "\u2029SORIANO"
                                                 << "\u2029*******";
    QTest::newRow("blanks beyond ASCII after it") << "SORIANO\u3000\u00A0"
                                                  << "S********";
    QTest::newRow("an emoji first") << "\U0001F600SORIANO"
                                    << "\U0001F600*******";
    // The count goes by code point, not by what is seen as one picture: the first emoji stays,
    // then the joiner, the second sign, the variation selector and ABC make six asterisks.
    QTest::newRow("an emoji joined to others first") << "\U0001F469\u200D\u2695\uFE0FABC"
                                                     << "\U0001F469******";
    QTest::newRow("a flag first") << "\U0001F1F5\U0001F1EDABC"
                                  << "\U0001F1F5****";
    // The accent is a code point of its own and isn't kept with its letter: E stays, the accent
    // and the seven letters of SPINOSA become eight asterisks.
    QTest::newRow("a combining mark on the first letter") << "E\u0301SPINOSA"
                                                          << "E********";
    QTest::newRow("a combining mark first") << "\u0301ABAD"
                                            << "\u0301****";
    QTest::newRow("a line break and a tab") << "\r\nDE\tGUZMAN"
                                            << "\r\nD*\t******";
    // An asterisk already in the name is punctuation like the quote: it is neither taken for the
    // first letter nor counted as masked.
    QTest::newRow("an asterisk and a quote before the first letter") << "*'ab-C"
                                                                     << "*'a*-*";
    QTest::newRow("a digit first") << "2ND"
                                   << "2**";
    QTest::newRow("a small letter first, beyond ASCII after") << "ñañez"
                                                              << "ñ****";
}

// The program's mask, and the same mask as the database makes it for the lists that order by it.
void tst_classlib::replaceCharsAsterisks()
{
    QFETCH(QString, name);
    QFETCH(QString, masked);
    QCOMPARE(Patient_Data::ReplaceCharsAsterisks(name), masked);
    // The Dialect writes the mask as an SQL expression for the engine behind this connection. It
    // must agree with the program's mask character by character, or a list would be ordered by
    // other names than it shows.
    const db::Dialect d(m_db->db());
    // The expression works on a column, so the inner SELECT turns the bound text into one named
    // N.Name. The CAST gives the parameter a type, and the name has to be bound just once however
    // often the expression uses the column.
    QCOMPARE(db::scalar(m_db->db(),
                        QStringLiteral("SELECT ") + d.replaceCharsAsterisks(QStringLiteral("N.Name")) +
                            QStringLiteral(" FROM (SELECT CAST(? AS VARCHAR(100)) AS Name) N"),
                        {name})
                 .toString(),
             masked);
}

// The answer is compared word for word, as it is the text that tells what became of the charges.
// Refusals come back as an answer with posted false, not as an exception.
void tst_classlib::postChargesPackage_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("package");
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QString>("answer");
    QTest::newRow("a confined admission")
        << "000120"
        << "00026120"
        << "ADMKIT" << true << "Package ADMKIT (ADMISSION KIT, 850.00) posted to admission 00026120.";
    QTest::newRow("blanks around the codes")
        << " 000120 "
        << " 00026120 "
        << " ADMKIT " << true << "Package ADMKIT (ADMISSION KIT, 850.00) posted to admission 00026120.";
    QTest::newRow("no admission package set up")
        << "000120"
        << "00026120"
        << "" << false << "No admission package is set up; nothing was posted.";
    QTest::newRow("no admission") << ""
                                  << ""
                                  << "ADMKIT" << false << "No admission was given for the charges; nothing was posted.";
    QTest::newRow("a package not in the list")
        << "000120"
        << "00026120"
        << "NOPE" << false << "Package NOPE is not in the hospital's list of packages; nothing was posted.";
    // OLDKIT is inserted by the test body with status 'I'. It gets the same answer as a code that
    // doesn't exist.
    QTest::newRow("a package no longer in use")
        << "000120"
        << "00026120"
        << "OLDKIT" << false << "Package OLDKIT is not in the hospital's list of packages; nothing was posted.";
    // The admission is on file, but under patient 000120, and the two numbers must belong together
    // before anything is charged.
    QTest::newRow("another patient's admission")
        << "000101"
        << "00026120"
        << "ADMKIT" << false << "Admission 00026120 is not on file; nothing was posted.";
    QTest::newRow("a discharged admission")
        << ""
        << "00026141"
        << "ADMKIT" << false << "Admission 00026141 is discharged; nothing was posted.";
}

void tst_classlib::postChargesPackage()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, idNum);
    QFETCH(QString, package);
    QFETCH(bool, posted);
    QFETCH(QString, answer);
    db::exec(m_db->db(), QStringLiteral("INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) "
                                        "VALUES ('OLDKIT', 'OLD ADMISSION KIT', 700, 'I')"));
    // Counts the lines of all admissions, not just this one's, so a line written to the wrong
    // admission would show in the difference too.
    auto billLines = [this] {
        return db::scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA")).toInt();
    };
    const int linesBefore = billLines();
    classlib::TAVRENClasses lib(getter());
    lib.SetPatient(hospNum, idNum, QString(), false);
    // A copy, so that the check below can compare it with the untouched original. For " ADMKIT "
    // the blanks must still be in it afterwards, although the posting itself records "ADMKIT".
    QString code = package;
    const classlib::ChargePosting p = lib.clsbilling.postchargespackage(code);
    QCOMPARE(code, package); // the caller's variable comes back as it was
    QCOMPARE(p.posted, posted);
    QCOMPARE(p.message, answer);
    // The numbers are recorded for refused requests as well, so a refusal can be traced to the
    // admission and package it was about.
    QCOMPARE(p.idNum, idNum.trimmed());
    QCOMPARE(p.packageID, package.trimmed());
    // Every request is kept, refused or not.
    QCOMPARE(lib.clsbilling.Postings.size(), 1);
    QCOMPARE(lib.clsbilling.Postings.at(0).message, answer);
    // A posting writes its one line; a refusal writes nothing.
    QCOMPARE(billLines(), linesBefore + (posted ? 1 : 0));
    // From here on just the two rows that post go further; a refused one has no bill line to read.
    if (!posted)
        return;
    // The line is looked up by its reference, "PKG-" followed by the trimmed package code; the row
    // with blanks around ADMKIT must therefore find the same reference.
    QSqlQuery line = db::exec(m_db->db(),
                              QStringLiteral("SELECT Description, Amount, RefNum, DRCR FROM Billing.BillingOthersSOA "
                                             "WHERE IDNum = ? AND RefNum = 'PKG-ADMKIT'"),
                              {idNum.trimmed()});
    QVERIFY(line.next());
    // The bill shows the package's name and its listed amount, both taken from the package list,
    // since the caller passed nothing but the code.
    QCOMPARE(line.value(0).toString(), QStringLiteral("ADMISSION KIT"));
    QCOMPARE(line.value(1).toDouble(), 850.0);
    QCOMPARE(line.value(3).toString().trimmed(), QStringLiteral("D"));
    // The reading query is ended before the next request works on the same connection.
    line.finish();
    // Asked again for the same admission and package: refused, nothing more written.
    const classlib::ChargePosting again = lib.clsbilling.postchargespackage(code);
    QVERIFY(!again.posted);
    QCOMPARE(again.message,
             QStringLiteral("Package ADMKIT was already posted to admission 00026120; it was not posted again."));
    // Still one line more than at the start: the second request was answered but added nothing, so
    // pressing the button twice doesn't charge the patient twice.
    QCOMPARE(billLines(), linesBefore + 1);
}

// A key that fits one service is taken at once, by code or by name. Several matches, or an empty
// key, open the pick window. No match brings the box "Invalid Code!" and no window.
void tst_classlib::searcherFindsServices_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("picked"); // what the pick window answers; empty: closed without a pick
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pickCriteria"); // the pick window's criteria; "-": not opened
    QTest::addColumn<QStringList>("boxes");
    const QStringList none;
    const QStringList invalid{QStringLiteral("Invalid Code!")};
    QTest::newRow("one code, any case, blanks around") << " sur "
                                                       << "" << true << "SUR"
                                                       << "SURGERY"
                                                       << "-" << none;
    QTest::newRow("a name that only one service has") << "PEDIA"
                                                      << "" << true << "PED"
                                                      << "PEDIATRICS"
                                                      << "-" << none;
    QTest::newRow("an unknown code") << "XYZ"
                                     << "" << false << ""
                                     << ""
                                     << "-" << invalid;
    QTest::newRow("a service no longer in use") << "OLD"
                                                << "" << false << ""
                                                << ""
                                                << "-" << invalid;
    // The window answers with the code alone, so the name OBSTETRICS has to come from the
    // searcher's own look-up of 16.
    QTest::newRow("several: the pick") << "O"
                                       << "16" << true << "16"
                                       << "OBSTETRICS"
                                       << "O" << none;
    // Closing the window is the clerk's choice and not an error: nothing is found, and no box
    // appears.
    QTest::newRow("several, closed without a pick") << "O"
                                                    << "" << false << ""
                                                    << ""
                                                    << "O" << none;
    QTest::newRow("empty key: the whole list") << ""
                                               << "CAR" << true << "CAR"
                                               << "CARDIOLOGY"
                                               << "" << none;
    // Three blanks count as an empty key, so the window is opened with empty criteria and not with
    // the blanks.
    QTest::newRow("blank key: the whole list") << "   "
                                               << "13" << true << "13"
                                               << "NEWBORN"
                                               << "" << none;
}

void tst_classlib::searcherFindsServices()
{
    QFETCH(QString, key);
    QFETCH(QString, picked);
    QFETCH(bool, found);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, pickCriteria);
    QFETCH(QStringList, boxes);
    // An inactive service, which the row for OLD expects to be treated like an unknown code.
    db::exec(m_db->db(), QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) "
                                        "VALUES ('OLD', 'OLD SERVICE', 'I')"));
    ui::ScopedScriptedBoxes scripted;
    // A value that no key in the table produces. If it is still there after the search the window
    // wasn't opened, whereas an empty string means it was opened for the whole list.
    QString criteria = QStringLiteral("-");
    QString lookup;
    QString caption;
    // Stands in for the clerk: it notes what it was asked and answers at once. The locals are
    // captured by reference, so they must outlive the search, and an empty optional stands for
    // closing the window.
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) {
        criteria = r.criteria;
        lookup = r.lookup;
        caption = r.caption;
        return picked.isEmpty() ? std::nullopt : std::optional<classlib::ListingPick>({picked, QString()});
    });
    classlib::clsSearcher searcher(getter());
    // Filled beforehand because a search that finds nothing must leave the earlier record as it
    // was; the checks below then expect MED and MEDICINE again.
    searcher.ServiceRecord = {QStringLiteral("MED"), QStringLiteral("MEDICINE")}; // found before
    QCOMPARE(searcher.SearchListing(key, static_cast<int>(classlib::ListingKind::Service)), found);
    QCOMPARE(criteria, pickCriteria);
    if (pickCriteria != u"-") {
        QCOMPARE(caption, QStringLiteral("Services"));
        // The pick window lists through the look-up it is named.
        QVERIFY(Patient_Data::findLookupProcedure(lookup.section(QLatin1Char(' '), 0, 0)) ==
                &Patient_Data::sp_Adm_SearchService);
    }
    // The whole list is compared, so a box too many fails the row just as a missing one does.
    QCOMPARE(scripted.boxes.texts(), boxes);
    QCOMPARE(searcher.ServiceRecord.ResultCode, found ? code : QStringLiteral("MED"));
    QCOMPARE(searcher.ServiceRecord.Service, found ? name : QStringLiteral("MEDICINE"));
    // The doctors' record is not touched by a service look-up.
    QVERIFY(searcher.DoctorRecord.ResultCode.isEmpty());
}

// Kind 3: the company accounts, as the newborn inbox completes a registration's account.
void tst_classlib::searcherFindsCompanies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("pickShown");
    QTest::addColumn<QStringList>("boxes");
    const QStringList none;
    QTest::newRow("account typed") << "MERALCO"
                                   << "" << true << "MERALCO"
                                   << "MANILA ELECTRIC COMPANY" << false << none;
    QTest::newRow("unknown account") << "NOSUCHCO"
                                     << "" << false << ""
                                     << "" << false << QStringList{QStringLiteral("Invalid Code!")};
    // The pick gives just the account PLDT; the company's full name must be filled in by the
    // searcher.
    QTest::newRow("empty key: the whole list, one picked") << ""
                                                           << "PLDT" << true << "PLDT"
                                                           << "PHILIPPINE LONG DISTANCE TELEPHONE COMPANY" << true
                                                           << none;
    QTest::newRow("empty key: nothing picked") << ""
                                               << "" << false << ""
                                               << "" << true << none;
}

void tst_classlib::searcherFindsCompanies()
{
    QFETCH(QString, key);
    QFETCH(QString, picked);
    QFETCH(bool, found);
    QFETCH(QString, account);
    QFETCH(QString, company);
    QFETCH(bool, pickShown);
    QFETCH(QStringList, boxes);
    ui::ScopedScriptedBoxes scripted;
    // Does the work of the "-" in the services test: it tells a window that was never opened from
    // one that was opened and closed.
    bool shown = false;
    QString caption;
    QString lookup;
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) {
        shown = true;
        caption = r.caption;
        lookup = r.lookup;
        return picked.isEmpty() ? std::nullopt : std::optional<classlib::ListingPick>({picked, QString()});
    });
    classlib::clsSearcher searcher(getter());
    QCOMPARE(searcher.SearchListing(key, static_cast<int>(classlib::ListingKind::Company)), found);
    QCOMPARE(shown, pickShown);
    if (shown) {
        QCOMPARE(caption, QStringLiteral("Company"));
        // The look-up text may carry arguments after a blank, so its first word is taken as the
        // procedure's name and must lead to the company search, not to another list.
        QVERIFY(Patient_Data::findLookupProcedure(lookup.section(QLatin1Char(' '), 0, 0)) ==
                &Patient_Data::sp_Adm_SearchCompany);
    }
    QCOMPARE(scripted.boxes.texts(), boxes);
    // This searcher starts with an empty record, so a search without a result is expected to leave
    // both fields empty.
    QCOMPARE(searcher.CompanyRecord.AccountNumber, account);
    QCOMPARE(searcher.CompanyRecord.CompanyName, company);
    // Taken out before the captured locals go out of scope; when a check above fails this line
    // isn't reached, and cleanup() does it.
    classlib::clsSearcher::setPickWindow({});
}

QTEST_MAIN(tst_classlib)
#include "tst_classlib.moc"
