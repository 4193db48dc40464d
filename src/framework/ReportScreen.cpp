#include "framework/ReportScreen.h"
#include "framework/Lookups.h"
#include "reports/Viewer.h"

#include <QVBoxLayout>

namespace {
// Where the report server keeps the files of this program.
const QString kFolder = QStringLiteral("report/구매자재관리/");
} // namespace

ReportScreen::ReportScreen(const QString &programId, ReportScreenSpec spec, QWidget *parent)
    : TfrmZZS010(programId, parent), m_spec(std::move(spec))
{
    setWindowTitle(m_spec.caption.isEmpty() ? programId : m_spec.caption);
    bbtPrint->hide();
    bbtPreview->hide();
    m_search.build(panSearch, m_searchLayout, 0, m_spec.search, QString());

    auto *layout = new QVBoxLayout(panMain);
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new reports::ReportViewer(kFolder + m_spec.reportFile, QString(), panMain);
    m_viewer->setObjectName(QStringLiteral("Rdviewer401"));
    layout->addWidget(m_viewer, 1);
    FormCreate();
    HookFieldControls(panSearch, this, hook::Fields);
}

QString ReportScreen::parameterText() const
{
    QString text = QStringLiteral("/rp ");
    for (const QString &field : m_spec.parameterFields)
        text += QLatin1Char('[') + m_search.text(field) + QLatin1Char(']');
    return text;
}

bool ReportScreen::bbtSearchClick()
{
    if (!TfrmZZS010::bbtSearchClick())
        return false;
    m_viewer->setParameterText(parameterText());
    m_viewer->open();
    return true;
}

void ReportScreen::InstallLookups(const QList<Lookup> &lookups)
{
    if (!m_lookups)
        m_lookups = new Lookups(this, [] { return true; });
    for (const Lookup &lookup : lookups)
        m_lookups->install(lookup);
}

TPopupBtn *ReportScreen::PopupBtn(const QString &objectName) const
{
    return m_lookups ? m_lookups->button(objectName) : nullptr;
}

bool ReportScreen::eventFilter(QObject *watched, QEvent *event) { return m_fieldEvents.filter(watched, event); }

void ReportScreen::glOnEnterEvent(QWidget *control)
{
    SetFocusColor(control, Qt::yellow);
    if (m_lookups)
        m_lookups->entered(control);
}

void ReportScreen::glOnExitEvent(QWidget *control)
{
    SetFocusColor(control, palette().color(QPalette::Base));
    if (m_lookups)
        m_lookups->left(control);
}

bool ReportScreen::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    if (m_lookups && m_lookups->keyDown(control, event))
        return true;
    MoveFocusByKey(this, control, event);
    return false;
}

#include "moc_ReportScreen.cpp"
