// The admission form's entry filters: what each typed character becomes in the personal, number,
// cell-phone, country and name boxes; the boxes whose keys are their own (the form's key preview is
// off while they have the focus); the hints and refusals when the clerk leaves the telephone, the
// cell phone, the civil status and the admission date; and the card number's barcode.
//
// A key handler sees the character the clerk typed after the form's key preview (where that is on):
// an apostrophe has already become a backquote and Enter has moved on. Navigation keys (Tab,
// Shift+Tab, Escape, the arrows, Delete) are never filtered.
#include "admission/EntryColours.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/Barcodes.h"
#include "admission/rules/EntryRules.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/DateEntry.h"
#include "services/modAdmitPatient.h"
#include "services/modFunctions.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimeEdit>

using namespace modAdmitPatient;

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
const QString kNumberKeys = QStringLiteral("1234567890-");

// The character a key press hands to a box's key handler: Ctrl with a letter gives its control code
// (Ctrl+C 3, Ctrl+V 22), Backspace 8, Enter 13, a printable key its character; -1 for the keys the
// handlers never see (navigation, function keys, Delete).
int typedCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return -1;
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    default: break;
    }
    if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return key->key() - Qt::Key_A + 1;
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return -1;
    return text.at(0).unicode();
}

// Hands each typed character of a box to its key handler, which may keep, change or drop it.
class KeyHandler : public QObject {
public:
    KeyHandler(QObject* box, std::function<void(int&)> keyPress) : QObject(box), m_keyPress(std::move(keyPress)) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int typed = typedCharacter(key);
        if (typed < 0)
            return false;
        int keyAscii = typed;
        m_keyPress(keyAscii);
        if (keyAscii == typed)
            return false;
        if (keyAscii == 0)
            return true; // dropped
        QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier,
                          QString(QChar(keyAscii)), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &changed);
        return true;
    }

private:
    std::function<void(int&)> m_keyPress;
};

// Switches the form's key preview off while the focus is in the box, and on again when it leaves.
class OwnKeys : public QObject {
public:
    OwnKeys(QObject* box, std::function<void(bool)> preview) : QObject(box), m_preview(std::move(preview)) { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_preview(false);
        else if (event->type() == QEvent::FocusOut)
            m_preview(true);
        return false;
    }

private:
    std::function<void(bool)> m_preview;
};

// Draws the label's text as a barcode in place of the text (the text stays the value drawn).
class BarcodePainter : public QObject {
public:
    explicit BarcodePainter(QLabel* label) : QObject(label), m_label(label) { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (m_value != m_label->text() || m_picture.isNull() != m_value.trimmed().isEmpty()) {
            m_value = m_label->text();
            const admission::BarcodeBitmap b = admission::RenderBarcode(m_value);
            m_picture = b.isNull() ? QImage()
                                   : QImage(reinterpret_cast<const uchar*>(b.rgb.constData()), b.width, b.height,
                                            b.width * 3, QImage::Format_RGB888)
                                         .copy();
        }
        if (m_picture.isNull())
            return false; // nothing drawable: the label shows its text
        QPainter p(m_label);
        p.fillRect(m_label->rect(), Qt::white);
        const QRect room = m_label->contentsRect().adjusted(2, 2, -2, -2);
        const QImage fitted = m_picture.scaled(room.size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        p.drawImage(QPoint(room.left() + (room.width() - fitted.width()) / 2,
                           room.top() + (room.height() - fitted.height()) / 2),
                    fitted);
        return true;
    }

private:
    QLabel* m_label;
    QString m_value;
    QImage m_picture;
};

// The focus to the field after the control in the tab order (never into the control's own parts).
void focusNextField(QWidget* control)
{
    for (QWidget* next = control->nextInFocusChain(); next && next != control; next = next->nextInFocusChain()) {
        if (control->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
            !next->isVisible() || next->window() != control->window())
            continue;
        next->setFocus(Qt::TabFocusReason);
        return;
    }
}

void setBase(QWidget* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

} // namespace

void frmAdmitPatient::keepKeysInBox(QWidget* box)
{
    box->installEventFilter(new OwnKeys(box, [this](bool on) { KeyPreview(on); }));
}

void frmAdmitPatient::connectEntryFilters()
{
    Ui::frmAdmitPatient& u = *m_ui;
    const auto onKeys = [](QWidget* box, std::function<void(int&)> handler) {
        box->installEventFilter(new KeyHandler(box, std::move(handler)));
    };
    for (auto it = txtPersonal.cbegin(); it != txtPersonal.cend(); ++it) {
        const int index = it.key();
        onKeys(it.value(), [this, index](int& k) { txtPersonal_KeyPress(index, k); });
    }
    // With the barangay search on, txtBarangay takes the place of txtPersonal(3).
    onKeys(u.txtBarangay, [this](int& k) { txtPersonal_KeyPress(3, k); });
    for (QLineEdit* box : {u.txtSSSNum, u.txtGSISNum, u.txtPHICNum, u.txtPHICPIN})
        onKeys(box, [this](int& k) { txtMemberNumber_KeyPress(k); });
    onKeys(u.txtCellNumber, [this](int& k) { txtCellNumber_KeyPress(k); });
    onKeys(u.txtCountry, [this](int& k) { txtCountry_KeyPress(k); });
    for (int i = 0; i < txtPatientName.size(); ++i) {
        onKeys(txtPatientName[i], [this, i](int& k) { txtPatientName_KeyPress(i, k); });
        keepKeysInBox(txtPatientName[i]);
    }
    // The free texts keep Enter and the apostrophe as typed.
    for (QWidget* box : {static_cast<QWidget*>(u.txtChiefComplaint), static_cast<QWidget*>(u.txtDiagnosis),
                         static_cast<QWidget*>(u.txtImpression), static_cast<QWidget*>(u.txtPrecautions)})
        keepKeysInBox(box);
    // "Confidential": Enter goes on to the medical information (the diagnosis).
    keepKeysInBox(u.chkConfidential);
    onKeys(u.chkConfidential, [this](int& k) {
        if (k != kEnter)
            return;
        k = 0;
        SelectAdmissionTab(2);
    });

    // The date and time pickers: Enter moves to the next field, so their keys are their own.
    for (QWidget* picker : {static_cast<QWidget*>(u.dtpAdmDate), static_cast<QWidget*>(u.txtAdmTime)}) {
        keepKeysInBox(picker);
        onKeys(picker, [picker](int& k) {
            if (k != kEnter)
                return;
            k = 0;
            focusNextField(picker);
        });
    }

    // The checks when the clerk leaves a box.
    const auto leaving = [this](QWidget* box, std::function<void(bool&)> validate) {
        watchLeaving(box, [this, validate] {
            if (m_unloaded || !state().isFormReady)
                return true;
            bool cancel = false;
            validate(cancel);
            return !cancel;
        });
    };
    leaving(txtPersonal[2], [this](bool& cancel) { txtPersonal_Validate(2, cancel); });
    leaving(u.txtCellNumber, [this](bool& cancel) { txtCellNumber_Validate(cancel); });
    leaving(u.dtpAdmDate, [this](bool& cancel) { dtpAdmDate_Validate(cancel); });
    leaving(u.cboCivilStatus, [this](bool& cancel) {
        cboCivilStatus_Validate(cancel);
        if (!cancel)
            ApplyCivilStatusToContacts(); // the combo box is left
    });
    connect(u.cboCivilStatus, &QComboBox::currentTextChanged, this, [this] {
        if (!m_unloaded)
            ApplyCivilStatusToContacts();
    });

    // The card number drawn as a barcode.
    u.barCardNo->installEventFilter(new BarcodePainter(u.barCardNo));
    u.barCardNo->setMinimumHeight(std::max(u.barCardNo->minimumHeight(), 34));
    connect(u.txtSmartCardNo, &QLineEdit::textChanged, this, &frmAdmitPatient::showCardBarcode);
}

// ---------------------------------------------------------------- key handlers

void frmAdmitPatient::txtPersonal_KeyPress(int index, int& keyAscii)
{
    switch (index) {
    case 2: // the telephone
        if (keyAscii != kCtrlV && keyAscii != kCtrlC)
            keyAscii = modFunctions::FilterKeyOrBeep(keyAscii, kNumberKeys, true);
        break;
    case 1:  // house and street
    case 3:  // barangay
    case 10: // reason of transfer
        if (keyAscii >= 32)
            keyAscii = QChar(keyAscii).toUpper().unicode();
        break;
    default: FilterNameKey(keyAscii); break;
    }
}

void frmAdmitPatient::txtMemberNumber_KeyPress(int& keyAscii)
{
    if (keyAscii != kCtrlV && keyAscii != kCtrlC)
        keyAscii = modFunctions::FilterKeyOrBeep(keyAscii, kNumberKeys, true);
}

void frmAdmitPatient::txtCellNumber_KeyPress(int& keyAscii)
{
    if (keyAscii == kCtrlV || keyAscii == kCtrlC || keyAscii == kBackspace)
        return;
    if (!QChar(keyAscii).isDigit() || keyAscii > 127)
        keyAscii = 0; // dropped without a beep
}

void frmAdmitPatient::txtCountry_KeyPress(int& keyAscii)
{
    FilterNameKey(keyAscii);
}

void frmAdmitPatient::txtPatientName_KeyPress(int index, int& keyAscii)
{
    QLineEdit* box = txtPatientName.value(index);
    if (!box)
        return;
    if (keyAscii == kEnter) {
        keyAscii = 0;
        modFunctions::SendTabKey();
        return;
    }
    if (keyAscii >= 32)
        setBase(box, admission::IsNameCharacter(QChar(keyAscii)) ? admission::kFilledEntry
                                                                  : QColor::fromRgb(admission::kNameOddCharacterRgb));
}

// ---------------------------------------------------------------- leaving a box

void frmAdmitPatient::txtPersonal_Validate(int index, bool& cancel)
{
    Q_UNUSED(cancel) // the hint never holds the clerk
    if (index == 2 && admission::TelephoneNeedsHint(txtPersonal[2]->text()))
        ui::msgBox(admission::EntryText::TelephoneFormat, ui::Buttons::OK, ui::Icon::Information);
}

void frmAdmitPatient::txtCellNumber_Validate(bool& cancel)
{
    if (!admission::CellPhoneNeedsHint(m_ui->txtCellNumber->text()))
        return;
    ui::msgBox(admission::EntryText::CellPhoneFormat, ui::Buttons::OK, ui::Icon::Information);
    // The text stays as typed; the focus goes back to the box.
    cancel = true;
}

void frmAdmitPatient::cboCivilStatus_Validate(bool& cancel)
{
    if (blnWidowerAdded()) {
        switch (admission::CheckCivilStatusForSex(m_ui->cboCivilStatus->currentText(), optSex[0]->isChecked(),
                                                  optSex[1]->isChecked(), true)) {
        case admission::CivilStatusForSex::WidowForMale:
            ui::msgBox(admission::EntryText::WidowForMale, ui::Buttons::OK, ui::Icon::Critical);
            cancel = true;
            break;
        case admission::CivilStatusForSex::WidowerForFemale:
            ui::msgBox(admission::EntryText::WidowerForFemale, ui::Buttons::OK, ui::Icon::Critical);
            cancel = true;
            break;
        case admission::CivilStatusForSex::Allowed: break;
        }
    }
    // The age check runs also after a refusal; its own No does not hold the clerk.
    if (CheckCivilStatus())
        ApplyCivilStatusToContacts();
}

void frmAdmitPatient::dtpAdmDate_Validate(bool& cancel)
{
    // A text that is not a whole date keeps the clerk in the box.
    if (const QString why = m_ui->dtpAdmDate->refusal(); !why.isEmpty()) {
        ui::msgBox(why, ui::Buttons::OK, ui::Icon::Warning);
        cancel = true;
        return;
    }
    FormState& s = state();
    s.ValidationList.clear();
    ui::guarded(kWindow, QStringLiteral("dtpAdmDate_Validate"), 1, [&] { cancel = ValidateAdmDate(); });
    const QString findings = s.ValidationList.trimmed();
    if (!findings.isEmpty())
        ui::msgBox(findings, ui::Buttons::OK, ui::Icon::Information);
}

// ---------------------------------------------------------------- the card's barcode

void frmAdmitPatient::showCardBarcode()
{
    m_ui->barCardNo->update();
}
