/*
 * Keeps three class combo boxes in step over one class table. reload fills the first box with the
 * level-1 classes. Each user choice in the first or second box refills the box after it from the
 * rows whose PARENT_CODE is the chosen code, then sets the remaining box back to "전체". Every
 * entry's data holds its class code, with an empty string for "전체", and code and deepestCode read
 * the choice back from that data. Refills run with the box's signals blocked, so only a user's
 * choice starts the cascade.
 */
#include "framework/ClassCombos.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace {

const char *const kLabels[] = {"유형 [대]", "[중]", "[소]"};

// Codes travel as the entries' data: the shown text is "code : name".
void fill(QComboBox *box, db::Query &q)
{
    // Blocked so that clearing and refilling the list emit no currentIndexChanged of their own.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QStringLiteral("전체"), QString());
    while (q.next())
        box->addItem(q.text(0) + QStringLiteral(" : ") + q.text(1), q.text(0));
    box->setCurrentIndex(0);
}

} // namespace

ClassCombos::ClassCombos(db::Connection &conn, const QString &table, QWidget *parent)
    : QObject(parent), m_conn(conn), m_table(table)
{
    for (int i = 0; i < 3; ++i) {
        auto *box = m_boxes[i] = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        box->setMinimumContentsLength(12);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->addItem(QStringLiteral("전체"), QString());
        // The third box has no box below it, so it gets no handler.
        if (i < 2)
            OnUserAction(box, &QComboBox::currentIndexChanged, this, [this, i] { fillBelow(i + 1); });
    }
}

int ClassCombos::placeIn(QBoxLayout *layout, int at, const QString &firstCaption)
{
    for (int i = 0; i < 3; ++i) {
        const QString caption = i == 0 && !firstCaption.isEmpty() ? firstCaption : QString::fromUtf8(kLabels[i]);
        auto *label = new QLabel(caption, m_boxes[i]->parentWidget());
        label->setBuddy(m_boxes[i]);
        layout->insertWidget(at++, label);
        layout->insertWidget(at++, m_boxes[i]);
    }
    return at;
}

void ClassCombos::reload()
{
    db::Query q(m_conn, QStringLiteral("SELECT DIVIDE_CODE, DIVIDE_NAME FROM %1 WHERE DIVIDE_LEVEL = 1 ORDER BY DIVIDE_CODE")
                            .arg(m_table));
    q.exec();
    fill(m_boxes[0], q);
    // With the first box at "전체", this empties the second and third boxes.
    fillBelow(1);
}

// `level` is the box whose choice changed (1 or 2): the box after it gets
// the classes below the choice, and every later box goes back to "전체".
void ClassCombos::fillBelow(int level)
{
    QComboBox *next = m_boxes[level];
    // code(level) reads the box at index level - 1, the one whose choice changed; "전체" gives an
    // empty parent and so an emptied next box.
    const QString parent = code(level);
    if (parent.isEmpty()) {
        const QSignalBlocker quiet(next);
        next->clear();
        next->addItem(QStringLiteral("전체"), QString());
    } else {
        db::Query q(m_conn, QStringLiteral("SELECT DIVIDE_CODE, DIVIDE_NAME FROM %1 WHERE PARENT_CODE = :PARENT_CODE "
                                           "ORDER BY DIVIDE_CODE").arg(m_table));
        q.bind(QStringLiteral("PARENT_CODE"), parent).exec();
        fill(next, q);
    }
    // A refill leaves the next box at "전체", so the recursion resets the box after it: fillBelow(1)
    // always ends with the third box at "전체".
    if (level < 2)
        fillBelow(level + 1);
}

QString ClassCombos::code(int level) const { return m_boxes[level - 1]->currentData().toString(); }

QString ClassCombos::deepestCode() const
{
    // E.g. first box "A", second "A01", third "전체": level 3 is empty, so "A01" is returned.
    for (int level = 3; level >= 1; --level) {
        if (!code(level).isEmpty())
            return code(level);
    }
    return {};
}

#include "moc_ClassCombos.cpp"
