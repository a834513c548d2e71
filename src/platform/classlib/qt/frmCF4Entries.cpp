/*
 * Lets a clerk read and write the four text sections of an admission's CF4 in a modal window.
 * LoadEntries fills the boxes from the database, and typed() gathers them back into a record that
 * cmdSave_Click checks and stores. After a save the window loads again, so the boxes, the encoded
 * line and the list of missing sections come from what was stored. The request copied at
 * construction supplies the connection, admission, station and clerk throughout.
 */
#include "platform/classlib/qt/frmCF4Entries.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOwner.h"
#include "ui_frmCF4Entries.h"

frmCF4Entries::frmCF4Entries(const classlib::CF4EntryRequest& request, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmCF4Entries>()), m_request(request)
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    if (!m_request.title.trimmed().isEmpty())
        setWindowTitle(m_request.title);
    resize(ui::twips(9000), ui::twips(8500));

    const classlib::MemberData& m = m_request.member;
    m_ui->lblIDNum->setText(m_request.idNum.trimmed());
    m_ui->lblPatient->setText(m.patientName);
    // The member flag decides, not an empty number: without a membership the label says so in
    // words.
    m_ui->lblPHICNum->setText(m.member ? m.phicNum : QStringLiteral("(no PhilHealth membership on file)"));
    m_ui->lblMemberType->setText(m.memberTypeName);
    m_ui->lblStation->setText(m_request.stationID);

    // Each box takes at most what its column keeps, and says so.
    ui::limitBoxes(this, classlib::CF4BoxTexts({}));
    connect(m_ui->cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // Closing writes nothing; text reaches the database through cmdSave_Click alone.
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    LoadEntries();
}

frmCF4Entries::~frmCF4Entries() = default;

void frmCF4Entries::registerAsEntryWindow()
{
    classlib::clsCF4::setEntryWindow(&frmCF4Entries::Show);
}

void frmCF4Entries::Show(const classlib::CF4EntryRequest& request)
{
    // A number made of blanks counts as none, and the window is then not built at all.
    if (request.idNum.trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No patient selected"), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    ui::ModalDialog<frmCF4Entries> window(request);
    // exec() returns when the window is closed, so the caller of Show waits until then.
    window.exec();
}

bool frmCF4Entries::LoadEntries()
{
    // Stays empty if the read throws; ok tells that case from an admission without a CF4.
    std::optional<classlib::CF4Record> record;
    bool ok = true;
    try {
        record = classlib::ReadCF4(m_request.db, m_request.idNum);
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
        ok = false;
    }
    // r is a working copy for the boxes. The admission form's complaint goes into r, while record
    // stays as it was read.
    classlib::CF4Record r = record.value_or(classlib::CF4Record{});
    // The chief complaint typed on the admission form stands in the box until the CF4 holds its own:
    // the clerk need not type it again, and Save keeps it.
    if (ok && r.chiefComplaint.isEmpty()) {
        try {
            r.chiefComplaint = classlib::ReadAdmissionChiefComplaint(m_request.db, m_request.idNum);
        } catch (const std::exception& e) {
            // The CF4 itself was read by now, so its other sections are still shown although the
            // method returns false.
            ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
            ok = false;
        }
    }
    ui::setExactText(m_ui->txtChiefComplaint, r.chiefComplaint);
    ui::setExactText(m_ui->txtHistory, r.historyOfPresentIllness);
    ui::setExactText(m_ui->txtPhysicalExam, r.physicalExamination);
    ui::setExactText(m_ui->txtCourseInTheWard, r.courseInTheWard);
    // Reads like "03/05/2024 2:05 PM by" and the encoder; blank when there is no record or its
    // date is not valid.
    m_ui->lblEncoded->setText(record && r.encodedDate.isValid()
                                  ? r.encodedDate.toString(QStringLiteral("MM/dd/yyyy h:mm AP")) +
                                        QStringLiteral(" by ") + r.encodedBy
                                  : QString());
    // Gets record and not r, so a complaint borrowed from the admission form does not reach the
    // check until it has been saved. After a failed read the label is left as it was, since
    // nothing is known about what is missing.
    if (ok)
        showMissing(record);
    return ok;
}

// Fills just the four sections. The encoded date and encoder keep their defaults; the station and
// clerk go to SaveCF4 separately.
classlib::CF4Record frmCF4Entries::typed() const
{
    classlib::CF4Record r;
    r.chiefComplaint = ui::exactText(m_ui->txtChiefComplaint);
    r.historyOfPresentIllness = ui::exactText(m_ui->txtHistory);
    r.physicalExamination = ui::exactText(m_ui->txtPhysicalExam);
    r.courseInTheWard = ui::exactText(m_ui->txtCourseInTheWard);
    return r;
}

bool frmCF4Entries::cmdSave_Click()
{
    if (!confidential::MaySavePatient(m_request.db, m_request.member.hospNum, m_request.employeeCode))
        return false;
    // A text its column cannot hold is refused at its box before anything is written.
    if (ui::showRefusal(this, db::firstTooLong(classlib::CF4BoxTexts(typed()))))
        return false;
    try {
        classlib::SaveCF4(m_request.db, m_request.idNum, typed(), m_request.stationID, m_request.employeeCode);
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
        // Returns without loading again, so the typed text stays in the boxes for another try.
        return false;
    }
    // Comes before the message, so the window already shows the stored state while the message is
    // open.
    LoadEntries();
    ui::msgBox(QStringLiteral("CF4 entries saved."), ui::Buttons::OK, ui::Icon::Information);
    return true;
}

void frmCF4Entries::showMissing(const std::optional<classlib::CF4Record>& record)
{
    // An empty list clears the label; otherwise the names are joined with commas and closed with a
    // full stop.
    const QStringList missing = classlib::MissingCF4Sections(record);
    m_ui->lblMissing->setText(missing.isEmpty() ? QString()
                                                : QStringLiteral("Still to enter: ") +
                                                      missing.join(QStringLiteral(", ")) + QLatin1Char('.'));
}
