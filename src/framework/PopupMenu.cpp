#include "framework/PopupMenu.h"
#include "framework/ErrorDisplay.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

namespace {

// Below the current row of a list, else at the middle of the widget.
QPoint KeyboardPoint(QWidget *target)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(target); view && view->currentIndex().isValid()) {
        const QRect cell = view->visualRect(view->currentIndex());
        if (view->viewport()->rect().intersects(cell))
            return view->viewport()->mapToGlobal(cell.bottomLeft());
    }
    return target->mapToGlobal(target->rect().center());
}

} // namespace

QMenu *AttachPopupMenu(QWidget *target, const QString &objectName, const QList<MenuEntry> &entries)
{
    auto *menu = new QMenu(target);
    menu->setObjectName(objectName);
    for (const MenuEntry &entry : entries) {
        QAction *action = menu->addAction(entry.caption);
        action->setObjectName(entry.objectName);
        OnUserAction(action, &QAction::triggered, target, entry.run);
    }
    // A scroll area reports the click in its viewport's coordinates.
    QWidget *clicked = target;
    if (auto *view = qobject_cast<QAbstractItemView *>(target))
        clicked = view->viewport();
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(target, &QWidget::customContextMenuRequested, menu, [menu, target, clicked](const QPoint &at) {
        if (target->isEnabled())
            menu->popup(clicked->mapToGlobal(at));
    });
    // The menu key comes as a context menu request; Shift+F10 is the other key users know.
    auto *keyboard = new QAction(target);
    keyboard->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    keyboard->setShortcutContext(Qt::WidgetShortcut);
    target->addAction(keyboard);
    QObject::connect(keyboard, &QAction::triggered, menu, [menu, target] {
        if (target->isEnabled())
            menu->popup(KeyboardPoint(target));
    });
    return menu;
}
