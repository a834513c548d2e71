#pragma once
// The admission form's window tests: a database with the schema only and the hospital, clerk 1001
// signed in with an open log-in row, the civil statuses S and M, code look-ups that find nothing (a
// test may set its own searcher), the main window's list left as it is, and scripted boxes.
// tearDownForm unloads the form and undoes all of it. Tests that use it link the admission library.

#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/FormLookups.h"
#include "platform/ui/Boxes.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <memory>

namespace testsupport {

class AdmissionFormFixture {
protected:
    static inline const QString kClerk = QStringLiteral("1001");

    void setUpForm(const QString& password)
    {
        m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
        m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
        QSettings().clear();
        seed::hospital(db());
        seed::clerk(db(), kClerk, password, {.rights = "|1|3"});
        signIn(*m_db);
        modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
        modAdmitPatient::LoginSequence = seed::loginRow(db(), modAdmitPatient::UserEmployeeCode);
        db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                      "('S', 'Single'), ('M', 'Married')"));
        admission::setCodeSearcher(
            [](admission::SearchKind, const QString&) -> std::optional<admission::SearchResult> { return std::nullopt; });
        modAdmitPatient::LoadPatientListHook = [](const QString&, const QString&, const QString&) {};
        frmAdmitPatient::resetState();
    }

    void tearDownForm()
    {
        if (frmAdmitPatient* f = frmAdmitPatient::current())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        admission::setCodeSearcher({});
        modAdmitPatient::LoadPatientListHook = {};
        frmAdmitPatient::resetState();
        modAdmitPatient::ResetSharedState();
        m_boxes.reset();
        m_db.reset();
    }

    QSqlDatabase db() const { return m_db->db(); }
    // A control of the open form by its name (a warning names one that is missing).
    template <typename T> T* child(const QString& name) const
    {
        T* w = m_form ? m_form->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    QStringList boxes() const { return m_boxes->boxes.texts(); }
    void clearBoxes() { m_boxes->boxes.shown.clear(); }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmAdmitPatient> m_form;
};

} // namespace testsupport
