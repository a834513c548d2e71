// The admission form's coded fields through the window, with a scripted clerk: a code typed and
// left is looked up (one match taken, several picked from the list, none refused with the typed text
// kept, the clerk told and the box marked), each "..." button opens the whole list of its own field
// whatever holds the focus, an emptied code box empties its description; the members' own rules
// (allergies held once and closing up, the nationality's type of stay, the referral's "Transfered",
// the type of stay emptied when not found, the diet's search and remark, the diet's "..." listing every
// diet when its code names none); the loaders' reading of a stored code, in use or not; the affiliated
// doctors' filter of the searcher; and the room box: the Rooms list with each room's beds left, the
// stay's own room not put to a reservation in an edit, a newborn rooming in with no bed option.
#include "Seed.h"
#include "SeedRules.h"
#include "TestDb.h"

#include "admission/EntryColours.h"
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/VisitHandOver.h"
#include "platform/classlib/DoctorSearch.h"
#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/user/clsWenlocke.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "services/windows/frmSearcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));

// The pick lists' answer: the code picked, or "-" for a list closed without a pick.
struct Picks {
    QString answer;
    QStringList asked; // caption|criteria of each list shown
};

} // namespace

class tst_codelookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void lookUps_data();
    void lookUps();
    void allergiesAreHeldOnceAndCloseUp();
    void nationalityLeadsToTheTypeOfStay();
    void referralSourceMarksTheTransfer();
    void dietSearchAndItsRemark();
    void dietCodeLeftIsLookedUp();
    void searchButtonAfterACodeThatNamesNothing_data();
    void searchButtonAfterACodeThatNamesNothing();
    void loadersReadStoredCodesQuietly();
    void affiliatedDoctorsOnly();
    void roomBedAndRate();
    void closeLooksNothingUp();
    void barangayButtonSaysThereIsNoList();
    void editToAnotherRoomTakesItsRate();
    void roomsListShowsEachRoomsBedsLeft();
    void ownRoomIsNotPutToItsReservation_data();
    void ownRoomIsNotPutToItsReservation();
    void roomingInNewbornHasNoBedOption_data();
    void roomingInNewbornHasNoBedOption();
    void serviceAndTheNewbornsMother();
    void confidentialMotherIsCopiedOnlyWithTheViewRight_data();
    void confidentialMotherIsCopiedOnlyWithTheViewRight();
    void serviceOfTheDoctorIsCheckedToo();
    void subServiceWithTheDoctorAndTheService();
    void previousAdmissionInformation_data();
    void previousAdmissionInformation();
    void handOverFromAVisit_data();
    void handOverFromAVisit();
    void useTakesTheVisitDate();
    void chiefComplaintText_data();
    void chiefComplaintText();
    void typingLandsInTheClickedBox_data();
    void typingLandsInTheClickedBox();

private:
    QSqlDatabase db() const { return m_db->db(); }
    QLineEdit* box(const QString& name) const { return m_form->findChild<QLineEdit*>(name); }
    QPushButton* button(int index) const
    {
        return m_form->findChild<QPushButton*>(QStringLiteral("cmdSearch_%1").arg(index));
    }
    frmAdmitPatient* openNew();
    // The clerk leaves the box for another entry of the form.
    void leave(QLineEdit* from);
    // The clerk clicks a box of the form, scrolled into view first, as she would scroll to it.
    void click(QWidget* target);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmAdmitPatient> m_form;
    Picks m_picks;
};

void tst_codelookups::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    const char* const rows[] = {
        "INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('4026', ' CABUYAO', 'LAGUNA'), "
        "('4023', 'SAN PEDRO', 'LAGUNA'), ('4024', 'SANTA ROSA', 'LAGUNA'), ('1100', 'QUEZON CITY', 'METRO MANILA')",
        "INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES ('RC', 'ROMAN CATHOLIC', 'A'), "
        "('INC', 'IGLESIA NI CRISTO', 'A'), ('ISL', 'ISLAM', 'A'), ('OLD', 'NO LONGER LISTED', 'I')",
        "INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES ('1', 'FILIPINO', 'A'), "
        "('AM', 'AMERICAN', 'A'), ('JP', 'JAPANESE', 'A')",
        "INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES ('PEN', 'PENICILLIN', 'A'), "
        "('ASA', 'ASPIRIN', 'A'), ('SEAFD', 'SEAFOOD', 'A'), ('LTX', 'LATEX', 'A')",
        "INSERT INTO Build_File.tbCoDiet (DietID, Diet, Status, Remark) VALUES ('SOFT', 'SOFT DIET', 'A', 'NO NUTS'), "
        "('DAT', 'DIET AS TOLERATED', 'A', NULL), ('NPO', 'NOTHING BY MOUTH', 'A', 'FOR SURGERY')",
        "INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES "
        "('EP', 'EMPLOYED - PRIVATE SECTOR', 'A'), ('EG', 'EMPLOYED - GOVERNMENT SECTOR', 'A')",
        "INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES "
        "('PHONE', 'BY TELEPHONE', 'A'), ('WALK', 'WALK-IN', 'A')",
        "INSERT INTO Build_File.tbCoPackage (PackageID, Package, Status) VALUES ('CS', 'CESAREAN SECTION PACKAGE', 'A'), "
        "('NSD', 'NORMAL DELIVERY PACKAGE', 'A')",
        "INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES "
        "('ER', 'EMERGENCY', 'A'), ('EL', 'ELECTIVE', 'A')",
        "INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES "
        "('PP', 'PAY PATIENT', 'A'), ('SC', 'SERVICE PATIENT', 'A')",
        "INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType, Status) VALUES ('TR', 'TOURIST', 'A'), "
        "('RS', 'RESIDENT', 'A')",
        "INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES "
        "('PGH', 'PHILIPPINE GENERAL HOSPITAL', 'A'), ('SLMC', 'ST. LUKE''S MEDICAL CENTER', 'A')",
    };
    for (const char* sql : rows)
        db::exec(db(), QString::fromLatin1(sql));
    modAdmitPatient::ActiveUser = signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    m_picks = {};
    auto pick = [this](const QString& caption, const QString& criteria) -> std::optional<QString> {
        m_picks.asked << caption + QLatin1Char('|') + criteria;
        if (m_picks.answer == u"-")
            return std::nullopt;
        return m_picks.answer;
    };
    classlib::clsSearcher::setPickWindow([pick](const classlib::ListingPickRequest& r) {
        const std::optional<QString> code = pick(r.caption, r.criteria);
        return code ? std::optional<classlib::ListingPick>(classlib::ListingPick{*code, QString()}) : std::nullopt;
    });
    ::clsSearch::setPickWindow([this, pick](const ::clsSearch::PickRequest& r) -> std::optional<::clsSearch::Picked> {
        const std::optional<QString> code = pick(r.caption, r.criteria);
        if (!code)
            return std::nullopt;
        // The program's pick list hands back the row's description with its code.
        QSqlQuery q = Patient_Data::findLookupProcedure(r.query.section(u' ', 0, 0))(db(), *code, 0);
        return q.next() ? std::optional<::clsSearch::Picked>(::clsSearch::Picked{*code, q.value(0).toString()})
                        : std::nullopt;
    });
    frmAdmitPatient::resetState();
}

void tst_codelookups::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    classlib::clsSearcher::setPickWindow({});
    ::clsSearch::setPickWindow({});
    modAdmitPatient::ResetSharedState();
    db::setClockOverride(nullptr);
    m_boxes.reset();
    m_db.reset();
}

frmAdmitPatient* tst_codelookups::openNew()
{
    m_form = frmAdmitPatient::open(
        AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA"), QDate(1990, 5, 1), QStringLiteral("F")));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    m_form->CheckPatientMatch();
    m_form->EnableAdmTab();
    m_form->show();
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form))
        return nullptr;
    m_boxes->boxes.shown.clear();
    return m_form;
}

void tst_codelookups::leave(QLineEdit* from)
{
    from->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(from->hasFocus());
    QLineEdit* elsewhere = box(QStringLiteral("txtFileNum"));
    QVERIFY(elsewhere && elsewhere != from);
    elsewhere->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void tst_codelookups::click(QWidget* target)
{
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(target, 20, 40);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
    // What the click set off runs before the clerk's next key.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- the family of look-ups

void tst_codelookups::lookUps_data()
{
    QTest::addColumn<int>("index");        // the field, by its "..." button's index
    QTest::addColumn<QString>("typed");    // what the clerk typed into the code box
    QTest::addColumn<QString>("how");      // "leave" the box, or press its "button" (the focus elsewhere)
    QTest::addColumn<QString>("pick");     // the pick list's answer ("-": closed); "" when none may show
    QTest::addColumn<QString>("code");     // the code box afterwards
    QTest::addColumn<QString>("text");     // the description box afterwards ("OLD" stood there)
    QTest::addColumn<QString>("list");     // caption|criteria of the list shown, "" for none
    QTest::addColumn<QString>("message");  // the box the clerk is shown, "" for none
    QTest::addColumn<bool>("refused");     // the focus stays and the box is marked

    const QString invalid = QStringLiteral("Invalid Code!");
    // Zip code: the town and province.
    QTest::newRow("zip code") << 1 << "4026" << "leave" << "" << "4026" << "CABUYAO, LAGUNA" << "" << "" << false;
    QTest::newRow("zip by a town's part: several, picked")
        << 1 << "san" << "leave" << "4024" << "4024" << "SANTA ROSA, LAGUNA" << "Town / Province|san" << "" << false;
    QTest::newRow("zip unknown") << 1 << "9999" << "leave" << "" << "9999" << "OLD" << "" << invalid << true;
    QTest::newRow("zip list closed") << 1 << "san" << "leave" << "-" << "san" << "OLD" << "Town / Province|san" << ""
                                     << true;
    QTest::newRow("zip emptied") << 1 << "  " << "leave" << "" << "  " << "" << "" << "" << false;
    QTest::newRow("zip's ... with a code in the box: the whole list")
        << 1 << "4026" << "button" << "1100" << "1100" << "QUEZON CITY, METRO MANILA" << "Town / Province|" << ""
        << false;
    QTest::newRow("zip's ... closed: the box as it was")
        << 1 << "4026" << "button" << "-" << "4026" << "OLD" << "Town / Province|" << "" << true;
    // Religion and nationality.
    QTest::newRow("religion in small letters") << 6 << "rc" << "leave" << "" << "RC" << "ROMAN CATHOLIC" << "" << ""
                                               << false;
    QTest::newRow("religion out of use") << 6 << "OLD" << "leave" << "" << "OLD" << "OLD" << "" << invalid << true;
    QTest::newRow("religion's ...") << 6 << "" << "button" << "ISL" << "ISL" << "ISLAM" << "Religion|" << "" << false;
    QTest::newRow("nationality") << 7 << "jp" << "leave" << "" << "JP" << "JAPANESE" << "" << "" << false;
    // The allergies' boxes.
    QTest::newRow("allergy 1") << 10 << "pen" << "leave" << "" << "PEN" << "PENICILLIN" << "" << "" << false;
    QTest::newRow("allergy 5's ...") << 14 << "" << "button" << "LTX" << "LTX" << "LATEX" << "Allergies|" << ""
                                     << false;
    // The program's own look-ups.
    QTest::newRow("membership type") << 16 << "ep" << "leave" << "" << "EP" << "EMPLOYED - PRIVATE SECTOR" << "" << ""
                                     << false;
    QTest::newRow("membership: several, picked")
        << 16 << "employed" << "leave" << "EG" << "EG" << "EMPLOYED - GOVERNMENT SECTOR" << "Membership|employed"
        << "" << false;
    QTest::newRow("admission type") << 17 << "er" << "leave" << "" << "ER" << "EMERGENCY" << "" << "" << false;
    QTest::newRow("admission type unknown") << 17 << "XX" << "leave" << "" << "XX" << "OLD" << ""
                                            << "Invalid AdmissionType Code XX." << true;
    QTest::newRow("admission type emptied") << 17 << "" << "leave" << "" << "" << "" << "" << "" << false;
    QTest::newRow("package's ...") << 18 << "CS" << "button" << "NSD" << "NSD" << "NORMAL DELIVERY PACKAGE"
                                   << "Type of Package|" << "" << false;
    QTest::newRow("notice of admission") << 20 << "phone" << "leave" << "" << "PHONE" << "BY TELEPHONE" << "" << ""
                                         << false;
    QTest::newRow("patient class") << 24 << "pp" << "leave" << "" << "PP" << "PAY PATIENT" << "" << "" << false;
    QTest::newRow("patient class emptied") << 24 << " " << "leave" << "" << " " << "" << "" << "" << false;
    QTest::newRow("patient class unknown") << 24 << "ZZ" << "leave" << "" << "ZZ" << "OLD" << "" << invalid << true;
}

void tst_codelookups::lookUps()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, pick);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(bool, refused);
    QVERIFY(openNew());
    QLineEdit* codeBox = m_form->codeBoxOf(index);
    QVERIFY(codeBox);
    QLineEdit* description = nullptr;
    // The description box of each field.
    switch (index) {
    case 1: description = m_form->txtPersonal[4]; break;
    case 6: description = m_form->txtPersonal[7]; break;
    case 7: description = m_form->txtPersonal[6]; break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: description = m_form->txtAllergy[index - 10 + 5]; break;
    case 16: description = m_form->txtMedicareType[1]; break;
    case 17: description = m_form->txtAdmissionType[1]; break;
    case 18: description = m_form->txtPackage[1]; break;
    case 20: description = box(QStringLiteral("TxtNoticeOfAdm")); break;
    case 24: description = m_form->txtPatientClass[2]; break;
    }
    QVERIFY(description);
    codeBox->setEnabled(true);
    if (QPushButton* b = button(index))
        b->setEnabled(true);
    codeBox->setText(typed);
    description->setText(QStringLiteral("OLD"));
    m_picks.answer = pick;
    if (how == u"leave") {
        leave(codeBox);
    } else {
        // The focus is in another entry; the button brings it to its own box.
        box(QStringLiteral("txtFileNum"))->setFocus();
        QTest::mouseClick(button(index), Qt::LeftButton);
    }
    QCOMPARE(codeBox->text(), code);
    QCOMPARE(description->text(), text);
    QCOMPARE(m_picks.asked, list.isEmpty() ? QStringList() : QStringList{list});
    QCOMPARE(m_boxes->boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(codeBox->palette().color(QPalette::Base) == admission::kMissingEntry, refused);
    if (refused)
        QTRY_VERIFY(codeBox->hasFocus());
    else
        QVERIFY(!modAdmitPatient::SearchButtonPressed);
}

// ---------------------------------------------------------------- members with rules of their own

void tst_codelookups::allergiesAreHeldOnceAndCloseUp()
{
    QVERIFY(openNew());
    const QList<QLineEdit*>& a = m_form->txtAllergy;
    a[0]->setText(QStringLiteral("PEN"));
    leave(a[0]);
    a[1]->setText(QStringLiteral("ASA"));
    leave(a[1]);
    a[4]->setText(QStringLiteral("LTX"));
    leave(a[4]);
    // Box 3 typed with the code box 5 holds: refused, written nowhere.
    a[2]->setText(QStringLiteral("ltx"));
    leave(a[2]);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Selected allergy is already assigned to the patient..."});
    QCOMPARE(a[2]->text(), QStringLiteral("ltx"));
    QCOMPARE(a[7]->text(), QString());
    QTRY_VERIFY(a[2]->hasFocus());
    // Another allergy there goes; the same code typed again in box 5 itself is its own.
    m_boxes->boxes.shown.clear();
    a[2]->setText(QStringLiteral("SEAFD"));
    leave(a[2]);
    a[4]->setText(QStringLiteral("LTX"));
    leave(a[4]);
    QVERIFY(m_boxes->boxes.texts().isEmpty());
    QCOMPARE(a[9]->text(), QStringLiteral("LATEX"));
    // Box 1 emptied: the ones behind move up a place with their names.
    a[0]->clear();
    leave(a[0]);
    QStringList codes, names;
    for (int i = 0; i < 5; ++i) {
        codes << a[i]->text();
        names << a[i + 5]->text();
    }
    QCOMPARE(codes, (QStringList{"ASA", "SEAFD", "", "LTX", ""}));
    QCOMPARE(names, (QStringList{"ASPIRIN", "SEAFOOD", "", "LATEX", ""}));
    // The last box emptied empties its name too.
    a[3]->clear();
    leave(a[3]);
    a[4]->clear();
    leave(a[4]);
    QCOMPARE(a[8]->text(), QString());
    QCOMPARE(a[9]->text(), QString());
}

void tst_codelookups::nationalityLeadsToTheTypeOfStay()
{
    QVERIFY(openNew());
    QLineEdit* nationality = box(QStringLiteral("txtNationality"));
    QLineEdit* stay = m_form->txtStayType[0];
    nationality->setText(QStringLiteral("am"));
    leave(nationality);
    QCOMPARE(m_form->txtPersonal[6]->text(), QStringLiteral("AMERICAN"));
    QVERIFY(stay->isEnabled());
    QTRY_VERIFY(stay->hasFocus());
    // A type of stay that is not found empties both boxes; a found one fills them.
    m_form->txtStayType[1]->setText(QStringLiteral("OLD"));
    stay->setText(QStringLiteral("XX"));
    leave(stay);
    QCOMPARE(stay->text(), QString());
    QCOMPARE(m_form->txtStayType[1]->text(), QString());
    QTRY_VERIFY(stay->hasFocus());
    m_boxes->boxes.shown.clear();
    stay->setText(QStringLiteral("tr"));
    leave(stay);
    QCOMPARE(m_form->txtStayType[1]->text(), QStringLiteral("TOURIST"));
    // Left by a click, the nationality is looked up all the same, and the box clicked keeps the focus.
    nationality->setText(QStringLiteral("jp"));
    click(nationality);
    click(box(QStringLiteral("txtReligion")));
    QCOMPARE(m_form->txtPersonal[6]->text(), QStringLiteral("JAPANESE"));
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtReligion")));
    // A Filipino has none: both emptied and shut.
    nationality->setText(QStringLiteral("1"));
    leave(nationality);
    QCOMPARE(m_form->txtPersonal[6]->text(), QStringLiteral("FILIPINO"));
    QVERIFY(!stay->isEnabled());
    QCOMPARE(stay->text(), QString());
    QCOMPARE(m_form->txtStayType[1]->text(), QString());
}

void tst_codelookups::referralSourceMarksTheTransfer()
{
    QVERIFY(openNew());
    auto* transferred = m_form->findChild<QCheckBox*>(QStringLiteral("chkTransfered"));
    transferred->setChecked(true);
    QLineEdit* referral = m_form->txtReferredFrom[0];
    QVERIFY(referral->isEnabled());
    referral->setText(QStringLiteral("pgh"));
    leave(referral);
    QCOMPARE(m_form->txtReferredFrom[1]->text(), QStringLiteral("PHILIPPINE GENERAL HOSPITAL"));
    QVERIFY(transferred->isChecked());
    // Its "..." searches with what the box holds.
    m_picks.answer = QStringLiteral("SLMC");
    referral->setText(QStringLiteral("s"));
    button(15)->click(); // on a page of its own, as the clerk sees it

    QCOMPARE(m_picks.asked, QStringList{"Referred From|s"});
    QCOMPARE(referral->text(), QStringLiteral("SLMC"));
    // Emptied: no source and no transfer; the boxes shut, the reason keeps its text.
    m_form->txtPersonal[10]->setText(QStringLiteral("NO ICU BED"));
    referral->clear();
    leave(referral);
    QCOMPARE(m_form->txtReferredFrom[1]->text(), QString());
    QVERIFY(!transferred->isChecked());
    QVERIFY(!referral->isEnabled());
    QVERIFY(!m_form->txtPersonal[10]->isEnabled());
    QCOMPARE(m_form->txtPersonal[10]->text(), QStringLiteral("NO ICU BED"));
}

void tst_codelookups::dietSearchAndItsRemark()
{
    QVERIFY(openNew());
    QLineEdit* id = box(QStringLiteral("txtDietID"));
    QLineEdit* diet = box(QStringLiteral("txtDiet"));
    QLineEdit* remarks = box(QStringLiteral("txtDietRemarks"));
    for (QWidget* w : {static_cast<QWidget*>(id), static_cast<QWidget*>(remarks),
                       static_cast<QWidget*>(m_form->findChild<QPushButton*>(QStringLiteral("cmdSearcher")))})
        w->setEnabled(true);
    // Enter in the code box searches; the diet's remark takes the remarks' place.
    remarks->setText(QStringLiteral("TYPED BEFORE"));
    id->setText(QStringLiteral("soft"));
    id->setFocus();
    QTest::keyClick(id, Qt::Key_Return);
    QCOMPARE(id->text(), QStringLiteral("SOFT"));
    QCOMPARE(diet->text(), QStringLiteral("SOFT DIET"));
    QCOMPARE(remarks->text(), QStringLiteral("NO NUTS"));
    // A diet without a remark leaves the remarks empty.
    id->setText(QStringLiteral("DAT"));
    QTest::mouseClick(m_form->findChild<QPushButton*>(QStringLiteral("cmdSearcher")), Qt::LeftButton);
    QCOMPARE(diet->text(), QStringLiteral("DIET AS TOLERATED"));
    QCOMPARE(remarks->text(), QString());
    // A code that names no diet: the whole list; closed without a pick, the remark typed stays.
    remarks->setText(QStringLiteral("LOW SALT"));
    id->setText(QStringLiteral("XYZ"));
    m_picks.answer = QStringLiteral("-");
    QTest::mouseClick(m_form->findChild<QPushButton*>(QStringLiteral("cmdSearcher")), Qt::LeftButton);
    QCOMPARE(m_picks.asked, QStringList{"Diet|"});
    QVERIFY(m_boxes->boxes.texts().isEmpty());
    QCOMPARE(id->text(), QStringLiteral("XYZ"));
    QCOMPARE(remarks->text(), QStringLiteral("LOW SALT"));
}

// A code that names nothing is refused when the box is left ("Invalid Code!"); then the diet's "..."
// lists every diet, at each press, instead of saying so again; the other "..." buttons do as they did
// (the whole list, the referral source's search with its text).
void tst_codelookups::searchButtonAfterACodeThatNamesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("pick");     // the pick list's answer ("-": closed)
    QTest::addColumn<int>("presses");      // of the button
    QTest::addColumn<QStringList>("lists"); // caption|criteria of each list shown
    QTest::addColumn<QStringList>("told");  // the boxes the presses show
    QTest::addColumn<QString>("code");     // the code box afterwards
    const QString invalid = QStringLiteral("Invalid Code!");
    QTest::newRow("diet: the whole list, a diet picked")
        << "cmdSearcher" << "txtDietID" << "SOFT" << 1 << QStringList{"Diet|"} << QStringList{} << "SOFT";
    QTest::newRow("diet: the list closed, pressed again, listed again")
        << "cmdSearcher" << "txtDietID" << "-" << 2 << QStringList{"Diet|", "Diet|"} << QStringList{} << "XYZ";
    QTest::newRow("religion: the whole list, as before")
        << "cmdSearch_6" << "txtReligion" << "ISL" << 1 << QStringList{"Religion|"} << QStringList{} << "ISL";
    QTest::newRow("referral source: its own text searched, as before")
        << "cmdSearch_15" << "txtReferredFrom_0" << "" << 1 << QStringList{} << QStringList{invalid} << "XYZ";
}

void tst_codelookups::searchButtonAfterACodeThatNamesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, codeBox);
    QFETCH(QString, pick);
    QFETCH(int, presses);
    QFETCH(QStringList, lists);
    QFETCH(QStringList, told);
    QFETCH(QString, code);
    QVERIFY(openNew());
    QLineEdit* id = box(codeBox);
    auto* press = m_form->findChild<QPushButton*>(button);
    QVERIFY(id && press);
    id->setEnabled(true);
    press->setEnabled(true);
    id->setFocus();
    QTRY_VERIFY(id->hasFocus());
    QTest::keyClicks(id, QStringLiteral("XYZ"));
    leave(id);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Code!"});
    QTRY_VERIFY(id->hasFocus());
    m_boxes->boxes.shown.clear();
    m_picks.answer = pick;
    for (int i = 0; i < presses; ++i)
        QTest::mouseClick(press, Qt::LeftButton);
    QCOMPARE(m_picks.asked, lists);
    QCOMPARE(m_boxes->boxes.texts(), told);
    QCOMPARE(id->text(), code);
    // A code taken is no longer marked missing.
    QCOMPARE(id->palette().color(QPalette::Base) == admission::kMissingEntry, code == u"XYZ");
}

// A diet code typed and left is looked up like every code: one on file fills its diet (and the
// kitchen's remark when none was typed); one not on file keeps the typed text, marked, drops the earlier
// diet, and the validation refuses the save until it is corrected or emptied.
void tst_codelookups::dietCodeLeftIsLookedUp()
{
    QVERIFY(openNew());
    QLineEdit* id = box(QStringLiteral("txtDietID"));
    QLineEdit* diet = box(QStringLiteral("txtDiet"));
    QLineEdit* remarks = box(QStringLiteral("txtDietRemarks"));
    id->setEnabled(true);
    remarks->setEnabled(true);
    id->setFocus();
    QTest::keyClicks(id, QStringLiteral("npo"));
    leave(id);
    QCOMPARE(id->text(), QStringLiteral("NPO"));
    QCOMPARE(diet->text(), QStringLiteral("NOTHING BY MOUTH"));
    QCOMPARE(remarks->text(), QStringLiteral("FOR SURGERY"));
    // Left again unchanged: nothing is asked.
    leave(id);
    QVERIFY(m_boxes->boxes.texts().isEmpty());

    id->selectAll();
    QTest::keyClicks(id, QStringLiteral("ZZZ"));
    leave(id);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Code!"});
    QCOMPARE(id->text(), QStringLiteral("ZZZ"));
    QCOMPARE(diet->text(), QString());
    QCOMPARE(id->palette().color(QPalette::Base), admission::kMissingEntry);
    QTRY_VERIFY(id->hasFocus());
    QVERIFY(!m_form->ValidateData(false));
    QVERIFY(frmAdmitPatient::state().ValidationList.split(QStringLiteral("\r\n")).contains(QStringLiteral("Diet")));

    // Emptied, the diet order names no diet and nothing is refused for it.
    id->clear();
    id->setModified(true);
    leave(id);
    QCOMPARE(diet->text(), QString());
    m_form->ValidateData(false);
    QVERIFY(!frmAdmitPatient::state().ValidationList.split(QStringLiteral("\r\n")).contains(QStringLiteral("Diet")));
}

// The loaders run the same handlers on stored codes: read as they are, in use or not, with no list
// and no message; a code no longer on file stays in its box.
void tst_codelookups::loadersReadStoredCodesQuietly()
{
    QVERIFY(openNew());
    box(QStringLiteral("txtReligion"))->setText(QStringLiteral("OLD"));
    bool cancel = false;
    m_form->txtReligion_Validate(cancel);
    QVERIFY(!cancel);
    QCOMPARE(m_form->txtPersonal[7]->text(), QStringLiteral("NO LONGER LISTED"));
    box(QStringLiteral("txtZipcode"))->setText(QStringLiteral("4026"));
    m_form->txtZipcode_Validate(cancel);
    QCOMPARE(m_form->txtPersonal[4]->text(), QStringLiteral("CABUYAO, LAGUNA"));
    box(QStringLiteral("txtZipcode"))->setText(QStringLiteral("0000"));
    m_form->txtZipcode_Validate(cancel);
    QVERIFY(cancel);
    QCOMPARE(box(QStringLiteral("txtZipcode"))->text(), QStringLiteral("0000"));
    QVERIFY(m_picks.asked.isEmpty());
    QVERIFY(m_boxes->boxes.texts().isEmpty());
}

void tst_codelookups::affiliatedDoctorsOnly()
{
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "ANA"});
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = "VILLAR", .firstName = "JOSE"});
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoDoctor SET Affiliated = '0' WHERE DoctorID = 'DR002'"));
    classlib::TAVRENClasses& lib = modAdmitPatient::ActiveUser->TAVRENClasses();
    QString key = QStringLiteral("DR002");
    QVERIFY(lib.clsSearch.SearchDoctor(key, QString()));
    lib.clsSearcher.AffiliatedOnly = true;
    key = QStringLiteral("DR002");
    QVERIFY(!lib.clsSearch.SearchDoctor(key, QString()));
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Code!"});
    // "VILLA" names both, but only one is affiliated: taken at once.
    key = QStringLiteral("villa");
    QVERIFY(lib.clsSearch.SearchDoctor(key, QString()));
    QCOMPARE(key, QStringLiteral("DR001"));
    QVERIFY(m_picks.asked.isEmpty());
}

// ---------------------------------------------------------------- room, bed and service

void tst_codelookups::roomBedAndRate()
{
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2,
               {.rate = 2200, .stationName = "NURSE STATION 2"});
    seed::room(db(), QStringLiteral("112"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4,
               {.rate = 1500, .stationName = "NURSE STATION 1"});
    modAdmitPatient::AdditionalRate = 1.5;
    QVERIFY(openNew());
    QLineEdit* room = m_form->txtRoom[0];
    QLabel* rate = m_form->findChild<QLabel*>(QStringLiteral("lblRoomRate"));
    room->setText(QStringLiteral("208"));
    leave(room);
    QCOMPARE(m_form->txtRoom[1]->text(), QStringLiteral("NURSE STATION 2"));
    QCOMPARE(rate->text(), QStringLiteral("2200"));
    QVERIFY(m_form->optAdditionalBed[0]->isChecked());
    // Another room: its own rate, not the first one's.
    room->setText(QStringLiteral("112"));
    leave(room);
    QCOMPARE(m_form->txtRoom[1]->text(), QStringLiteral("NURSE STATION 1"));
    QCOMPARE(rate->text(), QStringLiteral("1500"));
    // The bed options on the ready form: the additional bed's rate, and back.
    m_form->optAdditionalBed[1]->click();
    QCOMPARE(rate->text(), QStringLiteral("2250"));
    m_form->optAdditionalBed[0]->click();
    QCOMPARE(rate->text(), QStringLiteral("1500"));
    // Left again unchanged: the room is not asked again (it would now be refused).
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '112'"));
    leave(room);
    QVERIFY(m_boxes->boxes.texts().isEmpty());
    QCOMPARE(room->text(), QStringLiteral("112"));
    // An unknown room: the clerk is told; the room goes with its station, its rate and the bed
    // option; the focus stays.
    m_form->optAdditionalBed[1]->click();
    room->setText(QStringLiteral("999"));
    leave(room);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Room."});
    QCOMPARE(room->text(), QString());
    QCOMPARE(m_form->txtRoom[1]->text(), QString());
    QCOMPARE(rate->text(), QString());
    QVERIFY(!m_form->optAdditionalBed[0]->isChecked());
    QVERIFY(!m_form->optAdditionalBed[1]->isChecked());
    QTRY_VERIFY(room->hasFocus());
    // The room accepted before, typed again, is asked again and comes back whole.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'A' WHERE RoomID = '112'"));
    room->setText(QStringLiteral("112"));
    leave(room);
    QCOMPARE(m_form->txtRoom[1]->text(), QStringLiteral("NURSE STATION 1"));
    QCOMPARE(rate->text(), QStringLiteral("1500"));
    QVERIFY(m_form->optAdditionalBed[0]->isChecked());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Room."});
    // The "..." list closed without a pick empties the room and says nothing more.
    m_picks.answer = QStringLiteral("-");
    QTest::mouseClick(button(0), Qt::LeftButton);
    QCOMPARE(room->text(), QString());
    QCOMPARE(rate->text(), QString());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Room."});
}

// The clerk types a room that does not exist and clicks Close: the one click asks whether to drop the
// entries, and Yes closes the form; the room is not looked up on the way out.
void tst_codelookups::closeLooksNothingUp()
{
    QVERIFY(openNew());
    QLineEdit* room = m_form->txtRoom[0];
    room->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(room->hasFocus());
    QTest::keyClicks(room, QStringLiteral("999"));
    m_boxes->boxes.answers.push_back(ui::Answer::Yes);
    // Clicked as the clerk clicks: the form's events run between the press and the release.
    auto* close = m_form->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    QTest::mousePress(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseRelease(close, Qt::LeftButton);
    QCOMPARE(m_boxes->boxes.texts(),
             QStringList{QStringLiteral("The admission form holds entries that are not saved. Discard them?")});
    QVERIFY(!frmAdmitPatient::current());
}

// The barangay's "..." has no list behind it: it says so rather than doing nothing.
void tst_codelookups::barangayButtonSaysThereIsNoList()
{
    QVERIFY(openNew());
    m_boxes->boxes.shown.clear();
    QPushButton* button = m_form->findChild<QPushButton*>(QStringLiteral("cmdSearch_19"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{NothingToListText(QStringLiteral("Barangay"))});
}

// An edit that moves the stay from a 2,200 room to a 900 ward writes the ward's rate.
void tst_codelookups::editToAnotherRoomTakesItsRate()
{
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2, {.rate = 2200});
    seed::room(db(), QStringLiteral("112"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4, {.rate = 900});
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .sex = "F"});
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("208"));
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomRate = 2200 WHERE IDNum = ?"), {idNum});
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    QVERIFY(m_form);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    auto* rate = m_form->findChild<QLabel*>(QStringLiteral("lblRoomRate"));
    QCOMPARE(rate->text(), QStringLiteral("2200"));
    m_form->txtRoom[0]->setText(QStringLiteral("112"));
    leave(m_form->txtRoom[0]);
    QCOMPARE(rate->text(), QStringLiteral("900"));
    QCOMPARE(m_form->CollectSaveRecords().admission.RoomRate, QStringLiteral("900"));
}

// The "..." beside the room lists the rooms open to patients with the beds each has left, as the room
// ledger counts them: confined admissions on the room's beds (not those on an additional bed); a full
// room stays listed with 0.
void tst_codelookups::roomsListShowsEachRoomsBedsLeft()
{
    seed::room(db(), QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("PVT"), 2);
    seed::room(db(), QStringLiteral("202"), QStringLiteral("NS2"), QStringLiteral("PVT"), 1);
    seed::room(db(), QStringLiteral("203"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    seed::room(db(), QStringLiteral("204"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '204'"));
    seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), QStringLiteral("201"));
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), QStringLiteral("202"));
    seed::admit(db(), seed::patient(db(), {.lastName = "TAN"}), QStringLiteral("202"), {.additionalBed = true});
    frmSearcher::registerAsListingPickWindow();
    QVERIFY(openNew());
    QString heading;
    QMap<QString, QString> bedsLeft; // by room
    int turns = 0;
    // Read once the list shows (looked at again at every turn of the event loop until it does), then closed.
    std::function<void()> whenShown = [&] {
        frmSearcher& w = frmSearcher::instance();
        if (!w.isVisible()) {
            if (++turns < 1000)
                QTimer::singleShot(0, whenShown);
            return;
        }
        heading = w.grdDispWindow()->model()->headerData(3, Qt::Horizontal).toString();
        for (int r = 0; r < w.rowCount(); ++r)
            bedsLeft.insert(w.cellText(r, 2), w.cellText(r, 3));
        w.reject();
    };
    QTimer::singleShot(0, whenShown);
    QTest::mouseClick(button(0), Qt::LeftButton);
    QCOMPARE(heading, QStringLiteral("Beds Left"));
    const QMap<QString, QString> expected{{"201", "1"}, {"202", "0"}, {"203", "4"}};
    QCOMPARE(bedsLeft, expected);
    QCOMPARE(m_form->txtRoom[0]->text(), QString());
}

// An edit passes through the room box: the stay's own room is taken again at once, with the bed it
// holds, and its reservation by another patient is not put to the clerk (No would have emptied the
// box); another room reserved is asked about as before.
void tst_codelookups::ownRoomIsNotPutToItsReservation_data()
{
    QTest::addColumn<QString>("typed");              // typed over the room; empty: left as loaded
    QTest::addColumn<bool>("onAdditionalBed");       // the stay holds an additional bed of its room
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("room");               // the room box afterwards
    QTest::addColumn<int>("bed");                    // the bed option chosen afterwards, -1: none
    using ui::Answer;
    const QString reserved = modAdmitPatient::PatientCheckText::RoomReserved(QStringLiteral("MIGUEL"),
                                                                          QStringLiteral("TORRES"));
    QTest::newRow("own room, passed through") << "" << false << QList<Answer>{} << QStringList{} << "208" << 0;
    QTest::newRow("own room typed again in small letters")
        << "208" << false << QList<Answer>{} << QStringList{} << "208" << 0;
    QTest::newRow("own room, on an additional bed") << "" << true << QList<Answer>{} << QStringList{} << "208" << 1;
    QTest::newRow("another room reserved, No") << "209" << false << QList<Answer>{Answer::No}
                                               << QStringList{reserved} << "" << -1;
    QTest::newRow("another room reserved, Yes") << "209" << false << QList<Answer>{Answer::Yes}
                                                << QStringList{reserved} << "209" << 0;
}

void tst_codelookups::ownRoomIsNotPutToItsReservation()
{
    QFETCH(QString, typed);
    QFETCH(bool, onAdditionalBed);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QString, room);
    QFETCH(int, bed);
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::room(db(), QStringLiteral("209"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .sex = "F"});
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("208"));
    if (onAdditionalBed)
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET BedKind = 'A' WHERE IDNum = ?"), {idNum});
    seed::reservation(db(), QStringLiteral("208"));
    seed::reservation(db(), QStringLiteral("209"));
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    QVERIFY(m_form);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_boxes->boxes.shown.clear();
    m_boxes->boxes.answers.assign(answers.begin(), answers.end());
    QLineEdit* roomBox = m_form->txtRoom[0];
    roomBox->setFocus();
    QTRY_VERIFY(roomBox->hasFocus());
    if (!typed.isEmpty()) {
        roomBox->selectAll();
        QTest::keyClicks(roomBox, typed.toLower());
    }
    leave(roomBox);
    QCOMPARE(m_boxes->boxes.texts(), asked);
    QCOMPARE(roomBox->text(), room);
    QCOMPARE(m_form->optAdditionalBed[0]->isChecked(), bed == 0);
    QCOMPARE(m_form->optAdditionalBed[1]->isChecked(), bed == 1);
    // The check writes nothing: both reservations are still open.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList "
                                             "WHERE ReservationStatus IS NULL OR ReservationStatus = ''"))
                 .toInt(),
             2);
}

// A newborn rooming in with its mother holds no bed of her room: its form chooses neither bed option
// (both closed), whatever an earlier room check left behind, when its room is typed on a new form and
// when the room box of its stay, loaded for an edit, is passed through.
void tst_codelookups::roomingInNewbornHasNoBedOption_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("typed on a new form") << false;
    QTest::newRow("loaded for an edit") << true;
}

void tst_codelookups::roomingInNewbornHasNoBedOption()
{
    QFETCH(bool, edit);
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::room(db(), QStringLiteral("301"), QStringLiteral("NS3"), QStringLiteral("PVT"), 2, {.rate = 3000});
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomInRate = 500 WHERE RoomID = '301'"));
    const QString mother = seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS", .firstName = "MARIA",
                                                                  .sex = "F"}),
                                       QStringLiteral("301"));
    QLineEdit* roomBox = nullptr;
    if (edit) {
        const QString babyHosp = seed::patient(db(), {.lastName = "SANTOS", .firstName = "BABY GIRL", .sex = "F"});
        const QString baby = seed::admit(db(), babyHosp, QStringLiteral("301"),
                                         {.service = "13", .motherIDNum = mother, .roomingIn = true});
        m_form = frmAdmitPatient::open(AdmissionOpening::edit(babyHosp, baby));
        QVERIFY(m_form);
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        roomBox = m_form->txtRoom[0];
        QVERIFY(m_form->findChild<QCheckBox*>(QStringLiteral("chkRoomingIn"))->isChecked());
        roomBox->setFocus();
        QTRY_VERIFY(roomBox->hasFocus());
    } else {
        QVERIFY(openNew());
        m_form->findChild<QLineEdit*>(QStringLiteral("txtAge"))->setText(QStringLiteral("3D0M0Y"));
        m_form->MIDnum(mother);
        m_form->txtService[0]->setText(QStringLiteral("13"));
        leave(m_form->txtService[0]);
        roomBox = m_form->txtRoom[0];
        roomBox->setFocus();
        QTRY_VERIFY(roomBox->hasFocus());
        QTest::keyClicks(roomBox, QStringLiteral("301"));
    }
    // The form's periodic check ran first, with no bed option chosen.
    m_form->tmrValidate_Timer();
    leave(roomBox);
    QVERIFY(m_boxes->boxes.texts().isEmpty());
    QCOMPARE(roomBox->text(), QStringLiteral("301"));
    QVERIFY(m_form->findChild<QCheckBox*>(QStringLiteral("chkRoomingIn"))->isChecked());
    for (QRadioButton* option : m_form->optAdditionalBed) {
        QVERIFY(!option->isChecked());
        QVERIFY(!option->isEnabled());
    }
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblRoomRate"))->text(), QStringLiteral("500"));
}

void tst_codelookups::serviceAndTheNewbornsMother()
{
    seed::service(db(), QStringLiteral("1"), QStringLiteral("MEDICINE"));
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    const QString motherHosp = seed::patient(db(), {.lastName = "SANTOS", .firstName = "MARIA", .middleName = "LUNA"});
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET HouseStreet = '4 MABINI ST.', ZipCode = '4026', "
                                  "TelNum = '8711', Occupation = 'TEACHER' WHERE HospNum = ?"),
             {motherHosp});
    const QString motherAdm = seed::admit(db(), motherHosp);
    QVERIFY(openNew());
    QLineEdit* service = m_form->txtService[0];
    // A grown patient is refused the newborn's service; the typed code stays.
    m_form->findChild<QLineEdit*>(QStringLiteral("txtAge"))->setText(QStringLiteral("2"));
    service->setText(QStringLiteral("13"));
    leave(service);
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QCOMPARE(service->text(), QStringLiteral("13"));
    QTRY_VERIFY(service->hasFocus());
    m_boxes->boxes.shown.clear();
    service->setText(QStringLiteral("1"));
    leave(service);
    QCOMPARE(m_form->txtService[1]->text(), QStringLiteral("MEDICINE"));
    // A newborn of a known mother: the mother's data fill the mother contact.
    m_form->findChild<QLineEdit*>(QStringLiteral("txtAge"))->setText(QStringLiteral("3D0M0Y"));
    m_form->MIDnum(motherAdm);
    service->setText(QStringLiteral("13"));
    leave(service);
    QVERIFY(m_boxes->boxes.texts().isEmpty());
    QCOMPARE(m_form->txtService[1]->text(), QStringLiteral("NEWBORN"));
    auto* mother = m_form->findChild<ctlContact*>(QStringLiteral("ctlContactMother"));
    QCOMPARE(mother->ContactName(), QStringLiteral("SANTOS, MARIA L."));
    // Written as the patient's address is everywhere: no barangay, no empty place for it.
    QCOMPARE(mother->Address(), QStringLiteral("4 MABINI ST., CABUYAO, LAGUNA"));
    QCOMPARE(mother->Occupation(), QStringLiteral("TEACHER"));
    QCOMPARE(mother->ContactType(), QStringLiteral("Mother data Loaded from PatID#") + motherAdm);
    m_form->CheckDisableMotherName();
    QVERIFY(!mother->Enabled());
    // A mother already entered is never written over.
    mother->Enabled(true);
    mother->ContactName(QStringLiteral("REYES, ANA"));
    m_form->LoadMotherData(motherAdm);
    QCOMPARE(mother->ContactName(), QStringLiteral("REYES, ANA"));
}

void tst_codelookups::confidentialMotherIsCopiedOnlyWithTheViewRight_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("contact"); // the mother contact's name after the load
    QTest::addColumn<QString>("label");   // the mother's name beside the newborn frame
    QTest::newRow("without View Patient Info") << "|1|3" << "" << " S*****, ***** *.";
    QTest::newRow("with it") << "|1|3|8" << "SANTOS, MARIA L." << " SANTOS, MARIA L.";
}

// A newborn of a confidential mother, as its form loads her: a clerk who may not see her gets her name
// masked beside the frame and nothing of her record in the mother contact.
void tst_codelookups::confidentialMotherIsCopiedOnlyWithTheViewRight()
{
    QFETCH(QString, rights);
    QFETCH(QString, contact);
    QFETCH(QString, label);
    Patient_Data::sp_Adm_SaveUserRights(db(), QStringLiteral("1001"), rights, QStringLiteral("1001"));
    const QString motherHosp = seed::patient(db(), {.lastName = "SANTOS", .firstName = "MARIA", .middleName = "LUNA"});
    const QString motherAdm = seed::admit(db(), motherHosp, {}, {.confidential = true});
    QVERIFY(openNew());
    m_form->LoadMotherData(motherAdm);
    auto* mother = m_form->findChild<ctlContact*>(QStringLiteral("ctlContactMother"));
    QCOMPARE(mother->ContactName(), contact);
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblMother"))->text(), label);
    if (contact.isEmpty())
        QVERIFY(mother->Address().isEmpty());
}

// The service the first doctor's specialisation brings passes the same check as a typed one.
void tst_codelookups::serviceOfTheDoctorIsCheckedToo()
{
    seed::service(db(), QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::doctor(db(), QStringLiteral("DR009"), {.lastName = "NEONATO", .firstName = "ANA"});
    const QDateTime inAYear = kNow.addYears(1);
    seed::doctorRecord(db(), QStringLiteral("DR009"),
                       {.prcExpires = inAYear, .phicExpires = inAYear, .specializationId = "NEO", .serviceId = "13"});
    QVERIFY(openNew());
    m_form->findChild<QLineEdit*>(QStringLiteral("txtAge"))->setText(QStringLiteral("36"));
    m_form->txtDoctor[0]->setText(QStringLiteral("DR009"));
    leave(m_form->txtDoctor[0]);
    QCOMPARE(m_form->txtService[0]->text(), QStringLiteral("13"));
    QVERIFY(m_boxes->boxes.texts().contains(modAdmitPatient::PatientCheckText::ServiceNewborn));
    QCOMPARE(m_form->txtService[0]->palette().color(QPalette::Base), admission::kMissingEntry);
}

void tst_codelookups::subServiceWithTheDoctorAndTheService()
{
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service, Status) VALUES "
                                  "('IM', 'INTERNAL MEDICINE', 'A'), ('GS', 'GENERAL SURGERY', 'A'), "
                                  "('GYN', 'GYNECOLOGY', 'A')"));
    QVERIFY(openNew());
    QLineEdit* code = m_form->txtServiceC[0];
    QLineEdit* name = m_form->txtServiceC[1];
    code->setEnabled(true);
    code->setText(QStringLiteral("im"));
    leave(code);
    QCOMPARE(code->text(), QStringLiteral("IM"));
    QCOMPARE(name->text(), QStringLiteral("INTERNAL MEDICINE"));
    // Not on file: said, the code kept, the clerk goes on.
    code->setText(QStringLiteral("zz"));
    leave(code);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{"Invalid Code!"});
    QCOMPARE(code->text(), QStringLiteral("ZZ"));
    QVERIFY(!code->hasFocus());
    // Its "...": the whole list.
    m_picks.answer = QStringLiteral("GS");
    m_form->cmdSearch.value(85)->setEnabled(true);
    m_form->cmdSearch.value(85)->click();
    QCOMPARE(m_picks.asked, QStringList{"Sub-Service|"});
    QCOMPARE(code->text(), QStringLiteral("GS"));
    QCOMPARE(name->text(), QStringLiteral("GENERAL SURGERY"));
    // Emptied: no sub-service.
    code->clear();
    leave(code);
    QCOMPARE(name->text(), QString());
}

// ---------------------------------------------------------------- the patient's earlier stays

void tst_codelookups::previousAdmissionInformation_data()
{
    QTest::addColumn<QString>("stays"); // "admission:<guarantor name>|<address>" and "visit:<status>", oldest first, by ";"
    QTest::addColumn<QString>("type");   // the admission type shown afterwards
    QTest::addColumn<QString>("guarantor"); // name|address|relation of the guarantor afterwards
    QTest::addColumn<QString>("other");     // name of the other guarantor afterwards
    QTest::newRow("none") << "" << "" << "||" << "";
    QTest::newRow("an admission with a guarantor: the visit is not read")
        << "visit:;admission:REYES, PEDRO|4 MABINI ST." << "ER" << "REYES, PEDRO|4 MABINI ST.|BROTHER" << "";
    QTest::newRow("an admission without a guarantor: the visit fills them")
        << "admission:|;visit:" << "ER" << "VISIT GUARANTOR|VISIT ADDRESS|SISTER" << "VISIT OTHER";
    QTest::newRow("a guarantor's address without a name: the address stays")
        << "admission:|OWN ADDRESS;visit:" << "ER" << "VISIT GUARANTOR|OWN ADDRESS|BROTHER" << "VISIT OTHER";
    QTest::newRow("no admission, the newest visit revoked")
        << "visit:;visit:R" << "" << "VISIT GUARANTOR|VISIT ADDRESS|SISTER" << "VISIT OTHER";
}

void tst_codelookups::previousAdmissionInformation()
{
    QFETCH(QString, stays);
    QFETCH(QString, type);
    QFETCH(QString, guarantor);
    QFETCH(QString, other);
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES "
                                  "('B', 'BROTHER'), ('S', 'SISTER')"));
    const QString hospNum = seed::patient(db(), {.lastName = "ABELLA", .firstName = "ROSA", .sex = "F"});
    QDateTime when(QDate(2026, 10, 1), QTime(8, 0));
    int visits = 0;
    for (const QString& stay : stays.split(u';', Qt::SkipEmptyParts)) {
        when = when.addDays(7);
        const QString kind = stay.section(u':', 0, 0);
        const QString rest = stay.section(u':', 1);
        QString idNum;
        if (kind == u"admission") {
            idNum = seed::admit(db(), hospNum, QString(), {.admDate = when});
            seed::discharge(db(), idNum);
            db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'ER' WHERE IDNum = ?"),
                     {idNum});
            db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET PreviousConfinements = 'PGH 2025' "
                                          "WHERE IDNum = ?"),
                     {idNum});
            const QString name = rest.section(u'|', 0, 0), address = rest.section(u'|', 1);
            if (!name.isEmpty() || !address.isEmpty())
                db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, "
                                              "GuarantorAddress, GuarantorRelation) VALUES (?, ?, ?, 'BROTHER')"),
                         {idNum, name, address});
        } else {
            idNum = QStringLiteral("OPD%1").arg(++visits);
            db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, OPDStatus) "
                                          "VALUES (?, ?, ?, ?)"),
                     {idNum, hospNum, db::toDb(when), rest});
            const QString prefix = rest == u"R" ? QStringLiteral("REVOKED ") : QStringLiteral("VISIT ");
            db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, "
                                          "GuarantorAddress, GuarantorRelation) VALUES (?, ?, ?, 'SISTER')"),
                     {idNum, prefix + QStringLiteral("GUARANTOR"), prefix + QStringLiteral("ADDRESS")});
            db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatientOtherGuarantor (IDNum, GuarantorName) "
                                          "VALUES (?, ?)"),
                     {idNum, prefix + QStringLiteral("OTHER")});
        }
    }
    m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(hospNum));
    QVERIFY(m_form);
    QCOMPARE(m_form->txtAdmissionType[0]->text(), type);
    if (!type.isEmpty()) {
        QCOMPARE(m_form->txtAdmissionType[1]->text(), QStringLiteral("EMERGENCY"));
        QCOMPARE(m_form->findChild<QPlainTextEdit*>(QStringLiteral("txtPreviousConfinements"))->toPlainText(),
                 QStringLiteral("PGH 2025"));
    }
    auto* g = m_form->findChild<ctlContact*>(QStringLiteral("ctlContactG"));
    auto* go = m_form->findChild<ctlContact*>(QStringLiteral("ctlContactGO"));
    QCOMPARE(QStringList({g->ContactName(), g->Address(), g->Relationship()}).join(u'|'), guarantor);
    QCOMPARE(go->ContactName(), other);
}

// ---------------------------------------------------------------- hand-over from a visit

void tst_codelookups::handOverFromAVisit_data()
{
    QTest::addColumn<QString>("plan");      // the visit's plan code
    QTest::addColumn<bool>("erRecord");     // the visit has an emergency-room record
    QTest::addColumn<int>("planOption");    // the plan option selected afterwards
    QTest::addColumn<QString>("accountI");  // account I afterwards
    QTest::addColumn<QString>("accountII"); // account II afterwards
    QTest::newRow("a company's visit from the ER") << "C" << true << 1 << "SMC" << "";
    QTest::newRow("an HMO's visit: account II") << "I" << true << 2 << "" << "SMC";
    QTest::newRow("a self-paying visit without an ER record") << "P" << false << 0 << "HOSP" << "";
}

void tst_codelookups::handOverFromAVisit()
{
    QFETCH(QString, plan);
    QFETCH(bool, erRecord);
    QFETCH(int, planOption);
    QFETCH(QString, accountI);
    QFETCH(QString, accountII);
    seed::service(db(), QStringLiteral("SUR"), QStringLiteral("SURGERY"));
    seed::doctor(db(), QStringLiteral("DR007"), {.lastName = "CRUZ", .firstName = "JOSE", .middleName = "M"});
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES "
                                  "('SMC', 'SAN MIGUEL CORP.', ?)"),
             {plan == u"I" ? QStringLiteral("I") : QStringLiteral("C")});
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES "
                                  "('FEV', 'FEVER'), ('COU', 'COUGH')"));
    const QString hospNum = seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA", .sex = "F"});
    const QString visit = QStringLiteral("OPD77");
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, OPDStatus, "
                                  "HosPlan, AccountNum, DoctorID1) VALUES (?, ?, ?, ?, '', ?, 'SMC', 'DR007')"),
             {visit, hospNum, erRecord ? QVariant(QStringLiteral("ER12")) : QVariant(QMetaType::fromType<QString>()),
              db::toDb(QDateTime(QDate(2026, 12, 5), QTime(15, 5))), plan});
    if (erRecord)
        db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, ServiceID1) VALUES "
                                      "('ER12', ?, 'SUR')"),
                 {hospNum});
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Precautions, AdmDiagnosis, "
                                  "Findings, Height, Weight, ChiefComplaints, ChiefComplaintID1, ChiefComplaintID3, "
                                  "RespiratoryRate, PulseRate, Temperature, BloodPressure, OxygenSaturation, UserID) "
                                  "VALUES (?, 'FALL RISK', '', 'RALES', '152', '50', 'SINCE MONDAY', 'FEV', 'COU', "
                                  "'20', '88', '38.5', '120/80', '97', 'NRS1')"),
             {visit});
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantRelation) "
                                  "VALUES (?, 'CRUZ, PEDRO', 'HUSBAND')"),
             {visit});
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, "
                                  "RequestDate, Diagnosis, DietID, DietRemarks) VALUES (?, ?, ?, 'PNEUMONIA', 'SOFT', "
                                  "'NO NUTS')"),
             {hospNum, visit, db::toDb(QDateTime(QDate(2026, 12, 5), QTime(16, 0)))});
    m_form = frmAdmitPatient::open(AdmissionOpening::handOver(hospNum, visit, false));
    QVERIFY(m_form);
    const auto plain = [this](const char* name) {
        return m_form->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
    };
    const auto line = [this](const char* name) { return m_form->findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
    // The service comes only with the ER record.
    QCOMPARE(m_form->txtService[0]->text(), erRecord ? QStringLiteral("SUR") : QString());
    QCOMPARE(m_form->optPxType[0]->isChecked(), erRecord);
    QCOMPARE(plain("txtChiefComplaint"), QStringLiteral("FEVER  ,COUGH   SINCE MONDAY"));
    QCOMPARE(plain("txtPrecautions"), QStringLiteral("FALL RISK"));
    QCOMPARE(plain("txtImpression"), QStringLiteral("RALES"));
    // No diagnosis in the visit's history: the request's.
    QCOMPARE(plain("txtDiagnosis"), QStringLiteral("PNEUMONIA"));
    QCOMPARE(m_form->findChild<ctlContact*>(QStringLiteral("ctlContactInformant"))->ContactName(),
             QStringLiteral("CRUZ, PEDRO"));
    QVERIFY(m_form->optHospPlan[planOption]->isChecked());
    QCOMPARE(m_form->txtAccount[0]->text(), accountI == u"HOSP" ? hospNum : accountI);
    QCOMPARE(m_form->txtAccountII[0]->text(), accountII);
    // The visit's doctor in slot 5 with slot 5's type; slot 0's type is its own.
    QCOMPARE(m_form->txtDoctor[5]->text(), QStringLiteral("DR007"));
    QCOMPARE(m_form->txtDoctor[16]->text(), QStringLiteral("CRUZ, JOSE M"));
    QVERIFY(m_form->cmdDrType[5]->text() != QStringLiteral("select type..."));
    QCOMPARE(m_form->cmdDrType[0]->text(), QStringLiteral("select type..."));
    QCOMPARE(line("txtHeight"), QStringLiteral("152"));
    QCOMPARE(line("txtPulse"), QStringLiteral("88"));
    QCOMPARE(line("txtBP"), QStringLiteral("120/80"));
    QCOMPARE(line("txtNInitial"), QStringLiteral("NRS1"));
    QCOMPARE(line("txtDietID"), QStringLiteral("SOFT"));
    QCOMPARE(line("txtDiet"), QStringLiteral("SOFT DIET"));
    QCOMPARE(line("txtDietRemarks"), QStringLiteral("NO NUTS"));
    QVERIFY(!m_form->findChild<QLineEdit*>(QStringLiteral("txtDietRemarks"))->toolTip().isEmpty());
    QVERIFY(!line("txtERDate").isEmpty());
}

void tst_codelookups::useTakesTheVisitDate()
{
    QVERIFY(openNew());
    auto* erDate = m_form->findChild<QLineEdit*>(QStringLiteral("txtERDate"));
    auto* date = m_form->findChild<QDateEdit*>(QStringLiteral("dtpAdmDate"));
    auto* time = m_form->findChild<QTimeEdit*>(QStringLiteral("txtAdmTime"));
    const QDate before = date->date();
    m_form->cmdUseER_Click(); // empty: nothing
    QCOMPARE(date->date(), before);
    erDate->setText(QStringLiteral("12/05/2026 03:05:00 PM"));
    m_form->cmdUseER_Click();
    QCOMPARE(date->date(), QDate(2026, 12, 5));
    QCOMPARE(time->time(), QTime(15, 5));
    erDate->setText(QStringLiteral("NOT A DATE"));
    m_form->cmdUseER_Click();
    QCOMPARE(date->date(), QDate(2026, 12, 5));
    QCOMPARE(m_boxes->boxes.texts().size(), 1);
}

void tst_codelookups::chiefComplaintText_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("freeText");
    QTest::addColumn<QString>("text");
    QTest::newRow("codes 1 and 3 and a free text") << QStringList{"FEVER", "", "COUGH", "", ""} << "SINCE MONDAY"
                                                   << "FEVER  ,COUGH   SINCE MONDAY";
    QTest::newRow("nothing at all: empty, not blanks") << QStringList{"", "", "", "", ""} << "" << "";
    QTest::newRow("a free text of 250 characters is cut to 200")
        << QStringList{} << QString(250, u'X') << QStringLiteral("     ") + QString(200, u'X');
}

void tst_codelookups::chiefComplaintText()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, freeText);
    QFETCH(QString, text);
    QCOMPARE(admission::ChiefComplaintText(codes, freeText), text);
}

// ---------------------------------------------------------------- where typing lands

void tst_codelookups::typingLandsInTheClickedBox_data()
{
    QTest::addColumn<QString>("opening"); // "new": a new patient's form; "hand-over": the ER's request
    QTest::addColumn<QString>("from");    // the coded box left empty
    QTest::addColumn<QString>("to");      // the box clicked; "" for the next coded box in tab order
    for (const char* from : {"txtZipcode", "txtNationality", "txtStayType_0", "txtReligion", "txtPatientClass_0",
                             "txtAllergy_0", "txtAllergy_1", "txtAllergy_2", "txtAllergy_3", "txtAllergy_4",
                             "txtRoom_0", "txtService_0", "txtServiceC_0", "txtAdmissionType_0",
                             "TxtNoticeOfAdmID", "txtPackage_0", "txtDoctor_0", "txtDoctor_1", "txtDoctor_2",
                             "txtDoctor_3", "txtAccount_0", "txtAccountII_0", "txtMedicareType_0",
                             "txtReferredFrom_0", "txtDietID"})
        QTest::newRow(from) << "new" << from << "";
    QTest::newRow("nationality, then religion past the type of stay") << "new" << "txtNationality" << "txtReligion";
    QTest::newRow("hand-over: nationality, then religion") << "hand-over" << "txtNationality" << "txtReligion";
    QTest::newRow("hand-over: nationality, then patient class")
        << "hand-over" << "txtNationality" << "txtPatientClass_0";
}

// An empty coded box left by a click on another box: the check of the box left runs, and the
// keys typed next land in the box clicked, nowhere else.
void tst_codelookups::typingLandsInTheClickedBox()
{
    QFETCH(QString, opening);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const QStringList coded{"txtZipcode", "txtNationality", "txtStayType_0", "txtReligion", "txtPatientClass_0",
                            "txtAllergy_0", "txtAllergy_1", "txtAllergy_2", "txtAllergy_3", "txtAllergy_4",
                            "txtRoom_0", "txtService_0", "txtServiceC_0", "txtAdmissionType_0", "TxtNoticeOfAdmID",
                            "txtPackage_0", "txtDoctor_0", "txtDoctor_1", "txtDoctor_2", "txtDoctor_3",
                            "txtDoctor_4", "txtDoctor_5", "txtDoctor_6", "txtDoctor_7", "txtDoctor_8",
                            "txtDoctor_9", "txtDoctor_10", "txtAccount_0", "txtAccountII_0", "txtMedicareType_0",
                            "txtReferredFrom_0", "txtDietID"};
    if (opening == u"new") {
        QVERIFY(openNew());
        // Every coded box open to the clerk: a company's account (an insurer's for the second one), a
        // claimant, a transfer.
        m_form->optHospPlan[from == u"txtAccountII_0" ? 2 : 1]->setChecked(true);
        m_form->findChild<QCheckBox*>(QStringLiteral("chkMedicareMember"))->setChecked(true);
        m_form->findChild<QCheckBox*>(QStringLiteral("chkTransfered"))->setChecked(true);
    } else {
        // A patient on file with no nationality, sent up by the emergency room.
        db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                      "('S', 'SINGLE'), ('M', 'MARRIED')"));
        const QString hospNum = seed::patient(db(), {.lastName = "DIZON",
                                                     .firstName = "LEA",
                                                     .middleName = "SANTOS",
                                                     .sex = "F",
                                                     .civilStatus = "S",
                                                     .houseStreet = "12 MABINI ST.",
                                                     .zipCode = "4026"});
        seed::outPatientVisit(db(), QStringLiteral("ER-1"), hospNum);
        seed::admissionRequest(db(), hospNum, {.opdIdNum = QStringLiteral("ER-1")});
        m_form = frmAdmitPatient::open(AdmissionOpening::handOver(hospNum, QStringLiteral("ER-1"), true));
        QVERIFY(m_form);
        m_form->Timer1_Timer();
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        // The form opens with the cursor in the empty nationality box.
        QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtNationality")));
    }
    m_form->resize(1366, 768);
    m_boxes->boxes.shown.clear();
    QLineEdit* left = box(from);
    QVERIFY(left && left->isEnabled());
    left->clear();
    if (opening == u"new")
        click(left);
    QCOMPARE(QApplication::focusWidget(), left);
    QLineEdit* clicked = to.isEmpty() ? nullptr : box(to);
    for (QWidget* w = left->nextInFocusChain(); !clicked && w != left; w = w->nextInFocusChain())
        if (coded.contains(w->objectName()) && w->isEnabled() && w->isVisibleTo(m_form))
            clicked = qobject_cast<QLineEdit*>(w);
    QVERIFY(clicked);

    click(clicked);
    QTest::keyClicks(nullptr, QStringLiteral("RC")); // where the keyboard's focus is
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), clicked);
    QCOMPARE(clicked->text(), QStringLiteral("RC"));
    for (QLineEdit* other : m_form->findChildren<QLineEdit*>())
        QVERIFY2(other == clicked || other->text() != u"RC", qPrintable(other->objectName()));
    QCOMPARE(m_boxes->boxes.texts(), QStringList());
}

QTEST_MAIN(tst_codelookups)
#include "tst_codelookups.moc"
