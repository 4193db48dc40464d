#pragma once
#include "framework/ZZI080.h"

class QLineEdit;

// The resolution of a purchase request (결의서 등록): the companies A, B and
// C that quoted, the unit price each quoted for every request line, the
// delivery date and the delivery and payment terms. Opened modally from the
// request entry for one request number; everything is written through the
// procedure PR_OAI015_01, the lines and the header in one transaction.
class TfrmOAI015 : public TfrmZZI080 {
    Q_OBJECT
public:
    explicit TfrmOAI015(QWidget *parent = nullptr);

    // The request shown: set before the window opens, which searches it.
    void setRequest(const QString &purcNo);

    bool bbtSaveClick() override;

    QLineEdit *Edit1;   // the request number (hidden)
    QLineEdit *edt_deli_date, *edt_deli_con, *edt_pay_con;
    QLineEdit *edt_a_esti_name, *edt_a_esti_CODE, *edt_b_esti_name, *edt_c_esti_name;

protected:
    Params searchParams() const override;
    void afterSearch() override;
    bool hasChanges() const override;
    void saveAll(db::Connection &conn) override;
    void showEvent(QShowEvent *event) override;

private:
    QStringList headerValues() const;

    QStringList m_loadedHeader;
    bool m_searched = false;
};
