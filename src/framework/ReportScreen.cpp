#include "framework/ReportScreen.h"

#include "reports/Viewer.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

ReportScreen::ReportScreen(const QString &programId, const ReportScreenSpec &spec, QWidget *parent)
    : TfrmZOI010(programId, parent), m_parameterFields(spec.parameterFields)
{
    setWindowTitle(spec.caption);
    m_search.build(panSearch, m_searchLayout, 0, spec.search, GetSystemDate());
    // Part of the screen, not a window of its own; shown by the first search.
    m_viewer = new reports::ReportViewer(spec.reportFile, QString(), panDisplay);
    m_viewer->setObjectName(QStringLiteral("Rdviewer401"));
    m_viewer->setWindowFlags(Qt::Widget);
    m_viewer->hide();
    static_cast<QVBoxLayout *>(panDisplay->layout())->addWidget(m_viewer, 1);
    // The viewer is the whole work area: no list, no entry, no printing of the screen's own.
    for (QWidget *w : std::initializer_list<QWidget *>{panMaster, panRecordCount, panInput, bbtAdd, bbtEdit, bbtDelete,
                                                       bbtSave, bbtCancel, sbtFirst, sbtPrior, sbtNext, sbtLast})
        w->hide();
    FormCreate();
}

QString ReportScreen::fieldText(const QString &objectName) const
{
    const auto *edit = qobject_cast<QLineEdit *>(m_search.field(objectName));
    return edit ? edit->text().trimmed() : m_search.text(objectName);
}

QString ReportScreen::reportArgument() const
{
    QString text = QStringLiteral("/rp ");
    for (const QString &field : m_parameterFields)
        text += QLatin1Char('[') + fieldText(field) + QLatin1Char(']');
    return text;
}

void ReportScreen::glSelect()
{
    // A viewer on the screen opens the report at once; a hidden one when it shows.
    m_viewer->setParameterText(reportArgument());
    m_viewer->show();
}

#include "moc_ReportScreen.cpp"
