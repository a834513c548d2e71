#include "services/windows/frmBlocklisted.h"

#include "platform/ui/qt/Twips.h"
#include "services/SiteRules.h"
#include "services/modAdmitPatient.h"
#include "ui_frmBlocklisted.h"

#include <QScreen>

frmBlocklisted::frmBlocklisted(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmBlocklisted>())
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(ui::twips(10500), ui::twips(1155));
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmBlocklisted::Command1_Click);
    Form_Load();
}

frmBlocklisted::~frmBlocklisted() = default;

void frmBlocklisted::Form_Load()
{
    if (siteRules().applies(SiteRule::BlacklistedForPromissoryNote, modAdmitPatient::ClientName)) {
        m_ui->lblSentence->setText(
            QStringLiteral("THE PATIENT IS A PARTY TO A PN,HENCE BLACKLISTED FOR THE DURATION OF THE PN."));
        m_ui->lblBlackListed->hide();
    }
    adjustSize();
}

void frmBlocklisted::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frmBlocklisted::Command1_Click()
{
    if (ShowControlsHook)
        ShowControlsHook();
    accept();
}
