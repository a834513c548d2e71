/*
 * Fills a test database with the records a test starts from: the hospital's settings, clerks,
 * rooms, patients, admissions, and what stations and billing write about them. Nearly every
 * function opens a db::Transaction on the caller's connection and commits at its end, so an
 * exception on the way leaves nothing half written. Order matters: patient() comes before admit(),
 * a room that gives a bed is made before the admission that takes it, and discharge() and
 * watcher() need an admission still open. Beds are not counted here: admit(), watcher() and
 * discharge() write their row and then let RoomLedger take or give back the bed. Details a test
 * leaves unset mostly become NULL through orNull(), and an unset date of the event itself becomes
 * the server's present time.
 */
#include "Seed.h"

#include "platform/db/procedures/Billing.h"

#include "platform/db/procedures/Patient_Data_DoctorTypes.h"

#include "platform/db/Counters.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Watchers.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/user/PasswordHash.h"
#include "services/modAdmitPatient.h"

#include <iterator>
#include <stdexcept>

namespace testsupport::seed {

namespace {

// Empty text is stored as NULL.
QVariant orNull(const QString& text)
{
    // The NULL carries the type QString, so the bound value still has a text type. Both a null and
    // a zero-length QString end here; a text of one blank is not empty and is stored as it is.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// Only an unset value becomes NULL: a 0 the test sets is stored as 0, which keeps "not configured"
// and "configured as none" apart.
QVariant orNull(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}

// As for whole numbers, a rate of 0.0 stays 0.0 and only an unset one becomes NULL.
QVariant orNull(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

// Ends a seeding step whose starting point is not there. The exception leaves the caller before
// its commit, so the rows it has already written go too; being marked as not returning, it lets
// callers go on without an else.
[[noreturn]] void refuse(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// A settings column named by a test, as the program's own list spells it; the SQL text takes the
// list's name, never the test's.
QString admittingSwitchColumn(const QString& name)
{
    // The comparison is exact, upper and lower case included. What is returned is built from the
    // list's entry, so the text joined into the UPDATE can only be a column the program itself
    // reads.
    for (const auto& s : modAdmitPatient::AdmittingSwitches())
        if (name == QLatin1String(s.column))
            return QLatin1String(s.column);
    // A misspelt switch stops the test here with its name in the message. It is an
    // invalid_argument, a logic_error, while refuse() throws a runtime_error, so a wrong name in
    // the test can be told from a refused state of the data.
    throw std::invalid_argument(
        QStringLiteral("\"%1\" is not an admitting switch the program reads.").arg(name).toStdString());
}

// The same check against the other list, whose entries are already QStrings.
QString reportSwitchColumn(const QString& name)
{
    for (const QString& c : modAdmitPatient::ReportSetupColumns())
        if (name == c)
            return c;
    throw std::invalid_argument(
        QStringLiteral("\"%1\" is not a report menu the program reads.").arg(name).toStdString());
}

// The entry names of Patient_Data.tbAdmReqEntrySettings, by EntryID (the program reads only the
// number and the status).
QString requiredEntryName(int id)
{
    // The position is the meaning: the entry with EntryID n stands at index n - 1. A name put in
    // the middle would shift the numbers of all that follow, so new ones belong at the end.
    static const char* const names[] = {"LastName",
                                        "FirstName",
                                        "MiddleName",
                                        "BirthDate",
                                        "Gender",
                                        "CivilStatus",
                                        "TownProvince",
                                        "Nationality",
                                        "Religion",
                                        "NotifyIncaseOfEmergeny",
                                        "Informant",
                                        "Guarantor",
                                        "HospitalizationPlan",
                                        "PatientClass",
                                        "AdmissionType",
                                        "NoticeOfAdmission",
                                        "Room",
                                        "Service",
                                        "AttendingDr",
                                        "AdmissionDiagnosis",
                                        "ChiefComplaint",
                                        "Precaution",
                                        "AdmittingImpression",
                                        "Type of Stay",
                                        "CF4 Entries",
                                        "House Street and Barangay",
                                        "No Balance Biling",
                                        "Mobile Number"};
    // EntryID 17 reads names[16], "Room". The list holds 28 names, so 0 and 29 fall outside and
    // give a null text, which hospital() stores as a NULL name.
    return id >= 1 && id <= int(std::size(names)) ? QString::fromLatin1(names[id - 1]) : QString();
}

QString formatHospNum(qint64 n)
{
    // Pads to six digits: 42 becomes "000042". A longer number is not cut, so 1234567 stays as it
    // is.
    return QString::number(n).rightJustified(6, QLatin1Char('0'));
}

} // namespace

// Writes one settings row with the key 1 into each of three tables, then one row for each required
// entry the test names.
void hospital(const QSqlDatabase& db, const Hospital& h)
{
    // One transaction spans all the settings, so a switch name refused in one of the loops below
    // also takes back the rows written before it.
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (HospitalID, Company, Address1, Address2, "
                            "TelNum, ClientName, PediaAgeLimit, IsAllowRoomTransferWithPendingRequest, "
                            "AdditionalRate, HospNumFormat, SeaFarer) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {orNull(h.company), orNull(h.address1), orNull(h.address2), orNull(h.telNum), orNull(h.clientName),
              orNull(h.pediaAgeLimit), orNull(h.allowRoomTransferWithPendingRequest), orNull(h.additionalRate),
              orNull(h.hospNumFormat), h.seaFarer ? 1 : 0});

    // This row has to exist before the loop that follows: an UPDATE that matches no row changes
    // nothing and reports no error, and the switches would be lost silently.
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmittingSetup (SetupID, AutoChargeAdmissionPackageID) "
                            "VALUES (1, ?)"),
             {orNull(h.autoChargeAdmissionPackageID)});
    // A column name cannot be a bound parameter, so each switch takes its own UPDATE with the
    // checked name joined into the text and only the value bound. Switches the test does not name
    // keep what the INSERT gave them.
    for (auto it = h.admittingSwitches.cbegin(); it != h.admittingSwitches.cend(); ++it)
        db::exec(db,
                 QStringLiteral("UPDATE Patient_Data.tbAdmittingSetup SET ") + admittingSwitchColumn(it.key()) +
                     QStringLiteral(" = ? WHERE SetupID = 1"),
                 {it.value()});

    // Only the key is given, so the other columns start at the table's defaults; as above, the row
    // must be there before its switches are updated.
    db::exec(db, QStringLiteral("INSERT INTO Patient_Data.tbAdmReportSetup (SetupID) VALUES (1)"));
    for (auto it = h.reportSwitches.cbegin(); it != h.reportSwitches.cend(); ++it)
        db::exec(db,
                 QStringLiteral("UPDATE Patient_Data.tbAdmReportSetup SET ") + reportSwitchColumn(it.key()) +
                     QStringLiteral(" = ? WHERE SetupID = 1"),
                 {it.value()});

    // An entry missing from the map gets no row at all, which differs from an entry mapped to
    // false, whose row has Status 0. A number outside the list of names still gets its row, with a
    // NULL name.
    for (auto it = h.requiredEntries.cbegin(); it != h.requiredEntries.cend(); ++it)
        db::exec(db,
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) "
                                "VALUES (?, ?, ?)"),
                 {QString::number(it.key()), orNull(requiredEntryName(it.key())), it.value() ? 1 : 0});
    tx.commit();
}

// Makes the user first, since the rights and the status are written against that employee code
// afterwards, all in one transaction.
void clerk(const QSqlDatabase& db, const QString& code, const QString& password, const Clerk& c)
{
    db::Transaction tx(db);
    user::addUser(db, code, c.lastName, c.firstName, password, c.deptCode, c.allowSettings, c.supervisor);
    // A clerk without rights skips the procedure, so no rights are saved for that code.
    if (!c.rights.isEmpty())
        Patient_Data::sp_Adm_SaveUserRights(db, code, c.rights, code);
    // The update is skipped for "A", which relies on user::addUser leaving a new user with that
    // status. Any other value is set afterwards, on the row addUser made.
    if (c.status != QLatin1String("A"))
        db::exec(db, QStringLiteral("UPDATE Password.tbPasswordMain SET Status = ? WHERE EmployeeID = ?"),
                 {c.status, code});
    tx.commit();
}

// May be called again with the same id: the first row stays and later names are ignored. That lets
// room() call it for every room of a station.
void station(const QSqlDatabase& db, const QString& stationId, const QString& name)
{
    db::Transaction tx(db);
    // Without a name the id serves as the name, so the station always has a text to show.
    db::exec(db,
             QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES (?, ?, 'A') "
                            "ON CONFLICT (StationID) DO NOTHING"),
             {stationId, name.isEmpty() ? stationId : name});
    tx.commit();
}

// The first call for an id decides its name and its credit limit rate. room() passes no rate, so a
// test that needs one must call this before it makes the first room of that accommodation.
void accommodation(const QSqlDatabase& db, const QString& accommodationId, const QString& name,
                   std::optional<double> creditLimitRate)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, "
                            "CreditLimitRate) VALUES (?, ?, 'A', ?) ON CONFLICT (AccomodationID) DO NOTHING"),
             {accommodationId, name.isEmpty() ? accommodationId : name, orNull(creditLimitRate)});
    tx.commit();
}

// Makes the station and the accommodation along with the room, so a test can start from a room
// alone. An empty id makes no parent row and is stored as NULL in the room.
void room(const QSqlDatabase& db, const QString& roomId, const QString& stationId, const QString& accommodationId,
          int beds, const Room& r)
{
    // Checked before the transaction opens, so there is nothing to undo. Zero is accepted and
    // gives a room with no regular beds.
    if (beds < 0)
        refuse(QStringLiteral("A room cannot have %1 beds.").arg(beds));
    db::Transaction tx(db);
    // station() and accommodation() open transactions of their own inside this one, on the same
    // connection, so db::Transaction has to allow nesting; their rows are meant to stand or fall
    // with the room.
    if (!stationId.isEmpty())
        station(db, stationId, r.stationName);
    if (!accommodationId.isEmpty())
        accommodation(db, accommodationId, r.accommodationName);
    // The room starts empty: the bed count goes into both TotalBeds and BedsLeft, so 2 beds give 2
    // and 2, and from then on admissions change what is left through RoomLedger. Additional beds
    // are kept apart and are not part of either number. The one rate fills both RoomRate and
    // OriginalRate.
    db::exec(db,
             QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                            "OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus, Remarks) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {roomId, orNull(stationId), orNull(accommodationId), r.rate, r.rate, beds, beds, r.additionalBeds,
              orNull(r.status), orNull(r.remarks)});
    tx.commit();
}

// Unlike station() or service(), this INSERT has no conflict clause, so a doctor id is meant to be
// given once per database.
void doctor(const QSqlDatabase& db, const QString& doctorId, const Doctor& d)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, "
                            "Specialization, Status) VALUES (?, ?, ?, ?, ?, ?)"),
             {doctorId, orNull(d.lastName), orNull(d.firstName), orNull(d.middleName), orNull(d.specialization),
              orNull(d.status)});
    tx.commit();
}

// An existing service keeps its name, and one without a name takes its id as the name, as for
// stations.
void service(const QSqlDatabase& db, const QString& serviceId, const QString& name)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES (?, ?, 'A') "
                            "ON CONFLICT (ServiceID) DO NOTHING"),
             {serviceId, name.isEmpty() ? serviceId : name});
    tx.commit();
}

// An existing account keeps its name. The name is bound as given, with no fallback to the account
// number.
void company(const QSqlDatabase& db, const QString& accountNum, const QString& name)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES (?, ?) "
                            "ON CONFLICT (AccountNum) DO NOTHING"),
             {accountNum, name});
    tx.commit();
}

// Repeating a class code changes nothing, so tests can ask for the classes they need without
// knowing which are there.
void patientClass(const QSqlDatabase& db, const QString& classCode, const QString& name)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) "
                            "VALUES (?, ?, 'A') ON CONFLICT (PatientClassID) DO NOTHING"),
             {classCode, name});
    tx.commit();
}

// Writes the patient's master record and gives back the hospital number, which admit() needs.
QString patient(const QSqlDatabase& db, const Patient& p)
{
    db::Transaction tx(db);
    // A number drawn from the counter is padded, so 7 becomes "000007"; one given by the test is
    // stored exactly as written and does not move the counter. A test that uses both should pick
    // numbers the counter will not reach.
    const QString hospNum = p.hospNum.isEmpty() ? formatHospNum(db::nextNumber(db, db::Counter::HospNum)) : p.hospNum;
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                            "BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, CellNum, PatientStatus, "
                            "CardNumber, FileNum, HospPlan, CreatedBy) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {hospNum, orNull(p.lastName), orNull(p.firstName), orNull(p.middleName), orNull(p.sex),
              db::toDb(p.birthDate), orNull(p.civilStatus), orNull(p.houseStreet), orNull(p.barangay),
              orNull(p.zipCode), orNull(p.cellNum), orNull(p.patientStatus), orNull(p.cardNumber), orNull(p.fileNum),
              orNull(p.hospPlan), orNull(p.createdBy)});
    tx.commit();
    return hospNum;
}

// Admits a patient made by patient() and gives back the admission's IDNum, which most of the
// functions below take. A newborn rooming in has the room on its record but takes no bed, and an
// empty room id admits without a room; in both cases the ledger is not called.
QString admit(const QSqlDatabase& db, const QString& hospNum, const QString& roomId, const Admission& a)
{
    db::Transaction tx(db);
    // A query that finds no row gives an invalid QVariant, and that is what these existence checks
    // test. Without it the admission could point to a patient who is not there.
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum}).isValid())
        refuse(QStringLiteral("No patient has the hospital number %1.").arg(hospNum));
    // A number is drawn only when the test gives none, inside the transaction, so a refused
    // admission takes its number back as well.
    const QString idNum = a.idNum.isEmpty() ? Patient_Data::sp_adm_GetNewIDNum(db).toString() : a.idNum;
    // The fallback is the server's clock, so dates seeded here agree with those the program takes
    // from the database.
    const QDateTime admDate = a.admDate.isValid() ? a.admDate : db::serverNow(db);
    // AdditionalBed starts as '0' even when the test asks for an additional bed; that wish only
    // goes to the ledger below, as what to do when the room is full. "room-in" is quoted because
    // SQL would otherwise read the hyphen as a minus, and it is stored as 1 or NULL, not 0.
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, BillingDate, RoomID, "
                            "ServiceID, AttendingDr1, AccountNumII, OPDIDNum, PatientType, AdmType, Guarantor, "
                            "AdmittingClerk, AdmDiagnosis, AdditionalBed, MotherIDNum, \"room-in\") "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?)"),
             {idNum, hospNum, db::toDb(admDate), db::toDb(a.billingDate), orNull(roomId), orNull(a.service),
              orNull(a.doctor), orNull(a.accountNumII), orNull(a.opdIDNum), orNull(a.patientType), orNull(a.admType),
              orNull(a.guarantor), orNull(a.admitClerk), orNull(a.admDiagnosis), orNull(a.motherIDNum),
              a.roomingIn ? QVariant(1) : QVariant(QMetaType::fromType<int>())});
    // The second half of the admission's record, under the same IDNum. Its flags are written as 0
    // when not set, not as NULL.
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine) "
                            "VALUES (?, ?, ?, ?)"),
             {idNum, a.confidential ? 1 : 0, a.askCashBasis ? 1 : 0, orNull(a.creditLine)});
    // The bed is taken through the room ledger, as a save takes it: one conditional update, so a room
    // never goes below no bed left, even with another workstation admitting into it at the same
    // moment; with none left (or no such room) the ledger refuses and the transaction takes back the
    // row and its number.
    if (!roomId.isEmpty() && !a.roomingIn)
        Build_File::RoomLedger::occupy(db, idNum,
                                       a.additionalBed ? Build_File::RoomLedger::WhenFull::AdditionalBed
                                                       : Build_File::RoomLedger::WhenFull::Refuse);
    tx.commit();
    return idNum;
}

// Closes an open admission and gives its bed back, in that order and in one transaction, so a
// refusal by either step leaves the patient confined and the bed taken.
void discharge(const QSqlDatabase& db, const QString& idNum, const QDateTime& when, const Discharge& d)
{
    db::Transaction tx(db);
    // An unknown IDNum and an admission already discharged both find no row here, and get the same
    // refusal.
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"),
                    {idNum})
             .isValid())
        refuse(QStringLiteral("Admission %1 is not confined.").arg(idNum));
    const QDateTime dcrDate = when.isValid() ? when : db::serverNow(db);
    // COALESCE(?, column) keeps the stored value when the parameter is NULL. With d.clerk empty,
    // DischargeClerk stays what it was; with "1002" it becomes "1002". So a test names only the
    // details it cares about.
    const QSqlQuery u = db::exec(db,
                                 QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, "
                                                "DischargeClerk = COALESCE(?, DischargeClerk), "
                                                "ConditionID = COALESCE(?, ConditionID), "
                                                "DispositionID = COALESCE(?, DispositionID), "
                                                "BillingDate = COALESCE(?, BillingDate), "
                                                "ResultID = COALESCE(?, ResultID) "
                                                "WHERE IDNum = ? AND DcrDate IS NULL"),
                                 {db::toDb(dcrDate), orNull(d.clerk), orNull(d.condition), orNull(d.disposition),
                                  db::toDb(d.billingDate), orNull(d.result), idNum});
    // The UPDATE repeats the condition that DcrDate is NULL, so if another connection discharged
    // the patient after the check above, no row is affected and this call refuses instead of
    // overwriting the date.
    if (u.numRowsAffected() != 1)
        refuse(QStringLiteral("Admission %1 is not confined.").arg(idNum));
    // The bed goes back through the room ledger, of the kind the admission holds (a newborn rooming in
    // holds none).
    const Build_File::RoomLedger::Bed bed = Build_File::RoomLedger::release(db, idNum);
    // Refuses only when all three hold: the admission names a room, the ledger moved no bed, and
    // the admission is of a kind that holds one. An admission without a room or one that holds no
    // bed passes.
    if (!bed.roomID.isEmpty() && !bed.moved && bed.kind != Build_File::RoomLedger::BedKind::None)
        refuse(QStringLiteral("Room %1 has no bed taken to give back.").arg(bed.roomID));
    tx.commit();
}

// Adds a person who stays with a confined patient, takes a bed for them and adds their rate to the
// patient's record. Gives back the watcher's number.
qint64 watcher(const QSqlDatabase& db, const QString& idNum, const QString& roomId, const Watcher& w)
{
    db::Transaction tx(db);
    // One query does two jobs: it shows that the admission is still open and fetches the hospital
    // number, so the watcher's row carries the patient's own number.
    const QVariant hospNum = db::scalar(
        db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"), {idNum});
    if (!hospNum.isValid())
        refuse(QStringLiteral("Admission %1 is not confined.").arg(idNum));
    // Drawn before the INSERT because the row, the ledger call and the caller all need the same
    // number.
    const qint64 watcherID = Patient_Data::NextWatcherID(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, HospNum, IDNum, LastName, "
                            "FirstName, MiddleName, Sex, RoomID, RoomRate, AdmDate, AdditionalBed, Relation) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {watcherID, hospNum, idNum, orNull(w.lastName), orNull(w.firstName), orNull(w.middleName), orNull(w.sex),
              orNull(roomId), w.rate, db::toDb(w.admDate.isValid() ? w.admDate : db::serverNow(db)),
              w.additionalBed ? QStringLiteral("1") : QStringLiteral("0"), orNull(w.relation)});
    // Comes after the INSERT because the ledger is handed only the watcher's number, so the room
    // and kind of bed have to be in the row by now.
    Build_File::RoomLedger::occupyForWatcher(db, watcherID);
    // The rate adds up over several watchers: from NULL, a first at 500 gives 500 and a second at
    // 300 gives 800. Without COALESCE the first sum would be NULL and stay NULL.
    db::exec(db,
             QStringLiteral("UPDATE Patient_Data.tbPatient SET WithWatcher = 1, "
                            "WatcherRate = COALESCE(WatcherRate, 0) + ? WHERE IDNum = ?"),
             {w.rate, idNum});
    tx.commit();
    return watcherID;
}

// Needs the admission to exist but not to be open, so a notice can also be seeded for a patient
// already discharged.
void dischargeNotice(const QSqlDatabase& db, const QString& idNum, const DischargeNotice& n)
{
    db::Transaction tx(db);
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}).isValid())
        refuse(QStringLiteral("There is no admission %1.").arg(idNum));
    QVariant noticeDate;
    // Three cases: withoutDate comes first and ignores any noticeDate, then a valid noticeDate is
    // taken, and otherwise the server's time. The flag is needed because leaving the date unset
    // already means now.
    if (n.withoutDate)
        noticeDate = db::toDb(QDateTime());
    else
        noticeDate = db::toDb(n.noticeDate.isValid() ? n.noticeDate : db::serverNow(db));
    // The billed and paid dates have no fallback to the present time, so a notice does not count
    // as billed or paid unless the test says so.
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, BilledDate, "
                            "NurseID, Remarks, PaidDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {idNum, noticeDate, orNull(n.recordStatus), db::toDb(n.billedDate), orNull(n.nurse), orNull(n.remarks),
              db::toDb(n.paidDate)});
    tx.commit();
}

// Writes the station's registration of a newborn and gives back its IDNum, made here when the test
// names none. The mother's number is stored without a check that she is admitted.
QString newbornRegistration(const QSqlDatabase& db, const NewbornRegistration& n)
{
    db::Transaction tx(db);
    QString idNum = n.idNum;
    if (idNum.isEmpty()) {
        // Counts all rows, those with a number given by the test included, and not the highest
        // number used.
        const int next =
            db::scalar(db, QStringLiteral("SELECT COUNT(*) + 1 FROM Station.tbNewBornRegistration")).toInt();
        // Padded with zeros to six digits: with three registrations stored, next is 4 and the
        // number is "NB000004".
        idNum = QStringLiteral("NB%1").arg(next, 6, 10, QLatin1Char('0'));
    }
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbNewBornRegistration (IDNum, Status, LastName, Firstname, Gender, "
                            "MotherIDnum, AdmissionDateTime, MiddleName, AdmType, Weight, WeightUnit, Height, Length, "
                            "AdmittingPhysician, AttendingPhysician, Diagnosis, NameofMother, AccountNum) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {idNum, orNull(n.status), orNull(n.lastName), orNull(n.firstName), orNull(n.gender), orNull(n.motherIdNum),
              db::toDb(n.admissionDateTime.isValid() ? n.admissionDateTime : db::serverNow(db)), orNull(n.middleName),
              orNull(n.admType), orNull(n.weight), orNull(n.weightUnit), orNull(n.height), orNull(n.length),
              orNull(n.admittingPhysician), orNull(n.attendingPhysician), orNull(n.diagnosis), orNull(n.nameOfMother),
              orNull(n.accountNum)});
    tx.commit();
    return idNum;
}

// Writes only the request: the admission's room and the bed counts stay as they are.
QString roomTransferRequest(const QSqlDatabase& db, const QString& idNum, const RoomTransferRequest& r)
{
    db::Transaction tx(db);
    // RETURNING hands back the number the database gave the row in the same statement, so no
    // second query has to look for it. It is returned as text.
    const QVariant id = db::scalar(
        db,
        QStringLiteral("INSERT INTO Station.tbRoomTransferRequest (IDNum, NewRoomID, RecordStatus, RequestBy, Reason, "
                       "RequestDate) VALUES (?, ?, ?, ?, ?, ?) RETURNING TransID"),
        {idNum, orNull(r.newRoom), orNull(r.recordStatus), orNull(r.requestBy), orNull(r.reason),
         db::toDb(r.requestDate.isValid() ? r.requestDate : db::serverNow(db))});
    tx.commit();
    return id.toString();
}

// Seeds an out-patient visit under a number the test chooses, apart from the admissions in
// tbPatient.
void outPatientVisit(const QSqlDatabase& db, const QString& visitIdNum, const QString& hospNum,
                     const OutPatientVisit& v)
{
    db::Transaction tx(db);
    // Only the start of the visit falls back to the present time; the end date goes in as the test
    // left it.
    db::exec(
        db,
        QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {visitIdNum, hospNum, orNull(v.erNum), db::toDb(v.admDate.isValid() ? v.admDate : db::serverNow(db)),
         db::toDb(v.dcrDate), orNull(v.status)});
    tx.commit();
}

// The request hangs on the hospital number, not on an admission, since it asks for one that need
// not exist yet. The record status is the test's choice; settleWork() later sets it to 'S' to take
// the request out of the waiting work.
void admissionRequest(const QSqlDatabase& db, const QString& hospNum, const AdmissionRequest& r)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                            "RequestDate, RecordStatus) VALUES (?, ?, ?, ?, ?)"),
             {hospNum, orNull(r.opdIdNum), orNull(r.requestBy),
              db::toDb(r.requestDate.isValid() ? r.requestDate : db::serverNow(db)), orNull(r.recordStatus)});
    tx.commit();
}

// Adds a log-in row for the employee and gives back its LogSequence, by which the remark checks
// find the row again.
qint64 loginRow(const QSqlDatabase& db, const QString& employee, const QString& remarks)
{
    db::Transaction tx(db);
    // Taken from the counter, so a later call is meant to get a higher number; checkLoginRemark()
    // relies on that order when it treats the row added last as the clerk's latest.
    const qint64 seq = db::nextNumber(db, db::Counter::LogSequence);
    // Each row gets the same date text and workstation, so rows of one employee are told apart by
    // their sequence, not by their date.
    Patient_Data::SP_Adm_UserLogin(db, QString::number(seq), employee, remarks, QStringLiteral("12/13/2026"),
                                   QStringLiteral("WS-01"));
    tx.commit();
    return seq;
}

QString reservation(const QSqlDatabase& db, const QString& roomId, const Reservation& r)
{
    db::Transaction tx(db);
    // The numbers are compared as integers, because as text "9" sorts after "10" and the next
    // number would come out as 10 again. COALESCE makes the first number 1 when the list is empty.
    const int next = db::scalar(db, QStringLiteral("SELECT COALESCE(MAX(CAST(ReservationNum AS INTEGER)), 0) + 1 "
                                                   "FROM Patient_Data.tbAdmWaitingList"))
                         .toInt();
    const QString number = QString::number(next);
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, RoomID, "
                            "DateReserved, ReservationStatus) VALUES (?, ?, ?, ?, ?, ?)"),
             {number, orNull(r.lastName), orNull(r.firstName), orNull(roomId),
              db::toDb(r.dateReserved.isValid() ? r.dateReserved : db::serverNow(db)), r.status});
    tx.commit();
    return number;
}

// A code already there keeps its description, so a test that wants a certain text must register
// the code before patientProblem() does.
void problemCode(const QSqlDatabase& db, const QString& code, const QString& description)
{
    db::Transaction tx(db);
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Build_File.tbPatientProblem WHERE PPCode = ?"), {code}).isValid())
        db::exec(db,
                 QStringLiteral("INSERT INTO Build_File.tbPatientProblem (PPCode, Description, Status) "
                                "VALUES (?, ?, 'A')"),
                 {code, orNull(description)});
    tx.commit();
}

// Records a problem for an admission, making sure its code is in the master list first.
void patientProblem(const QSqlDatabase& db, const QString& idNum, const QString& code, bool separateClaim)
{
    db::Transaction tx(db);
    // Puts the code in with itself as the description, and changes nothing if the test registered
    // it earlier. It must run before the query below, which reads that row.
    problemCode(db, code, code);
    // The text is read back, not assumed: after problemCode(db, "P1", "Fever") the patient's row
    // says "Fever", and without that call it says "P1".
    const QVariant description =
        db::scalar(db, QStringLiteral("SELECT Description FROM Build_File.tbPatientProblem WHERE PPCode = ?"), {code});
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim) "
                            "VALUES (?, ?, ?, ?)"),
             {idNum, code, description, separateClaim ? 1 : 0});
    tx.commit();
}

// Writes a nurse's request into the log book. It does not refuse an unknown admission.
void nurseRequest(const QSqlDatabase& db, const QString& idNum, const NurseRequest& r)
{
    // An empty status is the empty text (a null QString would be bound as NULL).
    QVariant status(QMetaType::fromType<QString>());
    // Three states have to stay apart: unset is NULL, empty is the empty text, and anything else
    // is stored as given. orNull() would merge the first two.
    if (r.recordStatus)
        status = r.recordStatus->isEmpty() ? QStringLiteral("") : *r.recordStatus;
    db::Transaction tx(db);
    // With no such admission this is invalid, and the row below is written with a NULL hospital
    // number.
    const QVariant hospNum =
        db::scalar(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbNurseLogBook (HospNum, IDNum, RevenueID, Description, RequestDate, "
                            "NurseID, RecordStatus) VALUES (?, ?, ?, ?, ?, 'N023', ?)"),
             {hospNum.isValid() ? hospNum : QVariant(QMetaType::fromType<QString>()), idNum, orNull(r.revenueId),
              orNull(r.description), db::toDb(r.requestDate.isValid() ? r.requestDate : db::serverNow(db)), status});
    tx.commit();
}

// Replaces the log book with one whose RecordStatus takes NULL and carries no check on its values.
// The rows in the old table are lost, so call it before nurseRequest(), and only in a database the
// test has to itself.
void nurseLogBookOfAnyStatus(const QSqlDatabase& db)
{
    db::exec(db, QStringLiteral("DROP TABLE Station.tbNurseLogBook"));
    // The definition is written once and passed through Dialect, which turns markers such as
    // @IDENTITY@ into the syntax of the engine behind this connection.
    db::exec(db, db::Dialect(db).translateSchema(QStringLiteral(
                     "CREATE TABLE Station.tbNurseLogBook (LogID @IDENTITY@, HospNum VARCHAR(20), "
                     "IDNum VARCHAR(20) NOT NULL, RevenueID VARCHAR(10), Description VARCHAR(200), "
                     "RequestDate TIMESTAMP NULL, NurseID VARCHAR(10), RecordStatus VARCHAR(10) NULL)")));
}

// Adds the membership record of an admission. An IDNum without an admission is not refused and
// gets a NULL hospital number.
void philHealthMember(const QSqlDatabase& db, const QString& idNum, const PhilHealthMember& m)
{
    db::Transaction tx(db);
    const QVariant hospNum =
        db::scalar(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    db::exec(db,
             QStringLiteral("INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType) "
                            "VALUES (?, ?, ?, ?)"),
             {idNum, hospNum.isValid() ? hospNum : QVariant(QMetaType::fromType<QString>()), orNull(m.phicNum),
              orNull(m.memberType)});
    tx.commit();
}

// The test chooses only the four clinical texts; the station and the encoder are fixed and the
// encoding date is the server's present time.
void cf4(const QSqlDatabase& db, const QString& idNum, const CF4& c)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO MEDICARE.tbCF4 (IDNum, ChiefComplaint, HistoryOfPresentIllness, "
                            "PhysicalExamination, CourseInTheWard, StationID, EncodedBy, EncodedDate) "
                            "VALUES (?, ?, ?, ?, ?, 'Quorvande', '1001', ?)"),
             {idNum, orNull(c.chiefComplaint), orNull(c.historyOfPresentIllness), orNull(c.physicalExamination),
              orNull(c.courseInTheWard), db::toDb(db::serverNow(db))});
    tx.commit();
}

// Writes a line of transfer history and nothing else: the patient's current room and the beds left
// do not change, so a test that needs the patient moved must arrange that itself.
void roomTransfer(const QSqlDatabase& db, const QString& idNum, const RoomTransfer& t)
{
    db::Transaction tx(db);
    // Looks up the station a room belongs to when the line is written, so both rooms should be
    // seeded first. A room that is not there gives a typed NULL, not an error.
    auto stationOf = [&](const QString& room) {
        const QVariant v =
            db::scalar(db, QStringLiteral("SELECT StationID FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room});
        return v.isValid() ? v : QVariant(QMetaType::fromType<QString>());
    };
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, OldStationID, NewRoomID, "
                            "NewStationID, TransferDate, AdmitClerk, OldRoomRate, Reason) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {idNum, orNull(t.oldRoom), stationOf(t.oldRoom), orNull(t.newRoom), stationOf(t.newRoom),
              db::toDb(t.transferDate.isValid() ? t.transferDate : db::serverNow(db)), orNull(t.clerk),
              orNull(t.oldRoomRate), orNull(t.reason)});
    tx.commit();
}

// Adds one line to the bill of an admission, with kind stored as DRCR. The amount is passed as
// text, and an empty one is stored as NULL, not as zero.
void billingLine(const QSqlDatabase& db, const QString& idNum, const QString& kind, const QString& amount,
                 const BillingLine& l)
{
    db::Transaction tx(db);
    const QDateTime when = l.transDate.isValid() ? l.transDate : db::serverNow(db);
    // The amount goes in as text, which both engines read into NUMERIC without a binary fraction.
    const QVariant storedAmount = amount.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(amount);
    // Drugs and other charges live in separate tables, and only the drug table has a quantity,
    // which is always 1 here, so the amount is that of the whole line.
    if (l.drug)
        db::exec(db,
                 QStringLiteral("INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, Description, "
                                "Quantity, Amount) VALUES (?, ?, ?, ?, ?, 1, CAST(? AS NUMERIC(18,2)))"),
                 {idNum, db::toDb(when), orNull(kind), orNull(l.revenueId), orNull(l.description), storedAmount});
    else
        db::exec(db,
                 QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, "
                                "Amount) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(18,2)))"),
                 {idNum, db::toDb(when), orNull(kind), orNull(l.revenueId), orNull(l.description), storedAmount});
    tx.commit();
}

// Runs the billing procedure itself, so a test gets the state a real consolidation leaves; it has
// no transaction of its own at this level.
void consolidate(const QSqlDatabase& db, const QString& idNum, const QString& visitIdNum, const QString& hospNum,
                 const QString& by)
{
    Billing::sp_BILLING_Consolidate(db, idNum, visitIdNum, hospNum, QStringLiteral("0"), by);
}

// ---- Doctors' roles ----
void doctorRole(const QSqlDatabase& db, const QString& idNum, const QString& doctorId, const QString& letter)
{
    // Goes through the program's own procedure, so the role is stored the way a save stores it.
    Patient_Data::sp_Adm_SaveDoctorType(db, idNum, doctorId, letter);
}

// Gives the doctors named on the admission their roles. admit() fills only AttendingDr1, so
// straight after it there is at most one role to save.
void attendingRoles(const QSqlDatabase& db, const QString& idNum)
{
    const db::RowRead row = db::readRow(
        db, QStringLiteral("SELECT AttendingDr1, AttendingDr2 FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    // An unknown admission is passed over without an error, unlike in discharge() or watcher().
    if (!row.found)
        return;
    // Column 0 is AttendingDr1 and column 1 is AttendingDr2, in the order of the SELECT above. The
    // value is trimmed first, so a column that is NULL or holds only blanks gives no role, and
    // both doctors get the same letter.
    for (int column = 0; column < 2; ++column)
        if (const QString doctor = row.record.value(column).toString().trimmed(); !doctor.isEmpty())
            doctorRole(db, idNum, doctor, QStringLiteral("P"));
}

} // namespace testsupport::seed
