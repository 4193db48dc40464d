#pragma once
// 작업 처리 현황: the work records of the work screen's last search on a
// landscape page, each followed by the materials it used in the right half
// of the page (their heading also when it used none).

#include "framework/TablePrintout.h"

class TfrmOFP030 : public TablePrintout {
public:
    TfrmOFP030();

    // The header lines: the period and the processing department ("[code] name").
    void setHeader(const QString &period, const QString &department);

private:
    void buildMaterials();

    widgets::RecordSet m_materials;
};
