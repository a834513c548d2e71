#include "startup/frmStandBy.h"

#include "platform/ui/qt/Twips.h"
#include "services/modAdmitPatient.h"
#include "ui_frmStandBy.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

frmStandBy::frmStandBy(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::frmStandBy>())
{
    m_ui->setupUi(this);
    setFixedSize(ui::twips(7830), ui::twips(2025));
    setModal(true);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmStandBy::cmdOK_Click);
}

frmStandBy::~frmStandBy() = default;

void frmStandBy::cmdOK_Click()
{
    using namespace modAdmitPatient;
    auto candidate = std::make_shared<user::clsWenlocke>();
    candidate->PasswordDeptCode = QStringLiteral("1");
    candidate->ShowMain();
    if (!candidate->Connected())
        return; // stays locked; Unlock can be pressed again
    // The new user works on a connection of its own; the start-up log-in row, its remarks and
    // its closing stay with the start-up user (LoginConnection, UserEmployeeCode).
    candidate->connectionHandle()->setCommandTimeout(120);
    // The new user's class library keeps the start-up settings: without them its billing calls
    // would carry no revenue code and its searches would lose their mode.
    if (ActiveUser) {
        candidate->SetExePath(ActiveUser->ExePath());
        const classlib::TAVRENClasses& from = ActiveUser->TAVRENClasses();
        classlib::TAVRENClasses& to = candidate->TAVRENClasses();
        to.useclasses = from.useclasses;
        to.Sstationname = from.Sstationname;
        to.SstationID = from.SstationID;
        to.EXEPath = from.EXEPath;
        to.SeaFarer = from.SeaFarer;
        to.clsbilling.RevenueID = from.clsbilling.RevenueID;
        to.clsSearcher.SearchMode = from.clsSearcher.SearchMode;
        to.clsSearcher.AffiliatedOnly = from.clsSearcher.AffiliatedOnly;
        to.ParentForm = from.ParentForm;
    }
    ActiveUser = candidate;
    m_unlocked = true;
    accept();
}

void frmStandBy::closeEvent(QCloseEvent* e)
{
    if (!m_unlocked)
        e->ignore();
    else
        QDialog::closeEvent(e);
}
