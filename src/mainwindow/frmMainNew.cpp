#include "mainwindow/frmMainNew.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/Twips.h"
#include "startup/modAdmitPatient.h"
#include "ui_frmMainNew.h"

#include <QCloseEvent>
#include <QSettings>

frmMainNew::frmMainNew(QWidget* parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::frmMainNew>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmMainNew::Timer1_Timer);
    Form_Load();
}

frmMainNew::~frmMainNew() = default;

QString frmMainNew::Caption()
{
    return QStringLiteral("TAVREN - Admission System  v.") + modAdmitPatient::ProgramVersion();
}

void frmMainNew::Form_Load()
{
    using namespace modAdmitPatient;
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    setGeometry(ui::twips(s.value(QStringLiteral("MainLeft"), 1000).toInt()),
                ui::twips(s.value(QStringLiteral("MainTop"), 1000).toInt()),
                ui::twips(s.value(QStringLiteral("MainWidth"), 6500).toInt()),
                ui::twips(s.value(QStringLiteral("MainHeight"), 6500).toInt()));
    if (ActiveUser) {
        ActiveUser->TAVRENClasses().ParentForm = this;
        m_ui->sbStatusBar->showMessage(ActiveUser->employeename());
    }
    setWindowTitle(Caption());
    Timer1->start();
}

void frmMainNew::Timer1_Timer()
{
    Timer1->stop();
    modAdmitPatient::CloseWelcomeWindow();
}

bool frmMainNew::Form_Unload()
{
    using namespace modAdmitPatient;
    if (ui::msgBox(QStringLiteral("Are you sure you want to exit?"), ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return false;
    try {
        CloseLoginRow();
    } catch (const std::exception& e) {
        if (ActiveUser)
            ActiveUser->addlog(QStringLiteral("Closing the log-in row failed: ") + QString::fromUtf8(e.what()));
    }
    if (!isMinimized()) {
        QSettings s;
        s.beginGroup(QStringLiteral("Settings"));
        const QRect g = normalGeometry();
        s.setValue(QStringLiteral("MainLeft"), g.left() * 15);
        s.setValue(QStringLiteral("MainTop"), g.top() * 15);
        s.setValue(QStringLiteral("MainWidth"), g.width() * 15);
        s.setValue(QStringLiteral("MainHeight"), g.height() * 15);
    }
    if (ActiveUser)
        ActiveUser->TAVRENClasses().endprogram();
    return true;
}

void frmMainNew::closeEvent(QCloseEvent* e)
{
    if (m_closing || Form_Unload()) {
        m_closing = true;
        e->accept();
        return;
    }
    e->ignore();
}
