#pragma once
// 입고명세서(합계): the report window of the statement per document of a
// period ("input_total.mrd"), and that report: OCP060's statement for the
// parameters given.

#include "reports/Report.h"
#include "reports/Viewer.h"

namespace db { class Connection; }

class TfrmOCP090 : public reports::ReportViewer {
    Q_OBJECT
public:
    explicit TfrmOCP090(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/input_total.mrd";

    // "/rp [start][end][supplier][warehouse]"; the report opens when the window shows.
    void setArgument(const QString &text) { setParameterText(text); }
    QString argument() const { return parameterText(); }
};

namespace reports {

// Parameters: [start][end] (eight digits or 'YYYY-MM-DD'), [supplier][warehouse] (prefixes, empty: all).
Document buildInputTotal(db::Connection &conn, const QStringList &parameters);

} // namespace reports
