#pragma once
// The admission form's small data services without widgets: its single-value look-ups and the
// server's clock as the form reads it.
//
// The look-ups name their table and columns in the program's own code; a name that is not the shape
// of one (a word, or a hospital database and a table) is refused before anything reaches the database.
// The value looked for is always a bound value, so any text (an apostrophe included) is only looked
// for: it finds its row or nothing.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace admission {

// The statement GetData runs: the column (or an expression of columns and quoted texts joined by "+",
// the hospital's way of joining texts) of the first row of the table whose key column equals the
// bound value. table may name its database the hospital's way ("Build_file..tbcoCompany"). Throws a
// db::DbError for a name of the wrong shape or a database that is not one of the hospital's.
QString GetDataStatement(const QString& table, const QString& column, const QString& keyColumn);

// The value of the first row as text ("" for Null, no row, or a key of blanks or one the database
// cannot look for as it is (db::unsearchable), for which nothing is sent). Failures throw db::DbError
// (its statement() is the statement run).
QString GetData(const QSqlDatabase& db, const QString& table, const QString& column, const QString& keyColumn,
                const QString& keyValue);

// Look-ups of several tables in one read: each one statement with one "?" for its key that gives one
// value (DataLookUpOf's, or StationOfRoomLookUp's), and its key. Answers, in the order given,
// what each statement's first row gives as text, as GetData would ("" for Null, no row, a key of blanks
// or one the database cannot look for, which is bound as Null). The statement's text depends only on
// the statements, so a caller with a fixed list of them sends the same statement each time; nothing is
// sent when every key is blank. Failures throw db::DbError (its statement() is the statement run).
struct CodeLookUp {
    QString statement;
    QString keyValue;
    QString table; // the table looked in, which a caller may read again apart when the one read fails
};
// GetData's look-up as one of them.
CodeLookUp DataLookUpOf(const QString& table, const QString& column, const QString& keyColumn, const QString& keyValue);
QStringList GetDataAll(const QSqlDatabase& db, const QList<CodeLookUp>& lookUps);

// The first column of the first row of "SELECT " + tail, with the values bound to the tail's "?"
// marks, as text ("" for Null or no row). The tail is the program's own text: columns, FROM, WHERE.
QString GetDataSql(const QSqlDatabase& db, const QString& tail, const QVariantList& values = {});

// The station of a room ("" for an unknown room or one without a station).
QString StationOfRoom(const QSqlDatabase& db, const QString& roomId);
// Its look-up as one of GetDataAll's.
CodeLookUp StationOfRoomLookUp(const QString& roomId);

// The remark of a diet code ("" for an unknown code, or one no code can be: db::unsearchable).
QString DietRemark(const QSqlDatabase& db, const QString& dietId);

// What a newborn's form takes from the mother's admission, whether the clerk picks her on the form or
// the nursery's inbox brings the baby: her name ("LAST, FIRST M."), her contact, her address on one
// line as the patient's address is written everywhere (Patient_Data::completeAddressText), and the
// contacts of her admission. found is false, and every text empty, when the admission is not on file
// (or no number is given). Every text is trimmed.
struct MotherDetails {
    bool found = false;
    QString HospNum; // hers, as her admission has it
    QString MothersName;
    QString Occupation;
    QString MotherAddress; // house and street, barangay, town, province
    QString TelNum;
    QString Employer;
    QString Spouse, SpouseAddress, SpouseTelNum, SpouseEmpName, SpousePosition;
    QString ContactName, ContactAddress, ContactRelation, ContactTelNum;
    QString InformantName, InformantAddress, InformantOccupation, InformantRelation, InformantTelNum;
    QString GuarantorName, GuarantorAddress, GuarantorEmployer, GuarantorOccupation, GuarantorRelation,
        GuarantorTelNum;
    QString HouseStreet, Barangay, ZipCode;
    QString BabyAddress; // the town box of the baby's address: town and province of the mother's zip code
    QString NationalityID, ReligionID;
};
MotherDetails ReadMotherDetails(const QSqlDatabase& db, const QString& motherIDNum);
// Whether the mother whose details were read is a confidential patient
// (Patient_Data::IsConfidentialPatient); false when she was not found.
bool MotherIsConfidential(const QSqlDatabase& db, const MotherDetails& mother);

// The server's date and time as the admission form's clock reads it, which needs the hospital's
// information row (Patient_Data.tbHospitalInfo): without one it throws a db::DbError.
QDateTime CurrentDate(const QSqlDatabase& db);

} // namespace admission
