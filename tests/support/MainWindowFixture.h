#pragma once
// The main window in a window test, opened as start-up opens it after a good log-in: the clerk signed
// in, the run's shared state taken from that user, the first list loaded (the window's own first
// tick stopped, so the test decides when lists load). Tests that use it link the mainwindow library.

#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/PatientList.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <QApplication>

namespace testsupport {

inline frmMainNew* openMainWindow(const TestDb& t, const QString& code, const QString& password)
{
    using namespace modAdmitPatient;
    ActiveUser = signIn(t, code, password);
    UserEmployeeCode = ActiveUser->employeecode();
    CurrentPatientClass = ActiveUser->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = ActiveUser->TAVRENClasses().clsPatientSearch.Admission;
    auto* window = new frmMainNew();
    window->Timer1->stop();
    window->LoadPatientList(QStringLiteral("ADD"));
    return window;
}

// The row of an admission in the window's list; -1 when it is not listed.
inline int rowOfAdmission(const frmMainNew* window, const QString& idNum)
{
    for (int r = 0; r < window->model()->rowCount(); ++r)
        if (window->model()->text(r, patientlist::colIDNum) == idNum)
            return r;
    return -1;
}

// Selects the admission's row as the clerk's click does; false when it is not listed.
inline bool selectAdmission(frmMainNew* window, const QString& idNum)
{
    const int r = rowOfAdmission(window, idNum);
    if (r < 0)
        return false;
    window->selectGridRow(r);
    return true;
}

// The program's window of that class (the last one made when there are several), or nullptr.
template <typename Window> Window* windowOf()
{
    Window* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w))
            found = window;
    return found;
}

} // namespace testsupport
