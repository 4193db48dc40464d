/*
 * Keeps each screen's layout in an INI settings file. KeepLayout attaches a LayoutKeeper owned by
 * the screen; its event filter restores on the first Show and saves on every later Hide. The file
 * path lives in one function-static string set by SetLayoutFile, and while it is empty nothing is
 * read or written. Settings are grouped by employee number and screen key, then by list name:
 * window geometry, column widths as name=width entries, and one sort column with A or D. The
 * keeper also adds two reset actions to each list's context menu.
 */
#include "framework/ScreenLayout.h"
#include "session/Session.h"
#include "widgets/GridBase.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace {

QString &layoutFile()
{
    // Shared by every keeper and created on first use; it starts empty.
    static QString file;
    return file;
}

// A list of the screen and the name its layout is kept under: its object
// name, numbered from the second list of the same name on.
struct KeptList {
    // QPointer, so save and the resets skip a list destroyed before the screen is hidden.
    QPointer<widgets::GridBase> grid;
    QString name;
};

// Whether `grid` belongs to `screen` itself, not to a window (a dialog)
// that the screen owns.
bool ownedBy(const QWidget *grid, const QWidget *screen)
{
    // Walks the parents from the grid up to the screen. Any window met on the way, such as a
    // dialog, means the grid is not the screen's own.
    for (const QWidget *w = grid; w && w != screen; w = w->parentWidget()) {
        if (w->isWindow())
            return false;
    }
    return true;
}

QStringList widthsText(const QMap<QString, int> &widths)
{
    QStringList entries;
    // QMap iterates in key order, so the stored list is sorted by column name: {NAME:120, CODE:80}
    // gives ["CODE=80", "NAME=120"].
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        entries.append(it.key() + QLatin1Char('=') + QString::number(it.value()));
    return entries;
}

QMap<QString, int> widthsOf(const QStringList &entries)
{
    QMap<QString, int> widths;
    for (const QString &entry : entries) {
        // lastIndexOf keeps an '=' that is part of the name. at > 0 rejects entries without '='
        // (-1) or with an empty name (0). "CODE=80" gives CODE 80, while "=80", "CODE=x" and
        // "CODE=0" are dropped.
        const qsizetype at = entry.lastIndexOf(QLatin1Char('='));
        bool ok = false;
        const int width = entry.mid(at + 1).toInt(&ok);
        if (at > 0 && ok && width > 0)
            widths.insert(entry.left(at), width);
    }
    return widths;
}

bool sortable(const widgets::GridBase *grid, int col)
{
    // An unknown column arrives as -1 and is never sortable; the range check comes before the
    // column lookup.
    return col >= 0 && grid->column(col).options.testFlag(widgets::col::Sortable);
}

// Restores a screen's layout when it is first shown and writes it back
// whenever it is hidden; offers the resets on its lists.
class LayoutKeeper final : public QObject {
public:
    LayoutKeeper(QWidget *screen, const QString &key) : QObject(screen), m_screen(screen), m_key(key)
    {
        screen->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_kept makes restore happen once, and save only happens after a restore that found a
        // file and a key. Returning false lets the screen handle the events as usual.
        if (watched == m_screen && event->type() == QEvent::Show && !m_kept)
            restore();
        else if (watched == m_screen && event->type() == QEvent::Hide && m_kept)
            save();
        return false;
    }

private:
    QString group() const
    {
        // An empty employee number becomes "-", so a screen keyed OHS030 is grouped under
        // "-/OHS030".
        return (gEmpNo.isEmpty() ? QStringLiteral("-") : gEmpNo) + QLatin1Char('/') + m_key;
    }

    void restore()
    {
        m_file = LayoutFile();
        if (m_key.isEmpty())
            m_key = m_screen->objectName().startsWith(QLatin1String("frm")) ? m_screen->objectName().mid(3)
                                                                             : m_screen->objectName();
        if (m_file.isEmpty() || m_key.isEmpty())
            return;
        // Set only after file and key exist. The early return leaves it false, so a later Show
        // tries again.
        m_kept = true;
        QSettings settings(m_file, QSettings::IniFormat);
        settings.beginGroup(group());
        if (m_screen->isWindow()) {
            // Taken before the kept geometry is applied, for resetScreen to return to.
            m_firstGeometry = m_screen->saveGeometry();
            const QByteArray kept = settings.value(QStringLiteral("window")).toByteArray();
            if (!kept.isEmpty())
                m_screen->restoreGeometry(kept);
        }
        QHash<QString, int> seen;
        for (widgets::GridBase *grid : m_screen->findChildren<widgets::GridBase *>()) {
            if (!ownedBy(grid, m_screen))
                continue;
            const QString base = grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName();
            // Counts per base name in the order findChildren returns: the first "grid" stays
            // "grid" and the second becomes "grid#2".
            const int repeat = seen[base]++;
            const QString name = repeat == 0 ? base : base + QStringLiteral("#%1").arg(repeat + 1);
            m_lists.append({grid, name});
            const QMap<QString, int> widths = widthsOf(settings.value(name + QStringLiteral("/widths")).toStringList());
            if (!widths.isEmpty())
                grid->setUserWidths(widths);
            const QStringList sort = settings.value(name + QStringLiteral("/sort")).toStringList();
            // The entry must be exactly [column key, direction]. Any other shape, or an unknown
            // key, gives -1 and no sort.
            const int col = sort.size() == 2 ? grid->columnOfKey(sort.at(0)) : -1;
            if (sortable(grid, col))
                grid->sortColumn(col, sort.at(1) == QLatin1String("D") ? Qt::DescendingOrder : Qt::AscendingOrder);
            offerResets(grid);
        }
    }

    void save() const
    {
        QSettings settings(m_file, QSettings::IniFormat);
        settings.beginGroup(group());
        if (m_screen->isWindow())
            settings.setValue(QStringLiteral("window"), m_screen->saveGeometry());
        for (const KeptList &list : m_lists) {
            if (!list.grid)
                continue;
            const QString widthsKey = list.name + QStringLiteral("/widths");
            const QMap<QString, int> widths = list.grid->userWidths();
            if (widths.isEmpty())
                settings.remove(widthsKey);
            else
                settings.setValue(widthsKey, widthsText(widths));
            const QString sortKey = list.name + QStringLiteral("/sort");
            // Removed first, so a list with no sort mark leaves no stale entry. Only the first
            // marked sortable column is written.
            settings.remove(sortKey);
            for (int col = 0; col < list.grid->columnCount(); ++col) {
                const widgets::SortMark mark = list.grid->sortMark(col);
                if (mark != widgets::SortMark::None && sortable(list.grid, col)) {
                    settings.setValue(sortKey, QStringList{list.grid->columnKey(col),
                                                           mark == widgets::SortMark::Descending ? QStringLiteral("D")
                                                                                                 : QStringLiteral("A")});
                    break;
                }
            }
        }
    }

    // The list's context menu, from a click on its rows or titles or from
    // the menu key. A list that has a menu of its own keeps it; one of the
    // pop-up menus the screens attach (framework/PopupMenu.h) takes the
    // resets below its own entries.
    void offerResets(widgets::GridBase *grid)
    {
        // A menu that already holds the list reset is not given a second set.
        if (auto *attached = grid->property("popupMenu").value<QMenu *>()) {
            if (!attached->findChild<QAction *>(QStringLiteral("mnuResetList")))
                addResets(attached, grid);
            return;
        }
        // A grid whose policy was changed from the default keeps its own handling.
        if (grid->contextMenuPolicy() != Qt::DefaultContextMenu)
            return;
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint &pos) { popUpResets(grid, grid->viewport()->mapToGlobal(pos)); });
        QHeaderView *titles = grid->horizontalHeader();
        titles->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(titles, &QWidget::customContextMenuRequested, this,
                [this, grid, titles](const QPoint &pos) { popUpResets(grid, titles->mapToGlobal(pos)); });
    }

    void popUpResets(widgets::GridBase *grid, const QPoint &at)
    {
        // Parented to the grid and deleted on close, so repeated right-clicks do not pile up
        // menus.
        auto *menu = new QMenu(grid);
        menu->setObjectName(QStringLiteral("mnuLayout"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        addResets(menu, grid);
        menu->popup(at);
    }

    void addResets(QMenu *menu, widgets::GridBase *grid)
    {
        // The separator goes in only when the menu already has entries of its own.
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        QAction *list = menu->addAction(kResetListLayout);
        list->setObjectName(QStringLiteral("mnuResetList"));
        QAction *screen = menu->addAction(kResetScreenLayout);
        screen->setObjectName(QStringLiteral("mnuResetScreen"));
        // If the grid is destroyed before the action fires, the reset is skipped but the remaining
        // lists are still saved.
        QPointer<widgets::GridBase> target(grid);
        connect(list, &QAction::triggered, this, [this, target] {
            if (target)
                resetList(target);
            // Written at once rather than waiting for the next Hide.
            save();
        });
        connect(screen, &QAction::triggered, this, [this] { resetScreen(); });
    }

    static void resetList(widgets::GridBase *grid)
    {
        grid->setUserWidths({});
        grid->clearSortMarks();
    }

    void resetScreen()
    {
        for (const KeptList &list : std::as_const(m_lists)) {
            if (list.grid)
                resetList(list.grid);
        }
        // m_firstGeometry is empty when the screen was not a window at restore, and then the
        // geometry is left as it is.
        if (m_screen->isWindow() && !m_firstGeometry.isEmpty())
            m_screen->restoreGeometry(m_firstGeometry);
        save();
    }

    QWidget *m_screen;
    QString m_key;
    QString m_file;
    // True once restore found a file and key; it gates both restore and save.
    bool m_kept = false;
    QByteArray m_firstGeometry;     // before the kept one: where "화면 배치 초기화" goes back to
    QVector<KeptList> m_lists;
};

} // namespace

void SetLayoutFile(const QString &path) { layoutFile() = path; }

QString LayoutFile() { return layoutFile(); }

QString DefaultLayoutFile()
{
    // A project id of ABC gives …/abc/layouts.ini in the generic configuration location.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(ProjectId().toLower() + QStringLiteral("/layouts.ini"));
}

// Not deleted here: the screen is the keeper's QObject parent and destroys it with itself.
void KeepLayout(QWidget *screen, const QString &screenKey) { new LayoutKeeper(screen, screenKey); }
