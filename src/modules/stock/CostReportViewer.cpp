#include "modules/stock/CostReportViewer.h"
#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/Controls.h"
#include "reports/Viewer.h"
#include "session/Database.h"
#include "session/Dialogs.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kFolder = QStringLiteral("report/구매자재관리/");
}

CostReportViewer::CostReportViewer(const QString &programId, Compile compile,
                                   const QVector<CostReportView> &views, QWidget *parent)
    : TfrmZZS010(programId, parent), m_compile(compile), m_views(views)
{
    setWindowTitle(programId);
    bbtSearch->setText(QStringLiteral("마감/조회(F3)"));
    bbtPrint->hide();
    bbtPreview->hide();

    medDate = new widgets::MaskEdit(panSearch);
    medDate->setObjectName(QStringLiteral("medDate"));
    medDate->setFixedWidth(90);
    medDate->setPlainText(lastClosedDay());
    kit::CheckDateWhenLeft(medDate);
    auto *label = new QLabel(QStringLiteral("조회일자 :"), panSearch);
    label->setBuddy(medDate);
    m_searchLayout->insertWidget(0, label);
    m_searchLayout->insertWidget(1, medDate);

    auto *layout = new QVBoxLayout(panMain);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const CostReportView &v : m_views) {
        auto *viewer = new reports::ReportViewer(kFolder + v.reportFile, QString(), panMain);
        viewer->setObjectName(v.objectName);
        layout->addWidget(viewer, 1);
        m_viewers.append(viewer);
    }
    FormCreate();
}

// The report is made of a closed day's costs: the latest one, yesterday at
// the most (today is never closed yet); yesterday when none is.
QString CostReportViewer::lastClosedDay()
{
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    try {
        const QString day = db::Query::scalar(dbsDB(), QStringLiteral(
            "SELECT MAX(CLOS_DATE) FROM OZ060MS WHERE CLOS_CHK = 'Y' AND CLOS_DATE <= :DAY"), {{QStringLiteral("DAY"), yesterday}});
        return day.isEmpty() ? yesterday : day;
    } catch (const std::exception &) {
        return yesterday;   // the search tells the user what is wrong with the connection
    }
}

QString CostReportViewer::argument(const QString &dateText, bool digitsOnly)
{
    const QString digits = QString(dateText).remove(QLatin1Char('/')).remove(QLatin1Char('-')).trimmed();
    const QDate day = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    QString value = dateText;
    if (day.isValid())
        value = digitsOnly ? digits : day.toString(QStringLiteral("yyyy-MM-dd"));
    return QStringLiteral("/rp [") + value + QLatin1Char(']');
}

bool CostReportViewer::bbtSearchClick()
{
    if (!TfrmZZS010::bbtSearchClick())
        return false;
    // An unfinished date is the user's to mend, not the procedure's to refuse in its own words.
    const QString date = medDate->dateText();
    if (date.isEmpty()) {
        ShowInfo(QStringLiteral("일자를 정확히 입력하여 주십시오."));
        medDate->setFocus();
        return false;
    }
    // The reports show what the table holds for the day even when compiling it failed.
    try {
        m_compile(dbsDB(), date);
    } catch (const ERefusal &refusal) {
        ShowInfo(QString::fromUtf8(refusal.what()));
    } catch (const std::exception &) {
    }
    medDate->setFocus();
    for (int i = 0; i < m_viewers.size(); ++i) {
        m_viewers[i]->setParameterText(argument(medDate->text(), m_views[i].digitsOnly));
        m_viewers[i]->open();
    }
    return true;
}

#include "moc_CostReportViewer.cpp"
