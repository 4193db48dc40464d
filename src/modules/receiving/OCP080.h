#pragma once
// 집계자료(식자재): the report window of the food materials inspected in a
// period per warehouse and supplier ("store_list.mrd"), and that report.

#include "reports/Report.h"
#include "reports/Viewer.h"

namespace db { class Connection; }

class TfrmOCP080 : public reports::ReportViewer {
    Q_OBJECT
public:
    explicit TfrmOCP080(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/store_list.mrd";

    // "/rp [start][end][supplier][item][warehouse]"; the report opens when the window shows.
    void setArgument(const QString &text) { setParameterText(text); }
    QString argument() const { return parameterText(); }
};

namespace reports {

// Parameters: [start][end] (eight digits or 'YYYY-MM-DD'), [supplier][item][warehouse] (prefixes, empty: all).
Document buildStoreList(db::Connection &conn, const QStringList &parameters);

} // namespace reports
