#pragma once
// The contact-person control: one contact person of an admission (name, address, telephone,
// occupation, employer and relation to the patient) under a caption of the contact's kind. The
// admission form carries eight: father, mother, spouse, emergency contact, employer, informant,
// guarantor and other guarantor. The form sets each one's caption and rows, its validation asks the
// required ones whether they are complete, and its loaders and save go through the text properties.
//
// The rows stand in a grid in the order name, address, telephone, occupation, employer, relation; a
// hidden row takes no room, so the rows below it move up into its place. The relation list is the
// cached relationship list (modAdmitPatient::RelationshipList), read once in the run.

#include <QWidget>
#include <memory>

namespace Ui {
class ctlContact;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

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

private:
    void LoadRelationships();

    std::unique_ptr<Ui::ctlContact> m_ui;
    bool m_required = false;
};
