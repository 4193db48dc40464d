/*
 * Makes the document for the statement report window from OCP060. buildInputTotal turns the report
 * parameters into a period and two prefixes, and lets a TfrmOCP060 build the document.
 */
#include "modules/receiving/OCP090.h"

#include "modules/receiving/OCP060.h"
#include "modules/receiving/ReceivingReports.h"

TfrmOCP090::TfrmOCP090(QWidget *parent)
    : reports::ReportViewer(QString::fromUtf8(kReport), QStringLiteral("입고명세서(합계)"), parent)
{
    setObjectName(QStringLiteral("frmOCP090"));
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace reports {

Document buildInputTotal(db::Connection &conn, const QStringList &parameters)
{
    const auto [start, end] = receiving::ReportPeriod(parameters);
    TfrmOCP060 form;
    // Missing parameters come back empty from value(), and the prefixes are trimmed, so an absent
    // or blank supplier or warehouse matches all. The texts follow OCP060's condition lines in
    // order: period, supplier, warehouse.
    form.setConditions({start + QStringLiteral(" ~ ") + end, receiving::ValueOrAll(parameters.value(2)),
                        receiving::ValueOrAll(parameters.value(3))});
    return form.build(conn, TfrmOCP060::params(start, end, parameters.value(2).trimmed(), parameters.value(3).trimmed()));
}

} // namespace reports

#include "moc_OCP090.cpp"
