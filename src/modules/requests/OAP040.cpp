/*
 * Opens the works-and-repairs resolution report in a window deleted on close, with the trimmed
 * request number as its only parameter.
 */
#include "modules/requests/OAP040.h"
#include "reports/Parameters.h"

TfrmOAP040::TfrmOAP040(QWidget *parent) : reports::ReportViewer(QString::fromUtf8(kReport), QString(), parent)
{
    setObjectName(QStringLiteral("frmOAP040"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmOAP040::setRequest(const QString &purcNo) { setParameterText(reports::reportParameterText({purcNo.trimmed()})); }

#include "moc_OAP040.cpp"
