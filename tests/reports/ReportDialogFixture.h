#pragma once
// The set-up the report dialogs' tests share: a database of their own with the hospital ("GENERAL
// HOSPITAL, INC.") and a clerk signed in who holds the reports' right (16), the server's clock at 4 pm
// of the test's day, the hospital texts start-up keeps, the scripted boxes, and a program folder of
// the test's own whose reports/ the test fills with the definitions it opens.

#include "SourcePaths.h"
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/ReportFiles.h"
#include "services/modAdmitPatient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace testsupport {

class ReportDialogFixture {
public:
    // For init(): everything above, the clerk `code` signed in with `password`.
    void start(const QDate& today, const QString& code, const QString& password)
    {
        m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
        m_db->useForLogins();
        m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
        db::setClockOverride([today] { return QDateTime(today, QTime(16, 0)); });
        seed::hospital(db(), {.company = QStringLiteral("GENERAL HOSPITAL, INC."),
                              .address1 = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ")});
        seed::clerk(db(), code, password);
        Patient_Data::sp_Adm_SaveUserRights(db(), code, QStringLiteral("|16"), code);
        modAdmitPatient::ActiveUser = signIn(*m_db, code, password);
        modAdmitPatient::ClientName = QStringLiteral("SIGH");
        modAdmitPatient::HospitalCompany = QStringLiteral("GENERAL HOSPITAL, INC.");
        modAdmitPatient::HospitalAddress = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ");
        m_folder = std::make_unique<QTemporaryDir>();
        QDir(m_folder->path()).mkpath(QStringLiteral("reports"));
        report::setProgramFolder(m_folder->path());
    }

    // For cleanup(), after the test's own clean-up: the folder, the boxes and the database go, and the
    // server clock and the program folder are the program's again.
    void stop()
    {
        db::setClockOverride({});
        report::setProgramFolder({});
        m_folder.reset();
        m_boxes.reset();
        m_db.reset();
    }

    TestDb& testDb() { return *m_db; }
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }

    // Writes reports/NAME.json in the test's program folder.
    void writeDefinition(const QString& name, const QByteArray& json)
    {
        QFile f(QDir(m_folder->path()).filePath(QStringLiteral("reports/") + name + QStringLiteral(".json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
    }

    // Copies the repository's definition NAME (reports/NAME.json) into the test's program folder.
    void copyRepositoryDefinition(const QString& name)
    {
        QFile real(sourcepaths::sourceFolder() + QStringLiteral("/reports/") + name + QStringLiteral(".json"));
        QVERIFY(real.open(QIODevice::ReadOnly));
        writeDefinition(name, real.readAll());
    }

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace testsupport
