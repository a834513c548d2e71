#pragma once
// The class library's code look-up object clsSearch (TAVRENClasses.clsSearch): here its doctor
// search, which the admission form's doctor slots use. It goes through the library's searcher (kind
// 1, the doctors in use): one doctor that the key names is taken at once, no doctor tells the clerk
// "Invalid Code!", several (or an empty key, which lists them all) open the pick window.

#include "platform/classlib/Searcher.h"

namespace classlib {

class clsSearch {
public:
    clsSearch() = default;
    // library: the library's own searcher, whose AffiliatedOnly the doctor search follows.
    explicit clsSearch(ConnectionGetter conn, const clsSearcher* library = nullptr)
        : m_searcher(std::move(conn)), m_library(library)
    {
    }

    // True when a doctor was found or picked: code() is then the doctor's code and Description() the
    // name "LAST, FIRST MIDDLE"; the key becomes that code. False when none was found or the pick
    // window was closed without a pick (code and name are then empty). serviceCode is the service the
    // admission has chosen; the library lists every doctor whatever it is. Database failures reach
    // the caller.
    bool SearchDoctor(QString& key, const QString& serviceCode);
    QString code() const { return m_code; }
    QString Description() const { return m_description; }
    void Description(const QString& text) { m_description = text; }

    // The sub-service of an admission with its first doctor and its service: the sub-service code
    // looked up among the service classifications in use (one taken at once, several or an empty key
    // with searchButton set open the pick list, none tells the clerk "Invalid Code!"). The four
    // arguments come back as the look-up leaves them: the sub-service code (and strDescription3, its
    // name) as taken; the doctor, the service (with Description and strDescription2) and searchButton
    // as they were given. An emptied code (no search button) empties the sub-service. False when
    // nothing was taken. Database failures reach the caller.
    bool SearchDoctorService(QString& doctorCode, QString& serviceCode, QString& subServiceCode, bool& searchButton);
    QString strDescription2; // the service's name
    QString strDescription3; // the sub-service's name

private:
    clsSearcher m_searcher;
    const clsSearcher* m_library = nullptr;
    QString m_code;
    QString m_description;
};

} // namespace classlib
