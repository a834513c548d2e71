/*
 * Writes a procedure call as one line of text; without arguments it ends in a space.
 */
#include "reports/ReportCall.h"

namespace reports {

QString ProcedureCall::commandText() const
{
    QStringList quoted;
    for (const QString& a : arguments)
        quoted << u'\'' + a + u'\'';
    return database + QStringLiteral("..") + name + u' ' + quoted.join(u',');
}

} // namespace reports
