#include "admission/rules/SaveMaster.h"

#include "admission/rules/MasterCodes.h"
#include "admission/rules/MasterColumns.h"
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QSqlQuery>
#include <optional>

namespace admission {

const QString kNewbornService = QStringLiteral("13");

namespace {

// How the form's record stood towards a row when it was read: there (with its stamp) or not.
struct Expected {
    bool existed = false;
    qint64 stamp = 0;
};

// The row the save writes is the one the record was read from when the record's version (VER, empty
// for the current rows) is the one written. A record of the current rows saved as a version expects
// no version row yet (the form found none to show).
template <typename Group> Expected expectedRow(const Group& g, const MasterSaveInput& in)
{
    if (in.NewPatient)
        return {};
    if (in.IsHistorical ? g.VER == in.txtIDNum : g.VER.isEmpty())
        return {g.found, g.EditStamp};
    if (in.IsHistorical)
        return {};
    throw db::DbError(QStringLiteral("The record shown is the version of admission %1; open the current record "
                                     "before saving it.")
                          .arg(g.VER));
}

// The name of a code in a code table, "" when it has none.
QString nameOf(const QSqlDatabase& db, const QString& sql, const QString& code)
{
    return code.isEmpty() ? QString() : db::textOf(db::scalar(db, sql, {code}));
}

} // namespace

QString FormatHospNum(qint64 number, const QString& picture)
{
    const QString digits = QString::number(number);
    if (picture.isEmpty() || picture == QStringLiteral("-"))
        return digits;
    // From the right: each digit place takes the next digit; a 0 place with none left shows a 0,
    // a # place shows nothing; other characters stay where they are.
    QString out;
    qsizetype next = digits.size();
    qsizetype firstPlace = -1; // where, in the result, the leftmost digit place stands
    for (qsizetype i = picture.size() - 1; i >= 0; --i) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (next > 0)
                out.prepend(digits.at(--next));
            else if (c == QLatin1Char('0'))
                out.prepend(QLatin1Char('0'));
            firstPlace = 0;
        } else {
            out.prepend(c);
            if (firstPlace >= 0)
                ++firstPlace;
        }
    }
    if (next > 0)
        out.insert(firstPlace < 0 ? out.size() : firstPlace, digits.left(next));
    return out;
}

QString DrawHospNum(const QSqlDatabase& db, const std::function<bool(const QString&)>& taken)
{
    QString picture;
    {
        QSqlQuery q = db::exec(db, QStringLiteral("SELECT HospNumFormat FROM Patient_Data.tbHospitalInfo"));
        if (q.next())
            picture = db::textOf(q.value(0));
        if (picture == QStringLiteral("False"))
            picture.clear();
    }
    const auto format = [&picture](qint64 n) { return FormatHospNum(n, picture); };
    const QString what = QStringLiteral("hospital number");
    if (taken)
        return db::nextFreeNumber(db, db::Counter::HospNum, format, taken, what);
    return db::nextFreeNumber(db, db::Counter::HospNum, format,
                              QStringLiteral("SELECT 1 FROM Patient_Data.tbMaster WHERE HospNum = ?"), what);
}

bool FileNumberIsEmpty(const QSqlDatabase& db, const QString& hospNum)
{
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT FileNum FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum});
    return q.next() && db::textOf(q.value(0)).isEmpty();
}

MasterRecord SaveMaster(const QSqlDatabase& db, const MasterRecord& record, const MasterSaveInput& in,
                        QString& changeLog, modAdmitPatient::NumberRefusal* controlNumberRefused)
{
    if (db::Transaction::depth(db) == 0)
        throw db::DbError(QStringLiteral("The master record is saved only inside the admission's transaction."));
    if (in.IsHistorical && in.txtIDNum.isEmpty())
        throw db::DbError(QStringLiteral("A version of the master record needs its admission number."));

    MasterRecord r = record;
    // The rows as stored now (locked until the save ends), and nothing written unless they are still
    // the rows the form showed. A new patient's number is free when its master row is not there: the
    // read of that row is the draw's look.
    std::optional<TrackedRow> masterRow;
    if (in.NewPatient && !in.IsHistorical)
        r.master.HospNum = DrawHospNum(db, [&](const QString& number) {
            masterRow.reset();
            masterRow.emplace(db, MasterTable(false), QVariantList{number});
            return masterRow->exists();
        });
    else if (in.NewPatient)
        r.master.HospNum = DrawHospNum(db);
    const QString hospNum = r.master.HospNum;
    if (hospNum.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("The master record has no hospital number."));

    const QVariantList key = in.IsHistorical ? QVariantList{hospNum, in.txtIDNum} : QVariantList{hospNum};
    if (!masterRow)
        masterRow.emplace(db, MasterTable(in.IsHistorical), key);
    TrackedRow& master = *masterRow;
    TrackedRow master2(db, Master2Table(in.IsHistorical), key);
    TrackedRow allergies(db, AllergiesTable(), {hospNum});
    const Expected m = expectedRow(record.master, in);
    const Expected m2 = expectedRow(record.master2, in);
    const Expected al = in.NewPatient ? Expected{} : Expected{record.allergies.found, record.allergies.EditStamp};
    master.RequireUnchanged(m.existed, m.stamp);
    master2.RequireUnchanged(m2.existed, m2.stamp);
    allergies.RequireUnchanged(al.existed, al.stamp);

    // A control number for a stored record that has none, when the form asks for one. The version of
    // an admission never draws one: the number belongs to the patient's current record.
    QString fileNum = r.master.FileNum;
    bool newFileNum = false;
    if (in.chkFileNum && !in.IsHistorical && FileNumberIsEmpty(db, hospNum)) {
        db::Transaction drawing(db); // a failed draw is undone alone; the save goes on
        modAdmitPatient::NumberRefusal why;
        if (modAdmitPatient::GetNewFileNum(db, &why)) {
            drawing.commit();
            fileNum = modAdmitPatient::NewFileNum;
            newFileNum = true;
        } else if (controlNumberRefused) {
            *controlNumberRefused = why;
        }
    }

    // One box of the form goes to two columns: the loader shows the first of each pair.
    r.master2.BirthPlace = r.master.BirthPlace;
    r.master2.PhicNum = r.master.SSSGSISNum;
    r.master.SpouseEmployer = r.master2.SpouseEmpName;

    MasterRecord::Master& g = r.master;
    const auto text = [&master](const char* column, QString& value) {
        master.SetTrackedField(QLatin1String(column), value);
    };
    QString account = in.isAllowNewInsuranceHMOcondition ? (in.IsCompanyPlan ? g.AccountNum : hospNum)
                                                         : (in.optHospPlan == 0 ? hospNum : g.AccountNum);
    // A newborn's birth date is written with the time of birth on the form. Under another service a date
    // the clerk changed is written alone; one she left as stored keeps the stored time of birth, so a baby
    // whose service changes keeps it (the row is the one the form read: its stamp was checked above).
    QDateTime birth = g.BirthDate;
    if (birth.isValid() && in.txtService.trimmed() != kNewbornService) {
        const QDateTime stored = db::fromDb(master.stored(QStringLiteral("BirthDate")));
        birth = stored.isValid() && stored.date() == birth.date() ? stored : QDateTime(birth.date(), QTime(0, 0));
    }
    QString plan = SetHospPlanCode(in.optHospPlan);
    QString createdBy = in.employeecode;

    text("LastName", g.LastName);
    text("FirstName", g.FirstName);
    text("MiddleName", g.MiddleName);
    text("AccountNum", account);
    text("HouseStreet", g.HouseStreet);
    text("Barangay", g.Barangay);
    text("ZipCode", g.ZipCode);
    text("Sex", g.Sex);
    master.SetTrackedDateField(QStringLiteral("BirthDate"), birth);
    text("Occupation", g.Occupation);
    text("Age", g.Age);
    text("TelNum", g.TelNum);
    text("SSSGSISNum", g.SSSGSISNum);
    text("BloodType", g.BloodType);
    text("OPDNum", g.OPDNum);
    text("BirthPlace", g.BirthPlace);
    text("Title", g.Title);
    text("NameSuffix", g.NameSuffix);
    text("isBDayEstimated", g.isBDayEstimated);
    text("Own_PHICMemberNumber", g.Own_PHICMemberNumber);
    text("CivilStatus", g.CivilStatus);
    text("SeniorCitizen", g.SeniorCitizen);
    text("SeniorCitizenID", g.SeniorCitizenID);
    text("Cellnum", g.CellNum);
    text("EmailAddress", g.EmailAddress);
    text("SpouseEmployer", g.SpouseEmployer);
    text("GSISNum", g.GSISNum);
    text("SSSNum", g.SSSNum);
    text("HospPlan", plan);
    text("CardNumber", g.CardNumber);
    text("ForeignAddress", g.ForeignAddress);
    text("Country", g.Country);
    if (!newFileNum)
        text("FileNum", fileNum);
    text("PWDID", g.PWDID);
    text("PatientType", g.PatientType);
    if (in.NewPatient)
        text("CreatedBy", createdBy);
    if (newFileNum)
        text("FileNum", fileNum);

    MasterRecord::Master2& g2 = r.master2;
    const auto text2 = [&master2](const char* column, QString& value) {
        master2.SetTrackedField(QLatin1String(column), value);
    };
    text2("BirthPlace", g2.BirthPlace);
    text2("NationalityID", g2.NationalityID);
    text2("ReligionID", g2.ReligionID);
    text2("Father", g2.Father);
    text2("FatherAddress", g2.FatherAddress);
    text2("FatherTelNum", g2.FatherTelNum);
    text2("FatherEmployer", g2.FatherEmployer);
    text2("FatherOccupation", g2.FatherOccupation);
    text2("Mother", g2.Mother);
    text2("MotherAddress", g2.MotherAddress);
    text2("MotherTelNum", g2.MotherTelNum);
    text2("MotherEmployer", g2.MotherEmployer);
    text2("MotherOccupation", g2.MotherOccupation);
    text2("Spouse", g2.Spouse);
    text2("SpouseAddress", g2.SpouseAddress);
    text2("SpouseTelNum", g2.SpouseTelNum);
    text2("SpousePosition", g2.SpousePosition);
    text2("SpouseEmpName", g2.SpouseEmpName);
    text2("ContactName", g2.ContactName);
    text2("ContactAddress", g2.ContactAddress);
    text2("ContactTelNum", g2.ContactTelNum);
    text2("ContactRelation", g2.ContactRelation);
    text2("Employer", g2.Employer);
    text2("EmployerAddress", g2.EmployerAddress);
    text2("EmployerTelNum", g2.EmployerTelNum);
    text2("Employerposition", g2.EmployerPosition);
    text2("BarangayCaptain", g2.BarangayCaptain);
    text2("PatientFindUs", g2.PatientFindUs);
    text2("PatientFindUsOtherRemarks", g2.PatientFindUsOtherRemarks);
    text2("PhicNum", g2.PhicNum);

    MasterRecord::Allergies& ga = r.allergies;
    for (auto [column, value] : {std::pair{"AllergyID1", &ga.AllergyID1}, std::pair{"AllergyID2", &ga.AllergyID2},
                                 std::pair{"AllergyID3", &ga.AllergyID3}, std::pair{"AllergyID4", &ga.AllergyID4},
                                 std::pair{"AllergyID5", &ga.AllergyID5}})
        allergies.SetTrackedField(QLatin1String(column), *value);

    const QDateTime now = db::serverNow(db);
    QString lines;
    master.Update(lines, in.employeecode, now);
    master2.Update(lines, in.employeecode, now);
    allergies.Update(lines, in.employeecode, now);
    changeLog += lines;

    // The record as saved, for the form to show and to save from next time.
    detail::fill(r.master, [&master](const QString& c) { return master.value(c); });
    detail::fill(r.master2, [&master2](const QString& c) { return master2.value(c); });
    detail::fill(r.allergies, [&allergies](const QString& c) { return allergies.value(c); });
    r.master.found = r.master2.found = r.allergies.found = true;
    r.Company = r.master.AccountNum == hospNum
                    ? QStringLiteral("PERSONAL")
                    : nameOf(db, QStringLiteral("SELECT Company FROM Build_File.tbCoCompany WHERE AccountNum = ?"),
                             r.master.AccountNum);
    r.Classification =
        nameOf(db, QStringLiteral("SELECT PatientClass FROM Build_File.tbCoPatientClass WHERE PatientClassID = ?"),
               r.master.PatientType);
    return r;
}

} // namespace admission
