// The admission, patient and room objects of the class library.
#include "platform/classlib/TAVRENClasses.h"

#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QSqlRecord>

namespace classlib {

namespace {
// Reads a column by its name or alias in the SELECT, so the order of the columns does not matter.
// NULL becomes an empty text, and blanks around a stored value are dropped, which lets callers
// test with isEmpty and compare codes directly.
QString text(const QSqlQuery& q, const char* column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString().trimmed();
}
} // namespace

// ---- clsRoom ----

void clsRoom::Clear()
{
    RoomID.clear();
    AccomodationID.clear();
    RoomClassID.clear();
    RoomClass.clear();
    Station = {};
    RoomRate = 0;
    RoomStatus.clear();
    Remarks.clear();
    TotalBeds = BedsLeft = AdditionalBed = 0;
    Loaded = false;
    Accomodation.Description.clear();
    BedCapacity = 0;
}

// Clears the object before anything else, so a blank or unknown code returns false and leaves no
// trace of the room loaded before. The outer joins keep a room whose station, accommodation or
// class has no matching row; those descriptions are then empty.
bool clsRoom::LoadRoom(const QString& roomID)
{
    Clear();
    const QString id = roomID.trimmed();
    if (id.isEmpty())
        return false;
    QSqlQuery q = db::exec(connection(),
                           QStringLiteral("SELECT R.RoomID, R.AccomodationID, A.Accomodation, R.RoomClassID, C.RoomClass, "
                                          "R.StationID, S.Station, R.RoomRate, R.Status, R.Remarks, R.TotalBeds "
                                          "FROM Build_File.tbCoRoom R "
                                          "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                          "LEFT OUTER JOIN Build_File.tbCoAccomodation A "
                                          "ON A.AccomodationID = R.AccomodationID "
                                          "LEFT OUTER JOIN Build_File.TbCoRoomClass C ON C.RoomClassID = R.RoomClassID "
                                          "WHERE R.RoomID = ?"),
                           {id});
    if (!q.next())
        return false;
    RoomID = text(q, "RoomID");
    AccomodationID = text(q, "AccomodationID");
    RoomClassID = text(q, "RoomClassID");
    RoomClass = text(q, "RoomClass");
    Station.Code = text(q, "StationID");
    Station.Description = text(q, "Station");
    RoomRate = q.value(QStringLiteral("RoomRate")).toDouble();
    RoomStatus = text(q, "Status");
    Remarks = text(q, "Remarks");
    TotalBeds = q.value(QStringLiteral("TotalBeds")).toInt();
    Accomodation.Description = text(q, "Accomodation");
    // Outside a transaction an unfinished read keeps its file's shared lock: were the count below
    // then kept waiting by another desk's save of that file, the two would wait on each other.
    q.finish();
    // Free and additional beds are counted from the ledger, not read from the room's row. The
    // count uses the code as stored in the table, not as the caller typed it.
    const Build_File::RoomLedger::Occupancy counted = Build_File::RoomLedger::occupancy(connection(), RoomID);
    BedsLeft = counted.freeBeds();
    AdditionalBed = counted.additional;
    BedCapacity = TotalBeds;
    // Set last: if the count above throws, the fields are partly filled but Loaded is still false.
    Loaded = true;
    return true;
}

// ---- PatientClass ----

QSqlQuery PatientClass::ExecuteCommand(const QString& sql, const QVariantList& params) const
{
    return db::exec(connection(), sql, params);
}

// ---- AdmissionPatient ----

void AdmissionPatient::Clear()
{
    HospNum.clear();
    LastName.clear();
    FirstName.clear();
    MiddleName.clear();
    BirthDate = QDateTime();
    Sex.clear();
    PatientStatus.clear();
    CardNumber.clear();
    CompleteAddress.clear();
}

// Replaces whatever patient the object held; when no master record matches, it returns false with
// the fields left empty.
bool AdmissionPatient::LoadPatient(const QString& hospNum)
{
    Clear();
    const QSqlDatabase c = connection();
    QSqlQuery q = db::exec(c,
                           QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, "
                                          "PatientStatus, CardNumber FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                           {hospNum.trimmed()});
    if (!q.next())
        return false;
    HospNum = text(q, "HospNum");
    LastName = text(q, "LastName");
    FirstName = text(q, "FirstName");
    MiddleName = text(q, "MiddleName");
    BirthDate = db::fromDb(q.value(QStringLiteral("BirthDate")));
    Sex = text(q, "Sex");
    PatientStatus = text(q, "PatientStatus");
    CardNumber = text(q, "CardNumber");
    // The read is ended before the address lookup starts another one on the same connection.
    q.finish();
    const QVariant address = Patient_Data::fn_GetCompleteAddress(c, HospNum);
    CompleteAddress = address.isNull() ? QString() : address.toString();
    return true;
}

// Whole years reached on the given day, or on this computer's current date when that day is
// invalid. Without a birth date the answer is 0, the same as for an infant. Born 20 Mar 2000, on 5
// Mar 2024: 24 less 1, as the birthday is still to come, gives 23.
int AdmissionPatient::age(const QDate& at) const
{
    if (!BirthDate.isValid())
        return 0;
    const QDate b = BirthDate.date();
    const QDate r = at.isValid() ? at : QDate::currentDate();
    int years = r.year() - b.year();
    if (r.month() < b.month() || (r.month() == b.month() && r.day() < b.day()))
        --years;
    return years;
}

// Gives "Last, First Middle". The comma stays even when the names are empty, so a cleared patient
// yields ", " and not an empty text.
QString AdmissionPatient::CompleteName() const
{
    QString name = LastName + QStringLiteral(", ") + FirstName;
    if (!MiddleName.isEmpty())
        name += QLatin1Char(' ') + MiddleName;
    return name;
}

// ---- Admission ----

void Admission::Clear()
{
    // The flag is kept as the text "0" or "1", so its cleared state is "0" and not an empty text.
    AdditionalBed = QStringLiteral("0");
    HospitalNumber.clear();
    IDNumber.clear();
    AdmissionDate = DischargeDate = BillingDate = QDateTime();
    Condition.clear();
    Disposition.clear();
    AttendingDoctor1.clear();
    AttendingDoctorName.clear();
    AdmittingClerk.clear();
    DischargeClerk.clear();
    Guarantor.clear();
    ServiceID.clear();
    OPDIDNum.clear();
    age.clear();
    DischargeError.clear();
    Confidential = AskCashBasis = false;
    CreditLine = 0;
    Patient.Clear();
    Room.Clear();
    m_open = false;
}

// Loads the admission's row first, then the patient and the room it names through their own
// objects. It returns false, with everything cleared and m_open false, when the number is blank or
// no row matches. m_open turns true only after the nested loads, so an exception in one of them
// leaves the admission not open.
bool Admission::OpenAdmission(const QString& idNum, const QString& hospNum)
{
    Clear();
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        return false;
    QString sql = QStringLiteral(
        "SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID, P.ServiceID, P.AttendingDr1, "
        "P.OPDIDNum, P.Age, P.Guarantor, P.ConditionID, P.DispositionID, P.AdmittingClerk, P.DischargeClerk, "
        "P.BedKind, "
        "D.LastName AS DrLastName, D.FirstName AS DrFirstName, "
        "COALESCE(P2.Confidential, 0) AS Confidential, COALESCE(P2.AskCashBasis, 0) AS AskCashBasis, "
        "P2.CreditLine "
        "FROM Patient_Data.tbPatient P "
        "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
        "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
        "WHERE P.IDNum = ?");
    QVariantList params{id};
    // A hospital number, when given, must match too: an admission stored under another patient's
    // number is then treated as not found. A blank one leaves the search to the admission number
    // alone.
    if (!hospNum.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND P.HospNum = ?");
        params << hospNum.trimmed();
    }
    QSqlQuery q = db::exec(connection(), sql, params);
    if (!q.next())
        return false;
    IDNumber = text(q, "IDNum");
    HospitalNumber = text(q, "HospNum");
    AdmissionDate = db::fromDb(q.value(QStringLiteral("AdmDate")));
    DischargeDate = db::fromDb(q.value(QStringLiteral("DcrDate")));
    BillingDate = db::fromDb(q.value(QStringLiteral("BillingDate")));
    ServiceID = text(q, "ServiceID");
    AttendingDoctor1 = text(q, "AttendingDr1");
    const QString drLast = text(q, "DrLastName");
    const QString drFirst = text(q, "DrFirstName");
    // With no matching doctor row both names are empty, and the test keeps the name empty where it
    // would otherwise read ", ".
    if (!drLast.isEmpty() || !drFirst.isEmpty())
        AttendingDoctorName = drLast + QStringLiteral(", ") + drFirst;
    OPDIDNum = text(q, "OPDIDNum");
    age = text(q, "Age");
    Guarantor = text(q, "Guarantor");
    Condition = text(q, "ConditionID");
    Disposition = text(q, "DispositionID");
    AdmittingClerk = text(q, "AdmittingClerk");
    DischargeClerk = text(q, "DischargeClerk");
    // The query turns a missing tbPatient2 row or a NULL into 0, so the flag is then false; only
    // the value 1 sets it.
    Confidential = q.value(QStringLiteral("Confidential")).toInt() == 1;
    AskCashBasis = q.value(QStringLiteral("AskCashBasis")).toInt() == 1;
    // A NULL credit line converts to 0, so no credit line and a credit line of zero look the same
    // here.
    CreditLine = q.value(QStringLiteral("CreditLine")).toDouble();
    // Only the bed kind "A" marks an additional bed; NULL or any other kind gives "0".
    AdditionalBed = text(q, "BedKind") == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("0");
    // Taken out of the row now, because finish below ends access to the query's values.
    const QString roomID = text(q, "RoomID");
    q.finish();
    // The result is not tested: an admission whose master record is missing still opens, with
    // Patient empty. Callers that need the patient should look at Patient.HospNum.
    Patient.LoadPatient(HospitalNumber);
    // A failed LoadRoom has already cleared Room, so the code must be put back after the call.
    // Room.Loaded then stays false, which tells such a room from one that was read.
    if (!roomID.isEmpty() && !Room.LoadRoom(roomID))
        Room.RoomID = roomID; // a room code no longer in the room table is still the admission's room
    m_open = true;
    return true;
}

} // namespace classlib
