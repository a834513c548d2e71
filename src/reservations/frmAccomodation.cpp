#include "reservations/frmAccomodation.h"

// Placeholder until the picker's lists are built: it returns no room.
struct frmAccomodation::Private {
    QString accomodation;
};

frmAccomodation::frmAccomodation(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) { }

frmAccomodation::~frmAccomodation() = default;

QString frmAccomodation::Accomodation() const
{
    return d->accomodation;
}

void frmAccomodation::setAccomodation(const QString& text)
{
    d->accomodation = text;
}

QString frmAccomodation::RoomID() const
{
    return {};
}
