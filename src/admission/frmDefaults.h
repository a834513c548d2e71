#pragma once
// "Defaults": the clerk's eight fast defaults of a new admission. Each box keeps what is typed at once
// (there is no save button; Close or Escape closes the window); the admission form's "load defaults"
// button puts them into the form.

#include <QList>
#include <QWidget>

class QLineEdit;

class frmDefaults : public QWidget {
    Q_OBJECT
public:
    explicit frmDefaults(QWidget* parent = nullptr);
    // Registers the window as the opener "frmDefaults" (Maintenance, "Default Admission Values").
    static void registerAsOpener();

    QLineEdit* txtDefault(int index) const { return m_boxes.value(index); }

    void Form_Load();
    void txtDefault_Change(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QLineEdit*> m_boxes;
    bool m_loading = false;
};
