#include "platform/report/Definition.h"

#include <QFile>

namespace report {

DefinitionError::DefinitionError(const QString& f, const QString& why)
    : std::runtime_error((f + QStringLiteral(": ") + why).toStdString()), file(f), fault(why)
{
}

Definition Definition::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DefinitionError(path, QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    return fromJson(file.readAll(), path);
}

Definition Definition::fromJson(const QByteArray&, const QString& fileName)
{
    throw DefinitionError(fileName, QStringLiteral("not built yet"));
}

const SubreportDefinition* Definition::subreport(const QString& name) const
{
    for (const SubreportDefinition& s : subreports)
        if (s.name == name)
            return &s;
    return nullptr;
}

} // namespace report
