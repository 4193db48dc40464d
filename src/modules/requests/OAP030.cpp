/*
 * Opens the purchase resolution report in a window deleted on close, with the trimmed request
 * number as its only parameter.
 */
#include "modules/requests/OAP030.h"
#include "reports/Parameters.h"

TfrmOAP030::TfrmOAP030(QWidget *parent) : reports::ReportViewer(QString::fromUtf8(kReport), QString(), parent)
{
    setObjectName(QStringLiteral("frmOAP030"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmOAP030::setRequest(const QString &purcNo) { setParameterText(reports::reportParameterText({purcNo.trimmed()})); }

#include "moc_OAP030.cpp"
