#pragma once
#include "framework/ClassTreeScreen.h"

// 자재유형코드등록: the three-level tree of material types.
class TfrmOPI030 : public ClassTreeScreen {
    Q_OBJECT
public:
    explicit TfrmOPI030(QWidget *parent = nullptr);
};
