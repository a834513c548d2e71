#pragma once
// Site rules: what the program does differently at one hospital or another, keyed on the hospital's
// client code (ClientName of Patient_Data.tbHospitalInfo, read at start-up into
// modAdmitPatient::ClientName). Each rule is one row of the table in SiteRules.cpp, with the codes
// it applies to; windows ask for a rule by its name and never compare client codes themselves.
// A new site rule is a new name here and a new row there.

#include <QList>
#include <QString>
#include <QStringList>

enum class SiteRule {
    // The Report menu's "Daily Guarantor's List" is called "Daily Payor's List".
    DailyPayorsList,
    // An age at admission under a year reads years, months, days ("0Y1M16D") rather than days,
    // months, years ("16D1M0Y").
    AgeYearsFirst,
    // The blacklisted-patient warning names a promissory note (PN) the patient is a party to, without
    // the closing word "BLACKLISTED.".
    BlacklistedForPromissoryNote,
    // ---- Age text of the admission form ----
    // An age under a year reads days and months only ("16D1M"), without the years.
    AgeWithoutYears,
    // ---- Layout of the admission form ----
    // "File Number" is ticked, so that a new patient gets a file number.
    FileNumberTicked,
    // The "Patient Type" frame is shown.
    PatientTypeFrame,
    // The sub-service is called "Case"; the middle name and the admitting diagnosis are captioned
    // in the usual text colour.
    SubServiceIsCase,
    // ---- Daily reports of the date dialog ----
    // "Census Report by Station" opens without its "Summary" sub-report.
    CensusByStationWithoutSummary,
    // "Daily Hospital Statistics" gives the report the date twice more instead of opening its
    // "DeathCounts" sub-report.
    DailyStatisticsWithoutDeathCounts,
    // ---- Monthly reports of the month dialog ----
    // "Monthly Hospital Statistical Report" is titled "Monthly Statistical Report" and opens without
    // its "DeathCounts" sub-report (elsewhere the title reads "Mothly Statistical Report").
    MonthlyStatisticsWithoutDeathCounts,
};

class SiteRules {
public:
    struct Row {
        SiteRule rule;
        QString name;      // the rule's name, as logs and tests call it
        QStringList sites; // the client codes it applies to, exactly as stored
        QString change;    // what it changes, in a few words
    };

    explicit SiteRules(QList<Row> rows) : m_rows(std::move(rows)) { }

    // True when the rule holds at the hospital with this client code (compared exactly: letter
    // case and blanks count, as in the stored code).
    bool applies(SiteRule rule, const QString& clientName) const;
    // The rule's row; nullptr when the table has none (then it applies nowhere).
    const Row* row(SiteRule rule) const;
    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

// The program's table of site rules.
const SiteRules& siteRules();
