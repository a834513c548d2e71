#pragma once
// The contact-person control: one contact person of an admission (name, address, telephone,
// occupation, employer and relation to the patient) under a caption of the contact's kind. The
// admission form carries eight: father, mother, spouse, emergency contact, employer, informant,
// guarantor and other guarantor. The form sets each one's caption and rows, its validation asks the
// required ones whether they are complete, and its loaders and save go through the text properties.
//
// The rows stand in a grid in the order name, address, telephone, occupation, employer, relation.
// The last three have their places: the employer row moves up into the occupation row's place when
// the occupation row is hidden, and the relation row is placed when it is shown or hidden (see
// ShowRelation); a row placed below an empty place leaves that place blank. The relation list is the
// cached relationship list (modAdmitPatient::RelationshipList), read once in the run.
//
// The copy and paste buttons move the texts through the program's one contact clipboard
// (modAdmitPatient::ContactClipboard), so a copy in one contact can be pasted in any other. They and
// the header's "Copy" and "Paste" never take the focus: the box the clerk is in keeps it and is not
// checked as left. Typing: the name and occupation go through the name-key filter, the address and
// employer are upper-cased, the telephone is taken as typed; a telephone of an odd length gets a hint
// as its tool tip when it is left.

#include "admission/rules/EntryRules.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class ctlContact;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The contact control's own words.
namespace ContactText {
inline const QString SameAsPatient = QStringLiteral("SAME AS PATIENT");
// The telephone box's hint is the admission form's own.
inline const QString& TelephoneFormat = admission::EntryText::TelephoneFormat;
} // namespace ContactText

class ctlContact : public QWidget {
    Q_OBJECT
public:
    explicit ctlContact(QWidget* parent = nullptr);
    ~ctlContact() override;

    // The caption of the contact's kind ("Father", "Guarantor" ...).
    void ContactType(const QString& caption);
    QString ContactType() const;

    QString ContactName() const;
    void ContactName(const QString& value);
    QString Address() const;
    void Address(const QString& value);
    QString Tel() const;
    void Tel(const QString& value);
    QString Occupation() const;
    void Occupation(const QString& value);
    QString Employer() const;
    void Employer(const QString& value);
    // The text of the relation list (the description, not its code).
    QString Relationship() const;
    void Relationship(const QString& value);

    // Switches the whole control.
    void Enabled(bool value);
    bool Enabled() const;
    void ShowOccupation(bool value);
    void ShowEmployer(bool value);
    // Shows or hides the relation row; showing it fills the relation list. Set the occupation and
    // employer rows first.
    void ShowRelation(bool value);
    bool OccupationShown() const;
    bool EmployerShown() const;
    bool RelationShown() const;

    // True: the captions "Name", "Address", "Telephone #" and "Relation" turn blue; False: black.
    void Require(bool value);
    bool Required() const { return m_required; }
    // True when the name, the address and the relation (each trimmed) are all filled; each one found
    // empty turns yellow (a filled one keeps its colour).
    bool Complete();

    QLineEdit* txtName() const;
    QPlainTextEdit* txtAddr() const;
    QLineEdit* txtTel() const;
    QLineEdit* txtOcc() const;
    QLineEdit* txtEmp() const;
    QComboBox* cmbRelation() const;
    QLabel* lblHeader() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadRelationships();

    // The buttons and the header's labels that act as buttons.
    void cmdCopyName_Click();
    void cmdPasteName_Click();
    void cmdCopyAddr_Click();
    void cmdPastAddr_Click();
    void cmdCopyTel_Click();
    void cmdPasteTel_Click();
    void cmdSame_Click();
    void lblCopy_Click();
    void lblPaste_Click();
    // The telephone box left.
    void txtTel_Validate();

    // Where the occupation, employer and relation rows stand (rows of the grid), and the blank
    // places between them.
    void placeRow(QWidget* caption, QWidget* entry, int row);
    void keepPlaces();

    std::unique_ptr<Ui::ctlContact> m_ui;
    bool m_required = false;
    int m_employerRow = 0;
    int m_relationRow = 0;
};
