/*
 * Turns the name of a menu action into a ready report description: the file, the procedure to run
 * first, its arguments, the parameter list and the viewer settings. A constant table holds the
 * fixed part of each report, and directReport copies one row of it and fills in the values that
 * change from the caller's Inputs. runProcedure is a separate, later step: it runs the named
 * procedure and hands back its rows under a key built from the same arguments. No state is kept
 * between calls.
 */
#include "mainwindow/rules/DirectReports.h"

#include "platform/report/Sources.h"

#include <QLocale>
#include <algorithm>
#include <stdexcept>

namespace directreports {

namespace {

// Names which of the Inputs a report takes; the switch in directReport turns each value into the
// actual list.
enum class Params { None, Address, CompanyAndAddress, DoctorList, AdmissionNumber };

struct Entry {
    const char* item;
    const char* file;
    const char* procedure; // nullptr: none
    Params params;
    const char* caption;
    bool groupTree;
    Pointer pointer;
};

// The order of the rows is the order items() returns. Adding a report that needs a new mix of
// inputs also needs a new Params value and its case in directReport.
const Entry kEntries[] = {
    {"mnuListOfActiveDoctors", "ListDoctors.rpt", nullptr, Params::None, "List Of Active Doctors", true,
     Pointer::Unchanged},
    {"mnuCompanyList", "CompanyList.rpt", "sp_Adm_CompanyList", Params::None, "Company List", true, Pointer::Arrow},
    {"mnuDailyGuarantorsList", "GuarantorsList.rpt", nullptr, Params::Address, "Daily Guarantor's List", false,
     Pointer::Unchanged},
    {"mnuWatchersList", "WatchersList.rpt", nullptr, Params::Address, "Daily Watcher's List", false,
     Pointer::Unchanged},
    {"MnuPatientWithBirthDate", "Patient_WithBirthDays.rpt", nullptr, Params::CompanyAndAddress,
     "Patient With Birthday", true, Pointer::Busy},
    {"mnuReportDoctorPxList", "DoctorPxList.rpt", nullptr, Params::DoctorList, "Doctor's Patient List", true,
     Pointer::Busy},
    {"mnuReportAvailability", "RoomAvailability.rpt", "sp_Adm_RoomAvailability", Params::None, "Room Availability",
     true, Pointer::Busy},
    {"mnuRoomStatus", "rptRoomStatus.rpt", nullptr, Params::None, "Room Status Report", true, Pointer::Busy},
    {"mnuSummaryRoomTransferPatient", "SummaryOfRoomTransfer.rpt", "sp_Adm_SummaryOfRoomTransfer",
     Params::AdmissionNumber, "Summary of Room Transfer/Patient", false, Pointer::Unchanged},
};

} // namespace

QString DirectReport::commandText() const
{
    if (procedure.isEmpty())
        return {};
    // Each argument gets its own quotes and commas join them without blanks, so two arguments a
    // and b read 'a','b'. Without arguments the text ends at the procedure's name, with no
    // trailing blank.
    QStringList quoted;
    for (const QVariant& a : procedureArguments)
        quoted << u'\'' + a.toString() + u'\'';
    QString text = QStringLiteral("Patient_Data..") + procedure;
    if (!quoted.isEmpty())
        text += u' ' + quoted.join(u',');
    return text;
}

QStringList items()
{
    QStringList out;
    for (const Entry& e : kEntries)
        out << QString::fromLatin1(e.item);
    return out;
}

bool readsSelectedRow(const QString& item)
{
    return item == u"mnuSummaryRoomTransferPatient";
}

bool givenEveryClerk(const QString& item)
{
    return item == u"mnuSummaryRoomTransferPatient";
}

std::optional<DirectReport> directReport(const QString& item, const Inputs& inputs)
{
    // The match is exact, case included: "MnuPatientWithBirthDate" is found only with its capital
    // M.
    const auto e = std::find_if(std::begin(kEntries), std::end(kEntries),
                                [&item](const Entry& x) { return item == QLatin1String(x.item); });
    if (e == std::end(kEntries))
        return std::nullopt;
    DirectReport r;
    r.item = item;
    r.reportFile = QString::fromLatin1(e->file);
    // A row without a procedure becomes an empty string here, which is what commandText tests for.
    r.procedure = e->procedure ? QString::fromLatin1(e->procedure) : QString();
    r.viewerCaption = QString::fromLatin1(e->caption);
    r.groupTree = e->groupTree;
    r.pointer = e->pointer;
    switch (e->params) {
    case Params::None: break;
    case Params::Address: r.params = {inputs.address}; break;
    case Params::CompanyAndAddress: r.params = {inputs.company, inputs.address}; break;
    // The position in the list picks the report's parameter field, so the time has to stay second.
    case Params::DoctorList: r.params = {QString(QLatin1String("")), doctorListTime(inputs.now)}; break;
    case Params::AdmissionNumber:
        // The number as the header box holds it: the procedure gets it, and the report too.
        r.procedureArguments = {inputs.idNum};
        r.params = {inputs.idNum};
        break;
    }
    return r;
}

QString doctorListTime(const QDateTime& dt)
{
    // The English locale fixes the day and month names whatever the workstation's language. With
    // AP in the format, hh counts on the 12-hour clock: 16:05 becomes 04:05 PM.
    return QLocale(QLocale::English).toString(dt, QStringLiteral("dddd, MMMM dd, yyyy, hh:mm AP"));
}

bool procedureAvailable(const QString& procedure)
{
    return report::hasSource(procedure);
}

std::shared_ptr<report::ReadCache> runProcedure(const QSqlDatabase& db, const QString& procedure,
                                                const QVariantList& arguments)
{
    const report::Source source = report::findSource(procedure);
    if (!source)
        throw std::invalid_argument(
            QStringLiteral("The procedure Patient_Data..%1 is not known here.").arg(procedure).toStdString());
    report::SourceContext ctx;
    ctx.db = db;
    ctx.database = QStringLiteral("Patient_Data");
    ctx.params = arguments;
    auto reads = std::make_shared<report::ReadCache>();
    // The rows are filed under the procedure together with its arguments, so the report has to ask
    // with the same values to find them. If the source throws, the exception leaves from here and
    // no cache is returned.
    reads->put(report::sourceResultKey(procedure, arguments), source(ctx));
    return reads;
}

} // namespace directreports
