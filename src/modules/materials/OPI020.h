#pragma once
#include "framework/RecordEntry.h"

class ClassCombos;

// 자재코드등록: the materials of the material stock, coded by their minor
// type and a serial.
class TfrmOPI020 : public RecordEntryScreen {
    Q_OBJECT
public:
    explicit TfrmOPI020(QWidget *parent = nullptr);

    ClassCombos *types;

protected:
    void glSelect() override;
    void glInsert() override;
    void glEdit() override;
    void glSave() override;
    void glCancel() override;
    bool validate() override;
    void writeRecord(bool inserting) override;
    void afterSave(bool inserted) override;
    bool refuseDelete() override;
    void removeRecord(const QHash<QString, QString> &current) override;

private:
    void lockType(bool locked);
};
