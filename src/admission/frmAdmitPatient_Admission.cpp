// The admission form and its admission row: SaveAdmission (the number, the row, the room's beds and
// the steps after them), the record the controls hold for it, the renumbering question of an edited
// newborn, and the form's small data services (single-value look-ups, the server clock, the closing
// of a visit taken over).
#include "admission/ctlSeaFarer.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRecord.h"
#include "admission/rules/FormData.h"
#include "admission/rules/SaveAdmission.h"
#include "admission/rules/StoredAdmission.h"
#include "platform/db/ErrorText.h"
#include "platform/db/procedures/Patient_Data_Admissions.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "services/StayNotes.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Numbers.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/UserConnection.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

using namespace modAdmitPatient;

// The admission edited as LoadData read it, as the writer's last run left it (committed or not: the
// next save looks), and the clerk's answer to the renumbering question.
struct frmAdmitPatient::AdmissionSaveState {
    struct AsRead {
        QString IDNum;
        admission::AdmissionStamp stamp;
    };
    bool noted = false; // LoadData read the edited admission
    AsRead read;
    std::optional<AsRead> saved;
    std::optional<bool> renumberAnswer;
};

namespace {

const QString kRenumberQuestion = QStringLiteral("Update Patient's IDNum?");

// The option chosen in a group, -1 for none.
int chosen(const QList<QRadioButton*>& options)
{
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

// The answer of a pair of options: first chosen gives ifFirst, second chosen the other, neither none.
std::optional<bool> answerOf(const QList<QRadioButton*>& options, bool ifFirst)
{
    if (options.value(0) && options[0]->isChecked())
        return ifFirst;
    if (options.value(1) && options[1]->isChecked())
        return !ifFirst;
    return std::nullopt;
}

} // namespace

frmAdmitPatient::AdmissionSaveState& frmAdmitPatient::admissionSaveState()
{
    if (!m_admissionSave)
        m_admissionSave = std::make_shared<AdmissionSaveState>();
    return *m_admissionSave;
}

// ---------------------------------------------------------------- the admission as read

void frmAdmitPatient::NoteLoadedAdmission()
{
    AdmissionSaveState& st = admissionSaveState();
    st = AdmissionSaveState{};
    const QString idNum = m_ui->txtIDNum->text().trimmed();
    // The whole row, read once: the loader that follows shows it (when it is the number it reads).
    auto read = std::make_shared<std::pair<QString, admission::StoredRow>>(
        m_ui->txtIDNum->text(), admission::ReadStoredAdmission(db(), idNum));
    st.read = {idNum, admission::AdmissionStampOf(read->second)};
    st.noted = true;
    if (read->first == idNum)
        m_admissionRowRead = std::move(read);
}

// ---------------------------------------------------------------- renumbering

bool frmAdmitPatient::AdmissionWantsRenumberQuestion() const
{
    return admission::WantsRenumbering(CollectAdmissionSaveInput());
}

bool frmAdmitPatient::AskRenumberQuestion()
{
    const bool yes = ui::msgBox(kRenumberQuestion, ui::Buttons::YesNo) == ui::Answer::Yes;
    RenumberAnswer(yes);
    return yes;
}

void frmAdmitPatient::RenumberAnswer(bool yes)
{
    admissionSaveState().renumberAnswer = yes;
}

void frmAdmitPatient::ForgetRenumberAnswer()
{
    if (m_admissionSave)
        m_admissionSave->renumberAnswer.reset();
}

// ---------------------------------------------------------------- the record on the form

admission::AdmissionRecord frmAdmitPatient::CollectAdmissionRecord() const
{
    const FormState& s = state();
    const Ui::frmAdmitPatient& u = *m_ui;
    admission::AdmissionRecord r;
    const AdmissionSaveState* st = m_admissionSave.get();
    // An edit saves the admission it read, whatever number a rolled-back renumbering left in the box.
    r.IDNum = (!s.NewAdmission && st && st->noted) ? st->read.IDNum : u.txtIDNum->text();
    if (!s.NewAdmission && st && st->noted)
        r.stamp = st->read.stamp;
    r.HospNum = u.txtHospNum->text();
    r.AdmType = u.txtAdmType->text();
    r.OPDIDNum = u.txtOPDIDNum->text();
    r.Used_PHICMemberNumber = u.txtPHICNum->text();
    r.Version = s.AppVersion;
    r.AdditionalBed = !optAdditionalBed[0]->isChecked();
    r.IsNobalanceBilling = answerOf({optNBB[1], optNBB[0]}, true);
    r.isOutborn = answerOf(optInborn, false);
    r.isWellBaby = answerOf(optWellBaby, true);
    r.isCaesarianDelivery = answerOf(optNormal, false);
    r.AccountNum = txtAccount[0]->text();
    r.AccountNumII = txtAccountII[0]->text();
    r.HospPlan = HospPlanCodeOfOptions();
    r.MedicareType = txtMedicareType[0]->text();
    const QTime t = u.txtAdmTime->time();
    r.AdmDate = QDateTime(u.dtpAdmDate->date(), QTime(t.hour(), t.minute(), t.second()));
    r.ServiceClassID = txtServiceC[0]->text();
    r.ServiceID = txtService[0]->text();
    r.ReferredFrom = txtReferredFrom[0]->text();
    r.Age = u.txtAge->text();
    r.RoomID = txtRoom[0]->text();
    r.RoomRate = u.lblRoomRate->text();
    r.RoomIn = u.chkRoomingIn->checkState() == Qt::Checked;
    r.cardnum = u.txtCardNumber->text();
    r.SMSnotification = SMSnotificationForSave();
    r.WithAdmissionKit = u.chkAdmissionKit->checkState() != Qt::Unchecked;
    r.MotherIDNum = s.MIDnum;
    r.WithTransferFee = u.chkTransferFee->checkState() != Qt::Unchecked;
    r.HMONum = u.txtHMONum->text();
    r.StayTypeID = txtStayType[0]->text();
    r.isPHIC = u.chkMedicareMember->checkState() == Qt::Checked;
    r.AdmLocation = optLocation[1]->isChecked()   ? QStringLiteral("H")
                    : optLocation[2]->isChecked() ? QStringLiteral("E")
                                                  : QStringLiteral("R");
    r.ReasonReferredBy = txtPersonal[10]->text();
    for (int slot = 0; slot < 11; ++slot)
        r.Doctors[slot] = txtDoctor[slot]->text();
    r.SocialClass = u.txtSocialClass->text();
    r.PrincipalCardHolderName = u.txtPrincipalCardHolderName->text();
    r.PrincipalCardHolderNumber = u.txtPrincipalCardHolderNumber->text();
    r.PreviousConfinements = ui::exactText(u.txtPreviousConfinements);
    return r;
}

admission::AdmissionSaveInput frmAdmitPatient::CollectAdmissionSaveInput() const
{
    const FormState& s = state();
    admission::AdmissionSaveInput in;
    in.NewAdmission = s.NewAdmission;
    in.ReservationToRevoke = m_reservationToRevoke;
    in.roomFound = m_roomFound;
    in.isNewBorn = s.isNewBorn;
    in.isAllowNewbornID = isAllowNewbornID;
    in.WellBabyTag = s.WellBabyTag;
    in.StoredWellBabyTag = s.StoredWellBabyTag;
    in.RenumberAnswer = m_admissionSave && m_admissionSave->renumberAnswer.value_or(false);
    in.optHospPlan = chosen(optHospPlan);
    in.isAllowNewInsuranceHMOcondition = isAllowNewInsuranceHMOcondition;
    in.employeecode = ActiveUser ? ActiveUser->employeecode() : QString();
    in.AppVersion = s.AppVersion;
    in.Transdate = Transdate;
    in.WorkstationNow = QDateTime::currentDateTime();
    // LoadData leaves the time the form opened in the tool tip of txtInformation.
    in.RegistrationStarted =
        QDateTime::fromString(m_ui->txtInformation->toolTip(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    return in;
}

// ---------------------------------------------------------------- SaveAdmission

admission::AdmissionSaveRecords frmAdmitPatient::CollectSaveRecords() const
{
    const FormState& s = state();
    const Ui::frmAdmitPatient& u = *m_ui;
    admission::AdmissionSaveRecords r;
    r.master = CollectMasterRecord();
    admission::MasterSaveInput& m = r.masterInput;
    m.NewPatient = s.NewPatient;
    m.IsHistorical = !s.IsHistorical.isEmpty();
    m.txtIDNum = u.txtIDNum->text();
    m.optHospPlan = chosen(optHospPlan);
    m.IsCompanyPlan = s.IsCompanyPlan;
    m.isAllowNewInsuranceHMOcondition = isAllowNewInsuranceHMOcondition;
    m.chkFileNum = u.chkFileNum->isChecked();
    m.txtService = txtService[0]->text();
    m.employeecode = ActiveUser ? ActiveUser->employeecode() : QString();
    r.admission = CollectAdmissionRecord();
    r.admissionInput = CollectAdmissionSaveInput();
    collectHistory(r);
    collectDoctorRoles(r);
    collectExtras(r);
    collectHandOver(r);
    if (SeaFarerEnabled)
        r.seafarer = u.ctlSeaFarer1->Entries();
    r.photoFile = m_photoFile;
    r.workstationNow = QDateTime::currentDateTime();
    r.outPatientVisit = s.OPDVisitLinked;
    r.dischargeVisit = m_dischargeVisit;
    r.consolidateBill = m_consolidateBill;
    r.consolidateCF4 = m_consolidateCF4;
    r.logEmployeeCode = UserEmployeeCode;
    r.loginSequence = LoginSequence;
    return r;
}

admission::AdmissionSaveOutcome frmAdmitPatient::SaveAdmission(admission::SaveEnd end)
{
    FormState& s = state();
    const db::WaitScope busy;
    AdmissionSaveState& st = admissionSaveState();

    // A refusal before the writers: the clerk reads the sentence, the technical log keeps it with the
    // writer's name.
    const auto refuse = [](const QString& why) {
        if (ActiveUser)
            ActiveUser->addlog(QStringLiteral("SaveAdmission ") + why);
        admission::AdmissionSaveOutcome refused;
        refused.refusal = why;
        return refused;
    };
    // A save of this form whose commit could not be confirmed, found stored since: the admission as read.
    if (st.saved) {
        try {
            if (admission::ReadAdmissionStamp(db(), st.saved->IDNum) == st.saved->stamp)
                st.read = *st.saved;
        } catch (const std::exception& e) {
            return refuse(ui::errorDescription(e));
        }
        st.saved.reset();
    }
    if (!s.NewAdmission && !st.noted)
        return refuse(QStringLiteral("The admission could not be read when the form was opened; open it again "
                                     "before saving."));
    // The renumbering question is the command's, before its transaction; asked here only when it has not.
    if (AdmissionWantsRenumberQuestion() && !st.renumberAnswer)
        AskRenumberQuestion();
    SetHospPlanCode();

    std::optional<admission::AdmissionSaveResult> written;
    admission::AdmissionSaveOutcome outcome;
    try {
        outcome = admission::runAdmissionSave(db(), CollectSaveRecords(), end, &written);
    } catch (...) {
        if (end == admission::SaveEnd::Commit && written)
            st.saved = AdmissionSaveState::AsRead{written->IDNum, written->stamp};
        throw;
    }
    if (ActiveUser)
        for (const QString& line : outcome.technicalLog)
            ActiveUser->addlog(line);
    if (outcome.status != admission::AdmissionSaveStatus::Saved)
        return outcome;
    s.ChangeLog = outcome.changeLog;
    if (end == admission::SaveEnd::Commit) {
        const admission::AdmissionSaveResult& saved = outcome.written;
        m_storedMaster = std::make_shared<const admission::MasterRecord>(outcome.master);
        m_storedConfidential = m_ui->chkConfidential->isChecked();
        m_ui->txtHospNum->setText(outcome.master.master.HospNum);
        m_ui->txtFileNum->setText(outcome.master.master.FileNum);
        if (s.NewAdmission || !saved.OldIDNum.isEmpty())
            NewIDNum = saved.IDNum;
        m_ui->txtIDNum->setText(saved.IDNum);
        Transdate = saved.stamp.EditDate;
        // The entry of vital signs this save wrote is the one the next save of the form writes again.
        if (outcome.vitalSignsEntry > 0)
            m_ui->txtTransDate->setToolTip(QString::number(outcome.vitalSignsEntry));
        st.read = AdmissionSaveState::AsRead{saved.IDNum, saved.stamp};
        st.noted = true;
        m_billConsolidated = outcome.billConsolidated;
        // The record is saved without the control number that could not be drawn; told now that the
        // transaction has ended.
        const modAdmitPatient::NumberRefusal& refused = outcome.controlNumberRefused;
        if (!refused.text.isEmpty())
            ui::msgBox(refused.text, ui::Buttons::OK, refused.icon, refused.title);
        // Her newborns rooming in stay in the room she left, the clerk's to transfer or discharge.
        if (!saved.babiesLeft.isEmpty())
            ui::msgBox(modAdmitPatient::BabiesStayTexts(saved.babiesLeft, modAdmitPatient::clerkMayViewConfidential())
                           .join(QStringLiteral("\n\n")),
                       ui::Buttons::OK, ui::Icon::Information);
    }
    return outcome;
}

// ---------------------------------------------------------------- form data services

namespace {
// A look-up that failed: GetData's box with the statement, and the statement (or what) in the
// technical log.
void lookUpFailed(const std::exception& e, const QString& what)
{
    QString statement;
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        statement = d->statement();
    ui::msgBox(QStringLiteral("GetData") + ui::errorDescription(e) + statement);
    if (ActiveUser)
        ActiveUser->addlog(statement.isEmpty() ? what : statement);
}
} // namespace

QString frmAdmitPatient::GetData(const QString& table, const QString& column, const QString& keyColumn,
                                 const QString& keyValue)
{
    try {
        return admission::GetData(db(), table, column, keyColumn, keyValue);
    } catch (const std::exception& e) {
        lookUpFailed(e, table + QLatin1Char(' ') + column);
        return QStringLiteral("");
    }
}

QStringList frmAdmitPatient::GetDataAll(const QList<admission::CodeLookUp>& lookUps)
{
    try {
        return admission::GetDataAll(db(), lookUps);
    } catch (const std::exception&) {
        // Read again a table at a time, so that one table that cannot be read shows its own box and
        // leaves only its own values empty.
        QStringList values(lookUps.size(), QStringLiteral(""));
        QStringList tables;
        for (const admission::CodeLookUp& l : lookUps)
            if (!tables.contains(l.table))
                tables << l.table;
        for (const QString& table : std::as_const(tables)) {
            QList<admission::CodeLookUp> ofTable;
            QList<qsizetype> at;
            for (qsizetype i = 0; i < lookUps.size(); ++i)
                if (lookUps.at(i).table == table) {
                    ofTable << lookUps.at(i);
                    at << i;
                }
            try {
                const QStringList found = admission::GetDataAll(db(), ofTable);
                for (qsizetype i = 0; i < at.size() && i < found.size(); ++i)
                    values[at.at(i)] = found.at(i);
            } catch (const std::exception& e) {
                lookUpFailed(e, table);
            }
        }
        return values;
    }
}

QString frmAdmitPatient::StationOfRoom(const QString& roomId)
{
    try {
        return admission::StationOfRoom(db(), roomId);
    } catch (const std::exception& e) {
        lookUpFailed(e, ui::errorDescription(e));
        return QStringLiteral("");
    }
}

void frmAdmitPatient::get_TransDate()
{
    Transdate = db::serverNow(db());
}

void frmAdmitPatient::GetCurrentDate()
{
    ServerCurDate = admission::CurrentDate(db());
    if (!IsAllowEditAdmissionDate)
        m_ui->txtAdmTime->setTime(ServerCurDate.time());
    m_ui->dtpAdmDate->setDate(ServerCurDate.date());
}

void frmAdmitPatient::DischargeOutPatient(const QString& visitNumber)
{
    Patient_Data::sp_Adm_DischargeOutPatient(db(), visitNumber, ActiveUser ? ActiveUser->employeecode() : QString());
}
