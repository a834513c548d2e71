// The class library's company search: a typed code or name that names one account takes it at once,
// anything else opens the pick window from what was typed; "I" keeps to insurers and HMOs, and the
// account chosen comes back with its name and type.
#include "TestDb.h"

#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"

#include <QtTest>

using namespace testsupport;

// Calls SearchCompany once per data row against a five-account company table and checks what comes
// back: the code returned, the two texts it changes in place, and whether the pick window was
// asked for. init gives every row a new database, and searchCompany puts its own function in place
// of the pick window before the call, since that function runs inside it. The failure case has its
// own test, because there the table must change while the search is under way.
class tst_companysearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup()
    {
        // The pick window function is static, so it outlives the test that set it. The tests'
        // lambdas capture by reference, and one left in place would write to locals that are gone.
        classlib::clsSearcher::setPickWindow({});
        m_db.reset();
    }

    void searchCompany_data();
    void searchCompany();
    void pickedAccountGoneIsAFailure();

private:
    // Empty until init has run, and remade for each row, so a row deleted by one test is there
    // again for the next.
    std::unique_ptr<TestDb> m_db;
};

void tst_companysearch::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // The accounts overlap on purpose. CORPORATION is in the names of SMC and MAXI, of which only
    // MAXI has type I; ME is found in MERALCO, MEDI and EMPMED, which have three different types;
    // XYZ is in none. SMC has a NULL type, which must come back as an empty text. A new account
    // that holds one of these words changes which rows open the window.
    db::exec(m_db->db(), QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, AccountType) VALUES "
                                        "('SMC', 'SAN MIGUEL CORPORATION', NULL), "
                                        "('MERALCO', 'MANILA ELECTRIC COMPANY', 'C'), "
                                        "('MAXI', 'MAXICARE HEALTHCARE CORPORATION', 'I'), "
                                        "('MEDI', 'MEDICARD PHILIPPINES, INC.', 'I'), "
                                        "('EMPMED', 'EMPLOYEES MEDICINE FUND', 'S')"));
}

void tst_companysearch::searchCompany_data()
{
    QTest::addColumn<QString>("text");     // the search text given
    QTest::addColumn<QString>("type");     // the account type given
    // Rows that expect "-" leave this empty, since the window that would use it does not open.
    QTest::addColumn<QString>("picked");   // what the clerk picks, "" none
    QTest::addColumn<QString>("code");     // returned
    QTest::addColumn<QString>("textOut");  // the search text afterwards
    QTest::addColumn<QString>("typeOut");  // the account type afterwards
    // Empty criteria are a real result, for a search without text, so "not opened" needs a mark of
    // its own.
    QTest::addColumn<QString>("criteria"); // the pick window's criteria; "-": not opened
    QTest::addColumn<QString>("lookup");   // the look-up the pick window lists through

    // The bare procedure names; the test puts the database in front before it compares them.
    const QString company = QStringLiteral("sp_Adm_SearchCompany");
    const QString insurance = QStringLiteral("sp_Adm_SearchInsurance");
    // One account named: taken at once.
    QTest::newRow("a code, any case, blanks around") << " smc "
                                                     << ""
                                                     << ""
                                                     << "SMC"
                                                     << "SAN MIGUEL CORPORATION"
                                                     << ""
                                                     << "-"
                                                     << "";
    // The word stands in the middle of the name, so names are matched on any part. The type C is
    // written back although none was given.
    QTest::newRow("a name only one account holds") << "ELECTRIC"
                                                   << ""
                                                   << ""
                                                   << "MERALCO"
                                                   << "MANILA ELECTRIC COMPANY"
                                                   << "C"
                                                   << "-"
                                                   << "";
    // Type S is found when no type is asked for; with "I" this account is left out, as the ME rows
    // show.
    QTest::newRow("employees' medicine comes with its type") << "EMPMED"
                                                             << ""
                                                             << ""
                                                             << "EMPMED"
                                                             << "EMPLOYEES MEDICINE FUND"
                                                             << "S"
                                                             << "-"
                                                             << "";
    // Several, none, or no text: the pick window, from the text.
    QTest::newRow("several: the pick") << "CORPORATION"
                                       << ""
                                       << "MAXI"
                                       << "MAXI"
                                       << "MAXICARE HEALTHCARE CORPORATION"
                                       << "I"
                                       << "CORPORATION" << company;
    // An empty code is how the caller learns that nothing was chosen. Both texts stay as they
    // were, so what was typed is not lost.
    QTest::newRow("several, closed without a pick") << "CORPORATION"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "CORPORATION"
                                                    << ""
                                                    << "CORPORATION" << company;
    // No text skips the direct match and opens the window with empty criteria. The pick then fills
    // in the name, and the type stays empty because SMC has none.
    QTest::newRow("empty text: the whole list") << ""
                                                << ""
                                                << "SMC"
                                                << "SMC"
                                                << "SAN MIGUEL CORPORATION"
                                                << ""
                                                << "" << company;
    // No match is not an error: the window opens on XYZ, and the pick of MEDI replaces that text
    // with the account's name and sets the type to I.
    QTest::newRow("nothing matches: the clerk searches on from the text") << "XYZ"
                                                                          << ""
                                                                          << "MEDI"
                                                                          << "MEDI"
                                                                          << "MEDICARD PHILIPPINES, INC."
                                                                          << "I"
                                                                          << "XYZ" << company;
    QTest::newRow("nothing matches, nothing picked: the texts stay") << "XYZ"
                                                                     << ""
                                                                     << ""
                                                                     << ""
                                                                     << "XYZ"
                                                                     << ""
                                                                     << "XYZ" << company;
    // "I": insurers and HMOs only.
    QTest::newRow("insurer: its code") << "maxi"
                                       << "I"
                                       << ""
                                       << "MAXI"
                                       << "MAXICARE HEALTHCARE CORPORATION"
                                       << "I"
                                       << "-"
                                       << "";
    // CORPORATION fits SMC and MAXI, but the type filter comes before the count: SMC drops out,
    // one account is left and it is taken without the window.
    QTest::newRow("insurer: the one insurer among several accounts") << "CORPORATION"
                                                                     << "I"
                                                                     << ""
                                                                     << "MAXI"
                                                                     << "MAXICARE HEALTHCARE CORPORATION"
                                                                     << "I"
                                                                     << "-"
                                                                     << "";
    QTest::newRow("insurer: ME is MEDI alone, not MERALCO nor EMPMED") << "ME"
                                                                       << "I"
                                                                       << ""
                                                                       << "MEDI"
                                                                       << "MEDICARD PHILIPPINES, INC."
                                                                       << "I"
                                                                       << "-"
                                                                       << "";
    // The same text with no type keeps all three accounts, so the window has to decide, and the
    // type of the one picked is written back.
    QTest::newRow("without the type, ME is several accounts") << "ME"
                                                              << ""
                                                              << "MERALCO"
                                                              << "MERALCO"
                                                              << "MANILA ELECTRIC COMPANY"
                                                              << "C"
                                                              << "ME" << company;
    QTest::newRow("insurer: a company's code is not one") << "SMC"
                                                          << "I"
                                                          << ""
                                                          << ""
                                                          << "SMC"
                                                          << "I"
                                                          << "SMC" << insurance;
    // The type also chooses the look-up, so the unfiltered list for "I" is the insurance one.
    QTest::newRow("insurer: the whole list of insurers") << ""
                                                         << "I"
                                                         << "MEDI"
                                                         << "MEDI"
                                                         << "MEDICARD PHILIPPINES, INC."
                                                         << "I"
                                                         << "" << insurance;
}

void tst_companysearch::searchCompany()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QString, picked);
    QFETCH(QString, code);
    QFETCH(QString, textOut);
    QFETCH(QString, typeOut);
    QFETCH(QString, criteria);
    QFETCH(QString, lookup);
    // Takes the place of the message boxes while the test runs and records them, for the check at
    // the end that none was shown.
    ui::ScopedScriptedBoxes scripted;
    // Changed only by the pick window function, so a "-" that is still here after the call proves
    // the window was not opened.
    QString askedCriteria = QStringLiteral("-");
    QString askedLookup;
    QString caption;
    // Plays the clerk: it keeps what the window was asked for and answers with the row's pick, or
    // with nothing as if the window had been closed.
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) {
        askedCriteria = r.criteria;
        askedLookup = r.lookup;
        caption = r.caption;
        // The second part of the pick is left empty, so the name expected afterwards has to come
        // from the company file and not from the window's answer.
        return picked.isEmpty() ? std::nullopt : std::optional<classlib::ListingPick>({picked, QString()});
    });
    // The library is given a function that returns the database, not the database itself. The
    // lambda holds its own copy of the connection and does not reach through m_db.
    classlib::TAVRENClasses library([c = m_db->connection] { return c->database(); });

    // SearchCompany writes to both arguments, so it gets copies to work on.
    QString searchText = text;
    QString accountType = type;
    // This has to come before the other checks: the call changes both texts and runs the pick
    // window function that sets the asked values.
    QCOMPARE(library.SearchCompany(searchText, accountType), code);
    QCOMPARE(searchText, textOut);
    QCOMPARE(accountType, typeOut);
    QCOMPARE(askedCriteria, criteria);
    // If the window was not opened, the look-up and caption are still empty and there is nothing
    // to compare.
    if (criteria != u"-") {
        // The pick window lists through the look-up it is named, under the caption of the kind.
        QVERIFY(Patient_Data::findLookupProcedure(askedLookup.section(QLatin1Char(' '), 0, 0)) ==
                Patient_Data::findLookupProcedure(QStringLiteral("Patient_Data..") + lookup));
        // The look-up is a procedure name followed by an argument. The check above cuts it at the
        // first blank to get the name; this one covers the end of the argument.
        QVERIFY(askedLookup.endsWith(QStringLiteral(" '##'")));
        QCOMPARE(caption,
                 lookup == u"sp_Adm_SearchInsurance" ? QStringLiteral("Insurance/HMO") : QStringLiteral("Company"));
    }
    // No outcome shows a message, not even a text that matches nothing.
    QCOMPARE(scripted.boxes.texts(), QStringList{});
}

// The pick window's row is read again from the company file; a row gone by then is a failure the
// caller reports, not an account with no name.
void tst_companysearch::pickedAccountGoneIsAFailure()
{
    // The delete runs inside the pick, so SMC is still on file when the search starts and gone
    // when its row is read again. Deleting it before the call would not test that second read.
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest&) {
        db::exec(m_db->db(), QStringLiteral("DELETE FROM Build_File.tbCoCompany WHERE AccountNum = 'SMC'"));
        return std::optional<classlib::ListingPick>({QStringLiteral("SMC"), QString()});
    });
    classlib::TAVRENClasses library([c = m_db->connection] { return c->database(); });
    // Empty text goes straight to the pick window, which this test needs.
    QString searchText;
    QString accountType;
    QVERIFY_THROWS_EXCEPTION(db::DbError, library.SearchCompany(searchText, accountType));
    // The failure comes before either argument is written, so the caller's texts are still what
    // they were.
    QCOMPARE(searchText, QString());
    QCOMPARE(accountType, QString());
}

// Makes the main function that runs the slots. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_companysearch)
#include "tst_companysearch.moc"
