/*
 * Attaches a context menu to a widget and keeps it in the widget's "popupMenu" dynamic property,
 * so a second call finds and extends it instead of making another. Each entry becomes a QAction
 * whose trigger runs through OnUserAction. A right-click request and a Shift+F10 shortcut both pop
 * the menu up; the shortcut places it at the current row through KeyboardPoint. Both handlers do
 * nothing while the target is disabled.
 */
#include "framework/PopupMenu.h"
#include "framework/ErrorDisplay.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

namespace {

// Below the current row of a list, else at the middle of the widget.
QPoint KeyboardPoint(QWidget *target)
{
    // The row position is used only when the current cell is at least partly inside the viewport;
    // a cell scrolled out of view falls back to the widget's centre.
    if (auto *view = qobject_cast<QAbstractItemView *>(target); view && view->currentIndex().isValid()) {
        const QRect cell = view->visualRect(view->currentIndex());
        if (view->viewport()->rect().intersects(cell))
            return view->viewport()->mapToGlobal(cell.bottomLeft());
    }
    return target->mapToGlobal(target->rect().center());
}

} // namespace

// When the property was never set, the QVariant yields a null pointer.
QMenu *PopupMenuOf(const QWidget *target) { return target->property("popupMenu").value<QMenu *>(); }

QMenu *AttachPopupMenu(QWidget *target, const QString &objectName, const QList<MenuEntry> &entries)
{
    QMenu *attached = PopupMenuOf(target);
    auto *menu = attached ? attached : new QMenu(target);
    menu->setObjectName(objectName);
    // On an existing menu the new entries go in front of its first action, in the given order; on
    // a new menu `before` is null, so insertAction appends.
    QAction *before = attached && !menu->actions().isEmpty() ? menu->actions().first() : nullptr;
    for (const MenuEntry &entry : entries) {
        auto *action = new QAction(entry.caption, menu);
        menu->insertAction(before, action);
        action->setObjectName(entry.objectName);
        OnUserAction(action, &QAction::triggered, target, entry.run);
    }
    // An existing menu already has its property, mouse handler and shortcut, so returning here
    // keeps a second call from connecting a second popup handler.
    if (attached)
        return menu;
    target->setProperty("popupMenu", QVariant::fromValue(menu));
    // A scroll area reports the click in its viewport's coordinates.
    QWidget *clicked = target;
    if (auto *view = qobject_cast<QAbstractItemView *>(target))
        clicked = view->viewport();
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends when the menu is destroyed.
    QObject::connect(target, &QWidget::customContextMenuRequested, menu, [menu, target, clicked](const QPoint &at) {
        if (target->isEnabled())
            menu->popup(clicked->mapToGlobal(at));
    });
    // The menu key comes as a context menu request; Shift+F10 is the other key users know.
    auto *keyboard = new QAction(target);
    keyboard->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    // WidgetShortcut fires only while the target itself has focus.
    keyboard->setShortcutContext(Qt::WidgetShortcut);
    target->addAction(keyboard);
    QObject::connect(keyboard, &QAction::triggered, menu, [menu, target] {
        if (target->isEnabled())
            menu->popup(KeyboardPoint(target));
    });
    return menu;
}
