/*
 * Holds the fixed table that ties each site rule to the client codes it applies to, and answers
 * whether a rule holds for a given code. A caller gets the one shared table from siteRules() and
 * asks applies(), which finds the rule's row through row() and then looks for the code in that
 * row's list. Nothing changes the table after it is built, so the answer depends only on the two
 * arguments.
 */
#include "services/SiteRules.h"

const SiteRules& siteRules()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. Each entry is filled by position: rule, name, sites, change. Name and
    // change are both strings, so swapping them would still compile. Rows are found by their rule
    // value, so their order is free.
    static const SiteRules table({
        {SiteRule::DailyPayorsList,
         QStringLiteral("DailyPayorsList"),
         {QStringLiteral("ZXQWVJ")},
         QStringLiteral("Report menu: \"Daily Payor's List\" for \"Daily Guarantor's List\"")},
        {SiteRule::AgeYearsFirst,
         QStringLiteral("AgeYearsFirst"),
         {QStringLiteral("QVJ"), QStringLiteral("WJX")},
         QStringLiteral("Age at admission under a year: years, months, days (0Y1M16D)")},
        {SiteRule::BlacklistedForPromissoryNote,
         QStringLiteral("BlacklistedForPromissoryNote"),
         {QStringLiteral("QJXZW")},
         QStringLiteral("Blacklisted-patient warning: the promissory-note sentence alone")},
        // ---- Age text of the admission form ----
        {SiteRule::AgeWithoutYears,
         QStringLiteral("AgeWithoutYears"),
         {QStringLiteral("ZWK")},
         QStringLiteral("Admission form's age under a year: days and months only (16D1M)")},
        // ---- Layout of the admission form ----
        {SiteRule::FileNumberTicked,
         QStringLiteral("FileNumberTicked"),
         {QStringLiteral("QZVH"), QStringLiteral("XJORQ"), QStringLiteral("WQZT")},
         QStringLiteral("Admission form: \"File Number\" ticked")},
        {SiteRule::PatientTypeFrame,
         QStringLiteral("PatientTypeFrame"),
         {QStringLiteral("JVQX")},
         QStringLiteral("Admission form: the \"Patient Type\" frame shown")},
        {SiteRule::SubServiceIsCase,
         QStringLiteral("SubServiceIsCase"),
         {QStringLiteral("ZXQWVJ")},
         QStringLiteral("Admission form: \"Case\" for \"Sub-Service\"; middle name and diagnosis in plain text colour")},
        // ---- Daily reports of the date dialog ----
        {SiteRule::CensusByStationWithoutSummary,
         QStringLiteral("CensusByStationWithoutSummary"),
         {QStringLiteral("QVJ"), QStringLiteral("ZWK")},
         QStringLiteral("Census Report by Station: no \"Summary\" sub-report")},
        {SiteRule::DailyStatisticsWithoutDeathCounts,
         QStringLiteral("DailyStatisticsWithoutDeathCounts"),
         {QStringLiteral("QVJ"), QStringLiteral("ZWK")},
         QStringLiteral("Daily Hospital Statistics: five parameters, no \"DeathCounts\" sub-report")},
        // ---- Monthly reports of the month dialog ----
        {SiteRule::MonthlyStatisticsWithoutDeathCounts,
         QStringLiteral("MonthlyStatisticsWithoutDeathCounts"),
         {QStringLiteral("QVJ"), QStringLiteral("QZVH"), QStringLiteral("ZWK")},
         QStringLiteral("Monthly Statistical Report: the title spelled right, no \"DeathCounts\" sub-report")},
    });
    return table;
}

bool SiteRules::applies(SiteRule rule, const QString& clientName) const
{
    const Row* r = row(rule);
    // The null test must come first, as a rule without a row has no list to read. A code has to
    // equal a whole entry: for AgeYearsFirst, "QVJ" gives true, while "QV" or "qvj" gives false.
    return r && r->sites.contains(clientName, Qt::CaseSensitive);
}

const SiteRules::Row* SiteRules::row(SiteRule rule) const
{
    // The first match wins, so a second row for the same rule would be ignored along with its
    // codes; put all codes of a rule in one row. The loop takes references because the returned
    // pointer must point into m_rows, not at a copy that ends with the loop.
    for (const Row& r : m_rows)
        if (r.rule == rule)
            return &r;
    return nullptr;
}
