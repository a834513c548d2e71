#pragma once
// Puts the report windows where the widget-free engine and class library reach them: the viewer
// window that ShowReportViewer opens, the progress dialog of a preparation, the class library's
// report caller (the engine itself), its grid printing, its printouts (the print dialog, then the
// printer) and its forms of one admission (the viewer), and the data-sheet printer of the admission
// form. The program calls it once at start; tests call it to run the real windows.

namespace modAdmitPatient {

void RegisterReportWindows();

} // namespace modAdmitPatient
