/*
 * Draws a rounded frame in the highlight colour around the focused button or item view. One
 * frameless widget is made a sibling of the focused widget and sized kWidth pixels larger on every
 * side. An event filter on the target places it again when the target moves, resizes, shows or
 * hides. The application's focusChanged signal drives it, and InstallFocusRing makes that
 * connection only once.
 */
#include "widgets/FocusRing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace widgets {

namespace {

constexpr int kWidth = 2;

class FocusRing : public QWidget {
public:
    FocusRing() : QWidget(nullptr)
    {
        setObjectName(QStringLiteral("focusRing"));
        // Mouse events pass through to what lies beneath, and the ring never takes focus itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void follow(QWidget *target)
    {
        // The filter is removed from the old target before a new one is followed.
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = target;
        // A target without a parent widget, such as a top-level window, has no parent to hold a
        // sibling, so the ring hides.
        if (!target || !target->parentWidget()) {
            hide();
            return;
        }
        // As a sibling of the target it shares the target's coordinates, so the target's geometry
        // can be used directly.
        setParent(target->parentWidget());
        target->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                place();
                break;
            default:
                break;
            }
        }
        // Returns false so the target still gets its own events.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Highlight), kWidth));
        // Inset by half the pen width so the 2-pixel stroke lies wholly inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0), 3, 3);
    }

private:
    void place()
    {
        if (!m_target || !m_target->isVisible()) {
            hide();
            return;
        }
        setGeometry(m_target->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
        show();
        // raise keeps it above siblings that would otherwise cover it.
        raise();
    }

    QPointer<QWidget> m_target;
};

// Only buttons and item views get the ring; any other focused widget, or none, hides it.
bool ringed(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

} // namespace

void InstallFocusRing(QApplication *app)
{
    // The ring is created on the first focus change and created again if it was deleted along with
    // a parent window, since the QPointer turns null then.
    static QPointer<FocusRing> ring;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget *, QWidget *now) {
        if (!ring)
            ring = new FocusRing;
        ring->follow(ringed(now) ? now : nullptr);
    });
}

} // namespace widgets
