// The admission form's age: ValidateAge and the age text of a child under one year, the birth-date
// and age boxes' handlers, and RefreshAge of LoadData.
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AgeRules.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/TypedDates.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>

using namespace modAdmitPatient;

namespace {

// The birth-date box's mask, the date's format, and the box's name in what it says.
const QString kBirthMask = QStringLiteral("99/99/9999");
const QString kBirthFormat = QStringLiteral("MM/dd/yyyy");
const QString kBirthCaption = QStringLiteral("Birthdate");

const QString kBirthDateMissing =
    QStringLiteral("Please enter Patient's Birtdate if not available estimate patient's birthdate!");

// The birth-date box's text as the clerk sees it ("  /  /    " when blank).
QString birthText(const Ui::frmAdmitPatient& u)
{
    return u.txtBirthDate->displayText();
}
bool blankBirthDate(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"/  /";
}
// The date the box holds: month/day/year, a two-digit year read in this century or the last.
QDate birthDateOf(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("MM/dd/yy"));
        if (d.isValid() && d.year() < 1930)
            d = d.addYears(100);
    }
    return d;
}

void selectCivilStatusCode(QComboBox* box, const QString& code)
{
    const int at = box->findText(code);
    box->setCurrentIndex(at);
    if (at < 0 && box->isEditable())
        box->setEditText(code);
}

} // namespace

void frmAdmitPatient::ValidateAge(bool& cancel)
{
    Ui::frmAdmitPatient& u = *m_ui;
    u.txtAge->setEnabled(false);
    const QString text = birthText(u);
    const QDate admission = u.dtpAdmDate->date();
    if (!blankBirthDate(text)) {
        const QDate birth = birthDateOf(text);
        if (admission::checkAge(birth, admission) != admission::AgeRefusal::None) {
            // No age is taken from a birth date that cannot be one: the age and what follows from it
            // stay as they are.
            cancel = true;
            return;
        }
        u.txtAge->setText(QString::number(admission::ageInYears(birth, admission)));
        if (u.txtAge->text() == u"0")
            ComputeAgeText();
    }
    bool numeric = false;
    const int years = admission::yearsOfAgeText(u.txtAge->text(), &numeric);
    if (numeric)
        DisableNewBornFrame();
    if (years <= PediaAgeLimit) {
        // A child's civil status: the list's "Child", which the hospital's codes put first.
        const int child = u.cboCivilStatus->findText(QStringLiteral("Child"), Qt::MatchFixedString);
        u.cboCivilStatus->setCurrentIndex(child >= 0 ? child : (u.cboCivilStatus->count() > 0 ? 0 : -1));
        selectCivilStatusCode(u.cboCivilStatusID, QStringLiteral("0"));
        u.ctlContactEmployer->Enabled(false);
        u.ctlContactSpouse->Enabled(false);
    } else {
        if (years > 59) {
            u.chkSeniorCitizen->setEnabled(true);
            u.chkSeniorCitizen->setChecked(true);
        }
        u.ctlContactEmployer->Enabled(true);
        u.ctlContactSpouse->Enabled(true);
        if (u.cboCivilStatus->currentText().compare(QStringLiteral("CHILD"), Qt::CaseInsensitive) == 0) {
            u.cboCivilStatus->setCurrentIndex(-1);
            if (u.cboCivilStatus->isEditable())
                u.cboCivilStatus->setEditText(QString());
        }
    }
    ApplyCivilStatusToContacts();
}

void frmAdmitPatient::ComputeAgeText()
{
    Ui::frmAdmitPatient& u = *m_ui;
    const QDate birth = birthDateOf(birthText(u));
    const QDate admission = u.dtpAdmDate->date();
    if (!birth.isValid() || birth > admission)
        return; // no birth date to count from: the age box keeps its text
    u.txtAge->setText(admission::ageText(admission::ageParts(birth, admission), admission::ageTextFormOf(ClientName)));
}

void frmAdmitPatient::CheckBirthDate()
{
    const QString text = birthText(*m_ui);
    if (!birthDateOf(text).isValid())
        return;
    if (text.trimmed().size() != 10) {
        ui::msgBox(kBirthDateMissing, ui::Buttons::OK, ui::Icon::Critical);
        return;
    }
    bool cancel = false;
    ValidateAge(cancel);
}

void frmAdmitPatient::RefreshAge()
{
    if (!birthDateOf(birthText(*m_ui)).isValid())
        return;
    bool cancel = false;
    ValidateAge(cancel);
}

void frmAdmitPatient::txtBirthDate_Change()
{
    if (NewPatient())
        DisableAdmTab();
}

void frmAdmitPatient::txtBirthDate_Validate()
{
    QLineEdit* box = m_ui->txtBirthDate;
    m_birthRun.clear();
    // A text kept as typed goes back under the mask once it is a date, or nothing.
    if (box->inputMask().isEmpty()) {
        const std::optional<QDate> typed = ui::readTypedDate(box->text(), kBirthFormat);
        if (typed || box->text().trimmed().isEmpty()) {
            QValidator* asTyped = const_cast<QValidator*>(box->validator());
            box->setValidator(nullptr);
            delete asTyped;
            box->setInputMask(kBirthMask);
            box->setText(typed ? typed->toString(kBirthFormat) : QString());
        }
    }
    // A month or a day typed with one digit and its slash ("1/5/2026") is written out whole; any other
    // text stays as typed, for the save's check to refuse.
    if (const std::optional<QDate> typed = ui::readTypedDate(box->text(), kBirthFormat);
        typed && box->displayText() != typed->toString(kBirthFormat))
        box->setText(typed->toString(kBirthFormat));
    const QString text = box->displayText();
    if (text == box->toolTip())
        return;
    box->setToolTip(text);
    CheckPatientMatch();
    // A text that is no date is said so at once; the clerk goes on where she was going, and the save
    // refuses it until it is mended.
    if (!blankBirthDate(text) && !birthDateOf(text).isValid()) {
        ui::msgBox(ui::notAWholeDateText(kBirthCaption, text, kBirthFormat), ui::Buttons::OK, ui::Icon::Warning);
        return;
    }
    CheckBirthDate();
}

// The box's mask writes the digits typed into the month, the day and the year as they come
// ("12052026" shows 12/05/2026), and a separator typed ("/", "-" or ".") moves on to the next part
// ("1/5/2026"). Digits typed as one part longer than the mask's part, such as a year typed first
// ("2026-12-05"), would be spread over the month and the day: the box then drops its mask and keeps the
// text exactly as typed, and leaving the box says it is not a date. Other characters are not taken.
bool frmAdmitPatient::txtBirthDate_Typing(const QKeyEvent* key)
{
    QLineEdit* box = m_ui->txtBirthDate;
    if (box->inputMask().isEmpty() || box->isReadOnly())
        return false; // the text is kept as typed
    const QString text = key->text();
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || text.size() != 1 || !text.at(0).isPrint()) {
        m_birthRun.clear(); // a cursor move or a deletion: the next digits start a part again
        return false;
    }
    const QChar c = text.at(0);
    if (c.isDigit() && c.unicode() < 128) {
        if (m_birthRun.isEmpty()) {
            const int from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
            m_birthBeforeRun = box->displayText().left(from).remove(u' ');
        }
        m_birthRun += c;
        return false;
    }
    if (c != u'/' && c != u'-' && c != u'.')
        return false; // the mask does not take it
    const QString run = m_birthRun;
    m_birthRun.clear();
    if (run.size() > 2) {
        box->setInputMask(QString());
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/.\\- ]{0,10}")), box));
        box->setText(m_birthBeforeRun + run + c);
        return true;
    }
    if (c == u'/')
        return false;
    box->insert(QStringLiteral("/")); // a dash or a point is the mask's slash
    return true;
}

// Enter in the birth-date box checks the age again, also for a date already checked (the admission
// date may have moved since); a date not yet checked goes through the box's own check first.
void frmAdmitPatient::txtBirthDate_KeyPress()
{
    QLineEdit* box = m_ui->txtBirthDate;
    if (box->displayText() != box->toolTip()) {
        txtBirthDate_Validate();
        return;
    }
    CheckBirthDate();
}

void frmAdmitPatient::txtAge_Validate(bool& cancel)
{
    Ui::frmAdmitPatient& u = *m_ui;
    const QString text = u.txtAge->text();
    if (text.isEmpty())
        return;
    bool numeric = false;
    int value = admission::yearsOfAgeText(text, &numeric);
    const QString t = text.trimmed();
    if (!numeric && !(t.endsWith(u'Y') || t.endsWith(u'M')))
        value = -1; // neither a number nor an age text: refused like an age out of range
    if (value < 0 || value > admission::OldestAge) {
        ui::msgBox(QStringLiteral("Invalid Age..."));
        cancel = true;
        return;
    }
    if (value <= PediaAgeLimit) {
        if (u.cboCivilStatus->currentText().isEmpty()) {
            const int child = u.cboCivilStatus->findText(QStringLiteral("Child"), Qt::MatchFixedString);
            u.cboCivilStatus->setCurrentIndex(child);
            if (child < 0 && u.cboCivilStatus->isEditable())
                u.cboCivilStatus->setEditText(QStringLiteral("Child"));
            selectCivilStatusCode(u.cboCivilStatusID, QStringLiteral("0"));
        }
    } else if (value > 59) {
        u.chkSeniorCitizen->setEnabled(true);
    }
}
