// The admission form's Save command ("&Save", "Save && &Print"), Reprint Datasheet, and the master
// record's writer on the form.
//
// The save, in order:
//   checks        the entries' validation, the pending nurse requests of a renumbered newborn, the
//                 clerk's password, a supervisor for an edit (where the hospital asks for one); then
//                 every question whose answer the writers need, so that no box waits while the
//                 transaction holds its locks; the validation timer stops; the plan code, the account
//                 remarks and the membership defaults
//   transaction   the master record, the admission, its history and doctors' roles; an edit's change
//                 text confirmed (the polls stand still meanwhile); the hand-over steps; the log-in
//                 row's remark; the commit
//   after it      the master record's history copy, the barcode pictures, the CF4 entry window, the
//                 automatic charges of a new admission (its package, kit and room), the data sheet,
//                 the main window's list; a new admission's form unloads
//
// A failure inside the transaction rolls it back before any box is shown. While the writers run, it
// asks "problem Saving ... Retry?" (Yes reconnects and begins again, No ends the save); from the
// change text on, it shows the failure and offers Retry or Cancel. A retry begins the transaction
// again with the form as it stands, the numbers the rolled-back writers had put into txtHospNum and
// txtIDNum taken back. Once committed, the admission is never written again: a step after the commit
// that fails is reported by its name (with "with barcode" ticked, from the barcode pictures on,
// skipped and written to the technical log).
#include "admission/frmAdmitPatient.h"

#include "admission/frmSupervisorConfirmation.h"
#include "admission/rules/Barcodes.h"
#include "admission/rules/MasterRecord.h"
#include "admission/rules/SaveCommand.h"
#include "admission/rules/SaveMaster.h"
#include "platform/classlib/Medicare.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_AutoCharges.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/user/clsWenlocke.h"
#include "services/PollPause.h"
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

// A failure worth trying again after reconnecting: the database busy, a lock or statement timeout,
// a lost connection. The master record's writer passes these on to the save's error question.
bool worthRetrying(const db::DbError& e)
{
    return e.isTransient() || e.kind() == db::ErrorKind::LostConnection;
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
    SaveAnswers answers;
    for (;;) {
        try {
            if (!runSaveChecks(answers))
                return;
            break;
        } catch (const std::exception& e) {
            if (!yes(SaveText::ErrorQuestion(describe(e))))
                return;
            RollbackAndReconnect();
        }
    }

    // The transaction, as often as the clerk retries it.
    for (;;) {
        const SaveAttempt attempt = runSaveTransaction(answers);
        if (attempt == SaveAttempt::Ended)
            return;
        if (attempt == SaveAttempt::Committed)
            break;
    }
    committed = true;
    runFollowUps(index);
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
    if (ActiveUser->ValidateUserID(code, false) != code)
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
        answers.vitalSigns = yes(SaveText::VitalSignsFromOPD);
        answers.dischargeVisit = yes(SaveText::DischargeOutPatient);
        if (answers.dischargeVisit) {
            answers.consolidateBill = yes(SaveText::ConsolidateBill);
            answers.consolidateCF4 = yes(SaveText::ConsolidateCF4);
        }
    }
    // 5-8.
    tmrValidate->stop();
    SetHospPlanCode();
    m_ui->txtAccountRemarks->setPlainText(m_ui->txtAccountRemarks->toPlainText().trimmed());
    QString membership = txtMedicareType[0]->text();
    QString membershipName = txtMedicareType[1]->text();
    ApplyMembershipDefaults(membership, membershipName);
    txtMedicareType[0]->setText(membership);
    txtMedicareType[1]->setText(membershipName);
    return true;
}

std::optional<frmAdmitPatient::SaveAttempt> frmAdmitPatient::runWriters()
{
    FormState& s = state();
    m_saveRefusal.clear();
    m_saveRefusalIcon = ui::Icon::None;
    m_saveRefusalTitle.clear();
    m_savedMaster.reset();
    m_hospNumBeforeSave = m_ui->txtHospNum->text();
    m_idNumBeforeSave = m_ui->txtIDNum->text();
    m_numbersKept = true;
    try {
        m_saveTx = std::make_unique<db::Transaction>(db());
        s.ChangeLog.clear();
        if (!SaveMaster())
            return saveFailed(m_saveRefusal);
        if (!SaveAdmission())
            return saveFailed(m_saveRefusal);
        // The history, its first vital signs and a newborn's measurements: a lost write fails the save.
        if (!SavePatientHistory())
            return saveFailed(m_saveRefusal);
        SaveAdmissionInfoAddition();
    } catch (const std::exception& e) {
        const QString description = describe(e);
        RollbackSave();
        if (!yes(SaveText::ErrorQuestion(description)))
            return SaveAttempt::Ended;
        RollbackAndReconnect();
        return SaveAttempt::Retry;
    }
    return std::nullopt;
}

frmAdmitPatient::SaveAttempt frmAdmitPatient::runSaveTransaction(const SaveAnswers& answers)
{
    FormState& s = state();

    // 16. An edit's changes are confirmed before the save's transaction, so that no box waits for the
    // clerk while the database is locked for the other workstations: the writers run once to find the
    // changes and are rolled back at once; after Yes they run again in the save's own transaction, where
    // their edit-stamp checks refuse if anything was saved elsewhere meanwhile.
    if (!s.NewAdmission) {
        if (const std::optional<SaveAttempt> ended = runWriters())
            return *ended;
        const QString changes = s.ChangeLog;
        RollbackSave();
        if (!changes.isEmpty()) {
            bool confirmed = false;
            {
                PollsPaused paused;
                confirmed = yes(SaveText::ConfirmChanges(changes));
            }
            if (!confirmed) {
                ui::msgBox(SaveText::SaveCancelled, ui::Buttons::OK, ui::Icon::Information);
                return SaveAttempt::Ended;
            }
        }
    }

    // 9-14. The writers.
    if (const std::optional<SaveAttempt> ended = runWriters())
        return *ended;

    // 15-20. What the writers stored, with the numbers they gave.
    try {
        const QString hospNum = m_ui->txtHospNum->text();
        const QString idNum = m_ui->txtIDNum->text();
        const QString visit = m_ui->txtOPDIDNum->text();
        // 17. A new admission handed over by the emergency room takes its visit over.
        if (s.NewAdmission && s.IsFromERCommunication) {
            DischargeOutPatient(visit);
            Consolidate(idNum, visit);
            ConsolidateCF4(visit, idNum);
            SaveDietCommunication(hospNum, idNum);
        }
        // 18. A linked out-patient visit, as the clerk answered before the transaction.
        if (s.NewAdmission && s.OPDVisitLinked) {
            if (answers.vitalSigns)
                GetVitalSignsFromOPD(visit);
            if (answers.dischargeVisit) {
                DischargeOutPatient(visit);
                if (answers.consolidateBill)
                    Consolidate(idNum, visit);
                if (answers.consolidateCF4)
                    ConsolidateCF4(visit, idNum);
            }
        }
        // 19-20.
        clsAccountStatus().Update_LogFile(UserEmployeeCode, SaveRemark(s.NewAdmission, hospNum));
        m_saveTx->commit();
        m_saveTx.reset();
        m_numbersKept = false;
    } catch (const std::exception& e) {
        return saveFailed(describe(e));
    }
    return SaveAttempt::Committed;
}

// The save's failure path: everything is rolled back first; then the reason, unless a writer has
// shown its own, and Retry or Cancel.
frmAdmitPatient::SaveAttempt frmAdmitPatient::saveFailed(const QString& description)
{
    RollbackSave();
    if (!description.isEmpty())
        ui::msgBox(description, ui::Buttons::OK, m_saveRefusalIcon, m_saveRefusalTitle);
    return ui::msgBox(SaveText::UnableToSave, ui::Buttons::RetryCancel) == ui::Answer::Retry ? SaveAttempt::Retry
                                                                                             : SaveAttempt::Ended;
}

void frmAdmitPatient::RollbackSave()
{
    if (m_saveTx) {
        try {
            m_saveTx->rollback();
        } catch (...) { // the rollback's own failure is in the problem log; nothing is left open
        }
        m_saveTx.reset();
    }
    m_savedMaster.reset();
    // The numbers the writers gave are no longer the database's.
    if (m_numbersKept) {
        m_ui->txtHospNum->setText(m_hospNumBeforeSave);
        m_ui->txtIDNum->setText(m_idNumBeforeSave);
        m_numbersKept = false;
    }
}

void frmAdmitPatient::RollbackAndReconnect()
{
    RollbackSave();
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
    if (m_savedMaster) {
        m_storedMaster = m_savedMaster;
        m_ui->txtFileNum->setText(m_storedMaster->master.FileNum);
    }
    m_savedMaster.reset();
    EntriesSaved();
    m_photoFile.clear(); // the chosen picture is stored
    ui::msgBox(SaveText::Saved, ui::Buttons::OK, ui::Icon::Information);

    const QString hospNum = m_ui->txtHospNum->text();
    const QString idNum = m_ui->txtIDNum->text();
    bool skipFailures = false; // "with barcode": from its pictures on, failures are skipped
    const auto step = [&](const QString& name, auto&& work) {
        try {
            work();
        } catch (const std::exception& e) {
            const QString description = describe(e);
            if (skipFailures) {
                if (ActiveUser)
                    ActiveUser->addlog(QStringLiteral("Admission %1 is saved; %2 failed and was skipped: %3")
                                           .arg(idNum, name, description));
                return;
            }
            ui::msgBox(SaveText::FollowUpFailed(name, description), ui::Buttons::OK, ui::Icon::Warning);
        }
    };

    // 22. The master record as this admission saved it, unless the clerk worked on that very version.
    if (s.IsHistorical.isEmpty())
        step(FollowUpStep::History, [&] {
            db::Transaction versions(db()); // both version rows at one commit
            MakeHistory(hospNum, idNum, QStringLiteral("tbMaster"));
            MakeHistory(hospNum, idNum, QStringLiteral("tbMaster2"));
            versions.commit();
        });
    // 23.
    if (m_ui->chkWithBarcode->isChecked()) {
        skipFailures = true;
        step(FollowUpStep::Barcodes, [&] { writeBarcode(m_ui->barCardNo, hospNum, kCardBarcodeFile); });
        step(FollowUpStep::Barcodes, [&] { writeBarcode(m_ui->barIDNum, idNum, kAdmissionBarcodeFile); });
    }
    // 24. The CF4 entries of the admission, where the hospital takes them at registration.
    if (IsAllowCF4Entries && IsAllowCF4OnRegistration)
        step(FollowUpStep::CF4, [&] {
            classlib::clsCF4& cf4 = library().clsCF4;
            cf4.IdNum = idNum;
            cf4.StationID = StationName;
            cf4.Title = QStringLiteral("CF4 Entries");
            cf4.employeecode = ActiveUser->employeecode();
            cf4.showEntry();
        });
    // 25. The automatic charges of a new admission: the package through the class library's billing
    // object, the kit and the room each in a transaction of its own.
    if (s.NewAdmission) {
        if (!AutoChargeAdmissionPackageID.isEmpty())
            step(FollowUpStep::Package, [&] {
                classlib::TAVRENClasses& lib = library();
                lib.SetPatient(hospNum, idNum, QString(), false);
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
    // 26.
    if (index == 3)
        cmdRePrint_Click();
    // 27. A new admission: the main window lists it, and the form goes.
    if (s.NewAdmission) {
        step(FollowUpStep::PatientList, [&] {
            if (LoadPatientListHook)
                LoadPatientListHook(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
        });
        Unload();
    }
}

// The barcode control takes the number, and its picture goes to the user's barcode folder.
void frmAdmitPatient::writeBarcode(QLabel* control, const QString& number, const QString& fileName)
{
    control->setText(number);
    WriteBarcodePicture(number, BarcodePath(fileName));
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
    try {
        writeBarcode(m_ui->barIDNum, idNum, kAdmissionBarcodeFile);
    } catch (const std::exception& e) {
        skipped(e);
    }
    try {
        PrintAdmissionDataSheet(idNum, age, QStringLiteral("P"), hospNum);
    } catch (const std::exception& e) {
        skipped(e);
    }
}

// ---------------------------------------------------------------- the master record

bool frmAdmitPatient::SaveMaster()
{
    const FormState& s = state();
    MasterSaveInput in;
    in.NewPatient = s.NewPatient;
    in.IsHistorical = !s.IsHistorical.isEmpty();
    in.txtIDNum = m_ui->txtIDNum->text();
    for (int i = 0; i < optHospPlan.size() && in.optHospPlan < 0; ++i)
        if (optHospPlan[i]->isChecked())
            in.optHospPlan = i;
    in.IsCompanyPlan = s.IsCompanyPlan;
    in.isAllowNewInsuranceHMOcondition = isAllowNewInsuranceHMOcondition;
    in.chkFileNum = m_ui->chkFileNum->isChecked();
    in.txtService = txtService[0]->text();
    in.employeecode = ActiveUser ? ActiveUser->employeecode() : QString();
    try {
        MasterRecord saved = admission::SaveMaster(db(), CollectMasterRecord(), in, state().ChangeLog);
        m_ui->txtHospNum->setText(saved.master.HospNum);
        m_savedMaster = std::make_shared<const MasterRecord>(std::move(saved));
        return true;
    } catch (const db::DbError& e) {
        if (worthRetrying(e))
            throw;
        m_saveRefusal = QStringLiteral("SaveMaster ") + db::describe(e);
    } catch (const std::exception& e) {
        m_saveRefusal = QStringLiteral("SaveMaster ") + describe(e);
    }
    return false;
}
