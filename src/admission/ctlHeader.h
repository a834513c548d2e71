#pragma once
// The demographics header of the admission form: one line with the patient's hospital number,
// name, age and sex, and address, under the identity strip. The form hands it the current user, the
// connection and the user's ID and sets it up (it then shows); its display method reads the patient
// of HospNum through the class library and shows them.

#include <QSqlDatabase>
#include <QWidget>
#include <memory>

namespace user {
class clsWenlocke;
}
class QLabel;

class ctlHeader : public QWidget {
    Q_OBJECT
public:
    explicit ctlHeader(QWidget* parent = nullptr);

    std::shared_ptr<user::clsWenlocke> CurrentUser;
    QSqlDatabase Connection;
    QString UserID;
    QString HospNum;
    QString IdNum;

    // Ready for use: the header shows, empty.
    void Setup();
    // Reads the patient of HospNum and shows the line (empty texts when there is none). Failures
    // reach the caller.
    void Display();
    QString Text() const;

private:
    QLabel* lblHeaderLine = nullptr;
};
