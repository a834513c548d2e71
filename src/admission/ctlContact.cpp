/*
 * Runs one contact's entry block: its texts, the optional occupation, employer and relation rows,
 * the check for missing entries, and copying between contacts. The copy buttons and labels share
 * modAdmitPatient::ContactClipboard, so what one contact copies another can paste. Key presses,
 * clicks on the header labels and leaving the telephone box all pass through eventFilter, which
 * filters them or calls the matching handler. The rows depend on each other's state, so
 * ShowOccupation, ShowEmployer and ShowRelation belong in that order.
 */
#include "admission/ctlContact.h"

#include "platform/ui/qt/Captions.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "admission/EntryColours.h"
#include "platform/ui/qt/Colours.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/ShownText.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_CodeLists.h"
#include "startup/modAdmitPatient_CodeListCombos.h"
#include "ui_ctlContact.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The &H values in these remarks are in blue-green-red order, the reverse of QColor's arguments:
// &H00FF0000 is QColor(0, 0, 255), blue.
const QColor kRequiredCaption(0x00, 0x00, 0xFF); // &H00FF0000
const QColor kCaption(0x00, 0x00, 0x00);
const QColor kMissing = admission::kMissingEntry;
const QColor kCopied(0xC0, 0xFF, 0xC0);  // &H00C0FFC0

constexpr int kAddressLength = 200;
// The rows of the grid that the occupation, employer and relation rows can take.
constexpr int kOccupationRow = 3;
// These are the starting places. m_employerRow and m_relationRow hold the current ones, since both
// rows can move up.
constexpr int kEmployerRow = 4;
constexpr int kRelationRow = 5;

// The lengths of a telephone (blanks before and after not counted) that get no format hint.
bool telephoneLengthAccepted(int length)
{
    // Seven characters pass, for example, while eight bring up the hint.
    return length == 0 || length == 7 || length == 10 || length == 11 || length == 14 || length == 15;
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

void setBackColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

enum class Typing { AsTyped, Name, UpperCase };

// What a typed text becomes in a box that types the given way; empty when every key is dropped.
QString filterTyped(const QString& typed, Typing how)
{
    // Works character by character, with a key of 0 meaning "drop it". In upper-case boxes the
    // codes below 32 pass unchanged, so control keys such as Backspace still reach the box; "a"
    // becomes "A".
    QString out;
    for (const QChar ch : typed) {
        int key = ch.unicode();
        if (how == Typing::Name)
            modAdmitPatient::FilterNameKey(key);
        else if (how == Typing::UpperCase && key >= 32)
            key = ch.toUpper().unicode();
        if (key != 0)
            out.append(QChar(key));
    }
    return out;
}

} // namespace

ctlContact::ctlContact(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::ctlContact>())
{
    m_ui->setupUi(this);
    m_employerRow = kEmployerRow;
    m_relationRow = kRelationRow;

    // A QPlainTextEdit has no maximum length of its own, unlike a QLineEdit, so the limit has to
    // be added to it.
    ui::limitCharacters(m_ui->txtAddr, kAddressLength);

    connect(m_ui->cmdCopyName, &QPushButton::clicked, this, &ctlContact::cmdCopyName_Click);
    connect(m_ui->cmdPasteName, &QPushButton::clicked, this, &ctlContact::cmdPasteName_Click);
    connect(m_ui->cmdCopyAddr, &QPushButton::clicked, this, &ctlContact::cmdCopyAddr_Click);
    connect(m_ui->cmdPastAddr, &QPushButton::clicked, this, &ctlContact::cmdPastAddr_Click);
    connect(m_ui->cmdCopyTel, &QPushButton::clicked, this, &ctlContact::cmdCopyTel_Click);
    connect(m_ui->cmdPasteTel, &QPushButton::clicked, this, &ctlContact::cmdPasteTel_Click);
    connect(m_ui->cmdSame, &QPushButton::clicked, this, &ctlContact::cmdSame_Click);

    // The header's "Copy" and "Paste" are labels that act as buttons; "Copy" shows by its background
    // whether it was pressed an odd number of times.
    for (QLabel* label : {m_ui->lblCopy, m_ui->lblPaste}) {
        // lblCopy_Click compares the background with buttonFace() to know its state, so the label
        // must start out in exactly this colour.
        setBackColour(label, buttonFace());
        label->installEventFilter(this);
    }
    for (QWidget* box : {static_cast<QWidget*>(m_ui->txtName), static_cast<QWidget*>(m_ui->txtAddr),
                         static_cast<QWidget*>(m_ui->txtTel), static_cast<QWidget*>(m_ui->txtOcc),
                         static_cast<QWidget*>(m_ui->txtEmp)})
        box->installEventFilter(this);
}

ctlContact::~ctlContact() = default;

void ctlContact::ContactType(const QString& caption)
{
    // Throughout this class a property's overload with an argument sets the value and the one
    // without reads it.
    ui::setFittedCaption(m_ui->lblHeader, caption);
}

QString ctlContact::ContactType() const
{
    return ui::fittedCaption(m_ui->lblHeader);
}

QString ctlContact::ContactName() const
{
    return m_ui->txtName->text();
}

void ctlContact::ContactName(const QString& value)
{
    ui::showText(m_ui->txtName, value);
}

QString ctlContact::Address() const
{
    return ui::exactText(m_ui->txtAddr);
}

void ctlContact::Address(const QString& value)
{
    ui::setExactText(m_ui->txtAddr, value);
}

QString ctlContact::Tel() const
{
    return m_ui->txtTel->text();
}

void ctlContact::Tel(const QString& value)
{
    ui::showText(m_ui->txtTel, value);
}

QString ctlContact::Occupation() const
{
    return m_ui->txtOcc->text();
}

void ctlContact::Occupation(const QString& value)
{
    ui::showText(m_ui->txtOcc, value);
}

QString ctlContact::Employer() const
{
    return m_ui->txtEmp->text();
}

void ctlContact::Employer(const QString& value)
{
    ui::showText(m_ui->txtEmp, value);
}

QString ctlContact::Relationship() const
{
    return m_ui->cmbRelation->currentText();
}

void ctlContact::Relationship(const QString& value)
{
    m_ui->cmbRelation->setCurrentText(value);
}

void ctlContact::Enabled(bool value)
{
    // Acts on the frame inside, not on the control itself, so the getter below must ask the same
    // frame.
    m_ui->fraContact->setEnabled(value);
}

bool ctlContact::Enabled() const
{
    // Also false while a parent of the frame is disabled, whatever was last set here.
    return m_ui->fraContact->isEnabled();
}

void ctlContact::ShowOccupation(bool value)
{
    // Hides or shows the row without moving the others; ShowEmployer and ShowRelation read this
    // state when they choose their places.
    m_ui->lblOcc->setVisible(value);
    m_ui->txtOcc->setVisible(value);
    keepPlaces();
}

// Without the occupation row the employer row takes its place, whether it is shown or hidden.
void ctlContact::ShowEmployer(bool value)
{
    m_ui->lblEmp->setVisible(value);
    m_ui->txtEmp->setVisible(value);
    // isHidden() tells what was set for the label itself. isVisible() would also be false whenever
    // the window is not on the screen yet, and the row would then move wrongly.
    if (m_ui->lblOcc->isHidden()) {
        placeRow(m_ui->lblEmp, m_ui->txtEmp, kOccupationRow);
        // Remembered because ShowRelation may put its row in this place and keepPlaces must know
        // which grid row is in use.
        m_employerRow = kOccupationRow;
    }
    keepPlaces();
}

// The relation row is placed by the occupation and employer rows as they are now: with neither, in
// the occupation row's place; with the occupation but no employer, in the employer row's place;
// otherwise it keeps its place.
void ctlContact::ShowRelation(bool value)
{
    const bool occupation = !m_ui->lblOcc->isHidden();
    const bool employer = !m_ui->lblEmp->isHidden();
    // With neither row shown the relation goes to row 3, and with only the occupation to row 4.
    // With only the employer, which ShowEmployer has moved to row 3, it stays in row 5 and
    // keepPlaces holds row 4 open.
    if (!occupation && !employer)
        m_relationRow = kOccupationRow;
    else if (occupation && !employer)
        m_relationRow = m_employerRow;
    placeRow(m_ui->lblRel, m_ui->cmbRelation, m_relationRow);
    m_ui->lblRel->setVisible(value);
    m_ui->cmbRelation->setVisible(value);
    keepPlaces();
    // The list is filled only when the row is to be shown; a hidden row asks for no list.
    if (value)
        LoadRelationships();
}

void ctlContact::placeRow(QWidget* caption, QWidget* entry, int row)
{
    QGridLayout* grid = m_ui->grid9;
    // removeWidget takes the pair out of the layout only; both stay children of the same parent
    // and are placed again with the entry spanning columns 1 and 2.
    grid->removeWidget(caption);
    grid->removeWidget(entry);
    grid->addWidget(caption, row, 0);
    grid->addWidget(entry, row, 1, 1, 2);
}

// A place left empty above a shown row stays blank, as high as a row; empty places below the last
// shown row take no room.
void ctlContact::keepPlaces()
{
    struct Row {
        const QWidget* entry;
        int row;
    };
    const Row rows[] = {
        {m_ui->txtOcc, kOccupationRow}, {m_ui->txtEmp, m_employerRow}, {m_ui->cmbRelation, m_relationRow}};
    // A place counts as taken only by a row that is shown; a hidden row assigned to it leaves it
    // empty.
    auto taken = [&](int place) {
        for (const Row& r : rows)
            if (r.row == place && !r.entry->isHidden())
                return true;
        return false;
    };
    // Stays -1 when none of the three rows is shown, and every minimum height is then 0.
    int last = -1;
    for (int place = kOccupationRow; place <= kRelationRow; ++place)
        if (taken(place))
            last = place;
    const int height = m_ui->txtOcc->sizeHint().height();
    // With the employer in row 3, the relation in row 5 and no occupation, last is 5 and only the
    // empty row 4 gets the height of a text box. The 0 for the others also undoes a height set by
    // an earlier call.
    for (int place = kOccupationRow; place <= kRelationRow; ++place)
        m_ui->grid9->setRowMinimumHeight(place, place < last && !taken(place) ? height : 0);
}

bool ctlContact::OccupationShown() const
{
    return !m_ui->txtOcc->isHidden();
}

bool ctlContact::EmployerShown() const
{
    return !m_ui->txtEmp->isHidden();
}

bool ctlContact::RelationShown() const
{
    return !m_ui->cmbRelation->isHidden();
}

void ctlContact::LoadRelationships()
{
    // The list keeps the relation typed or loaded before it is filled.
    const QString relation = m_ui->cmbRelation->currentText();
    modAdmitPatient::FillComboCached(m_ui->cmbRelation, modAdmitPatient::RelationshipList,
                                     modAdmitPatient::RelationshipQuery);
    // Filling can leave an item selected. Clearing the selection first keeps that item from
    // standing in for a relation that was empty or is not in the list.
    m_ui->cmbRelation->setCurrentIndex(-1);
    m_ui->cmbRelation->setCurrentText(relation);
}

void ctlContact::Require(bool value)
{
    // Changes only the flag and the caption colours; the entries are checked in Complete, which
    // does not ask for this flag.
    m_required = value;
    for (QLabel* caption : {m_ui->lblName, m_ui->lblAddr, m_ui->lblTel, m_ui->lblRel})
        ui::setCaptionColour(caption, value ? kRequiredCaption : kCaption);
}

bool ctlContact::Complete()
{
    // All three checks run before any result is used, so one call colours every missing box and
    // not just the first. Entries of blanks only count as missing; telephone, occupation and
    // employer are not checked. Boxes found filled are not recoloured here.
    const bool name = !m_ui->txtName->text().trimmed().isEmpty();
    const bool address = !m_ui->txtAddr->toPlainText().trimmed().isEmpty();
    const bool relation = !m_ui->cmbRelation->currentText().trimmed().isEmpty();
    if (!name)
        ui::setBoxColour(m_ui->txtName, kMissing);
    if (!address)
        ui::setBoxColour(m_ui->txtAddr, kMissing);
    if (!relation)
        ui::setBoxColour(m_ui->cmbRelation, kMissing);
    return name && address && relation;
}

// ---------------------------------------------------------------- copy and paste

void ctlContact::cmdCopyName_Click()
{
    // The name button copies name, address and telephone together. The clipboard's occupation,
    // employer and relation keep what an earlier copy left there.
    modAdmitPatient::ContactTexts& clip = modAdmitPatient::ContactClipboard;
    clip.name = ContactName();
    clip.address = Address();
    clip.tel = Tel();
}

void ctlContact::cmdPasteName_Click()
{
    const modAdmitPatient::ContactTexts& clip = modAdmitPatient::ContactClipboard;
    ContactName(clip.name);
    Address(clip.address);
    Tel(clip.tel);
}

void ctlContact::cmdCopyAddr_Click()
{
    // Replaces just the address, so the clipboard can hold texts from different contacts.
    modAdmitPatient::ContactClipboard.address = Address();
}

void ctlContact::cmdPastAddr_Click()
{
    Address(modAdmitPatient::ContactClipboard.address);
}

void ctlContact::cmdCopyTel_Click()
{
    modAdmitPatient::ContactClipboard.tel = Tel();
}

void ctlContact::cmdPasteTel_Click()
{
    Tel(modAdmitPatient::ContactClipboard.tel);
}

void ctlContact::cmdSame_Click()
{
    // Puts the fixed text into the address box; the clipboard is neither read nor changed.
    Address(ContactText::SameAsPatient);
}

void ctlContact::lblCopy_Click()
{
    // Replaces the whole clipboard, including anything from earlier single copies. The values go
    // in by position, so their order must follow the members of ContactTexts.
    modAdmitPatient::ContactClipboard = {ContactName(), Address(), Tel(), Occupation(), Employer(), Relationship()};
    QLabel* copy = m_ui->lblCopy;
    // The label's own background is the only record of the state: the first press turns it green,
    // the second turns it back, and each press copies.
    setBackColour(copy, copy->palette().color(QPalette::Window) == buttonFace() ? kCopied : buttonFace());
}

// Every text, empty ones included.
void ctlContact::lblPaste_Click()
{
    // A copy, so a change to the clipboard while the boxes are being filled could not mix two
    // contacts.
    const modAdmitPatient::ContactTexts clip = modAdmitPatient::ContactClipboard;
    ContactName(clip.name);
    Address(clip.address);
    Tel(clip.tel);
    Occupation(clip.occupation);
    Employer(clip.employer);
    Relationship(clip.relation);
}

// ---------------------------------------------------------------- typing and leaving

// A telephone of an odd length is taken as typed; its tool tip then shows the format, and keeps
// showing it.
void ctlContact::txtTel_Validate()
{
    // Only sets a tool tip: the text stays as it is and leaving the box is not prevented.
    if (!telephoneLengthAccepted(modAdmitPatient::TrimmedLength(m_ui->txtTel->text())))
        m_ui->txtTel->setToolTip(ContactText::TelephoneFormat);
}

bool ctlContact::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && (watched == m_ui->lblCopy || watched == m_ui->lblPaste)) {
        auto* label = static_cast<QLabel*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // As with a real button, the click counts only for the left button, on an enabled label,
        // with the pointer still over it at release.
        if (mouse->button() != Qt::LeftButton || !label->isEnabled() ||
            !label->rect().contains(mouse->position().toPoint()))
            return false;
        if (label == m_ui->lblCopy)
            lblCopy_Click();
        else
            lblPaste_Click();
        return true;
    }
    if (type == QEvent::FocusOut && watched == m_ui->txtTel) {
        // A window or menu coming to the front is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtTel_Validate();
        // The box must still see the event to finish losing the focus.
        return false;
    }
    if (type == QEvent::KeyPress) {
        Typing how = Typing::AsTyped;
        if (watched == m_ui->txtName || watched == m_ui->txtOcc)
            how = Typing::Name;
        else if (watched == m_ui->txtAddr || watched == m_ui->txtEmp)
            how = Typing::UpperCase;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Keys that carry no text, such as the arrows, go straight to the box, as does everything
        // typed in the telephone box.
        if (how == Typing::AsTyped || typed.isEmpty())
            return false;
        const QString becomes = filterTyped(typed, how);
        // This also ends the resending below, because the changed key passes through this filter
        // again. Each way of typing must therefore leave its own output unchanged, or the
        // resending would never stop.
        if (becomes == typed)
            return false;
        // The box gets the key as it became (and sees it here once more, unchanged).
        if (!becomes.isEmpty()) {
            QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), becomes, key->isAutoRepeat(),
                              key->count());
            QCoreApplication::sendEvent(watched, &changed);
        }
        // The original key is swallowed in either case: its replacement has already been
        // delivered, or every character was dropped.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the controls

QLineEdit* ctlContact::txtName() const
{
    // This and the following accessors hand out the control's own widgets. They stay its children,
    // so callers must not delete them or keep the pointers beyond the control's life.
    return m_ui->txtName;
}

QPlainTextEdit* ctlContact::txtAddr() const
{
    return m_ui->txtAddr;
}

QLineEdit* ctlContact::txtTel() const
{
    return m_ui->txtTel;
}

QLineEdit* ctlContact::txtOcc() const
{
    return m_ui->txtOcc;
}

QLineEdit* ctlContact::txtEmp() const
{
    return m_ui->txtEmp;
}

QComboBox* ctlContact::cmbRelation() const
{
    return m_ui->cmbRelation;
}

QLabel* ctlContact::lblHeader() const
{
    return m_ui->lblHeader;
}
