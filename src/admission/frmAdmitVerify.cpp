/*
 * Draws lines of text at given pixel positions over a background picture, in one shared window.
 * instance() makes and loads the window, showBeside() places it, and clearPrinted() followed by
 * print() calls fills the list that paintEvent() draws from. Closing stores the placement and then
 * deletes the window. The window pointer, the picture folder and the flag for a reported picture
 * are kept outside the object, so the folder and the flag outlast it.
 */
#include "admission/frmAdmitVerify.h"

#include "admission/FormMirror.h"
#include "admission/frmAdmitPatient.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "ui_frmAdmitVerify.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStyle>

namespace {

// QColor takes red first, while the hex value beside it holds blue first: EE is blue, EB green and
// E9 red.
const QColor kBackColour(0xE9, 0xEB, 0xEE); // &H00EEEBE9
const QString kPlacementGroup = QStringLiteral("frmAdmitVerify");
const QString kPlacementKey = QStringLiteral("Geometry");

QPointer<frmAdmitVerify> s_current;
QString s_pictureFolder;
// A picture that cannot be read is said once a run: the window is made again by the next refresh
// after the clerk closes it, and the patient's screen should not collect the same box.
bool s_pictureProblemTold = false;

} // namespace

frmAdmitVerify::frmAdmitVerify(QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::frmAdmitVerify>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackColour);
    setPalette(p);
    setAutoFillBackground(true);
    // resizeEvent() stretches this box over the whole window, so if it were visible it would cover
    // the printed lines.
    m_ui->txtVer->hide();
    // It shows the admission form's entries: after a Lock it is held back with the form.
    ui::holdBackAfterUnlock(this, ui::LockRight::asNow(&frmAdmitPatient::mirroredWorkRight),
                            &frmAdmitPatient::mirrorsShowConfidentialPatient);
}

frmAdmitVerify::~frmAdmitVerify()
{
    // The comparison keeps a window built directly through the constructor from clearing the
    // pointer to the shared one.
    if (s_current == this)
        s_current = nullptr;
}

frmAdmitVerify* frmAdmitVerify::current()
{
    return s_current;
}

frmAdmitVerify* frmAdmitVerify::instance()
{
    if (!s_current) {
        // The pointer is set before Form_Load(), so a call to instance() that arrives during
        // loading gets this window and makes no second one.
        s_current = new frmAdmitVerify;
        s_current->Form_Load();
    }
    return s_current;
}

void frmAdmitVerify::setPictureFolder(const QString& folder)
{
    s_pictureFolder = folder;
    s_pictureProblemTold = false;
}

QPlainTextEdit* frmAdmitVerify::txtVer() const
{
    return m_ui->txtVer;
}

void frmAdmitVerify::Form_Load()
{
    QSettings settings;
    settings.beginGroup(kPlacementGroup);
    const QByteArray stored = settings.value(kPlacementKey).toByteArray();
    // Empty or unusable stored bytes leave m_placed false, and showBeside() then chooses the
    // place.
    m_placed = !stored.isEmpty() && restoreGeometry(stored);

    const QString folder = s_pictureFolder.isEmpty() ? QCoreApplication::applicationDirPath() : s_pictureFolder;
    const QString path = QDir(folder).filePath(kBackgroundFile);
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        m_background = QPixmap();
        if (!s_pictureProblemTold) {
            // Set before the box opens, so another load while the box is still up does not open a
            // second one.
            s_pictureProblemTold = true;
            ui::msgBox(QStringLiteral("The picture %1 cannot be read: %2")
                           .arg(QDir::toNativeSeparators(path), reader.errorString()));
        }
    } else {
        m_background = QPixmap::fromImage(picture);
    }
}

void frmAdmitVerify::showBeside(const QWidget* form)
{
    if (!m_placed) {
        QScreen* target = patientScreen(form);
        if (target) {
            const QRect area = target->availableGeometry();
            // A window larger than the screen is cut to it: 1200 x 700 on an area of 1024 x 768
            // becomes 1024 x 700, centred 34 pixels below the top.
            const QSize wanted = size().boundedTo(area.size());
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, wanted, area));
        }
        // Set even when no screen was found, so later calls leave the window where the clerk has
        // moved it.
        m_placed = true;
        // The patient's own screen is the window's: it fills it.
        if (target && form && target != form->screen()) {
            showMaximized();
            return;
        }
    }
    show();
}

void frmAdmitVerify::clearPrinted()
{
    m_printed.clear();
    update();
}

void frmAdmitVerify::print(const QPoint& at, const QString& text)
{
    m_printed.append({at, text});
    update();
}

void frmAdmitVerify::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
    QFont f = font();
    f.setPointSize(kPrintFontSize);
    painter.setFont(f);
    painter.setPen(Qt::black);
    // Each line gets a box from its start to the window's right edge, one text line high. In a
    // window 1000 pixels wide, a line at x 940 has 60 pixels; longer text is cut off, not wrapped.
    for (const PrintedLine& line : m_printed)
        painter.drawText(QRect(line.at, QSize(width() - line.at.x(), painter.fontMetrics().height())),
                         Qt::AlignLeft | Qt::AlignTop, line.text);
}

void frmAdmitVerify::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_ui->txtVer->setGeometry(0, 0, width(), height());
}

void frmAdmitVerify::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmAdmitVerify::Form_Unload()
{
    QSettings settings;
    settings.beginGroup(kPlacementGroup);
    // The saved geometry includes the maximized state, so a window that filled its screen comes
    // back filling it.
    settings.setValue(kPlacementKey, saveGeometry());
}
