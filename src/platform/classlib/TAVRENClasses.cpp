#include "platform/classlib/TAVRENClasses.h"

#include "platform/db/Database.h"

namespace classlib {

TAVRENClasses::TAVRENClasses(ConnectionGetter conn) : clsPatientSearch(conn), m_conn(std::move(conn)) { }

void TAVRENClasses::initwithdb()
{
    const QVariant v = db::scalar(connection(), QStringLiteral("SELECT SeaFarer FROM Patient_Data.tbHospitalInfo") +
                                                    QStringLiteral(" LIMIT 1"));
    SeaFarer = v.isValid() && v.toInt() != 0;
}

static ConnectionGetter& redirect()
{
    static ConnectionGetter r;
    return r;
}

void setConnectionRedirect(ConnectionGetter getter)
{
    redirect() = std::move(getter);
}

QSqlDatabase redirectedConnection(const ConnectionGetter& own)
{
    if (redirect())
        return redirect()();
    return own ? own() : QSqlDatabase();
}

static EClaimsLookupFactory& factory()
{
    static EClaimsLookupFactory f;
    return f;
}

void setEClaimsLookupFactory(EClaimsLookupFactory f)
{
    factory() = std::move(f);
}

std::shared_ptr<EClaimsLookup> makeEClaimsLookup(const QString& name)
{
    if (factory())
        return factory()(name);
    return std::make_shared<EClaimsLookup>(name);
}

} // namespace classlib
