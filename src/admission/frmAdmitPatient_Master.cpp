// The admission form and the patient master record: LoadTBMaster fills the patient's fields from
// the record, CollectMasterRecord gives the record back as the fields hold it for the save, and the
// field handlers the loader runs as any entry would.
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRules.h"
#include "admission/rules/FormLookups.h"
#include "admission/rules/MasterCodes.h"
#include "admission/rules/MasterRecord.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "startup/modAdmitPatient_CodeListCombos.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using namespace modAdmitPatient;

namespace {

const QString kCreatedBy = QStringLiteral("Created by: ");
const QColor kHistorical(0xFF, 0xE0, 0xC0); // 12640511 (&HC0E0FF): the master data of an admission's version

// The number a text begins with ("65", "65 years" and " 65" give 65; "" and "Y" give 0).
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == u'.' && end > 0)))
        ++end;
    return t.left(end).toDouble();
}

void paintEntryBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    if (qobject_cast<QRadioButton*>(w))
        w->setAutoFillBackground(true);
}

// A stored birth date of day zero of the hospital's date serial counts as none.
bool isDayZero(const QDateTime& dt)
{
    return dt.date() == QDate(1899, 12, 30);
}

} // namespace

// ---------------------------------------------------------------- LoadTBMaster

void frmAdmitPatient::LoadTBMaster()
{
    FormState& s = state();
    Ui::frmAdmitPatient& u = *m_ui;
    bool failed = false;
    auto step = [&](int line, auto&& work) {
        if (!ui::guarded(kWindow, QStringLiteral("LoadTBMaster"), line, work))
            failed = true;
    };

    // 1-2. The record of the hospital number: the admission's version in historical mode.
    admission::MasterRecord record;
    bool read = false;
    step(2, [&] {
        // No record reads as an empty one (found false), as the form expects.
        record = admission::ReadMasterRecord(db(), u.txtHospNum->text(),
                                             s.IsHistorical.isEmpty() ? QString() : u.txtIDNum->text())
                     .value_or(admission::MasterRecord{});
        read = true;
    });

    // 3. No row: the form keeps what it showed; the allergies are still the patient's.
    if (read && !record.master.found) {
        ui::msgBox(QStringLiteral("Record not found."));
        step(3, [&] { record.allergies = admission::ReadAllergies(db(), u.txtHospNum->text()); });
    }
    // The rows the form shows from now on, for the save.
    if (read && record.master.found)
        m_storedMaster = std::make_shared<const admission::MasterRecord>(record);

    // 4. A row fills the form, in this order.
    if (read && record.master.found) {
        const admission::MasterRecord::Master& m = record.master;
        const admission::MasterRecord::Master2& m2 = record.master2;
        step(401, [&] {
            u.txtPHICNum->setText(m.SSSGSISNum);
            u.txtForeignAdd->setText(m.ForeignAddress);
            u.txtCountry->setText(m.Country);
            u.txtCellNumber->setText(m.CellNum);
            u.txtemail->setText(m.EmailAddress);
            u.txtPWDID->setText(m.PWDID);
        });
        // The plan's click handler clears and switches the account boxes, so the plan comes first.
        step(402, [&] {
            const int plan = admission::HospPlanOption(m.HospPlan);
            if (plan < 0)
                clearOptions(optHospPlan);
            else
                optHospPlan[plan]->setChecked(true);
        });
        step(403, [&] {
            txtAccount[0]->setText(m.AccountNum);
            txtAccount[1]->setText(record.Company);
            if (m.AccountNum.trimmed() == u.txtHospNum->text())
                txtAccount[1]->setText(QStringLiteral("PERSONAL"));
        });
        step(404, [&] {
            u.txtFileNum->setText(m.FileNum);
            u.ctlContactEmployer->Occupation(m2.EmployerPosition);
            txtPatientClass[0]->setText(m.PatientType);
            txtPatientClass[2]->setText(record.Classification);
            u.txtSmartCardNo->setText(m.CardNumber);
        });
        step(405, [&] {
            if (m.isBDayEstimated.isNull() || m.isBDayEstimated == u"N")
                OptBdayEstimate[0]->setChecked(true);
            else if (m.isBDayEstimated == u"Y")
                OptBdayEstimate[1]->setChecked(true);
            else
                clearOptions(OptBdayEstimate);
        });
        step(406, [&] {
            SelectComboByCode(u.cboCivilStatus, CivilStatusList, m.CivilStatus);
            ApplyCivilStatusToContacts();
        });
        step(407, [&] {
            const QString found = m2.PatientFindUs;
            const int option = found == u"W" ? 0 : found == u"H" ? 1 : found == u"P" ? 2 : found == u"O" ? 3 : -1;
            if (option >= 0)
                optHowFindUs[option]->setChecked(true);
            if (option == 3)
                u.txtHowFindUsOthers->setEnabled(true);
            u.txtHowFindUsOthers->setText(m2.PatientFindUsOtherRemarks);
        });
        step(408, [&] {
            u.txtPatientStatus->setText(m.PatientStatus);
            u.txtNameSuffix->setText(m.NameSuffix);
            u.txtPHICPIN->setText(m.Own_PHICMemberNumber);
            u.txtSeniorCitizenID->setText(m.SeniorCitizenID);
            u.txtGSISNum->setText(m.GSISNum);
            u.txtSSSNum->setText(m.SSSNum);
        });
        step(409, [&] {
            txtPatientName[0]->setText(m.LastName);
            txtPatientName[1]->setText(m.FirstName);
            txtPatientName[2]->setText(m.MiddleName);
            u.txtBloodType->setText(m.BloodType);
            u.txtTitle->setText(m.Title);
            u.txtAge->setText(m.Age); // its change handler switches the senior-citizen box by the age
            // The box shows the stored tag, so that an edit keeps it: a stored "1" stays ticked (and
            // open to the clerk) whatever the age box holds.
            if (m.SeniorCitizen.trimmed() == u"1") {
                u.chkSeniorCitizen->setEnabled(true);
                u.chkSeniorCitizen->setChecked(true);
            } else if (u.chkSeniorCitizen->isEnabled()) {
                u.chkSeniorCitizen->setChecked(false);
            }
        });
        step(410, [&] {
            const QString sex = m.Sex.toUpper();
            if (sex == u"F")
                optSex[1]->setChecked(true);
            else if (sex == u"M")
                optSex[0]->setChecked(true);
        });
        step(411, [&] {
            if (!m.BirthDate.isValid() || isDayZero(m.BirthDate)) {
                u.txtBirthDate->setText(BlankDateMask);
            } else {
                u.txtBirthDate->setText(m.BirthDate.toString(QStringLiteral("MM/dd/yyyy")));
                u.BirthTime->setTime(m.BirthDate.time());
            }
        });
        step(412, [&] {
            bool cancel = false;
            txtPersonal[0]->setText(m.BirthPlace);
            txtPersonal[2]->setText(m.TelNum);
            txtPersonal[1]->setText(m.HouseStreet);
            txtPersonal[3]->setText(m.Barangay);
            u.txtZipcode->setText(m.ZipCode);
            txtPersonal[5]->setText(m.Occupation);
            txtPersonal[6]->setText(m2.NationalityID);
            txtPersonal[7]->setText(m2.ReligionID);
            txtZipcode_Validate(cancel);
            txtPersonal[9]->setText(m2.BarangayCaptain);
            u.txtNationality->setText(m2.NationalityID);
            cancel = false;
            txtNationality_Validate(cancel);
            u.txtReligion->setText(m2.ReligionID);
            cancel = false;
            txtReligion_Validate(cancel);
        });
        step(413, [&] {
            ctlContact* father = u.ctlContactFather;
            father->ContactName(m2.Father);
            father->Address(m2.FatherAddress);
            father->Tel(m2.FatherTelNum);
            father->Occupation(m2.FatherOccupation);
            father->Employer(m2.FatherEmployer);
            ctlContact* mother = u.ctlContactMother;
            mother->ContactName(m2.Mother);
            mother->Address(m2.MotherAddress);
            mother->Tel(m2.MotherTelNum);
            mother->Occupation(m2.MotherOccupation);
            mother->Employer(m2.MotherEmployer);
            ctlContact* spouse = u.ctlContactSpouse;
            spouse->ContactName(m2.Spouse);
            spouse->Address(m2.SpouseAddress);
            spouse->Tel(m2.SpouseTelNum);
            spouse->Occupation(m2.SpousePosition);
            spouse->Employer(m2.SpouseEmpName);
            ctlContact* emergency = u.ctlContactE;
            emergency->ContactName(m2.ContactName);
            emergency->Address(m2.ContactAddress);
            emergency->Tel(m2.ContactTelNum);
            emergency->Relationship(m2.ContactRelation);
            ctlContact* employer = u.ctlContactEmployer;
            employer->ContactName(m2.Employer);
            employer->Address(m2.EmployerAddress);
            employer->Tel(m2.EmployerTelNum);
            employer->Occupation(m2.EmployerPosition);
        });
        step(414, [&] { setCreatedBy(m.CreatedBy); });
        step(415, [&] { MarkHistoricalFields(); });
    }

    // 6. The allergies, always the current ones. The boxes are emptied first, so that each code is
    // compared only with the codes of this record.
    if (read && record.allergies.found) {
        const admission::MasterRecord::Allergies& a = record.allergies;
        step(601, [&] {
            for (QLineEdit* box : txtAllergy)
                box->clear();
        });
        const QString codes[] = {a.AllergyID1, a.AllergyID2, a.AllergyID3, a.AllergyID4, a.AllergyID5};
        for (int i = 0; i < 5; ++i)
            step(602 + i, [&] {
                txtAllergy[i]->setText(codes[i]);
                if (!txtAllergy[i]->text().isEmpty()) {
                    bool cancel = false;
                    txtAllergy_Validate(i, cancel);
                }
            });
    }

    // 7. The historical version is offered while an existing admission is edited.
    step(7, [&] {
        if (!s.NewAdmission)
            u.cmdLoadHistorical->setVisible(true);
    });
    s.MasterLoadIncomplete = failed;
}

// The creator line of the information box: a second load replaces it rather than adding another.
void frmAdmitPatient::setCreatedBy(const QString& createdBy)
{
    const QString line = kCreatedBy + createdBy;
    QStringList lines = m_ui->txtInformation->toPlainText().split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.startsWith(kCreatedBy)) {
            l = line;
            m_ui->txtInformation->setPlainText(lines.join(QLatin1Char('\n')));
            return;
        }
    m_ui->txtInformation->setPlainText(m_ui->txtInformation->toPlainText() + QLatin1Char('\n') + line);
}

// In historical mode the master-data boxes take the version's colour.
QList<QWidget*> frmAdmitPatient::historicalFields() const
{
    const Ui::frmAdmitPatient& u = *m_ui;
    // Identity, personal data, numbers and accounts, class, how the patient found the hospital: the
    // master record's controls. The referral reason (txtPersonal(10)) is the admission's own.
    QList<QWidget*> boxes{txtPatientName[0], txtPatientName[1], txtPatientName[2], u.txtTitle, optSex[0], optSex[1],
                          u.txtBirthDate,    u.txtAge,          u.cboCivilStatus,  u.txtBloodType};
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        boxes << txtPersonal.value(i);
    boxes << u.txtZipcode << u.txtNationality << u.txtReligion << u.txtForeignAdd << u.txtCountry << u.txtCellNumber
          << u.txtemail << u.txtSmartCardNo << u.txtPHICNum << u.txtPWDID << u.txtFileNum << txtAccount[0]
          << txtAccount[1] << txtPatientClass[0] << txtPatientClass[2];
    for (int i = 0; i < 4; ++i)
        boxes << optHowFindUs[i];
    boxes << u.txtHowFindUsOthers;
    boxes.removeAll(nullptr);
    return boxes;
}

void frmAdmitPatient::MarkHistoricalFields()
{
    if (state().IsHistorical.isEmpty())
        return;
    for (QWidget* w : historicalFields())
        paintEntryBackground(w, kHistorical);
}

// Switching the version off gives the controls their own colours back (the validation paints the
// required entries again at its next run).
void frmAdmitPatient::UnmarkHistoricalFields()
{
    for (QWidget* w : historicalFields()) {
        w->setPalette(QPalette());
        if (qobject_cast<QRadioButton*>(w))
            w->setAutoFillBackground(false);
    }
}

// ---------------------------------------------------------------- the record for the save

admission::MasterRecord frmAdmitPatient::CollectMasterRecord() const
{
    const FormState& s = state();
    const Ui::frmAdmitPatient& u = *m_ui;
    admission::MasterRecord r;
    r.master.found = !s.NewPatient;
    r.master2.found = !s.NewPatient;
    r.allergies.found = !s.NewPatient;
    // The rows as the form read (or last saved) them: the writer writes only over those.
    if (m_storedMaster && !s.NewPatient) {
        r.master.found = m_storedMaster->master.found;
        r.master.EditStamp = m_storedMaster->master.EditStamp;
        r.master2.found = m_storedMaster->master2.found;
        r.master2.EditStamp = m_storedMaster->master2.EditStamp;
        r.allergies.found = m_storedMaster->allergies.found;
        r.allergies.EditStamp = m_storedMaster->allergies.EditStamp;
    }
    const QString hospNum = u.txtHospNum->text();
    const QString version = s.IsHistorical.isEmpty() ? QString() : u.txtIDNum->text();

    admission::MasterRecord::Master& m = r.master;
    m.HospNum = hospNum;
    m.LastName = txtPatientName[0]->text();
    m.FirstName = txtPatientName[1]->text();
    m.MiddleName = txtPatientName[2]->text();
    m.AccountNum = txtAccount[0]->text();
    m.HouseStreet = txtPersonal[1]->text();
    m.Barangay = txtPersonal[3]->text();
    m.ZipCode = u.txtZipcode->text();
    m.Sex = optSex[0]->isChecked() ? QStringLiteral("M") : optSex[1]->isChecked() ? QStringLiteral("F") : QString();
    // The typed date at midnight; a newborn's (service "13") with the birth time. A box that holds
    // something that is no date never empties the stored date (the validation refuses it first).
    const QDateTime birth =
        QDateTime(QDate::fromString(u.txtBirthDate->text(), QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    if (birth.date().isValid())
        m.BirthDate = txtService[0]->text() == u"13" ? QDateTime(birth.date(), u.BirthTime->time()) : birth;
    else if (!admission::BirthDateReadable(u.txtBirthDate->text()) && m_storedMaster && !s.NewPatient)
        m.BirthDate = m_storedMaster->master.BirthDate;
    m.Occupation = txtPersonal[5]->text();
    m.Age = u.txtAge->text();
    m.TelNum = txtPersonal[2]->text();
    m.SSSGSISNum = u.txtPHICNum->text();
    m.BloodType = u.txtBloodType->text();
    m.OPDNum = u.txtOPDIDNum->text();
    m.BirthPlace = txtPersonal[0]->text();
    m.VER = version;
    m.Title = u.txtTitle->text();
    m.NameSuffix = u.txtNameSuffix->text();
    m.isBDayEstimated = OptBdayEstimate[0]->isChecked()   ? QStringLiteral("N")
                        : OptBdayEstimate[1]->isChecked() ? QStringLiteral("Y")
                                                          : QString();
    m.Own_PHICMemberNumber = u.txtPHICPIN->text();
    // The code at the chosen entry's place in the cached list; none chosen, "".
    const int civil = u.cboCivilStatus->currentIndex();
    const bool listed = civil >= 0 && civil < CivilStatusList.size() &&
                        u.cboCivilStatus->itemText(civil) == u.cboCivilStatus->currentText();
    m.CivilStatus = listed ? CivilStatusList.at(civil).first : QString();
    m.SeniorCitizen = u.chkSeniorCitizen->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    m.SeniorCitizenID = u.txtSeniorCitizenID->text();
    m.CellNum = u.txtCellNumber->text();
    m.EmailAddress = u.txtemail->text();
    m.SpouseEmployer = u.ctlContactSpouse->Employer();
    m.GSISNum = u.txtGSISNum->text();
    m.SSSNum = u.txtSSSNum->text();
    m.HospPlan = HospPlanCodeOfOptions();
    m.CardNumber = u.txtSmartCardNo->text();
    m.ForeignAddress = u.txtForeignAdd->text();
    m.Country = u.txtCountry->text();
    m.FileNum = u.txtFileNum->text();
    m.PWDID = u.txtPWDID->text();
    m.PatientType = txtPatientClass[0]->text();
    m.PatientStatus = u.txtPatientStatus->text();
    if (s.NewPatient && ActiveUser)
        m.CreatedBy = ActiveUser->employeecode();

    admission::MasterRecord::Master2& m2 = r.master2;
    m2.HospNum = hospNum;
    m2.VER = version;
    m2.BirthPlace = txtPersonal[0]->text();
    m2.NationalityID = u.txtNationality->text();
    m2.ReligionID = u.txtReligion->text();
    const ctlContact* father = u.ctlContactFather;
    m2.Father = father->ContactName();
    m2.FatherAddress = father->Address();
    m2.FatherTelNum = father->Tel();
    m2.FatherEmployer = father->Employer();
    m2.FatherOccupation = father->Occupation();
    const ctlContact* mother = u.ctlContactMother;
    m2.Mother = mother->ContactName();
    m2.MotherAddress = mother->Address();
    m2.MotherTelNum = mother->Tel();
    m2.MotherEmployer = mother->Employer();
    m2.MotherOccupation = mother->Occupation();
    const ctlContact* spouse = u.ctlContactSpouse;
    m2.Spouse = spouse->ContactName();
    m2.SpouseAddress = spouse->Address();
    m2.SpouseTelNum = spouse->Tel();
    m2.SpousePosition = spouse->Occupation();
    m2.SpouseEmpName = spouse->Employer();
    const ctlContact* emergency = u.ctlContactE;
    m2.ContactName = emergency->ContactName();
    m2.ContactAddress = emergency->Address();
    m2.ContactTelNum = emergency->Tel();
    m2.ContactRelation = emergency->Relationship();
    const ctlContact* employer = u.ctlContactEmployer;
    m2.Employer = employer->ContactName();
    m2.EmployerAddress = employer->Address();
    m2.EmployerTelNum = employer->Tel();
    m2.EmployerPosition = employer->Occupation();
    m2.BarangayCaptain = txtPersonal[9]->text();
    int found = -1;
    for (int i = 0; i < optHowFindUs.size() && found < 0; ++i)
        if (optHowFindUs[i]->isChecked())
            found = i;
    m2.PatientFindUs = found < 0 ? QString() : QStringList{"W", "H", "P", "O"}.at(found);
    m2.PatientFindUsOtherRemarks = u.txtHowFindUsOthers->text();
    m2.PhicNum = u.txtPHICNum->text();
    // The PhilHealth boxes are emptied whenever the claimant box is off (also once after the form
    // opens), so an admission that claims nothing would blank the patient's own PIN and his member's
    // number on the master record. Those stay as stored; only a claimant's boxes are written.
    if (!u.chkMedicareMember->isChecked() && m_storedMaster && m_storedMaster->master.found && !s.NewPatient) {
        m.SSSGSISNum = m_storedMaster->master.SSSGSISNum;
        m.Own_PHICMemberNumber = m_storedMaster->master.Own_PHICMemberNumber;
    }

    admission::MasterRecord::Allergies& a = r.allergies;
    a.HospNum = hospNum;
    a.AllergyID1 = txtAllergy[0]->text();
    a.AllergyID2 = txtAllergy[1]->text();
    a.AllergyID3 = txtAllergy[2]->text();
    a.AllergyID4 = txtAllergy[3]->text();
    a.AllergyID5 = txtAllergy[4]->text();
    r.Company = txtAccount[1]->text();
    r.Classification = txtPatientClass[2]->text();
    return r;
}

QString frmAdmitPatient::HospPlanCodeOfOptions() const
{
    static const char* const codes[] = {"P", "C", "I", "O"};
    for (int i = 0; i < optHospPlan.size(); ++i)
        if (optHospPlan[i]->isChecked())
            return QString::fromLatin1(codes[i]);
    return {};
}

void frmAdmitPatient::SetHospPlanCode()
{
    state().HospPlanCode = HospPlanCodeOfOptions();
}

// ---------------------------------------------------------------- handlers the loader runs

// By the civil status: the spouse and the employer are open and the spouse not required; a child has
// neither, a single patient no spouse, a married one must name the spouse.
void frmAdmitPatient::ApplyCivilStatusToContacts()
{
    Ui::frmAdmitPatient& u = *m_ui;
    const QString status = u.cboCivilStatus->currentText().toUpper();
    u.ctlContactSpouse->Enabled(true);
    u.ctlContactEmployer->Enabled(true);
    u.ctlContactSpouse->Require(false);
    RequiredSpouse = false;
    if (status == u"CHILD") {
        u.ctlContactEmployer->Enabled(false);
        u.ctlContactSpouse->Enabled(false);
    } else if (status == u"SINGLE") {
        u.ctlContactSpouse->Enabled(false);
    } else if (status == u"MARRIED") {
        u.ctlContactSpouse->Require(true);
    }
}

// An age of 60 or more, written in at most three characters, opens the senior-citizen box; any other
// age closes and clears it.
void frmAdmitPatient::txtAge_Change()
{
    QCheckBox* senior = m_ui->chkSeniorCitizen;
    const QString age = m_ui->txtAge->text();
    if (age.size() <= 3 && leadingNumber(age) >= 60) {
        senior->setEnabled(true);
    } else {
        senior->setEnabled(false);
        senior->setChecked(false);
    }
}

void frmAdmitPatient::chkSeniorCitizen_Click()
{
    m_ui->txtSeniorCitizenID->setEnabled(m_ui->chkSeniorCitizen->isChecked());
}

// The card number's barcode ("0" for no card).
void frmAdmitPatient::txtSmartCardNo_Change()
{
    const QString card = m_ui->txtSmartCardNo->text();
    m_ui->barCardNo->setText(card.isEmpty() ? QStringLiteral("0") : card);
}

// A plan chosen (by the clerk or by a loader) opens the account boxes of the plan and empties all
// four; "Others" changes no box. From then on the run follows the newer insurance/HMO rule.
void frmAdmitPatient::optHospPlan_Click(int index)
{
    isAllowNewInsuranceHMOcondition = true;
    Ui::frmAdmitPatient& u = *m_ui;
    auto accountI = [&](bool on) {
        txtAccount[0]->setEnabled(on);
        txtAccount[1]->setEnabled(on);
        cmdSearch[9]->setEnabled(on);
    };
    auto accountII = [&](bool on) {
        txtAccountII[0]->setEnabled(on);
        txtAccountII[1]->setEnabled(on);
        cmdSearch[21]->setEnabled(on);
    };
    if (index <= 2) {
        accountI(index == 1);
        accountII(index == 2);
        for (QLineEdit* box : {txtAccount[0], txtAccount[1], txtAccountII[0], txtAccountII[1]})
            box->clear();
    }
    u.cmdSearchComp_0->setEnabled(txtAccount[0]->isEnabled());
    u.cmdSearchComp_1->setEnabled(txtAccountII[0]->isEnabled());
}

