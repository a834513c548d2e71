#pragma once
// The accommodation picker ("List of Accomodations") of the reservation window: accommodation types
// by a part of their name, then the active and defective rooms of the chosen type with their bed
// capacity and the beds left (the room ledger's count), and the room the clerk chose.
//
// The caller sets Accomodation, runs the picker modally (exec), then reads Accomodation and RoomID.
// RoomID is empty after "&Cancel" or the close box.

#include <QDialog>
#include <QString>
#include <memory>

class frmAccomodation : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmAccomodation");

public:
    explicit frmAccomodation(QWidget* parent = nullptr);
    ~frmAccomodation() override;

    // In: the text to look for. Out: the name of the accommodation type chosen last.
    QString Accomodation() const;
    void setAccommodation(const QString& text);
    // The room chosen; empty after "&Cancel".
    QString RoomID() const;

    // "&Cancel", Esc and the close box: no room, and the kept accommodation code forgotten.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LoadAccomodations();
    void LoadAccomodationRooms();
    void txtAccomodation_Change();
    // Copies the name of the accommodation list's row into the search box without searching again.
    void copyIntoSearchBox(int row);
    void chooseAccommodation();
    void chooseRoom();
    bool ConfirmFullRoom();

    struct Private;
    std::unique_ptr<Private> d;
};
