#pragma once
// The printing commands of the main window's Admission menu, without the window: the report files and
// viewer captions of the name tag, the discharge summary and the certification, the question and
// messages the clerk reads, and the room label (which installed printer is the label printer, the one
// line it carries and where it stands). The label's printing itself is the window's
// (mainwindow/RoomLabelPrinter.h).

#include <QString>
#include <QStringList>

namespace printcommands {

namespace ReportFile {
inline const QString NameTag = QStringLiteral("rptNameTag.rpt");
inline const QString DischargeSummary = QStringLiteral("PatientDischargeSummary.rpt");
inline const QString Certification = QStringLiteral("Certification.rpt");
} // namespace ReportFile

// The viewer's captions; the certification is shown under the discharge summary's.
namespace Caption {
inline const QString NameTag = QStringLiteral("Name Tag");
inline const QString DischargeSummary = QStringLiteral("Patient Discharge Summary");
inline const QString Certification = DischargeSummary;
} // namespace Caption

// "S" shows the report on screen first; any other code prints it at once.
namespace OutputCode {
inline const QString Print = QStringLiteral("P");
inline const QString Screen = QStringLiteral("S");
} // namespace OutputCode
inline bool PrintsAtOnce(const QString& outputCode)
{
    return outputCode != OutputCode::Screen;
}

namespace Text {
inline const QString NameTagQuestion = QStringLiteral("Select [YES] to print or [No] to view Patient's Name Tag.");
inline const QString NoLabelPrinter =
    QStringLiteral("No LABEL printer found, rename the label printer to something with 'LABEL'");
} // namespace Text

// ---- The room label ----

// The line's type size, in points, and its distance from the top of the label, in twips.
inline constexpr double LabelPointSize = 12;
inline constexpr int LabelTopTwips = 200;

// The first printer, in the order given (the system's), whose name in capitals holds "LABEL"; empty
// when none does.
QString LabelPrinterOf(const QStringList& printerNames);

// "ATND DR: " directly followed by the attending-doctor cell as it stands (an empty cell leaves
// "ATND DR: " alone).
QString LabelLine(const QString& attendingDoctor);

} // namespace printcommands
