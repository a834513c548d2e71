// The admission form's hospitalization plan accounts: the check of the two account code boxes when
// the clerk leaves them (ValidateAccount), their "..." and "Search" buttons, and the plan remarks,
// upper-cased as they are typed. The plan options themselves are in frmAdmitPatient_Master.cpp.
//
// Account I (txtAccount) is the company that pays, account II (txtAccountII) the insurer or HMO. A
// code box remembers in its tooltip the code it last accepted, and its name box the name accepted
// with it: leaving a box that still holds the code it accepted reads nothing again. A code the
// company file does not hold goes to the class library's company search with what was typed.
#include "admission/frmAdmitPatient.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "ui_frmAdmitPatient.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {

const QString kEmployeesMedicine =
    QStringLiteral("This Account is for employees medicine only. Do you wish to continue?");
const QString kVerifyInsurance = QStringLiteral("Please verify patients Health Insurance account.");

// Hands each typed character of a text box to the form's key handler of that box, which may change it.
class TypedKeys : public QObject {
public:
    TypedKeys(QObject* parent, std::function<void(int&)> keyPress)
        : QObject(parent), m_keyPress(std::move(keyPress)) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() != 1)
            return false;
        int keyAscii = typed.at(0).unicode();
        m_keyPress(keyAscii);
        if (keyAscii == typed.at(0).unicode())
            return false;
        if (keyAscii == 0)
            return true; // dropped
        QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(keyAscii)), key->isAutoRepeat(),
                          key->count());
        QCoreApplication::sendEvent(watched, &changed);
        return true;
    }

private:
    std::function<void(int&)> m_keyPress;
};

} // namespace

void frmAdmitPatient::connectAccounts()
{
    Ui::frmAdmitPatient& u = *m_ui;
    // The code boxes are checked when the focus leaves them; a refusal keeps the focus there.
    watchLeaving(txtAccount[0], [this] {
        bool cancel = false;
        txtAccount_Validate(0, cancel);
        return !cancel;
    });
    watchLeaving(txtAccountII[0], [this] {
        bool cancel = false;
        txtAccountII_Validate(0, cancel);
        return !cancel;
    });

    // Account I's "...": the focus comes into the code box first (leaving another box runs that box's
    // own check of what it holds), then the check runs with the whole list to pick from.
    connect(cmdSearch[9], &QPushButton::clicked, this, [this] {
        txtAccount[0]->setFocus(Qt::OtherFocusReason);
        SearchButtonPressed = true;
        bool cancel = false;
        m_inLeaveCheck = true;
        txtAccount_Validate(0, cancel);
        m_inLeaveCheck = false;
        txtAccount[0]->setFocus(Qt::OtherFocusReason);
    });
    // Account II's "...": the check runs at once, wherever the focus is; a refusal brings it to the
    // code box.
    connect(cmdSearch[21], &QPushButton::clicked, this, [this] {
        SearchButtonPressed = true;
        bool cancel = false;
        m_inLeaveCheck = true;
        txtAccountII_Validate(0, cancel);
        m_inLeaveCheck = false;
        if (cancel)
            txtAccountII[0]->setFocus(Qt::OtherFocusReason);
    });
    connect(u.cmdSearchComp_0, &QPushButton::clicked, this, [this] { cmdSearchComp_Click(0); });
    connect(u.cmdSearchComp_1, &QPushButton::clicked, this, [this] { cmdSearchComp_Click(1); });

    u.txtAccountRemarks->installEventFilter(
        new TypedKeys(u.txtAccountRemarks, [this](int& keyAscii) { txtAccountRemarks_KeyPress(keyAscii); }));
}

void frmAdmitPatient::txtAccount_Validate(int index, bool& cancel)
{
    if (index == 0)
        ValidateAccount(txtAccount[0], txtAccount[1], cancel);
}

void frmAdmitPatient::txtAccountII_Validate(int index, bool& cancel)
{
    if (index == 0)
        ValidateAccount(txtAccountII[0], txtAccountII[1], cancel);
}

void frmAdmitPatient::ValidateAccount(QLineEdit* codeBox, QLineEdit* nameBox, bool& cancel)
{
    // A self-paying patient has no account to check (the "..." flag is left as it is).
    if (optHospPlan[0]->isChecked())
        return;

    QString searchText;
    if (!SearchButtonPressed) {
        if (codeBox->text() == codeBox->toolTip())
            return; // accepted before
        nameBox->setText(GetData(QStringLiteral("Build_File.tbCoCompany"), QStringLiteral("Company"),
                                 QStringLiteral("AccountNum"), codeBox->text()));
        if (nameBox->text().isEmpty()) {
            searchText = codeBox->text();
            codeBox->clear();
            nameBox->clear();
        }
    }

    if (SearchButtonPressed || nameBox->text().isEmpty()) {
        const bool insurance = optHospPlan[2]->isChecked();
        QString accountType = insurance ? QStringLiteral("I") : QString();
        QString code;
        const bool searched = ui::guarded(kWindow, QStringLiteral("ValidateAccount"), __LINE__, [&] {
            if (!ActiveUser)
                throw std::runtime_error("No user is logged in.");
            code = ActiveUser->TAVRENClasses().SearchCompany(searchText, accountType);
        });
        if (!searched) {
            // The boxes stay as the failed search found them, and the focus with them.
            cancel = true;
            SearchButtonPressed = false;
            return;
        }
        if (!code.isEmpty()) {
            codeBox->setText(code);
            nameBox->setText(searchText);
            if (accountType == u"S" && ui::msgBox(kEmployeesMedicine, ui::Buttons::YesNo, ui::Icon::Question,
                                                  QStringLiteral("Message")) == ui::Answer::No) {
                codeBox->clear();
                nameBox->clear();
                cancel = true;
            }
            if (insurance && !codeBox->text().isEmpty() && nameBox->text().isEmpty()) {
                ui::msgBox(kVerifyInsurance, ui::Buttons::OK, ui::Icon::Critical);
                cancel = true;
                codeBox->setFocus(Qt::OtherFocusReason);
            }
        }
        // Nothing chosen: the boxes stay as they are (emptied above for a code that is not on file).
    }

    codeBox->setToolTip(codeBox->text());
    nameBox->setToolTip(nameBox->text());
    SearchButtonPressed = false;
}

// "Search": the company search from what the code box holds; account II keeps to insurers and HMOs.
// An account chosen replaces both boxes (their remembered code stays, so leaving the code box checks
// the new one); a search that ends without a choice leaves both boxes as they were.
void frmAdmitPatient::cmdSearchComp_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    QLineEdit* codeBox = index == 0 ? txtAccount[0] : txtAccountII[0];
    QLineEdit* nameBox = index == 0 ? txtAccount[1] : txtAccountII[1];
    QString searchText = codeBox->text();
    QString accountType = index == 0 ? QString() : QStringLiteral("I");
    QString code;
    ui::guarded(kWindow, QStringLiteral("cmdSearchComp_Click"), __LINE__, [&] {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        code = ActiveUser->TAVRENClasses().SearchCompany(searchText, accountType);
    });
    if (code.isEmpty())
        return;
    codeBox->setText(code);
    nameBox->setText(searchText);
}

// The plan remarks are upper-cased as they are typed.
void frmAdmitPatient::txtAccountRemarks_KeyPress(int& keyAscii)
{
    if (keyAscii < 32)
        return;
    const QString upper = QString(QChar(keyAscii)).toUpper();
    if (upper.size() == 1)
        keyAscii = upper.at(0).unicode();
}
