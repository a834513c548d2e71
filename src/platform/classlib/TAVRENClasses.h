#pragma once
// The class library that travels with the current user: patient search, the patient-class,
// admission and room objects, billing calls and window helpers. It grows with its callers.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace classlib {

using ConnectionGetter = std::function<QSqlDatabase()>;

// The program points every class-library object at the connection of whoever is logged in now
// (a log-in after Lock brings a new one); without it an object uses the connection of its creator.
void setConnectionRedirect(ConnectionGetter getter);
QSqlDatabase redirectedConnection(const ConnectionGetter& own);

class clsBilling {
public:
    QString RevenueID;
};

class clsSearcher {
public:
    bool SearchMode = false;
    bool AffiliatedOnly = false;
};

// The selected room of a patient-class object.
class clsRoom {
public:
    QString RoomID;
};

class PatientClass {
public:
    explicit PatientClass(ConnectionGetter conn) : m_conn(std::move(conn)) {}
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }
    classlib::clsRoom clsRoom;

private:
    ConnectionGetter m_conn;
};

// The admission object: one admission of one patient, opened by its numbers.
class Admission {
public:
    explicit Admission(ConnectionGetter conn) : m_conn(std::move(conn)) {}
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }
    QString HospitalNumber;
    QString IDNumber;

private:
    ConnectionGetter m_conn;
};

class clsPatientSearch {
public:
    explicit clsPatientSearch(const ConnectionGetter& conn)
        : PatientClass(std::make_shared<classlib::PatientClass>(conn)),
          Admission(std::make_shared<classlib::Admission>(conn))
    {
    }
    std::shared_ptr<classlib::PatientClass> PatientClass;
    std::shared_ptr<classlib::Admission> Admission;
};

class TAVRENClasses {
public:
    explicit TAVRENClasses(ConnectionGetter conn);

    // Set-up by start-up.
    bool useclasses = false;
    QString Sstationname;
    QString SstationID;
    QString EXEPath;
    bool SeaFarer = false;     // read from the hospital information by initwithdb
    void initwithdb();

    classlib::clsBilling clsbilling;
    classlib::clsSearcher clsSearcher;
    classlib::clsPatientSearch clsPatientSearch;

    QWidget* ParentForm = nullptr;
    bool Ended = false;
    void endprogram() { Ended = true; }

    QSqlDatabase connection() const { return redirectedConnection(m_conn); }

private:
    ConnectionGetter m_conn;
};

// The e-claims component and its look-ups. They are outside the admitting program: it creates
// them only when e-claims checking is on, connects them and hands them to the component.
class EClaimsLookup {
public:
    explicit EClaimsLookup(QString name) : Name(std::move(name)) {}
    virtual ~EClaimsLookup() = default;
    // Takes the open connection itself; no connection text with credentials is handed over.
    virtual bool InitConnection(const QSqlDatabase& db) { Connected = db.isOpen(); return Connected; }
    QString Name;
    bool Connected = false;
};

class EClaims {
public:
    bool MyLinkedMode = false;
    bool Initialized = false;
    std::vector<std::shared_ptr<EClaimsLookup>> Lookups;
    void Initialize() { Initialized = true; }
};

// How start-up makes the look-ups (tests put their own in place).
using EClaimsLookupFactory = std::function<std::shared_ptr<EClaimsLookup>(const QString& name)>;
void setEClaimsLookupFactory(EClaimsLookupFactory f);
std::shared_ptr<EClaimsLookup> makeEClaimsLookup(const QString& name);

} // namespace classlib
