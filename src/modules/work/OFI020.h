#pragma once
#include "framework/ListScreen.h"

class QComboBox;
class QLineEdit;
namespace widgets { class DataGrid; class MaskEdit; class RecordSet; }

// 작업스케줄: the processing department receives the requests it ticks
// (planned date, worker, contact) or cancels their receipt, and prints its
// schedule. "수정" starts a receipt, "저장" receives, "삭제" cancels.
class TfrmOFI020 : public ListScreen {
    Q_OBJECT
public:
    explicit TfrmOFI020(QWidget *parent = nullptr);

    widgets::DataGrid *rgdOF010MS;
    widgets::RecordSet *cdsOF010MS;
    // The receipt
    widgets::MaskEdit *medWORK_DATE;
    QLineEdit *edtWORK_EMP_NO, *edtWORK_EMP_NO_NM, *edtWORK_TEL;

protected:
    void glSelect() override;
    void glEdit() override;
    void glSave() override;
    void glCancel() override;
    bool glDelete() override;
    void glOnExitEvent(QWidget *control) override;
    void printList(bool toPreview) override;

private:
    void buildReceiptPanel();
    void showReceipt();
    QList<int> tickedRows() const;
    void writeRow(int row, const QString &date, const QString &empNo, const QString &empName, const QString &tel,
                  const QString &received);

    Params m_lastSearch;
};
