#pragma once
#include "framework/RecordEntry.h"

// 품목 타계정 등록: the account an item's consumption in a warehouse is charged to.
class TfrmOXI040 : public RecordEntryScreen {
    Q_OBJECT
public:
    explicit TfrmOXI040(QWidget *parent = nullptr);

protected:
    void glEdit() override;
    void glCancel() override;
    void afterSave(bool inserted) override;

private:
    void lockItem(bool locked);
};
