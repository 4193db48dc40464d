/*
 * Declares the facility register screen: a record-entry screen overriding the write, the remove,
 * the focus after save and cancel, and the delete.
 */
#pragma once
#include "framework/RecordEntry.h"

// 시설정보등록: the register of the resort's technical facilities.
class TfrmOGI010 : public RecordEntryScreen {
    Q_OBJECT
public:
    explicit TfrmOGI010(QWidget *parent = nullptr);

protected:
    void writeRecord(bool inserting) override;
    void removeRecord(const QHash<QString, QString> &current) override;
    void afterSave(bool inserted) override;
    void glCancel() override;
    bool glDelete() override;
};
