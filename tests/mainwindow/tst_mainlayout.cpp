// The main window at the screen sizes clerks use: nothing in the title strip, the tree or the grid's
// headings is cut or overlapped, and the window keeps a minimum size at which that still holds.
#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using namespace testsupport;

class tst_mainlayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void nothingIsCutOrOverlapped_data();
    void nothingIsCutOrOverlapped();
    void leastSizeHoldsTheStrip();
    void aLongerValueWidensItsBox();
    void aLargerBoxFontWidensTheBoxOnRefresh();
    void aLargerGridFontWidensTheColumnsOnRefresh();
    void aLargerHeadingFontWidensTheColumnsOnRefresh();
    void treeWidthFromItsTextsUntilTheClerkMovesIt();

private:
    frmMainNew* openWindow(QSize size);
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
};

namespace {

const char* const kBoxes[] = {"txtHospNum",   "txtIDNum",   "txtRoomID", "txtPatientName",
                              "txtBirthDate", "txtAdmDate", "txtDCRDate"};

// The rectangle of a widget in the window's own coordinates.
QRect inWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Whether a line box shows the whole of its text.
bool showsWholeText(const QLineEdit* box)
{
    const QFontMetrics fm(box->font());
    // The text area is the box less its frame and the few pixels of margin every style keeps.
    return fm.horizontalAdvance(box->text()) <= box->contentsRect().width() - 4;
}

} // namespace

void tst_mainlayout::initTestCase()
{
    initTestEnvironment();
}

void tst_mainlayout::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    QSettings().clear();
}

void tst_mainlayout::cleanup()
{
    if (m_window)
        delete m_window.data();
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

frmMainNew* tst_mainlayout::openWindow(QSize size)
{
    using namespace modAdmitPatient;
    queueLogin(m_boxes->boxes, QStringLiteral("1001"), QStringLiteral("admit2026"));
    auto u = std::make_shared<user::clsWenlocke>();
    u->ShowMain();
    if (!u->Connected())
        return nullptr;
    ActiveUser = u;
    UserEmployeeCode = u->employeecode();
    m_window = new frmMainNew();
    m_window->show();
    m_window->resize(size);
    // The window's first tick loads the list and lays the window out, as at start-up.
    if (!QTest::qWaitFor([this] { return m_window->model()->rowCount() > 0; }, 5000))
        return nullptr;
    QCoreApplication::processEvents();
    return m_window;
}

void tst_mainlayout::nothingIsCutOrOverlapped_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1100x700") << QSize(1100, 700);
    QTest::newRow("1600x1000") << QSize(1600, 1000);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void tst_mainlayout::nothingIsCutOrOverlapped()
{
    QFETCH(QSize, size);
    QVERIFY(openWindow(size));
    QVERIFY(m_window->model()->rowCount() > 0);

    // Header boxes: the first patient's values whole, a wide one (a late date) included.
    for (const char* name : kBoxes) {
        auto* box = m_window->findChild<QLineEdit*>(QString::fromLatin1(name));
        QVERIFY(box);
        if (box == m_window->findChild<QLineEdit*>(QStringLiteral("txtDCRDate")))
            box->setText(patientlist::formatListDate(QDateTime(QDate(2026, 12, 28), QTime(12, 58))));
        QVERIFY2(showsWholeText(box), qPrintable(QStringLiteral("%1 cuts \"%2\"").arg(name, box->text())));
    }

    // Title strip: the tool bar, the search row, the boxes, the logo and the name side by side.
    const QRect boxes = inWindow(m_window->findChild<QLineEdit*>(QStringLiteral("txtHospNum")), m_window);
    QList<QRect> buttons;
    for (QPushButton* button : std::as_const(m_window->cmdToolBar)) {
        const QRect b = inWindow(button, m_window);
        QVERIFY2(b.right() < boxes.left(), qPrintable(button->toolTip() + QStringLiteral(" reaches the boxes")));
        QVERIFY(b.width() >= 36); // its icon whole
        buttons.append(b);
    }
    std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    for (qsizetype i = 1; i < buttons.size(); ++i)
        QVERIFY2(buttons.at(i - 1).right() < buttons.at(i).left(),
                 qPrintable(QStringLiteral("tool-bar buttons overlap at %1: %2 wide, and %3: %4 wide")
                                .arg(buttons.at(i - 1).left())
                                .arg(buttons.at(i - 1).width())
                                .arg(buttons.at(i).left())
                                .arg(buttons.at(i).width())));
    const QRect find = inWindow(m_window->findChild<QPushButton*>(QStringLiteral("cmdFind")), m_window);
    QVERIFY(find.right() < boxes.left());
    const QRect roomBox = inWindow(m_window->findChild<QLineEdit*>(QStringLiteral("txtRoomID")), m_window);
    for (const char* name : {"picL", "lblCleintName"}) {
        auto* w = m_window->findChild<QLabel*>(QString::fromLatin1(name));
        if (w->isVisible())
            QVERIFY2(inWindow(w, m_window).left() > roomBox.right(), name);
    }
    auto* hospital = m_window->findChild<QLabel*>(QStringLiteral("lblCleintName"));
    if (size.width() >= 1366)
        QVERIFY2(hospital->isVisible(), "the hospital's name has room from 1366 up");
    if (hospital->isVisible()) {
        const QFontMetrics fm(hospital->font());
        for (const QString& word : hospital->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY(fm.horizontalAdvance(word) <= hospital->width());
    }

    // Tree: every station, accommodation and service whole, folded or not.
    auto* tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QVERIFY(m_window->treeContentWidth() <= tree->width());

    // Grid: every heading whole.
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    const QFontMetrics hfm(grid->horizontalHeader()->font());
    for (int c = 0; c < m_window->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString heading = m_window->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(hfm.horizontalAdvance(heading) < grid->columnWidth(c), qPrintable(heading));
    }
}

void tst_mainlayout::leastSizeHoldsTheStrip()
{
    QVERIFY(openWindow(QSize(1366, 768)));
    const QSize least = m_window->minimumSize();
    // Far above the old 433 x 433, yet within the smallest screen clerks use.
    QVERIFY2(least.width() >= 900 && least.width() <= 1100, qPrintable(QString::number(least.width())));
    QVERIFY2(least.height() >= 350 && least.height() <= 700, qPrintable(QString::number(least.height())));

    m_window->resize(300, 300); // as a restored window of the old default size would
    QCoreApplication::processEvents();
    QCOMPARE(m_window->size(), least);
    const QRect boxes = inWindow(m_window->findChild<QLineEdit*>(QStringLiteral("txtHospNum")), m_window);
    QVERIFY(inWindow(m_window->cmdToolBar.last(), m_window).right() < boxes.left());
    QVERIFY(inWindow(m_window->findChild<QPushButton*>(QStringLiteral("cmdFind")), m_window).right() < boxes.left());
    for (const char* name : kBoxes)
        QVERIFY2(showsWholeText(m_window->findChild<QLineEdit*>(QString::fromLatin1(name))), name);
}

void tst_mainlayout::aLongerValueWidensItsBox()
{
    QVERIFY(openWindow(QSize(1366, 768)));
    auto* hospNum = m_window->findChild<QLineEdit*>(QStringLiteral("txtHospNum"));
    hospNum->setText(QStringLiteral("00000012345678"));
    m_window->fitHeaderBoxes();
    QCoreApplication::processEvents();
    QVERIFY(showsWholeText(hospNum));
}

void tst_mainlayout::aLargerBoxFontWidensTheBoxOnRefresh()
{
    // The boxes were measured in the first font; in a larger one they are measured again when the
    // list is refreshed and its first patient shown again.
    QVERIFY(openWindow(QSize(1600, 1000)));
    QFont larger = m_window->findChild<QLineEdit*>(QStringLiteral("txtHospNum"))->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    for (const char* name : kBoxes)
        m_window->findChild<QLineEdit*>(QString::fromLatin1(name))->setFont(larger);
    m_window->findChild<QAction*>(QStringLiteral("mnuViewRefresh"))->trigger();
    QCoreApplication::processEvents();
    for (const char* name : kBoxes)
        QVERIFY2(showsWholeText(m_window->findChild<QLineEdit*>(QString::fromLatin1(name))), name);
}

void tst_mainlayout::aLargerGridFontWidensTheColumnsOnRefresh()
{
    // The list's texts were measured in the first font; the same texts in a larger one are measured
    // again when the clerk refreshes the list, so none of them is cut.
    QVERIFY(openWindow(QSize(1600, 1000)));
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    QFont larger = grid->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.8);
    grid->setFont(larger);
    m_window->findChild<QAction*>(QStringLiteral("mnuViewRefresh"))->trigger();
    const QFontMetrics fm(larger);
    for (int col : {patientlist::colIDNum, patientlist::colBirthDate, patientlist::colAdmDate, patientlist::colHospNum})
        QVERIFY2(grid->columnWidth(col) > fm.horizontalAdvance(m_window->model()->text(0, col)),
                 qPrintable(m_window->model()->headings().at(col)));
}

void tst_mainlayout::aLargerHeadingFontWidensTheColumnsOnRefresh()
{
    // The headings were measured in the first font; in a larger one they are measured again when the
    // clerk refreshes the list, so none of them is cut.
    QVERIFY(openWindow(QSize(1600, 1000)));
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    QFont larger = grid->horizontalHeader()->font();
    larger.setPointSizeF(larger.pointSizeF() * 2.5);
    grid->horizontalHeader()->setFont(larger);
    m_window->findChild<QAction*>(QStringLiteral("mnuViewRefresh"))->trigger();
    const QFontMetrics fm(larger);
    for (int c = 0; c < m_window->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString heading = m_window->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(fm.horizontalAdvance(heading) < grid->columnWidth(c), qPrintable(heading));
    }
}

void tst_mainlayout::treeWidthFromItsTextsUntilTheClerkMovesIt()
{
    // A station with a long name: the tree opens wide enough for it.
    QSqlQuery q(m_db->db());
    QVERIFY(q.exec(QStringLiteral("UPDATE Build_File.tbCoStation SET Station = 'NURSE STATION 9 - "
                                  "MEDICAL INTENSIVE CARE' WHERE StationID = (SELECT MIN(StationID) FROM "
                                  "Build_File.tbCoStation)")));
    QVERIFY(openWindow(QSize(1366, 768)));
    auto* tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QVERIFY(tree->width() > 147);
    QVERIFY(m_window->treeContentWidth() <= tree->width());

    // A width the clerk stored is kept as it is.
    delete m_window.data();
    modAdmitPatient::ResetSharedState();
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    s.setValue(QStringLiteral("MainSplitter"), 2400);
    s.sync();
    QVERIFY(openWindow(QSize(1366, 768)));
    tree = m_window->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QCOMPARE(tree->width(), 2400 / 15);
}

// The offscreen screen is made as large as a clerk's desktop, so that sizes are tried as on one.
int main(int argc, char** argv)
{
    QTemporaryFile screens(QDir::temp().filePath(QStringLiteral("quorvande-screens-XXXXXX.json")));
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen") && screens.open()) {
        screens.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,
                          "dpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toUtf8());
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_mainlayout t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mainlayout.moc"
