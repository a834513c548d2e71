#include "admission/rules/AdmissionSaveRun.h"

#include "admission/rules/AdmissionRules.h"
#include "admission/rules/PatientPhoto.h"
#include "admission/rules/SaveCommand.h"
#include "admission/rules/VisitConsolidation.h"
#include "platform/classlib/Medicare.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Admissions.h"
#include "platform/db/procedures/Patient_Data_HandOver.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/db/procedures/Station.h"
#include "platform/ui/DatabaseErrors.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient_Numbers.h"

namespace admission {

namespace {

// A failure the clerk may try again after reconnecting: it goes on to the form's error question.
bool worthRetrying(const std::exception& e)
{
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d && (d->isTransient() || d->kind() == db::ErrorKind::LostConnection);
}

// Thrown inside the transaction to end it with a refusal.
struct Refusal {
    explicit Refusal(QString why, ui::Icon i = ui::Icon::None, QString t = {})
        : text(std::move(why)), icon(i), title(std::move(t))
    {
    }
    // A rule forbids the save as it stands: the clerk reads why, and no retry is offered.
    static Refusal notAllowed(QString why)
    {
        Refusal r(std::move(why));
        r.status = AdmissionSaveStatus::NotAllowed;
        return r;
    }
    QString text; // the sentence the clerk reads
    ui::Icon icon;
    QString title;
    QString logLine; // for the technical log: the writer that failed, with the sentence (empty: none)
    AdmissionSaveStatus status = AdmissionSaveStatus::Refused;
};

// A writer's failure as the clerk reads it (the sentence alone), and as the technical log keeps it (the
// writer's name before it).
Refusal writerFailed(const QString& writer, const std::exception& e)
{
    Refusal refusal{ui::errorDescription(e)};
    if (!writer.isEmpty())
        refusal.logLine = writer + QLatin1Char(' ') + refusal.text;
    return refusal;
}

// The admission row: its number, the row, the beds. The writer's own refusals keep their text.
AdmissionSaveResult writeAdmission(const QSqlDatabase& db, const AdmissionSaveRecords& r, const QString& hospNum,
                                   QString& changeLog)
{
    AdmissionRecord record = r.admission;
    record.HospNum = hospNum;
    AdmissionSaveInput in = r.admissionInput;
    in.Transdate = QDateTime(); // the server's clock inside this transaction
    if (WantsRenumbering(in) && in.RenumberAnswer && Station::hasOpenCommunicationItem(db, record.IDNum))
        throw Refusal::notAllowed(SaveText::PendingRequests(record.IDNum));
    try {
        return SaveAdmission(db, record, in, changeLog);
    } catch (const SaveNotAllowed& e) {
        throw Refusal::notAllowed(e.message());
    } catch (const NumberRefused& e) {
        throw Refusal{e.refusal.text, e.refusal.icon, e.refusal.title}; // what the draw would have shown
    } catch (const FieldError& e) {
        throw Refusal{e.message()};
    } catch (const RecordChangedError& e) {
        throw Refusal{e.message(), ui::Icon::Warning};
    } catch (const Build_File::RoomLedger::RoomChangedError& e) {
        Refusal changed{e.message(), ui::Icon::Information};
        changed.status = AdmissionSaveStatus::RoomChanged;
        throw changed;
    } catch (const std::exception& e) {
        if (worthRetrying(e))
            throw;
        throw writerFailed(QStringLiteral("SaveAdmission"), e);
    }
}

// One writer; a failure that is not worth retrying refuses the save, the writer's name kept for the
// technical log.
template <typename Work>
void step(const QString& name, Work&& work)
{
    try {
        work();
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception& e) {
        if (worthRetrying(e))
            throw;
        throw writerFailed(name, e);
    }
}

void writeAll(const QSqlDatabase& db, const AdmissionSaveRecords& r, AdmissionSaveOutcome& out,
              std::optional<AdmissionSaveResult>* lastWritten)
{
    QString& log = out.changeLog;
    const bool newAdmission = r.admissionInput.NewAdmission;

    // A newborn rooming in depends on its mother's admission: her row is locked before any number is
    // drawn, in the order every save takes its locks (admission rows, the counter row, the rooms), so
    // that her watcher's admission at another desk, which holds her row and then draws its number,
    // waits for this save instead of deadlocking with it. SaveAdmission checks her room under this lock.
    if (r.admission.RoomIn)
        step({}, [&] { Build_File::RoomLedger::motherRoom(db, r.admission.MotherIDNum); });

    // The master record first: a new patient's hospital number.
    step(QStringLiteral("SaveMaster"),
         [&] { out.master = SaveMaster(db, r.master, r.masterInput, log, &out.controlNumberRefused); });
    const QString hospNum = out.master.master.HospNum;

    out.written = writeAdmission(db, r, hospNum, log);
    if (lastWritten)
        *lastWritten = out.written;
    const QString idNum = out.written.IDNum;

    // The history (with a newborn's measurements as the clerk saw and corrected them in its boxes)
    // and its first vital signs.
    step(QStringLiteral("SavePatientHistory"), [&] {
        SaveClinicalHeader(db, idNum, r.history, log);
        out.vitalSignsEntry = SaveFirstVitalSigns(db, idNum, r.vitalSignsShown, r.vitalSigns, r.vitalSignsDate, log);
    });
    step(QStringLiteral("SaveAdmissionInfoAddition"), [&] { SaveDoctorRoles(db, idNum, r.doctors, r.loadedDoctors); });

    // The rows beside the admission's.
    const QString admissionStep = QStringLiteral("SaveAdmission");
    step(admissionStep, [&] { SaveExtras(db, idNum, r.extras, r.roomCreditLimit, log); });
    step(admissionStep, [&] {
        SaveContact(db, ContactRow::Guarantor, idNum, r.guarantor, log);
        SaveContact(db, ContactRow::OtherGuarantor, idNum, r.otherGuarantor, log);
        SaveContact(db, ContactRow::Informant, idNum, r.informant, log);
    });
    if (r.seafarer)
        step(admissionStep, [&] {
            SaveSeafarer(db, idNum, hospNum, *r.seafarer, r.admission.Doctors[0], r.admission.Doctors[1], log);
        });
    // A hand-over's diet order is the request's, written with the visit's steps below: one order a save.
    if (!r.dietID.trimmed().isEmpty() && !(newAdmission && r.fromHandOver))
        step(admissionStep, [&] {
            Patient_Data::sp_Adm_DietaryCommunication(db, newAdmission ? QStringLiteral("2") : QStringLiteral("1"),
                                                      hospNum, idNum, r.dietID, r.admittedAt, r.dietRemarks,
                                                      r.userID);
        });
    if (newAdmission && r.fromHandOver)
        step(admissionStep, [&] {
            CloseHandOverRequest(db, r.visitNumber, idNum, r.admissionInput.employeecode, r.roomID);
        });
    if (!r.newbornRegistration.isEmpty())
        step(admissionStep, [&] {
            const QTime t = r.admittedAt.time();
            AcceptNewbornRegistration(db, r.newbornRegistration,
                                      QDateTime(r.admittedAt.date(), QTime(t.hour(), t.minute(), t.second())));
            Patient_Data::sp_Adm_SaveAdmitBabyLogs(db, hospNum, idNum, r.admissionInput.WellBabyTag, r.userID);
        });
    // A picture chosen with "Select Image" is stored with every save, a new admission's too.
    if (!r.photoFile.isEmpty())
        step(admissionStep, [&] { StorePhotoFile(db, idNum, r.photoFile, r.workstationNow); });
    step(admissionStep, [&] {
        AuditInput audit = r.audit;
        audit.hospNum = hospNum;
        audit.idNum = idNum;
        audit.changeLog = log;
        const QString text = AuditText(audit);
        if (!text.isEmpty())
            modAdmitPatient::LogPatientInfoUpdate(db, r.admissionInput.employeecode, hospNum, idNum, text);
    });

    // A new admission takes over the visit it was handed over from: the visit is discharged, its bill
    // and CF4 are taken into the admission and the request's diet order is sent. A linked out-patient
    // visit goes the same way as far as the clerk agreed.
    const bool handOver = newAdmission && r.fromHandOver;
    const bool linked = newAdmission && r.outPatientVisit && r.dischargeVisit;
    const QString employee = r.admissionInput.employeecode;
    if (handOver || linked)
        step({}, [&] { Patient_Data::sp_Adm_DischargeOutPatient(db, r.visitNumber, employee); });
    if (handOver || (linked && r.consolidateBill))
        step(QStringLiteral("Consolidate"), [&] {
            Consolidate(db, idNum, r.visitNumber, hospNum, employee);
            out.billConsolidated = true;
        });
    if (handOver || (linked && r.consolidateCF4))
        step(QStringLiteral("ConsolidateCF4"), [&] {
            classlib::clsCF4 cf4([db] { return db; });
            cf4.employeecode = employee;
            cf4.ConsolidateRecords(r.visitNumber, idNum);
        });
    if (handOver)
        step(QStringLiteral("SaveDietCommunication"), [&] {
            SaveDietCommunication(db, hospNum, idNum, r.dietID, r.dietRemarks, r.dietRequestDate, r.userID);
        });
    step({}, [&] {
        clsAccountStatus::Update_LogFile(db, r.logEmployeeCode, r.loginSequence, SaveRemark(newAdmission, hospNum));
    });
}

} // namespace

AdmissionSaveOutcome runAdmissionSave(const QSqlDatabase& db, const AdmissionSaveRecords& records, SaveEnd end,
                                      std::optional<AdmissionSaveResult>* lastWritten)
{
    AdmissionSaveOutcome out;
    db::Transaction tx(db);
    try {
        writeAll(db, records, out, lastWritten);
    } catch (const Refusal& refusal) {
        tx.rollback();
        AdmissionSaveOutcome refused;
        refused.status = refusal.status;
        refused.refusal = refusal.text;
        refused.refusalIcon = refusal.icon;
        refused.refusalTitle = refusal.title;
        refused.technicalLog = out.technicalLog;
        if (!refusal.logLine.isEmpty())
            refused.technicalLog << refusal.logLine;
        return refused;
    }
    if (end == SaveEnd::RollBack)
        tx.rollback();
    else
        tx.commit();
    out.status = AdmissionSaveStatus::Saved;
    return out;
}

} // namespace admission
