#pragma once
// "Select Member List": the PhilHealth member list (MEDICARE.sp_Med_Memberlist) searched by the text
// of txtSearch, from the admission form's two "Search" buttons of its PhilHealth frame. strMode says
// what the pick is for: "1" the patient's PIN, "2" the PhilHealth number. The window only picks: the
// admission form writes the picked number where strMode says (frmAdmitPatient::cmdSelectMemberNumber_Click).
//
// A search runs with "Find" or Enter in the search box. When it finds exactly one member, the clerk
// is asked whether that is the member: Yes takes it and the window closes, No leaves the list open.
// A double-click on a member takes it and closes the window.

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

namespace Ui {
class frmSelectMember;
}
class QLineEdit;
class QTableWidget;

class frmSelectMember : public QDialog {
    Q_OBJECT
    static inline const QString kWindow = QStringLiteral("frmSelectMember");

public:
    explicit frmSelectMember(QWidget* parent = nullptr);
    ~frmSelectMember() override;

    QString strMode; // "1" PIN, "2" PhilHealth number

    // The first search, with the search box as it stands (empty when the window has just been made).
    void Form_Load();
    void cmdFind_Click();
    // Enter (13) searches; other keys are the box's own.
    void txtSearch_KeyPress(int keyAscii);
    // The double-click on a row of the list: the member is taken and the window closes.
    void grdMemberList_DblClick(int row);

    QLineEdit* txtSearch() const;
    QTableWidget* grdMemberList() const;
    // The member number taken, or nothing when the window closed without a pick.
    std::optional<QString> pickedNumber() const { return m_picked; }

    // The single-hit question for a member row (the columns of sp_Med_Memberlist).
    static QString singleHitQuestion(const QStringList& member);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadMemberList();

    std::unique_ptr<Ui::frmSelectMember> m_ui;
    QList<QStringList> m_members;
    std::optional<QString> m_picked;
};
