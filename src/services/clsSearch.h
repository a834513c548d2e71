#pragma once
// The code look-up: checks a typed code of one of eight kinds against its look-up procedure. One
// matching row is taken at once, no row tells the clerk, several open the pick window frmSearcher.
// On true, code() and Description() hold the code and description to put in the two boxes; on false
// they keep what the last successful look-up left there.

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

// What a look-up with nothing to list says instead of an empty pick list (caption: the list's name).
QString NothingToListText(const QString& caption);

class clsSearch {
public:
    bool SearchMedicare(const QString& code);
    bool SearchReferredFrom(const QString& code);
    QString code() const { return m_code; }
    QString Description() const { return m_description; }
    bool SearchPackage(const QString& code);
    bool SearchAdmissionType(const QString& code);
    bool SearchUser(const QString& code);
    bool SearchNoticeOfAdm(const QString& code);
    bool SearchPatientClass(const QString& code);
    // Every failure inside comes out as a clsSearch::ComponentFailure.
    bool SearchStayType(const QString& code);

    // The error that SearchStayType raises in place of any other.
    class ComponentFailure : public std::runtime_error {
    public:
        explicit ComponentFailure(const QString& cause);
        static constexpr long Number = static_cast<long>(0x80040064); // 100 above the object-error base
        QString source() const { return QStringLiteral("Quorvande.clsSearch.SearchStayType"); }
        QString description() const { return QStringLiteral("clsSearch component failure"); }
        QString cause() const { return m_cause; }

    private:
        QString m_cause;
    };

    struct Kind;

    // The pick window the look-ups open for several rows (services/windows/frmSearcher, which
    // start-up registers). query is the look-up call with "##" for the typed text, criteria the text.
    struct PickRequest {
        QString caption;
        QString criteria;
        QString query;
    };
    struct Picked {
        QString code;
        QString description;
    };
    using PickWindow = std::function<std::optional<Picked>(const PickRequest&)>;
    static void setPickWindow(PickWindow window);

private:
    bool search(const Kind& kind, const QString& code);

    QString m_code;
    QString m_description;
};
