#pragma once
// The class library's patient search window: the clerk types the beginning of the last and first
// name and, when known, the birth date; the patients on file that match are listed (hospital number,
// names, birth date, sex, last admission) and the clerk picks one, goes on with a new patient (when
// the caller allows it) or leaves the window, choosing nothing. Names are upper-cased as they are
// typed and a name box turns light red while it holds a character that a name does not take. The
// birth date is typed as in every date box (ui::DateEntry), or left empty.

#include "platform/classlib/PatientSearch.h"
#include "platform/classlib/TAVRENClasses.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmPatientSearch;
}
class QTimer;

class frmPatientSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmPatientSearch(const classlib::PatientSearchRequest& request, QWidget* parent = nullptr);
    ~frmPatientSearch() override;

    // Makes it the window of the class library's SearchPatient.
    static void registerAsSearchWindow();
    // Shows the window modally for one search; std::nullopt when the clerk chose nothing.
    static std::optional<classlib::PatientSearchChoice> Ask(const classlib::PatientSearchRequest& request);

    // The clerk's choice once the window has closed (std::nullopt: none).
    const std::optional<classlib::PatientSearchChoice>& Choice() const { return m_choice; }
    // The patients listed now, in the grid's order.
    const QList<classlib::FoundPatient>& Listed() const { return m_listed; }

    // Lists the patients matching what is typed now (a failure is shown and leaves the list empty); a
    // birth date that is neither empty nor a whole date is refused with a message naming the box.
    void cmdSearch_Click();
    // Picks the patient of the grid's current row.
    void cmdSelect_Click();
    // Goes on with the typed names, birth date and sex as a new patient.
    void cmdNewPatient_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameEdited(class QLineEdit* box, const QString& text);
    // The typed birth date: an invalid QDate when the box is empty, std::nullopt while its text is
    // not a whole date.
    std::optional<QDate> typedBirthDate() const;
    // The list after a pause in the typing: as cmdSearch_Click, but quietly left as it is while the
    // birth date is not whole.
    void searchAsTyped();
    void listMatches(const QDate& birth);
    QString typedSex() const;
    void showPatients(const classlib::PatientSearchResult& result);
    void updateButtons();

    std::unique_ptr<Ui::frmPatientSearch> m_ui;
    classlib::PatientSearchRequest m_request;
    QList<classlib::FoundPatient> m_listed;
    std::optional<classlib::PatientSearchChoice> m_choice;
    QTimer* m_searchDelay = nullptr;
};
