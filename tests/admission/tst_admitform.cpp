// The admission form: its layout, the openings and their modes, LoadData and Timer1, the layout and
// scrolling of the work area, the key preview, and the master record on the form.
#include "Seed.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "admission/ctlSeaFarer.h"
#include "admission/frmAdmitPatient.h"
#include "admission/frmAdmitPatient_Opener.h"
#include "admission/FastDefaults.h"
#include "admission/frmDefaults.h"
#include "admission/rules/FormLookups.h"
#include "admission/rules/MasterRecord.h"
#include "platform/classlib/Searcher.h"
#include "platform/user/clsWenlocke.h"
#include "services/PollPause.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using Mode = AdmissionOpening::Mode;

namespace {

// Updates the row of one patient in a table keyed by HospNum. The same walk over the map fills the
// SET list and the parameters, so each question mark meets its own value: {Sex: F, Title: MS.}
// gives "SET Sex = ?, Title = ?". Table and column names go into the statement as text; the values
// are bound.
void setColumns(const QSqlDatabase& d, const QString& table, const QString& hospNum, const QVariantMap& values)
{
    // With no columns the statement would read "SET  WHERE", which no database takes, so an empty
    // map leaves the row as it is.
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    // HospNum is bound last because its question mark stands in the WHERE clause, behind those of
    // the SET list.
    params << hospNum;
    db::exec(d,
             QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE HospNum = ?"),
             params);
}

// Adds one row for the patient, with the given columns beside HospNum. The three lists start with
// HospNum and grow together, so names, question marks and parameters stay equally long. An empty
// map still adds a row holding the number alone; a map that itself names HospNum would name that
// column twice.
void insertRow(const QSqlDatabase& d, const QString& table, const QString& hospNum, const QVariantMap& values)
{
    QStringList columns{QStringLiteral("HospNum")};
    QStringList marks{QStringLiteral("?")};
    QVariantList params{hospNum};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    db::exec(d,
             QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + columns.join(u',') +
                 QStringLiteral(") VALUES (") + marks.join(u',') + QLatin1Char(')'),
             params);
}

// The searcher of the coded fields, with a few codes of each kind.
std::optional<admission::SearchResult> knownCodes(admission::SearchKind kind, const QString& code)
{
    // These codes are fixed here and need no rows in the code tables. fastDefaults, which wants
    // the real look-ups, takes this searcher out again and seeds its own nationalities and
    // religions, where "3" is CHINESE and unknown to this map.
    static const QMap<QString, QString> nationalities{{"1", "FILIPINO"}, {"2", "AMERICAN"}};
    static const QMap<QString, QString> religions{{"RC", "ROMAN CATHOLIC"}, {"INC", "IGLESIA NI CRISTO"}};
    static const QMap<QString, QString> allergies{
        {"A1", "PENICILLIN"}, {"A2", "SULFA"}, {"A3", "SEAFOOD"}, {"A4", "PEANUTS"}, {"A5", "LATEX"}};
    // The kind picks one of the three maps; another kind leaves the pointer null and goes on to
    // the database.
    const QMap<QString, QString>* table = kind == admission::SearchKind::Nationality ? &nationalities
                                          : kind == admission::SearchKind::Religion  ? &religions
                                          : kind == admission::SearchKind::Allergy   ? &allergies
                                                                                     : nullptr;
    if (!table) { // town and province: the database's
        return admission::SearchCode(modAdmitPatient::ActiveUser->sqlconnection(), kind, code);
    }
    // Blanks and letter case do not matter: "a1" finds the A1 entry and comes back with A1 as its
    // ResultCode. A code that is not in the map gives nullopt, the answer for "not found", instead
    // of an empty result.
    const QString key = code.trimmed().toUpper();
    if (!table->contains(key))
        return std::nullopt;
    admission::SearchResult r;
    r.ResultCode = key;
    r.Text = table->value(key);
    return r;
}

// What the clerk meets of every named control of a form, keyed by its names from the form down (the
// contacts' controls share names): its kind, text, check, shown and enabled state, place and size,
// colours, font, tool tip, and the control the Tab key goes to next.
QMap<QString, QString> whatTheClerkMeets(QWidget* form)
{
    // Walks from the control up to the form and puts each name in front, leaving out unnamed
    // parents, so a box inside a contact reads like ".../ctlContactG/fraContact/lblHeader". The
    // form itself gives an empty path, and so does a null pointer.
    auto path = [form](const QWidget* w) {
        QStringList names;
        for (; w && w != form; w = w->parentWidget())
            if (!w->objectName().isEmpty())
                names.prepend(w->objectName());
        return names.join(u'/');
    };
    // Two snapshots of the same opening are taken at different moments. A date and time such as
    // "12/13/2026 09:15:30" in a tool tip is therefore replaced by fixed words before the
    // comparison; otherwise the seconds alone would make the forms differ.
    static const QRegularExpression clock(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    QMap<QString, QString> seen;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // An unnamed control has no key to compare under. Names beginning with "qt_" belong to
        // helper widgets that Qt creates inside its own controls, such as the viewport of a scroll
        // area.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The description starts with the class name and then takes the properties the control
        // really has: property() gives an invalid value for one it lacks, so a label adds its text
        // and a group box its title.
        QStringList v{QString::fromLatin1(w->metaObject()->className())};
        // (The time boxes, and a tool tip, show the clock's time.)
        for (const char* property : {"text", "plainText", "currentText", "checked", "title"})
            if (const QVariant value = w->property(property); value.isValid() && !qobject_cast<QDateTimeEdit*>(w))
                v << QString::fromLatin1(property) + u'=' + value.toString();
        const QPalette& p = w->palette();
        // isVisibleTo(form) looks at the hidden flags between the control and the form, so the
        // answer does not depend on whether the form itself is on screen. The flags print as 1 or
        // 0.
        v << QStringLiteral("shown=%1 enabled=%2").arg(w->isVisibleTo(form)).arg(w->isEnabled())
          << QStringLiteral("place=%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
          << QStringLiteral("colours=%1 %2 %3 %4")
                 .arg(p.color(QPalette::Base).name(), p.color(QPalette::Text).name(),
                      p.color(w->backgroundRole()).name(), p.color(w->foregroundRole()).name())
          << w->font().toString()
          << QString(w->toolTip()).replace(clock, QStringLiteral("(the time)"))
          << QStringLiteral("tab to ") + path(w->nextInFocusChain());
        // A later control with the same path would replace the earlier one in the map, so the
        // comparison rests on paths being distinct; the contact's name in the path keeps apart the
        // boxes that share names.
        seen.insert(path(w), v.join(u'|'));
    }
    return seen;
}

} // namespace

// Qt Test calls init before and cleanup after each test, and for a test with a _data slot once for
// each row. A row therefore begins with its own database, scripted message boxes and reset form
// variables, and may change shared settings without regard to the row that follows. Most tests
// open the form, then compare its controls with the seeded rows.
class tst_admitform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Layout
    void controlsAndCaptions();
    void tabs();
    void contactsAreSetUp();
    void contactsCopyAndPasteOnTheForm();
    void boxesNeverCutATextSilently_data();
    void boxesNeverCutATextSilently();
    void allergiesShownWithoutAMasterRow();
    void seafarerPanel_data();
    void seafarerPanel();

    // Openings
    void opensInEachMode_data();
    void opensInEachMode();
    void newPatientFromTheSearch_data();
    void newPatientFromTheSearch();
    void handOverModeBelongsToTheOpening();
    void admittingModuleOpensThisForm_data();
    void admittingModuleOpensThisForm();
    void discardAsksOnlyForUnsavedEntries_data();
    void discardAsksOnlyForUnsavedEntries();
    void variablesLiveForTheRun();
    void formBuiltAheadOpensAsOneBuiltThen_data();
    void formBuiltAheadOpensAsOneBuiltThen();
    void formBuiltAheadIsKeptOnlyWhileKeepingIsOn();
    void formDiscardedWhileKeepingGoesWithTheNextBuild();
    void closeUnloads();
    void handOverPollStandsStillWhileOpen_data();
    void handOverPollStandsStillWhileOpen();

    // LoadData and Timer1
    void civilStatusListEndsWithAnEmptyEntry();
    void checkBoxesFromTheSettings_data();
    void checkBoxesFromTheSettings();
    void admissionDateFromTheServer_data();
    void admissionDateFromTheServer();
    void timer1HandsTheFormToTheClerk_data();
    void timer1HandsTheFormToTheClerk();
    void enableTypeOfStay();
    void failingStepIsShownAndLoadingGoesOn();

    // Work area
    void resizePlacesTheWorkArea_data();
    void resizePlacesTheWorkArea();
    void resizeBeforeLoadDataChangesNothing();
    void scrollingAndDraggingMoveThePage();
    void keyPreview();

    // Master record
    void loadTBMaster_data();
    void loadTBMaster();
    void masterRecordRoundTrip();
    void seniorCitizenShowsTheStoredTag_data();
    void seniorCitizenShowsTheStoredTag();
    void secondLoadKeepsOneCreatorLine();
    void secondLoadTakesTheAllergiesAgain();
    void duplicateAllergyIsRefused();
    void recordNotFound();
    void failedLoadCannotBeSaved();
    void historicalVersion();
    void civilStatusSwitchesContacts_data();
    void civilStatusSwitchesContacts();
    void closingAsksOnlyForTypedEntries_data();
    void closingAsksOnlyForTypedEntries();
    void claimantBox();
    void wellBabyTagFollowsTheOption();
    void optionGroupsClearedByDoubleClick_data();
    void optionGroupsClearedByDoubleClick();
    void defaultsCivilStatusFromItsList();
    void fastDefaults_data();
    void fastDefaults();
    void defaultsWindowKeepsEveryKeystroke();
    void defaultsWindowCloses_data();
    void defaultsWindowCloses();
    void siteLayout_data();
    void siteLayout();
    void tabsAndAgeHint();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // Opens the form through its static open() and remembers the result in m_form, where child()
    // and text() look. The result is null when the clerk refuses to discard the entries of a form
    // already open.
    frmAdmitPatient* open(const AdmissionOpening& how);
    // Finds a control of the open form by its object name and type. A wrong name, a wrong type or
    // no open form gives null, with the name written to the test log, so that the log shows which
    // control was asked for before the caller uses the pointer.
    template <typename T> T* child(const QString& name) const
    {
        T* w = m_form ? m_form->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    // Reads the text of a line edit without checking the pointer, so the name must be that of a
    // QLineEdit on the open form. Labels, combo boxes and plain text boxes have to go through
    // child().
    QString text(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name))->text(); }
    // A known patient with every master column given, and the rows beside it.
    QString fullPatient();

    // Created first in init and dropped last in cleanup, because the form and the signed-in user
    // work on its connection.
    std::unique_ptr<TestDb> m_db;
    // Takes the place of the message boxes for the length of a test: answers pushed into
    // boxes.answers are given to the questions, and what would have been on screen is recorded in
    // boxes.shown with its text, title, icon and buttons.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer, so it turns null by itself when the form is deleted. closeUnloads relies on that
    // to see that the form is really gone.
    QPointer<frmAdmitPatient> m_form;
};

void tst_admitform::initTestCase()
{
    initTestEnvironment();
}

// The order matters: the database must exist before the rows are seeded, and the clerk must be
// seeded before signing in. The searcher and the form's variables come last, so that they are in
// place before a test opens the form.
void tst_admitform::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings written by an earlier row would otherwise still be read: checkBoxesFromTheSettings
    // stores a value for chkWithBarcode, which would tick or untick that box in a later opening.
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"), {.rights = "|1|3"});
    signIn(*m_db);
    // Copied by hand from the signed-in user, so it has to follow signIn, which makes ActiveUser.
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    // Three civil statuses, stored in mixed case and not in alphabetical order. The form's list
    // shows them in capitals with CHILD first and an empty entry behind them, four entries in all.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('S', 'Single'), ('M', 'Married'), ('C', 'Child')"));
    // The town is stored with a blank at its end, as "STA. CRUZ ". The tests expect "STA. CRUZ,
    // MANILA" on the form, so the blank must be dropped before the comma.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES "
                                  "('1003', 'STA. CRUZ ', 'MANILA')"));
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass) VALUES "
                                  "('PAY', 'PAYING PATIENT')"));
    admission::setCodeSearcher(knownCodes);
    frmAdmitPatient::resetState();
}

// Takes things down in the opposite order: the form goes before the message boxes and the database
// it uses, and its pending deletion is carried out while both still stand.
void tst_admitform::cleanup()
{
    // Asks the form class for the open form instead of using m_form, because a test can open one
    // by another way, such as the admitting module's bridge, or end early before m_form is set.
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // deleteLater only queues a deletion, and no event loop runs between two tests. Sending the
    // DeferredDelete events here deletes the unloaded form now and not during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    admission::setCodeSearcher({});
    frmAdmitPatient::resetState();
    // Many tests set variables of modAdmitPatient, such as ClientName or isAllowBarcode, without
    // putting them back themselves; the shared state is reset here, before the next init.
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

frmAdmitPatient* tst_admitform::open(const AdmissionOpening& how)
{
    m_form = frmAdmitPatient::open(how);
    return m_form;
}

// The values are chosen so that a mix-up shows. The birth place is MANILA in tbMaster and CEBU in
// tbMaster2, the telephone, cellphone and PWD numbers carry blanks at both ends, and the four
// contacts have different telephone numbers from 111 to 444. Three of the allergy places are
// filled, so the fourth must come back empty. Returns the new hospital number.
QString tst_admitform::fullPatient()
{
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ"});
    // The civil status M, zip code 1003 and patient type PAY match rows that init adds to the code
    // tables, so their descriptions can be found. CreatedBy is 1002, not the signed-in clerk 1001,
    // which tells the record's creator from the user.
    setColumns(db(), QStringLiteral("Patient_Data.tbMaster"), hospNum,
               {{"NameSuffix", "JR"},
                {"Title", "MS."},
                {"Sex", "F"},
                {"BirthDate", db::toDb(QDateTime(QDate(1950, 3, 5), QTime(14, 30)))},
                {"isBDayEstimated", "Y"},
                {"Age", "76"},
                {"CivilStatus", "M"},
                {"BirthPlace", "MANILA"},
                {"HouseStreet", "12 LUNA ST."},
                {"TelNum", " 8711-4200 "},
                {"Barangay", "BRGY. 310"},
                {"ZipCode", "1003"},
                {"Occupation", "TEACHER"},
                {"CellNum", " 09171234567 "},
                {"EmailAddress", "ana@example.org"},
                {"ForeignAddress", "1 MAIN ST., GUAM"},
                {"Country", "USA"},
                {"BloodType", "O+"},
                {"SSSGSISNum", "19-000000001-1"},
                {"Own_PHICMemberNumber", "19-000000002-2"},
                {"GSISNum", "GS-1"},
                {"SSSNum", "SS-1"},
                {"SeniorCitizen", "1"},
                {"SeniorCitizenID", "SC-77"},
                {"PWDID", " PWD-9 "},
                {"HospPlan", "O"},
                {"AccountNum", "ACC-1"},
                {"PatientType", "PAY"},
                {"CardNumber", "CARD-5"},
                {"FileNum", "F-100"},
                {"PatientStatus", "B"},
                {"CreatedBy", "1002"}});
    // Nationality 2 and religion RC are codes the test searcher knows. PatientFindUs O stands for
    // the fourth option, "Others", and it is this choice that opens the box holding "A FRIEND".
    insertRow(db(), QStringLiteral("Patient_Data.tbMaster2"), hospNum,
              {{"BirthPlace", "CEBU"},
               {"NationalityID", "2"},
               {"ReligionID", "RC"},
               {"Father", "PEDRO REYES"},
               {"FatherAddress", "FATHER ST."},
               {"FatherTelNum", "111"},
               {"FatherOccupation", "FARMER"},
               {"FatherEmployer", "FARM CO."},
               {"Mother", "MARIA REYES"},
               {"MotherAddress", "MOTHER ST."},
               {"MotherTelNum", "222"},
               {"MotherOccupation", "NURSE"},
               {"MotherEmployer", "HOSPITAL"},
               {"Spouse", "JOSE SANTOS"},
               {"SpouseAddress", "SPOUSE ST."},
               {"SpouseTelNum", "333"},
               {"SpousePosition", "ENGINEER"},
               {"SpouseEmpName", "BUILDERS"},
               {"ContactName", "LUZ REYES"},
               {"ContactAddress", "CONTACT ST."},
               {"ContactTelNum", "444"},
               {"ContactRelation", "SISTER"},
               {"Employer", "SCHOOL"},
               {"EmployerAddress", "SCHOOL ST."},
               {"EmployerTelNum", "555"},
               {"EmployerPosition", "HEAD TEACHER"},
               {"BarangayCaptain", "KAP. TOMAS"},
               {"PatientFindUs", "O"},
               {"PatientFindUsOtherRemarks", "A FRIEND"},
               {"PhicNum", "19-000000001-1"}});
    insertRow(db(), QStringLiteral("Patient_Data.tbMasterAllergies"), hospNum,
              {{"AllergyID1", "A1"}, {"AllergyID2", "A2"}, {"AllergyID3", "A3"}});
    return hospNum;
}

// ---------------------------------------------------------------- layout

// The controls later work gives behaviour to are on the form under their names, with their captions.
void tst_admitform::controlsAndCaptions()
{
    // Each row is a control's object name and its caption. An empty caption means that the control
    // must exist and nothing more, as for text boxes, frames and scroll bars. The ampersands are
    // compared as they stand, so a lost or moved shortcut letter fails the test as well.
    const char* const rows[][2] = {
        {"fraTOP", ""},
        {"fraALL", ""},
        {"fraInside", ""},
        {"fraMCD", ""},
        {"VScroll1", ""},
        {"HScroll1", ""},
        {"txtHospNum", ""},
        {"txtIDNum", ""},
        {"txtOPDIDNum", ""},
        {"txtAdmStatus", ""},
        {"txtAdmType", ""},
        {"txtPatientStatus", ""},
        {"txtPatientName_0", ""},
        {"txtPatientName_2", ""},
        {"Lable1_0", "Last Name"},
        {"Lable1_1", "First Name"},
        {"Lable1_2", "&Middle Name"},
        {"Lable1_55", "Title"},
        {"lblBirthDate", "&Birthdate"},
        {"lblSex", "S&ex"},
        {"optSex_0", "M"},
        {"optSex_1", "F"},
        {"OptBdayEstimate_0", "Estimate"},
        {"OptBdayEstimate_1", "Correct"},
        {"txtBirthDate", ""},
        {"txtAge", ""},
        {"imgPatPhoto", ""},
        {"txtValid", ""},
        {"ctlHeader1", ""},
        {"fraOldHospnum", "Old Hospital Number"},
        {"cmdOptions_0", "&Save"},
        {"cmdOptions_3", "Save && &Print"},
        {"cmdCancel", "&Close"},
        {"cmdDefault", "load defaults"},
        {"cmdDemographics", "Demographics"},
        {"cmdConsent", "Consent Form"},
        {"cmdMemberInfo", "Member Info"},
        {"cmdLoadHistorical", "Load Master Data Historical Version"},
        {"lblHistorical", "Historical"},
        {"cmdPatientProblems", "set"},
        {"cmdSaveCard", "Save"},
        {"txtSmartCardNo", ""},
        {"barCardNo", "0"},
        {"fraTabs_0", "Patient Info"},
        {"fraTabs_1", "Admission Information"},
        {"Lable1_48", "Civil Status"},
        {"Lable1_49", "Birth Place"},
        {"Lable1_3", "House/St. No."},
        {"Lable1_8", "Barangay"},
        {"Lable1_9", "Town/Province"},
        {"Lable1_10", "Nationality"},
        {"Lable1_11", "Religion"},
        {"Lable1_12", "Occupation"},
        {"Lable1_16", "Country"},
        {"Lable1_54", "Foreign Address"},
        {"Lable1_35", "Sub-Service"},
        {"Lable1_36", "Room"},
        {"Lable1_57", "Admission Type "},
        {"Lable1_80", "Attending 1"},
        {"Label7", "Notice of Adm."},
        {"Label11", "Membership"},
        {"lblPatClass", "Patient Class"},
        {"lblTypeofStay_70", "Type of Stay"},
        {"cpnumber_0", "Cellphone No."},
        {"cboCivilStatus", ""},
        {"cboCivilStatusID", ""},
        {"txtBarangay", ""},
        {"txtPersonal_0", ""},
        {"txtPersonal_7", ""},
        {"txtPersonal_9", ""},
        {"txtPersonal_10", ""},
        {"txtZipcode", ""},
        {"txtNationality", ""},
        {"txtReligion", ""},
        {"txtStayType_0", ""},
        {"txtStayType_1", ""},
        {"cmdSearch_26", "..."},
        {"cmdSearch_85", "..."},
        {"txtAllergy_0", ""},
        {"txtAllergy_9", ""},
        {"optHowFindUs_0", "Ruveda rez Uzedozov Avizovi Website"},
        {"optHowFindUs_1", "Hospital Website"},
        {"optHowFindUs_2", "Phone Calls"},
        {"optHowFindUs_3", "Others"},
        {"txtHowFindUsOthers", ""},
        {"chkSeniorCitizen", "Senior Citizen"},
        {"txtSeniorCitizenID", ""},
        {"txtPWDID", ""},
        {"txtFileNum", ""},
        {"txtBloodType", ""},
        {"dtpAdmDate", ""},
        {"txtAdmTime", ""},
        {"txtRoom_0", ""},
        {"lblRoomRate", "Room Rate"},
        {"optAdditionalBed_0", "Regular Bed"},
        {"optAdditionalBed_1", "Additional Bed"},
        {"txtService_0", ""},
        {"txtServiceC_0", ""},
        {"TxtNoticeOfAdmID", ""},
        {"txtPackage_0", ""},
        {"Frame9_0", "Hospitalization Plan"},
        {"optHospPlan_0", "Self-Pay"},
        {"optHospPlan_1", "Company"},
        {"optHospPlan_2", "Insurance/HMO"},
        {"optHospPlan_3", "Others"},
        {"txtAccount_1", ""},
        {"txtAccountII_1", ""},
        {"cmdSearchComp_0", "Search"},
        {"cmdSearchComp_1", "Search"},
        {"txtAccountRemarks", ""},
        {"fraMedicare", "Medicare / PhilHealth "},
        {"chkMedicareMember", " Claimant "},
        {"optPHIC_MedicareMember_0", "Self"},
        {"optPHIC_MedicareMember_1", "c/o Claimant"},
        {"cmdSelectMemberNumber_0", "Search"},
        {"cmdSelectMemberNumber_1", "Search"},
        {"cmdCheckDays_0", "Check Days Used"},
        {"cmdCheckConsumedDays", "Check"},
        {"txtPHICPIN", ""},
        {"txtPHICNum", ""},
        {"chkTransfered", "Transfered"},
        {"chkVIP", "VIP Patient"},
        {"chkConfidential", "Confidential"},
        {"chkWithDrOrder", "With Doctor's Order"},
        {"chkPrescribed", "Cash Basis"},
        {"chkRoomingIn", "Rooming-In"},
        {"chkAdmissionKit", "With Admission Fee"},
        {"chkTransferFee", "With Transfer Fee"},
        {"fraNBB", "No Balance Billing"},
        {"optNBB_0", "No"},
        {"optNBB_1", "Yes"},
        {"fraPatientType", "Patient Type"},
        {"optPatientTYpe_0", "House Case"},
        {"optPxType_1", "Carried Order"},
        {"optHowAdmitted_3", "Carried by Relative"},
        {"optLocation_1", "Hallway"},
        {"SSTab1", ""},
        {"txtDoctor_0", ""},
        {"txtDoctor_21", ""},
        {"cmdDrType_0", "select type..."},
        {"cmdDrType_10", "select type..."},
        {"cmdSearch_2", "..."},
        {"cmdSearch_33", "..."},
        {"lblPPCodeDesc", ""},
        {"lblEditBy", "last edit by"},
        {"cmdDetectOPD", "Detect OPD"},
        {"txtERDate", ""},
        {"cmdUseER", "use"},
        {"Frame15", "Admitting Diagnosis"},
        {"Frame16", "Chief Complaint"},
        {"Frame21", "Precautions"},
        {"Frame11", "Admitting Impression"},
        {"chkMedicoLegal", "Medico Legal Case"},
        {"txtTransDate", ""},
        {"txtO2Stat", ""},
        {"fraNewBornBaby", "For Newborn Baby"},
        {"optWellBaby_0", "Well Baby"},
        {"optWellBaby_1", "Sick Baby"},
        {"optInborn_1", "Outborn"},
        {"optNormal_1", "Caesarian"},
        {"lblNewBorn1", "1."},
        {"lblBirthTime_70", "Birth Time:"},
        {"BirthTime", ""},
        {"picMother", ""},
        {"lblMother", ""},
        {"txtPreviousConfinements", ""},
        {"txtInformation", ""},
        {"txtInfo", ""},
        {"txtDietID", ""},
        {"cmdSearcher", "..."},
        {"cmdOpenFile", "Select Image"},
        {"PicFile", ""},
        {"grdDuplicates", ""},
        {"chkWithBarcode", "with barcode"},
        {"chkMirrorForm", "Mirror Form"},
        {"chkMirrorFormV2", "Mirror Form v2"},
        {"cmdSaveSet", "Save Window Position"},
        {"cmdAutoCharges", "Auto-Charging"},
        {"ctlSeaFarer1", ""},
    };
    // A new patient's opening is enough here, since the controls are looked up by name whether or
    // not this mode shows them.
    QVERIFY(open(AdmissionOpening::newPatient()));
    for (const auto& r : rows) {
        const QString name = QString::fromLatin1(r[0]);
        const QString caption = QString::fromUtf8(r[1]);
        QWidget* w = m_form->findChild<QWidget*>(name);
        QVERIFY2(w, r[0]);
        if (caption.isEmpty())
            continue;
        // The caption is read by kind: a button's or label's text, or a group box's title. For
        // another kind of control it stays empty, so giving such a control a caption in the table
        // fails the comparison instead of passing unnoticed.
        QString shown;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            shown = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            shown = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            shown = g->title();
        QVERIFY2(shown == caption, qPrintable(name + QStringLiteral(": ") + shown));
    }
}

// Fixes the page numbers other code counts on. Hidden pages keep their place, so "Contacts" is
// page 3 and "Seafarer" page 9 whichever pages are visible.
void tst_admitform::tabs()
{
    QVERIFY(open(AdmissionOpening::newPatient()));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Admission Form"));
    auto* tabs = child<QTabWidget>(QStringLiteral("tabAdmission"));
    QCOMPARE(tabs->count(), 10);
    const QStringList captions{"Admission", " ", " ",          "Contacts", " ",
                               "Image",     " ", "Duplicates", "Options",  "Seafarer"};
    // Page by page: Admission, Contacts, Image and Options can be seen, the others are hidden.
    // Duplicates and Seafarer have captions but are not shown for this opening; seafarerPanel
    // covers the setting that shows page 9.
    const QList<bool> visible{true, false, false, true, false, true, false, false, true, false};
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(tabs->tabText(i), captions.at(i));
        QCOMPARE(tabs->isTabVisible(i), visible.at(i));
    }
    QCOMPARE(tabs->currentIndex(), 0);
    auto* doctors = child<QTabWidget>(QStringLiteral("SSTab1"));
    QCOMPARE(doctors->count(), 2);
    QCOMPARE(doctors->tabText(0), QStringLiteral("Doctors"));
    QCOMPARE(doctors->tabText(1), QStringLiteral("Referring Doctors"));
    QCOMPARE(doctors->currentIndex(), 0);
    // The eleven doctor slots: code, name and type of each.
    QCOMPARE(m_form->txtDoctor.size(), 22);
    // Twenty-two text boxes serve eleven slots, two boxes each, while the type is a single button
    // for each slot, hence eleven here.
    QCOMPARE(m_form->cmdDrType.size(), 11);
    // The keys follow the numbers in the control names and have a gap: there is no txtPersonal_8.
    // cmdOptions likewise has 0 and 3 only, so code that counts through the indexes must not
    // assume that each one exists.
    QCOMPARE(m_form->txtPersonal.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10}));
    QCOMPARE(m_form->cmdOptions.keys(), (QList<int>{0, 3}));
    QCOMPARE(m_form->fraTabs.size(), 3);
    for (int i : {0, 1, 2, 3, 4, 5}) // the "Doctors" page holds slots 0 to 5
        QVERIFY(doctors->widget(0)->isAncestorOf(m_form->txtDoctor[i]));
    for (int i : {6, 7, 8, 9, 10})
        QVERIFY(doctors->widget(1)->isAncestorOf(m_form->txtDoctor[i]));
}

void tst_admitform::boxesNeverCutATextSilently_data()
{
    // The box already holds "AB", so the limit is reached two characters early: 2 + 48 = 50 fits
    // the last name and 2 + 49 = 51 does not. The rows for the other boxes are built the same way,
    // for example 2 + 198 = 200 for the occupation.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // put in as the clerk's paste, after the box's text "AB"
    QTest::addColumn<bool>("taken");
    const QString astral = QString::fromUcs4(U"\U0001D400"); // one character, two UTF-16 units
    QTest::newRow("a last name at its 50 characters") << "txtPatientName_0" << QString(48, u'C') << true;
    QTest::newRow("a last name past them") << "txtPatientName_0" << QString(49, u'C') << false;
    // 48 such letters take 96 UTF-16 units, yet with "AB" they are 50 characters. A limit counted
    // in QString units, as QLineEdit's own maximum length does, would refuse or cut this text; the
    // row demands that it is taken.
    QTest::newRow("letters outside the basic plane count once") << "txtPatientName_1" << astral.repeated(48) << true;
    QTest::newRow("house and street past its 100") << "txtPersonal_1" << QString(99, u'9') << false;
    QTest::newRow("a contact's name at the control's 50") << "ctlContactG/txtName" << QString(48, u'D') << true;
    QTest::newRow("a contact's name past them") << "ctlContactG/txtName" << QString(49, u'D') << false;
    QTest::newRow("a contact's occupation at its 200") << "ctlContactG/txtOcc" << QString(198, u'D') << true;
    QTest::newRow("a contact's occupation past them") << "ctlContactG/txtOcc" << QString(199, u'D') << false;
    QTest::newRow("a contact's employer at its 30") << "ctlContactG/txtEmp" << QString(28, u'D') << true;
    QTest::newRow("a contact's employer past them") << "ctlContactG/txtEmp" << QString(29, u'D') << false;
}

// A text past a box's limit is refused whole and the box says so; what fits is taken whole, counted in
// characters as the database counts them.
void tst_admitform::boxesNeverCutATextSilently()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QVERIFY(open(AdmissionOpening::newPatient()));
    // The contacts share the names of their inner boxes, so "ctlContactG/txtName" is looked up in
    // two steps: first the contact on the form, then the box within it. A plain name is searched
    // from the form down.
    QObject* within = m_form;
    QString name = box;
    if (box.contains(u'/')) {
        within = m_form->findChild<QWidget*>(box.section(u'/', 0, 0));
        name = box.section(u'/', 1);
    }
    QLineEdit* e = within ? within->findChild<QLineEdit*>(name) : nullptr;
    QVERIFY(e);
    e->setText(QStringLiteral("AB"));
    e->setCursorPosition(2);
    // insert() puts the whole text in at the cursor in one go, as a paste does. Typing key by key
    // would test something else, since the characters that fit would be accepted one after
    // another.
    e->insert(typed); // as a paste
    QCOMPARE(e->text(), taken ? QStringLiteral("AB") + typed : QStringLiteral("AB"));
    // The note is empty exactly when the text was taken, so a refusal without a word to the clerk
    // fails, and so does a warning for a text that fits.
    QCOMPARE(e->property("limitNote").toString().isEmpty(), taken);
}

// A patient whose master row is missing: the form says so and still shows the patient's allergies.
void tst_admitform::allergiesShownWithoutAMasterRow()
{
    // Only the allergy row is written for this number, so the master look-up finds nothing while
    // the allergy look-up succeeds.
    const QString hospNum = QStringLiteral("000777");
    insertRow(db(), QStringLiteral("Patient_Data.tbMasterAllergies"), hospNum, {{"AllergyID1", "A2"}});
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QVERIFY(m_boxes->boxes.texts().contains(QStringLiteral("Record not found.")));
    QCOMPARE(text("txtAllergy_0"), QStringLiteral("A2"));
    // The ten allergy boxes come in two halves: 0 to 4 hold the codes and 5 to 9 their
    // descriptions, so the description of box n is in box n + 5. Code A2 in box 0 gives SULFA in
    // box 5.
    QCOMPARE(text("txtAllergy_5"), QStringLiteral("SULFA"));
}

// Each contact is the same control set up differently by the form. The three flags say whether the
// relationship, occupation and employer rows are shown, which decides what the clerk can enter for
// that person.
void tst_admitform::contactsAreSetUp()
{
    QVERIFY(open(AdmissionOpening::newPatient()));
    struct Expected {
        const char* name;
        const char* type;
        bool relation, occupation, employer;
    };
    const Expected expected[] = {
        {"ctlContactFather", "Father", false, true, true},
        {"ctlContactMother", "Mother", false, true, true},
        {"ctlContactSpouse", "Spouse", false, true, true},
        {"ctlContactE", "Emergency Contact", true, false, false},
        {"ctlContactEmployer", "Employer", false, false, false},
        {"ctlContactInformant", "Informant", true, true, false},
        {"ctlContactG", "Guarantor", true, true, true},
        {"ctlContactGO", "Guarantor Other", true, true, true},
    };
    // The count goes with the eight rows above: a contact added to the form without a row here
    // makes this line fail.
    QCOMPARE(m_form->contacts().size(), 8);
    for (const Expected& e : expected) {
        auto* c = child<ctlContact>(QString::fromLatin1(e.name));
        QVERIFY2(c, e.name);
        QCOMPARE(c->ContactType(), QString::fromLatin1(e.type));
        QCOMPARE(c->RelationShown(), e.relation);
        QCOMPARE(c->OccupationShown(), e.occupation);
        QCOMPARE(c->EmployerShown(), e.employer);
    }
}

// On the form: the guarantor's name row copied while the clerk is in its telephone box, pasted on the
// informant's name row. The clerk stays in the box throughout, and the box is not checked as left;
// the form's apostrophe reaches the name box as a backquote, which the name box drops.
void tst_admitform::contactsCopyAndPasteOnTheForm()
{
    // A known patient is needed because the page control is disabled for a new patient, and a
    // disabled box takes neither focus nor keys.
    QVERIFY(open(AdmissionOpening::knownPatient(seed::patient(db()))));
    QVERIFY(child<QTabWidget>(QStringLiteral("tabAdmission"))->isEnabled());
    // The contacts are on a page that is not the current one after opening, and a box on a hidden
    // page cannot take the focus.
    child<QTabWidget>(QStringLiteral("tabAdmission"))
        ->setCurrentWidget(child<QWidget>(QStringLiteral("tabAdmission_3")));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    auto* guarantor = child<ctlContact>(QStringLiteral("ctlContactG"));
    auto* informant = child<ctlContact>(QStringLiteral("ctlContactInformant"));
    QVERIFY(guarantor && informant);
    // The number of message boxes before the typing starts; the last line checks that copying,
    // pasting and leaving the box added none.
    const size_t boxesShown = m_boxes->boxes.shown.size();

    guarantor->txtName()->setFocus();
    // Follows one name through both key filters: the letters become capitals, the apostrophe is
    // turned into a backquote by the form and then dropped by the name box, so "o'brien, ana" ends
    // as "OBRIEN, ANA".
    QTest::keyClicks(guarantor->txtName(), QStringLiteral("o'brien, ana"));
    QCOMPARE(guarantor->ContactName(), QStringLiteral("OBRIEN, ANA"));
    // Called with a text these methods store it, without one they return it. The guarantor and the
    // informant get different occupations and relationships, so that a paste which took too much
    // would show.
    guarantor->Address(QStringLiteral("4 MABINI ST."));
    guarantor->Occupation(QStringLiteral("DRIVER"));
    guarantor->Relationship(QStringLiteral("BROTHER"));
    informant->Occupation(QStringLiteral("FARMER"));
    informant->Relationship(QStringLiteral("FATHER"));

    QLineEdit* tel = guarantor->txtTel();
    tel->setFocus();
    QTest::keyClicks(tel, QStringLiteral("871142"));
    // The copy button is pressed on the guarantor and then the paste button on the informant. The
    // focus is checked after each click: a button that took the focus would make the telephone box
    // count as left and start its check on six digits.
    for (auto [contact, button] : {std::pair{guarantor, "cmdCopyName"}, std::pair{informant, "cmdPasteName"}}) {
        auto* b = contact->findChild<QPushButton*>(QString::fromLatin1(button));
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tel));
    }
    QVERIFY(tel->toolTip().isEmpty());
    // The name row carries the name, address and telephone, including the digits just typed and
    // not yet checked. Occupation and relationship are not part of it: the informant keeps FARMER
    // and FATHER.
    QCOMPARE(informant->ContactName(), QStringLiteral("OBRIEN, ANA"));
    QCOMPARE(informant->Address(), QStringLiteral("4 MABINI ST."));
    QCOMPARE(informant->Tel(), QStringLiteral("871142"));
    QCOMPARE(informant->Occupation(), QStringLiteral("FARMER"));
    QCOMPARE(informant->Relationship(), QStringLiteral("FATHER"));
    // Left for another box, the telephone gets its hint.
    informant->txtOcc()->setFocus(Qt::TabFocusReason);
    QCOMPARE(tel->toolTip(), ContactText::TelephoneFormat);
    QCOMPARE(m_boxes->boxes.shown.size(), boxesShown);
}

void tst_admitform::seafarerPanel_data()
{
    QTest::addColumn<bool>("seaFarer");
    QTest::newRow("seafarers admitted") << true;
    QTest::newRow("no seafarers") << false;
}

// One setting decides several things at once: the page, the Member Info button, the header, the
// filling of the panel and the colour of a caption. It has to be set before the opening, when the
// form reads it.
void tst_admitform::seafarerPanel()
{
    QFETCH(bool, seaFarer);
    modAdmitPatient::SeaFarerEnabled = seaFarer;
    const QString hospNum = seed::patient(db());
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QCOMPARE(child<QTabWidget>(QStringLiteral("tabAdmission"))->isTabVisible(9), seaFarer);
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdMemberInfo"))->isVisibleTo(m_form), seaFarer);
    QCOMPARE(child<QWidget>(QStringLiteral("ctlHeader1"))->isVisibleTo(m_form), seaFarer);
    auto* panel = child<ctlSeaFarer>(QStringLiteral("ctlSeaFarer1"));
    QCOMPARE(panel->Initialized(), seaFarer);
    QCOMPARE(panel->HospNum(), seaFarer ? hospNum : QString());
    // "NEW" is what a new admission shows in place of an admission number, and the panel gets the
    // same text. With the setting off the panel stays unset, so both of its numbers are empty.
    QCOMPARE(panel->IdNum(), seaFarer ? QStringLiteral("NEW") : QString());
    const QColor caption = child<QLabel>(QStringLiteral("lblPatClass"))->palette().color(QPalette::WindowText);
    // Compares two yes-or-no values: the caption must be pure blue when seafarers are admitted and
    // must have another colour when they are not.
    QCOMPARE(caption == QColor(0, 0, 255), seaFarer);
}

// ---------------------------------------------------------------- openings

void tst_admitform::opensInEachMode_data()
{
    // The mode is passed as a number and turned back with Mode(mode) in the test. The remaining
    // columns are what the form must show for it.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("firstTimePat");
    QTest::addColumn<QString>("idNumShown");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("tabEnabled");
    QTest::addColumn<bool>("historicalOffered");
    QTest::addColumn<bool>("handOver");
    QTest::addColumn<bool>("newBorn");
    QTest::newRow("new patient") << int(Mode::NewPatient) << false << "NEW"
                                 << "New Admission"
                                 << "N" << false << false << false << false;
    QTest::newRow("known patient") << int(Mode::KnownPatient) << false << "NEW"
                                   << "Readmission"
                                   << "O" << true << false << false << false;
    // The same mode with firstTimePat set: the patient is known, but has never been admitted, so
    // status and type change from "Readmission" and O to "New Admission" and N while the pages
    // stay open.
    QTest::newRow("known patient, first admission") << int(Mode::KnownPatient) << true << "NEW"
                                                    << "New Admission"
                                                    << "N" << true << false << false << false;
    // An edit shows the stored admission's status and type (a confined readmission).
    QTest::newRow("edit") << int(Mode::Edit) << false << "ADM"
                          << "Confined"
                          << "O" << true << true << false << false;
    // A hand-over looks like a known patient's opening and differs in the outpatient number and
    // the flag that IsFromERCommunication returns.
    QTest::newRow("hand-over") << int(Mode::HandOver) << false << "NEW"
                               << "Readmission"
                               << "O" << true << false << true << false;
    QTest::newRow("hand-over, first admission") << int(Mode::HandOver) << true << "NEW"
                                                << "New Admission"
                                                << "N" << true << false << true << false;
    // A newborn is handled as a new patient with a few values more, so the pages are closed until
    // the duplicate check opens them.
    QTest::newRow("newborn") << int(Mode::NewBorn) << false << "NEW"
                             << "New Admission"
                             << "N" << false << false << false << true;
}

void tst_admitform::opensInEachMode()
{
    QFETCH(int, mode);
    QFETCH(bool, firstTimePat);
    QFETCH(QString, idNumShown);
    QFETCH(QString, status);
    QFETCH(QString, type);
    QFETCH(bool, tabEnabled);
    QFETCH(bool, historicalOffered);
    QFETCH(bool, handOver);
    QFETCH(bool, newBorn);
    // The patient is seeded for every row, even where the opening does not name one: a new
    // patient's form must stay empty although a REYES exists.
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    AdmissionOpening how;
    how.mode = Mode(mode);
    how.firstTimePat = firstTimePat;
    if (how.mode != Mode::NewPatient && how.mode != Mode::NewBorn)
        how.hospNum = hospNum;
    // The admission number is made by the seeding and not known when the rows are written. The
    // "ADM" in the table is therefore replaced here, before the comparison.
    if (how.mode == Mode::Edit) {
        how.idNum = seed::admit(db(), hospNum, {}, {.admType = QStringLiteral("O")});
        idNumShown = how.idNum;
    }
    if (how.mode == Mode::HandOver)
        how.opdIdNum = QStringLiteral("OPD-77");
    if (how.mode == Mode::NewBorn) {
        how.newBornID = QStringLiteral("NB-1");
        how.motherIDNum = QStringLiteral("M-1");
        how.height = QStringLiteral("50");
        how.weight = QStringLiteral("3.2");
    }
    QVERIFY(open(how));
    const bool newPatient = how.mode == Mode::NewPatient || how.mode == Mode::NewBorn;
    const bool newAdmission = how.mode != Mode::Edit;
    QCOMPARE(m_form->NewPatient(), newPatient);
    QCOMPARE(m_form->NewAdmission(), newAdmission);
    QCOMPARE(m_form->FirstTimePat(), firstTimePat);
    QCOMPARE(text("txtHospNum"), newPatient ? QStringLiteral("NEW") : hospNum);
    QCOMPARE(text("txtIDNum"), idNumShown);
    QCOMPARE(text("txtOPDIDNum"), handOver ? QStringLiteral("OPD-77") : QString());
    QCOMPARE(text("txtAdmStatus"), status);
    QCOMPARE(text("txtAdmType"), type);
    QCOMPARE(m_form->IsFromERCommunication(), handOver);
    QCOMPARE(m_form->isNewBorn(), newBorn);
    QCOMPARE(child<QTabWidget>(QStringLiteral("tabAdmission"))->isEnabled(), tabEnabled);
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdLoadHistorical"))->isVisibleTo(m_form), historicalOffered);
    // The known patient's names come from the master record.
    QCOMPARE(text("txtPatientName_0"), newPatient ? QString() : QStringLiteral("REYES"));
    // A card can be saved only for a patient who has a hospital number, so the button is off while
    // the number still reads "NEW".
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdSaveCard"))->isEnabled(), !newPatient);
    // A new admission: load defaults and Cash Basis offered, no patient problems; an edit: the other way.
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdDefault"))->isVisibleTo(m_form), newAdmission);
    QCOMPARE(child<QCheckBox>(QStringLiteral("chkPrescribed"))->isVisibleTo(m_form), newAdmission);
    // A new patient's page control is itself disabled, which makes isEnabled() false for
    // everything on it. isEnabledTo() asks about the box's own state below that control, and this
    // is what differs between a new admission and an edit.
    QCOMPARE(
        child<QCheckBox>(QStringLiteral("chkPrescribed"))->isEnabledTo(child<QWidget>(QStringLiteral("tabAdmission"))),
        newAdmission);
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdPatientProblems"))->isVisibleTo(m_form), !newAdmission);
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdDemographics"))->isVisibleTo(m_form), !newAdmission);
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdConsent"))->isVisibleTo(m_form), !newAdmission);
    QVERIFY(child<QPushButton>(QStringLiteral("cmdConsent"))->isEnabled());
    QCOMPARE(child<QPushButton>(QStringLiteral("cmdMemberInfo"))->isEnabled(), !newAdmission);
    // Without the right to change the information an edit locks the names.
    QCOMPARE(m_form->txtPatientName[0]->isEnabled(), newAdmission);
    // The newborn's hand-over; the type of stay closed.
    QCOMPARE(m_form->NewBornIDCommunication(), newBorn ? QStringLiteral("NB-1") : QString());
    QCOMPARE(m_form->MIDnum(), newBorn ? QStringLiteral("M-1") : QString());
    // Height and weight are compared for a newborn only, because these two stay from one opening
    // to the next; another mode may show values of an earlier newborn.
    if (newBorn) {
        QCOMPARE(m_form->nHeight(), QStringLiteral("50"));
        QCOMPARE(m_form->NWeight(), QStringLiteral("3.2"));
        QVERIFY(!m_form->txtStayType[0]->isEnabled());
    }
    // Ready, shown, and the one-second timer running.
    QVERIFY(m_form->isFormReady());
    QVERIFY(child<QWidget>(QStringLiteral("fraALL"))->isVisible());
    QVERIFY(child<QWidget>(QStringLiteral("fraInside"))->isVisible());
    // The form is ready, but the last part of the opening waits one second for Timer1, which fires
    // once. No event loop has run that long here, so the state checked below is the one before
    // Timer1_Timer: Save and Print is still off.
    QVERIFY(m_form->Timer1->isActive());
    QCOMPARE(m_form->Timer1->interval(), 1000);
    QVERIFY(m_form->Timer1->isSingleShot());
    QVERIFY(child<QPushButton>(QStringLiteral("cmdCancel"))->isEnabled());
    QVERIFY(!m_form->cmdOptions[3]->isEnabled());
    // The loader fills many boxes, and none of this may count as the clerk's typing, or each
    // opening would later ask about discarding entries.
    QVERIFY(!m_form->hasUnsavedEntries());
    QCOMPARE(m_form->state().AppVersion, modAdmitPatient::ProgramVersion());
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_admitform::newPatientFromTheSearch_data()
{
    // Each value found by the search is taken over by itself: a name that is empty, a date that is
    // not valid or a sex other than M and F is left for the clerk to enter.
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("sex");
    QTest::newRow("all given") << "DELA PAZ"
                               << "ROSA" << QDate(1990, 4, 2) << "F";
    QTest::newRow("male") << "CRUZ"
                          << "JUAN" << QDate(2001, 12, 31) << "M";
    QTest::newRow("nothing usable") << ""
                                    << "" << QDate() << "X";
}

// What the search has already settled is shown and locked, what it has not stays open. Names are
// locked as read-only, birth date and sex by disabling the controls. The middle name is never
// given by the search and must stay open.
void tst_admitform::newPatientFromTheSearch()
{
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QDate, birth);
    QFETCH(QString, sex);
    QVERIFY(open(AdmissionOpening::newPatient(last, first, birth, sex)));
    QCOMPARE(m_form->txtPatientName[0]->text(), last);
    QCOMPARE(m_form->txtPatientName[0]->isReadOnly(), !last.isEmpty());
    QCOMPARE(m_form->txtPatientName[1]->text(), first);
    QCOMPARE(m_form->txtPatientName[1]->isReadOnly(), !first.isEmpty());
    QVERIFY(!m_form->txtPatientName[2]->isReadOnly());
    auto* birthBox = child<QLineEdit>(QStringLiteral("txtBirthDate"));
    QCOMPARE(birthBox->isEnabled(), !birth.isValid());
    // Without a valid date there is no text to compare with: toString() of an invalid date is
    // empty, while the masked box still holds its separators.
    if (birth.isValid())
        QCOMPARE(birthBox->text(), birth.toString(QStringLiteral("MM/dd/yyyy")));
    QCOMPARE(m_form->optSex[0]->isChecked(), sex == u"M");
    QCOMPARE(m_form->optSex[1]->isChecked(), sex == u"F");
    const bool chosen = sex == u"M" || sex == u"F";
    QCOMPARE(m_form->optSex[0]->isEnabled(), !chosen);
    QCOMPARE(m_form->optSex[1]->isEnabled(), !chosen);
}

// The hand-over mode is kept in variables that outlive a form, so it could leak into the next
// opening or be wiped by the unloading of the form before it. Both orders are tried: a hand-over
// followed by an edit, and a known patient followed by a hand-over.
void tst_admitform::handOverModeBelongsToTheOpening()
{
    const QString hospNum = seed::patient(db());
    const QString idNum = seed::admit(db(), hospNum);
    QVERIFY(open(AdmissionOpening::handOver(hospNum, QStringLiteral("OPD-1"), false)));
    QVERIFY(m_form->IsFromERCommunication());
    // The edit opened while the hand-over is on screen is no hand-over.
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    QVERIFY(!m_form->IsFromERCommunication());
    // The inbox's opening while another form is open is one, although discarding that form resets it.
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    // Here the old form is unloaded while the new one opens. Its unload clears the flag, so the
    // opening must set its own mode after the old form is gone, not before.
    QVERIFY(open(AdmissionOpening::handOver(hospNum, QStringLiteral("OPD-2"), true)));
    QVERIFY(m_form->IsFromERCommunication());
    QCOMPARE(text("txtOPDIDNum"), QStringLiteral("OPD-2"));
    // Three forms were discarded without a question, because nothing had been typed into them.
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_admitform::discardAsksOnlyForUnsavedEntries_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("discarded");
    // The answer is No on purpose: if the form asked although nothing was typed, the opening would
    // be refused and the row would fail.
    QTest::newRow("nothing typed") << false << int(ui::Answer::No) << true;
    QTest::newRow("typed, the clerk discards") << true << int(ui::Answer::Yes) << true;
    QTest::newRow("typed, the clerk keeps them") << true << int(ui::Answer::No) << false;
}

// One form at a time: a second opening first has to get rid of the first. The answer decides
// whether it may, and a refusal leaves the first form open with its text and returns null.
void tst_admitform::discardAsksOnlyForUnsavedEntries()
{
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(bool, discarded);
    const QString hospNum = seed::patient(db());
    QPointer<frmAdmitPatient> first = open(AdmissionOpening::newPatient());
    QVERIFY(first);
    if (typed) {
        // The text has to come from key events in the focused box. Text put in with setText, as
        // the loader does, is not an entry of the clerk.
        first->activateWindow();
        first->txtPatientName[2]->setFocus();
        QTest::keyClicks(first->txtPatientName[2], QStringLiteral("LUNA"));
        QVERIFY(first->hasUnsavedEntries());
    }
    m_boxes->boxes.answers.push_back(ui::Answer(answer));
    // Calls the form class itself and not the helper, which would overwrite m_form with null when
    // the opening is refused.
    frmAdmitPatient* second = frmAdmitPatient::open(AdmissionOpening::knownPatient(hospNum));
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(typed ? 1 : 0));
    if (typed) {
        QCOMPARE(m_boxes->boxes.shown.front().text,
                 QStringLiteral("The admission form holds entries that are not saved. Discard them?"));
        QCOMPARE(m_boxes->boxes.shown.front().buttons, ui::Buttons::YesNo);
    }
    QCOMPARE(second != nullptr, discarded);
    // The discarded form is only queued for deletion; without this the QPointer could not yet be
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(first.isNull(), discarded);
    QCOMPARE(frmAdmitPatient::current(), discarded ? second : first.data());
    if (!discarded)
        QCOMPARE(first->txtPatientName[2]->text(), QStringLiteral("LUNA"));
    m_form = frmAdmitPatient::current();
}

// A form built ahead, opened, is the form built at the opening, to every named control: its texts,
// colours, captions, places and tab order. Each row opens once without and once with a form built
// ahead, the form's variables started afresh for each.
void tst_admitform::formBuiltAheadOpensAsOneBuiltThen_data()
{
    // The caption column is empty for the design's own captions. In the last edit row it replaces
    // the guarantor's caption, and then the last name's caption is replaced too, which shows that
    // a form built before its opening still takes the captions.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("guarantorCaption");
    QTest::newRow("new patient") << int(Mode::NewPatient) << QString();
    QTest::newRow("known patient") << int(Mode::KnownPatient) << QString();
    QTest::newRow("edit") << int(Mode::Edit) << QString();
    QTest::newRow("edit, the hospital's own captions") << int(Mode::Edit) << QStringLiteral("SPONSOR");
    QTest::newRow("newborn") << int(Mode::NewBorn) << QString();
}

void tst_admitform::formBuiltAheadOpensAsOneBuiltThen()
{
    QFETCH(int, mode);
    QFETCH(QString, guarantorCaption);
    // Made before the captions are set and run however the function ends, also when a failed check
    // returns early. The captions are shared variables and would otherwise appear on forms of
    // later tests.
    const auto captionsBack = qScopeGuard([] {
        modAdmitPatient::LabelGuarantor.clear();
        modAdmitPatient::LabelLastName.clear();
    });
    modAdmitPatient::LabelGuarantor = guarantorCaption;
    modAdmitPatient::LabelLastName = guarantorCaption.isEmpty() ? QString() : QStringLiteral("SURNAME");
    AdmissionOpening how;
    how.mode = Mode(mode);
    if (how.mode == Mode::KnownPatient || how.mode == Mode::Edit)
        how.hospNum = fullPatient();
    if (how.mode == Mode::Edit)
        how.idNum = seed::admit(db(), how.hospNum, {}, {.admType = QStringLiteral("O")});
    if (how.mode == Mode::NewBorn) {
        how.newBornID = QStringLiteral("NB-1");
        how.motherIDNum = QStringLiteral("M-1");
    }
    // One complete round: variables reset, form opened, its controls written down, form unloaded
    // and deleted. Starting both rounds from the same variables matters, because values left by
    // the first round would show as differences in the second. An opening that fails gives an
    // empty map.
    auto openedAfresh = [&] {
        frmAdmitPatient::resetState();
        if (!open(how))
            return QMap<QString, QString>();
        const QMap<QString, QString> seen = whatTheClerkMeets(m_form);
        m_form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seen;
    };
    const QMap<QString, QString> builtThen = openedAfresh();
    // Guards the comparison below: that loop runs over this map, so with an empty or short one it
    // would pass without having compared much.
    QVERIFY(builtThen.size() > 400);

    // From here on open() may take a form that is already built. The guard behind it switches
    // keeping off at the end, so the next test builds its forms at the opening again.
    frmAdmitPatient::keepOneAhead(true);
    const auto keepingOff = qScopeGuard([] { frmAdmitPatient::keepOneAhead(false); });
    frmAdmitPatient::buildOneAhead();
    const QPointer<frmAdmitPatient> ahead = frmAdmitPatient::builtAhead();
    QVERIFY(ahead);
    QVERIFY(!ahead->isVisible());
    QVERIFY(!frmAdmitPatient::current());
    QVERIFY(open(how));
    // The same object, so the opening really used the prepared form and did not build another
    // beside it. Once used it no longer counts as built ahead, which the next line checks.
    QCOMPARE(m_form.data(), ahead.data());
    QVERIFY(!frmAdmitPatient::builtAhead());
    m_form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The opening above used up the prepared form, so another is built for the round that is
    // written down.
    frmAdmitPatient::buildOneAhead();
    const QMap<QString, QString> builtAheadSeen = openedAfresh();
    // Compared control by control so that a failure shows the two descriptions. A control the
    // prepared form lacks reads "(missing)"; one it has in excess is caught by the sizes
    // afterwards.
    for (auto it = builtThen.cbegin(); it != builtThen.cend(); ++it)
        QCOMPARE(builtAheadSeen.value(it.key(), QStringLiteral("(missing)")), it.value());
    QCOMPARE(builtAheadSeen.size(), builtThen.size());
    if (!guarantorCaption.isEmpty()) {
        // Searched by the end of the path, which is the part that names the contact and its
        // header; the pages and frames before it do not matter here.
        const auto header = std::find_if(builtAheadSeen.keyValueBegin(), builtAheadSeen.keyValueEnd(), [](auto kv) {
            return kv.first.endsWith(u"/ctlContactG/fraContact/lblHeader");
        });
        QVERIFY(header != builtAheadSeen.keyValueEnd());
        QVERIFY2(header->second.contains(u"text=SPONSOR"), qPrintable(header->second));
    }
}

// One form is built ahead, hidden and not the open form, only while keeping is on; keeping off
// deletes it.
void tst_admitform::formBuiltAheadIsKeptOnlyWhileKeepingIsOn()
{
    // Keeping is still off, so this call must do nothing.
    frmAdmitPatient::buildOneAhead();
    QVERIFY(!frmAdmitPatient::builtAhead());
    frmAdmitPatient::keepOneAhead(true);
    frmAdmitPatient::buildOneAhead();
    const QPointer<frmAdmitPatient> ahead = frmAdmitPatient::builtAhead();
    QVERIFY(ahead);
    // A second call while a form is waiting keeps that form: the pointer stays the same and no
    // second one is built.
    frmAdmitPatient::buildOneAhead();
    QCOMPARE(frmAdmitPatient::builtAhead(), ahead.data());
    QVERIFY(!ahead->isVisible());
    QVERIFY(!frmAdmitPatient::current());

    frmAdmitPatient::keepOneAhead(false);
    // The deletion is immediate. No deferred events are sent between the call and this check, so a
    // queued deletion would fail here.
    QVERIFY(!ahead);
    QVERIFY(!frmAdmitPatient::builtAhead());
}

// While keeping is on, the form an opening discards is hidden at once but deleted in the turn that
// builds the next form ahead, not in the turn that paints the new one; keeping off deletes it too.
void tst_admitform::formDiscardedWhileKeepingGoesWithTheNextBuild()
{
    // The full patient is used so that both openings have a whole record to load.
    const QString hospNum = fullPatient();
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    const QPointer<frmAdmitPatient> first = m_form;
    // Keeping turned on just before the second opening: the build it schedules is not yet due when
    // the opening lets the pending messages run (on a slow machine the seeding and the first opening
    // alone could outlast the delay, and the build would then run inside the opening).
    frmAdmitPatient::keepOneAhead(true);
    const auto keepingOff = qScopeGuard([] { frmAdmitPatient::keepOneAhead(false); });
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred deletions have just been sent and the old form still exists, so it is held back
    // and not merely queued. To the clerk it is gone: hidden, and no longer the current form.
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QVERIFY(frmAdmitPatient::current() != first.data());
    frmAdmitPatient::buildOneAhead();
    // Building the next form is also the moment when the held form is deleted, within the same
    // call.
    QVERIFY(!first);
    QVERIFY(frmAdmitPatient::builtAhead());

    const QPointer<frmAdmitPatient> second = m_form;
    // An unload by hand is held back in the same way as a discard by an opening. With no further
    // build coming, switching keeping off has to delete it.
    second->Unload();
    QVERIFY(second);
    frmAdmitPatient::keepOneAhead(false);
    QVERIFY(!second);
    QVERIFY(!frmAdmitPatient::builtAhead());
}

// The form's variables carry over from one opening to the next unless the unload resets them; the
// controls start from their design each time.
void tst_admitform::variablesLiveForTheRun()
{
    // A newborn's opening fills the most variables: two numbers that the unload clears, and height
    // and weight that it leaves.
    QVERIFY(open(AdmissionOpening::newBorn(QStringLiteral("NB-9"), QStringLiteral("M-9"), QStringLiteral("49"),
                                           QStringLiteral("3.1"))));
    // Sets variables of both sorts and one control, so the second opening shows three different
    // fates: cleared, kept, and made anew with the form.
    m_form->state().ValidatingByTimer = true;
    m_form->state().ChangeLog = QStringLiteral("LastName from `A` to `B`");
    m_form->IsHistorical(QStringLiteral("Hist"));
    m_form->txtPatientName[2]->setText(QStringLiteral("TYPED"));
    QVERIFY(open(AdmissionOpening::newPatient()));
    // The variables belong to the class and not to one form, so they can be read without asking
    // which form is open.
    const frmAdmitPatient::FormState& s = frmAdmitPatient::state();
    // Reset by the unload
    QVERIFY(s.NewBornIDCommunication.isEmpty());
    QVERIFY(s.MIDnum.isEmpty());
    QVERIFY(s.ChangeLog.isEmpty());
    QVERIFY(s.IsHistorical.isEmpty());
    // Kept for the run
    QCOMPARE(s.nHeight, QStringLiteral("49"));
    QCOMPARE(s.NWeight, QStringLiteral("3.1"));
    QVERIFY(s.ValidatingByTimer);
    // Each opening says whether it is a newborn's.
    QVERIFY(!s.isNewBorn);
    // The controls are new.
    QVERIFY(m_form->txtPatientName[2]->text().isEmpty());
}

// The Close button on a form without entries. A hand-over is used because its flag and the
// mother's number are among the variables the unload has to clear.
void tst_admitform::closeUnloads()
{
    QVERIFY(open(AdmissionOpening::handOver(seed::patient(db()), QStringLiteral("OPD-5"), false)));
    QCOMPARE(frmAdmitPatient::current(), m_form.data());
    m_form->MIDnum(QStringLiteral("M-5"));
    child<QPushButton>(QStringLiteral("cmdCancel"))->click();
    // The form stops being the current one at once, while the object itself is deleted only when
    // the deferred events are sent below.
    QVERIFY(!frmAdmitPatient::current());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_form.isNull());
    QVERIFY(!frmAdmitPatient::state().IsFromERCommunication);
    QVERIFY(frmAdmitPatient::state().MIDnum.isEmpty());
    QVERIFY(m_boxes->boxes.shown.empty()); // Close asks nothing
}

void tst_admitform::handOverPollStandsStillWhileOpen_data()
{
    // Only the first column makes the form pause the poll. The second adds a pause from elsewhere,
    // to see that the two are counted and not merely switched.
    QTest::addColumn<bool>("setting"); // isAllowShowNewMainForm
    QTest::addColumn<bool>("viewer");  // another window (the report viewer) pauses the poll meanwhile
    QTest::newRow("on") << true << false;
    QTest::newRow("on, with the report viewer") << true << true;
    QTest::newRow("off") << false << false;
    QTest::newRow("off, with the report viewer") << false << true;
}

// Pauses are counted: the poll runs again when the last holder lets go. The test follows the count
// through opening, replacing and closing the form, and what an observer is told when the poll
// stops and starts.
void tst_admitform::handOverPollStandsStillWhileOpen()
{
    QFETCH(bool, setting);
    QFETCH(bool, viewer);
    using polls::Poll;
    modAdmitPatient::isAllowShowNewMainForm = setting;
    QList<bool> told; // what the main window hears
    const int observer = polls::addPauseObserver([&](Poll p, bool paused) {
        if (p == Poll::Communication)
            told << paused;
    });
    // The observer refers to a local list, so it has to be removed before the function ends, on an
    // early return too; a later call would write into a list that no longer exists.
    const auto cleanUp = qScopeGuard([observer] {
        polls::removePauseObserver(observer);
        modAdmitPatient::isAllowShowNewMainForm = false;
    });
    const int own = setting ? 1 : 0;
    // An optional, so the viewer's pause can begin here, only in some rows, and end at a chosen
    // point with reset().
    std::optional<polls::PollPause> viewerPause;
    if (viewer)
        viewerPause.emplace(Poll::Communication);
    const int others = viewer ? 1 : 0;

    QVERIFY(open(AdmissionOpening::newPatient()));
    QCOMPARE(polls::pauseCount(Poll::Communication), others + own);
    // The next opening discards this form: its pause goes, the new form's comes.
    QVERIFY(open(AdmissionOpening::knownPatient(seed::patient(db()), false)));
    // The count is unchanged after one form replaced the other. A pause that was not released
    // would give one too many, one not taken again by the new form one too few.
    QCOMPARE(polls::pauseCount(Poll::Communication), others + own);
    // No other poll is touched.
    for (Poll p : {Poll::NicuRevisions, Poll::DischargeNotice, Poll::RoomTransfer})
        QCOMPARE(polls::pauseCount(p), 0);
    child<QPushButton>(QStringLiteral("cmdCancel"))->click();
    // Closing the form never undoes the viewer's pause.
    QCOMPARE(polls::pauseCount(Poll::Communication), others);
    viewerPause.reset();
    QCOMPARE(polls::pauseCount(Poll::Communication), 0);
    // The poll stood still from the first pause and ran again after the last (alone, the form lets
    // its pause go and the next form takes its own when one opening discards the other).
    if (own + others == 0) {
        QVERIFY(told.isEmpty());
    } else {
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.first(), true);
        QCOMPARE(told.last(), false);
        // The observer hears a change only when the count leaves or reaches zero. With the
        // viewer's pause held throughout that is twice: stopped, running. With the form alone each
        // of the two forms stops and frees the poll, so the list is true, false, true, false.
        QCOMPARE(told.size(), viewer ? 2 : 4);
    }
}

// ---------------------------------------------------------------- LoadData and Timer1

void tst_admitform::civilStatusListEndsWithAnEmptyEntry()
{
    QVERIFY(open(AdmissionOpening::newPatient()));
    auto* civil = child<QComboBox>(QStringLiteral("cboCivilStatus"));
    QCOMPARE(civil->count(), 4);
    // The rows went in as Single, Married, Child; the list shows them sorted and in capitals, so
    // CHILD is first. Entry 3, after the last of them, is the empty one, and it is the one
    // selected for a new patient.
    QCOMPARE(civil->itemText(0), QStringLiteral("CHILD"));
    QCOMPARE(civil->itemText(3), QString());
    QCOMPARE(civil->currentText(), QString());
    // The cache filled once serves the next opening.
    QCOMPARE(modAdmitPatient::CivilStatusList.size(), 4);
    // With the table emptied, a second opening that read it again would show only the empty entry.
    // Four entries prove that the cached list is used. Tests that change the table must therefore
    // clear CivilStatusList first.
    db::exec(db(), QStringLiteral("DELETE FROM Build_File.tbCoCivilStatus"));
    QVERIFY(open(AdmissionOpening::newPatient()));
    QCOMPARE(child<QComboBox>(QStringLiteral("cboCivilStatus"))->count(), 4);
}

void tst_admitform::checkBoxesFromTheSettings_data()
{
    QTest::addColumn<bool>("barcode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("withBarcode");
    QTest::addColumn<int>("mirror");
    QTest::addColumn<QString>("storedBack");
    // Nothing stored, so the barcode setting decides: the box goes from unticked to ticked, and
    // because its value changed, "1" is stored.
    QTest::newRow("barcodes, nothing stored") << true << QString() << int(Qt::Checked) << int(Qt::Unchecked) << "1";
    QTest::newRow("no barcodes, nothing stored")
        << false << QString() << int(Qt::Unchecked) << int(Qt::Unchecked) << "";
    // A stored value goes before the setting: barcodes are allowed, yet the box stays unticked.
    QTest::newRow("stored unticked") << true << "0" << int(Qt::Unchecked) << int(Qt::Unchecked) << "0";
    // The stored numbers are 0, 1 and 2 for unticked, ticked and greyed. Qt numbers its states
    // differently, with 1 for PartiallyChecked and 2 for Checked, so a plain cast would swap the
    // last two.
    QTest::newRow("stored greyed") << false << "2" << int(Qt::PartiallyChecked) << int(Qt::PartiallyChecked) << "2";
    // What an older main window stored: read as ticked or not, and ticked stored back as "1".
    QTest::newRow("an older True") << false << "True" << int(Qt::Checked) << int(Qt::Checked) << "1";
    // The box is unticked by design and stays so, hence nothing is written back and the old word
    // "False" remains in the settings.
    QTest::newRow("an older False") << true << "False" << int(Qt::Unchecked) << int(Qt::Unchecked) << "False";
}

void tst_admitform::checkBoxesFromTheSettings()
{
    QFETCH(bool, barcode);
    QFETCH(QString, stored);
    QFETCH(int, withBarcode);
    QFETCH(int, mirror);
    QFETCH(QString, storedBack);
    modAdmitPatient::isAllowBarcode = barcode;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    // An empty string in the table means that the key does not exist at all, which is not the same
    // as a key with an empty value.
    if (!stored.isEmpty()) {
        settings.setValue(QStringLiteral("chkWithBarcode"), stored);
        settings.setValue(QStringLiteral("chkMirrorForm"), stored);
    }
    QVERIFY(open(AdmissionOpening::newPatient()));
    QCOMPARE(int(child<QCheckBox>(QStringLiteral("chkWithBarcode"))->checkState()), withBarcode);
    QCOMPARE(int(child<QCheckBox>(QStringLiteral("chkMirrorForm"))->checkState()), mirror);
    // The second mirror box has a key of its own and is not filled from the first one's value.
    QCOMPARE(int(child<QCheckBox>(QStringLiteral("chkMirrorFormV2"))->checkState()), int(Qt::Unchecked));
    // A box whose value changed stored it back; the mirror starts nothing before the form is ready.
    QCOMPARE(settings.value(QStringLiteral("chkWithBarcode")).toString(), storedBack);
    QVERIFY(!m_form->tmrMirror->isActive());
    child<QCheckBox>(QStringLiteral("chkMirrorFormV2"))->setChecked(true);
    // The settings key ends in a small "v2", unlike the control's name with its capital V. Both
    // spellings must be kept as they are for stored choices to be found.
    QCOMPARE(settings.value(QStringLiteral("chkMirrorFormv2")).toString(), QStringLiteral("1"));
    // After the opening a tick does start the mirror's timer; during it, the stored ticks above
    // did not.
    QVERIFY(m_form->tmrMirror->isActive());
}

void tst_admitform::admissionDateFromTheServer_data()
{
    QTest::addColumn<bool>("editAllowed");
    QTest::newRow("date may be edited") << true;
    QTest::newRow("date from the server") << false;
}

// The date comes from the server's clock in both rows. The time differs: where the date may be
// edited it is taken once from the workstation, otherwise it is the server's and tmrAdmTime keeps
// it going.
void tst_admitform::admissionDateFromTheServer()
{
    QFETCH(bool, editAllowed);
    modAdmitPatient::IsAllowEditAdmissionDate = editAllowed;
    // A fixed moment in place of the database clock, far enough from a usual time of running that
    // the workstation's time is unlikely to be mistaken for it.
    const QDateTime server(QDate(2026, 12, 13), QTime(9, 15, 30));
    db::setClockOverride([server] { return server; });
    QVERIFY(open(AdmissionOpening::newPatient()));
    QCOMPARE(child<QDateEdit>(QStringLiteral("dtpAdmDate"))->date(), server.date());
    QCOMPARE(m_form->tmrAdmTime->isActive(), !editAllowed);
    if (editAllowed) {
        // The workstation's time.
        QVERIFY(std::abs(child<QTimeEdit>(QStringLiteral("txtAdmTime"))->time().secsTo(QTime::currentTime())) < 5);
    } else {
        QCOMPARE(child<QTimeEdit>(QStringLiteral("txtAdmTime"))->time(), server.time());
        // 61 seconds on, so the minute changes too: 09:15:30 becomes 09:16:31. The timer's slot is
        // called directly, which saves waiting for a tick.
        const QDateTime later = server.addSecs(61);
        db::setClockOverride([later] { return later; });
        m_form->tmrAdmTime_Timer();
        QCOMPARE(child<QTimeEdit>(QStringLiteral("txtAdmTime"))->time(), later.time());
    }
    // The replaced clock is shared by the whole program, so it is taken out again for the tests
    // that follow.
    db::setClockOverride({});
}

void tst_admitform::timer1HandsTheFormToTheClerk_data()
{
    // Two questions in one table: which box gets the focus, and whether Save and Print goes on.
    // The second depends on a data-sheet printer being registered, not on the patient.
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("printer"); // the data sheet can be printed: Save & Print goes on
    QTest::newRow("new patient: the last name") << false << "txtPatientName_0" << true;
    QTest::newRow("known patient: the middle name") << true << "txtPatientName_2" << true;
    QTest::newRow("no data-sheet printer: Save & Print stays off") << false << "txtPatientName_0" << false;
}

void tst_admitform::timer1HandsTheFormToTheClerk()
{
    QFETCH(bool, known);
    QFETCH(QString, focus);
    QFETCH(bool, printer);
    // An empty function is enough: only its presence is asked for, nothing is printed here. It is
    // registered before the opening and removed at the end by the guard below.
    if (printer)
        modAdmitPatient::SetDataSheetPrinter([](const QString&, const QString&) {});
    const auto noPrinter = qScopeGuard([] { modAdmitPatient::SetDataSheetPrinter({}); });
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    QVERIFY(open(known ? AdmissionOpening::knownPatient(hospNum) : AdmissionOpening::newPatient()));
    // The focus can only be compared in an active window; in an inactive one
    // QApplication::focusWidget() is null.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // Called directly instead of waiting a second. It must also stop the one-shot timer, or the
    // same work would run a second time when that second is over.
    m_form->Timer1_Timer();
    QVERIFY(!m_form->Timer1->isActive());
    QVERIFY(m_form->tmrValidate->isActive());
    // The ten-second validation timer is started here and not at the opening, so the regular
    // checks begin only after the form is in the clerk's hands.
    QCOMPARE(m_form->tmrValidate->interval(), 10000);
    QCOMPARE(m_form->cmdOptions[3]->isEnabled(), printer);
    QVERIFY(child<QPushButton>(QStringLiteral("cmdCancel"))->isEnabled());
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
}

// Closing the type of stay does two things: it disables the code, description, caption and search
// button, and it empties both texts, so a value chosen earlier cannot be saved from a closed
// field.
void tst_admitform::enableTypeOfStay()
{
    QVERIFY(open(AdmissionOpening::knownPatient(seed::patient(db()))));
    m_form->EnableTypeOfStay(true);
    m_form->txtStayType[0]->setText(QStringLiteral("T"));
    m_form->txtStayType[1]->setText(QStringLiteral("TOURIST"));
    QVERIFY(m_form->txtStayType[0]->isEnabled());
    QVERIFY(m_form->lblTypeofStay[70]->isEnabled());
    QVERIFY(m_form->cmdSearch[26]->isEnabled());
    m_form->EnableTypeOfStay(false);
    for (QWidget* w : {static_cast<QWidget*>(m_form->txtStayType[0]), static_cast<QWidget*>(m_form->txtStayType[1]),
                       static_cast<QWidget*>(m_form->lblTypeofStay[70]), static_cast<QWidget*>(m_form->cmdSearch[26])})
        QVERIFY(!w->isEnabled());
    QVERIFY(m_form->txtStayType[0]->text().isEmpty());
    QVERIFY(m_form->txtStayType[1]->text().isEmpty());
    // A known patient of nationality "1" opens with the type of stay closed.
    const QString hospNum = seed::patient(db());
    // The nationality is in tbMaster2, so the closing is a result of loading the record and not of
    // the opening's mode.
    insertRow(db(), QStringLiteral("Patient_Data.tbMaster2"), hospNum, {{"NationalityID", "1"}});
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QCOMPARE(text("txtNationality"), QStringLiteral("1"));
    QCOMPARE(text("txtPersonal_6"), QStringLiteral("FILIPINO"));
    QVERIFY(!m_form->txtStayType[0]->isEnabled());
}

// One failing step of LoadData shows the error box with its step and the loading goes on.
void tst_admitform::failingStepIsShownAndLoadingGoesOn()
{
    // With the table gone the query for the civil statuses fails. The form is opened after that,
    // so the failure falls into LoadData.
    db::exec(db(), QStringLiteral("DROP TABLE Build_File.tbCoCivilStatus"));
    QVERIFY(open(AdmissionOpening::newPatient()));
    const QStringList texts = m_boxes->boxes.texts();
    // Exactly one box: the failure is reported once and does not bring down later steps, which
    // would each add a message of their own.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(QStringLiteral("in Quorvande.frmAdmitPatient.LoadData ")),
             qPrintable(texts.first()));
    // The message ends with the number of the step that failed. Adding a step in front of this one
    // in LoadData changes the number expected here.
    QVERIFY(texts.first().endsWith(QStringLiteral("at line 3")));
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Application Error"));
    QVERIFY(m_form->isFormReady());
    QVERIFY(m_form->Timer1->isActive());
    // The contacts are set up in a later step, so a guarantor with its type shows that the loading
    // did continue.
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactG"))->ContactType(), QStringLiteral("Guarantor"));
}

// ---------------------------------------------------------------- work area

void tst_admitform::resizePlacesTheWorkArea_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sideways"); // narrower than the "Admission" page's columns
    // At 15 twips to the pixel, 17505 twips are 1167 pixels and 17490 are 1166. The two rows lie
    // one pixel apart and must be laid out by the same rules.
    QTest::newRow("17505 twips") << 1167 << false;
    QTest::newRow("17490 twips") << 1166 << false;
    QTest::newRow("wide") << 1500 << false;
    QTest::newRow("maximised on a wide screen") << 1920 << false;
    QTest::newRow("narrow") << 900 << true;
}

// The expected places are worked out from the form's own rectangle, margins and layout, not from
// fixed pixels, so the checks hold for another font or style. Only the width of the form is given
// by the row.
void tst_admitform::resizePlacesTheWorkArea()
{
    QFETCH(int, width);
    QFETCH(bool, sideways);
    QVERIFY(open(AdmissionOpening::newPatient()));
    m_form->resize(width, 700);
    // The layouts react to the new size through events, so the geometry must not be read before
    // these have run.
    QCoreApplication::processEvents();
    // The identity strip and the work area below it take the form's whole width (less its margins),
    // the work area down to the form's bottom.
    const QRect inside = m_form->rect().marginsRemoved(m_form->layout()->contentsMargins());
    const QRect top = child<QWidget>(QStringLiteral("fraTOP"))->geometry();
    const QRect all = child<QWidget>(QStringLiteral("fraALL"))->geometry();
    QCOMPARE(top.left(), inside.left());
    QCOMPARE(top.width(), inside.width());
    QCOMPARE(all.left(), inside.left());
    QCOMPARE(all.width(), inside.width());
    QVERIFY(all.top() > top.bottom());
    QCOMPARE(all.bottom(), inside.bottom());
    // The "Admission" page scrolls inside itself under VScroll1 and HScroll1, whose ranges reach the
    // ends of its columns; sideways only where the form is narrower than they are.
    auto* page = child<QScrollArea>(QStringLiteral("scrollAdmission"));
    auto* v = child<QScrollBar>(QStringLiteral("VScroll1"));
    auto* h = child<QScrollBar>(QStringLiteral("HScroll1"));
    QCOMPARE(page->verticalScrollBar(), v);
    QCOMPARE(page->horizontalScrollBar(), h);
    QVERIFY(page->isVisible());
    const QWidget* columns = page->widget();
    // A scroll bar's range is the part of the page that does not fit: columns 900 high in a view
    // of 600 give a maximum of 300, and a page that fits gives 0, never a negative number.
    QCOMPARE(v->maximum(), std::max(0, columns->height() - page->viewport()->height()));
    QCOMPARE(h->maximum(), std::max(0, columns->width() - page->viewport()->width()));
    QCOMPARE(h->maximum() > 0, sideways);
    QCOMPARE(h->isVisible(), sideways);
    QVERIFY(columns->width() >= columns->minimumSizeHint().width());
    // Where nothing scrolls sideways, the columns must fill the view exactly; a smaller width
    // would leave an empty strip at the right.
    if (!sideways)
        QCOMPARE(columns->width(), page->viewport()->width());
    // The columns share the width: none is narrower than its least, and at a wider form each is wider.
    for (QGroupBox* column : m_form->fraTabs)
        QVERIFY2(column->width() >= column->minimumSizeHint().width(), qPrintable(column->objectName()));
    QList<int> before;
    for (QGroupBox* column : m_form->fraTabs)
        before << column->width();
    // A further 300 pixels have to be shared among the three columns. Each must be wider than
    // before, so one column cannot take all the new room.
    m_form->resize(width + 300, 700);
    QCoreApplication::processEvents();
    for (qsizetype i = 0; i < m_form->fraTabs.size(); ++i)
        QVERIFY2(m_form->fraTabs[i]->width() > before.at(i), qPrintable(m_form->fraTabs[i]->objectName()));
}

void tst_admitform::resizeBeforeLoadDataChangesNothing()
{
    // Built directly and not through open(), so LoadData has not run and the form is not ready. A
    // resize in that state, which can happen while the form is being built, must leave the work
    // area alone.
    frmAdmitPatient form;
    QVERIFY(!form.isFormReady());
    QWidget* all = form.findChild<QWidget*>(QStringLiteral("fraALL"));
    const QRect before = all->geometry();
    form.resize(form.width() + 300, form.height() + 200);
    QCoreApplication::processEvents();
    QCOMPARE(all->geometry(), before);
}

// The page moves with the scroll bars and with the mouse. Its position is the negative of the
// scroll value: a value of 60 puts the top of the columns at -60.
void tst_admitform::scrollingAndDraggingMoveThePage()
{
    QVERIFY(open(AdmissionOpening::newPatient()));
    // Small enough both ways that the page overflows and has a range to scroll in; the two checks
    // on the maxima below make sure of it.
    m_form->resize(1000, 500);
    QCoreApplication::processEvents();
    QWidget* columns = child<QScrollArea>(QStringLiteral("scrollAdmission"))->widget();
    auto* v = child<QScrollBar>(QStringLiteral("VScroll1"));
    auto* h = child<QScrollBar>(QStringLiteral("HScroll1"));
    QVERIFY(v->maximum() > 60);
    v->setValue(60);
    QCOMPARE(columns->y(), -60);
    v->setValue(0);
    QCOMPARE(columns->y(), 0);
    QVERIFY(h->maximum() >= 30); // 1000 pixels are narrower than the page's three columns
    h->setValue(30);
    QCOMPARE(columns->x(), -30);
    h->setValue(0);
    // The page follows the mouse dragged over the work area, and over a frame's background.
    QWidget* all = child<QWidget>(QStringLiteral("fraALL"));
    // Pressed at height 200 and moved to 150, the mouse goes 50 pixels up and the page goes with
    // it, from 0 to -50.
    QTest::mousePress(all, Qt::LeftButton, {}, QPoint(5, 200));
    // The move event is built by hand so that it carries the left button as held and a global
    // position that matches the local one; a drag handler may depend on either.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 150), QPointF(all->mapToGlobal(QPoint(5, 150))), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(all, &move);
    QCOMPARE(columns->y(), -50);
    QTest::mouseRelease(all, Qt::LeftButton, {}, QPoint(5, 150));
    QWidget* frame = m_form->fraTabs[1];
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(5, 100));
    // From 100 down to 130 is 30 pixels down, and the page was left at -50 by the first drag, so
    // it ends at -20. A page that started again from 0 would end elsewhere.
    QMouseEvent down(QEvent::MouseMove, QPointF(5, 130), QPointF(frame->mapToGlobal(QPoint(5, 130))), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(frame, &down);
    QCOMPARE(columns->y(), -20);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(5, 130));
}

void tst_admitform::keyPreview()
{
    QVERIFY(open(AdmissionOpening::newPatient()));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // A box whose keys the form sees first: the apostrophe becomes a backquote.
    m_form->EnableAdmTab();
    // This box leaves the key preview on, in contrast to the name boxes below. The page it is on
    // is closed for a new patient, hence the call that opens the admission pages first.
    auto* hmo = child<QLineEdit>(QStringLiteral("txtHMONum"));
    hmo->setFocus();
    QTest::keyClicks(hmo, QStringLiteral("O'NEIL"));
    QCOMPARE(hmo->text(), QStringLiteral("O`NEIL"));
    QVERIFY(m_form->hasUnsavedEntries());
    QLineEdit* last = m_form->txtPatientName[0];
    last->setFocus();
    // Return moves on to the next box, from the last name to the first name, and is not taken as a
    // press of a default button.
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_form->txtPatientName[1]));
    // With the key preview off the keys are the box's own (as in the name boxes, which switch it off).
    QLineEdit* middle = m_form->txtPatientName[2];
    middle->setFocus();
    // Entering the name box has switched the preview off, so the apostrophe typed next reaches the
    // box unchanged.
    QVERIFY(!m_form->KeyPreview());
    QTest::keyClicks(middle, QStringLiteral("O'NEIL"));
    QCOMPARE(middle->text(), QStringLiteral("O'NEIL"));
    hmo->setFocus();
    QVERIFY(m_form->KeyPreview());
    // Switched off by hand while the focus stays in the box: the next apostrophe is kept beside
    // the earlier backquote, so the text shows both treatments.
    m_form->KeyPreview(false);
    QTest::keyClicks(hmo, QStringLiteral("'"));
    QCOMPARE(hmo->text(), QStringLiteral("O`NEIL'"));
}

// ---------------------------------------------------------------- master record

void tst_admitform::loadTBMaster_data()
{
    // Each row changes one or a few columns of a plain patient and names one control to look at.
    // The shown text may be one of the words "checked", "unchecked", "enabled" and "disabled",
    // which ask for a state; anything else is the text itself.
    QTest::addColumn<QVariantMap>("columns");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QVariantMap none;
    QTest::newRow("plan P: Self-Pay") << QVariantMap{{"HospPlan", "P"}} << "optHospPlan_0"
                                      << "checked";
    // No plan stored, none shown: the form shows what the save would store.
    QTest::newRow("plan empty: none") << QVariantMap{{"HospPlan", ""}} << "optHospPlan_0"
                                      << "unchecked";
    QTest::newRow("plan Null: none") << QVariantMap{{"HospPlan", QVariant()}} << "optHospPlan_0"
                                     << "unchecked";
    QTest::newRow("plan C: Company") << QVariantMap{{"HospPlan", "C"}} << "optHospPlan_1"
                                     << "checked";
    QTest::newRow("plan I: Insurance/HMO") << QVariantMap{{"HospPlan", "I"}} << "optHospPlan_2"
                                           << "checked";
    QTest::newRow("plan O: Others") << QVariantMap{{"HospPlan", "O"}} << "optHospPlan_3"
                                    << "checked";
    // A missing value and N both mean Estimate, while Y means Correct. A letter outside these
    // picks neither, which takes two rows to show, one for each button.
    QTest::newRow("estimate Null") << QVariantMap{{"isBDayEstimated", QVariant()}} << "OptBdayEstimate_0"
                                   << "checked";
    QTest::newRow("estimate N") << QVariantMap{{"isBDayEstimated", "N"}} << "OptBdayEstimate_0"
                                << "checked";
    QTest::newRow("estimate Y: Correct") << QVariantMap{{"isBDayEstimated", "Y"}} << "OptBdayEstimate_1"
                                         << "checked";
    QTest::newRow("estimate X: neither (Estimate)") << QVariantMap{{"isBDayEstimated", "X"}} << "OptBdayEstimate_0"
                                                    << "unchecked";
    QTest::newRow("estimate X: neither (Correct)") << QVariantMap{{"isBDayEstimated", "X"}} << "OptBdayEstimate_1"
                                                   << "unchecked";
    // Small letters count as the capitals do; another letter leaves both buttons unchecked.
    QTest::newRow("sex f") << QVariantMap{{"Sex", "f"}} << "optSex_1"
                           << "checked";
    QTest::newRow("sex m") << QVariantMap{{"Sex", "m"}} << "optSex_0"
                           << "checked";
    QTest::newRow("sex X: neither") << QVariantMap{{"Sex", "X"}} << "optSex_0"
                                    << "unchecked";
    QTest::newRow("birth date Null") << QVariantMap{{"BirthDate", QVariant()}} << "txtBirthDate"
                                     << "  /  /    ";
    // 30 December 1899 is day zero of the date type used by OLE Automation, so a stored zero reads
    // as this day. It is shown as an empty date, not as a birthday in 1899.
    QTest::newRow("birth date day zero") << QVariantMap{{"BirthDate", db::toDb(QDate(1899, 12, 30))}} << "txtBirthDate"
                                         << "  /  /    ";
    QTest::newRow("birth date with time")
        << QVariantMap{{"BirthDate", db::toDb(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))}} << "txtBirthDate"
        << "03/05/2024";
    // The birth date column holds the time as well. One stored value fills two controls: the date
    // box shows 03/05/2024 and the time box 14:30.
    QTest::newRow("birth time") << QVariantMap{{"BirthDate", db::toDb(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))}}
                                << "BirthTime"
                                << "14:30";
    // The stored age as it stands: without a birth date the new admission's age is not counted again.
    QTest::newRow("age Null: senior box closed")
        << QVariantMap{{"Age", QVariant()}, {"BirthDate", QVariant()}} << "chkSeniorCitizen"
        << "disabled";
    QTest::newRow("age 65: senior box open")
        << QVariantMap{{"Age", "65"}, {"BirthDate", QVariant()}} << "chkSeniorCitizen"
        << "enabled";
    // An age of 1000 is at least 65 as a number, yet the box must stay closed, so the rule needs
    // an upper bound or a length check and not only the lower limit.
    QTest::newRow("age 1000: senior box closed")
        << QVariantMap{{"Age", "1000"}, {"BirthDate", QVariant()}} << "chkSeniorCitizen"
        << "disabled";
    // The hospital number is not known before the patient is seeded; "@self" is replaced by it in
    // the test. An account equal to the patient's own number is shown as PERSONAL.
    QTest::newRow("own account: PERSONAL") << QVariantMap{{"HospPlan", "C"}, {"AccountNum", "@self"}} << "txtAccount_1"
                                           << "PERSONAL";
    QTest::newRow("telephone trimmed") << QVariantMap{{"TelNum", "  8711 "}} << "txtPersonal_2"
                                       << "8711";
    QTest::newRow("cellphone trimmed") << QVariantMap{{"CellNum", " 0917 "}} << "txtCellNumber"
                                       << "0917";
    QTest::newRow("zip code: town and province") << QVariantMap{{"ZipCode", "1003"}} << "txtPersonal_4"
                                                 << "STA. CRUZ, MANILA";
    QTest::newRow("patient class") << QVariantMap{{"PatientType", "PAY"}} << "txtPatientClass_2"
                                   << "PAYING PATIENT";
    QTest::newRow("card number: barcode") << QVariantMap{{"CardNumber", "C-9"}} << "barCardNo"
                                          << "C-9";
    // Without a card number the barcode label shows 0 and is not left empty.
    QTest::newRow("no card: barcode 0") << QVariantMap{{"CardNumber", QVariant()}} << "barCardNo"
                                        << "0";
    QTest::newRow("blacklisted") << QVariantMap{{"PatientStatus", "B"}} << "txtPatientStatus"
                                 << "B";
}

void tst_admitform::loadTBMaster()
{
    QFETCH(QVariantMap, columns);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    // Replaced before the row is written, so the patient's account becomes the patient's own
    // number.
    if (columns.value(QStringLiteral("AccountNum")).toString() == u"@self")
        columns[QStringLiteral("AccountNum")] = hospNum;
    setColumns(db(), QStringLiteral("Patient_Data.tbMaster"), hospNum, columns);
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QWidget* w = child<QWidget>(control);
    QVERIFY(w);
    // The kind of check follows from the expected word and then from the control's class. The
    // casts rely on the table naming a button for "checked" and "unchecked", and a line edit for
    // what is left at the end.
    if (shown == u"checked" || shown == u"unchecked")
        QCOMPARE(static_cast<QAbstractButton*>(w)->isChecked(), shown == u"checked");
    else if (shown == u"enabled" || shown == u"disabled")
        QCOMPARE(w->isEnabled(), shown == u"enabled");
    else if (auto* time = qobject_cast<QTimeEdit*>(w))
        QCOMPARE(time->time().toString(QStringLiteral("HH:mm")), shown);
    else if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), shown);
    else // a masked box shows its blanks
        QCOMPARE(static_cast<QLineEdit*>(w)->displayText(), shown);
    // Even odd stored values must load without a message; the texts are put into the failure
    // output because the box itself is not seen in a test.
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QVERIFY(m_form->MasterRecordSavable());
}

// Every field the loader fills comes back into the record the save writes.
void tst_admitform::masterRecordRoundTrip()
{
    // The full patient is loaded, collected again without changes and compared with the stored
    // record field by field. A column the loader or the collector forgets, or one written to the
    // wrong place, would otherwise be lost silently at the next save.
    const QString hospNum = fullPatient();
    const QString idNum = seed::admit(db(), hospNum);
    // The admission's plan and account are the patient's (the admission loader shows the admission's).
    setColumns(db(), QStringLiteral("Patient_Data.tbPatient"), hospNum, {{"HospPlan", "O"}, {"AccountNum", "ACC-1"}});
    // The right to change the information is given before the opening; without it an edit locks
    // the names.
    modAdmitPatient::isAllowChangeInfo = true;
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'|')));

    // What the form shows.
    QCOMPARE(text("txtPatientName_0"), QStringLiteral("REYES"));
    QCOMPARE(text("txtNameSuffix"), QStringLiteral("JR"));
    QCOMPARE(child<QComboBox>(QStringLiteral("cboCivilStatus"))->currentText(), QStringLiteral("MARRIED"));
    QCOMPARE(text("txtPersonal_0"), QStringLiteral("MANILA")); // tbMaster's birth place, not tbMaster2's
    QCOMPARE(text("txtPersonal_6"), QStringLiteral("AMERICAN"));
    QCOMPARE(text("txtPersonal_7"), QStringLiteral("ROMAN CATHOLIC"));
    QCOMPARE(text("txtPWDID"), QStringLiteral("PWD-9"));
    QVERIFY(m_form->optHospPlan[3]->isChecked());
    QVERIFY(m_form->optHowFindUs[3]->isChecked());
    QVERIFY(child<QLineEdit>(QStringLiteral("txtHowFindUsOthers"))->isEnabled());
    QVERIFY(m_form->OptBdayEstimate[1]->isChecked());
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactE"))->Relationship(), QStringLiteral("SISTER"));
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactEmployer"))->Occupation(), QStringLiteral("HEAD TEACHER"));
    QCOMPARE(text("txtAllergy_5"), QStringLiteral("PENICILLIN"));
    QCOMPARE(text("txtAllergy_7"), QStringLiteral("SEAFOOD"));
    QVERIFY(child<QPlainTextEdit>(QStringLiteral("txtInformation"))->toPlainText().contains(u"Created by: 1002"));
    // A married patient must name the spouse.
    QVERIFY(child<ctlContact>(QStringLiteral("ctlContactSpouse"))->Required());

    // The record the save gets back.
    const admission::MasterRecord stored = admission::ReadMasterRecord(db(), hospNum).value();
    // Collected from the controls, with no click on Save, so the comparison is about what the form
    // holds and not about what a save does to it.
    const admission::MasterRecord r = m_form->CollectMasterRecord();
    const admission::MasterRecord::Master& m = r.master;
    const admission::MasterRecord::Master& s = stored.master;
    QCOMPARE(m.HospNum, hospNum);
    // One loop for the text fields of the master row. TelNum is compared with its trimmed value,
    // since the box shows it without the seeded blanks. The spouse's employer is kept in both
    // tables, so the master's field is compared with that of tbMaster2.
    for (auto [got, want] : std::initializer_list<std::pair<QString, QString>>{
             {m.LastName, s.LastName},
             {m.FirstName, s.FirstName},
             {m.MiddleName, s.MiddleName},
             {m.NameSuffix, s.NameSuffix},
             {m.Title, s.Title},
             {m.Sex, s.Sex},
             {m.Age, s.Age},
             {m.CivilStatus, s.CivilStatus},
             {m.BirthPlace, s.BirthPlace},
             {m.HouseStreet, s.HouseStreet},
             {m.TelNum, s.TelNum.trimmed()},
             {m.Barangay, s.Barangay},
             {m.ZipCode, s.ZipCode},
             {m.Occupation, s.Occupation},
             {m.CellNum, s.CellNum},
             {m.EmailAddress, s.EmailAddress},
             {m.ForeignAddress, s.ForeignAddress},
             {m.Country, s.Country},
             {m.BloodType, s.BloodType},
             {m.SSSGSISNum, s.SSSGSISNum},
             {m.Own_PHICMemberNumber, s.Own_PHICMemberNumber},
             {m.GSISNum, s.GSISNum},
             {m.SSSNum, s.SSSNum},
             {m.SeniorCitizen, s.SeniorCitizen},
             {m.SeniorCitizenID, s.SeniorCitizenID},
             {m.PWDID, s.PWDID},
             {m.HospPlan, s.HospPlan},
             {m.PatientType, s.PatientType},
             {m.CardNumber, s.CardNumber},
             {m.FileNum, s.FileNum},
             {m.PatientStatus, s.PatientStatus},
             {m.SpouseEmployer, stored.master2.SpouseEmpName},
         })
        QCOMPARE(got, want);
    QCOMPARE(m.isBDayEstimated, s.isBDayEstimated);
    // Only the day is compared here; the time of birth is shown in a control of its own and
    // covered by loadTBMaster.
    QCOMPARE(m.BirthDate.date(), s.BirthDate.date());
    QVERIFY(m.CreatedBy.isEmpty()); // written only for a new patient
    QCOMPARE(m.OPDNum, QString());
    // "Others" changes no account box, so the stored account stays.
    QCOMPARE(m.AccountNum, s.AccountNum);

    const admission::MasterRecord::Master2& m2 = r.master2;
    const admission::MasterRecord::Master2& s2 = stored.master2;
    QCOMPARE(m2.BirthPlace, s.BirthPlace); // the birth place box writes both tables
    // The contacts' fields, compared pair by pair like those above. As the father, mother, spouse
    // and contact carry different values, a swap between two contacts fails here.
    for (auto [got, want] : std::initializer_list<std::pair<QString, QString>>{
             {m2.NationalityID, s2.NationalityID},
             {m2.ReligionID, s2.ReligionID},
             {m2.Father, s2.Father},
             {m2.FatherAddress, s2.FatherAddress},
             {m2.FatherTelNum, s2.FatherTelNum},
             {m2.FatherOccupation, s2.FatherOccupation},
             {m2.FatherEmployer, s2.FatherEmployer},
             {m2.Mother, s2.Mother},
             {m2.MotherAddress, s2.MotherAddress},
             {m2.MotherTelNum, s2.MotherTelNum},
             {m2.MotherOccupation, s2.MotherOccupation},
             {m2.MotherEmployer, s2.MotherEmployer},
             {m2.Spouse, s2.Spouse},
             {m2.SpouseAddress, s2.SpouseAddress},
             {m2.SpouseTelNum, s2.SpouseTelNum},
             {m2.SpousePosition, s2.SpousePosition},
             {m2.SpouseEmpName, s2.SpouseEmpName},
             {m2.ContactName, s2.ContactName},
             {m2.ContactAddress, s2.ContactAddress},
             {m2.ContactTelNum, s2.ContactTelNum},
             {m2.ContactRelation, s2.ContactRelation},
             {m2.Employer, s2.Employer},
             {m2.EmployerAddress, s2.EmployerAddress},
             {m2.EmployerTelNum, s2.EmployerTelNum},
             {m2.EmployerPosition, s2.EmployerPosition},
             {m2.BarangayCaptain, s2.BarangayCaptain},
             {m2.PatientFindUs, s2.PatientFindUs},
             {m2.PatientFindUsOtherRemarks, s2.PatientFindUsOtherRemarks},
             {m2.PhicNum, s2.PhicNum},
         })
        QCOMPARE(got, want);
    // The first, third and fourth places are looked at: two filled ones and the first empty one,
    // which must come back empty and not repeat an earlier code.
    QCOMPARE(r.allergies.AllergyID1, QStringLiteral("A1"));
    QCOMPARE(r.allergies.AllergyID3, QStringLiteral("A3"));
    QCOMPARE(r.allergies.AllergyID4, QString());
    QCOMPARE(r.Classification, QStringLiteral("PAYING PATIENT"));
    QVERIFY(m_form->MasterRecordSavable());
}

void tst_admitform::seniorCitizenShowsTheStoredTag_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("open");
    // The box is open at age 65 or when the tag is already stored. So 45 with a tag is ticked and
    // open, while 45 without one is closed, and so is a record without an age.
    QTest::newRow("65, tagged") << "65"
                                << "1" << true << true;
    QTest::newRow("65, not tagged") << "65"
                                    << "0" << false << true;
    QTest::newRow("45, tagged") << "45"
                                << "1" << true << true;
    QTest::newRow("45, not tagged") << "45"
                                    << "0" << false << false;
    QTest::newRow("no age, no tag") << ""
                                    << "" << false << false;
}

// An edit must show what is stored and save it back the same, even where the age alone would say
// something else.
void tst_admitform::seniorCitizenShowsTheStoredTag()
{
    QFETCH(QString, age);
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    QFETCH(bool, open);
    const QString hospNum = seed::patient(db());
    setColumns(db(), QStringLiteral("Patient_Data.tbMaster"), hospNum,
               {{"Age", age}, {"SeniorCitizen", stored}, {"SeniorCitizenID", "SC-1"}});
    const QString idNum = seed::admit(db(), hospNum);
    // Written with this-> because the column named open hides the member function of the same
    // name.
    QVERIFY(this->open(AdmissionOpening::edit(hospNum, idNum)));
    auto* senior = child<QCheckBox>(QStringLiteral("chkSeniorCitizen"));
    QCOMPARE(senior->isChecked(), ticked);
    QCOMPARE(senior->isEnabled(), open);
    // The ID box follows the tick and not the age: at 65 without the tag it is closed although the
    // tick box is open.
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtSeniorCitizenID"))->isEnabled(), ticked);
    // An edit saves the tag it loaded.
    QCOMPARE(m_form->CollectMasterRecord().master.SeniorCitizen, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void tst_admitform::secondLoadKeepsOneCreatorLine()
{
    // The creator is given in the seed, so the expected line is known to the letter.
    const QString hospNum = seed::patient(db(), {.createdBy = "1002"});
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    m_form->LoadTBMaster();
    m_form->LoadTBMaster();
    const QString info = child<QPlainTextEdit>(QStringLiteral("txtInformation"))->toPlainText();
    QCOMPARE(info.count(QStringLiteral("Created by: ")), 1);
    // The line is added to whatever the box holds, with a line break in front. Loading three times
    // must give the same text as loading once, so an older creator line has to be removed or
    // recognised first.
    QCOMPARE(info, QStringLiteral("\nCreated by: 1002"));
}

// The refusal of duplicates compares with the boxes already filled. On a second load those still
// hold the previous codes, so they must be emptied first; otherwise A1, coming into place 1 while
// it still stands in place 2, would be refused.
void tst_admitform::secondLoadTakesTheAllergiesAgain()
{
    const QString hospNum = seed::patient(db());
    insertRow(db(), QStringLiteral("Patient_Data.tbMasterAllergies"), hospNum,
              {{"AllergyID1", "A2"}, {"AllergyID2", "A1"}});
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    // Another version of the record puts the same allergies in other places.
    setColumns(db(), QStringLiteral("Patient_Data.tbMasterAllergies"), hospNum,
               {{"AllergyID1", "A1"}, {"AllergyID2", "A2"}, {"AllergyID3", "A5"}});
    m_form->LoadTBMaster();
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QCOMPARE(text("txtAllergy_0"), QStringLiteral("A1"));
    QCOMPARE(text("txtAllergy_1"), QStringLiteral("A2"));
    QCOMPARE(text("txtAllergy_2"), QStringLiteral("A5"));
    // The third code is in box 2 and its description in box 7. Before the second load this place
    // was empty, so LATEX can only come from the new row.
    QCOMPARE(text("txtAllergy_7"), QStringLiteral("LATEX"));
    QVERIFY(m_form->MasterRecordSavable());
}

void tst_admitform::duplicateAllergyIsRefused()
{
    const QString hospNum = seed::patient(db());
    // The two codes differ only in the case of the letter, and the second must still count as the
    // same allergy.
    insertRow(db(), QStringLiteral("Patient_Data.tbMasterAllergies"), hospNum,
              {{"AllergyID1", "A1"}, {"AllergyID2", "a1"}});
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QCOMPARE(m_boxes->boxes.texts(),
             QStringList{QStringLiteral("Selected allergy is already assigned to the patient...")});
    QCOMPARE(m_boxes->boxes.shown.front().icon, ui::Icon::Critical);
    // The refused code stays visible in its box while its description remains empty, so the clerk
    // can see which entry the message is about.
    QCOMPARE(text("txtAllergy_1"), QStringLiteral("a1"));
    QCOMPARE(text("txtAllergy_6"), QString());
}

// The admission exists but the hospital number has no master row. The form opens as an edit with
// empty names and one message. A record that is not found is not a failed load, so the form still
// counts as savable.
void tst_admitform::recordNotFound()
{
    const QString hospNum = seed::patient(db());
    const QString idNum = seed::admit(db(), hospNum);
    QVERIFY(open(AdmissionOpening::edit(QStringLiteral("999999"), idNum)));
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Record not found.")});
    QVERIFY(text("txtPatientName_0").isEmpty());
    QVERIFY(child<QPushButton>(QStringLiteral("cmdLoadHistorical"))->isVisibleTo(m_form));
    QVERIFY(m_form->MasterRecordSavable());
}

// A load that fails in a step leaves the form showing less than the record: the save may not write it.
void tst_admitform::failedLoadCannotBeSaved()
{
    // The religion code is stored so that the loader has to look it up, which is the step made to
    // fail.
    const QString hospNum = seed::patient(db(), {.lastName = "REYES"});
    insertRow(db(), QStringLiteral("Patient_Data.tbMaster2"), hospNum, {{"ReligionID", "RC"}});
    // Throws for one kind and passes the others on, so exactly one step fails and the effect on
    // the following ones can be seen.
    admission::setCodeSearcher([](admission::SearchKind kind, const QString& code) {
        if (kind == admission::SearchKind::Religion)
            throw db::DbError(QStringLiteral("the look-up is gone"));
        return knownCodes(kind, code);
    });
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Application Error"));
    QVERIFY(m_boxes->boxes.shown.front().text.contains(QStringLiteral("in Quorvande.frmAdmitPatient.LoadTBMaster ")));
    // The steps after the failing one ran.
    QVERIFY(child<QPlainTextEdit>(QStringLiteral("txtInformation"))->toPlainText().contains(u"Created by: "));
    QVERIFY(!m_form->MasterRecordSavable());
    // A load that succeeds in every step makes it savable again.
    admission::setCodeSearcher(knownCodes);
    // The mark is set afresh by each load. A failure must not stick once the record has been read
    // completely.
    m_form->LoadTBMaster();
    QVERIFY(m_form->MasterRecordSavable());
    // The next opening starts savable.
    admission::setCodeSearcher([](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> {
        throw db::DbError(QStringLiteral("the look-up is gone"));
    });
    // The failing record leaves its mark behind, and the new patient's opening, which loads no
    // record at all, has to clear it.
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QVERIFY(!m_form->MasterRecordSavable());
    QVERIFY(open(AdmissionOpening::newPatient()));
    QVERIFY(m_form->MasterRecordSavable());
}

// In historical mode the master fields come from the admission's version, the allergies from the
// current table, and the fields take the version's colour.
void tst_admitform::historicalVersion()
{
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    const QString idNum = seed::admit(db(), hospNum);
    insertRow(db(), QStringLiteral("Patient_Data.tbMasterAllergies"), hospNum, {{"AllergyID1", "A4"}});
    // A version is found by hospital number and admission number, which is stored in VER. The last
    // name differs from the current record, so the form shows which of the two it was loaded from.
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbMasterHist (HospNum, VER, LastName, FirstName, "
                            "CreatedBy) VALUES (?, ?, 'REYES-CRUZ', 'ANA', '1001')"),
             {hospNum, idNum});
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    // The variable is set directly and the record loaded again, which gives the historical display
    // without clicking the toggle button.
    m_form->IsHistorical(QStringLiteral("Hist"));
    m_form->LoadTBMaster();
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QCOMPARE(text("txtPatientName_0"), QStringLiteral("REYES-CRUZ"));
    QCOMPARE(text("txtAllergy_0"), QStringLiteral("A4"));
    // The controls the hospital marks in a version, in its colour 12640511 (&HC0E0FF); the referral
    // reason is the admission's and keeps its own.
    const QColor historical(0xFF, 0xE0, 0xC0);
    // The colour value 12640511 is C0E0FF in hexadecimal with blue in the front byte and red in
    // the last. QColor takes red first, hence FF, E0, C0 above.
    const QStringList marked{"txtPatientName_0", "txtPatientName_1", "txtPatientName_2", "txtTitle", "optSex_0",
                             "optSex_1", "txtBirthDate", "txtAge", "cboCivilStatus", "txtBloodType", "txtPersonal_0",
                             "txtPersonal_1", "txtPersonal_2", "txtPersonal_3", "txtPersonal_4", "txtPersonal_5",
                             "txtPersonal_6", "txtPersonal_7", "txtPersonal_9", "txtZipcode", "txtNationality",
                             "txtReligion", "txtForeignAdd", "txtCountry", "txtCellNumber", "txtemail",
                             "txtSmartCardNo", "txtPHICNum", "txtPWDID", "txtFileNum", "txtAccount_0", "txtAccount_1",
                             "txtPatientClass_0", "txtPatientClass_2", "optHowFindUs_0", "optHowFindUs_1",
                             "optHowFindUs_2", "optHowFindUs_3", "txtHowFindUsOthers"};
    // A radio button shows its colour through the window role of its palette, the boxes through
    // the base role, so the same question needs two roles.
    const auto colourOf = [this](const QString& name) {
        QWidget* w = child<QWidget>(name);
        return w->palette().color(qobject_cast<QRadioButton*>(w) ? QPalette::Window : QPalette::Base);
    };
    for (const QString& name : marked)
        QVERIFY2(colourOf(name) == historical, qPrintable(name));
    QVERIFY(colourOf(QStringLiteral("txtPersonal_10")) != historical);
    // The collected record carries the version's number, so a save can tell that these values came
    // from a version and not from the current row.
    QCOMPARE(m_form->CollectMasterRecord().master.VER, idNum);
    // A version that is not there: the message, and the form keeps what it showed.
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbMasterHist"));
    // With the version gone the loader finds nothing and must not empty the boxes: what was shown
    // before stays, and the one message is the only box of the whole test.
    m_form->LoadTBMaster();
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Record not found.")});
    QCOMPARE(text("txtPatientName_0"), QStringLiteral("REYES-CRUZ"));
    // Back to the current record: the controls have their own colours again.
    m_form->cmdLoadHistorical_Click(); // the toggle was never clicked on: it switches the version on
    // The second click switches the version off and loads the current record. Each marked control
    // must lose the colour again, including those whose text did not change.
    m_form->cmdLoadHistorical_Click();
    for (const QString& name : marked)
        QVERIFY2(colourOf(name) != historical, qPrintable(name));
}

void tst_admitform::civilStatusSwitchesContacts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("spouseOpen");
    QTest::addColumn<bool>("employerOpen");
    QTest::addColumn<bool>("spouseRequired");
    // The spouse can be entered for a married patient and is required there only. A child has
    // neither spouse nor employer. A code outside the list opens both contacts and requires
    // nothing.
    QTest::newRow("single") << "S" << false << true << false;
    QTest::newRow("married") << "M" << true << true << true;
    QTest::newRow("child") << "C" << false << false << false;
    QTest::newRow("unknown code") << "W" << true << true << false;
}

void tst_admitform::civilStatusSwitchesContacts()
{
    QFETCH(QString, code);
    QFETCH(bool, spouseOpen);
    QFETCH(bool, employerOpen);
    QFETCH(bool, spouseRequired);
    // A child's civil status goes with a child's age (the new admission counts the age again).
    const QDate birth = code == u"C" ? QDate::currentDate().addMonths(-3) : QDate(1980, 1, 15);
    // The code and the birth date are seeded together: three months old for a child, otherwise
    // born in 1980. With an adult's birth date the recounted age would not fit the code C.
    const QString hospNum = seed::patient(db(), {.birthDate = birth, .civilStatus = code});
    QVERIFY(open(AdmissionOpening::knownPatient(hospNum)));
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactSpouse"))->Enabled(), spouseOpen);
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactEmployer"))->Enabled(), employerOpen);
    QCOMPARE(child<ctlContact>(QStringLiteral("ctlContactSpouse"))->Required(), spouseRequired);
    // The record gives back the code of the chosen entry, or "" when none is chosen.
    QCOMPARE(m_form->CollectMasterRecord().master.CivilStatus, code == u"W" ? QString() : code);
}

// The admitting module's openers (New Admission, Edit, the inboxes) reach this form through the
// registered bridge; the opening's flags choose the form's mode.
void tst_admitform::admittingModuleOpensThisForm_data()
{
    // The kind decides which numbers and names are filled in; the three flags are what the bridge
    // gets to choose the mode from.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("newPatient");
    QTest::addColumn<bool>("newAdmission");
    QTest::addColumn<bool>("fromER");
    QTest::newRow("new patient") << "new" << true << true << false;
    QTest::newRow("known patient") << "known" << false << true << false;
    QTest::newRow("edit") << "edit" << false << false << false;
    QTest::newRow("hand-over") << "handover" << false << true << true;
}

void tst_admitform::admittingModuleOpensThisForm()
{
    QFETCH(QString, kind);
    QFETCH(bool, newPatient);
    QFETCH(bool, newAdmission);
    QFETCH(bool, fromER);
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    const QString idNum = seed::admit(db(), hospNum);
    frmAdmitPatient::registerAsAdmissionFormOpener();
    // This structure belongs to modAdmitPatient and is not the AdmissionOpening used elsewhere in
    // these tests. It has flags in place of a mode, which the registered opener translates.
    modAdmitPatient::AdmissionOpening o;
    o.newPatient = newPatient;
    o.newAdmission = newAdmission;
    o.isFromERCommunication = fromER;
    if (kind == u"new") {
        o.lastName = QStringLiteral("DELA PAZ");
        o.firstName = QStringLiteral("LUZ");
    } else {
        o.hospNum = hospNum;
    }
    if (kind == u"edit")
        o.idNum = idNum;
    QVERIFY(modAdmitPatient::ShowAdmissionForm(o));
    // The bridge reports only success, so the form is taken from the class that keeps the open
    // one.
    m_form = frmAdmitPatient::current();
    QVERIFY(m_form);
    QCOMPARE(m_form->NewPatient(), newPatient);
    QCOMPARE(m_form->NewAdmission(), newAdmission);
    QCOMPARE(m_form->IsFromERCommunication(), fromER);
    if (kind == u"new")
        QCOMPARE(text("txtPatientName_0"), QStringLiteral("DELA PAZ"));
    else
        QCOMPARE(text("txtHospNum"), hospNum);
    if (kind == u"edit")
        QCOMPARE(text("txtIDNum"), idNum);
    // The opener is a shared hook, taken out so that a later test does not reach the form through
    // it by accident.
    modAdmitPatient::SetAdmissionFormOpener({});
}

// ---------------------------------------------------------------- closing, options, defaults, site

void tst_admitform::closingAsksOnlyForTypedEntries_data()
{
    QTest::addColumn<QString>("how"); // "button", "escape", "window"
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // Three ways to close and three situations give nine rows. With nothing typed the waiting
    // answer is No, so a needless question would keep the form open and fail the row.
    for (const char* how : {"button", "escape", "window"}) {
        QTest::addRow("%s, nothing typed", how) << how << false << int(ui::Answer::No) << true;
        QTest::addRow("%s, typed, discarded", how) << how << true << int(ui::Answer::Yes) << true;
        QTest::addRow("%s, typed, kept", how) << how << true << int(ui::Answer::No) << false;
    }
}

// "&Close", Escape and the window's own close button ask before typed entries are lost.
void tst_admitform::closingAsksOnlyForTypedEntries()
{
    QFETCH(QString, how);
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    // A QPointer of its own, because the form may be deleted in the middle of the test and this is
    // the way to see it.
    QPointer<frmAdmitPatient> form = open(AdmissionOpening::newPatient());
    QVERIFY(form);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QLineEdit* middle = form->txtPatientName[2];
    middle->setFocus();
    if (typed)
        QTest::keyClicks(middle, QStringLiteral("LUNA"));
    // Checked before the closing, so that a failure further down is about the question and not
    // about typing that never arrived.
    QCOMPARE(form->hasUnsavedEntries(), typed);
    m_boxes->boxes.answers.push_back(ui::Answer(answer));
    // The button is clicked, Escape is sent to the box that has the focus, and close() stands for
    // the window's own button. They must lead to the same question and the same result.
    if (how == u"button")
        child<QPushButton>(QStringLiteral("cmdCancel"))->click();
    else if (how == u"escape")
        QTest::keyClick(middle, Qt::Key_Escape);
    else
        form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(typed ? 1 : 0));
    if (typed)
        QCOMPARE(m_boxes->boxes.shown.front().buttons, ui::Buttons::YesNo);
    QCOMPARE(form.isNull(), closed);
    if (!closed)
        QCOMPARE(middle->text(), QStringLiteral("LUNA"));
    // Null after a closed form, the kept form otherwise, so the member matches what is really
    // open.
    m_form = frmAdmitPatient::current();
}

// Goes through the claimant's entries in the order a clerk would: ticked, self, care of another
// member, unticked, ticked again. Each step starts from what the one before left in the boxes.
void tst_admitform::claimantBox()
{
    QVERIFY(open(AdmissionOpening::knownPatient(seed::patient(db()))));
    // Runs the last part of the opening first, so the form is in the state in which a clerk can
    // use it.
    m_form->Timer1_Timer();
    auto* claimant = child<QCheckBox>(QStringLiteral("chkMedicareMember"));
    auto* pin = child<QLineEdit>(QStringLiteral("txtPHICPIN"));
    auto* careOf = child<QLineEdit>(QStringLiteral("txtPHICNum"));
    claimant->setChecked(true);
    QVERIFY(pin->isEnabled() && m_form->txtMedicareType[0]->isEnabled() && m_form->optPHIC_MedicareMember[1]->isEnabled());
    // Self: the PIN is the care-of number too, which stays closed.
    m_form->optPHIC_MedicareMember[0]->click();
    pin->setText(QStringLiteral("19-000965737-1"));
    // Starts as true so that the check has to set it to false itself; with false at the start, a
    // check that did nothing would look like an accepted number.
    bool cancel = true;
    m_form->txtPHICPIN_Validate(cancel);
    QVERIFY(!cancel);
    QCOMPARE(careOf->text(), pin->text());
    QVERIFY(!careOf->isEnabled());
    QCOMPARE(frmAdmitPatient::state().PHICClaimantCode, QStringLiteral("S"));
    // Care of another member: the number is the clerk's to type.
    m_form->optPHIC_MedicareMember[1]->click();
    QVERIFY(careOf->isEnabled() && careOf->text().isEmpty());
    QCOMPARE(frmAdmitPatient::state().PHICClaimantCode, QStringLiteral("C"));
    // Fills the remaining entries, so the unticking below has something to clear in each of them.
    careOf->setText(QStringLiteral("19-000111222-3"));
    m_form->txtMedicareType[0]->setText(QStringLiteral("M"));
    // Unticked: the PhilHealth entries go and stay gone when it is ticked again.
    claimant->setChecked(false);
    QVERIFY(pin->text().isEmpty() && careOf->text().isEmpty() && m_form->txtMedicareType[0]->text().isEmpty());
    QVERIFY(!m_form->optPHIC_MedicareMember[0]->isChecked() && !m_form->optPHIC_MedicareMember[1]->isChecked());
    QVERIFY(!pin->isEnabled());
    // Ticking again opens the boxes but brings nothing back; the numbers have to be entered anew.
    claimant->setChecked(true);
    QVERIFY(pin->text().isEmpty() && careOf->text().isEmpty());
}

// A newborn's well or sick choice is the tag the save logs, whoever made it.
void tst_admitform::wellBabyTagFollowsTheOption()
{
    QVERIFY(open(AdmissionOpening::newBorn(QStringLiteral("NB-9"), QStringLiteral("M-9"), QStringLiteral("49"),
                                           QStringLiteral("3200"))));
    m_form->EnableAdmTab(); // as the duplicate check of a new patient does
    m_form->EnableNewBornFrame(); // as the newborn service does
    // A disabled option would swallow the click, and the tag would keep its old value, so this is
    // checked before the clicks.
    QVERIFY(m_form->optWellBaby[1]->isEnabled());
    // The second option is the sick baby and gives N, the first is the well baby and gives Y.
    // Clicking both in turn shows that the tag changes with each choice and is not set just once.
    m_form->optWellBaby[1]->click();
    QCOMPARE(frmAdmitPatient::state().WellBabyTag, QStringLiteral("N"));
    m_form->optWellBaby[0]->click();
    QCOMPARE(frmAdmitPatient::state().WellBabyTag, QStringLiteral("Y"));
}

void tst_admitform::optionGroupsClearedByDoubleClick_data()
{
    // Radio buttons cannot be cleared by clicking the chosen one again; a double click is the way
    // back to no choice at all. The rows take options from three different groups.
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("option");
    QTest::newRow("how the patient found us: Phone Calls") << "optHowFindUs" << 2;
    QTest::newRow("how the patient found us: Others") << "optHowFindUs" << 3;
    QTest::newRow("patient type") << "optPatientTYpe" << 1;
    QTest::newRow("where from") << "optPxType" << 0;
}

void tst_admitform::optionGroupsClearedByDoubleClick()
{
    QFETCH(QString, group);
    QFETCH(int, option);
    QVERIFY(open(AdmissionOpening::knownPatient(seed::patient(db()))));
    auto* chosen = child<QRadioButton>(group + QLatin1Char('_') + QString::number(option));
    chosen->click();
    QVERIFY(chosen->isChecked());
    auto* others = child<QLineEdit>(QStringLiteral("txtHowFindUsOthers"));
    // The free text belongs to "Others", option 3. For another choice its box stays closed.
    if (group == u"optHowFindUs")
        QCOMPARE(others->isEnabled(), option == 3);
    // Sent to the chosen button itself. Qt keeps one button of an exclusive group checked, so the
    // form must lift that rule for a moment to clear the choice.
    QTest::mouseDClick(chosen, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!child<QRadioButton>(group + QLatin1Char('_') + QString::number(i))->isChecked());
    if (group == u"optHowFindUs")
        QVERIFY(!others->isEnabled());
}

// The civil status default is picked from the civil-status list (CHILD, LEGALLY SEPARATED, MARRIED,
// SINGLE here) and
// kept as its place there, which "load defaults" selects on the form.
void tst_admitform::defaultsCivilStatusFromItsList()
{
    // Sorted between CHILD and MARRIED, the added status makes the places differ from those of the
    // three seeded ones: CHILD 0, LEGALLY SEPARATED 1, MARRIED 2, SINGLE 3.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('L', 'Legally Separated')"));
    // The list is read from the database once and then kept, so it is emptied to take in the new
    // row.
    modAdmitPatient::CivilStatusList.clear();
    admission::fastdefaults::store(0, QStringLiteral("9")); // no place in the list
    {
        frmDefaults window;
        QComboBox* civil = window.cboCivilStatus();
        QCOMPARE(civil->currentText(), QString());
        // A stored place beyond the list shows as no choice, but opening the window must not
        // overwrite it.
        QCOMPARE(admission::fastdefaults::value(0), QStringLiteral("9")); // kept until a pick
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        civil->setFocus();
        QTest::keyClicks(civil, QStringLiteral("S"));
        QCOMPARE(civil->currentText(), QStringLiteral("SINGLE"));
        // The box is wide enough for its longest entry.
        int longest = 0;
        for (int i = 0; i < civil->count(); ++i)
            longest = std::max(longest, civil->fontMetrics().horizontalAdvance(civil->itemText(i)));
        // The width of the edit field is asked from the style, since frame and arrow take part of
        // the box; the box's own width would say too little about whether SINGLE or LEGALLY
        // SEPARATED is cut off.
        QStyleOptionComboBox option;
        option.initFrom(civil);
        const QRect text = civil->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, civil);
        QVERIFY2(text.width() >= longest, qPrintable(QString::number(text.width()) + QStringLiteral(" < ") + QString::number(longest)));
        QCOMPARE(admission::fastdefaults::value(0), QStringLiteral("3"));
        QTest::keyClick(civil, Qt::Key_Home); // the empty entry: no default
        QCOMPARE(admission::fastdefaults::value(0), QString());
        // In this window the empty entry comes first. From there three steps down pass CHILD and
        // LEGALLY SEPARATED and reach MARRIED, whose place in the list without the empty entry is
        // 2, the value that is stored.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(civil, Qt::Key_Down);
    }
    QCOMPARE(admission::fastdefaults::value(0), QStringLiteral("2"));
    // A new window must show the choice from the stored place alone, as the first one is already
    // destroyed.
    frmDefaults again;
    QCOMPARE(again.cboCivilStatus()->currentText(), QStringLiteral("MARRIED"));

    // The patient is single, so MARRIED after the click can only come from the default.
    QVERIFY(open(AdmissionOpening::knownPatient(seed::patient(db(), {.civilStatus = QStringLiteral("S")}))));
    QCOMPARE(child<QComboBox>(QStringLiteral("cboCivilStatus"))->currentText(), QStringLiteral("SINGLE"));
    child<QPushButton>(QStringLiteral("cmdDefault"))->click();
    QCOMPARE(child<QComboBox>(QStringLiteral("cboCivilStatus"))->currentText(), QStringLiteral("MARRIED"));
}

void tst_admitform::fastDefaults_data()
{
    QTest::addColumn<QStringList>("stored");   // "index=value"
    QTest::addColumn<QStringList>("picks");    // the pick list's choice at each opening ("" closes it)
    QTest::addColumn<QStringList>("boxes");    // "name=text" afterwards
    QTest::addColumn<QStringList>("told");     // the boxes the clerk was shown
    QTest::addColumn<QStringList>("findings"); // the validation's lines for the required entries
    // Only the service is stored. The nationality is still the preset FILIPINO, while zip code and
    // religion were emptied, so the last two are listed as absent.
    QTest::newRow("the service alone")
        << QStringList{"7=MED"} << QStringList{}
        << QStringList{"txtService_0=MED", "txtService_1=MEDICINE", "txtZipcode=", "txtNationality=1",
                       "txtPersonal_6=FILIPINO"}
        << QStringList{} << QStringList{"Patient zipcode.", "Patient religion."};
    // With all three codes found, each description follows its code and the validation has nothing
    // left to list.
    QTest::newRow("codes found fill their descriptions")
        << QStringList{"1=1003", "2=1", "3=RC"} << QStringList{}
        << QStringList{"txtZipcode=1003",  "txtPersonal_4=STA. CRUZ, MANILA", "txtNationality=1",
                       "txtPersonal_6=FILIPINO", "txtReligion=RC", "txtPersonal_7=ROMAN CATHOLIC"}
        << QStringList{} << QStringList{};
    // As the clerk's typing would be taken: other letters, a name, blanks around a code.
    QTest::newRow("lower case, a name, a code with blanks")
        << QStringList{"2=chin", "3=rc", "4= PAY ", "7=med"} << QStringList{}
        << QStringList{"txtNationality=3",      "txtPersonal_6=CHINESE", "txtReligion=RC",
                       "txtPersonal_7=ROMAN CATHOLIC", "txtPatientClass_0=PAY", "txtPatientClass_2=PAYING PATIENT",
                       "txtService_0=MED",      "txtService_1=MEDICINE"}
        << QStringList{} << QStringList{"Patient zipcode."};
    // A default naming several entries opens the pick list; the clerk's choice is taken.
    QTest::newRow("several entries: the one picked")
        << QStringList{"3=rom"} << QStringList{"RO"}
        << QStringList{"txtReligion=RO", "txtPersonal_7=ROMANIAN ORTHODOX"} << QStringList{}
        << QStringList{"Patient zipcode."};
    // A default the look-up does not find is no entry: the look-up says so, its code and the preset
    // description go, the rest applies, and a required entry is listed; a pick list closed without a
    // choice the same.
    QTest::newRow("unknown codes and a pick list closed, the rest applies")
        << QStringList{"1=9999", "2=xx", "3=rom", "7=MED"} << QStringList{""}
        << QStringList{"txtZipcode=",        "txtPersonal_4=", "txtNationality=",   "txtPersonal_6=",
                       "txtReligion=",       "txtPersonal_7=", "txtService_0=MED", "txtService_1=MEDICINE"}
        << QStringList{"Invalid Code!", "Invalid Code!"}
        << QStringList{"Patient zipcode.", "Patient nationality.", "Patient religion."};
}

void tst_admitform::fastDefaults()
{
    // Sets up the stored defaults, fills the form with leftovers, presses "load defaults" once and
    // compares the boxes, the messages and the pick lists. The validation then runs to see whether
    // an entry that was not found counts as absent.
    QFETCH(QStringList, stored);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, told);
    QFETCH(QStringList, findings);
    // The look-ups the clerk's typing uses, on the database's code tables.
    admission::setCodeSearcher({});
    // Here "3" is CHINESE, so the text "chin" can be found by name. Both rows have status A.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES "
                                  "('1', 'FILIPINO', 'A'), ('3', 'CHINESE', 'A')"));
    // Two names begin with ROM, so "rom" fits more than one entry and calls for the pick list,
    // while the code "rc" fits one.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES "
                                  "('RC', 'ROMAN CATHOLIC', 'A'), ('RO', 'ROMANIAN ORTHODOX', 'A'), "
                                  "('INC', 'IGLESIA NI CRISTO', 'A')"));
    QStringList pickKeys;
    // Replaces the pick window: it notes what was searched for and returns the next choice of the
    // row. The number of notes so far is the index into the choices. An empty choice, or an
    // opening beyond the list, is the same as closing the window.
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) -> std::optional<classlib::ListingPick> {
        pickKeys << r.criteria;
        const QString choice = picks.value(pickKeys.size() - 1);
        if (choice.isEmpty())
            return std::nullopt;
        return classlib::ListingPick{choice};
    });
    const auto noPickWindow = qScopeGuard([] { classlib::clsSearcher::setPickWindow({}); });
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    // Split at the first equals sign: the number before it is the place of the default, the rest
    // is the value, with its blanks kept, as in "4= PAY ".
    for (const QString& s : stored)
        admission::fastdefaults::store(s.section(u'=', 0, 0).toInt(), s.section(u'=', 1));
    QVERIFY(open(AdmissionOpening::knownPatient(seed::patient(db()))));
    m_form->Timer1_Timer();
    // The boxes as the form's presets and the previous patient left them.
    for (const char* box : {"txtZipcode", "txtReligion"})
        child<QLineEdit>(QString::fromLatin1(box))->clear();
    // The leftover texts matter: a default that is not found must also clear the description
    // standing there, and MANILA or BORN AGAIN CHRISTIAN would give away one that was forgotten.
    child<QLineEdit>(QStringLiteral("txtNationality"))->setText(QStringLiteral("1"));
    m_form->txtPersonal[6]->setText(QStringLiteral("FILIPINO"));
    m_form->txtService[0]->clear();
    m_form->txtPersonal[4]->setText(QStringLiteral("PASIG CITY, METRO MANILA"));
    m_form->txtPersonal[7]->setText(QStringLiteral("BORN AGAIN CHRISTIAN"));
    // The opening and the timer may already have shown boxes; only those after this point belong
    // to the defaults.
    const size_t before = m_boxes->boxes.shown.size();
    child<QPushButton>(QStringLiteral("cmdDefault"))->click();
    for (const QString& b : boxes)
        QCOMPARE(child<QLineEdit>(b.section(u'=', 0, 0))->text(), b.section(u'=', 1));
    // Each prepared choice must have been asked for, no more and no fewer, so a pick list that
    // opens without need fails the row.
    QCOMPARE(pickKeys.size(), picks.size());
    QCOMPARE(m_boxes->boxes.texts().mid(qsizetype(before)), told);

    // These demands are switched on only after the defaults were applied, so that they affect the
    // validation and nothing before it.
    modAdmitPatient::RequiredTownProvince = true;
    modAdmitPatient::RequiredNationality = true;
    modAdmitPatient::RequiredReligion = true;
    child<QPushButton>(QStringLiteral("cmdValidate"))->click();
    const QStringList lines = frmAdmitPatient::state().ValidationList.split(QStringLiteral("\r\n"));
    QStringList listed;
    // Picks the three lines of interest out of the whole list, in this fixed order, so other
    // findings do not disturb the comparison.
    for (const QString f : {"Patient zipcode.", "Patient nationality.", "Patient religion."})
        if (lines.contains(f))
            listed << f;
    QCOMPARE(listed, findings);
}

void tst_admitform::defaultsWindowKeepsEveryKeystroke()
{
    // Place 3 is the religion. It is stored before the window is made, because the boxes are
    // filled when the window is built.
    admission::fastdefaults::store(3, QStringLiteral("INC"));
    frmDefaults window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Defaults"));
    QCOMPARE(window.txtDefault(3)->text(), QStringLiteral("INC"));
    QCOMPARE(window.cboCivilStatus()->currentText(), QString());
    // Each change of the text is stored at once, so the value can be read back while the window is
    // still open; there is no step that confirms it.
    QTest::keyClicks(window.txtDefault(7), QStringLiteral("SU"));
    QCOMPARE(admission::fastdefaults::value(7), QStringLiteral("SU")); // no save button
    // Emptying the box empties the stored default too and does not leave the last value behind.
    window.txtDefault(3)->clear();
    QCOMPARE(admission::fastdefaults::value(3), QString());
}

// The window closes from its own button or Escape; what was typed stays stored.
void tst_admitform::defaultsWindowCloses_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close") << false;
    QTest::newRow("Escape") << true;
}

void tst_admitform::defaultsWindowCloses()
{
    QFETCH(bool, escape);
    // Created with new and never deleted here: the window has to delete itself when it closes, and
    // the QPointer shows that it did.
    QPointer<frmDefaults> window = new frmDefaults;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClicks(window->txtDefault(3), QStringLiteral("RC"));
    if (escape) {
        QTest::keyClick(window->txtDefault(3), Qt::Key_Escape);
    } else {
        auto* close = window->findChild<QPushButton*>(QStringLiteral("cmdClose"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QTest::mouseClick(close, Qt::LeftButton);
    }
    // Closing queues the deletion, so it has to be carried out before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(admission::fastdefaults::value(3), QStringLiteral("RC"));
}

void tst_admitform::siteLayout_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("fileNumber");
    QTest::addColumn<bool>("patientType");
    QTest::addColumn<QString>("subService");
    // Each site name changes one thing against the standard layout. The last row is the third name
    // in small letters and gets the standard layout, so the names are compared with regard to
    // case.
    QTest::newRow("file number ticked") << "XJORQ" << true << false << "Sub-Service";
    QTest::newRow("patient type shown") << "JVQX" << false << true << "Sub-Service";
    QTest::newRow("sub-service called case") << "ZXQWVJ" << false << false << "Case";
    QTest::newRow("any other site") << "zxqwvj" << false << false << "Sub-Service";
}

void tst_admitform::siteLayout()
{
    QFETCH(QString, site);
    QFETCH(bool, fileNumber);
    QFETCH(bool, patientType);
    QFETCH(QString, subService);
    // Read at the opening, so it must be set before the form is opened.
    modAdmitPatient::ClientName = site;
    QVERIFY(open(AdmissionOpening::newPatient()));
    QCOMPARE(child<QCheckBox>(QStringLiteral("chkFileNum"))->isChecked(), fileNumber);
    // isHidden() reads the frame's own flag. isVisible() would also be false because a parent or
    // page is not on screen, and would not tell the two sites apart.
    QCOMPARE(!child<QGroupBox>(QStringLiteral("fraPatientType"))->isHidden(), patientType);
    QCOMPARE(child<QLabel>(QStringLiteral("Lable1_35"))->text(), subService);
}

// Two small rules on an empty form: which requests to change the page are followed, and when the
// hint about the age appears.
void tst_admitform::tabsAndAgeHint()
{
    QVERIFY(open(AdmissionOpening::newPatient()));
    m_form->show();
    auto* tabs = child<QTabWidget>(QStringLiteral("tabAdmission"));
    tabs->setCurrentIndex(3);
    m_form->SelectAdmissionTab(4); // a tab that is not shown: nothing changes
    QCOMPARE(tabs->currentIndex(), 3);
    // Page 2 is hidden as well, yet this request leads to the first page, while the one for page 4
    // above changed nothing. Hidden pages are therefore not treated alike, and the caller's number
    // matters.
    m_form->SelectAdmissionTab(2);
    QCOMPARE(tabs->currentIndex(), 0);
    // The hint is Save's alone, and only without an age.
    m_form->cmdOptions_GotFocus(3);
    QVERIFY(m_boxes->boxes.shown.empty());
    // Getting the focus is enough, no click is needed. The new patient has no birth date and so no
    // age, which is the condition for the hint.
    m_form->cmdOptions_GotFocus(0);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Press Enter on Birthdate textbox to compute patient age "});
}

// Provides main() with the application object that widgets need and runs the slots of the class.
// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header; without it the program would not link.
QTEST_MAIN(tst_admitform)
#include "tst_admitform.moc"
