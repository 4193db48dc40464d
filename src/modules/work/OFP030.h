#pragma once
// 작업 처리 현황: the work records of the work screen's last search on a
// landscape page, each followed by the materials it used in the right half
// of the page (their heading also when it used none).

#include "framework/TablePrintout.h"

class TfrmOFP030 : public TablePrintout {
public:
    TfrmOFP030();

    // The work records of a processing period (WORK_DATE_S, WORK_DATE_E) and
    // processing department by prefix (DEPT_CODE), with the request each
    // carries out: what the work screen lists and the printout prints.
    static QString Statement();

    // The header lines: the period and the processing department ("[code] name").
    void setHeader(const QString &period, const QString &department);

private:
    void buildMaterials();

    widgets::RecordSet m_materials;
};
