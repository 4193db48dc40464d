#pragma once
// 공사 및 수선 결의서: the report window showing the works-and-repairs resolution of a request from the
// report catalogue ("Cont_Acts.mrd") for the request number its caller sets.

#include "reports/Viewer.h"

class TfrmOAP040 : public reports::ReportViewer {
    Q_OBJECT
public:
    explicit TfrmOAP040(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/Cont_Acts.mrd";

    // The report opens for "/rp [request number]" when the window shows.
    void setRequest(const QString &purcNo);
};
