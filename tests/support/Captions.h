#pragma once
// Captions a user cannot read in full: a button narrower than its caption
// needs, a column title wider than its column, a one-line label cut by its
// own width. Each is named "PROGRAM object "text"".

#include "widgets/GridBase.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

inline QStringList CutCaptions(QWidget *screen, const QString &id)
{
    QStringList cut;
    for (QPushButton *b : screen->findChildren<QPushButton *>()) {
        if (b->isVisible() && !b->text().isEmpty() && b->width() < b->sizeHint().width())
            cut << QStringLiteral("%1 %2 \"%3\"").arg(id, b->objectName(), b->text());
    }
    for (QLabel *l : screen->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || l->text().contains(u'<') || l->text().contains(u'\n'))
            continue;
        const int room = l->contentsRect().width() - 2 * l->margin() - 2 * l->indent() * (l->indent() > 0);
        if (room < l->fontMetrics().horizontalAdvance(l->text()) && l->width() < l->sizeHint().width())
            cut << QStringLiteral("%1 %2 \"%3\"").arg(id, l->objectName(), l->text());
    }
    for (widgets::GridBase *grid : screen->findChildren<widgets::GridBase *>()) {
        if (!grid->isVisible())
            continue;
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid->horizontalHeader());
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            for (const QString &line : grid->column(c).title.split(u'\n'))
                if (grid->columnWidth(c) < metrics.horizontalAdvance(line) + margins)
                    cut << QStringLiteral("%1 %2 \"%3\"").arg(id, grid->objectName(), line);
        }
    }
    return cut;
}
