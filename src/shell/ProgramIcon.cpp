/*
 * Paints the program icon with QPainter into a transparent ARGB image, using coordinates on a
 * 64-unit grid that are scaled to the requested size. ProgramIcon collects several sizes of that
 * drawing into one QIcon.
 */
#include "shell/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

QImage DrawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64 × 64 grid.
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient teal(0, 2, 0, 62);
    teal.setColorAt(0, QColor(0x2f, 0x8f, 0x83));
    teal.setColorAt(1, QColor(0x1d, 0x5c, 0x63));
    p.setPen(Qt::NoPen);
    p.setBrush(teal);
    // At size 16 the scale is 0.25, so this 60-unit square becomes 15 pixels with half a pixel of
    // margin on each side.
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // The parcel, seen from above a corner.
    const QPointF back(32, 11), left(12, 21), right(52, 21), front(32, 31);
    const QPointF leftFoot(12, 43), rightFoot(52, 43), frontFoot(32, 53);
    p.setBrush(QColor(0xf6, 0xd9, 0xa6));
    // The lid comes first, then the left and right sides in darker fills; the two sides share the
    // edge from front to frontFoot.
    p.drawPolygon(QPolygonF({back, right, front, left}));
    p.setBrush(QColor(0xe8, 0xb5, 0x6c));
    p.drawPolygon(QPolygonF({left, front, frontFoot, leftFoot}));
    p.setBrush(QColor(0xcf, 0x95, 0x48));
    p.drawPolygon(QPolygonF({front, right, rightFoot, frontFoot}));
    // The tape across the lid and down the front.
    p.setPen(QPen(QColor(0xb0, 0x74, 0x2c), 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(22, 16), QPointF(42, 26));
    p.drawLine(QPointF(42, 26), QPointF(42, 48));

    // The tick.
    p.setPen(QPen(QColor(0x1d, 0x5c, 0x63), 2));
    p.setBrush(Qt::white);
    // The white disc is painted after the parcel, so it covers the parcel's lower right corner.
    p.drawEllipse(QPointF(47, 47), 11, 11);
    QPainterPath tick;
    tick.moveTo(41.5, 47.5);
    tick.lineTo(45.5, 51.5);
    tick.lineTo(52.5, 42.5);
    p.setPen(QPen(QColor(0x2a, 0x9d, 0x4f), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is painted on its own rather than scaled from one image.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
    return icon;
}
