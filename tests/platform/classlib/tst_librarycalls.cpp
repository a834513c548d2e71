// The class library's browse object over the room-transfer log, its CF4 object (the entry window's
// request and the check of the required sections) and the e-claims eligibility check.
#include "Seed.h"
#include "TestDb.h"

#include "platform/classlib/TAVRENClasses.h"

#include <QtTest>

using namespace testsupport;

// Checks three parts of the class library against one small hospital: browsing the room-transfer
// log, the CF4 entries of an admission, and the eligibility message. init seeds two admissions,
// one with a PhilHealth membership and one without, and most tests work from these two numbers.
// Browse requests are first resolved to known table and column names and only then read. Windows
// are replaced by functions that record the request, and message boxes by a recorder, so a test
// can check what the user would have seen.
class tst_librarycalls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void browseKnowsItsTables_data();
    void browseKnowsItsTables();
    void browseRowsOfAPeriod_data();
    void browseRowsOfAPeriod();
    void browseRowsStopAtTheLimit();
    void newbrowseHandsOverTheProperties();
    void newbrowseRefusesAnUnknownTable();

    void memberData_data();
    void memberData();
    void cf4Requirements_data();
    void cf4Requirements();
    void cf4SaveWritesOneRowPerAdmission();
    void showEntryPassesTheAdmissionAndItsMembership();
    void eligibilityCheck_data();
    void eligibilityCheck();

private:
    // Usable only between init and cleanup. The QSqlDatabase returned is a handle, and its copies
    // share the one connection.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // The function returned holds a copy of the connection and not this object, so a library
    // object can keep it and call it later.
    classlib::ConnectionGetter getter() const
    {
        return [c = m_db->connection] { return c->database(); };
    }
    classlib::BrowseRequest roomTransferLog() const;

    std::unique_ptr<TestDb> m_db;
    // Records message boxes from init to cleanup, so a box shown during seeding would be counted
    // too.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // This and the next hold the admission numbers that seed::admit returned, not patient numbers.
    QString m_member;    // REYES, ANA CRUZ in room 208, a PhilHealth member
    QString m_nonMember; // LIM, TOMAS in room 209
};

void tst_librarycalls::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // The order matters: the rooms are there before anyone is admitted to them, and the admission
    // before the membership that carries its number.
    seed::hospital(db());
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::room(db(), QStringLiteral("209"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    m_member = seed::admit(
        db(), seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"}),
        QStringLiteral("208"));
    // The second admission gets no such row, and that alone makes it the non-member.
    seed::philHealthMember(db(), m_member, {.phicNum = "19-000965737-1", .memberType = "M"});
    m_nonMember =
        seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "TOMAS"}), QStringLiteral("209"));
}

void tst_librarycalls::cleanup()
{
    // Both windows are static functions, and the tests set lambdas that refer to their own locals,
    // so they must be cleared before the next test runs.
    classlib::clsProgram::setBrowseWindow({});
    classlib::clsCF4::setEntryWindow({});
    m_boxes.reset();
    m_db.reset();
}

// A valid request for the log, shared by the tests that read rows. Its database name is in
// capitals, which ResolveBrowse accepts.
classlib::BrowseRequest tst_librarycalls::roomTransferLog() const
{
    classlib::BrowseRequest r;
    r.table = QStringLiteral("tbAdmRoomTransfer");
    r.databaseName = QStringLiteral("PATIENT_DATA");
    // The order here is the order of the result columns. The row tests read the old room at
    // position 1, the new room at 2 and the date at 3.
    r.fieldList = QStringLiteral("[IDNum],[OldRoomID],[NewRoomID],[TransferDate]");
    r.dateFilterField = QStringLiteral("TransferDate");
    r.fieldNameID = QStringLiteral("IDNum");
    r.fieldNameDesc = QStringLiteral("OldRoomID");
    // Keeps the result to the four listed columns; without it the table's other columns would
    // follow and the headings check would fail.
    r.useOnlyBrowseFields = true;
    return r;
}

// ---------------------------------------------------------------- browse

void tst_librarycalls::browseKnowsItsTables_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("dateField");
    QTest::addColumn<bool>("onlyListed");
    QTest::addColumn<QStringList>("resolved"); // empty: refused
    // Case and the blanks around commas do not matter, and the names come back in the table's own
    // spelling, so "[idnum]" gives IDNum.
    QTest::newRow("the log, names in any case")
        << "PATIENT_DATA"
        << "TBADMROOMTRANSFER"
        << "[idnum], [OldRoomID] ,[NewRoomID]"
        << "transferdate" << true << QStringList{"IDNum", "OldRoomID", "NewRoomID"};
    // The listed fields come first in the order asked, then the rest without repeats: Reason and
    // IDNum lead here and do not appear again further on.
    QTest::newRow("the other columns follow")
        << "Patient_Data"
        << "tbAdmRoomTransfer"
        << "[Reason],[IDNum]"
        << "TransferDate" << false
        << QStringList{"Reason",    "IDNum",        "TransferID",   "OldRoomID",  "OldStationID",
                       "NewRoomID", "NewStationID", "TransferDate", "AdmitClerk", "OldRoomRate"};
    // The database is part of the match, so the right table name under another database is
    // refused.
    QTest::newRow("a table of another database") << "Billing"
                                                 << "tbAdmRoomTransfer"
                                                 << "[IDNum]"
                                                 << "TransferDate" << true << QStringList();
    QTest::newRow("a table it does not know") << "Patient_Data"
                                              << "tbMaster"
                                              << "[HospNum]"
                                              << "BirthDate" << true << QStringList();
    // One unknown field refuses the whole request; it is not dropped while the rest goes on.
    QTest::newRow("a field it does not know") << "Patient_Data"
                                              << "tbAdmRoomTransfer"
                                              << "[IDNum],[Password]"
                                              << "TransferDate" << true << QStringList();
    // An entry has to be a column name as a whole, so SQL typed after a good name makes the entry
    // unknown.
    QTest::newRow("words in a field") << "Patient_Data"
                                      << "tbAdmRoomTransfer"
                                      << "[IDNum]; DELETE FROM Patient_Data.tbPatient"
                                      << "TransferDate" << true << QStringList();
    // The date field is held to the same rule as the list, since it too names a column of the
    // query.
    QTest::newRow("a date field it does not know") << "Patient_Data"
                                                   << "tbAdmRoomTransfer"
                                                   << "[IDNum]"
                                                   << "1=1 OR TransferDate" << true << QStringList();
    // Blank entries and empty brackets count as nothing. No field is left here, and a browse of
    // only the listed fields needs at least one.
    QTest::newRow("no fields") << "Patient_Data"
                               << "tbAdmRoomTransfer"
                               << " , [] "
                               << "TransferDate" << true << QStringList();
}

void tst_librarycalls::browseKnowsItsTables()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QString, fields);
    QFETCH(QString, dateField);
    QFETCH(bool, onlyListed);
    QFETCH(QStringList, resolved);
    classlib::BrowseRequest r;
    r.databaseName = database;
    r.table = table;
    r.fieldList = fields;
    r.dateFilterField = dateField;
    r.useOnlyBrowseFields = onlyListed;
    // An empty list can stand for a refusal because each request accepted here resolves to at
    // least one field.
    if (resolved.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, classlib::ResolveBrowse(r));
        return;
    }
    const classlib::BrowseSource s = classlib::ResolveBrowse(r);
    QCOMPARE(s.qualifiedTable, QStringLiteral("Patient_Data.tbAdmRoomTransfer"));
    QCOMPARE(s.fields, resolved);
    QCOMPARE(s.dateField, QStringLiteral("TransferDate"));
}

void tst_librarycalls::browseRowsOfAPeriod_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("moves"); // old room to new room, newest first
    // The first move is at 00:00:00 on December 1 and the last at 23:59:59 on December 10. Both
    // are expected, so the period takes in its first instant and runs to the end of its last day,
    // not to that day's midnight.
    QTest::newRow("both ends whole days")
        << QDate(2026, 12, 1) << QDate(2026, 12, 10) << "" << QStringList{"209>208", "212>209", "208>212"};
    // With both dates the same the period is still a full day, so the move at 23:59:59 is found.
    QTest::newRow("one day") << QDate(2026, 12, 10) << QDate(2026, 12, 10) << "" << QStringList{"209>208"};
    QTest::newRow("before any move") << QDate(2026, 11, 1) << QDate(2026, 11, 30) << "" << QStringList();
    // The search looks at the old room and not the new one: 21 finds the move out of 212 but not
    // the move into it.
    QTest::newRow("by the old room") << QDate(2026, 12, 1) << QDate(2026, 12, 31) << "21" << QStringList{"212>209"};
    // The data function runs before init has admitted anyone, so the number is not known yet; the
    // test puts it in for this mark. The move from 212 to 209 belongs to the other admission and
    // stays out.
    QTest::newRow("by the admission number")
        << QDate(2026, 12, 1) << QDate(2026, 12, 31) << "*member" << QStringList{"209>208", "208>212"};
    // Taken as a LIKE wildcard, the percent sign would bring back all three moves. Taken as a
    // letter, it is in none of them.
    QTest::newRow("wildcards are letters") << QDate(2026, 12, 1) << QDate(2026, 12, 31) << "%" << QStringList();
}

void tst_librarycalls::browseRowsOfAPeriod()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, search);
    QFETCH(QStringList, moves);
    if (search == u"*member")
        search = m_member;
    // Room 212 is needed only here, and is added before the transfers that name it.
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    seed::roomTransfer(
        db(), m_member,
        {.oldRoom = "208", .newRoom = "212", .transferDate = QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
    seed::roomTransfer(
        db(), m_nonMember,
        {.oldRoom = "212", .newRoom = "209", .transferDate = QDateTime(QDate(2026, 12, 5), QTime(14, 0))});
    seed::roomTransfer(db(), m_member,
                       {.oldRoom = "209",
                        .newRoom = "208",
                        .transferDate = QDateTime(QDate(2026, 12, 10), QTime(23, 59, 59)),
                        .oldRoomRate = 2200});
    const classlib::BrowseRows rows =
        classlib::ReadBrowseRows(db(), classlib::ResolveBrowse(roomTransferLog()), from, to, search);
    // Checked for each row of data, so the headings have to be there even when the period has no
    // moves.
    QCOMPARE(rows.headings, (QStringList{"IDNum", "OldRoomID", "NewRoomID", "TransferDate"}));
    QStringList got;
    // Trimmed so that blanks padding a room number do not affect the comparison.
    for (const QVariantList& r : rows.rows)
        got << r.at(1).toString().trimmed() + QLatin1Char('>') + r.at(2).toString().trimmed();
    QCOMPARE(got, moves);
    QVERIFY(!rows.truncated);
    // An empty result has no first row to look at. Otherwise the date must arrive as a date and
    // time, not as text.
    if (!rows.rows.isEmpty())
        QCOMPARE(rows.rows.first().at(3).typeId(), QMetaType::QDateTime);
}

void tst_librarycalls::browseRowsStopAtTheLimit()
{
    for (int day = 1; day <= 3; ++day)
        seed::roomTransfer(
            db(), m_member,
            {.oldRoom = "208", .newRoom = "209", .transferDate = QDateTime(QDate(2026, 12, day), QTime(8, 0))});
    const classlib::BrowseSource s = classlib::ResolveBrowse(roomTransferLog());
    // Three moves are on file and the limit is two, so the result is cut and has to say so.
    const classlib::BrowseRows two = classlib::ReadBrowseRows(db(), s, QDate(2026, 12, 1), QDate(2026, 12, 31), {}, 2);
    QCOMPARE(two.rows.size(), 2);
    QVERIFY(two.truncated);
    // The newest move, of December 3, comes first, so the limit drops the oldest one.
    QCOMPARE(two.rows.at(0).at(3).toDateTime(), QDateTime(QDate(2026, 12, 3), QTime(8, 0)));
    // A limit equal to the number of rows leaves nothing out. The flag therefore has to mean that
    // more rows exist, not merely that the limit was reached.
    const classlib::BrowseRows three =
        classlib::ReadBrowseRows(db(), s, QDate(2026, 12, 1), QDate(2026, 12, 31), {}, 3);
    QCOMPARE(three.rows.size(), 3);
    QVERIFY(!three.truncated);
}

void tst_librarycalls::newbrowseHandsOverTheProperties()
{
    QList<classlib::BrowseRequest> shown;
    classlib::clsProgram::setBrowseWindow([&](const classlib::BrowseRequest& r) { shown << r; });
    classlib::TAVRENClasses lib(getter());
    QObject parent;
    // A reference to the library's own browse object, so what is set through it is what newbrowse
    // reads.
    classlib::clsBrowse& b = lib.Tvrn.PROGRAM.browse;
    // The browse object is used again from one call to the next. Init has to clear what an earlier
    // caller set, and the properties are filled in after it because it would wipe them.
    b.PropWindowTitle = QStringLiteral("left from before");
    b.Init();
    QVERIFY(b.PropWindowTitle.isEmpty());
    b.PropTable = QStringLiteral("tbAdmRoomTransfer");
    b.PropDatabaseName = QStringLiteral("PATIENT_DATA");
    b.PropWindowTitle = QStringLiteral("Room Transfer Log");
    b.PropFieldList = QStringLiteral("[IDNum],[OldRoomID]");
    b.PropDateFilterField = QStringLiteral("TransferDate");
    b.PropParentWindow = &parent;
    b.PropFieldNameID = QStringLiteral("IDNum");
    b.PropFieldNameDesc = QStringLiteral("OldRoomID");
    b.PropFormUseOnlyBrowseFields = true;
    lib.Tvrn.PROGRAM.newbrowse();
    QCOMPARE(shown.size(), 1);
    const classlib::BrowseRequest& r = shown.at(0);
    QCOMPARE(r.windowTitle, QStringLiteral("Room Transfer Log"));
    QCOMPARE(r.fieldList, QStringLiteral("[IDNum],[OldRoomID]"));
    QCOMPARE(r.parentWindow, &parent);
    QVERIFY(r.useOnlyBrowseFields);
    // The window gets an open connection to read with, unlike the copy of the request that the
    // library keeps.
    QVERIFY(r.db.isOpen());
    QCOMPARE(lib.Tvrn.PROGRAM.Browsed.size(), 1);
    QVERIFY(!lib.Tvrn.PROGRAM.Browsed.at(0).db.isValid()); // what is kept holds no connection
}

void tst_librarycalls::newbrowseRefusesAnUnknownTable()
{
    int shown = 0;
    classlib::clsProgram::setBrowseWindow([&](const classlib::BrowseRequest&) { ++shown; });
    classlib::TAVRENClasses lib(getter());
    // The request is for a table the browse does not know, with all the other needed properties
    // filled in.
    lib.Tvrn.PROGRAM.browse.PropTable = QStringLiteral("tbAdm_UserLogin");
    lib.Tvrn.PROGRAM.browse.PropDatabaseName = QStringLiteral("PATIENT_DATA");
    lib.Tvrn.PROGRAM.browse.PropFieldList = QStringLiteral("[EmployeeID]");
    lib.Tvrn.PROGRAM.browse.PropDateFilterField = QStringLiteral("LoginDate");
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, lib.Tvrn.PROGRAM.newbrowse());
    // The refusal comes before the window is shown and before the request is kept, so a refused
    // browse leaves nothing behind.
    QCOMPARE(shown, 0);
    QVERIFY(lib.Tvrn.PROGRAM.Browsed.isEmpty());
}

// ---------------------------------------------------------------- PhilHealth

void tst_librarycalls::memberData_data()
{
    QTest::addColumn<QString>("which"); // "member", "dependent", "coded", "non-member", "unknown"
    // Two separate answers: an admission can be on file without a membership, while an unknown
    // number gives false for both.
    QTest::addColumn<bool>("onFile");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("a member") << "member" << true << true << "MEMBER";
    QTest::newRow("a dependent") << "dependent" << true << true << "DEPENDENT";
    QTest::newRow("a type of the code table") << "coded" << true << true << "INDIVIDUALLY PAYING MEMBER";
    QTest::newRow("not a member") << "non-member" << true << false << "";
    QTest::newRow("no such admission") << "unknown" << false << false << "";
}

void tst_librarycalls::memberData()
{
    QFETCH(QString, which);
    QFETCH(bool, onFile);
    QFETCH(bool, member);
    QFETCH(QString, typeName);
    // The code table entry that the "coded" case needs for turning IP into its name.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) "
                                  "VALUES ('IP', 'INDIVIDUALLY PAYING MEMBER', 'A')"));
    QString idNum = which == u"non-member" ? m_nonMember : which == u"unknown" ? QStringLiteral("99999") : m_member;
    // init made the membership with type M; these two cases change that same row, so everything
    // but the type stays equal.
    if (which == u"dependent" || which == u"coded")
        db::exec(db(), QStringLiteral("UPDATE MEDICARE.tbMedActual SET MemberType = ? WHERE IDNum = ?"),
                 {which == u"dependent" ? QStringLiteral("D") : QStringLiteral("IP"), m_member});
    // The number is passed with a blank on each side and must come back without them, also when no
    // such admission exists.
    const classlib::MemberData m = classlib::ReadMemberData(db(), QLatin1Char(' ') + idNum + QLatin1Char(' '));
    QCOMPARE(m.idNum, idNum);
    QCOMPARE(m.admissionOnFile, onFile);
    QCOMPARE(m.member, member);
    QCOMPARE(m.memberTypeName, typeName);
    if (which == u"member") {
        // The name is put together from three columns as last name, comma, first name and middle
        // name.
        QCOMPARE(m.patientName, QStringLiteral("REYES, ANA CRUZ"));
        QCOMPARE(m.phicNum, QStringLiteral("19-000965737-1"));
        QVERIFY(!m.hospNum.isEmpty());
    }
}

void tst_librarycalls::cf4Requirements_data()
{
    QTest::addColumn<QString>("entered"); // "none", "partial", "blanks", "complete"
    QTest::addColumn<QStringList>("missing");
    // The order counts: Missing is compared as a list, and the message names the sections in this
    // order.
    const QStringList all{"Chief Complaint", "History of Present Illness", "Physical Examination on Admission",
                          "Course in the Ward"};
    QTest::newRow("no CF4 entered") << "none" << all;
    QTest::newRow("two sections entered")
        << "partial" << QStringList{"Physical Examination on Admission", "Course in the Ward"};
    // Three blanks in a section count as nothing entered, so it is reported like an empty one.
    QTest::newRow("blanks are not an entry") << "blanks" << QStringList{"Chief Complaint"};
    QTest::newRow("complete") << "complete" << QStringList();
}

void tst_librarycalls::cf4Requirements()
{
    QFETCH(QString, entered);
    QFETCH(QStringList, missing);
    // "none" adds no CF4 at all, so an admission without a record is covered as well as one with
    // empty sections.
    if (entered == u"partial")
        seed::cf4(db(), m_member, {.physicalExamination = "", .courseInTheWard = ""});
    else if (entered == u"blanks")
        seed::cf4(db(), m_member, {.chiefComplaint = "   "});
    else if (entered == u"complete")
        seed::cf4(db(), m_member);
    classlib::TAVRENClasses lib(getter());
    // The leading blank must not stop the admission from being found, and the message below is
    // expected to show the number without it.
    lib.clsCF4.IdNum = QLatin1Char(' ') + m_member;
    QCOMPARE(lib.clsCF4.ValidateRequirements(), missing.isEmpty());
    QCOMPARE(lib.clsCF4.Missing, missing);
    if (missing.isEmpty()) {
        QVERIFY(boxes().shown.empty());
        return;
    }
    // One box names all the missing sections together; there is not one box for each.
    QCOMPARE(boxes().shown.size(), size_t(1));
    const ui::Box& box = boxes().shown.at(0);
    QCOMPARE(box.title, QStringLiteral("CF4 Entries"));
    QCOMPARE(box.icon, ui::Icon::Warning);
    // For the "partial" case the list reads "Physical Examination on Admission, Course in the
    // Ward". Passing both values to one arg call keeps a percent sign in the first from being
    // taken as a place for the second.
    QCOMPARE(box.text, QStringLiteral("The CF4 entries of admission %1 are not complete. Missing: %2.\n"
                                      "Enter them through Admission, CF4 Entries.")
                           .arg(m_member, missing.join(QStringLiteral(", "))));
}

void tst_librarycalls::cf4SaveWritesOneRowPerAdmission()
{
    // Fixes the time so that the saved date can be compared exactly. It stays in force until it is
    // cleared after the second save.
    db::setClockOverride([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 15)); });
    classlib::CF4Record r;
    // Sections are trimmed when saved: this one becomes FEVER, and the blanks in the next become
    // an empty text.
    r.chiefComplaint = QStringLiteral("  FEVER  ");
    r.courseInTheWard = QStringLiteral("   ");
    classlib::SaveCF4(db(), m_member, r, QStringLiteral("Quorvande"), QStringLiteral("1001"));
    std::optional<classlib::CF4Record> read = classlib::ReadCF4(db(), m_member);
    QVERIFY(read);
    QCOMPARE(read->chiefComplaint, QStringLiteral("FEVER"));
    QVERIFY(read->courseInTheWard.isEmpty());
    QCOMPARE(read->stationID, QStringLiteral("Quorvande"));
    QCOMPARE(read->encodedBy, QStringLiteral("1001"));
    QCOMPARE(read->encodedDate, QDateTime(QDate(2026, 12, 13), QTime(10, 15)));
    // Only the chief complaint has text, so three of the four sections are still missing.
    QCOMPARE(classlib::MissingCF4Sections(read).size(), 3);
    // Saved again by another clerk: the same row, every section as typed now.
    r.historyOfPresentIllness = QStringLiteral("3 DAYS");
    r.physicalExamination = QStringLiteral("FEBRILE");
    r.courseInTheWard = QStringLiteral("IMPROVED");
    // The leading blank has to lead to the same admission; otherwise this save would add a second
    // row and the count below would be 2.
    classlib::SaveCF4(db(), QLatin1Char(' ') + m_member, r, QStringLiteral("Quorvande"), QStringLiteral("1002"));
    db::setClockOverride({});
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM MEDICARE.tbCF4")).toInt(), 1);
    read = classlib::ReadCF4(db(), m_member);
    QCOMPARE(read->encodedBy, QStringLiteral("1002"));
    QVERIFY(classlib::MissingCF4Sections(read).isEmpty());
    // A blank admission number is refused, since the record would belong to no admission.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, classlib::SaveCF4(db(), QStringLiteral(" "), r, {}, {}));
}

void tst_librarycalls::showEntryPassesTheAdmissionAndItsMembership()
{
    QList<classlib::CF4EntryRequest> shown;
    classlib::clsCF4::setEntryWindow([&](const classlib::CF4EntryRequest& r) { shown << r; });
    classlib::TAVRENClasses lib(getter());
    // The caller sets these properties first and showEntry builds the request from them; the
    // membership is not among them.
    lib.clsCF4.IdNum = m_member;
    lib.clsCF4.StationID = QStringLiteral("Quorvande");
    lib.clsCF4.Title = QStringLiteral("CF4 Entries");
    lib.clsCF4.employeecode = QStringLiteral("1001");
    lib.clsCF4.showEntry();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).idNum, m_member);
    QCOMPARE(shown.at(0).stationID, QStringLiteral("Quorvande"));
    QCOMPARE(shown.at(0).title, QStringLiteral("CF4 Entries"));
    QCOMPARE(shown.at(0).employeeCode, QStringLiteral("1001"));
    // Looked up by showEntry from the admission number alone.
    QVERIFY(shown.at(0).member.member);
    QCOMPARE(shown.at(0).member.phicNum, QStringLiteral("19-000965737-1"));
    QVERIFY(shown.at(0).db.isOpen());
    // Kept as passed, without the connection; without a window nothing shows, but it is kept.
    classlib::clsCF4::setEntryWindow({});
    lib.clsCF4.IdNum = m_nonMember;
    lib.clsCF4.showEntry();
    // No window is set for the second call, so this count stays at 1 while the library's own list
    // goes to 2.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(lib.clsCF4.Shown.size(), 2);
    QVERIFY(!lib.clsCF4.Shown.at(0).db.isValid());
    QCOMPARE(lib.clsCF4.Shown.at(1).idNum, m_nonMember);
    // The membership is looked up for the kept request even when no window takes it.
    QVERIFY(!lib.clsCF4.Shown.at(1).member.member);
    QVERIFY(boxes().shown.empty());
}

void tst_librarycalls::eligibilityCheck_data()
{
    QTest::addColumn<QString>("which"); // "member", "non-member", "unknown"
    QTest::addColumn<ui::Icon>("icon");
    // The number is filled in by the test, since no admission exists when the data rows are made.
    QTest::addColumn<QString>("text"); // %1: the admission number
    QTest::newRow("a member") << "member" << ui::Icon::Information
                              << "Admission %1: REYES, ANA CRUZ\nPhilHealth number: 19-000965737-1\n"
                                 "Member type: MEMBER\nThe PhilHealth membership on file covers this admission.";
    // The admission is found, so the patient is still named; only the membership lines give way to
    // the warning.
    QTest::newRow("not a member") << "non-member" << ui::Icon::Warning
                                  << "Admission %1: LIM, TOMAS\nNo PhilHealth membership is on file for this "
                                     "admission.";
    QTest::newRow("no such admission") << "unknown" << ui::Icon::Warning << "Admission %1 is not on file.";
}

void tst_librarycalls::eligibilityCheck()
{
    QFETCH(QString, which);
    QFETCH(ui::Icon, icon);
    QFETCH(QString, text);
    const QString idNum = which == u"member"       ? m_member
                          : which == u"non-member" ? m_nonMember
                                                   : QStringLiteral("99999");
    classlib::EClaims claims(getter());
    // The whole answer is a message box, so the test reads the recorded box for the text, icon and
    // title.
    claims.OpenEligibilityCheck(idNum);
    QCOMPARE(boxes().shown.size(), size_t(1));
    // The full text is compared, so a change in wording or line breaks has to be made in the data
    // rows too.
    QCOMPARE(boxes().shown.at(0).text, text.arg(idNum));
    QCOMPARE(boxes().shown.at(0).icon, icon);
    QCOMPARE(boxes().shown.at(0).title, QStringLiteral("Check Member Eligibility"));
    // Every check is kept, also for an unknown admission, with the number that was asked for and
    // whether a membership was found.
    QCOMPARE(claims.EligibilityChecks.size(), 1);
    QCOMPARE(claims.EligibilityChecks.at(0).idNum, idNum);
    QCOMPARE(claims.EligibilityChecks.at(0).member, which == u"member");
}

QTEST_MAIN(tst_librarycalls)
#include "tst_librarycalls.moc"
