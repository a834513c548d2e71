#include "admission/rules/SaveAdmission.h"

#include "services/modAdmitPatient_PatientChecks.h"

#include "admission/rules/MasterCodes.h"
#include "admission/rules/RoomingIn.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Admissions.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/db/procedures/RoomLedger.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QLocale>
#include <QSqlQuery>
#include <optional>

namespace admission {

namespace {

using Build_File::RoomLedger::BedKind;
namespace RoomLedger = Build_File::RoomLedger;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QVariant switchValue(const std::optional<bool>& on)
{
    return on ? QVariant(qlonglong(*on ? 1 : 0)) : QVariant(QMetaType::fromType<qlonglong>());
}

// The rate the form shows as the decimal text stored; a caption that is no number stores none.
QString rateValue(const QString& caption)
{
    bool ok = false;
    const double rate = QLocale::c().toDouble(caption.trimmed(), &ok);
    if (!ok)
        return QStringLiteral("");
    return QString::number(rate, 'f', 4);
}

// The row must still be as the form read it: there with the same edit stamp, or not there.
void requireAsRead(const QSqlDatabase& db, const TrackedRow& row, const AdmissionStamp& read, const QString& idNum)
{
    const TableDef& def = PatientTable();
    if (read.found && !row.exists()) {
        // Revoked at another workstation since the form read it: the clerk is told in those words.
        if (Patient_Data::AdmissionRevoked(db, idNum))
            throw RecordChangedError(Patient_Data::StayText::RevokedElsewhere(idNum), {}, {});
        throw RemovedAfterOpening(def.what);
    }
    if (!row.exists())
        return;
    const QDateTime storedOn = db::toSeconds(db::fromDb(row.stored(QStringLiteral("EditDate"))));
    const QString storedBy = db::textOf(row.stored(QStringLiteral("EditBy")));
    if (!read.found || storedOn != db::toSeconds(read.EditDate) || storedBy != read.EditBy)
        throw ChangedAfterOpening(db, def.what, storedBy, storedOn);
    // Discharged at another workstation meanwhile: the edit would name a room where the stay holds no
    // bed, and the discharge record would keep the old one.
    const QDateTime discharged = db::fromDb(row.stored(QStringLiteral("DcrDate")));
    if (!read.DcrDate.isValid() && discharged.isValid())
        throw DischargedAfterOpening(db, def.what, db::textOf(row.stored(QStringLiteral("DischargeClerk"))).trimmed(),
                                     discharged);
}

// The admission number's row for a new admission must not exist: the number is another admission's,
// and the numbers given out are behind the stored admissions (rows brought in from elsewhere).
[[noreturn]] void numberTaken(const TrackedRow& row, const QString& idNum)
{
    const QString hospNum = db::textOf(row.stored(QStringLiteral("HospNum")));
    db::logProblem(
        QStringLiteral("New admission but patient ID already exists: %1 (hospital number %2)").arg(idNum, hospNum));
    throw db::DbError(QStringLiteral("The new admission number %1 already belongs to the admission of hospital "
                                     "number %2: the admission numbers given out are behind the stored admissions. "
                                     "Nothing was saved; ask the system administrator to move the admission "
                                     "numbers on.")
                          .arg(idNum, hospNum));
}

} // namespace

bool WantsRenumbering(const AdmissionSaveInput& in)
{
    return !in.NewAdmission && in.isAllowNewbornID && in.WellBabyTag != in.StoredWellBabyTag;
}

QString StoredAge(const QString& ageText)
{
    const QString t = ageText.trimmed();
    if (t.endsWith(QLatin1Char('Y')) || t.endsWith(QLatin1Char('M')))
        return QStringLiteral("0");
    return ageText;
}

std::pair<QString, QString> AccountsOf(const QString& hospNum, const QString& companyAccount,
                                       const QString& secondAccount, int optHospPlan,
                                       bool isAllowNewInsuranceHMOcondition)
{
    if (isAllowNewInsuranceHMOcondition) {
        if (optHospPlan == 1)
            return {companyAccount, companyAccount};
        return {hospNum, secondAccount};
    }
    const QString plan = SetHospPlanCode(optHospPlan);
    if (plan == u"P" || plan == u"I")
        return {hospNum, secondAccount};
    return {companyAccount, secondAccount};
}

AdmissionSaveResult SaveAdmission(const QSqlDatabase& db, const AdmissionRecord& record, const AdmissionSaveInput& in,
                                  QString& changeLog)
{
    if (db::Transaction::depth(db) == 0)
        throw db::DbError(QStringLiteral("The admission is saved only inside the admission's transaction."));
    const QString hospNum = record.HospNum.trimmed();
    if (hospNum.isEmpty() || hospNum == u"NEW")
        throw db::DbError(QStringLiteral("The admission has no hospital number."));

    AdmissionSaveResult out;
    const TableDef& def = PatientTable();
    std::optional<TrackedRow> row;

    // The number: drawn for a new admission (its row must not exist yet); for an edit the stored one,
    // whose row must be as the form read it before anything moves, renumbered when the clerk said so.
    QString idNum;
    if (in.NewAdmission) {
        const bool newbornNumber = in.isNewBorn && record.isWellBaby == true && in.isAllowNewbornID;
        modAdmitPatient::NumberRefusal why;
        const std::optional<QString> drawn = modAdmitPatient::DrawAdmissionNumber(db, newbornNumber, &why);
        if (!drawn)
            throw NumberRefused(why);
        idNum = drawn->trimmed();
        row.emplace(db, def, QVariantList{idNum});
        if (row->exists())
            numberTaken(*row, idNum);
    } else {
        idNum = record.IDNum.trimmed();
        if (idNum.isEmpty())
            throw db::DbError(QStringLiteral("The admission has no number."));
        row.emplace(db, def, QVariantList{idNum});
        requireAsRead(db, *row, record.stamp, idNum);
        if (WantsRenumbering(in) && in.RenumberAnswer && row->exists()) {
            modAdmitPatient::NumberRefusal why;
            const std::optional<QString> drawn =
                modAdmitPatient::DrawAdmissionNumber(db, record.isWellBaby == true, &why);
            if (!drawn)
                throw NumberRefused(why);
            const QString newNumber = drawn->trimmed();
            Patient_Data::sp_Adm_UpdateIDNum(db, newNumber, idNum);
            out.OldIDNum = idNum;
            idNum = newNumber;
            row.reset();
            row.emplace(db, def, QVariantList{idNum});
        }
    }
    TrackedRow& r = *row;
    const bool added = !r.exists();

    // The beds: the room as the room list has it (typed in any letter case), and whether the
    // admission's bed moves. A confined admission holds a bed of the kind on its row; a discharged one
    // gave its bed back when it left.
    const QString typedRoom = record.RoomID.trimmed();
    const QString room = RoomLedger::storedRoomID(db, typedRoom);
    if (!typedRoom.isEmpty() && room.isEmpty())
        throw FieldError(QStringLiteral("RoomID"), record.RoomID,
                         QStringLiteral("There is no room %1.").arg(typedRoom));
    const BedKind kind = record.RoomIn          ? BedKind::None
                         : record.AdditionalBed ? BedKind::Additional
                                                : BedKind::Regular;
    const QString oldRoom = db::textOf(r.stored(QStringLiteral("RoomID"))).trimmed();
    const BedKind oldKind = r.stored(QStringLiteral("room-in")).toInt() == 1
                                ? BedKind::None
                                : RoomLedger::kindFromCode(r.stored(QStringLiteral("BedKind")));
    const bool confined = !added && r.stored(QStringLiteral("DcrDate")).isNull();
    // A newborn rooming in with its mother takes no bed, while she is still confined in that room. That
    // is checked when the rooming-in begins or moves to another room, and when the save changes the
    // service or the mother of a stay that rooms in; an edit that changes none of them stands, wherever
    // the mother is now (she may have gone home before her baby).
    const auto changed = [&r](const char* column, const QString& value) {
        return db::textOf(r.stored(QLatin1String(column))).trimmed() != value.trimmed();
    };
    const bool roomingInBegins = added || oldKind != BedKind::None || oldRoom.compare(room, Qt::CaseInsensitive) != 0 ||
                                 changed("ServiceID", record.ServiceID) || changed("MotherIDNum", record.MotherIDNum);
    if ((added || confined) && record.RoomIn && roomingInBegins &&
        !roomsInWithMother(db, record.ServiceID, record.MotherIDNum, room))
        throw SaveNotAllowed(roomingInRefusal(record.ServiceID, room));
    const bool movesBed = added || (confined && (oldRoom.compare(room, Qt::CaseInsensitive) != 0 || oldKind != kind));
    RoomLedger::Bed held;
    if (confined) {
        held.roomID = oldRoom;
        held.kind = oldKind;
    }

    // The columns, in the table's order.
    const auto text = [&r](const char* column, QString value) { r.SetTrackedField(QLatin1String(column), value); };
    const QString clerk = in.employeecode.trimmed();
    if (added) {
        r.SetFieldOrAddColumn(QStringLiteral("HospNum"), hospNum);
        text("AdmittingClerk", clerk);
        text("AdmType", record.AdmType);
        text("UserID", clerk);
        QString seconds;
        if (in.RegistrationStarted.isValid() && in.WorkstationNow.isValid())
            seconds = QString::number(std::max<qint64>(0, in.RegistrationStarted.secsTo(in.WorkstationNow)));
        text("RegistrationDuration", seconds);
    } else {
        text("AdmType", record.AdmType);
    }
    text("OPDIDNum", record.OPDIDNum);
    text("Used_PHICMemberNumber", record.Used_PHICMemberNumber);
    if (in.NewAdmission)
        text("Version", in.AppVersion);
    // (The bed option is the kind of bed the room ledger writes below.)
    if (record.IsNobalanceBilling) {
        text("IsNobalanceBilling", flag(*record.IsNobalanceBilling));
        // The first user and time that set the tag stay.
        if (db::textOf(r.stored(QStringLiteral("isNobalanceBillingSetBy"))).trimmed().isEmpty()) {
            text("isNobalanceBillingSetBy", clerk);
            text("isNobalanceBillingSetOn", ChangeDateText(db::toSeconds(in.WorkstationNow)));
        }
    }
    r.SetFieldOrAddColumn(QStringLiteral("isOutborn"), switchValue(record.isOutborn));
    r.SetFieldOrAddColumn(QStringLiteral("isWellBaby"), switchValue(record.isWellBaby));
    r.SetFieldOrAddColumn(QStringLiteral("isCaesarianDelivery"), switchValue(record.isCaesarianDelivery));
    const auto [account, accountII] =
        AccountsOf(hospNum, record.AccountNum, record.AccountNumII, in.optHospPlan, in.isAllowNewInsuranceHMOcondition);
    text("AccountNum", account);
    text("HospPlan", SetHospPlanCode(in.optHospPlan));
    text("MedicareType", record.MedicareType);
    r.SetTrackedDateField(QStringLiteral("AdmDate"), record.AdmDate);
    text("ServiceClassID", record.ServiceClassID);
    text("ServiceID", record.ServiceID);
    text("ReferredFrom", record.ReferredFrom);
    text("Age", StoredAge(record.Age));
    text("RoomID", room);
    r.SetFieldOrAddColumn(QStringLiteral("RoomRate"), rateValue(record.RoomRate));
    text("room-in", flag(record.RoomIn));
    text("cardnum", record.cardnum);
    if (record.SMSnotification)
        text("SMSnotification", *record.SMSnotification);
    text("WithAdmissionKit", flag(record.WithAdmissionKit));
    text("MotherIDNum", record.MotherIDNum);
    text("WithTransferFee", flag(record.WithTransferFee));
    text("AccountNumII", accountII);
    text("HMONum", record.HMONum);
    text("StayTypeID", record.StayTypeID);
    text("isPHIC", flag(record.isPHIC));
    text("AdmLocation", record.AdmLocation);
    text("ReasonReferredBy", record.ReasonReferredBy);
    // The doctor slots in the table's order: attending 1 and 2, admitting, referring 1, attending 3
    // to 5, referring 2 to 5.
    for (const int slot : {0, 1, 5, 6, 2, 3, 4, 7, 8, 9, 10}) {
        QString code = record.Doctors.value(slot);
        r.SetTrackedField(DoctorColumns().at(slot), code);
    }
    text("SocialClass", record.SocialClass);
    text("PrincipalCardHolderName", record.PrincipalCardHolderName);
    text("PrincipalCardHolderNumber", record.PrincipalCardHolderNumber);
    // The edit stamp moves at every save of the form: the server's time, or a second past the stored
    // stamp when the clock has not passed it (two saves in one second), so no save leaves it as it was.
    QDateTime stamp = db::toSeconds(in.Transdate.isValid() ? in.Transdate : db::serverNow(db));
    const QDateTime storedStamp = db::toSeconds(db::fromDb(r.stored(QStringLiteral("EditDate"))));
    if (storedStamp.isValid() && stamp <= storedStamp)
        stamp = storedStamp.addSecs(1);
    r.SetFieldOrAddColumn(QStringLiteral("EditDate"), stamp);
    r.SetFieldOrAddColumn(QStringLiteral("EditBy"), clerk);
    r.SetFieldOrAddColumn(QStringLiteral("PreviousConfinements"), record.PreviousConfinements);

    QString lines;
    r.Update(lines);

    // The bed held given back and one of the kind chosen taken in the room now on the row (the kind is
    // the bed option's column); the row is locked since it was read.
    if (movesBed) {
        try {
            RoomLedger::move(db, idNum, held, room, kind, in.roomFound);
        } catch (const RoomLedger::RoomChangedError&) {
            throw; // its own words: the room's state now
        } catch (const db::DbError& e) {
            if (e.kind() != db::ErrorKind::Other)
                throw;
            throw db::DbError(e.message() + QStringLiteral(" Another workstation may have just taken the last "
                                                           "bed. Nothing was saved; choose another room or an "
                                                           "additional bed."));
        }
        // A stay coming into the room (not one keeping its room with another kind of bed) comes only into
        // a room open to newcomers; the bed just taken holds the room's row, so a room closed at another
        // workstation since the room box took it is seen here. A newborn rooming in with its mother takes
        // no bed: it stays with her, as the room box lets it.
        if (kind != BedKind::None && !room.isEmpty() && (added || oldRoom.compare(room, Qt::CaseInsensitive) != 0) &&
            !RoomLedger::takesNewcomers(db, room))
            throw db::DbError(RoomLedger::RoomClosedMeanwhileText(room));
        // The room's reservation the clerk agreed to give up goes with the bed taken, in this transaction.
        modAdmitPatient::RevokeReservationTakenBy(db, in.ReservationToRevoke, room);
        // A mother moved to another room leaves her newborns rooming in where they are: the form names them.
        if (confined && oldRoom.compare(room, Qt::CaseInsensitive) != 0)
            out.babiesLeft = RoomLedger::babiesLeftBehind(db, idNum, room);
        const QString was = added ? QString() : flag(oldKind == BedKind::Additional);
        const QString now = flag(kind == BedKind::Additional);
        if (was != now)
            lines += QStringLiteral("AdditionalBed from `") + was + QStringLiteral("` to `") + now + QLatin1Char('`') +
                     kLineEnd;
    }
    changeLog += lines;

    out.IDNum = idNum;
    out.RoomID = room;
    out.AdditionalBed = movesBed ? kind == BedKind::Additional : oldKind == BedKind::Additional;
    out.stamp = {true, stamp, clerk, db::fromDb(r.stored(QStringLiteral("DcrDate")))};
    return out;
}

} // namespace admission
