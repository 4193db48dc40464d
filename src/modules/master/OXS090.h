#pragma once
#include "framework/ListScreen.h"

// 문서 변경 이력 조회: the administrator's search of the documents' history
// (framework/DocumentHistory.h) by period, employee, program and document
// number, with what the current event changed below it. A deleted
// document's history is found by its number like any other.
class TfrmOXS090 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOXS090(QWidget *parent = nullptr);

    widgets::RecordSet *const cdsHISTORY;
    widgets::RecordSet *const cdsHISTORY_FIELD;
    widgets::DataGrid *const rgdHISTORY;
    widgets::DataGrid *const rgdHISTORY_FIELD;

protected:
    Params searchParams() const override;
};
