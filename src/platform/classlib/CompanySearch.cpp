// The class library's company search: the account of a company, an insurer or an HMO that pays for
// an admission, found from a typed code or name.
#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/TextRefusals.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace classlib {

QString TAVRENClasses::SearchCompany(QString& searchText, QString& accountType)
{
    const bool insurersOnly = accountType.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
    const Patient_Data::LookupProcedure lookup =
        insurersOnly ? &Patient_Data::sp_Adm_SearchInsurance : &Patient_Data::sp_Adm_SearchCompany;
    const QString key = searchText.trimmed();
    // Several accounts, none, or no text at all: the clerk picks from the list, starting from the text
    // typed (a text that matches nothing shows an empty list the clerk can search on from).
    const ListingPickRequest request =
        insurersOnly ? ListingPickRequest{QStringLiteral("Insurance/HMO"), key,
                                          QStringLiteral("Patient_Data..sp_Adm_SearchInsurance '##'")}
                     : ListingPickRequest{QStringLiteral("Company"), key,
                                          QStringLiteral("Patient_Data..sp_Adm_SearchCompany '##'")};
    // A text the database cannot look for as it is: said under the list's caption, nothing taken.
    if (ui::refuseLookupKey(request.caption, key))
        return {};
    const QSqlDatabase db = connection();

    QString code;
    if (!key.isEmpty())
        code = db::trimmedText(Patient_Data::firstMatch(lookup, db, key).code);
    if (code.isEmpty()) {
        const std::optional<ListingPick> picked = clsSearcher::pick(request);
        if (!picked || picked->code.trimmed().isEmpty())
            return {};
        code = picked->code.trimmed();
    }

    const db::RowRead account =
        db::readRow(db,
                    QStringLiteral("SELECT AccountNum, Company, AccountType FROM Build_File.tbCoCompany "
                                   "WHERE AccountNum = ?"),
                    {code});
    if (!account.found)
        throw db::DbError(QStringLiteral("There is no account %1 in the company file.").arg(code));
    searchText = db::trimmedText(account.record.value(1));
    accountType = db::trimmedText(account.record.value(2)).toUpper();
    return db::trimmedText(account.record.value(0));
}

} // namespace classlib
