#pragma once
// 자재수불현황: the report window showing the material ledger of the report
// catalogue ("pr_report1_1.mrd") for the parameter text its caller sets.

#include "reports/Viewer.h"

class TfrmOPP050 : public reports::ReportViewer {
    Q_OBJECT
public:
    explicit TfrmOPP050(QWidget *parent = nullptr);

    static constexpr const char *kReport = "report/구매자재관리/pr_report1_1.mrd";
};
