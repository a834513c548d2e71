/*
 * Brings the running program in line with the settings tables after a save or a reset, and draws
 * the tick box pictures.
 */
#include "settings/EntrySettingsReload.h"

#include "admission/frmAdmitPatient.h"
#include "services/modAdmitPatient.h"

#include <QPainter>
#include <QPixmap>

namespace entrysettings {

void reloadRequiredEntries()
{
    // The switches are read again even when no admission form is open; only the recolouring needs
    // one.
    modAdmitPatient::Load_RegistrationReqEntries();
    if (frmAdmitPatient* form = frmAdmitPatient::current())
        form->LoadRequiredEntryColor();
}

void reloadLabelEntries()
{
    modAdmitPatient::Load_RegistrationLabelEntries();
    if (frmAdmitPatient* form = frmAdmitPatient::current())
        form->ApplyCustomLabelCaptions();
}

namespace {
QPixmap box(bool ticked)
{
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    g.setBrush(Qt::white);
    // The square runs from 2.5 to 15.5, which leaves room for the pen's width inside the 18-pixel
    // picture.
    g.drawRect(QRectF(2.5, 2.5, 13, 13));
    if (ticked) {
        g.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{5, 9.5}, {8, 12.5}, {13.5, 5.5}};
        g.drawPolyline(tick, 3);
    }
    return p;
}
} // namespace

QIcon tickPicture()
{
    return QIcon(box(true));
}

QIcon emptyBoxPicture()
{
    return QIcon(box(false));
}

} // namespace entrysettings
