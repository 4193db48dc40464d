#pragma once
// A chart window worked as a user works it.

#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

// Clicks the legend entry of a line on its name, in a chart shown in its window.
inline void clickLegendEntry(QChartView *view, const QString &name)
{
    for (QGraphicsItem *item : view->scene()->items()) {
        const auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (!text || text->toPlainText() != name)
            continue;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(item->sceneBoundingRect().center()));
        return;
    }
    QTest::qFail(qPrintable(QStringLiteral("no legend entry ") + name), __FILE__, __LINE__);
}
