/*
 * Takes an admission's form from its code to the registered report viewer. loadDiagram resolves
 * the code, reads the admission's stored owner, asks whether the clerk may see that patient, and
 * then hands the file, the parameters and the caption to the viewer. The viewer is one callback
 * shared by the whole program, and setDiagramViewer must fill it before a form can be shown.
 */
#include "platform/classlib/Diagrams.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"

#include <optional>
#include <stdexcept>

namespace classlib {

namespace {

DiagramViewer& diagramViewer()
{
    // A local static is built on first use, so registration works however early in start-up it
    // comes.
    static DiagramViewer v;
    return v;
}

// The report file a form code stands for, and its viewer's caption.
struct Diagram {
    QString file;
    QString caption;
};

std::optional<Diagram> diagramOf(const QString& formCode)
{
    if (formCode.trimmed() == ConsentFormCode)
        return Diagram{DiagramFile::ConsentForm, ConsentFormCaption};
    return std::nullopt;
}

} // namespace

void TAVRENClasses::setDiagramViewer(DiagramViewer viewer)
{
    diagramViewer() = std::move(viewer);
}

bool TAVRENClasses::hasDiagramViewer()
{
    return static_cast<bool>(diagramViewer());
}

DiagramOutcome TAVRENClasses::loadDiagram(const QString& formCode)
{
    const std::optional<Diagram> form = diagramOf(formCode);
    if (!form)
        throw std::runtime_error("There is no form " + formCode.trimmed().toStdString() + ".");

    const QSqlDatabase db = connection();
    const QString idNum = PatientIDNum.trimmed();
    const QString hospNum = PatientHospNum.trimmed();
    // The admission as it is stored now: the form on the screen may be older than another
    // workstation's revoke or confidential mark.
    const db::RowRead stored =
        idNum.isEmpty()
            ? db::RowRead{}
            : db::readRow(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    const QString owner = stored.found ? db::trimmedText(stored.record.value(0)) : QString();
    // With no hospital number set, the admission number alone decides; otherwise both must name
    // the same patient.
    if (!stored.found || (!hospNum.isEmpty() && owner != hospNum))
        return DiagramOutcome::NoAdmission;
    // Asked for the stored owner, so the check also holds when no hospital number was set.
    if (!confidential::MayViewPatient(db, owner, UserID))
        return DiagramOutcome::NotPermitted;

    // Tested last, so a missing admission or a refusal is reported even without a viewer.
    if (!diagramViewer())
        throw std::runtime_error("The report viewer is not available.");
    diagramViewer()(form->file, QVariantList{idNum, owner}, form->caption);
    return DiagramOutcome::Shown;
}

} // namespace classlib
