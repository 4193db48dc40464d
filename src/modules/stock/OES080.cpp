/*
 * A cost report viewer that compiles with compileDailyCosts and shows DAILYFB.mrd in Rdviewer401
 * and FNB_Index.mrd, flagged true, in Rdviewer402.
 */
#include "modules/stock/OES080.h"
#include "db/ProcedureCalls.h"

TfrmOES080::TfrmOES080(QWidget *parent)
    : CostReportViewer(QStringLiteral("OES080"), &db::call::compileDailyCosts,
                       {{QStringLiteral("Rdviewer401"), QStringLiteral("DAILYFB.mrd")},
                        {QStringLiteral("Rdviewer402"), QStringLiteral("FNB_Index.mrd"), true}},
                       parent)
{
    setObjectName(QStringLiteral("frmOES080"));
}

#include "moc_OES080.cpp"
