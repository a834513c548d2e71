// The admission form on a clerk's screen. At 1366 x 768 (the form 1366 x 728 under its title bar) and
// larger, every tab shows all its columns without scrolling sideways, a tall page scrolls up and down
// inside itself and nowhere else, and the form's least size fits the screen. The form and the doctors'
// pick window open within the screen, and the description boxes beside the codes show their texts from
// the start.
#include "Seed.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "platform/classlib/Searcher.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmSearcher.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>

using namespace testsupport;

namespace {

// The clerk's screen less the form's title bar, and a larger one.
const QSize kClerksScreen(1366, 728);
const QSize kLargerScreen(1600, 960);

const QString kLongStation = QStringLiteral("NURSE STATION 1 - MEDICAL AND SURGICAL WARD, EAST WING");

// A widget's rectangle in another's coordinates.
QRect within(const QWidget* w, const QWidget* in)
{
    return QRect(w->mapTo(in, QPoint(0, 0)), w->size());
}

// The boxes that show the description of the code beside them.
QStringList descriptionBoxes()
{
    QStringList names{"txtPersonal_4",      "txtPersonal_6",     "txtStayType_1",     "txtPersonal_7",
                      "txtPatientClass_2",  "txtRoom_1",         "txtService_1",      "txtServiceC_1",
                      "txtAdmissionType_1", "TxtNoticeOfAdm",    "txtPackage_1",      "txtAccount_1",
                      "txtAccountII_1",     "txtMedicareType_1", "txtReferredFrom_1", "txtDiet"};
    for (int i = 5; i <= 9; ++i)
        names << QStringLiteral("txtAllergy_%1").arg(i);
    for (int i = 11; i <= 21; ++i)
        names << QStringLiteral("txtDoctor_%1").arg(i);
    return names;
}

} // namespace

class tst_admitlayout : public QObject {
    Q_OBJECT
public:
    static void initMain();

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyTabShowsAllItsColumns_data();
    void everyTabShowsAllItsColumns();
    void leastSizeFitsTheClerksScreen_data();
    void leastSizeFitsTheClerksScreen();
    void opensWithinTheScreen_data();
    void opensWithinTheScreen();
    void doctorsPickWindowOpensWithinTheScreen();
    void descriptionsShowTheirStart_data();
    void descriptionsShowTheirStart();
    void loadedDescriptionsShowTheirStart();
    void typingInADescriptionKeepsTheCursor();
    void longFieldLabelKeepsTheFormOnTheScreen_data();
    void longFieldLabelKeepsTheFormOnTheScreen();
    void topStripCaptionsShowWhole_data();
    void topStripCaptionsShowWhole();
    void visitNumberShowsWhole_data();
    void visitNumberShowsWhole();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // An edit of a confined patient whose room, doctor and service have long names.
    frmAdmitPatient* openEdit(const QString& visitNumber = {}, const QString& admType = {});

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmAdmitPatient> m_form;
};

// Drawn off screen, the tests run on the clerk's screen: 1366 x 768, its windows framed.
void tst_admitlayout::initMain()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/clerks-screen-XXXXXX.json"));
    if (!config.open())
        return;
    config.write(R"({"windowFrameMargins": true,
                     "screens": [{"name": "clerk", "x": 0, "y": 0, "width": 1366, "height": 768,
                                  "logicalDpiX": 96, "logicalDpiY": 96}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

void tst_admitlayout::initTestCase()
{
    initTestEnvironment();
}

void tst_admitlayout::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    frmAdmitPatient::resetState();
}

void tst_admitlayout::cleanup()
{
    if (frmSearcher::instance().isVisible())
        frmSearcher::instance().reject();
    classlib::clsSearcher::setPickWindow({});
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

frmAdmitPatient* tst_admitlayout::openEdit(const QString& visitNumber, const QString& admType)
{
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("PVT"), 1,
               {.stationName = kLongStation});
    seed::doctor(db(), QStringLiteral("DR001"),
                 {.lastName = QStringLiteral("BUENAVENTURA-VILLANUEVA"),
                  .firstName = QStringLiteral("JOSE MARIA"),
                  .middleName = QStringLiteral("TORRES")});
    seed::service(db(), QStringLiteral("CAR"), QStringLiteral("CARDIOLOGY AND CARDIOVASCULAR MEDICINE, ADULT"));
    const QString hospNum = seed::patient(db());
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("101"),
                                      {.doctor = QStringLiteral("DR001"),
                                       .service = QStringLiteral("CAR"),
                                       .admType = admType,
                                       .opdIDNum = visitNumber});
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    return m_form;
}

// ---------------------------------------------------------------- the columns

void tst_admitlayout::everyTabShowsAllItsColumns_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("seaFarer");
    QTest::newRow("1366x768") << kClerksScreen << false;
    QTest::newRow("1366x768, seafarers admitted") << kClerksScreen << true;
    QTest::newRow("1600x1000") << kLargerScreen << false;
    QTest::newRow("1600x1000, seafarers admitted") << kLargerScreen << true;
}

void tst_admitlayout::everyTabShowsAllItsColumns()
{
    QFETCH(QSize, size);
    QFETCH(bool, seaFarer);
    modAdmitPatient::SeaFarerEnabled = seaFarer;
    QVERIFY(openEdit());
    m_form->resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(m_form->size(), size);

    // The strip of tabs stands in no scrolling area: the one vertical scroll is the page's own.
    auto* tabs = m_form->findChild<QTabWidget*>(QStringLiteral("tabAdmission"));
    for (QWidget* w = tabs->parentWidget(); w; w = w->parentWidget())
        QVERIFY2(!qobject_cast<QAbstractScrollArea*>(w), qPrintable(w->objectName()));

    int shown = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isTabVisible(tab))
            continue;
        ++shown;
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QWidget* page = tabs->widget(tab);
        const QString where = tabs->tabText(tab) + QLatin1Char(' ');
        QVERIFY2(page->width() >= page->minimumSizeHint().width(), qPrintable(where + QStringLiteral("is cut")));

        const QList<QScrollArea*> areas = page->findChildren<QScrollArea*>();
        QVERIFY2(areas.size() <= 1, qPrintable(where + QStringLiteral("scrolls in more than one place")));
        QScrollArea* area = areas.value(0);
        if (area) {
            QVERIFY2(area->horizontalScrollBar()->maximum() == 0 && !area->horizontalScrollBar()->isVisible(),
                     qPrintable(where + QStringLiteral("scrolls sideways")));
            QCOMPARE(area->widget()->width(), area->viewport()->width());
        }
        // Every control of the page stands within what the page shows of its width, each caption at its
        // full width.
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
                qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
                continue; // hidden, or the inner parts of a scrolling box
            const bool scrolled = area && area->widget()->isAncestorOf(w);
            const QWidget* view = scrolled ? area->viewport() : page;
            const QRect r = within(w, view);
            QVERIFY2(r.left() >= 0 && r.right() < view->width(),
                     qPrintable(where + w->objectName() + QStringLiteral(" stands outside the page")));
            // (A button designed narrower than Qt's least, such as "...", at its designed width.)
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
                QVERIFY2(w->width() >= std::min(w->minimumSizeHint().width(), w->maximumWidth()),
                         qPrintable(where + w->objectName() + QStringLiteral(" is cut")));
        }
    }
    QCOMPARE(shown, seaFarer ? 5 : 4);

    // The "Admission" page's three columns side by side; the room beyond their least goes to the middle
    // one most, where the codes' descriptions and the doctors' names are.
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const QList<QGroupBox*> columns = m_form->fraTabs;
    for (qsizetype i = 1; i < columns.size(); ++i)
        QVERIFY(columns.at(i - 1)->geometry().right() < columns.at(i)->geometry().left());
    for (QGroupBox* column : columns)
        QVERIFY(column->isVisible());
    QVERIFY(columns.at(1)->width() > columns.at(0)->width());
    QVERIFY(columns.at(1)->width() > columns.at(2)->width());
}

void tst_admitlayout::leastSizeFitsTheClerksScreen_data()
{
    QTest::addColumn<bool>("seaFarer");
    QTest::newRow("no seafarers") << false;
    QTest::newRow("seafarers admitted") << true;
}

void tst_admitlayout::leastSizeFitsTheClerksScreen()
{
    QFETCH(bool, seaFarer);
    modAdmitPatient::SeaFarerEnabled = seaFarer;
    QVERIFY(openEdit());
    QCoreApplication::processEvents();
    const QSize least = m_form->minimumSizeHint();
    QVERIFY2(least.width() <= kClerksScreen.width() && least.height() <= kClerksScreen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    // The form shrinks no further than that, and a page that then has too little room scrolls.
    m_form->resize(300, 300);
    QCoreApplication::processEvents();
    QCOMPARE(m_form->size(), m_form->minimumSize().expandedTo(least));
    auto* page = m_form->findChild<QScrollArea*>(QStringLiteral("scrollAdmission"));
    QVERIFY(page->verticalScrollBar()->maximum() > 0);
}

// ---------------------------------------------------------------- placing

void tst_admitlayout::opensWithinTheScreen_data()
{
    QTest::addColumn<QRect>("stored"); // the placement kept in the workstation's settings, in pixels
    QTest::newRow("first opening") << QRect();
    QTest::newRow("kept from a larger screen") << QRect(0, 0, 1900, 1060);
    QTest::newRow("kept beyond the screen's right") << QRect(2000, 900, 1000, 500);
}

void tst_admitlayout::opensWithinTheScreen()
{
    QFETCH(QRect, stored);
    if (stored.isValid()) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Settings"));
        settings.setValue(QStringLiteral("AdmitPatientLeft"), stored.left() * 15);
        settings.setValue(QStringLiteral("AdmitPatientTop"), stored.top() * 15);
        settings.setValue(QStringLiteral("AdmitPatientWidth"), stored.width() * 15);
        settings.setValue(QStringLiteral("AdmitPatientHeight"), stored.height() * 15);
    }
    QVERIFY(openEdit());
    const QRect available = m_form->screen()->availableGeometry();
    QCOMPARE(available.size(), QSize(1366, 768));
    const QRect placed = m_form->frameGeometry();
    QVERIFY2(available.contains(placed), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                        .arg(placed.left())
                                                        .arg(placed.top())
                                                        .arg(placed.width())
                                                        .arg(placed.height())));
    // Room is left for the title bar the window manager puts above the form, and the form is wide enough
    // for the columns of its pages.
    QVERIFY(placed.top() - available.top() >= 30);
    QCOMPARE(m_form->findChild<QScrollBar*>(QStringLiteral("HScroll1"))->maximum(), 0);
}

void tst_admitlayout::doctorsPickWindowOpensWithinTheScreen()
{
    frmSearcher::registerAsListingPickWindow();
    QVERIFY(openEdit());
    QRect placed;
    int height = 0;
    int rows = -1;
    int turns = 0;
    // Once the pick window shows (looked at again at every turn of the event loop until it does).
    std::function<void()> whenShown = [&] {
        frmSearcher& w = frmSearcher::instance();
        if (!w.isVisible()) {
            if (++turns < 1000)
                QTimer::singleShot(0, whenShown);
            return;
        }
        placed = w.frameGeometry();
        height = w.height();
        rows = w.rowCount();
        w.reject();
    };
    QTimer::singleShot(0, whenShown);
    // The "..." beside the attending doctor lists the doctors.
    QTest::mouseClick(m_form->findChild<QPushButton*>(QStringLiteral("cmdSearch_2")), Qt::LeftButton);
    QCOMPARE(rows, 1);
    const QRect available = frmSearcher::instance().screen()->availableGeometry();
    // Its 830 pixels of height are too tall for the screen: it is shrunk, with room for a title bar.
    QVERIFY(height <= available.height() - 36);
    QVERIFY2(available.contains(placed), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                        .arg(placed.left())
                                                        .arg(placed.top())
                                                        .arg(placed.width())
                                                        .arg(placed.height())));
}

// ---------------------------------------------------------------- description boxes

void tst_admitlayout::descriptionsShowTheirStart_data()
{
    QTest::addColumn<QString>("box");
    for (const QString& name : descriptionBoxes())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_admitlayout::descriptionsShowTheirStart()
{
    QFETCH(QString, box);
    QVERIFY(openEdit());
    m_form->resize(kClerksScreen);
    auto* description = m_form->findChild<QLineEdit*>(box);
    QVERIFY(description);
    m_form->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->setFocus();
    const QString text = QStringLiteral("A DESCRIPTION FAR LONGER THAN ITS BOX COULD EVER SHOW AT ONCE, ") + box;
    description->setText(text);
    QCOMPARE(description->cursorPosition(), 0);
    // The same text again moves the cursor to the end, without a change of text.
    description->setText(text);
    QCOMPARE(description->cursorPosition(), 0);
    description->setText(QStringLiteral("SHORT"));
    QCOMPARE(description->cursorPosition(), 0);
}

// Filled by the loader of an edited admission, the room's station and the doctor's name show their
// beginnings, although they are longer than their boxes.
void tst_admitlayout::loadedDescriptionsShowTheirStart()
{
    QVERIFY(openEdit());
    m_form->resize(kClerksScreen);
    QCoreApplication::processEvents();
    for (QLineEdit* box : {m_form->txtRoom[1], m_form->txtDoctor[11], m_form->txtService[1]}) {
        QVERIFY2(!box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) > box->width(), qPrintable(box->objectName()));
        QCOMPARE(box->cursorPosition(), 0);
        // The text is drawn from its first letter: the cursor stands at the box's left.
        box->repaint();
        const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(cursor.left() < 10, qPrintable(box->objectName() + QLatin1Char(' ') + QString::number(cursor.left())));
    }
    QCOMPARE(m_form->txtRoom[1]->text(), kLongStation);
}

// A description box the clerk types in keeps the cursor where the typing puts it.
void tst_admitlayout::typingInADescriptionKeepsTheCursor()
{
    QVERIFY(openEdit());
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    QLineEdit* box = m_form->txtRoom[1];
    box->setFocus();
    QVERIFY(box->hasFocus());
    box->end(false);
    QTest::keyClicks(box, QStringLiteral(" ANNEX"));
    QCOMPARE(box->text(), kLongStation + QStringLiteral(" ANNEX"));
    QCOMPARE(box->cursorPosition(), box->text().size());
}

void tst_admitlayout::topStripCaptionsShowWhole_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("next"); // the control to its right
    QTest::newRow("Sex") << "lblSex"
                         << "fraSex";
    QTest::newRow("Birthdate") << "lblBirthDate"
                               << "txtBirthDate";
}

// The captions of the strip above the pages show whole, and the control beside each starts after it.
void tst_admitlayout::topStripCaptionsShowWhole()
{
    QFETCH(QString, caption);
    QFETCH(QString, next);
    QVERIFY(openEdit());
    m_form->resize(kClerksScreen);
    QCoreApplication::processEvents();
    auto* label = m_form->findChild<QLabel*>(caption);
    QWidget* beside = m_form->findChild<QWidget*>(next);
    QVERIFY(label && beside);
    QVERIFY2(!label->text().contains(QChar(0x2026)), qPrintable(label->text()));
    QVERIFY(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(QString(label->text()).remove(u'&')));
    QVERIFY(within(beside, m_form).left() >= within(label, m_form).right());
}

void tst_admitlayout::visitNumberShowsWhole_data()
{
    QTest::addColumn<QString>("visitNumber");
    QTest::addColumn<QString>("admType");
    QTest::newRow("an out-patient visit, as the demo numbers them") << "OPD-2026-04411" << "OPD";
    QTest::newRow("an emergency-room visit") << "ER-2026-000123" << "ER";
    QTest::newRow("as long as the columns hold") << "OPD-2026-0000004411M" << "WWWWWWWWWW";
    QTest::newRow("none") << "" << "";
}

namespace {
// The room a box gives its text, as the style lays it out.
int textRoom(const QLineEdit* box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QRect text = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(box->textMargins());
    return text.width() - 2 * 2; // QLineEdit's own margin beside its text
}
} // namespace

// The OPD/ER number and the admission's kind beside Status show whole in the strip above the pages
// (the number scrolled its start out of sight, "OPD" showed as ")PD"), never narrower than designed,
// and the strip still ends within the clerk's screen.
void tst_admitlayout::visitNumberShowsWhole()
{
    QFETCH(QString, visitNumber);
    QFETCH(QString, admType);
    QVERIFY(openEdit(visitNumber, admType));
    m_form->resize(kClerksScreen);
    QCoreApplication::processEvents();
    auto* box = m_form->findChild<QLineEdit*>(QStringLiteral("txtOPDIDNum"));
    auto* status = m_form->findChild<QLabel*>(QStringLiteral("lblAdmStatus"));
    auto* type = m_form->findChild<QLineEdit*>(QStringLiteral("txtAdmType"));
    QVERIFY(box && status && type);
    QCOMPARE(box->text(), visitNumber);
    QCOMPARE(type->text(), admType);
    for (const auto& [b, designed] : {std::pair{box, 80}, std::pair{type, 26}}) {
        const int need = b->fontMetrics().horizontalAdvance(b->text());
        QVERIFY2(textRoom(b) >= need,
                 qPrintable(QStringLiteral("%1: %2 px for %3 px").arg(b->objectName()).arg(textRoom(b)).arg(need)));
        QVERIFY(b->width() >= designed);
    }
    QVERIFY(within(status, m_form).left() >= within(box, m_form).right());
    QVERIFY(within(type, m_form).right() < m_form->width());
}

QTEST_MAIN(tst_admitlayout)
#include "tst_admitlayout.moc"

// ---------------------------------------------------------------- the hospital's own captions

void tst_admitlayout::longFieldLabelKeepsTheFormOnTheScreen_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("Barangay") << "Barangay";
    QTest::newRow("Last Name") << "Last Name";
    QTest::newRow("Hospitalization Plan") << "Hospitalization Plan";
    QTest::newRow("Guarantor") << "Guarantor";
    QTest::newRow("Other Guarantor") << "Other Guarantor";
}

// A field label of 300 characters set in the settings window: the form's least size and the
// "Admission" page's columns stay what the designed captions give at 1366 x 768, nothing stands
// outside the page, and the caption shows its start, the whole label in its tool tip.
void tst_admitlayout::longFieldLabelKeepsTheFormOnTheScreen()
{
    QFETCH(QString, setting);
    using namespace modAdmitPatient;
    const std::map<QString, QString*> labels{{"Barangay", &LabelBarangay},
                                             {"Last Name", &LabelLastName},
                                             {"Guarantor", &LabelGuarantor},
                                             {"Other Guarantor", &LabelOtherGuarantor},
                                             {"Hospitalization Plan", &LabelHospitalizationPlan}};
    QString& label = *labels.at(setting);
    const auto restore = qScopeGuard([&label] { label.clear(); });
    const auto shown = [this]() {
        m_form->resize(kClerksScreen);
        QCoreApplication::processEvents();
        QList<int> widths{m_form->minimumSizeHint().width()};
        for (QGroupBox* column : m_form->fraTabs)
            widths << column->width();
        return widths;
    };

    label.clear();
    QVERIFY(openEdit());
    const QList<int> designed = shown();
    m_form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();

    QString whole;
    while (whole.size() < 300)
        whole += QStringLiteral("PUROK %1 ").arg(whole.size());
    whole = whole.left(300);
    label = whole;
    const QSqlRecord stay =
        db::readRow(db(), QStringLiteral("SELECT HospNum, IDNum FROM Patient_Data.tbPatient")).record;
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(stay.value(0).toString(), stay.value(1).toString()));
    QVERIFY(m_form);
    QCOMPARE(shown(), designed);
    QCOMPARE(m_form->findChild<QScrollBar*>(QStringLiteral("HScroll1"))->maximum(), 0);
    auto* page = m_form->findChild<QTabWidget*>(QStringLiteral("tabAdmission"))->currentWidget();
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->isVisible() && !qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            QVERIFY2(within(w, m_form).right() < m_form->width(), qPrintable(w->objectName()));

    QString text;
    QString tip;
    if (setting == u"Hospitalization Plan") {
        auto* frame = m_form->findChild<QGroupBox*>(QStringLiteral("Frame9_0"));
        text = frame->title();
        tip = frame->toolTip();
    } else {
        const QString contact = setting == u"Guarantor"         ? QStringLiteral("ctlContactG")
                                : setting == u"Other Guarantor" ? QStringLiteral("ctlContactGO")
                                                                : QString();
        QWidget* in = contact.isEmpty() ? m_form : m_form->findChild<QWidget*>(contact);
        const QString name = !contact.isEmpty()       ? QStringLiteral("lblHeader")
                             : setting == u"Barangay" ? QStringLiteral("Lable1_8")
                                                      : QStringLiteral("Lable1_0");
        auto* caption = in->findChild<QLabel*>(name);
        QVERIFY(caption->isVisible() || !contact.isEmpty());
        text = caption->text();
        tip = caption->toolTip();
    }
    QVERIFY2(text.endsWith(QChar(0x2026)) && text.size() > 1, qPrintable(text));
    QVERIFY(whole.startsWith(text.chopped(1)));
    QCOMPARE(tip, whole);
    if (setting.contains(u"Guarantor"))
        QCOMPARE(m_form->findChild<ctlContact*>(setting == u"Guarantor" ? QStringLiteral("ctlContactG")
                                                                       : QStringLiteral("ctlContactGO"))
                     ->ContactType(),
                 whole);
}
