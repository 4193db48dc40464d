#pragma once
#include "framework/ListScreen.h"

// 점검 시설 현황: the inspections of a part in a period, searched and
// printed as a list (점검 설비 현황).
class TfrmOGS040 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOGS040(QWidget *parent = nullptr);

protected:
    void glSelect() override;
    void printList(bool toPreview) override;

private:
    Params m_lastSearch;
};
