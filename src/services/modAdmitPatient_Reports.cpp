#include "services/modAdmitPatient_Reports.h"

#include "platform/db/Database.h"
#include "platform/report/Progress.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "services/AsideReads.h"
#include "services/PollPause.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "services/modFunctions.h"

#include <QFileInfo>
#include <optional>
#include <stdexcept>
#include <utility>

namespace modAdmitPatient {

namespace {

ReportViewerWindow& reportViewerWindow()
{
    static ReportViewerWindow w;
    return w;
}

// What failed, in words for the clerk: a definition's fault without its file (the box names the file).
QString reportFailure(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const report::DefinitionError*>(&e))
        return d->fault;
    return ui::errorDescription(e);
}

// The definition's parameter fields take the list's elements in order; elements past the last field
// are not used, and fields past the end of the list stay empty.
QVariantList reportFieldValues(const QStringList& fields, const QVariantList& params)
{
    return params.mid(0, fields.size());
}

// The texts and the connection of a preparation; the parameters and the progress watch are set per
// main report or sub-report.
report::PrepareInput reportPreparation(const QString& fileName, const QString& database, const QString& hospitalName,
                                       const QString& hospitalAddress, const QString& userName)
{
    report::PrepareInput input;
    input.db = userConnection();
    input.database = database;
    input.reportName = fileName;
    input.hospitalName = hospitalName;
    input.hospitalAddress = hospitalAddress;
    input.userName = userName;
    input.now = db::serverNow(input.db);
    input.logo = ActiveUser ? ActiveUser->Logo : QByteArray();
    return input;
}

QString progressCaption(const QString& fileName)
{
    return QStringLiteral("Preparing ") + fileName;
}

// Prepares the definition's main report under a progress watch, beside the GUI thread where the
// watch can (PrepareAside). Throws what the preparation throws.
report::Document prepareWatched(const report::Definition& def, report::PrepareInput& input, const QVariantList& params)
{
    input.params = reportFieldValues(def.params, params);
    report::PrepareInput base = input;
    base.db = QSqlDatabase();
    report::Document doc;
    PrepareAside(input.reportName, [&](const QSqlDatabase& db, const report::ProgressCheck& check) {
        report::PrepareInput aside = base;
        aside.db = db;
        aside.progress = check;
        doc = report::prepare(def, aside);
    });
    input.progress = {};
    return doc;
}

void prepareSubreportWatched(PreparedReport& prepared, const QString& name, const QVariantList& params)
{
    const report::SubreportDefinition* sub = prepared.definition.subreport(name);
    const QVariantList values = sub ? reportFieldValues(sub->params, params) : params;
    report::PrepareInput base = prepared.input;
    base.db = QSqlDatabase();
    PrepareAside(base.reportName, [&](const QSqlDatabase& db, const report::ProgressCheck& check) {
        report::PrepareInput aside = base;
        aside.db = db;
        aside.progress = check;
        report::prepareSubreport(prepared.document, prepared.definition, name, values, aside);
    });
}

std::shared_ptr<PreparedReport> prepareFile(const QString& path, report::PrepareInput input, const QVariantList& params)
{
    auto prepared = std::make_shared<PreparedReport>();
    prepared->definition = report::Definition::load(path);
    prepared->document = prepareWatched(prepared->definition, input, params);
    prepared->input = input;
    return prepared;
}

// Shows the viewer modally; the hand-over poll stands still while it is open when the setup says so.
void showViewerWindow(const ReportViewerRequest& request)
{
    if (!reportViewerWindow())
        return;
    std::optional<polls::PollPause> handOverPause;
    if (isAllowShowNewMainForm)
        handOverPause.emplace(polls::Poll::Communication);
    reportViewerWindow()(request);
}

std::shared_ptr<const report::Document> reportDocumentOf(const std::shared_ptr<PreparedReport>& prepared)
{
    return std::shared_ptr<const report::Document>(prepared, &prepared->document);
}

// The report caller's way: the library collects the named parameters and the list and opens the
// report by its bare name.
void openThroughReportCaller(const QString& fileName, const QVariantList& params)
{
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    classlib::TAVRENClasses& lib = ActiveUser->TAVRENClasses();
    lib.AutoParameter = true;
    lib.AutoParameterVer = 1;
    lib.paramclear();
    lib.showviewerlater = false;
    lib.ParamAdd(QStringLiteral("HospitalName"), ActiveUser->CompanyName());
    lib.ParamAdd(QStringLiteral("HospitalAddress"), ActiveUser->companyaddress());
    lib.ParamAdd(QStringLiteral("user"), ActiveUser->employeecode());
    lib.ParamAdd(QStringLiteral("IDnum"), MainAdmissionNumberHook ? MainAdmissionNumberHook() : QString());
    if (!params.isEmpty())
        lib.ParamAdd(QStringLiteral("StartDate"), params.at(0).toString());
    if (params.size() > 1)
        lib.ParamAdd(QStringLiteral("EndDate"), params.at(1).toString());
    lib.ParamAdd(QStringLiteral("userName"), ActiveUser->employeename());
    // Every element also goes by position, so a report fills its fields as in the engine's own mode.
    lib.setPositionalParams(params);
    if (ShowViewerLater)
        lib.showviewerlater = true;
    lib.OpenMainReport(fileName, QString(), QString());
}

} // namespace

QString ReportText::OpenMainReportFailed(const QString& description, const QString& file)
{
    return QStringLiteral("OpenMainReport ") + description + u' ' + file;
}

bool ReportCallerMode()
{
    return ReportCallerV2Hook && ReportCallerV2Hook();
}

void SetReportViewerWindow(ReportViewerWindow window)
{
    reportViewerWindow() = std::move(window);
}

bool HasReportViewerWindow()
{
    return static_cast<bool>(reportViewerWindow());
}

bool FileExists(const QString& path)
{
    return QFileInfo::exists(path);
}

QString FindReportFile(const QString& fileName)
{
    const QString name = report::definitionName(fileName);
    const QString customized = report::programFolder() + QStringLiteral("/customized/") + name;
    if (FileExists(customized))
        return customized;
    return report::programFolder() + QStringLiteral("/reports/") + name;
}

void PrepareAside(const QString& fileName,
                  const std::function<void(const QSqlDatabase& db, const report::ProgressCheck& check)>& work)
{
    const std::unique_ptr<report::ProgressWatch> watch = report::startProgress(progressCaption(fileName));
    const std::shared_ptr<db::Connection> handle = ActiveUser ? ActiveUser->connectionHandle() : nullptr;
    // Within a transaction of the clerk's (a printout made inside a save) the rows are read on his own
    // connection, which sees what the transaction wrote; another connection would wait for its locks.
    if (!watch || !watch->runsAside() || !handle || db::transactionDepth(handle->database()) > 0) {
        work(userConnection(), report::checkOf(watch.get()));
        return;
    }
    // The worker the clerk's windows share reads on its connection, kept warm from one report to the
    // next; without one (no main window) the read opens a connection of its own.
    db::AsideWorker* worker = sharedAsideWorker();
    watch->runAside([&work, worker, settings = handle->settings()](const report::ProgressCheck& check) {
        if (worker) {
            worker->runAndWait([&](const QSqlDatabase& d) { work(d, check); });
            return;
        }
        const std::shared_ptr<db::Connection> own = db::Connection::open(settings);
        work(own->database(), check);
    });
}

bool OpenMainReport(const QString& fileName, const QVariantList& params)
{
    const std::shared_ptr<report::ReadCache> sourceReads = std::exchange(SourceReads, {});
    if (ReportCallerMode()) {
        try {
            openThroughReportCaller(fileName, params);
            return true;
        } catch (const std::exception& e) {
            ui::msgBox(ReportText::OpenMainReportFailed(reportFailure(e), fileName));
            return false;
        }
    }

    const QString path = FindReportFile(fileName);
    try {
        const QString userName = ActiveUser ? ActiveUser->employeename() : QString();
        report::PrepareInput input =
            reportPreparation(fileName, QStringLiteral("Patient_Data"), HospitalCompany, HospitalAddress, userName);
        input.reads = sourceReads;
        CurrentReport = prepareFile(path, std::move(input), params);
        return true;
    } catch (const report::Cancelled&) {
        CurrentReport.reset();
        return false;
    } catch (const std::exception& e) {
        CurrentReport.reset();
        ui::msgBox(ReportText::OpenMainReportFailed(reportFailure(e), path));
        return false;
    }
}

std::shared_ptr<PreparedReport> PrepareReport(const QString& fileName, const QVariantList& params)
{
    const QString path = FindReportFile(fileName);
    try {
        const QString userName = ActiveUser ? ActiveUser->employeename() : QString();
        return prepareFile(
            path,
            reportPreparation(fileName, QStringLiteral("Patient_Data"), HospitalCompany, HospitalAddress, userName),
            params);
    } catch (const report::DefinitionError& e) {
        throw std::runtime_error((e.fault + u' ' + path).toStdString());
    }
}

void OpenSubReport(const QString& name, const QVariantList& params)
{
    if (ReportCallerMode()) {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        ActiveUser->TAVRENClasses().OpenSubReportbyarray(name, params);
        return;
    }
    if (!CurrentReport)
        return;
    prepareSubreportWatched(*CurrentReport, name, params);
}

bool OpenBillingReport(const QString& fileName, const QVariantList& params)
{
    CurrentReport.reset();
    const QString path = FindReportFile(fileName);
    try {
        CurrentReport = prepareFile(path,
                                    reportPreparation(fileName, QStringLiteral("Billing"),
                                                      modFunctions::ProperCase(HospitalCompany),
                                                      modFunctions::ProperCase(HospitalAddress),
                                                      // Every printed page says who printed it, statements too.
                                                      ActiveUser ? ActiveUser->employeename() : QString()),
                                    params);
        return true;
    } catch (const report::Cancelled&) {
        return false;
    } catch (const report::DefinitionError& e) {
        // The file is named once, in the clerk's words.
        throw std::runtime_error((e.fault + u' ' + path).toStdString());
    }
}

void ShowReportViewer(bool showGroupTree, const QString& caption, bool directPrint, bool bareViewer)
{
    if (ReportCallerMode()) {
        if (!ShowViewerLater)
            return;
        ShowViewerLater = false;
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        ActiveUser->TAVRENClasses().ShowViewer();
        return;
    }
    if (!CurrentReport)
        return;
    // Its sub-reports are in: what its sources read for them is no longer needed.
    CurrentReport->document.reads.reset();
    ReportViewerRequest request;
    request.document = reportDocumentOf(CurrentReport);
    request.showGroupTree = showGroupTree;
    request.caption = caption;
    request.directPrint = directPrint;
    request.bareViewer = bareViewer;
    request.released = [] { CurrentReport.reset(); };
    showViewerWindow(request);
}

QString RunReportCall(const classlib::ReportCall& call)
{
    const QString path = FindReportFile(call.fileName);
    try {
        auto prepared = std::make_shared<PreparedReport>();
        prepared->definition = report::Definition::load(path);
        // Field i takes element i of the list, or else the named parameter of the field's name.
        QVariantList values;
        for (int i = 0; i < prepared->definition.params.size(); ++i)
            values << (i < call.params.size() ? call.params.at(i) : call.namedValue(prepared->definition.params.at(i)));
        report::PrepareInput input = reportPreparation(call.fileName, QStringLiteral("Patient_Data"),
                                                       call.namedValue(QStringLiteral("HospitalName")).toString(),
                                                       call.namedValue(QStringLiteral("HospitalAddress")).toString(),
                                                       call.namedValue(QStringLiteral("userName")).toString());
        prepared->document = prepareWatched(prepared->definition, input, values);
        prepared->input = input;
        for (const auto& [name, params] : call.subreports)
            prepareSubreportWatched(*prepared, name, params);

        ReportViewerRequest request;
        request.document = reportDocumentOf(prepared);
        request.showGroupTree = !prepared->document.tree.isEmpty();
        request.caption = prepared->document.title.isEmpty() ? call.fileName : prepared->document.title;
        showViewerWindow(request);
        return {};
    } catch (const report::Cancelled&) {
        return {};
    } catch (const std::exception& e) {
        return reportFailure(e) + u' ' + path;
    }
}

} // namespace modAdmitPatient
