/*
 * Maps three kinds of contact person onto three tables that differ in their column prefix and in
 * the informant's missing employer. ContactTable hands out the definition kept for each kind, and
 * ContactColumn names columns by the same prefix rule that contactTable used to build it, so the
 * names SaveContact writes match the definition. SaveContact sets the fields on one TrackedRow and
 * finishes with a single Update.
 */
#include "admission/rules/AdmissionContacts.h"

namespace admission {

namespace {

// Both guarantor kinds share a prefix: the other guarantor's name is also in GuarantorName, and
// only the table tells them apart.
QString prefixOf(ContactRow kind)
{
    return kind == ContactRow::Informant ? QStringLiteral("Informant") : QStringLiteral("Guarantor");
}

TableDef contactTable(const char* table, const char* what, ContactRow kind)
{
    // The sizes of schema/Patient_Data.sql.
    const QString p = prefixOf(kind);
    QVector<ColumnDef> columns{
        textColumn(p + QStringLiteral("Name"), 100), textColumn(p + QStringLiteral("Address"), 200),
        textColumn(p + QStringLiteral("TelNum"), 50), textColumn(p + QStringLiteral("Occupation"), 100)};
    if (kind != ContactRow::Informant)
        columns << textColumn(p + QStringLiteral("Employer"), 100);
    columns << textColumn(p + QStringLiteral("Relation"), 50);
    TableDef def{
        QString::fromLatin1(table), QString::fromLatin1(what), {textColumn(QStringLiteral("IDNum"), 20)}, columns};
    def.upsert = true;
    return def;
}

} // namespace

// The definitions are built on the first call and live until the program ends, so the returned
// reference stays valid.
const TableDef& ContactTable(ContactRow kind)
{
    static const TableDef guarantor =
        contactTable("Patient_Data.tbPatientGuarantor", "guarantor", ContactRow::Guarantor);
    static const TableDef other =
        contactTable("Patient_Data.tbPatientOtherGuarantor", "other guarantor", ContactRow::OtherGuarantor);
    static const TableDef informant =
        contactTable("Patient_Data.tbPatientInformant", "informant", ContactRow::Informant);
    switch (kind) {
    case ContactRow::Guarantor: return guarantor;
    case ContactRow::OtherGuarantor: return other;
    case ContactRow::Informant: break;
    }
    return informant;
}

// The part is not checked against the table: a misspelt part gives a column name that the
// definition does not have.
QString ContactColumn(ContactRow kind, const QString& part)
{
    if (kind == ContactRow::Informant && part == u"Employer")
        return QString();
    return prefixOf(kind) + part;
}

void SaveContact(const QSqlDatabase& db, ContactRow kind, const QString& idNum, const ContactRecord& contact,
                 QString& changeLog)
{
    const QString id = SavedAdmissionNumber(
        db, idNum, QStringLiteral("The contact persons are saved only inside the admission's transaction."));
    TrackedRow row(db, ContactTable(kind), {id});
    // The value is the lambda's own copy, so the const contact stays untouched whatever
    // SetTrackedField does to its argument. An empty column name means the kind has no such part:
    // the informant's employer is skipped here.
    const auto set = [&](const char* part, QString value) {
        const QString column = ContactColumn(kind, QString::fromLatin1(part));
        if (!column.isEmpty())
            row.SetTrackedField(column, value);
    };
    set("Name", contact.Name);
    set("Address", contact.Address);
    set("TelNum", contact.Tel);
    set("Occupation", contact.Occupation);
    set("Employer", contact.Employer);
    set("Relation", contact.Relation);
    row.Update(changeLog);
}

} // namespace admission
