#pragma once
// 결   의   서: the report window showing the purchase resolution of a request from the
// report catalogue ("Acts.mrd") for the request number its caller sets.

#include "reports/Viewer.h"

class TfrmOAP030 : public reports::ReportViewer {
    Q_OBJECT
public:
    explicit TfrmOAP030(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/Acts.mrd";

    // The report opens for "/rp [request number]" when the window shows.
    void setRequest(const QString &purcNo);
};
