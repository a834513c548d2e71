#pragma once
// "Defaults": the clerk's eight fast defaults of a new admission. Each box keeps what is typed at once
// (there is no save button; Close or Escape closes the window); the admission form's "load defaults"
// button puts them into the form.

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;

class frmDefaults : public QWidget {
    Q_OBJECT
public:
    explicit frmDefaults(QWidget* parent = nullptr);
    // Registers the window as the opener "frmDefaults" (Maintenance, "Default Admission Values").
    static void registerAsOpener();

    // The code boxes 1 to 7; the civil status (default 0) is picked from the civil-status list.
    QLineEdit* txtDefault(int index) const { return m_boxes.value(index); }
    QComboBox* cboCivilStatus() const { return m_civilStatus; }

    void Form_Load();
    void txtDefault_Change(int index);
    void cboCivilStatus_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QLineEdit*> m_boxes; // entry 0 stays empty: the civil status has its list
    QComboBox* m_civilStatus = nullptr;
    bool m_loading = false;
};
