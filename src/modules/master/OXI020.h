#pragma once
#include "framework/ClassTreeScreen.h"

// 품목분류코드 등록: the three-level tree of item classes.
class TfrmOXI020 : public ClassTreeScreen {
    Q_OBJECT
public:
    explicit TfrmOXI020(QWidget *parent = nullptr);
};
