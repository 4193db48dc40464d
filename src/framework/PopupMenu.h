#pragma once
// A pop-up menu of a list (or any other widget): the right mouse button, the
// menu key or Shift+F10 open it at the current row, and each entry runs as a
// user action under the standard error display. A disabled widget opens no
// menu, so a list locked while a document is edited offers none.
//
//   AttachPopupMenu(rgdOH010MS, "PopupMenu1", {{"N4", "복사해서 새로만들기", [this] { N4Click(); }}});

#include <QList>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

struct MenuEntry {
    QString objectName;        // e.g. "N4"
    QString caption;
    std::function<void()> run;
};

// The menu belongs to `target`; its actions carry the entries' object names.
// A target that has a menu already (the framework's "변경 이력" of a document
// list) keeps that one: the entries go first in it and it takes the name.
QMenu *AttachPopupMenu(QWidget *target, const QString &objectName, const QList<MenuEntry> &entries);
// The menu AttachPopupMenu gave `target`; null when it has none.
QMenu *PopupMenuOf(const QWidget *target);
