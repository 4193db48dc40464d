/*
 * Builds a report by file name and parameter text and shows either its pages or a message in their
 * place. A stacked widget holds the preview pane and a message label, and open() decides which is
 * current. Changing the file or the parameters marks the window stale. Showing a stale window
 * opens it, and changing the parameters of a visible window opens it at once.
 */
#include "reports/Viewer.h"

#include "reports/Catalogue.h"
#include "reports/Parameters.h"
#include "reports/Preview.h"
#include "session/Database.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace reports {

ReportViewer::ReportViewer(const QString &reportFile, const QString &caption, QWidget *parent)
    : QWidget(parent, Qt::Window), m_file(reportFile)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(caption.isEmpty() ? reportFile : caption);
    m_pane = new PreviewPane(this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_pane);
    m_stack->addWidget(m_message);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Without a parent the primary screen is used, and with no screen at all a 1024×768 room is
    // assumed; a 1920×1080 room gives min(1536, 1100) = 1100 wide and 972 high.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(qMin(room.width() * 4 / 5, 1100), room.height() * 9 / 10);
}

void ReportViewer::setReportFile(const QString &file)
{
    m_file = file;
    m_stale = true;
}

void ReportViewer::setParameterText(const QString &text)
{
    m_parameters = text;
    m_stale = true;
    if (isVisible())    // a window kept open shows the new report at once
        open();
}

// Pages count only while the pane is current; a message replaces them.
bool ReportViewer::hasPages() const { return m_stack->currentWidget() == m_pane && !m_pane->document().isEmpty(); }

QString ReportViewer::message() const { return m_stack->currentWidget() == m_message ? m_message->text() : QString(); }

void ReportViewer::showMessage(const QString &text)
{
    // The pane is emptied so it no longer holds the previous report while the message shows.
    m_pane->setDocument(Document());
    m_message->setText(text);
    m_stack->setCurrentWidget(m_message);
}

bool ReportViewer::open()
{
    // Cleared before any failure, so showing the window again does not retry until a new file or
    // parameter text marks it stale.
    m_stale = false;
    const ReportBuilder build = findReport(m_file);
    if (!build) {
        showMessage(QStringLiteral("보고서 파일(%1)을 찾을 수 없습니다.").arg(m_file));
        return false;
    }
    // A connection given through setConnection skips the check of the program's connection.
    if (!m_conn && !HasProgramConnection()) {
        showMessage(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
        return false;
    }
    Document doc;
    try {
        db::Connection &conn = m_conn ? *m_conn : dbsDB();
        // Any std::exception from building becomes a message carrying its text, and the window
        // shows no pages.
        doc = build(conn, parseReportParameters(m_parameters));
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("보고서(%1)를 만들 수 없습니다.\n\n%2").arg(m_file, QString::fromUtf8(e.what())));
        return false;
    }
    if (doc.isEmpty()) {
        showMessage(QStringLiteral("출력할 자료가 없습니다."));
        return false;
    }
    // A report without a title of its own takes the window's, which is the caption or else the
    // file name.
    if (!windowTitle().isEmpty() && doc.title.isEmpty())
        doc.title = windowTitle();
    const QString base = m_file.section(u'/', -1);
    // Base name for saved files: the last path part without its last extension, so "a/b/list.rpt"
    // gives "list", and a name without a dot is kept whole.
    m_pane->setFileBaseName(base.left(base.lastIndexOf(u'.') >= 0 ? base.lastIndexOf(u'.') : base.size()));
    m_pane->setDocument(doc);
    m_stack->setCurrentWidget(m_pane);
    return true;
}

void ReportViewer::keyPressEvent(QKeyEvent *event)
{
    // Escape closes only a top-level viewer; an embedded one passes the key to QWidget.
    if (event->key() == Qt::Key_Escape && isWindow()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        open();
}

ReportViewer *openReportWindow(const QString &reportFile, const QString &parameterText, const QString &caption,
                               QWidget *parent)
{
    // The constructor leaves the viewer stale and setParameterText does not open it while hidden,
    // so the report is built once, by showEvent during show().
    auto *viewer = new ReportViewer(reportFile, caption, parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setParameterText(parameterText);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

} // namespace reports

#include "moc_Viewer.cpp"
