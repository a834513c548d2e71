// The admission form's coded fields: each a code box the clerk types into and a description box
// beside it that the look-up fills. Leaving a code box looks its code up (one match is taken, several
// open the pick list, none is refused: the typed text stays, the clerk is told and the box takes the
// missing-entry colour); its "..." button opens the whole list. The loaders run the same handlers
// on the codes they read: then the stored code is read as it is, in use or not, without a window.
#include "admission/EntryColours.h"
#include "admission/ctlSeaFarer.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/FormData.h"
#include "admission/rules/FormLookups.h"
#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/Colours.h"
#include "platform/user/clsWenlocke.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modAdmitPatient;
using admission::SearchKind;
using classlib::ListingKind;

namespace {

// The class library's searcher of the user, taken anew at each look-up.
classlib::clsSearcher& librarySearcher()
{
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    return ActiveUser->TAVRENClasses().clsSearcher;
}

} // namespace

// ---------------------------------------------------------------- the common look-up

// Runs the look-up of a code box and its description box. The clerk's run asks the clerk's look-up
// (the key empty after a "..." button); a loader's run reads the stored code as it is. Found: both boxes
// take the code and its text. Not found: cancel, the typed text stays and the description keeps its
// text; the clerk's run marks the box. An empty code box (and no "..." button) empties its
// description. Returns whether a code was found.
bool frmAdmitPatient::lookUpPair(QLineEdit* codeBox, QLineEdit* descriptionBox, const CodeAsk& clerkAsk,
                                 const CodeAsk& storedAsk, bool& cancel, bool emptyKeyIsText)
{
    const bool byClerk = m_lookupByClerk;
    const bool searchButton = SearchButtonPressed && byClerk;
    if (codeBox->text().trimmed().isEmpty() && !searchButton) {
        descriptionBox->clear();
        ui::setBoxColour(codeBox, admission::kFilledEntry);
        SearchButtonPressed = false;
        return false;
    }
    const QString key = searchButton && !emptyKeyIsText ? QString() : codeBox->text();
    std::optional<CodeFound> found;
    if (!byClerk) {
        // A loader's failure is the loader's: its step reports it.
        SearchButtonPressed = false;
        found = storedAsk(key);
    } else {
        try {
            found = clerkAsk(key);
        } catch (const std::exception& e) {
            ui::msgBox(ui::errorDescription(e));
            found.reset();
        }
    }
    SearchButtonPressed = false;
    if (!found) {
        cancel = true;
        if (byClerk)
            ui::setBoxColour(codeBox, admission::kMissingEntry);
        return false;
    }
    codeBox->setText(found->code);
    descriptionBox->setText(found->description);
    ui::setBoxColour(codeBox, admission::kFilledEntry);
    return true;
}

// A kind of the class library's searcher: the clerk's look-up through SearchListing, the loader's the
// stored row of the code.
frmAdmitPatient::CodeAsk frmAdmitPatient::searcherAsk(int kind)
{
    return [kind](const QString& key) -> std::optional<CodeFound> {
        classlib::clsSearcher& s = librarySearcher();
        if (!s.SearchListing(key, kind))
            return std::nullopt;
        switch (static_cast<ListingKind>(kind)) {
        case ListingKind::Address:
            return CodeFound{s.AddressRecord.ResultCode,
                         s.AddressRecord.Town.trimmed() + QStringLiteral(", ") + s.AddressRecord.Province};
        case ListingKind::Religion: return CodeFound{s.ReligionRecord.ResultCode, s.ReligionRecord.Religion};
        case ListingKind::Allergy: return CodeFound{s.AllergyRecord.ResultCode, s.AllergyRecord.Allergy};
        case ListingKind::Diet: return CodeFound{s.DietRecord.ResultCode, s.DietRecord.Diet};
        case ListingKind::Nationality: return CodeFound{s.NationalityRecord.ResultCode, s.NationalityRecord.Nationality};
        default: return std::nullopt;
        }
    };
}

frmAdmitPatient::CodeAsk frmAdmitPatient::storedAsk(int kind)
{
    return [this, kind](const QString& key) -> std::optional<CodeFound> {
        const auto r = admission::searchCode(db(), static_cast<SearchKind>(kind), key);
        if (!r)
            return std::nullopt;
        return CodeFound{r->ResultCode, kind == static_cast<int>(SearchKind::Address) ? admission::TownAndProvince(*r)
                                                                                   : r->Text};
    };
}

// One of the program's own look-ups (the form keeps one clsSearch, made at its first use).
frmAdmitPatient::CodeAsk frmAdmitPatient::programAsk(bool (::clsSearch::*search)(const QString&))
{
    return [this, search](const QString& key) -> std::optional<CodeFound> {
        if (!m_codeSearch)
            m_codeSearch = std::make_unique<::clsSearch>();
        if (!((*m_codeSearch).*search)(key))
            return std::nullopt;
        return CodeFound{m_codeSearch->code(), m_codeSearch->Description()};
    };
}

// ---------------------------------------------------------------- the members

void frmAdmitPatient::txtZipcode_Validate(bool& cancel)
{
    const int kind = static_cast<int>(ListingKind::Address);
    lookUpPair(m_ui->txtZipcode, txtPersonal[4], searcherAsk(kind), storedAsk(kind), cancel);
}

void frmAdmitPatient::txtReligion_Validate(bool& cancel)
{
    const int kind = static_cast<int>(ListingKind::Religion);
    lookUpPair(m_ui->txtReligion, txtPersonal[7], searcherAsk(kind), storedAsk(kind), cancel);
}

// A foreign patient states the type of stay; a Filipino ("1") has none.
void frmAdmitPatient::txtNationality_Validate(bool& cancel)
{
    const int kind = static_cast<int>(ListingKind::Nationality);
    if (!lookUpPair(m_ui->txtNationality, txtPersonal[6], searcherAsk(kind), storedAsk(kind), cancel))
        return;
    if (m_ui->txtNationality->text() != u"1") {
        lblTypeofStay[70]->setEnabled(true);
        txtStayType[0]->setEnabled(true);
        cmdSearch[26]->setEnabled(true);
    } else {
        EnableTypeOfStay(false);
    }
}

void frmAdmitPatient::txtNationality_LostFocus()
{
    if (txtStayType[0]->isEnabled())
        txtStayType[0]->setFocus(Qt::TabFocusReason);
}

// An allergy is held once; an allergy box left empty closes the gap, the ones behind moving up.
void frmAdmitPatient::txtAllergy_Validate(int index, bool& cancel)
{
    if (index < 0 || index > 4)
        return;
    QLineEdit* box = txtAllergy[index];
    const bool searchButton = SearchButtonPressed && m_lookupByClerk;
    if (box->text().trimmed().isEmpty() && !searchButton) {
        SearchButtonPressed = false;
        ui::setBoxColour(box, admission::kFilledEntry);
        for (int j = index; j < 4; ++j) {
            txtAllergy[j]->setText(txtAllergy[j + 1]->text());
            txtAllergy[j + 5]->setText(txtAllergy[j + 6]->text());
        }
        txtAllergy[4]->clear();
        txtAllergy[9]->clear();
        return;
    }
    const int kind = static_cast<int>(ListingKind::Allergy);
    const CodeAsk clerk = searcherAsk(kind);
    const CodeAsk stored = storedAsk(kind);
    // The duplicate check comes before anything is written: a refused allergy is written nowhere.
    bool duplicate = false;
    auto unlessHeld = [&](const CodeAsk& ask) {
        return [&, ask](const QString& key) -> std::optional<CodeFound> {
            std::optional<CodeFound> f = ask(key);
            if (!f)
                return f;
            for (int other = 0; other < 5; ++other)
                if (other != index && txtAllergy[other]->text() == f->code) {
                    duplicate = true;
                    return std::nullopt;
                }
            return f;
        };
    };
    const QString typed = box->text();
    lookUpPair(box, txtAllergy[index + 5], unlessHeld(clerk), unlessHeld(stored), cancel);
    if (duplicate) {
        box->setText(typed);
        ui::setBoxColour(box, admission::kFilledEntry);
        ui::msgBox(QStringLiteral("Selected allergy is already assigned to the patient..."), ui::Buttons::OK,
                   ui::Icon::Critical);
    }
}

void frmAdmitPatient::txtMedicareType_Validate(int, bool& cancel)
{
    const CodeAsk ask = programAsk(&::clsSearch::SearchMedicare);
    lookUpPair(txtMedicareType[0], txtMedicareType[1], ask, ask, cancel);
}

void frmAdmitPatient::TxtNoticeOfAdmID_Validate(bool& cancel)
{
    const CodeAsk ask = programAsk(&::clsSearch::SearchNoticeOfAdm);
    lookUpPair(m_ui->TxtNoticeOfAdmID, m_ui->TxtNoticeOfAdm, ask, ask, cancel);
}

void frmAdmitPatient::txtPackage_Validate(int, bool& cancel)
{
    const CodeAsk ask = programAsk(&::clsSearch::SearchPackage);
    lookUpPair(txtPackage[0], txtPackage[1], ask, ask, cancel);
}

void frmAdmitPatient::txtAdmissionType_Validate(int, bool& cancel)
{
    const CodeAsk ask = programAsk(&::clsSearch::SearchAdmissionType);
    lookUpPair(txtAdmissionType[0], txtAdmissionType[1], ask, ask, cancel);
}

// A seafarer's panel shows the patient class chosen.
void frmAdmitPatient::txtPatientClass_Validate(int, bool& cancel)
{
    const CodeAsk ask = programAsk(&::clsSearch::SearchPatientClass);
    if (!lookUpPair(txtPatientClass[0], txtPatientClass[2], ask, ask, cancel))
        return;
    if (ActiveUser && ActiveUser->TAVRENClasses().SeaFarer)
        m_ui->ctlSeaFarer1->PatientClass(txtPatientClass[2]->text());
}

// A type of stay that is not found leaves neither box filled.
void frmAdmitPatient::txtStayType_Validate(int, bool& cancel)
{
    const CodeAsk ask = programAsk(&::clsSearch::SearchStayType);
    bool refused = false;
    lookUpPair(txtStayType[0], txtStayType[1], ask, ask, refused);
    if (refused) {
        cancel = true;
        txtStayType[0]->clear();
        txtStayType[1]->clear();
    }
}

// The referral source searches with what its box holds, also from its "..." button; a source found
// marks the patient transferred, an emptied box unmarks it.
void frmAdmitPatient::txtReferredFrom_Validate(int, bool& cancel)
{
    const CodeAsk ask = programAsk(&::clsSearch::SearchReferredFrom);
    const bool wasEmpty = txtReferredFrom[0]->text().trimmed().isEmpty() && !SearchButtonPressed;
    if (lookUpPair(txtReferredFrom[0], txtReferredFrom[1], ask, ask, cancel, true))
        m_ui->chkTransfered->setChecked(true);
    else if (wasEmpty)
        m_ui->chkTransfered->setChecked(false);
}

void frmAdmitPatient::chkTransfered_Click()
{
    const bool transferred = m_ui->chkTransfered->isChecked();
    txtReferredFrom[0]->setEnabled(transferred);
    cmdSearch[15]->setEnabled(transferred);
    txtPersonal[10]->setEnabled(transferred);
}

// The diet's "..." button (and Enter in its code box): the searcher with the code as typed; a code
// that names no diet opens the whole list (leaving the box has already said "Invalid Code!", and the
// button is how the clerk gets out of it). A diet found replaces the remarks with the kitchen's remark
// of the diet, a remark typed before stays when nothing was taken.
void frmAdmitPatient::cmdSearcher_Click()
{
    Ui::frmAdmitPatient& u = *m_ui;
    try {
        classlib::clsSearcher& s = librarySearcher();
        if (s.SearchListing(u.txtDietID->text(), static_cast<int>(ListingKind::Diet),
                            classlib::WhenNoMatch::ListAll)) {
            u.txtDietRemarks->clear();
            u.txtDiet->setText(s.DietRecord.Diet);
            u.txtDietID->setText(s.DietRecord.ResultCode);
            ui::setBoxColour(u.txtDietID, admission::kFilledEntry);
        }
        if (u.txtDietRemarks->text().isEmpty())
            u.txtDietRemarks->setText(admission::DietRemark(db(), u.txtDietID->text()));
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e));
    }
}

// The diet's code box left: the code typed is looked up as every code box's is, so that the kitchen
// is never sent a diet that is not on file. Not found: the box keeps what was typed, marked, and the
// description of the earlier diet goes; the validation lists it until it is corrected or emptied. A
// diet the form wrote itself (loaded, or taken by the search) is not asked again.
void frmAdmitPatient::txtDietID_Validate(bool& cancel)
{
    Ui::frmAdmitPatient& u = *m_ui;
    if (!u.txtDietID->isModified())
        return;
    const int kind = static_cast<int>(ListingKind::Diet);
    const bool was = m_lookupByClerk;
    m_lookupByClerk = true;
    const bool found = lookUpPair(u.txtDietID, u.txtDiet, searcherAsk(kind), storedAsk(kind), cancel);
    m_lookupByClerk = was;
    if (!found) {
        u.txtDiet->clear();
        return;
    }
    if (u.txtDietRemarks->text().isEmpty()) {
        try {
            u.txtDietRemarks->setText(admission::DietRemark(db(), u.txtDietID->text()));
        } catch (const std::exception& e) {
            ui::msgBox(ui::errorDescription(e));
        }
    }
}

// ---------------------------------------------------------------- wiring

// The handler of each "..." button's code box, by the button's index.
std::function<bool()> frmAdmitPatient::codeBoxCheck(int index)
{
    auto run = [this](auto handler) {
        return [this, handler] {
            bool cancel = false;
            const bool was = m_lookupByClerk;
            m_lookupByClerk = true;
            handler(cancel);
            m_lookupByClerk = was;
            return !cancel;
        };
    };
    switch (index) {
    case 1: return run([this](bool& c) { txtZipcode_Validate(c); });
    case 6: return run([this](bool& c) { txtReligion_Validate(c); });
    case 7: return run([this](bool& c) { txtNationality_Validate(c); });
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: return run([this, index](bool& c) { txtAllergy_Validate(index - 10, c); });
    case 15: return run([this](bool& c) { txtReferredFrom_Validate(0, c); });
    case 16: return run([this](bool& c) { txtMedicareType_Validate(0, c); });
    case 17: return run([this](bool& c) { txtAdmissionType_Validate(0, c); });
    case 18: return run([this](bool& c) { txtPackage_Validate(0, c); });
    case 20: return run([this](bool& c) { TxtNoticeOfAdmID_Validate(c); });
    case 24: return run([this](bool& c) { txtPatientClass_Validate(0, c); });
    case 26: return run([this](bool& c) { txtStayType_Validate(0, c); });
    default: return {};
    }
}

QLineEdit* frmAdmitPatient::codeBoxOf(int index) const
{
    switch (index) {
    case 1: return m_ui->txtZipcode;
    case 6: return m_ui->txtReligion;
    case 7: return m_ui->txtNationality;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: return txtAllergy[index - 10];
    case 15: return txtReferredFrom[0];
    case 16: return txtMedicareType[0];
    case 17: return txtAdmissionType[0];
    case 18: return txtPackage[0];
    case 20: return m_ui->TxtNoticeOfAdmID;
    case 24: return txtPatientClass[0];
    case 26: return txtStayType[0];
    default: return nullptr;
    }
}

// A "..." button: the focus comes to its code box (leaving another box runs that box's own check),
// then the box's look-up runs with the empty key, which opens the whole list; a pick goes on to the
// next entry, as Tab would. True when the look-up took a code.
bool frmAdmitPatient::runSearchButton(QLineEdit* box, const std::function<bool()>& check)
{
    if (!box || !check || !box->isEnabled())
        return false;
    box->setFocus(Qt::OtherFocusReason);
    SearchButtonPressed = true;
    m_inLeaveCheck = true;
    const bool accepted = check();
    m_inLeaveCheck = false;
    box->setFocus(Qt::OtherFocusReason);
    if (!accepted)
        return false;
    m_inLeaveCheck = true;
    focusNextPrevChild(true);
    m_inLeaveCheck = false;
    return true;
}

void frmAdmitPatient::cmdSearch_Click(int index)
{
    if (runSearchButton(codeBoxOf(index), codeBoxCheck(index)) && index == 7)
        txtNationality_LostFocus();
}

void frmAdmitPatient::connectCodeLookups()
{
    for (const int index : {1, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 24, 26}) {
        QLineEdit* box = codeBoxOf(index);
        const std::function<bool()> check = codeBoxCheck(index);
        if (index == 7) {
            // Tabbing on from the nationality leads to the type of stay when a foreign patient has one
            // to state; a box the clerk clicked keeps the focus.
            watchLeaving(box, check, [this] { txtNationality_LostFocus(); });
        } else {
            watchLeaving(box, check);
        }
        if (QPushButton* button = cmdSearch.value(index)) {
            // The button leaves the focus where it is: the box it serves takes it.
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, index] { cmdSearch_Click(index); });
        }
    }
    // The barangay's "..." has no list behind it, and says so.
    if (QPushButton* barangay = cmdSearch.value(19))
        connect(barangay, &QPushButton::clicked, this, [] {
            ui::msgBox(NothingToListText(QStringLiteral("Barangay")), ui::Buttons::OK, ui::Icon::Information);
        });
    connect(m_ui->chkTransfered, &QCheckBox::toggled, this, [this] { chkTransfered_Click(); });
    m_ui->cmdSearcher->setFocusPolicy(Qt::NoFocus);
    watchLeaving(m_ui->txtDietID, [this] {
        bool cancel = false;
        txtDietID_Validate(cancel);
        return !cancel;
    });
    connect(m_ui->cmdSearcher, &QPushButton::clicked, this, [this] { cmdSearcher_Click(); });
}

// Keys and clicks of the look-up boxes that the form's event filter hands over; true when taken: Enter
// in the diet's code box searches the diets, a click into an allergy box forgets a "..." pressed
// elsewhere.
bool frmAdmitPatient::lookupBoxEvent(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtDietID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearcher_Click();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 5; ++i)
            if (watched == txtAllergy[i])
                SearchButtonPressed = false;
    return false;
}
