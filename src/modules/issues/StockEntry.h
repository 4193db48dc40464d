#pragma once
// What the issue and transfer entry screens share on the document screen:
// the line panel of an item counted in stock units beside the stock of the
// warehouse it leaves. The stock is tested when a line is added (with what
// the document already takes of the item) and again by the save inside its
// transaction (IssueWrite.h); a save the stock no longer covers shows the
// line that needs more than there is, its quantity to mend.

#include "framework/DocumentScreen.h"

#include <QMap>

struct Lookup;
class QLineEdit;
class QPushButton;
namespace widgets { class MaskEdit; class NumEdit; }
namespace issues { struct StockLine; }

// The line panel in the words of its screen.
struct StockLinePanel {
    QString caption;          // the box, e.g. "[ 출고 품목 ]"
    QString qtyLabel;         // e.g. "출고수량"
    QString itemRequired;     // a line without an item
    QString shortfall;        // a line the stock does not cover
    QString seq;              // the lines' running number, e.g. "DELI_SEQ"
    // The stored document is posted for as long as it exists: a change of it
    // may use the stock it holds, which its save gives back first.
    bool postedWhileStored = false;
};

class StockEntry : public DocumentScreen {
    Q_OBJECT
public:
    // line panel
    QLineEdit *edtITEM_CODE, *edtITEM_NAME, *edtITEM_STANDARD1, *edtSOOBUL_UNIT_NM, *edtREMARK;
    widgets::NumEdit *edtQTY, *edtStock_Qty;
    QPushButton *btnLineAppend, *btnLineDelete;

protected:
    StockEntry(const QString &programId, DocumentScreenSpec spec, QWidget *parent);

    // The panel in linePanel() and its lines; the stock shown is the one of
    // the warehouse in `source` on the date in `date` (header controls).
    void buildLinePanel(const StockLinePanel &panel, QLineEdit *source, widgets::MaskEdit *date);
    // The panel's item search: the stock is shown once an item is chosen.
    Lookup itemLookup();
    // "현 재 고": the stock of the panel's item in the source warehouse, once both are chosen.
    void refreshStock();
    // The lines as the write units take them.
    QList<issues::StockLine> stockLines() const;

    // Call these first when overriding them.
    void startDocument() override;
    void documentShown(int row) override;
    // Saving posts the document on its date: a closed day refuses it.
    bool refuseSave() override;
    void glSave() override;

private:
    bool stockAllows() const;

    QLineEdit *m_source = nullptr;
    widgets::MaskEdit *m_date = nullptr;
    bool m_postedWhileStored = false;
    // What the document shown holds posted of each item.
    QMap<QString, double> m_posted;
};
