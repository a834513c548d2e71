#pragma once
// The class library's mirror window ("Mirror Form"): a picture of the admission form as it stands,
// taken anew at each call, shown to the patient on a screen of its own when the workstation has more
// than one (else on the form's screen). One window for the program; the clerk may close it, and the
// next call opens it again. Registered with the class library at start (registerMirrorWindow).

#include <QLabel>

class QScreen;

// The screen the patient faces: another screen than the form's when there is one, else the form's.
QScreen* patientScreen(const QWidget* form);

class FormMirror : public QLabel {
    Q_OBJECT

public:
    explicit FormMirror(QWidget* parent = nullptr);
    ~FormMirror() override;

    // Shows form (a widget) in the mirror window, making the window when it is not open.
    static void mirror(QObject* form);
    // The open mirror window, or nullptr.
    static FormMirror* current();
    // Makes FormMirror the class library's mirror window.
    static void registerMirrorWindow();
};
