/*
 * Builds the 자재수불현황 report window on the catalogue report kReport, named frmOPP050 and deleted
 * when closed.
 */
#include "modules/materials/OPP050.h"

TfrmOPP050::TfrmOPP050(QWidget *parent)
    : reports::ReportViewer(QString::fromUtf8(kReport), QStringLiteral("자재수불현황"), parent)
{
    setObjectName(QStringLiteral("frmOPP050"));
    setAttribute(Qt::WA_DeleteOnClose);
}

#include "moc_OPP050.cpp"
