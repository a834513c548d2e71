// The admission form's loaders of a stored admission, which LoadData runs when an admission is
// opened for editing, after the master record: LoadtbPatient (the admission row onto the Admission
// tab, the descriptions of its codes, the room rate the form shows, the newborn tags, the
// no-balance-billing tag, the information lines, and the guarantor, other guarantor and informant on
// the Contacts tab) and LoadTBPatient2 (the extras row: tags, remarks, package, notice of admission,
// how the patient came in, diet, admission type, patient class and patient type).
//
// Each step runs under the "Application Error" box (in Quorvande.frmAdmitPatient.<loader>, the
// step's line) and the next step follows; a step that fails leaves its controls as they were. The
// descriptions of a loader's codes (and the doctors' names) are looked up together in one read once
// the codes are on the form, each as its own look-up would give it. When that read fails they are
// read again a table at a time: a table that cannot be read shows GetData's box and leaves its own
// descriptions empty, the others are shown.
//
// The save writes back every column these loaders show, from the controls. So the form counts as
// showing the stored stay (FormState::AdmissionRowShown, without which an edit is not saved) only
// when the admission row was found and every step that reads the stored rows went through: a failed
// admission query ends the load at once with its one box; a column that could not be read, or a
// contact or extras row that could not be read, leaves the stay not shown.
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/FormData.h"
#include "admission/rules/StoredAdmission.h"
#include "platform/db/Database.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/ShownText.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimeEdit>
#include <algorithm>

using namespace modAdmitPatient;
using admission::ContactRow;
using admission::StoredRow;

namespace {

// The doctors' name expressions, the admitting doctor's with two blanks after the comma.
const QString kAdmittingDoctorName = QStringLiteral("Lastname + ',  ' + FirstName + ' ' + MiddleName ");
const QString kDoctorName = QStringLiteral("Lastname + ', ' + FirstName + ' ' + MiddleName ");

void select(const QList<QRadioButton*>& options, int index)
{
    if (index >= 0 && index < options.size())
        options[index]->setChecked(true);
}

void tick(QCheckBox* box, const std::optional<bool>& on)
{
    box->setChecked(on.value_or(false));
}

// An optional column of the admission row; a missing one reads "" and the technical log says so.
QString optionalColumn(const StoredRow& row, const QString& column, const QString& addAs = {})
{
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    bool missing = false;
    const QString text = admission::ReadOptionalColumn(ActiveUser->sqlconnection(), row, column, addAs, &missing);
    if (missing)
        ActiveUser->addlog(admission::MissingColumnLine(column));
    return text;
}

} // namespace

// ---------------------------------------------------------------- LoadtbPatient

void frmAdmitPatient::LoadtbPatient()
{
    FormState& s = state();
    if (s.NewAdmission)
        return;
    Ui::frmAdmitPatient& u = *m_ui;
    const QString procedure = QStringLiteral("LoadtbPatient");
    const QString idNum = u.txtIDNum->text();
    bool complete = true;
    auto step = [&](int line, auto&& work) {
        if (!ui::guarded(kWindow, procedure, line, work))
            complete = false;
    };

    // The admission row. A query that fails ends the load here: nothing else reads a row that is not
    // there, and the stay stays not shown, so the save cannot write the form over it.
    s.AdmissionRowShown = false;
    StoredRow row;
    if (!ui::guarded(kWindow, procedure, 102, [&] {
            // The row LoadData read for the edit stamp just before, else read now.
            if (m_admissionRowRead && m_admissionRowRead->first == idNum)
                row = m_admissionRowRead->second;
            else
                row = admission::ReadStoredAdmission(db(), idNum);
        })) {
        m_admissionRowRead.reset();
        return;
    }
    m_admissionRowRead.reset();

    if (row.found()) {
        step(118, [&] {
            const QVariant discharged = row.value(QStringLiteral("DcrDate"));
            u.txtAdmStatus->setToolTip(discharged.isNull() ? QStringLiteral("0")
                                                           : admission::ChangeDateText(db::fromDb(discharged)));
        });
        step(120, [&] {
            ui::showText(u.txtAdmStatus, u.txtAdmStatus->toolTip() == u"0" ? QStringLiteral("Confined")
                                                                      : QStringLiteral("Discharged"));
        });
        // The plan first: its click handler empties the account boxes, which the account then fills.
        step(132, [&] {
            const int plan = admission::PlanOption(row.text(QStringLiteral("HospPlan")));
            if (plan < 0)
                clearOptions(optHospPlan);
            else
                select(optHospPlan, plan);
        });
        step(122, [&] { ui::showText(txtAccount[0], row.text(QStringLiteral("AccountNum"))); });
        // The PhilHealth number box is the master record's too: an admission the form has not saved
        // yet (Null) leaves the master record's number on the form.
        step(146, [&] {
            if (!row.isNull(QStringLiteral("Used_PHICMemberNumber")))
                ui::showText(u.txtPHICNum, row.text(QStringLiteral("Used_PHICMemberNumber")));
        });
        step(148, [&] { ui::showText(txtMedicareType[0], row.text(QStringLiteral("MedicareType"))); });
        step(152, [&] {
            const QVariant admitted = row.value(QStringLiteral("AdmDate"));
            if (admitted.isNull())
                return;
            const QDateTime when = db::fromDb(admitted);
            u.dtpAdmDate->setDate(when.date());
            u.txtAdmTime->setTime(when.time());
        });
        step(158, [&] { ui::showText(txtRoom[0], row.text(QStringLiteral("RoomID"))); });
        step(162, [&] { ui::showText(txtServiceC[0], optionalColumn(row, QStringLiteral("ServiceClassID"))); });
        step(166, [&] { ui::showText(txtService[0], row.text(QStringLiteral("ServiceID"))); });
        step(170, [&] { ui::showText(txtReferredFrom[0], row.text(QStringLiteral("ReferredFrom"))); });
        // The room rate: the stored rate stays; none shows the room's current rate (for an additional
        // bed times the hospital's additional rate). The bed option is the kind of bed the admission holds.
        bool additionalBed = false;
        step(174, [&] {
            additionalBed = row.text(QStringLiteral("BedKind")).trimmed().compare(u"A", Qt::CaseInsensitive) == 0;
        });
        step(174, [&] {
            const QVariant stored = row.value(QStringLiteral("RoomRate"));
            u.lblRoomRate->setText(stored.isNull() ? QStringLiteral("0") : admission::StoredText(stored));
        });
        step(174, [&] {
            s.CurrentRoomRate = Money::fromDb(GetOriginalRoomRate(txtRoom[0]->text())).value_or(Money());
            const admission::RoomRateShown shown =
                admission::RoomRateOf(u.lblRoomRate->text(), s.CurrentRoomRate, additionalBed, AdditionalRate);
            u.lblRoomRate->setText(shown.caption);
            if (shown.applied)
                s.AppliedRoomRate = *shown.applied;
        });
        step(176, [&] {
            select(optAdditionalBed, additionalBed ? 1 : 0);
            m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked; // the kind the stay holds
        });
        step(184, [&] { u.lblRoomRate->setToolTip(s.CurrentRoomRate.toPlainText()); });
        step(184, [&] { tick(u.chkRoomingIn, row.flag(QStringLiteral("room-in"))); });
        step(186, [&] { tick(u.chkAdmissionKit, row.flag(QStringLiteral("WithAdmissionKit"))); });
        step(188, [&] {
            if (const std::optional<bool> outborn = row.flag(QStringLiteral("isOutborn")))
                select(optInborn, *outborn ? 1 : 0);
        });
        step(196, [&] {
            const std::optional<bool> well = row.flag(QStringLiteral("isWellBaby"));
            QString tag;
            if (well == true) {
                select(optWellBaby, 0);
                tag = QStringLiteral("Y");
            } else if (well == false) {
                // A sick baby is not turned into a well baby on this form.
                select(optWellBaby, 1);
                for (QRadioButton* o : optWellBaby)
                    o->setEnabled(false);
                tag = QStringLiteral("N");
            }
            s.StoredWellBabyTag = tag;
            s.WellBabyTag = tag;
        });
        step(220, [&] {
            if (const std::optional<bool> caesarian = row.flag(QStringLiteral("isCaesarianDelivery")))
                select(optNormal, *caesarian ? 1 : 0);
        });
        step(228, [&] { s.MIDnum = row.text(QStringLiteral("MotherIDNum")); });
        step(230, [&] { tick(u.chkTransferFee, row.flag(QStringLiteral("WithTransferFee"))); });
        step(232, [&] { tick(u.chkMedicareMember, row.flag(QStringLiteral("isPHIC"))); });
        step(238, [&] { ui::showText(u.txtSocialClass, row.text(QStringLiteral("SocialClass"))); });
        step(240, [&] {
            ui::showText(u.txtPrincipalCardHolderName, optionalColumn(row, QStringLiteral("PrincipalCardHolderName")));
        });
        step(242, [&] {
            ui::showText(u.txtPrincipalCardHolderNumber, optionalColumn(row, QStringLiteral("PrincipalCardHolderNumber")));
        });
        step(244, [&] { ui::showText(u.txtAdmType, row.text(QStringLiteral("AdmType"))); });
        // The second account; a company plan under the newer insurance rule keeps both boxes (the
        // save stores the company account in both columns then).
        // The second account's description: none, "PERSONAL", or the company looked up below.
        enum class SecondAccount { Kept, Personal, Company } secondAccount = SecondAccount::Kept;
        QString account;
        step(246, [&] {
            if (isAllowNewInsuranceHMOcondition && optHospPlan[1]->isChecked())
                return;
            account = row.text(QStringLiteral("AccountNumII"));
            ui::showText(txtAccountII[0], account);
            secondAccount = isAllowNewInsuranceHMOcondition && u.txtHospNum->text() == account.trimmed()
                                ? SecondAccount::Personal
                                : SecondAccount::Company;
        });
        step(262, [&] { ui::showText(u.txtCardNumber, row.text(QStringLiteral("cardnum"))); });
        step(264, [&] { ui::showText(u.txtHMONum, row.text(QStringLiteral("HMONum"))); });
        step(266, [&] { ui::showText(txtStayType[0], row.text(QStringLiteral("StayTypeID"))); });
        step(270, [&] { select(optLocation, admission::LocationOption(row.text(QStringLiteral("AdmLocation")))); });
        step(280, [&] { ui::showText(txtPersonal[10], row.text(QStringLiteral("ReasonReferredBy"))); });
        // The doctors: each code into its slot, its name looked up; no slot handler runs.
        struct Slot {
            int line;
            const char* column;
            int slot;
        };
        static const Slot slots[] = {{282, "AdmittingDr", 5},  {286, "AttendingDr1", 0}, {290, "AttendingDr2", 1},
                                     {294, "AttendingDr3", 2}, {298, "AttendingDr4", 3}, {302, "AttendingDr5", 4},
                                     {306, "ReferringDr", 6},  {310, "ReferringDr2", 7}, {314, "ReferringDr3", 8},
                                     {318, "ReferringDr4", 9}, {322, "ReferringDr5", 10}};
        for (const Slot& d : slots)
            step(d.line, [&] { ui::showText(txtDoctor[d.slot], row.text(QString::fromLatin1(d.column))); });

        // The descriptions of the codes now on the form and the doctors' names, in one read, each as
        // its own look-up would give it (the same statement at every opening, so it stays prepared).
        const bool personal = txtAccount[0]->text() == u.txtHospNum->text();
        const auto company = [](const QString& account) {
            return admission::DataLookUpOf(QStringLiteral("Build_File.tbCoCompany"), QStringLiteral("Company"),
                                           QStringLiteral("AccountNum"), account);
        };
        QList<admission::CodeLookUp> lookUps{
            company(personal ? QString() : txtAccount[0]->text()),
            admission::DataLookUpOf(QStringLiteral("Patient_Data.tbAdmPHICTable"), QStringLiteral("PHICDescription"),
                                    QStringLiteral("PHICCode"), txtMedicareType[0]->text()),
            admission::StationOfRoomLookUp(txtRoom[0]->text()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoServiceClassification"), QStringLiteral("Service"),
                                    QStringLiteral("ServiceID"), txtServiceC[0]->text()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoService"), QStringLiteral("Service"),
                                    QStringLiteral("ServiceID"), txtService[0]->text()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoReferredFrom"), QStringLiteral("ReferredFrom"),
                                    QStringLiteral("ReferredFromID"), txtReferredFrom[0]->text()),
            company(secondAccount == SecondAccount::Company ? account : QString()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoStayType"), QStringLiteral("StayType"),
                                    QStringLiteral("StayTypeID"), txtStayType[0]->text())};
        // The doctors' names only when a slot holds a code: no doctor, no read of the doctors' table.
        const qsizetype firstDoctor = lookUps.size();
        const bool anyDoctor = std::any_of(std::begin(slots), std::end(slots), [&](const Slot& d) {
            return !txtDoctor[d.slot]->text().trimmed().isEmpty();
        });
        if (anyDoctor)
            for (const Slot& d : slots)
                lookUps << admission::DataLookUpOf(QStringLiteral("Build_File.tbCoDoctor"),
                                                   d.slot == 5 ? kAdmittingDoctorName : kDoctorName,
                                                   QStringLiteral("DoctorID"), txtDoctor[d.slot]->text());
        const QStringList found = GetDataAll(lookUps);
        step(128, [&] { ui::showText(txtAccount[1], personal ? QStringLiteral("PERSONAL") : found.at(0)); });
        step(150, [&] { ui::showText(txtMedicareType[1], found.at(1)); });
        step(160, [&] { ui::showText(txtRoom[1], found.at(2)); });
        step(164, [&] { ui::showText(txtServiceC[1], found.at(3)); });
        step(168, [&] { ui::showText(txtService[1], found.at(4)); });
        step(172, [&] { ui::showText(txtReferredFrom[1], found.at(5)); });
        step(246, [&] {
            if (secondAccount != SecondAccount::Kept)
                ui::showText(txtAccountII[1],
                             secondAccount == SecondAccount::Personal ? QStringLiteral("PERSONAL") : found.at(6));
        });
        step(268, [&] { ui::showText(txtStayType[1], found.at(7)); });
        for (qsizetype i = 0; i < qsizetype(std::size(slots)); ++i)
            step(slots[i].line + 2, [&] {
                ui::showText(txtDoctor[slots[i].slot + 11], anyDoctor ? found.at(firstDoctor + i) : QString());
            });
        step(326, [&] {
            if (!txtDoctor[6]->text().trimmed().isEmpty())
                cmdDrType[6]->setEnabled(true);
        });
        step(330, [&] {
            ui::showText(u.txtOPDIDNum, row.text(QStringLiteral("OPDIDNum")));
            if (u.txtOPDIDNum->text().isEmpty())
                u.cmdDetectOPD->setVisible(true);
        });
        // The no-balance-billing tag; a black caption tells that it was set before (by whom and when).
        step(330, [&] {
            const QString setBy = optionalColumn(row, QStringLiteral("isNobalanceBillingSetBy"));
            const QString setOn = optionalColumn(row, QStringLiteral("isNobalanceBillingSetOn"));
            const std::optional<bool> tag = row.flag(QStringLiteral("IsNobalanceBilling"));
            if (setBy.isEmpty()) {
                clearOptions(optNBB);
            } else {
                u.fraNBB->setTitle(QStringLiteral("NBB set by:") + setBy);
                for (QRadioButton* o : optNBB)
                    o->setToolTip(QStringLiteral("set on ") + setOn);
                optNBB[0]->setChecked(true);
                QPalette p = u.fraNBB->palette();
                p.setColor(QPalette::WindowText, Qt::black);
                u.fraNBB->setPalette(p);
                if (tag == false)
                    optNBB[1]->setEnabled(false);
            }
            if (tag == true)
                optNBB[1]->setChecked(true);
        });
        step(330, [&] {
            const QString lines = admission::InformationLines(
                row.text(QStringLiteral("AdmittingClerk")), row.text(QStringLiteral("UserID")),
                optionalColumn(row, QStringLiteral("RegistrationDuration")));
            // Added at the end: the lines already there are not laid out again. In one edit block,
            // this passing cursor does not lay out its line twice more to learn where it stands.
            QTextCursor end(u.txtInformation->document());
            end.beginEditBlock();
            end.movePosition(QTextCursor::End);
            end.insertText(lines);
            end.endEditBlock();
        });
        step(342, [&] {
            ui::setExactText(u.txtPreviousConfinements,
                             optionalColumn(row, QStringLiteral("PreviousConfinements"), QStringLiteral("TEXT NULL")));
        });
        step(342, [&] {
            QString editDate;
            if (row.has(QStringLiteral("EditDate"))) {
                const QVariant on = row.value(QStringLiteral("EditDate"));
                editDate = on.isNull() ? QString() : admission::ChangeDateText(db::fromDb(on));
            } else {
                editDate = optionalColumn(row, QStringLiteral("EditDate"));
            }
            u.lblEditBy->setText(QStringLiteral("EditDate ") + editDate + QStringLiteral(" by ") +
                                 row.text(QStringLiteral("EditBy")));
        });
    }

    // The contact persons of the admission; a contact without a row keeps what it shows.
    struct Contact {
        int line;
        ContactRow kind;
        ctlContact* control;
    };
    const Contact contacts[] = {{346, ContactRow::Guarantor, u.ctlContactG},
                                {364, ContactRow::OtherGuarantor, u.ctlContactGO},
                                {382, ContactRow::Informant, u.ctlContactInformant}};
    for (const Contact& c : contacts) {
        step(c.line, [&] {
            const StoredRow person = admission::ReadStoredContact(db(), c.kind, idNum);
            if (!person.found())
                return;
            const auto column = [&](const char* part) {
                return admission::ContactColumn(c.kind, QString::fromLatin1(part));
            };
            c.control->ContactName(person.text(column("Name")));
            c.control->Address(person.text(column("Address")));
            c.control->Tel(person.text(column("TelNum")));
            c.control->Occupation(person.text(column("Occupation")));
            if (c.kind != ContactRow::Informant)
                c.control->Employer(person.text(column("Employer")));
            c.control->Relationship(person.text(column("Relation")));
        });
    }

    s.AdmissionRowShown = row.found() && complete;
}

// ---------------------------------------------------------------- LoadTBPatient2

void frmAdmitPatient::LoadTBPatient2()
{
    FormState& s = state();
    if (s.NewAdmission)
        return;
    Ui::frmAdmitPatient& u = *m_ui;
    const QString procedure = QStringLiteral("LoadTBPatient2");
    bool complete = true;
    auto step = [&](int line, auto&& work) {
        if (!ui::guarded(kWindow, procedure, line, work))
            complete = false;
    };

    StoredRow row;
    step(2, [&] { row = admission::ReadStoredExtras(db(), u.txtIDNum->text()); });
    m_storedConfidential = false;
    if (row.found()) {
        const auto flag = [&](const char* column) { return row.flag(QString::fromLatin1(column)); };
        const auto text = [&](const char* column) { return row.text(QString::fromLatin1(column)); };
        step(10, [&] { tick(u.chkVIP, flag("VIP")); });
        step(12, [&] {
            m_storedConfidential = flag("Confidential").value_or(false);
            tick(u.chkConfidential, m_storedConfidential);
        });
        step(14, [&] { tick(u.chkWithDrOrder, flag("WithDrOrder")); });
        step(16, [&] { ui::setExactText(u.txtAccountRemarks, text("Remarks")); });
        step(18, [&] { ui::showText(txtPackage[0], text("PackageID")); });
        step(20, [&] { ui::showText(u.TxtNoticeOfAdmID, text("NoticeOfAdmID")); });
        // The senior-citizen tag and the patient class are the master record's too: a row from before
        // the form stored them here (Null) leaves the master record's on the form.
        step(26, [&] {
            if (!row.isNull(QStringLiteral("SeniorCitizen")))
                tick(u.chkSeniorCitizen, flag("SeniorCitizen"));
        });
        step(28, [&] { tick(u.chkTransient, flag("Transient")); });
        step(30, [&] { tick(u.chkDTR, flag("DTR")); });
        // "Cash Basis" is the opposite of the pharmacy's flag.
        step(32, [&] { u.chkPrescribed->setChecked(flag("OkeyPH") != true); });
        step(34, [&] {
            tick(u.chkTransfered, flag("Transfered"));
            chkTransfered_Click(); // also when the tick did not change
        });
        step(36, [&] {
            if (const std::optional<int> option = admission::HowAdmittedOption(text("HowAdmitted")))
                select(optHowAdmitted, *option);
        });
        step(38, [&] { tick(u.chkPAD, flag("PAD")); });
        step(40, [&] { ui::showText(u.txtDietID, text("DietID")); });
        step(42, [&] { ui::showText(u.txtDietRemarks, text("DietRemarks")); });
        step(46, [&] { ui::showText(txtAdmissionType[0], text("AdmissionTypeID")); });
        // The admission's patient class in place of the patient's (see the senior-citizen tag).
        bool storedClass = false;
        step(50, [&] {
            if (row.isNull(QStringLiteral("PatientClass")))
                return;
            ui::showText(txtPatientClass[0], text("PatientClass"));
            storedClass = true;
        });
        step(52, [&] {
            if (const std::optional<int> option = admission::PatientTypeOption(text("PatientType")))
                select(optPxType, *option);
        });
        // The descriptions of the codes now on the form, in one read.
        const QStringList found = GetDataAll({
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoPackage"), QStringLiteral("Package"),
                                    QStringLiteral("PackageID"), txtPackage[0]->text()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoNoticeOfAdm"), QStringLiteral("NoticeOfAdm"),
                                    QStringLiteral("NoticeOfAdmID"), u.TxtNoticeOfAdmID->text()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoDiet"), QStringLiteral("Diet"),
                                    QStringLiteral("DietID"), u.txtDietID->text()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoAdmissionType"), QStringLiteral("AdmissionType"),
                                    QStringLiteral("AdmissionTypeID"), txtAdmissionType[0]->text()),
            admission::DataLookUpOf(QStringLiteral("Build_File.tbCoPatientClass"), QStringLiteral("PatientClass"),
                                    QStringLiteral("PatientClassID"), storedClass ? txtPatientClass[0]->text() : QString()),
        });
        step(22, [&] { ui::showText(txtPackage[1], found.at(0)); });
        step(24, [&] { ui::showText(u.TxtNoticeOfAdm, found.at(1)); });
        step(44, [&] {
            if (!u.txtDietID->text().isEmpty())
                ui::showText(u.txtDiet, found.at(2));
        });
        step(48, [&] { ui::showText(txtAdmissionType[1], found.at(3)); });
        step(50, [&] {
            if (storedClass)
                ui::showText(txtPatientClass[2], found.at(4));
        });
    }
    // An extras row not read (or read in part) is not shown whole: the save would write the form over it.
    if (!complete)
        s.AdmissionRowShown = false;
}
