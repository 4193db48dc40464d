#pragma once
#include "framework/ListScreen.h"

// 일일 설비 점검 결과(문제점): prints the items found wrong in the
// inspections of one day and part.
class TfrmOGS042 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOGS042(QWidget *parent = nullptr);

protected:
    void printList(bool toPreview) override;
};
