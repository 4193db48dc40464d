/*
 * A cost report viewer that compiles by outlet with compileDailyCostsByOutlet and shows
 * DailyFBReport.mrd in Rdviewer401.
 */
#include "modules/stock/OES090.h"
#include "db/ProcedureCalls.h"

TfrmOES090::TfrmOES090(QWidget *parent)
    : CostReportViewer(QStringLiteral("OES090"), &db::call::compileDailyCostsByOutlet,
                       {{QStringLiteral("Rdviewer401"), QStringLiteral("DailyFBReport.mrd")}}, parent)
{
    setObjectName(QStringLiteral("frmOES090"));
}

#include "moc_OES090.cpp"
