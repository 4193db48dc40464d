#pragma once
// 계약단가: the report window showing the contract prices of the report
// catalogue ("danga.mrd") for the argument text its caller sets.

#include "reports/Viewer.h"

class TfrmOXP030 : public reports::ReportViewer {
    Q_OBJECT
public:
    explicit TfrmOXP030(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/danga.mrd";

    // "/rp [item code][supplier code][registered from][registered to]"; the report opens when the window shows.
    void setArgument(const QString &text) { setParameterText(text); }
    QString argument() const { return parameterText(); }
};

namespace db { class Connection; }
namespace reports {
struct Document;
// "danga.mrd": the confirmed prices registered in a period whose item and
// supplier start with the given codes (empty: all); dates as 'YYYYMMDD' or 'YYYY-MM-DD'.
Document buildContractPrices(db::Connection &conn, const QStringList &parameters);
} // namespace reports
