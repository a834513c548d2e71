/*
 * Builds an application-modal warning whose wording depends on the site, and sizes it to that
 * wording. The constructor sets colours, fonts and the minimum size before Form_Load chooses the
 * text and measures the window. The window is centred whenever it is shown, and its button runs
 * the shared static hook before it accepts.
 */
#include "services/windows/frmBlocklisted.h"

#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "services/SiteRules.h"
#include "services/modAdmitPatient.h"
#include "ui_frmBlocklisted.h"

#include <QLabel>
#include <QLayout>

frmBlocklisted::frmBlocklisted(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmBlocklisted>())
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // White and yellow bold words on the hospital's blue.
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0x10, 0x61, 0x9C));
    setPalette(back);
    setAutoFillBackground(true);
    auto paint = [](QLabel* label, const QColor& colour, qreal points) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(points);
        label->setFont(f);
    };
    paint(m_ui->lblSentence, Qt::white, 9.75);
    paint(m_ui->lblBlackListed, Qt::yellow, 12);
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
    // Never narrower than the sentence, whatever fonts the workstation has.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    // Measured after the text is chosen and the second label possibly hidden, since both change
    // the size hint; the minimum set in the constructor still holds.
    resize(sizeHint().expandedTo(minimumSize()));
}

void frmBlocklisted::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnScreen(this);
}

void frmBlocklisted::Command1_Click()
{
    // Calling an empty std::function throws, so the hook is tested first; without one the button
    // just closes the window.
    if (ShowControlsHook)
        ShowControlsHook();
    accept();
}
