/*
 * Resolves a typed code to a code and description through one shared routine, search, driven by a
 * constant Kind for each sort of code. The public Search methods only choose the Kind;
 * SearchStayType also converts exceptions. search checks the log-in and the typed text, asks the
 * database for a first match, and then takes the row, reports an invalid code or calls the
 * registered pick window. That window is shared by all clsSearch objects and must be set before a
 * look-up needs it, while the result belongs to each object.
 */
#include "services/clsSearch.h"

#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/TextRefusals.h"
#include "services/modAdmitPatient.h"

#include <QSqlRecord>

// procedure serves the direct check and pickQuery the pick window, so both must name the same
// look-up, or the list would offer rows that the check does not know.
struct clsSearch::Kind {
    Patient_Data::LookupProcedure procedure;
    const char* pickQuery;
    const char* caption;
    bool namesTheCode;        // "Invalid AdmissionType Code <code>." instead of "Invalid Code!"
    bool listAtOnceWhenEmpty; // an empty code opens the pick window without the single-row check
};

namespace {
const clsSearch::Kind medicare{&Patient_Data::sp_Adm_SearchMedicare, "Patient_Data..sp_Adm_SearchMedicare '##'",
                               "Membership", false, false};
const clsSearch::Kind referredFrom{&Patient_Data::sp_Adm_SearchReferredFrom,
                                   "Patient_Data..sp_Adm_SearchReferredFrom '##'", "Referred From", false, false};
const clsSearch::Kind package{&Patient_Data::sp_Adm_SearchPackage, "Patient_Data..sp_Adm_SearchPackage '##'",
                              "Type of Package", false, false};
// The one kind whose invalid-code message repeats the typed code.
const clsSearch::Kind admissionType{&Patient_Data::sp_Adm_SearchAdmissionType,
                                    "Patient_Data..sp_Adm_SearchAdmissionType '##'", "Admission Types", true, false};
const clsSearch::Kind employee{&Patient_Data::sp_Adm_SearchUser, "Patient_Data..sp_Adm_SearchUser '##'", "Employee",
                               false, false};
// The one kind that opens its list straight away on an empty code.
const clsSearch::Kind noticeOfAdm{&Patient_Data::sp_Adm_NoticeOfAdm, "Patient_Data..sp_Adm_NoticeOfAdm '##'",
                                  "Notice of Admission", false, true};
const clsSearch::Kind patientClass{&Patient_Data::sp_Adm_PatientClass, "Patient_Data..sp_Adm_PatientClass '##'",
                                   "Patient Class", false, false};
const clsSearch::Kind stayType{&Patient_Data::sp_Adm_StayType, "Patient_Data..sp_Adm_StayType '##'", "Type Of Stay",
                               false, false};
} // namespace

namespace {
// Returning a reference to a function-local static gives the setter and search the same holder,
// created on first use, so registration does not depend on the order in which globals are
// initialised. It is empty until setPickWindow fills it.
clsSearch::PickWindow& pickWindow()
{
    static clsSearch::PickWindow w;
    return w;
}
} // namespace

void clsSearch::setPickWindow(PickWindow window)
{
    pickWindow() = std::move(window);
}

// what() yields only the fixed text; the original error's message is available through cause().
clsSearch::ComponentFailure::ComponentFailure(const QString& cause)
    : std::runtime_error("clsSearch component failure"), m_cause(cause)
{
}

// False covers a refused key, an invalid code and an empty answer from the pick window, whereas
// exceptions mean that the look-up itself could not be done. The stored pair is written only on
// the two paths that return true.
bool clsSearch::search(const Kind& kind, const QString& code)
{
    if (!modAdmitPatient::ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    // A code the database cannot look for as it is: said under the look-up's caption, nothing taken.
    if (ui::refuseLookupKey(QString::fromLatin1(kind.caption), code))
        return false;

    // Both conditions are needed to skip the check: an empty code of another kind still goes to
    // its procedure, and so does a typed notice-of-admission code.
    if (!(kind.listAtOnceWhenEmpty && code.isEmpty())) {
        const Patient_Data::FirstMatch m =
            Patient_Data::firstMatch(kind.procedure, modAdmitPatient::ActiveUser->sqlconnection(), code);
        if (m.rows == 1) {
            // Both values are tested before either is stored, so a row with a null in it cannot
            // leave a new code beside an old description.
            if (m.code.isNull() || m.description.isNull())
                throw db::DbError(QStringLiteral("The look-up row has no code or no description."));
            m_code = m.code.toString();
            m_description = m.description.toString();
            return true;
        }
        // With 0 and 1 handled, a larger count falls through to the pick window. For an admission
        // type, "X9" without a match gives "Invalid AdmissionType Code X9."
        if (m.rows == 0) {
            ui::msgBox(kind.namesTheCode ? QStringLiteral("Invalid AdmissionType Code ") + code + QLatin1Char('.')
                                         : QStringLiteral("Invalid Code!"),
                       ui::Buttons::OK, ui::Icon::Critical);
            return false;
        }
    }

    // Tested only here, so a single match or an invalid code is settled even when no window is
    // registered.
    if (!pickWindow())
        throw db::DbError(QStringLiteral("The look-up has no pick window."));
    // The query goes out with its ## still in place and the typed text beside it as criteria;
    // nothing is substituted here.
    const auto picked =
        pickWindow()(PickRequest{QString::fromLatin1(kind.caption), code, QString::fromLatin1(kind.pickQuery)});
    // An empty optional means nothing was chosen, so the earlier pair stays.
    if (!picked)
        return false;
    m_code = picked->code;
    m_description = picked->description;
    return true;
}

bool clsSearch::SearchMedicare(const QString& code)
{
    return search(medicare, code);
}
bool clsSearch::SearchReferredFrom(const QString& code)
{
    return search(referredFrom, code);
}
bool clsSearch::SearchPackage(const QString& code)
{
    return search(package, code);
}
bool clsSearch::SearchAdmissionType(const QString& code)
{
    return search(admissionType, code);
}
bool clsSearch::SearchUser(const QString& code)
{
    return search(employee, code);
}
bool clsSearch::SearchNoticeOfAdm(const QString& code)
{
    return search(noticeOfAdm, code);
}
bool clsSearch::SearchPatientClass(const QString& code)
{
    return search(patientClass, code);
}

bool clsSearch::SearchStayType(const QString& code)
{
    try {
        return search(stayType, code);
    } catch (const std::exception& e) {
        // The caller sees a single exception type, even for "No user is logged in."; a false
        // result from search passes through unchanged.
        throw ComponentFailure(QString::fromUtf8(e.what()));
    }
}

QString NothingToListText(const QString& caption)
{
    // "Employee " gives "Employee: there is nothing to list."; trimming keeps a blank from
    // standing before the colon.
    return caption.trimmed() + QStringLiteral(": there is nothing to list.");
}
