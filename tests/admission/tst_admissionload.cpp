// The admission form opened to edit a stored admission: every column its loaders show comes back
// unchanged through a save that changes nothing (one table over the columns), the columns they do
// not show are kept; a failed read leaves the stay not shown (and not saved); the plan, the accounts,
// the room rate, the newborn and no-balance-billing tags and the extras on the form; the contact
// persons' changes in the change text; and "Show Updates".
#include "PressButton.h"
#include "Seed.h"
#include "SeedRules.h"
#include "TestDb.h"
#include "platform/db/Dialect.h"

#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/FormLookups.h"
#include "admission/rules/SaveCommand.h"
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextEdit>
#include <QTimeEdit>
#include <QtTest>

using namespace testsupport;
using admission::SaveText::Saved;

namespace {

// The clerk's password, used in two places that must agree: init() seeds the clerk with it and
// save() queues it for the password box.
const QString kPassword = QStringLiteral("admit2026");
const QString kRoom = QStringLiteral("212");

// One column of the stored admission, what the reopened form shows of it (a probe, see probe()) and
// whether a save keeps it (the edit stamp moves at every save).
struct Column {
    const char* table; // P tbPatient, P2 tbPatient2, G guarantor, GO other guarantor, I informant
    const char* column;
    const char* probe; // "" for a column the form does not show
    const char* shown;
    // False for the edit stamp alone, which the save rewrites; its rows check what the form shows,
    // not that the value survives.
    bool kept = true;
};

// The admission as another program (or an earlier save) left it: every column the loaders show, with
// a value the form shows as it is; the columns they do not show have values of their own.
const Column kColumns[] = {
    {"P", "DcrDate", "txtAdmStatus", "Confined"},
    {"P", "DcrDate", "txtAdmStatus.toolTip", "0"},
    {"P", "AccountNum", "txtAccount_0", "ACME"},
    {"P", "AccountNum", "txtAccount_1", "ACME CORPORATION"},
    {"P", "HospPlan", "optHospPlan", "optHospPlan_1"},
    {"P", "Used_PHICMemberNumber", "txtPHICNum", "19-000000001-1"},
    {"P", "MedicareType", "txtMedicareType_0", "NN"},
    {"P", "MedicareType", "txtMedicareType_1", "NON-MEMBER"},
    {"P", "AdmDate", "dtpAdmDate", "12/01/2026"},
    {"P", "AdmDate", "txtAdmTime", "09:05:30"},
    {"P", "RoomID", "txtRoom_0", "212"},
    {"P", "RoomID", "txtRoom_1", "NURSE STATION 2"},
    {"P", "ServiceClassID", "txtServiceC_0", "SC1"},
    {"P", "ServiceClassID", "txtServiceC_1", "REGULAR"},
    {"P", "ServiceID", "txtService_0", "MED"},
    {"P", "ServiceID", "txtService_1", "MEDICINE"},
    {"P", "ReferredFrom", "txtReferredFrom_0", "RF1"},
    {"P", "ReferredFrom", "txtReferredFrom_1", "ST. LUKE`S"},
    {"P", "RoomRate", "lblRoomRate", "1500"},
    {"P", "RoomRate", "lblRoomRate.toolTip", "1200"}, // the room's current rate
    {"P", "BedKind", "optAdditionalBed", "optAdditionalBed_0"},
    {"P", "room-in", "chkRoomingIn", "checked"},
    {"P", "WithAdmissionKit", "chkAdmissionKit", "checked"},
    {"P", "isOutborn", "optInborn", "optInborn_1"},
    {"P", "isWellBaby", "optWellBaby", "optWellBaby_0"},
    {"P", "isWellBaby", "WellBabyTag", "Y"},
    {"P", "isCaesarianDelivery", "optNormal", "optNormal_0"},
    {"P", "MotherIDNum", "MIDnum", "00026100"},
    {"P", "WithTransferFee", "chkTransferFee", "checked"},
    {"P", "isPHIC", "chkMedicareMember", "checked"},
    {"P", "SocialClass", "txtSocialClass", "B"},
    {"P", "PrincipalCardHolderName", "txtPrincipalCardHolderName", "REYES, JOSE"},
    {"P", "PrincipalCardHolderNumber", "txtPrincipalCardHolderNumber", "PC-1"},
    {"P", "AdmType", "txtAdmType", "O"},
    {"P", "AccountNumII", "", ""}, // a company plan keeps the company account in both
    {"P", "cardnum", "txtCardNumber", "CARD-9"},
    {"P", "HMONum", "txtHMONum", "HMO-7"},
    {"P", "StayTypeID", "txtStayType_0", "ST1"},
    {"P", "StayTypeID", "txtStayType_1", "REGULAR STAY"},
    {"P", "AdmLocation", "optLocation", "optLocation_1"},
    {"P", "ReasonReferredBy", "txtPersonal_10", "FOR DIALYSIS"},
    {"P", "AdmittingDr", "txtDoctor_5", "DR006"},
    {"P", "AdmittingDr", "txtDoctor_16", "DOC6,  ANA MARIA"},
    {"P", "AttendingDr1", "txtDoctor_0", "DR001"},
    {"P", "AttendingDr1", "txtDoctor_11", "DOC1, ANA MARIA"},
    {"P", "AttendingDr2", "txtDoctor_1", "DR002"},
    {"P", "AttendingDr2", "txtDoctor_12", "DOC2, ANA MARIA"},
    {"P", "AttendingDr3", "txtDoctor_2", "DR003"},
    {"P", "AttendingDr4", "txtDoctor_3", "DR004"},
    {"P", "AttendingDr5", "txtDoctor_4", "DR005"},
    {"P", "AttendingDr5", "txtDoctor_15", "DOC5, ANA MARIA"},
    {"P", "ReferringDr", "txtDoctor_6", "DR007"},
    {"P", "ReferringDr", "cmdDrType_6.enabled", "enabled"},
    {"P", "ReferringDr2", "txtDoctor_7", "DR008"},
    {"P", "ReferringDr3", "txtDoctor_8", "DR009"},
    {"P", "ReferringDr4", "txtDoctor_9", "DR010"},
    {"P", "ReferringDr5", "txtDoctor_10", "DR011"},
    {"P", "ReferringDr5", "txtDoctor_21", "DOC11, ANA MARIA"},
    {"P", "OPDIDNum", "txtOPDIDNum", "OPD-2026-1"},
    {"P", "OPDIDNum", "cmdDetectOPD.visible", "hidden"},
    {"P", "IsNobalanceBilling", "optNBB", "optNBB_1"},
    {"P", "isNobalanceBillingSetBy", "fraNBB.title", "NBB set by:1002"},
    {"P", "isNobalanceBillingSetOn", "optNBB_1.toolTip", "set on 12/1/2026 9:10:00 AM"},
    {"P", "AdmittingClerk", "information", "AdmittingClerk:1002 |UserID:1003 |Registration Duration:95 seconds "},
    {"P", "UserID", "", ""},
    {"P", "RegistrationDuration", "", ""},
    {"P", "PreviousConfinements", "txtPreviousConfinements", "2024, ST. LUKE`S, 15000"},
    {"P", "EditDate", "lblEditBy", "EditDate 12/2/2026 8:00:00 AM by 1002", false},
    {"P", "EditBy", "", "", false},
    // Columns of other writers and later steps, which the loaders do not show.
    {"P", "Version", "", ""},
    {"P", "SMSnotification", "", ""},
    {"P", "WithWatcher", "", ""},
    {"P", "WatcherRate", "", ""},
    {"P", "BillingDate", "", ""},
    {"P", "AdmDiagnosis", "", ""},
    {"P", "Guarantor", "", ""},
    {"P", "PatientType", "", ""},
    {"P", "HospNum", "", ""},
    {"P", "Age", "", ""},
    // The extras row.
    {"P2", "VIP", "chkVIP", "checked"},
    {"P2", "Confidential", "chkConfidential", "checked"},
    {"P2", "WithDrOrder", "chkWithDrOrder", "checked"},
    {"P2", "Remarks", "txtAccountRemarks", "PAYS BY CHECK"},
    {"P2", "PackageID", "txtPackage_0", "PKG1"},
    {"P2", "PackageID", "txtPackage_1", "MATERNITY PACKAGE"},
    {"P2", "NoticeOfAdmID", "TxtNoticeOfAdmID", "TEL"},
    {"P2", "NoticeOfAdmID", "TxtNoticeOfAdm", "BY TELEPHONE"},
    {"P2", "SeniorCitizen", "chkSeniorCitizen", "checked"},
    {"P2", "Transient", "chkTransient", "checked"},
    {"P2", "DTR", "chkDTR", "checked"},
    {"P2", "OkeyPH", "chkPrescribed", "unchecked"},
    {"P2", "Transfered", "chkTransfered", "checked"},
    {"P2", "Transfered", "txtReferredFrom_0.enabled", "enabled"},
    {"P2", "HowAdmitted", "optHowAdmitted", "optHowAdmitted_2"},
    {"P2", "PAD", "chkPAD", "checked"},
    {"P2", "DietID", "txtDietID", "LS"},
    {"P2", "DietID", "txtDiet", "LOW SALT"},
    {"P2", "DietRemarks", "txtDietRemarks", "NO SALT"},
    {"P2", "AdmissionTypeID", "txtAdmissionType_0", "ELE"},
    {"P2", "AdmissionTypeID", "txtAdmissionType_1", "ELECTIVE"},
    {"P2", "PatientClass", "txtPatientClass_0", "PAY"},
    {"P2", "PatientClass", "txtPatientClass_2", "PAYING PATIENT"},
    {"P2", "PatientType", "optPxType", "optPxType_1"},
    {"P2", "CreditLine", "", ""},
    {"P2", "AskCashBasis", "", ""},
    {"P2", "OkeyLAb", "", ""},
    {"P2", "OkeyRTS", "", ""},
    {"P2", "OkeyXray", "", ""},
    {"P2", "OkeyUltra", "", ""},
    {"P2", "OkeyCT", "", ""},
    {"P2", "OkeyPT", "", ""},
    {"P2", "OkeyNU", "", ""},
    {"P2", "OkeyAU", "", ""},
    {"P2", "OkeyHs", "", ""},
    // The contact persons.
    {"G", "GuarantorName", "ctlContactG.name", "DELA CRUZ, PAOLO"},
    {"G", "GuarantorAddress", "ctlContactG.address", "12 O`DONNELL ST."},
    {"G", "GuarantorTelNum", "ctlContactG.tel", "0917-555"},
    {"G", "GuarantorOccupation", "ctlContactG.occupation", "DRIVER"},
    {"G", "GuarantorEmployer", "ctlContactG.employer", "ACME"},
    {"G", "GuarantorRelation", "ctlContactG.relation", "BROTHER"},
    {"GO", "GuarantorName", "ctlContactGO.name", "SANTOS, LIZA"},
    {"GO", "GuarantorAddress", "ctlContactGO.address", "4 MABINI ST."},
    {"GO", "GuarantorTelNum", "ctlContactGO.tel", "0918-555"},
    {"GO", "GuarantorOccupation", "ctlContactGO.occupation", "NURSE"},
    {"GO", "GuarantorEmployer", "ctlContactGO.employer", "CITY HOSPITAL"},
    {"GO", "GuarantorRelation", "ctlContactGO.relation", "SISTER"},
    {"I", "InformantName", "ctlContactInformant.name", "REYES, JOSE"},
    {"I", "InformantAddress", "ctlContactInformant.address", "1 LUNA ST."},
    {"I", "InformantTelNum", "ctlContactInformant.tel", "0919-555"},
    {"I", "InformantOccupation", "ctlContactInformant.occupation", "FARMER"},
    {"I", "InformantRelation", "ctlContactInformant.relation", "FATHER"},
};

// Turns the short table codes of kColumns into table names. The codes are matched exactly, and one
// that is not in the map gives an empty name, which makes the SQL built from it fail.
QString tableOf(const QString& code)
{
    static const QMap<QString, QString> tables{{"P", "Patient_Data.tbPatient"},
                                               {"P2", "Patient_Data.tbPatient2"},
                                               {"G", "Patient_Data.tbPatientGuarantor"},
                                               {"GO", "Patient_Data.tbPatientOtherGuarantor"},
                                               {"I", "Patient_Data.tbPatientInformant"}};
    return tables.value(code);
}

// Every column of the admission's five rows as text ("<null>" for Null), by "table.column".
QMap<QString, QString> storedRows(const QSqlDatabase& d, const QString& idNum)
{
    QMap<QString, QString> out;
    // The five rows are read with SELECT *, so columns that kColumns does not list are compared by
    // roundTripSaveChangesNothing too.
    for (const char* code : {"P", "P2", "G", "GO", "I"}) {
        QSqlQuery q =
            db::exec(d, QStringLiteral("SELECT * FROM ") + tableOf(code) + QStringLiteral(" WHERE IDNum = ?"), {idNum});
        // A table without a row for this admission adds no keys, so a lookup for it later finds an
        // empty text rather than "<null>".
        if (!q.next())
            continue;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = r.value(i);
            QString text = v.isNull() ? QStringLiteral("<null>") : v.toString();
            // Date-times go through db::fromDb and one fixed format, so the text does not depend
            // on how the database hands them over.
            if (v.typeId() == QMetaType::QDateTime)
                text = db::fromDb(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // PostgreSQL reports unquoted column names in lower case, so the name is lowered for a
            // key that is the same on any engine: "P.RoomID" becomes "P.roomid". roundTrip()
            // builds its key in the same way.
            out.insert(QString::fromLatin1(code) + QLatin1Char('.') + r.fieldName(i).toLower(), text);
        }
    }
    return out;
}

// Updates one row of the admission directly, past the form. The values are bound, the column names
// go into the statement as they are. The map must not be empty, or the SET list would be empty;
// and since this is an UPDATE, a row that does not exist stays missing without an error.
void setRow(const QSqlDatabase& d, const QString& code, const QString& idNum, const QVariantMap& values)
{
    QStringList sets;
    QVariantList params;
    // One pass fills both lists, so the placeholders and the values keep the same order.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A name with a hyphen has to be quoted: room-in without quotes would be read as a
        // subtraction.
        sets << (it.key().contains(u'-') ? QLatin1Char('"') + it.key() + QLatin1Char('"') : it.key()) +
                    QStringLiteral(" = ?");
        params << it.value();
    }
    // The admission number goes last, for the placeholder of the WHERE.
    params << idNum;
    db::exec(d,
             QStringLiteral("UPDATE ") + tableOf(code) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE IDNum = ?"),
             params);
}

QString checked(const QAbstractButton* b)
{
    return b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

// What the form shows: a control's text, a check box "checked" or "unchecked", an option group (by
// its name without the index) the name of its chosen option, "<control>.toolTip", ".title",
// ".enabled", ".visible", a contact's part, the form's MIDnum and WellBabyTag, and the three lines the
// loader adds to the information box.
QString probe(frmAdmitPatient* f, const QString& name)
{
    // These two live in the form's shared state and have no control of their own to look for.
    if (name == u"MIDnum")
        return frmAdmitPatient::state().MIDnum;
    if (name == u"WellBabyTag")
        return frmAdmitPatient::state().WellBabyTag;
    if (name == u"information") {
        // The loader adds its lines at the end of the box, so the last three are taken and joined
        // by a bar. The blanks at the ends of the lines are kept, which is why the expected text
        // in kColumns has them.
        const QStringList lines =
            f->findChild<QPlainTextEdit*>(QStringLiteral("txtInformation"))->toPlainText().split(QLatin1Char('\n'));
        return lines.mid(lines.size() - 3).join(u'|');
    }
    // "optNBB_1.toolTip" splits into the object optNBB_1 and the part toolTip; a name without a
    // point leaves the part empty, which asks for the control's own content.
    const QString object = name.section(u'.', 0, 0);
    const QString part = name.section(u'.', 1);
    // Contacts are looked for before the general search, since their parts come from the control's
    // getters and not from a widget property.
    if (auto* c = f->findChild<ctlContact*>(object)) {
        if (part == u"name")
            return c->ContactName();
        if (part == u"address")
            return c->Address();
        if (part == u"tel")
            return c->Tel();
        if (part == u"occupation")
            return c->Occupation();
        if (part == u"employer")
            return c->Employer();
        // Any part not named above ends here, not just "relation"; a misspelled part would give
        // the relationship.
        return c->Relationship();
    }
    // The search goes through all levels of the form, so a control is found inside whatever frame
    // or tab it sits in.
    QWidget* w = f->findChild<QWidget*>(object);
    if (!w) { // an option group
        for (QRadioButton* o : f->findChildren<QRadioButton*>())
            if (o->objectName().startsWith(object + QLatin1Char('_')) && o->isChecked())
                return o->objectName();
        return QStringLiteral("<none>");
    }
    if (part == u"toolTip")
        return w->toolTip();
    // The cast is not checked: a ".title" probe has to name a group box.
    if (part == u"title")
        return static_cast<QGroupBox*>(w)->title();
    // isEnabled() is also false when a parent is disabled, so this tells whether the clerk can
    // really use the control.
    if (part == u"enabled")
        return w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    // isVisibleTo(f) asks whether the control would be seen if the form were shown. isVisible()
    // would be false for all controls while the form itself is not on the screen.
    if (part == u"visible")
        return w->isVisibleTo(f) ? QStringLiteral("visible") : QStringLiteral("hidden");
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // Handles check boxes only. A push button matches none of these casts and ends as "<?>", so a
    // test that reads a button's caption has to do it itself.
    if (auto* b = qobject_cast<QCheckBox*>(w))
        return checked(b);
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* t = qobject_cast<QTimeEdit*>(w))
        return t->time().toString(QStringLiteral("HH:mm:ss"));
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date().toString(QStringLiteral("MM/dd/yyyy"));
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    // A kind of control the probe does not know. No expected value uses this text, so such a probe
    // fails instead of passing unnoticed.
    return QStringLiteral("<?>");
}

// What the round trip found: the stored rows before and after a save that changed nothing, the boxes
// of that save and what the reopened form showed.
struct RoundTrip {
    // Keyed as storedRows() makes them, by table code and lower-case column, so the three
    // snapshots can be compared entry by entry.
    QMap<QString, QString> before;
    QMap<QString, QString> after;
    QStringList secondBoxes; // the boxes of a second save, which has nothing left to change at all
    QMap<QString, QString> afterSecond;
    // By probe name, read after the first reopening and before the save.
    QMap<QString, QString> shown;
    // The form's AdmissionRowShown after loading; other tests here show that the save is refused
    // while it is false.
    bool rowShown = false;
    // What stopped the run, empty when it reached the end. The tests check it first, because after
    // a stop the later fields are not filled.
    QString failure;
};

// The whole log as text, or an empty one when the file cannot be opened. A test that wants only
// the new entries notes the size beforehand and cuts the text there.
QString technicalLog()
{
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The round trip, run once by the first test that needs it; the rows of roundTrip then only look.
std::optional<RoundTrip> s_roundTrip;

} // namespace

// Each test gets a fresh database, a signed-in clerk and scripted message boxes. The usual path is
// admitted(), which makes a stay the form itself has saved; then setRow() or a change of the
// schema; then openEdit(), and probe() for what is shown. The rows of roundTrip are different:
// they share the one result kept in s_roundTrip.
class tst_admissionload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTripSaveChangesNothing();
    void roundTrip_data();
    void roundTrip();

    void newAdmissionLoadsNothing();
    void failedAdmissionQueryStopsTheLoad();
    void missingColumn_data();
    void missingColumn();
    void columnsChangedElsewhereBetweenOpenings();
    void missingRowsLeaveTheForm();
    void failedHistoryReadBlocksTheSave_data();
    void failedHistoryReadBlocksTheSave();
    void accounts_data();
    void accounts();
    void roomRate_data();
    void roomRate();
    void newbornAndNoBalanceBilling_data();
    void newbornAndNoBalanceBilling();
    void extrasOnTheForm_data();
    void extrasOnTheForm();
    void doctorNames_data();
    void doctorNames();
    void doctorNamesNotReadShowOneBox();
    void contactChangesInTheChangeText();
    void changesElsewhereShowAtTheNextOpening_data();
    void changesElsewhereShowAtTheNextOpening();
    void anOpeningReadsEachPartOnce_data();
    void anOpeningReadsEachPartOnce();
    void showUpdates();
    void showUpdatesFailure();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // A patient admitted to the room, saved once through the form (so that its rows hold what the
    // form writes). Returns the admission number.
    QString admitted(QString* hospNum = nullptr);
    // Closes the form that is open, seeds the doctors' roles and opens the stay for editing. Gives
    // null when the form does not open, so callers check it.
    frmAdmitPatient* openEdit(const QString& hospNum, const QString& idNum);
    // Presses the save button with the password queued. Any answer to the question about the
    // changes has to be put into m_boxes before the call.
    void save();
    void closeForm();
    RoundTrip runRoundTrip();
    // A new admission's row of table ("P", "P2") given columns, opened for editing without a box:
    // what the probes show.
    QStringList shownAfterOpening(const QString& table, const QVariantMap& columns, const QStringList& probes);

    std::unique_ptr<TestDb> m_db;
    // Records the boxes the form would show and answers them from queues. Many tests check that it
    // stayed empty, so boxes from a preparing step must be cleared first.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer, because the form may delete itself, after a save for instance; it then turns
    // null instead of dangling.
    QPointer<frmAdmitPatient> m_form;
};

void tst_admissionload::initTestCase()
{
    initTestEnvironment();
}

void tst_admissionload::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Once the round trip has been run its data rows need no database, which saves building one
    // for each of them. m_db and m_boxes stay empty then, so roundTrip() must not use db() or the
    // form when s_roundTrip is set.
    if (s_roundTrip && qstrcmp(QTest::currentTestFunction(), "roundTrip") == 0)
        return; // the rows look at what the round trip found
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings kept by the platform outlive a test, so they are emptied before the form can read
    // them.
    QSettings().clear();
    seed::hospital(db());
    // View Patient Info too: the round trip's admission is confidential, and only a clerk who may see
    // him opens or saves it.
    seed::clerk(db(), QStringLiteral("1001"), kPassword, {.rights = "|1|3|8"});
    signIn(*m_db);
    // The program's shared user code is set by hand here from the user who has just signed in;
    // cleanup() resets the shared state again.
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    // Every code search answers that nothing was picked, so no search window can wait for a clerk
    // during a test.
    admission::setCodeSearcher(
        [](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> { return std::nullopt; });
    // The form's state is shared by all its instances, so what an earlier test left is dropped
    // before the first opening.
    frmAdmitPatient::resetState();

    // The codes the admission's boxes describe.
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.rate = 1200, .stationName = "NURSE STATION 2", .accommodationName = "WARD"});
    seed::company(db(), QStringLiteral("ACME"), QStringLiteral("ACME CORPORATION"));
    seed::company(db(), QStringLiteral("MAXICARE"), QStringLiteral("MAXICARE HEALTHCARE"));
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::patientClass(db(), QStringLiteral("PAY"), QStringLiteral("PAYING PATIENT"));
    // Makes DR001 to DR011, one for each doctor slot of the form. The number is padded to three
    // digits in the code but not in the name: doctor 7 is DR007 with the last name DOC7.
    for (int i = 1; i <= 11; ++i) {
        const QString id = QStringLiteral("DR%1").arg(i, 3, 10, QLatin1Char('0'));
        seed::doctor(db(), id, {.lastName = QStringLiteral("DOC%1").arg(i), .firstName = "ANA", .middleName = "MARIA"});
        // Licensed and accredited, so the save asks nothing about the doctors.
        const QDateTime nextYear = QDateTime::currentDateTime().addYears(1);
        // Dates a year from now rather than fixed ones, so the licences do not run out as time
        // passes.
        seed::doctorRecord(db(), id, {.prcExpires = nextYear, .phicExpires = nextYear});
    }
    // Each entry is one statement. The last one is spread over two literals that the compiler
    // joins, so it inserts all three relations at once.
    for (const char* sql :
         {"INSERT INTO Patient_Data.tbAdmPHICTable (PHICCode, PHICDescription) VALUES ('NN', 'NON-MEMBER')",
          "INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service) VALUES ('SC1', 'REGULAR')",
          "INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom) VALUES ('RF1', 'ST. LUKE`S')",
          "INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType) VALUES ('ST1', 'REGULAR STAY')",
          "INSERT INTO Build_File.tbCoPackage (PackageID, Package) VALUES ('PKG1', 'MATERNITY PACKAGE')",
          "INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm) VALUES ('TEL', 'BY TELEPHONE')",
          "INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('LS', 'LOW SALT')",
          "INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES ('ELE', 'ELECTIVE')",
          // The relation lists' texts.
          "INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES ('BRO', 'BROTHER'), "
          "('SIS', 'SISTER'), ('FAT', 'FATHER')"})
        db::exec(db(), QString::fromLatin1(sql));
}

void tst_admissionload::cleanup()
{
    // The form goes first, while the database and the scripted boxes it works with still exist;
    // they are released last.
    closeForm();
    admission::setCodeSearcher({});
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// Unloads the current form, if there is one, and waits for its deletion.
void tst_admissionload::closeForm()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // A deletion by deleteLater() waits for the event loop, which does not run between two steps
    // of a test. Sending these events here destroys the old form now, before the next one is
    // opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmAdmitPatient* tst_admissionload::openEdit(const QString& hospNum, const QString& idNum)
{
    closeForm();
    // The first two attending doctors were entered as attending doctors (the form loads their roles,
    // which the validation asks for).
    seed::attendingRoles(db(), idNum);
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    // The timer's step is called by hand, so the test does not wait for it. Tests that call
    // frmAdmitPatient::open() directly leave this step out, as well as the seeding of the roles.
    if (m_form)
        m_form->Timer1_Timer();
    return m_form;
}

void tst_admissionload::save()
{
    // Queued before the press, because the password is asked for while the button's handler runs.
    m_boxes->boxes.passwords.push_back(kPassword);
    // A failed QVERIFY leaves only this helper. The test is marked as failed, but the caller goes
    // on with its next line.
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0")));
    // Destroys a form that closed itself after the save, which also turns m_form to null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Seeds a patient and an admission, opens the stay and saves it once. Without that first save the
// seeded rows would differ from what the form writes, and each later save would list those
// differences as changes. Gives an empty number when the form did not open or the save did not end
// with the saved message, so callers check isEmpty().
QString tst_admissionload::admitted(QString* hospNum)
{
    const QString h = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    const QString i = seed::admit(db(), h, kRoom, {.admType = QStringLiteral("O")});
    if (hospNum)
        *hospNum = h;
    if (!openEdit(h, i))
        return {};
    m_boxes->boxes.answers = {ui::Answer::Yes}; // the change text of the seeded rows
    save();
    const bool settled = m_boxes->boxes.texts().endsWith(Saved);
    // The boxes and answers of this first save are dropped, so the calling test sees only those of
    // its own steps.
    m_boxes->boxes.shown.clear();
    m_boxes->boxes.answers.clear();
    closeForm();
    return settled ? i : QString();
}

// ---------------------------------------------------------------- the round trip

RoundTrip tst_admissionload::runRoundTrip()
{
    RoundTrip out;
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    if (idNum.isEmpty()) {
        out.failure = QStringLiteral("the first save did not go through");
        return out;
    }
    // The stored admission, as full as it gets. The patient's own record agrees with it where the
    // form shows both in one box (the plan and account, the PhilHealth number, the senior-citizen
    // tag, the patient class).
    db::exec(db(),
             QStringLiteral("UPDATE Patient_Data.tbMaster SET HospPlan = 'C', AccountNum = 'ACME', SSSGSISNum = "
                            "'19-000000001-1', SeniorCitizen = '1', PatientType = 'PAY' WHERE HospNum = ?"),
             {hospNum});
    // These values have to match the shown texts of kColumns. The stored room rate of 1500 differs
    // from the room's present 1200 on purpose: the caption must show the stored one and its tool
    // tip the present one.
    setRow(db(), QStringLiteral("P"), idNum,
           {{"AccountNum", "ACME"},
            {"AccountNumII", "ACME"},
            {"HospPlan", "C"},
            {"Used_PHICMemberNumber", "19-000000001-1"},
            {"MedicareType", "NN"},
            {"AdmDate", db::toDb(QDateTime(QDate(2026, 12, 1), QTime(9, 5, 30)))},
            {"ServiceClassID", "SC1"},
            {"ServiceID", "MED"},
            {"ReferredFrom", "RF1"},
            {"RoomRate", 1500},
            {"room-in", 1},
            {"WithAdmissionKit", 1},
            {"isOutborn", 1},
            {"isWellBaby", 1},
            {"isCaesarianDelivery", 0},
            {"MotherIDNum", "00026100"},
            {"WithTransferFee", 1},
            {"isPHIC", 1},
            {"SocialClass", "B"},
            {"PrincipalCardHolderName", "REYES, JOSE"},
            {"PrincipalCardHolderNumber", "PC-1"},
            {"cardnum", "CARD-9"},
            {"HMONum", "HMO-7"},
            {"StayTypeID", "ST1"},
            {"AdmLocation", "H"},
            {"ReasonReferredBy", "FOR DIALYSIS"},
            {"AdmittingDr", "DR006"},
            {"AttendingDr1", "DR001"},
            {"AttendingDr2", "DR002"},
            {"AttendingDr3", "DR003"},
            {"AttendingDr4", "DR004"},
            {"AttendingDr5", "DR005"},
            {"ReferringDr", "DR007"},
            {"ReferringDr2", "DR008"},
            {"ReferringDr3", "DR009"},
            {"ReferringDr4", "DR010"},
            {"ReferringDr5", "DR011"},
            {"OPDIDNum", "OPD-2026-1"},
            {"IsNobalanceBilling", 1},
            {"isNobalanceBillingSetBy", "1002"},
            {"isNobalanceBillingSetOn", "12/1/2026 9:10:00 AM"},
            {"AdmittingClerk", "1002"},
            {"UserID", "1003"},
            {"RegistrationDuration", 95},
            {"PreviousConfinements", "2024, ST. LUKE`S, 15000"},
            {"EditDate", db::toDb(QDateTime(QDate(2026, 12, 2), QTime(8, 0)))},
            {"EditBy", "1002"},
            {"Version", "0.9.0"},
            {"SMSnotification", "1004"},
            {"WithWatcher", 1},
            {"WatcherRate", 350},
            {"BillingDate", db::toDb(QDateTime(QDate(2026, 12, 10), QTime(7, 0)))},
            {"AdmDiagnosis", "PNEUMONIA"},
            {"Guarantor", "DELA CRUZ, PAOLO"},
            {"PatientType", "X"}});
    // OkeyPH is the reverse of its check box: stored as 1 it leaves chkPrescribed unchecked. The
    // department flags alternate between 0 and 1, so a save that set them all alike would be
    // noticed.
    setRow(db(), QStringLiteral("P2"), idNum,
           {{"VIP", 1},
            {"Confidential", 1},
            {"WithDrOrder", 1},
            {"Remarks", "PAYS BY CHECK"},
            {"PackageID", "PKG1"},
            {"NoticeOfAdmID", "TEL"},
            {"SeniorCitizen", 1},
            {"Transient", 1},
            {"DTR", 1},
            {"OkeyPH", 1},
            {"Transfered", 1},
            {"HowAdmitted", "W"},
            {"PAD", 1},
            {"DietID", "LS"},
            {"DietRemarks", "NO SALT"},
            {"AdmissionTypeID", "ELE"},
            {"PatientClass", "PAY"},
            {"PatientType", "2"},
            {"CreditLine", 0},
            {"AskCashBasis", 1},
            {"OkeyLAb", 0},
            {"OkeyRTS", 1},
            {"OkeyXray", 0},
            {"OkeyUltra", 1},
            {"OkeyCT", 0},
            {"OkeyPT", 1},
            {"OkeyNU", 0},
            {"OkeyAU", 1},
            {"OkeyHs", 0}});
    // Guarantor, other guarantor and informant get different people, so a loader that mixed up the
    // three contacts would show.
    setRow(db(), QStringLiteral("G"), idNum,
           {{"GuarantorName", "DELA CRUZ, PAOLO"},
            {"GuarantorAddress", "12 O`DONNELL ST."},
            {"GuarantorTelNum", "0917-555"},
            {"GuarantorOccupation", "DRIVER"},
            {"GuarantorEmployer", "ACME"},
            {"GuarantorRelation", "BROTHER"}});
    setRow(db(), QStringLiteral("GO"), idNum,
           {{"GuarantorName", "SANTOS, LIZA"},
            {"GuarantorAddress", "4 MABINI ST."},
            {"GuarantorTelNum", "0918-555"},
            {"GuarantorOccupation", "NURSE"},
            {"GuarantorEmployer", "CITY HOSPITAL"},
            {"GuarantorRelation", "SISTER"}});
    setRow(db(), QStringLiteral("I"), idNum,
           {{"InformantName", "REYES, JOSE"},
            {"InformantAddress", "1 LUNA ST."},
            {"InformantTelNum", "0919-555"},
            {"InformantOccupation", "FARMER"},
            {"InformantRelation", "FATHER"}});
    // Taken after the last direct change and before the form opens, so whatever differs later was
    // written by the form.
    out.before = storedRows(db(), idNum);

    if (!openEdit(hospNum, idNum)) {
        out.failure = QStringLiteral("the form did not open");
        return out;
    }
    // Read before the save, while the state still belongs to this opening.
    out.rowShown = frmAdmitPatient::state().AdmissionRowShown;
    // A box during loading means a step failed or asked something; what was shown and saved after
    // that would prove nothing.
    if (!m_boxes->boxes.shown.empty()) {
        out.failure = QStringLiteral("boxes while loading: ") + m_boxes->boxes.texts().join(u'|');
        return out;
    }
    // The controls are read now, because the form may be gone once the save has gone through.
    // Columns without a probe are skipped.
    for (const Column& c : kColumns)
        if (*c.probe)
            out.shown.insert(QString::fromLatin1(c.probe), probe(m_form, QString::fromLatin1(c.probe)));
    // The patient's record may have lines of its own (the master record's writer's rules); the
    // admission's rows are compared column by column.
    m_boxes->boxes.answers = {ui::Answer::Yes};
    save();
    // The last box must say that it was saved. With no box at all value() gives an empty text,
    // which also counts as a failure.
    if (m_boxes->boxes.texts().value(m_boxes->boxes.shown.size() - 1) != Saved) {
        out.failure = QStringLiteral("the save did not go through: ") + m_boxes->boxes.texts().join(u'|');
        return out;
    }
    out.after = storedRows(db(), idNum);
    // Emptied so that secondBoxes holds the second save's boxes alone.
    m_boxes->boxes.shown.clear();
    m_boxes->boxes.answers.clear();
    if (!openEdit(hospNum, idNum)) {
        out.failure = QStringLiteral("the form did not open again");
        return out;
    }
    // No answer is queued this time, since a save without changes is expected to ask nothing.
    save();
    out.secondBoxes = m_boxes->boxes.texts();
    out.afterSecond = storedRows(db(), idNum);
    return out;
}

void tst_admissionload::roundTripSaveChangesNothing()
{
    // Whichever of the two tests runs first makes the round trip, so each can also be run alone.
    if (!s_roundTrip)
        s_roundTrip = runRoundTrip();
    const RoundTrip& r = *s_roundTrip;
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY(r.rowShown);
    // Every column of the five rows, the edit stamp aside, through the first save and the second.
    for (auto it = r.before.cbegin(); it != r.before.cend(); ++it) {
        // The save stamps these two, so they are left out here; the editor's code is checked
        // below.
        if (it.key() == u"P.editdate" || it.key() == u"P.editby")
            continue;
        // Both saves are compared with the original, not with each other, and the message shows
        // all three values, so a column that changes at the second save alone is found as well.
        QVERIFY2(r.after.value(it.key()) == it.value() && r.afterSecond.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" became ") +
                            r.after.value(it.key()) + QStringLiteral(", then ") + r.afterSecond.value(it.key())));
    }
    // The stored editor 1002 has become 1001, the clerk who signed in: proof that the first save
    // really wrote the row.
    QCOMPARE(r.after.value(QStringLiteral("P.editby")), QStringLiteral("1001"));
    // The second save has no change line at all, so no question: only the word that it was saved.
    QVERIFY2(r.secondBoxes == QStringList{Saved}, qPrintable(r.secondBoxes.join(u'|')));
}

void tst_admissionload::roundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("kept");
    for (const Column& c : kColumns) {
        // Joined as "P.RoomID", the form roundTrip() takes apart again.
        const QString column = QString::fromLatin1(c.table) + QLatin1Char('.') + QString::fromLatin1(c.column);
        // The probe is part of the row's name because a column may have several: "P.RoomID in
        // txtRoom_0" and "P.RoomID in txtRoom_1" stay apart.
        QTest::addRow("%s%s%s", qPrintable(column), *c.probe ? " in " : "", c.probe)
            << column << QString::fromLatin1(c.probe) << QString::fromLatin1(c.shown) << c.kept;
    }
}

// The column comes back as stored after a save that changed nothing, and the reopened form shows it.
void tst_admissionload::roundTrip()
{
    QFETCH(QString, column);
    QFETCH(QString, probe);
    QFETCH(QString, shown);
    QFETCH(bool, kept);
    // Reached with no result when this test is run alone. init() has then built a database, as it
    // skips that only when the result is already there.
    if (!s_roundTrip)
        s_roundTrip = runRoundTrip();
    const RoundTrip& r = *s_roundTrip;
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    // Only the column is lowered, as in storedRows(); the table code keeps its capitals, so
    // "P2.DietID" becomes "P2.dietid".
    const QString key = column.section(u'.', 0, 0) + QLatin1Char('.') + column.section(u'.', 1).toLower();
    // Catches a misspelled column in kColumns. Without this, both lookups would give an empty text
    // and compare as equal.
    QVERIFY2(r.before.contains(key), qPrintable(key + QStringLiteral(" is not a stored column")));
    // A Null that stays Null would show little, so each listed column must hold a value. The
    // discharge date is the exception: this patient is still confined.
    QVERIFY2(r.before.value(key) != u"<null>" || key == u"P.dcrdate", "the column is given a value");
    if (kept)
        QCOMPARE(r.after.value(key), r.before.value(key));
    // A column the form does not show is checked for its stored value alone.
    if (!probe.isEmpty())
        QCOMPARE(r.shown.value(probe), shown);
}

// ---------------------------------------------------------------- loading

// A new admission reads no stored row, even one under the number its box shows.
void tst_admissionload::newAdmissionLoadsNothing()
{
    const QString hospNum = seed::patient(db());
    m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(hospNum));
    QVERIFY(m_form);
    QCOMPARE(m_form->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(), QStringLiteral("NEW"));
    // Stored after the opening and under the very text of the number box, so a loader that went by
    // the box alone would find a row and show it.
    seed::admit(db(), hospNum, {}, {.idNum = QStringLiteral("NEW")});
    setRow(db(), QStringLiteral("P2"), QStringLiteral("NEW"), {{"VIP", 1}});
    // Kept to compare with: after both loaders have run, the status must be what it was before
    // them.
    const QString status = probe(m_form, QStringLiteral("txtAdmStatus"));
    m_form->LoadtbPatient();
    m_form->LoadTBPatient2();
    QCOMPARE(probe(m_form, QStringLiteral("txtAdmStatus")), status);
    QCOMPARE(probe(m_form, QStringLiteral("chkVIP")), QStringLiteral("unchecked"));
    QVERIFY(m_boxes->boxes.shown.empty());
}

// A failed admission query: one box, no other step of the loader, the stay not shown and not saved.
// At the opening the form's first read of the admission fails (LoadData's step); the loader alone
// stops the same way when its own query fails.
void tst_admissionload::failedAdmissionQueryStopsTheLoad()
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    setRow(db(), QStringLiteral("G"), idNum, {{"GuarantorName", "DELA CRUZ, PAOLO"}});
    // Makes the queries on the admission table fail by renaming it, and brings it back. Everything
    // outside the step under test needs the table in place, so the two calls stand close around
    // that step.
    const auto away = [&](bool gone) {
        db::exec(db(), gone ? QStringLiteral("ALTER TABLE Patient_Data.tbPatient RENAME TO tbPatientAway")
                            : QStringLiteral("ALTER TABLE Patient_Data.tbPatientAway RENAME TO tbPatient"));
    };

    // The opening.
    frmAdmitPatient::state().AdmissionRowShown = true; // as an earlier opening left it
    away(true);
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    // Brought back before the checks, so that the refusal of the save below comes from the form's
    // state and not from the missing table.
    away(false);
    QVERIFY(m_form);
    QVERIFY2(m_boxes->boxes.shown.size() == 1, qPrintable(m_boxes->boxes.texts().join(u'|')));
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Application Error"));
    // The true set by hand above has to be cleared by the failed opening; left standing, it would
    // let the save write empty boxes over the stay.
    QVERIFY(!frmAdmitPatient::state().AdmissionRowShown);
    // The guarantor is stored and his own table can be read, so an empty box shows that the
    // contacts' step did not run.
    QCOMPARE(probe(m_form, QStringLiteral("ctlContactG.name")), QString());
    m_boxes->boxes.shown.clear();
    save();
    QVERIFY(m_boxes->boxes.texts().value(0).contains(u"is not shown on the form"));
    // The refused save has not put the form's empty name over the stored guarantor.
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT GuarantorName FROM Patient_Data.tbPatientGuarantor WHERE IDNum = ?"),
                        {idNum})
                 .toString(),
             QStringLiteral("DELA CRUZ, PAOLO"));

    // The loader alone, on a form that showed the stay.
    QVERIFY(openEdit(hospNum, idNum));
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
    // Emptied by hand, so that if the contacts' step ran after the failed query the name would
    // come back.
    m_form->findChild<ctlContact*>(QStringLiteral("ctlContactG"))->ContactName(QString());
    m_boxes->boxes.shown.clear();
    away(true);
    m_form->LoadtbPatient();
    away(false);
    QVERIFY2(m_boxes->boxes.shown.size() == 1, qPrintable(m_boxes->boxes.texts().join(u'|')));
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Application Error"));
    QVERIFY(m_boxes->boxes.shown.front().text.contains(u"in Quorvande.frmAdmitPatient.LoadtbPatient "));
    // The message names the failing step by a number. That number is part of the text expected
    // here, so renumbering the loader's steps means changing it in these tests too.
    QVERIFY(m_boxes->boxes.shown.front().text.contains(u"at line 102"));
    QVERIFY(!frmAdmitPatient::state().AdmissionRowShown);
    QCOMPARE(probe(m_form, QStringLiteral("ctlContactG.name")), QString()); // no step after the query ran
}

// A column the table lacks fails its own step only (a box naming its line); the form then does not
// show the whole stay, so the save refuses. PreviousConfinements is added instead.
void tst_admissionload::missingColumn_data()
{
    QTest::addColumn<QString>("column");
    // The number of the loader's step that reads the column, as the box names it.
    QTest::addColumn<int>("line"); // 0: no box
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("savable");
    // The plan stays as the master record's loader chose it ("Others"): no plan is picked by a failure.
    QTest::newRow("HospPlan") << "HospPlan" << 132 << "optHospPlan"
                              << "optHospPlan_3" << false;
    QTest::newRow("EditBy") << "EditBy" << 342 << "lblEditBy"
                            << "last edit by" << false;
    QTest::newRow("ReasonReferredBy") << "ReasonReferredBy" << 280 << "txtPersonal_10"
                                      << "" << false;
    // This column is treated differently: the loader adds it to the table and goes on, so there is
    // no box and the stay may be saved.
    QTest::newRow("PreviousConfinements: added") << "PreviousConfinements" << 0 << "txtPreviousConfinements"
                                                 << "" << true;
}

void tst_admissionload::missingColumn()
{
    QFETCH(QString, column);
    QFETCH(int, line);
    QFETCH(QString, probe);
    QFETCH(QString, shown);
    QFETCH(bool, savable);
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    // The patient's plan is O and the admission's C. If the plan's step fails the form stays at
    // the patient's option, optHospPlan_3; optHospPlan_1 would mean the admission's plan was read
    // after all.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET HospPlan = 'O' WHERE HospNum = ?"), {hospNum});
    setRow(db(), QStringLiteral("P"), idNum, {{"HospPlan", "C"}});
    // Dropped after the first save, which still needs the whole table.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient DROP COLUMN ") + column);
    QVERIFY(openEdit(hospNum, idNum));
    const QStringList boxes = m_boxes->boxes.texts();
    if (line == 0) {
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'|')));
        // The loader has put the column back and written so in the log, without a box for the
        // clerk.
        QVERIFY(db::columnExists(db(), QStringLiteral("Patient_Data.tbPatient"), column));
        QVERIFY(technicalLog().contains(QStringLiteral("Cannot Read ") + column + QStringLiteral(". , adding field")));
    } else {
        // One box and not more: the steps after the failed one went on without trouble.
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.front().contains(QStringLiteral("LoadtbPatient at line %1").arg(line)) ||
                     boxes.front().contains(QStringLiteral("at line %1").arg(line)),
                 qPrintable(boxes.front()));
    }
    // The test's own variable probe hides the function of that name, hence the leading colons.
    QCOMPARE(::probe(m_form, probe), shown);
    QCOMPARE(frmAdmitPatient::state().AdmissionRowShown, savable);
}

// Another workstation changes the admission row's columns between two openings of the same stay
// (the program reads the row again with the statement, and the column positions, of the first): a
// column dropped fails its step at the second opening instead of showing a neighbour's value; one
// added after it leaves every other box as it was.
void tst_admissionload::columnsChangedElsewhereBetweenOpenings()
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    setRow(db(), QStringLiteral("P"), idNum, {{"ReasonReferredBy", "FAMILY DOCTOR"}});
    QVERIFY(openEdit(hospNum, idNum));
    QVERIFY2(m_boxes->boxes.texts().isEmpty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    const QString editLine = ::probe(m_form, QStringLiteral("lblEditBy"));
    const QString referred = ::probe(m_form, QStringLiteral("txtPersonal_10"));
    // Makes sure there is a text to lose; were it empty from the start, the comparisons further
    // down would pass without showing anything.
    QVERIFY(!referred.isEmpty());
    // A second connection to the same database, so the form's own connection does not make the
    // change itself.
    const auto other = m_db->openAnother();
    // The added column must not disturb the second opening: both texts kept from the first one are
    // compared again and no box may appear.
    db::exec(other->database(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient") +
                                    db::Dialect(other->database()).addColumn() +
                                    QStringLiteral("QvAddedElsewhere VARCHAR(10)"));
    QVERIFY(openEdit(hospNum, idNum));
    QVERIFY2(m_boxes->boxes.texts().isEmpty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QCOMPARE(::probe(m_form, QStringLiteral("lblEditBy")), editLine);
    QCOMPARE(::probe(m_form, QStringLiteral("txtPersonal_10")), referred);
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
    // Dropping a column moves the ones behind it up by one place. A loader that still went by the
    // old positions would show a neighbour's value here.
    db::exec(other->database(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient DROP COLUMN ReasonReferredBy"));
    QVERIFY(openEdit(hospNum, idNum));
    const QStringList boxes = m_boxes->boxes.texts();
    QCOMPARE(boxes.size(), 1);
    // The same step number as in missingColumn for this column, so a column lost between openings
    // is handled like one that was missing from the start.
    QVERIFY2(boxes.front().contains(QStringLiteral("at line 280")), qPrintable(boxes.front()));
    QCOMPARE(::probe(m_form, QStringLiteral("txtPersonal_10")), QString());
    // The edit line is read correctly although the table has lost a column.
    QCOMPARE(::probe(m_form, QStringLiteral("lblEditBy")), editLine);
    QVERIFY(!frmAdmitPatient::state().AdmissionRowShown);
}

void tst_admissionload::failedHistoryReadBlocksTheSave_data()
{
    QTest::addColumn<QString>("alter");
    // One column is dropped in each row, so the table can still be found but the read of its
    // columns fails.
    QTest::newRow("the history's header") << "ALTER TABLE Patient_Data.tbPatientHistory DROP COLUMN AdmDiagnosis";
    QTest::newRow("the vital signs") << "ALTER TABLE Station.tbNurseVitalSigns DROP COLUMN Temperature";
}

// The history or the vital signs not read: the load says so, and Save refuses the edit instead of
// writing the form's empty boxes over what is stored.
void tst_admissionload::failedHistoryReadBlocksTheSave()
{
    QFETCH(QString, alter);
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    // Changed after the first save, which reads and writes the history itself.
    db::exec(db(), alter);
    QVERIFY(openEdit(hospNum, idNum));
    const QStringList boxes = m_boxes->boxes.texts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().contains(QStringLiteral("Load_PatientHistory")), qPrintable(boxes.front()));
    // The admission row itself could be read, yet the stay counts as not shown, because a part the
    // save would write is missing.
    QVERIFY(!frmAdmitPatient::state().AdmissionRowShown);
    m_boxes->boxes.shown.clear();
    // Pressed directly and not through save(), so no password is queued: the refusal is expected
    // to be the one and only box.
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0")));
    QCOMPARE(m_boxes->boxes.texts().size(), 1);
    QVERIFY(m_boxes->boxes.texts().front().endsWith(QStringLiteral("Nothing was saved.")));
}

// An admission without an extras row or contact rows leaves those boxes as they were, and is saved.
void tst_admissionload::missingRowsLeaveTheForm()
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    // The admission row stays; the extras and the three contacts are removed, as for a stay stored
    // without them.
    for (const char* code : {"P2", "G", "GO", "I"})
        db::exec(db(), QStringLiteral("DELETE FROM ") + tableOf(code) + QStringLiteral(" WHERE IDNum = ?"), {idNum});
    QVERIFY(openEdit(hospNum, idNum));
    QVERIFY(m_boxes->boxes.shown.empty());
    QCOMPARE(probe(m_form, QStringLiteral("chkPrescribed")), QStringLiteral("unchecked")); // as designed
    QCOMPARE(probe(m_form, QStringLiteral("ctlContactG.name")), QString());
    // A missing row is not a failed read: the stay counts as shown and may be saved.
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
    // The save makes them again: the extras with the department flags, the contacts empty.
    m_boxes->boxes.answers = {ui::Answer::Yes};
    save();
    QCOMPARE(m_boxes->boxes.texts().last(), Saved);
    // A missing extras row is compared as empty values, so the change text lists the department
    // flags as going from nothing to 1.
    QVERIFY(m_boxes->boxes.texts().first().contains(u"OkeyLAb from `` to `1`"));
    // One row in each table: the save inserted what was missing.
    for (const char* code : {"P2", "G", "GO", "I"})
        QCOMPARE(db::scalar(
                     db(), QStringLiteral("SELECT COUNT(*) FROM ") + tableOf(code) + QStringLiteral(" WHERE IDNum = ?"),
                     {idNum})
                     .toInt(),
                 1);
}

// The plan is chosen before the first account is filled, so a plan that differs from the patient's
// keeps the admission's account, on the form and through the save.
void tst_admissionload::accounts_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("account"); // "@self": the hospital number
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("newInsuranceRule");
    QTest::addColumn<QStringList>("boxes"); // txtAccount(0), (1), txtAccountII(0), (1)
    // Under the newer rule a company plan leaves the second account's boxes empty, although ACME
    // is stored in both columns.
    QTest::newRow("company plan") << "C"
                                  << "ACME"
                                  << "ACME" << true << QStringList{"ACME", "ACME CORPORATION", "", ""};
    // An account equal to the patient's hospital number means that he pays himself, described as
    // PERSONAL and not looked up among the companies.
    QTest::newRow("self-pay: PERSONAL") << "P"
                                        << "@self"
                                        << "" << true << QStringList{"@self", "PERSONAL", "", ""};
    // An insurance plan shows both accounts: the patient's own as the first and the company as the
    // second.
    QTest::newRow("insurance, second account")
        << "I"
        << "@self"
        << "MAXICARE" << true << QStringList{"@self", "PERSONAL", "MAXICARE", "MAXICARE HEALTHCARE"};
    QTest::newRow("insurance, own second account")
        << "I"
        << "@self"
        << "@self" << true << QStringList{"@self", "PERSONAL", "@self", "PERSONAL"};
    // With the newer rule off, the second account is shown and described for a company plan too.
    QTest::newRow("older rule: second account looked up")
        << "C"
        << "ACME"
        << "MAXICARE" << false << QStringList{"ACME", "ACME CORPORATION", "MAXICARE", "MAXICARE HEALTHCARE"};
}

void tst_admissionload::accounts()
{
    QFETCH(QString, plan);
    QFETCH(QString, account);
    QFETCH(QString, second);
    QFETCH(bool, newInsuranceRule);
    QFETCH(QStringList, boxes);
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    // The hospital number is known only once the patient is seeded, so the data rows hold "@self"
    // and it is replaced here, in what is stored as well as in what is expected.
    const auto self = [&](QString s) { return s == u"@self" ? hospNum : s; };
    // The patient's own plan is another (its loader chose it before).
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET HospPlan = 'O' WHERE HospNum = ?"), {hospNum});
    setRow(db(), QStringLiteral("P"), idNum,
           {{"HospPlan", plan}, {"AccountNum", self(account)}, {"AccountNumII", self(second)}});
    QVERIFY(openEdit(hospNum, idNum));
    // The plan options' handler switches the newer rule on; the setting as the account step meets it counts.
    modAdmitPatient::isAllowNewInsuranceHMOcondition = newInsuranceRule;
    m_form->LoadtbPatient();
    QStringList shown;
    for (const char* box : {"txtAccount_0", "txtAccount_1", "txtAccountII_0", "txtAccountII_1"})
        shown << probe(m_form, QString::fromLatin1(box));
    // QFETCH gave the test its own copy of the list, so it may be changed in place.
    for (QString& b : boxes)
        b = self(b);
    QCOMPARE(shown, boxes);
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
    // The save keeps the admission's account.
    m_boxes->boxes.answers = {ui::Answer::Yes};
    save();
    QCOMPARE(m_boxes->boxes.texts().last(), Saved);
    // The patient's record has another plan; the stored account must still be the admission's.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                 .toString(),
             self(account));
}

void tst_admissionload::roomRate_data()
{
    // An empty QVariant is stored as Null, meaning a stay without a rate of its own.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("bedKind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("applied");
    // The room's rate now is 1000, the hospital's additional rate 1.5.
    QTest::newRow("stored rate, additional bed") << QVariant(1500) << "A"
                                                 << "1500"
                                                 << "0";
    // Without a stored rate the room's is used: 1000 x 1.5 = 1500 for the additional bed, and the
    // 1500 is also kept as the applied rate.
    QTest::newRow("no stored rate, additional bed") << QVariant() << "A"
                                                    << "1500"
                                                    << "1500";
    // A regular bed takes the room's 1000 without the factor, and the applied rate stays 0.
    QTest::newRow("no stored rate, regular bed") << QVariant() << "R"
                                                 << "1000"
                                                 << "0";
}

void tst_admissionload::roomRate()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, bedKind);
    QFETCH(QString, caption);
    QFETCH(QString, applied);
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    // Changed after the first save, so the room's present rate differs from the 1200 at which the
    // patient was admitted.
    db::exec(db(),
             QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomRate = 1000, OriginalRate = 1000 WHERE RoomID = ?"),
             {kRoom});
    setRow(db(), QStringLiteral("P"), idNum, {{"RoomRate", stored}, {"BedKind", bedKind}});
    // Shared by the whole program and set before the opening, because the rate is worked out while
    // the stay is loaded.
    modAdmitPatient::AdditionalRate = 1.5;
    // Starts from zero, so an expected 0 means that this opening has applied nothing.
    frmAdmitPatient::state().AppliedRoomRate = Money();
    QVERIFY(openEdit(hospNum, idNum));
    QCOMPARE(probe(m_form, QStringLiteral("lblRoomRate")), caption);
    // The tool tip and the state hold the room's present rate in all three cases, whatever the
    // caption shows.
    QCOMPARE(probe(m_form, QStringLiteral("lblRoomRate.toolTip")), QStringLiteral("1000"));
    QCOMPARE(frmAdmitPatient::state().CurrentRoomRate.toPlainText(), QStringLiteral("1000"));
    QCOMPARE(frmAdmitPatient::state().AppliedRoomRate.toPlainText(), applied);
    QCOMPARE(probe(m_form, QStringLiteral("optAdditionalBed")),
             bedKind == u"A" ? QStringLiteral("optAdditionalBed_1") : QStringLiteral("optAdditionalBed_0"));
}

void tst_admissionload::newbornAndNoBalanceBilling_data()
{
    QTest::addColumn<QVariantMap>("columns");
    QTest::addColumn<QStringList>("probes");
    QTest::addColumn<QStringList>("shown");
    // A stored 0 is an answer, not a blank: it picks the second option, sets the tag to N and
    // locks both options.
    QTest::newRow("sick baby") << QVariantMap{{"isWellBaby", 0}}
                               << QStringList{"optWellBaby", "optWellBaby_0.enabled", "optWellBaby_1.enabled",
                                              "WellBabyTag"}
                               << QStringList{"optWellBaby_1", "disabled", "disabled", "N"};
    // Null leaves both options unchosen and the tag empty, which keeps "not answered" apart from
    // "no".
    QTest::newRow("no well-baby answer") << QVariantMap{{"isWellBaby", QVariant()}}
                                         << QStringList{"optWellBaby", "WellBabyTag"} << QStringList{"<none>", ""};
    QTest::newRow("discharged") << QVariantMap{{"DcrDate", db::toDb(QDateTime(QDate(2026, 12, 4), QTime(10, 30)))}}
                                << QStringList{"txtAdmStatus", "txtAdmStatus.toolTip"}
                                << QStringList{"Discharged", "12/4/2026 10:30:00 AM"};
    // Without a setter the frame keeps its plain title, but the stored answer is still chosen.
    QTest::newRow("no balance billing without a setter")
        << QVariantMap{{"IsNobalanceBilling", 1}, {"isNobalanceBillingSetBy", QVariant()}}
        << QStringList{"optNBB", "fraNBB.title"} << QStringList{"optNBB_1", "No Balance Billing"};
    // A No that someone has set is shown with his code in the title; its date goes to the tool tip
    // of the chosen option, and the Yes option is locked.
    QTest::newRow("set before, answered No")
        << QVariantMap{{"IsNobalanceBilling", 0},
                       {"isNobalanceBillingSetBy", "1002"},
                       {"isNobalanceBillingSetOn", "12/1/2026"}}
        << QStringList{"optNBB", "optNBB_1.enabled", "fraNBB.title", "optNBB_0.toolTip"}
        << QStringList{"optNBB_0", "disabled", "NBB set by:1002", "set on 12/1/2026"};
    // A stay without a visit number offers the button; the round trip, whose stay has one, expects
    // it hidden.
    QTest::newRow("no visit: Detect OPD offered")
        << QVariantMap{{"OPDIDNum", QVariant()}} << QStringList{"cmdDetectOPD.visible"} << QStringList{"visible"};
}

// The common body of the two data-driven tests below. A failure on the way comes back as a single
// text in angle brackets, so the caller's QCOMPARE fails and prints the reason. Boxes shown while
// loading count as such a failure.
QStringList tst_admissionload::shownAfterOpening(const QString& table, const QVariantMap& columns,
                                                 const QStringList& probes)
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    if (idNum.isEmpty())
        return {QStringLiteral("<not admitted>")};
    setRow(db(), table, idNum, columns);
    if (!openEdit(hospNum, idNum))
        return {QStringLiteral("<form did not open>")};
    if (!m_boxes->boxes.shown.empty())
        return {QStringLiteral("<boxes: ") + m_boxes->boxes.texts().join(u'|') + QLatin1Char('>')};
    QStringList got;
    for (const QString& p : probes)
        got << probe(m_form, p);
    return got;
}

void tst_admissionload::newbornAndNoBalanceBilling()
{
    QFETCH(QVariantMap, columns);
    QFETCH(QStringList, probes);
    QFETCH(QStringList, shown);
    QCOMPARE(shownAfterOpening(QStringLiteral("P"), columns, probes), shown);
    // The tag as stored and the one on the form must agree after loading, for the rows without a
    // baby's answer as well.
    QCOMPARE(frmAdmitPatient::state().StoredWellBabyTag, frmAdmitPatient::state().WellBabyTag);
}

void tst_admissionload::extrasOnTheForm_data()
{
    QTest::addColumn<QVariantMap>("columns");
    QTest::addColumn<QStringList>("probes");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("OkeyPH true: no cash basis")
        << QVariantMap{{"OkeyPH", 1}} << QStringList{"chkPrescribed"} << QStringList{"unchecked"};
    // The check box means cash basis, the reverse of the column: a stored 1 unticks it, and an
    // empty value ticks it just as a 0 would not untick it.
    QTest::newRow("OkeyPH empty: cash basis")
        << QVariantMap{{"OkeyPH", QVariant()}} << QStringList{"chkPrescribed"} << QStringList{"checked"};
    // The stored letters are compared with their case, so a small "s" chooses no option and raises
    // no box.
    QTest::newRow("how admitted in lower case: none")
        << QVariantMap{{"HowAdmitted", "s"}} << QStringList{"optHowAdmitted"} << QStringList{"<none>"};
    QTest::newRow("patient type 2 as text")
        << QVariantMap{{"PatientType", "2"}} << QStringList{"optPxType"} << QStringList{"optPxType_1"};
    // The fields about where the patient came from can be used only for a transferred patient, the
    // search button beside them included.
    QTest::newRow("not transferred") << QVariantMap{{"Transfered", 0}}
                                     << QStringList{"txtReferredFrom_0.enabled", "cmdSearch_15.enabled",
                                                    "txtPersonal_10.enabled"}
                                     << QStringList{"disabled", "disabled", "disabled"};
    QTest::newRow("senior citizen ticked")
        << QVariantMap{{"SeniorCitizen", 1}} << QStringList{"chkSeniorCitizen", "txtSeniorCitizenID.enabled"}
        << QStringList{"checked", "enabled"};
    // An empty code gives an empty description, with no box about a code that was not found.
    QTest::newRow("empty codes: empty descriptions")
        << QVariantMap{{"PackageID", ""}, {"NoticeOfAdmID", ""}, {"AdmissionTypeID", ""}}
        << QStringList{"txtPackage_1", "TxtNoticeOfAdm", "txtAdmissionType_1"} << QStringList{"", "", ""};
}

void tst_admissionload::extrasOnTheForm()
{
    QFETCH(QVariantMap, columns);
    QFETCH(QStringList, probes);
    QFETCH(QStringList, shown);
    QCOMPARE(shownAfterOpening(QStringLiteral("P2"), columns, probes), shown);
}

// Changing the other guarantor's name lists the column as the guarantor's would be.
// The admission's doctor columns in the slots' order (txtDoctor_0 .. txtDoctor_10).
const char* const kDoctorColumns[] = {"AttendingDr1", "AttendingDr2", "AttendingDr3", "AttendingDr4",
                                      "AttendingDr5", "AdmittingDr",  "ReferringDr",  "ReferringDr2",
                                      "ReferringDr3", "ReferringDr4", "ReferringDr5"};

// Each slot's doctor named as its own look-up names it (the admitting doctor with two blanks after the
// comma; a code not on file, a blank slot or a doctor without a middle name: no name), all in one read.
void tst_admissionload::doctorNames_data()
{
    QTest::addColumn<QStringList>("codes"); // the eleven slots
    QTest::addColumn<QStringList>("names"); // txtDoctor_11 .. txtDoctor_21
    QTest::addColumn<int>("reads");         // statements that read the doctors' table
    const QString a = QStringLiteral("DOC%1, ANA MARIA");
    // Each name must land in the slot of its own code although the slots between are blank or
    // unknown. One read serves the whole list.
    QTest::newRow("unknown and blank slots among known ones")
        << QStringList{"DR001", "", "NOPE", "DR004", "  ", "DR006", "", "", "", "DR003", "DR011"}
        << QStringList{a.arg(1), "", "", a.arg(4), "", "DOC6,  ANA MARIA", "", "", "", a.arg(3), a.arg(11)} << 1;
    // DR002 stands in four slots and must be named in all of them from one read, in the admitting
    // slot with its two blanks. DR012 is on file but has no middle name, so no name is shown.
    QTest::newRow("one doctor in several slots, one without a middle name")
        << QStringList{"DR002", "DR002", "DR012", "", "", "DR002", "DR002", "", "", "", ""}
        << QStringList{a.arg(2), a.arg(2), "", "", "", "DOC2,  ANA MARIA", a.arg(2), "", "", "", ""} << 1;
    // The apostrophe must not end the text inside the statement: the code is looked for, not
    // found, and the other doctor is still named.
    QTest::newRow("a code with an apostrophe is only looked for")
        << QStringList{"O'BRIEN", "DR005", "", "", "", "", "", "", "", "", ""}
        << QStringList{"", a.arg(5), "", "", "", "", "", "", "", "", ""} << 1;
    // With eleven empty slots the loader does not go to the doctors' table at all.
    QTest::newRow("no doctor: nothing read") << QStringList(11, QString()) << QStringList(11, QString()) << 0;
}

void tst_admissionload::doctorNames()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, names);
    QFETCH(int, reads);
    // Left without a middle name on purpose; init() gives one to all the others.
    seed::doctor(db(), QStringLiteral("DR012"), {.lastName = "NOMIDDLE", .firstName = "JOSE"});
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    QVariantMap doctors;
    // Slot 0 goes to AttendingDr1, slot 5 to AdmittingDr and slot 10 to ReferringDr5, the order of
    // the form's boxes.
    for (int slot = 0; slot < 11; ++slot)
        doctors.insert(QString::fromLatin1(kDoctorColumns[slot]), codes.at(slot));
    setRow(db(), QStringLiteral("P"), idNum, doctors);
    QVERIFY(openEdit(hospNum, idNum));
    int sent = 0;
    // Counts statements by the table's name in their text. It is installed after the opening, so
    // that just the reload below is counted.
    db::setStatementObserver([&](const QSqlDatabase&, const QString& sql, const QVariantList&) {
        if (sql.contains(u"tbCoDoctor", Qt::CaseInsensitive))
            ++sent;
    });
    m_form->LoadtbPatient();
    // Taken off before the function can return, because the observer holds a reference to the
    // local counter.
    db::setStatementObserver({});
    QStringList shownCodes;
    QStringList shownNames;
    for (int slot = 0; slot < 11; ++slot) {
        shownCodes << probe(m_form, QStringLiteral("txtDoctor_%1").arg(slot));
        // A doctor's name is 11 boxes after his code: the code in txtDoctor_5 has its name in
        // txtDoctor_16.
        shownNames << probe(m_form, QStringLiteral("txtDoctor_%1").arg(slot + 11));
    }
    // The codes are shown as stored, unknown and blank ones too; only their names stay empty.
    QCOMPARE(shownCodes, codes);
    QCOMPARE(shownNames, names);
    QCOMPARE(sent, reads);
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
}

// The doctors' names not read: one box, every name empty, the codes and the rest of the stay shown.
void tst_admissionload::doctorNamesNotReadShowOneBox()
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    setRow(db(), QStringLiteral("P"), idNum, {{"AttendingDr1", "DR001"}, {"AdmittingDr", "DR006"}, {"ServiceID", "MED"}});
    QVERIFY(openEdit(hospNum, idNum));
    // The name is shown first, so the empty boxes after the failed read prove that the old names
    // were taken away and not that there were none.
    QCOMPARE(probe(m_form, QStringLiteral("txtDoctor_11")), QStringLiteral("DOC1, ANA MARIA"));
    m_boxes->boxes.shown.clear();
    // The table is still there but one of the columns the names are made of is not, so the read of
    // the names fails and nothing else does.
    db::exec(db(), QStringLiteral("ALTER TABLE Build_File.tbCoDoctor RENAME COLUMN FirstName TO GivenName"));
    m_form->LoadtbPatient();
    const QStringList boxes = m_boxes->boxes.texts();
    QVERIFY2(boxes.size() == 1, qPrintable(boxes.join(u'|')));
    QVERIFY2(boxes.front().startsWith(u"GetData") && boxes.front().contains(u"tbCoDoctor"), qPrintable(boxes.front()));
    for (int slot = 0; slot < 11; ++slot)
        QCOMPARE(probe(m_form, QStringLiteral("txtDoctor_%1").arg(slot + 11)), QString());
    QCOMPARE(probe(m_form, QStringLiteral("txtDoctor_0")), QStringLiteral("DR001"));
    QCOMPARE(probe(m_form, QStringLiteral("txtService_1")), QStringLiteral("MEDICINE"));
    // Unlike a missing column of the admission, unread names do not block the save: the codes,
    // which are what is stored, are all on the form.
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
}

// What another workstation changes between two openings shows at the next one: the descriptions of the
// codes and the doctors' names (read in one read), the doctors' roles (one read for them all) and the
// admission's own rows are read afresh at each opening, never kept from the one before.
void tst_admissionload::changesElsewhereShowAtTheNextOpening_data()
{
    QTest::addColumn<QString>("change"); // run on the other workstation, "?" the admission number
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("a service renamed") << "UPDATE Build_File.tbCoService SET Service = 'INTERNAL MEDICINE' WHERE "
                                          "ServiceID = 'MED'"
                                       << "txtService_1" << "MEDICINE" << "INTERNAL MEDICINE";
    QTest::newRow("a station renamed") << "UPDATE Build_File.tbCoStation SET Station = 'NURSE STATION TWO' WHERE "
                                          "StationID = 'NS2'"
                                       << "txtRoom_1" << "NURSE STATION 2" << "NURSE STATION TWO";
    QTest::newRow("a company renamed") << "UPDATE Build_File.tbCoCompany SET Company = 'ACME CORP.' WHERE AccountNum "
                                          "= 'ACME'"
                                       << "txtAccount_1" << "ACME CORPORATION" << "ACME CORP.";
    QTest::newRow("a doctor renamed") << "UPDATE Build_File.tbCoDoctor SET LastName = 'SANTOS' WHERE DoctorID = "
                                         "'DR002'"
                                      << "txtDoctor_12" << "DOC2, ANA MARIA" << "SANTOS, ANA MARIA";
    // The role is the caption of the button beside the doctor, not a text box, and openEdit() has
    // seeded it as Attending.
    QTest::newRow("a doctor's role changed")
        << "UPDATE Patient_Data.tbAdmDoctor SET DoctorType = 'S' WHERE IDNum = ? AND DoctorID = 'DR002'"
        << "cmdDrType_1" << "Attending" << "Surgeon";
    QTest::newRow("a doctor's role removed")
        << "DELETE FROM Patient_Data.tbAdmDoctor WHERE IDNum = ? AND DoctorID = 'DR002'" << "cmdDrType_1"
        << "Attending" << "";
    // Here the admission itself changes and not the description, so the row and the look-up must
    // both be fresh.
    QTest::newRow("the admission's service changed")
        << "UPDATE Patient_Data.tbPatient SET ServiceID = 'SUR' WHERE IDNum = ?" << "txtService_1" << "MEDICINE"
        << "SURGERY";
    QTest::newRow("the admission's package changed")
        << "UPDATE Patient_Data.tbPatient2 SET PackageID = 'PKG1' WHERE IDNum = ?" << "txtPackage_1" << ""
        << "MATERNITY PACKAGE";
}

void tst_admissionload::changesElsewhereShowAtTheNextOpening()
{
    QFETCH(QString, change);
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // On file before the first opening, so that the change of the admission's service is the one
    // difference between the two.
    seed::service(db(), QStringLiteral("SUR"), QStringLiteral("SURGERY"));
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    setRow(db(), QStringLiteral("P"), idNum,
           {{"ServiceID", "MED"}, {"HospPlan", "C"}, {"AccountNum", "ACME"}, {"AttendingDr1", "DR001"},
            {"AttendingDr2", "DR002"}});
    // Reads a push button's caption here, because probe() has no branch for push buttons and would
    // give "<?>".
    const auto shown = [&] {
        QWidget* w = m_form ? m_form->findChild<QWidget*>(control) : nullptr;
        if (auto* button = qobject_cast<QPushButton*>(w))
            return button->text();
        return ::probe(m_form, control);
    };
    QVERIFY(openEdit(hospNum, idNum));
    QCOMPARE(shown(), before);
    const auto other = m_db->openAnother();
    // The number is bound only if the statement has a placeholder for it; the changes to the code
    // tables have none.
    db::exec(other->database(), change, change.contains(u'?') ? QVariantList{idNum} : QVariantList{});
    closeForm();
    // Opened directly and not through openEdit(), which seeds the doctors' roles again and would
    // undo the two changes made to them.
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    QVERIFY(m_form);
    QCOMPARE(shown(), after);
    QVERIFY2(m_boxes->boxes.texts().isEmpty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
}

// An admission opened for editing reads each part of it once: the admission row once for the edit
// stamp and the form, the descriptions of each loader's codes in one read, the doctors' roles in one,
// the first vital signs in one and the server's clock with the hospital's row in one. Each read is a
// round trip to the server on PostgreSQL.
void tst_admissionload::anOpeningReadsEachPartOnce_data()
{
    QTest::addColumn<QString>("part"); // what the statements that read it hold
    QTest::addColumn<int>("reads");
    // The WHERE after the name keeps statements on tbPatient2 and the other tables whose names
    // begin alike out of the count.
    QTest::newRow("the admission row") << "FROM Patient_Data.tbPatient WHERE" << 1;
    QTest::newRow("the doctors' roles") << "Patient_Data.tbAdmDoctor" << 1;
    QTest::newRow("the doctors' names") << "Build_File.tbCoDoctor" << 1;
    QTest::newRow("the admission's codes") << "Build_File.tbCoStayType" << 1;
    QTest::newRow("the station of the room") << "Build_File.tbCoStation" << 1;
    QTest::newRow("the extras' codes") << "Build_File.tbCoAdmissionType" << 1;
    QTest::newRow("the first vital signs") << "Station.tbNurseVitalSigns" << 1;
    QTest::newRow("the clock and the hospital's row") << "Patient_Data.tbHospitalInfo" << 1;
}

void tst_admissionload::anOpeningReadsEachPartOnce()
{
    QFETCH(QString, part);
    QFETCH(int, reads);
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    // The stay needs a code of each kind, since a loader may leave out the read when there is
    // nothing to look up, as doctorNames shows for the doctors.
    QVariantMap doctors{{"ServiceID", "MED"}, {"StayTypeID", "ST1"}};
    for (int slot = 0; slot < 11; ++slot)
        doctors.insert(QString::fromLatin1(kDoctorColumns[slot]), QStringLiteral("DR%1").arg(slot + 1, 3, 10, QLatin1Char('0')));
    setRow(db(), QStringLiteral("P"), idNum, doctors);
    setRow(db(), QStringLiteral("P2"), idNum, {{"AdmissionTypeID", "ELE"}, {"PackageID", "PKG1"}});
    // Seeded before the observer is installed, so that these statements are not taken for the
    // form's.
    seed::attendingRoles(db(), idNum);
    QStringList sent;
    db::setStatementObserver([&](const QSqlDatabase&, const QString& sql, const QVariantList&) { sent << sql; });
    // For an early end of the test: the observer writes into the local list, which would be gone
    // by the next statement.
    const auto observerOff = qScopeGuard([] { db::setStatementObserver({}); });
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    // Taken off as soon as the form is open, so the list holds the opening's statements and no
    // others.
    db::setStatementObserver({});
    QVERIFY(m_form);
    QVERIFY(frmAdmitPatient::state().AdmissionRowShown);
    // One text from each group of codes is checked, so that a single read which left the
    // descriptions empty does not pass.
    QCOMPARE(::probe(m_form, QStringLiteral("txtStayType_1")), QStringLiteral("REGULAR STAY"));
    QCOMPARE(::probe(m_form, QStringLiteral("txtDoctor_21")), QStringLiteral("DOC11, ANA MARIA"));
    QCOMPARE(::probe(m_form, QStringLiteral("txtAdmissionType_1")), QStringLiteral("ELECTIVE"));
    QStringList reading;
    for (const QString& sql : std::as_const(sent))
        if (sql.contains(part, Qt::CaseInsensitive))
            reading << sql;
    // On failure the message lists the statements themselves, which shows which read was made
    // twice.
    QVERIFY2(reading.size() == reads, qPrintable(reading.join(u'\n')));
}

void tst_admissionload::contactChangesInTheChangeText()
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    setRow(db(), QStringLiteral("GO"), idNum, {{"GuarantorName", "SANTOS, LIZA"}});
    QVERIFY(openEdit(hospNum, idNum));
    QCOMPARE(probe(m_form, QStringLiteral("ctlContactGO.name")), QStringLiteral("SANTOS, LIZA"));
    m_form->findChild<ctlContact*>(QStringLiteral("ctlContactGO"))->ContactName(QStringLiteral("SANTOS, LISA"));
    // The informant's address was empty before, so its line in the change text starts from an
    // empty value.
    m_form->findChild<ctlContact*>(QStringLiteral("ctlContactInformant"))->Address(QStringLiteral("3 RIZAL AVE."));
    m_boxes->boxes.answers = {ui::Answer::Yes};
    save();
    // The other guarantor's change is listed under the plain column name, with nothing to tell it
    // from the guarantor's. Each change ends with its own line break and the saved message follows
    // as the second box.
    QCOMPARE(m_boxes->boxes.texts(), (QStringList{admission::SaveText::ConfirmChanges(QStringLiteral(
                                                      "GuarantorName from `SANTOS, LIZA` to `SANTOS, LISA`\r\n"
                                                      "InformantAddress from `` to `3 RIZAL AVE.`\r\n")),
                                                  Saved}));
    // Read from the other guarantor's table, since the change text alone does not tell which of
    // the two was written.
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT GuarantorName FROM Patient_Data.tbPatientOtherGuarantor WHERE "
                                       "IDNum = ?"),
                        {idNum})
                 .toString(),
             QStringLiteral("SANTOS, LISA"));
}

// ---------------------------------------------------------------- Show Updates

void tst_admissionload::showUpdates()
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    // Removes what earlier steps may have logged for this stay, so the two entries added below are
    // all there is to list.
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmPatientInfoUpdate"));
    const auto add = [&](const QDateTime& when, const QString& remarks) {
        db::exec(db(),
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, "
                                "Remarks, Module, Version) VALUES (?, ?, ?, '1002', ?, 'Quorvande', '1.0.0')"),
                 {hospNum, idNum, db::toDb(when), remarks});
    };
    // The later change is stored first, so finding them by date in the log shows that they were
    // sorted and not just listed as stored.
    add(QDateTime(QDate(2026, 12, 13), QTime(8, 42)), QStringLiteral("SECOND CHANGE"));
    add(QDateTime(QDate(2026, 12, 11), QTime(7, 0)), QStringLiteral("FIRST CHANGE"));
    QVERIFY(openEdit(hospNum, idNum));
    // The updates are listed in the technical log, which also holds earlier entries; the text is
    // cut here to look at the new part alone.
    const qsizetype logBefore = technicalLog().size();
    m_form->findChild<QPushButton*>(QStringLiteral("cmdShowUpdates"))->click();
    const QString added = technicalLog().mid(logBefore);
    const qsizetype first = added.indexOf(QStringLiteral("12/11/2026 7:00:00 AM\t1002\tFIRST CHANGE\t"));
    const qsizetype second = added.indexOf(QStringLiteral("12/13/2026 8:42:00 AM\t1002\tSECOND CHANGE\t"));
    // Both must be there: a missing first entry gives -1 and fails the first condition, and a
    // missing second one can never be greater than the first.
    QVERIFY2(first >= 0 && second > first, qPrintable(added));
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_admissionload::showUpdatesFailure()
{
    QString hospNum;
    const QString idNum = admitted(&hospNum);
    QVERIFY(!idNum.isEmpty());
    QVERIFY(openEdit(hospNum, idNum));
    // Renamed after the form has opened, so the failure belongs to the listing and not to the
    // loading.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmPatientInfoUpdate RENAME TO tbAdmPatientInfoAway"));
    m_form->cmdShowUpdates_Click();
    // Put back before the checks, because a failed check leaves the test at once.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmPatientInfoAway RENAME TO tbAdmPatientInfoUpdate"));
    // The expected value is written as size_t because QCOMPARE wants both sides of the same type.
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Application Error"));
    QVERIFY(m_boxes->boxes.shown.front().text.contains(u"in Quorvande.frmAdmitPatient.ShowPatientInfoUpdates "));
}

// The form is made of widgets, so this program needs a full QApplication, which QTEST_MAIN creates
// when the widgets module is used.
QTEST_MAIN(tst_admissionload)
#include "tst_admissionload.moc"
