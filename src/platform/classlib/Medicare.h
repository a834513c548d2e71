#pragma once
// PhilHealth (Medicare) side of the class library: the membership of an admission as the MEDICARE
// tables hold it, the admission's CF4 (the claim's clinical record) with its four required sections,
// and the CF4 object the admitting program calls (clsCF4): showEntry opens the CF4 entry window for
// an admission, ValidateRequirements tells whether the claim's sections are all there.

#include "platform/db/TextLimits.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace classlib {

using ConnectionGetter = std::function<QSqlDatabase()>;

// The PhilHealth membership of one admission.
struct MemberData {
    QString idNum;
    QString hospNum;     // empty when the admission is not on file
    QString patientName; // "LAST, FIRST MIDDLE"
    bool admissionOnFile = false;
    bool member = false; // a row of MEDICARE.tbMedActual for the admission
    QString phicNum;
    QString memberType;     // its code
    QString memberTypeName; // "MEMBER", "DEPENDENT", else the description of Build_File.tbCoMedicareType
};
MemberData ReadMemberData(const QSqlDatabase& db, const QString& idNum);

// One admission's CF4 (MEDICARE.tbCF4).
struct CF4Record {
    QString chiefComplaint;
    QString historyOfPresentIllness;
    QString physicalExamination;
    QString courseInTheWard;
    QString stationID;
    QString encodedBy;
    QDateTime encodedDate;
};
// The four sections a claim needs, with their captions, in the form's order; each with the box of the
// entry window that holds it and the characters its column keeps.
struct CF4Section {
    QString caption;
    QString CF4Record::*text;
    QString box;
    int characters = 0;
};
const QList<CF4Section>& CF4Sections();
// The sections' texts as SaveCF4 writes them (blanks at either end dropped), for the length and text
// checks (db::firstTooLong): the entry window limits its boxes to them and checks them before the save.
QList<db::BoxText> CF4BoxTexts(const CF4Record& record);

// The admission's CF4, or std::nullopt when none was entered.
std::optional<CF4Record> ReadCF4(const QSqlDatabase& db, const QString& idNum);
// Writes the admission's CF4 (insert or update) in one transaction, with who saved it and the server
// clock; texts are kept as typed, blanks at either end dropped. A text its column cannot hold throws
// db::TooLongError before anything is written.
void SaveCF4(const QSqlDatabase& db, const QString& idNum, const CF4Record& record, const QString& stationID,
             const QString& employeeCode);
// The chief complaint the admission form stored for the admission (its clinical history); empty when
// none was typed or the admission is not on file.
QString ReadAdmissionChiefComplaint(const QSqlDatabase& db, const QString& idNum);
// The captions of the sections still empty (every one without a CF4).
QStringList MissingCF4Sections(const std::optional<CF4Record>& record);

// What the CF4 entry window is given.
struct CF4EntryRequest {
    QString idNum;
    QString stationID;
    QString title;
    QString employeeCode;
    MemberData member;
    QSqlDatabase db;
};
using CF4EntryWindow = std::function<void(const CF4EntryRequest&)>;

class clsCF4 {
public:
    explicit clsCF4(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const;

    // Set by the caller: the admission, where it is entered from, the window's title and who works.
    QString IdNum;
    QString StationID;
    QString Title;
    QString employeecode;

    // Shows the CF4 entry window for IdNum with the admission's membership (nothing shows without a
    // registered window). Each request is kept in Shown, as it was passed.
    void showEntry();
    QList<CF4EntryRequest> Shown; // without their connection

    // True when every section of IdNum's CF4 is filled. Otherwise the clerk is told which are missing
    // (a warning box titled "CF4 Entries") and the answer is false; Missing keeps them.
    bool ValidateRequirements();
    QStringList Missing;

    // Takes the CF4 of the visit the admission came from into the admission: a section the admission
    // has not filled gets the visit's text (the whole CF4 when the admission has none, entered by
    // employeecode now). The visit keeps its own. Nothing changes without a CF4 of the visit. Runs in
    // its own transaction, or as a savepoint of the caller's.
    void ConsolidateRecords(const QString& visitIDNum, const QString& idNum);

    // The window showEntry shows (classlib/qt's frmCF4Entries, registered at program start).
    static void setEntryWindow(CF4EntryWindow window);

private:
    ConnectionGetter m_conn;
};

} // namespace classlib
