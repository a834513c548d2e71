/*
 * Draws the tool bar, tree and search icons with QPainter at run time, so no image files are
 * loaded. The small helpers paint figures that toolBarIcon combines on a 36 by 36 canvas, later
 * ones covering earlier ones. They share one painter and leave their pen and brush set, so code
 * that paints after a helper has to choose its own. The tree and search icons have smaller
 * canvases and are drawn directly.
 */
#include "mainwindow/ToolBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace mainwindow {

namespace {

const QColor kInk(0x30, 0x40, 0x58);
const QColor kGreen(0x2e, 0x9d, 0x3a);
const QColor kRed(0xd0, 0x30, 0x30);
const QColor kBlue(0x2b, 0x6c, 0xc4);
const QColor kAmber(0xe0, 0x9a, 0x20);

// The point is the middle of the shoulders; the head lies above it and the body reaches 10 * s
// below. At (15, 17) with s 1.2 the head spans y 4.4 to 15.2 and the body 17 to 29.
void person(QPainter& p, QPointF at, double s, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(at.x(), at.y() - 6 * s), 4.5 * s, 4.5 * s);
    QPainterPath body;
    body.moveTo(at.x() - 8 * s, at.y() + 10 * s);
    // The control points sit at the body's upper corners, which rounds the shoulders.
    body.quadTo(at.x() - 8 * s, at.y(), at.x(), at.y());
    body.quadTo(at.x() + 8 * s, at.y(), at.x() + 8 * s, at.y() + 10 * s);
    body.closeSubpath();
    p.drawPath(body);
}

// Only the left post and the widths follow the rectangle; the other heights are fixed distances
// from its bottom. It must therefore be wider than 10 for the lying body to have any width.
void bed(QPainter& p, QRectF r, const QColor& c)
{
    p.setPen(QPen(c, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.bottom() - 5), QPointF(r.right(), r.bottom() - 5));
    p.drawLine(QPointF(r.right(), r.bottom() - 9), QPointF(r.right(), r.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(r.left() + 5, r.bottom() - 10), 3, 3);
    p.drawRoundedRect(QRectF(r.left() + 9, r.bottom() - 13, r.width() - 10, 6), 2, 2);
}

// The disc has a fixed place in the lower right corner of the 36 by 36 canvas, so it is drawn
// last, over the picture. A mark not listed here leaves the disc plain.
void badge(QPainter& p, const QColor& c, QChar mark)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(21, 21, 14, 14));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    const QPointF m(28, 28);
    if (mark == u'+') {
        p.drawLine(m + QPointF(-4, 0), m + QPointF(4, 0));
        p.drawLine(m + QPointF(0, -4), m + QPointF(0, 4));
    } else if (mark == u'x') {
        p.drawLine(m + QPointF(-3, -3), m + QPointF(3, 3));
        p.drawLine(m + QPointF(-3, 3), m + QPointF(3, -3));
    } else if (mark == u'v') {
        p.drawLine(m + QPointF(-4, 0), m + QPointF(-1, 3));
        p.drawLine(m + QPointF(-1, 3), m + QPointF(4, -3));
    } else if (mark == u'>') {
        p.drawLine(m + QPointF(-4, 0), m + QPointF(4, 0));
        p.drawLine(m + QPointF(1, -3), m + QPointF(4, 0));
        p.drawLine(m + QPointF(1, 3), m + QPointF(4, 0));
    } else if (mark == u'?') {
        // Arc angles count in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half of the circle. It begins at (31, 26), where the next line takes over.
        p.drawArc(QRectF(m.x() - 3, m.y() - 5, 6, 6), 0, 180 * 16);
        p.drawLine(m + QPointF(3, -2), m + QPointF(0, 1));
        p.drawPoint(m + QPointF(0, 4));
    }
}

void circularArrow(QPainter& p, QRectF r, const QColor& c)
{
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Runs from 40 to 320 degrees, leaving a gap of 80 degrees on the right.
    p.drawArc(r, 40 * 16, 280 * 16);
    // The factors are about the cosine and sine of 40 degrees, which finds the arc's starting
    // point; y is subtracted because it grows downwards. For the square at (7, 7) with side 22
    // that is roughly (26.5, 11).
    const QPointF tip(r.center().x() + r.width() / 2 * 0.77, r.center().y() - r.height() / 2 * 0.64);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygonF head;
    head << tip + QPointF(-6, -3) << tip + QPointF(3, -6) << tip + QPointF(2, 3);
    p.drawPolygon(head);
}

// A wooden door: the way out of (or back into) the hospital.
void door(QPainter& p, QRectF r)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xc8, 0xa0, 0x70));
    p.drawRect(r);
}

void sheet(QPainter& p, QRectF r, const QColor& c)
{
    p.setPen(QPen(c, 1.6));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // The rules stop short of the lower edge: a sheet from y 3 to 17 gets them at 8 and 12, as 16
    // is past the limit of 15.
    for (double y = r.top() + 5; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

QPixmap canvas()
{
    QPixmap pm(36, 36);
    // A new pixmap's content is undefined until it is filled.
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

// An index without a case gives a fully transparent icon, not a null one.
QIcon toolBarIcon(int index)
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: // new admission
        person(p, {15, 17}, 1.2, kInk);
        badge(p, kGreen, u'+');
        break;
    case 1: // edit patient information
        person(p, {14, 17}, 1.2, kInk);
        p.setPen(QPen(kAmber, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 32), QPointF(33, 20));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(20, 34), QPointF(22, 32));
        break;
    case 2: // print data sheet
        // The order makes the printer: its body covers the foot of the upper sheet, and the lower
        // sheet then lies over the body.
        sheet(p, QRectF(10, 3, 16, 14), kInk);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(4, 15, 28, 12), 3, 3);
        sheet(p, QRectF(10, 22, 16, 11), kInk);
        break;
    case 3: // discharge
        door(p, QRectF(4, 4, 16, 28));
        person(p, {24, 18}, 1.0, kBlue);
        badge(p, kGreen, u'>');
        break;
    case 4: // room transfer
        bed(p, QRectF(3, 6, 26, 16), kInk);
        badge(p, kBlue, u'>');
        break;
    case 5: // revoke admission
        person(p, {15, 17}, 1.2, kInk);
        badge(p, kRed, u'x');
        break;
    case 6: // revoke discharge
        door(p, QRectF(5, 4, 16, 28));
        badge(p, kRed, u'x');
        break;
    case 7: // room status
        bed(p, QRectF(3, 6, 26, 16), kInk);
        badge(p, kGreen, u'v');
        break;
    case 8: // refresh
        circularArrow(p, QRectF(7, 7, 22, 22), kGreen);
        break;
    case 9: { // emergency and out-patient hand-overs
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(13, 5, 10, 26));
        p.drawRect(QRectF(5, 13, 26, 10));
        break;
    }
    case 10: // newborn admissions
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf2, 0x9c, 0xb8));
        p.drawEllipse(QRectF(9, 4, 18, 18));
        p.setBrush(QColor(0x8c, 0xc8, 0xf0));
        // Painted after the head, whose lowest two units it covers.
        p.drawRoundedRect(QRectF(7, 20, 22, 13), 6, 6);
        break;
    case 11: // room cleaning
        p.setPen(QPen(QColor(0x8b, 0x5a, 0x2b), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(26, 4), QPointF(15, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        // Follows the handle so that it hides the handle's round end.
        p.drawPolygon(QPolygonF({QPointF(10, 20), QPointF(20, 25), QPointF(14, 34), QPointF(4, 29)}));
        break;
    case 12: // discharge status
        sheet(p, QRectF(7, 5, 22, 27), kInk);
        badge(p, kGreen, u'v');
        break;
    case 13: // transfer requests
        bed(p, QRectF(3, 6, 26, 16), kInk);
        badge(p, kAmber, u'?');
        break;
    case 14: // pending reservations
        p.setPen(QPen(kInk, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 7, 26, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(5, 7, 26, 7));
        p.setBrush(kInk);
        // Two rows of four squares, 6 apart, starting at x 8 and y 17; the last ends at (29, 26),
        // inside the frame.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(8 + c * 6, 17 + r * 6, 3, 3));
        break;
    default: break;
    }
    return QIcon(pm);
}

// Keys are matched exactly, case included; any key other than the two tested, even an empty one,
// gives the closed folder.
QIcon treeIcon(const QString& key)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("Patient")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(8, 5), 3, 3);
        p.drawRoundedRect(QRectF(3, 9, 10, 6), 3, 3);
        return QIcon(pm);
    }
    const QColor folder(0xe8, 0xb8, 0x40);
    p.setPen(QPen(folder.darker(140), 1));
    p.setBrush(folder);
    // With a pen one unit wide, edges at half coordinates fill whole pixels and stay sharp under
    // antialiasing.
    p.drawRect(QRectF(1.5, 3.5, 6, 3));
    if (key == QLatin1String("OpenFolder")) {
        p.drawRect(QRectF(1.5, 5.5, 12, 8));
        // The lighter front flap goes over the back drawn just before, which makes the folder look
        // open.
        p.setBrush(folder.lighter(120));
        p.drawPolygon(QPolygonF({QPointF(3.5, 8.5), QPointF(15, 8.5), QPointF(13, 13.5), QPointF(1.5, 13.5)}));
    } else {
        p.drawRect(QRectF(1.5, 5.5, 13, 8));
    }
    return QIcon(pm);
}

QIcon findIcon()
{
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    // No brush has been set, so the lens stays hollow.
    p.drawEllipse(QRectF(2, 2, 10, 10));
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(16, 16));
    return QIcon(pm);
}

} // namespace mainwindow
