#pragma once
// The seafarer panel of the admission form's "Seafarer" tab, in use only when the hospital admits
// seafarers (modAdmitPatient::SeaFarerEnabled). It shows whose panel it is (hospital number,
// admission number, patient class) above the seafarer's own entries. The form initialises it, gives
// it the numbers and asks it to load after the master record (LoadMasterData) and after an edited
// admission (LoadAdmissionData).

#include "admission/rules/Seafarer.h"

#include <QWidget>

class QLabel;
class QLineEdit;

class ctlSeaFarer : public QWidget {
    Q_OBJECT
public:
    explicit ctlSeaFarer(QWidget* parent = nullptr);

    // Puts the panel back as it was designed (every entry empty).
    void Initialize();
    QString IdNum() const { return m_idNum; }
    void IdNum(const QString& idNum);
    QString HospNum() const { return m_hospNum; }
    void HospNum(const QString& hospNum);
    void PatientClass(const QString& description);
    QString PatientClass() const;
    // The seafarer's entries of the patient (after the master record) and of the admission (after an
    // edited admission): both show the numbers given; the form puts the stored entries in with
    // setEntries.
    void LoadMasterData();
    void LoadAdmissionData();
    bool Initialized() const { return m_initialized; }
    // The admission form's validation asks what the seafarer's entries lack: each missing entry adds a
    // line (begun by a line break) to findings, which stays "" when nothing is missing; remarks and
    // option are not used.
    void CheckEntries(QString& findings, QString& remarks, const QString& option) const;

    // The admission's attending doctors, which the save stores with the entries.
    void Doctor1(const QString& code) { m_doctor1 = code; }
    QString Doctor1() const { return m_doctor1; }
    void Doctor2(const QString& code) { m_doctor2 = code; }
    QString Doctor2() const { return m_doctor2; }
    // The entries as typed, for the admission save (which stores them in its transaction), and as the
    // form loaded them for an edited admission.
    admission::SeafarerRecord Entries() const;
    void setEntries(const admission::SeafarerRecord& r);

private:
    void showNumbers();
    QString m_doctor1;
    QString m_doctor2;

    QString m_idNum;
    QString m_hospNum;
    bool m_initialized = false;
    QLabel* lblHospNum = nullptr;
    QLabel* lblIdNum = nullptr;
    QLabel* lblPatientClass = nullptr;
    QLineEdit* txtVessel = nullptr;
    QLineEdit* txtAgency = nullptr;
    QLineEdit* txtRank = nullptr;
    QLineEdit* txtPrincipal = nullptr;
};
