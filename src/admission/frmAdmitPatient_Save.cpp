// The admission form's Save command ("&Save", "Save && &Print") and Reprint Datasheet.
//
// The save, in order:
//   checks        the entries' validation, the pending nurse requests of a renumbered newborn, the
//                 clerk's password, a supervisor for an edit (where the hospital asks for one); then
//                 every question whose answer the writers need; the validation timer stops; the plan
//                 code, the account remarks and the membership defaults; then the work right and the
//                 confidential patient, for the clerk logged in now
//   confirmation  an edit's writers run once and are rolled back, and the change text they found is
//                 confirmed (the polls stand still meanwhile): no box waits while a transaction holds
//                 its locks
//   transaction   admission::runAdmissionSave on the records the form holds: the master record, the
//                 admission, its history, doctors' roles and the rows beside it, the hand-over steps,
//                 the log-in row's remark, the commit
//   after it      the master record's history copy, the barcode pictures, the CF4 entry window, the
//                 automatic charges of a new admission (its package, kit and room), the data sheet,
//                 the main window's list; a new admission's form unloads
//
// The window holds no transaction: every box comes after the commit or the rollback. A busy database
// or a lost connection asks "problem Saving ... Retry?" (Yes reconnects and begins again, No ends the
// save); a failure is shown, then Retry or Cancel, and a retry saves the form as it stands; a save a rule
// does not allow as the form stands (a stay that may not room in, open nurse requests of a newborn to
// renumber) ends with its reason; a room whose beds changed since the room check found it (a bed freed
// since the clerk agreed to an additional bed, or the last one taken) is said so, and the room box checks
// the room again. Once committed, the admission is never written again: a step after the commit that
// fails is reported by its name (with "with barcode" ticked, from the barcode pictures on, skipped and
// written to the technical log).
#include "admission/frmAdmitPatient.h"

#include "admission/frmSupervisorConfirmation.h"
#include "admission/rules/MasterRecord.h"
#include "admission/rules/SaveCommand.h"
#include "admission/rules/SaveMaster.h"
#include "platform/classlib/Medicare.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_AutoCharges.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "services/PollPause.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>
#include <stdexcept>
#include <vector>

using namespace modAdmitPatient;
using namespace admission;

namespace {

// The main window's four polls stand still for the life of the object.
class PollsPaused {
public:
    PollsPaused()
    {
        for (polls::Poll p : polls::kAllPolls)
            m_pauses.emplace_back(p);
    }

private:
    std::vector<polls::PollPause> m_pauses;
};

QString describe(const std::exception& e)
{
    return ui::errorDescription(e);
}

bool yes(const QString& question)
{
    return ui::msgBox(question, ui::Buttons::YesNo) == ui::Answer::Yes;
}

// The clerk at work, who saved the admission.
QString clerk()
{
    return ActiveUser ? ActiveUser->employeecode() : QString();
}

classlib::TAVRENClasses& library()
{
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    return ActiveUser->TAVRENClasses();
}

} // namespace

// The answers the save takes before its transaction begins.
struct frmAdmitPatient::SaveAnswers {
    bool vitalSigns = false;      // "Get Vital Signs from OPD?"
    bool dischargeVisit = false;  // "Discharge Out-Patient?"
    bool consolidateBill = false; // "Consolidate Bill?"
    bool consolidateCF4 = false;  // "Consolidate CF4?"
};

// ---------------------------------------------------------------- the command

void frmAdmitPatient::cmdOptions_Click(int index)
{
    if (m_saving || m_unloaded)
        return;
    if (!state().NewAdmission && !state().AdmissionRowShown) {
        ui::msgBox(QStringLiteral("This admission's stay (room, doctors, plan) is not shown on the form, so saving "
                                  "it would empty what is stored. Nothing was saved."),
                   ui::Buttons::OK, ui::Icon::Warning);
        return;
    }
    m_saving = true;
    const bool validating = tmrValidate->isActive();
    bool committed = false;
    const auto end = qScopeGuard([&] {
        m_saving = false;
        // A save that did not complete hands the form back as it was, validation running.
        if (!committed && validating && !m_unloaded)
            tmrValidate->start();
    });

    // Checks and preparation. Nothing is open yet; a failure asks, and a retry makes the checks again.
    // Their statements are the save's: a silent server is given up as soon as inside its transaction.
    std::optional<db::SaveScope> saving;
    if (ActiveUser)
        saving.emplace(ActiveUser->sqlconnection());
    SaveAnswers answers;
    for (;;) {
        try {
            if (!runSaveChecks(answers))
                return;
            break;
        } catch (const std::exception& e) {
            if (!yes(SaveText::ErrorQuestion(describe(e))))
                return;
            Reconnect();
        }
    }

    // The right again, as the clerk logged in now holds it, before the transaction; and the patient,
    // whom the form's opening would refuse to a clerk who may not see him (after Lock, the clerk who
    // unlocked may be another; the patient may have been marked confidential elsewhere meanwhile).
    if (!workrights::MayDo(state().NewAdmission ? workrights::Work::NewAdmission : workrights::Work::EditAdmission))
        return;
    if (!MaySaveShownPatient())
        return;
    // The transaction, as often as the clerk retries it.
    m_dischargeVisit = answers.dischargeVisit;
    m_consolidateBill = answers.consolidateBill;
    m_consolidateCF4 = answers.consolidateCF4;
    m_billConsolidated = false;
    for (;;) {
        const SaveAttempt attempt = runSaveTransaction();
        if (attempt == SaveAttempt::Ended)
            return;
        if (attempt == SaveAttempt::Committed)
            break;
    }
    committed = true;
    runFollowUps(index);
}

bool frmAdmitPatient::MaySaveShownPatient()
{
    const FormState& s = state();
    // What the form showed as confidential: the admission as loaded or last saved; and for a newborn
    // admitted now from his mother's record, her stay (the newborn inbox and the mother list refuse
    // him by it).
    bool shownConfidential = m_storedConfidential;
    if (s.NewAdmission && !s.MIDnum.trimmed().isEmpty()) {
        try {
            shownConfidential = shownConfidential || Patient_Data::IsConfidentialStay(db(), s.MIDnum);
        } catch (const std::exception& e) {
            ui::msgBox(describe(e), ui::Buttons::OK, ui::Icon::Critical);
            return false;
        }
    }
    // A new patient has nothing on file that could be confidential: only what the form showed counts.
    if (s.NewPatient && !shownConfidential)
        return true;
    return clerkMaySavePatient(m_ui->txtHospNum->text(), shownConfidential);
}

bool frmAdmitPatient::runSaveChecks(SaveAnswers& answers)
{
    FormState& s = state();
    ForgetRenumberAnswer();
    if (!MasterRecordSavable()) {
        ui::msgBox(SaveText::IncompleteMasterRecord, ui::Buttons::OK, ui::Icon::Warning);
        return false;
    }
    // 1. The entries.
    s.ValidationList.clear();
    if (!ValidateData(true)) {
        ui::msgBox(s.ValidationList);
        return false;
    }
    // 2. A newborn whose well/sick choice changed is renumbered, which open nurse requests forbid.
    if (!s.NewAdmission && isAllowNewbornID && s.StoredWellBabyTag != s.WellBabyTag && HasOpenNurseCommunication()) {
        ui::msgBox(SaveText::PendingRequests(m_ui->txtIDNum->text()));
        return false;
    }
    // 3. The clerk's password again; another answer ends the save without a word.
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    const QString code = ActiveUser->employeecode().trimmed();
    if (ActiveUser->ConfirmPassword(code) != code)
        return false;
    // 4. A supervisor for an edit.
    if (!s.NewAdmission && IsAllowSupervisorConfirmation) {
        frmSupervisorConfirmation confirmation(this);
        confirmation.exec();
        if (!confirmation.blnUserVerifies)
            return false;
        ActiveUser->addlog(QStringLiteral("The save of admission %1 was confirmed by supervisor %2")
                               .arg(m_ui->txtIDNum->text(), confirmation.SupervisorID()));
    }
    // The questions whose answers the writers act on.
    if (AdmissionWantsRenumberQuestion())
        AskRenumberQuestion();
    if (s.NewAdmission && s.OPDVisitLinked) {
        // The visit's vital signs go into the boxes before the transaction, so that this save keeps them.
        answers.vitalSigns = yes(SaveText::VitalSignsFromOPD);
        if (answers.vitalSigns)
            GetVitalSignsFromOPD(m_ui->txtOPDIDNum->text());
        answers.dischargeVisit = yes(SaveText::DischargeOutPatient);
        if (answers.dischargeVisit) {
            answers.consolidateBill = yes(SaveText::ConsolidateBill);
            answers.consolidateCF4 = yes(SaveText::ConsolidateCF4);
        }
    }
    // The validation timer stops; the plan code, the account remarks and the membership defaults.
    tmrValidate->stop();
    SetHospPlanCode();
    ui::setExactText(m_ui->txtAccountRemarks, TrimBlanks(accountRemarks()));
    QString membership = txtMedicareType[0]->text();
    QString membershipName = txtMedicareType[1]->text();
    ApplyMembershipDefaults(membership, membershipName);
    txtMedicareType[0]->setText(membership);
    txtMedicareType[1]->setText(membershipName);
    return true;
}

std::optional<frmAdmitPatient::SaveAttempt> frmAdmitPatient::runWriters(SaveEnd end)
{
    try {
        const AdmissionSaveOutcome outcome = SaveAdmission(end);
        if (outcome.status != AdmissionSaveStatus::Saved)
            return saveRefused(outcome);
    } catch (const std::exception& e) {
        // Rolled back already: the clerk may reconnect and try again.
        if (!yes(SaveText::ErrorQuestion(describe(e))))
            return SaveAttempt::Ended;
        Reconnect();
        return SaveAttempt::Retry;
    }
    return std::nullopt;
}

frmAdmitPatient::SaveAttempt frmAdmitPatient::runSaveTransaction()
{
    FormState& s = state();

    // An edit's changes are confirmed before the save's transaction, so that no box waits for the
    // clerk while the database is locked for the other workstations: the writers run once to find the
    // changes and are rolled back at once; after Yes they run again in the save's own transaction, where
    // their edit-stamp checks refuse if anything was saved elsewhere meanwhile.
    if (!s.NewAdmission) {
        if (const std::optional<SaveAttempt> ended = runWriters(SaveEnd::RollBack))
            return *ended;
        if (!s.ChangeLog.isEmpty()) {
            bool confirmed = false;
            {
                PollsPaused paused;
                confirmed = yes(SaveText::ConfirmChanges(s.ChangeLog));
            }
            if (!confirmed) {
                ui::msgBox(SaveText::SaveCancelled, ui::Buttons::OK, ui::Icon::Information);
                return SaveAttempt::Ended;
            }
        }
    }

    // The writers, the hand-over steps and the log-in row's remark, committed together.
    if (const std::optional<SaveAttempt> ended = runWriters(SaveEnd::Commit))
        return *ended;
    return SaveAttempt::Committed;
}

// A refused save, rolled back already: the reason; then, for a save that failed, Retry or Cancel. A save
// a rule does not allow as the form stands ends with its reason: the same save again is refused again.
frmAdmitPatient::SaveAttempt frmAdmitPatient::saveRefused(const AdmissionSaveOutcome& outcome)
{
    if (!outcome.refusal.isEmpty())
        ui::msgBox(outcome.refusal, ui::Buttons::OK, outcome.refusalIcon, outcome.refusalTitle);
    if (outcome.status == AdmissionSaveStatus::NotAllowed)
        return SaveAttempt::Ended;
    // The room's beds changed since its check: the room is checked again now, and the clerk saves once more.
    if (outcome.status == AdmissionSaveStatus::RoomChanged) {
        checkRoomAgain();
        return SaveAttempt::Ended;
    }
    return ui::msgBox(SaveText::UnableToSave, ui::Buttons::RetryCancel) == ui::Answer::Retry ? SaveAttempt::Retry
                                                                                             : SaveAttempt::Ended;
}

void frmAdmitPatient::Reconnect()
{
    try {
        if (ActiveUser)
            ActiveUser->Reconnect();
    } catch (...) { // the next statement reports a connection that is still gone
    }
}

// ---------------------------------------------------------------- after the commit

void frmAdmitPatient::runFollowUps(int index)
{
    FormState& s = state();
    SaveCardBarcode();
    SaveSeafarer();
    EntriesSaved();
    m_photoFile.clear(); // the chosen picture is stored
    if (m_billConsolidated)
        ui::msgBox(SaveText::BillConsolidated);
    ui::msgBox(SaveText::Saved, ui::Buttons::OK, ui::Icon::Information);

    const QString hospNum = m_ui->txtHospNum->text();
    const QString idNum = m_ui->txtIDNum->text();
    bool skipFailures = false; // "with barcode": from its pictures on, failures are skipped
    const auto step = [&](const QString& name, auto&& work) {
        try {
            work();
        } catch (const std::exception& e) {
            // The step's own transaction is gone by now; the technical log keeps every failure, and the
            // clerk reads which step it was unless the barcode option skips them.
            const QString description = describe(e);
            if (ActiveUser)
                ActiveUser->addlog(
                    QStringLiteral("Admission %1 is saved; %2 failed%3: %4")
                        .arg(idNum, name, skipFailures ? QStringLiteral(" and was skipped") : QString(), description));
            if (!skipFailures)
                ui::msgBox(SaveText::FollowUpFailed(name, description), ui::Buttons::OK, ui::Icon::Warning);
        }
    };

    // The master record as this admission saved it, unless the clerk worked on that very version.
    if (s.IsHistorical.isEmpty())
        step(FollowUpStep::History, [&] {
            db::Transaction versions(db()); // both version rows at one commit
            MakeHistory(hospNum, idNum, QStringLiteral("tbMaster"));
            MakeHistory(hospNum, idNum, QStringLiteral("tbMaster2"));
            versions.commit();
        });
    // The card's and the admission's barcodes: the form shows the two numbers as barcodes (every
    // printout makes its own picture of its own patient's numbers).
    if (m_ui->chkWithBarcode->isChecked()) {
        skipFailures = true;
        m_ui->barCardNo->setText(hospNum);
        m_ui->barIDNum->setText(idNum);
    }
    // The CF4 entries of the admission, where the hospital takes them at registration.
    if (IsAllowCF4Entries && IsAllowCF4OnRegistration)
        step(FollowUpStep::CF4, [&] {
            classlib::clsCF4& cf4 = library().clsCF4;
            cf4.IdNum = idNum;
            cf4.StationID = StationName;
            cf4.Title = QStringLiteral("CF4 Entries");
            cf4.employeecode = ActiveUser->employeecode();
            cf4.showEntry();
        });
    // The automatic charges of a new admission: the package through the class library's billing
    // object, the kit and the room each in a transaction of its own.
    if (s.NewAdmission) {
        if (!AutoChargeAdmissionPackageID.isEmpty())
            step(FollowUpStep::Package, [&] {
                classlib::TAVRENClasses& lib = library();
                lib.SetPatient(hospNum, idNum, QString(), false);
                lib.clsbilling.UserID = clerk();
                QString package = AutoChargeAdmissionPackageID;
                const classlib::ChargePosting answer = lib.clsbilling.postchargespackage(package);
                if (!answer.posted)
                    throw std::runtime_error(answer.message.toStdString());
            });
        if (IsAllowAutoChargeAdmissionKit)
            step(FollowUpStep::AdmissionKit,
                 [&] { Patient_Data::sp_Adm_AutoMiscellaneousChargeAdmissionKit(db(), idNum, hospNum, clerk()); });
        if (isAllowAutoChargeRoom)
            step(FollowUpStep::Room, [&] { Patient_Data::sp_Adm_AutoMiscellaneousChargeRoom(db(), idNum, clerk()); });
    }
    // "Save && &Print": the data sheet.
    if (index == 3)
        cmdRePrint_Click();
    // A new admission: the main window lists it, and the form goes.
    if (s.NewAdmission) {
        step(FollowUpStep::PatientList, [&] {
            if (LoadPatientListHook)
                LoadPatientListHook(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
        });
        Unload();
    }
}

// ---------------------------------------------------------------- Reprint Datasheet

void frmAdmitPatient::cmdRePrint_Click()
{
    isAllowBarcode = m_ui->chkWithBarcode->isChecked();
    const QString idNum = m_ui->txtIDNum->text();
    const QString hospNum = m_ui->txtHospNum->text();
    const QString age = m_ui->txtAge->text();
    if (!isAllowBarcode) {
        try {
            PrintAdmissionDataSheet(idNum, age, QStringLiteral("P"), hospNum);
        } catch (const std::exception& e) {
            ui::msgBox(SaveText::RePrintFailed(describe(e)));
        }
        return;
    }
    // With the barcode option, failures are skipped.
    const auto skipped = [&](const std::exception& e) {
        if (ActiveUser)
            ActiveUser->addlog(QStringLiteral("Reprint of admission %1: %2").arg(idNum, describe(e)));
    };
    m_ui->barIDNum->setText(idNum);
    try {
        PrintAdmissionDataSheet(idNum, age, QStringLiteral("P"), hospNum);
    } catch (const std::exception& e) {
        skipped(e);
    }
}

