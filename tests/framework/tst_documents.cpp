// The parts document screens are declared with, each on its own: the
// record binding, the line editor, the document number, the status gate,
// the price history and the rules of the controls kit.

#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/Binding.h"
#include "framework/Controls.h"
#include "framework/Documents.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/PriceHistory.h"
#include "modules/requests/RequestFixtures.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// A line panel (item, quantity, price) over a grid of lines, as a document
// screen declares it.
struct Lines {
    // host is declared first, so it exists when the member initialisers below create the three
    // fields as its children.
    QWidget host;
    QLineEdit *item = kit::TextBox(&host, "edtITEM");
    // kit::Positive drops a typed minus sign, as kitRules shows; 1 and 2 are the decimals of
    // quantity and price.
    widgets::NumEdit *qty = kit::NumberBox(&host, "edtQTY", 1, kit::Positive);
    widgets::NumEdit *price = kit::NumberBox(&host, "edtPRICE", 2, kit::Positive);
    widgets::RecordSet records;
    widgets::DataGrid grid{&host};
    // editor is declared after records and grid, so it is destroyed before the objects it points
    // at.
    std::unique_ptr<LineEditor> editor;
    QStringList shown;   // what the panel showed, line by line

    // refuseOverwrite maps a row to a refusal text; an empty text lets that line be overwritten,
    // and without the function, lineEditorCycle overwrites freely.
    explicit Lines(std::function<QString(int)> refuseOverwrite = {})
    {
        grid.setColumns({{"SEQ", "", 0}, {"ITEM_CODE", "품목", 80}, {"QTY", "수량", 60, "#,##0.0"},
                         {"PRICE", "단가", 60, "#,##0.00"}, {"AMT", "금액", 80, "#,##0"}, {"STATE", "", 0}});
        grid.setRecordSet(&records);
        // One footer row; countColumn puts the line count under ITEM_CODE and sums puts the amount
        // total under AMT.
        grid.setFooterCount(1);
        // The 1 after qty is the quantity the panel gets on an empty record, so after each applied
        // line it reads 1. The rules name the sequence, price and amount columns, fill STATE with
        // "N" on new lines, and list checks as a condition, its message and the field to focus
        // when it fails.
        editor = std::make_unique<LineEditor>(
            &records, &grid, RecordBinding{{"ITEM_CODE", item}, {"QTY", qty, 1}, {"PRICE", price}},
            LineRules{.seq = QStringLiteral("SEQ"), .price = QStringLiteral("PRICE"), .amount = QStringLiteral("AMT"),
                      .countColumn = QStringLiteral("ITEM_CODE"), .sums = {QStringLiteral("AMT")},
                      .newLine = {{QStringLiteral("STATE"), QStringLiteral("N")}},
                      .checks = {{[this] { return !item->text().isEmpty(); }, QStringLiteral("품목?"), item},
                                 {[this] { return qty->value() > 0; }, QStringLiteral("수량?"), qty}},
                      .refuseOverwrite = std::move(refuseOverwrite)},
            nullptr);
        // lineShown is raised when the panel is filled from a line; shown keeps item and quantity
        // each time, such as "B/1".
        QObject::connect(editor.get(), &LineEditor::lineShown, editor.get(),
                         [this] { shown << item->text() + u'/' + QString::number(qty->value()); });
        // The entry row is the empty last record the panel types into; table() shows it as "::::".
        editor->openEntryRow();
    }
    LineEditor::Applied enter(const QString &code, double q, double p)
    {
        item->setText(code);
        qty->setValue(q);
        price->setValue(p);
        // apply answers whether the panel's line was appended, merged, written over the current
        // line or refused.
        return editor->apply();
    }
    // One "SEQ:ITEM:QTY:AMT:STATE" entry per record, the entry row included, joined with commas.
    QString table() const
    {
        QStringList out;
        for (int row = 0; row < records.recordCount(); ++row)
            out << QStringList{editor->text(row, "SEQ"), editor->text(row, "ITEM_CODE"), editor->text(row, "QTY"),
                               editor->text(row, "AMT"), editor->text(row, "STATE")}.join(u':');
        return out.join(u',');
    }
    // Footer row 0, under the named column.
    QString footer(const char *field) const { return grid.footerText(0, grid.columnIndex(QLatin1String(field))); }
};

} // namespace

class TestDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bindingReadsAndWritesEveryKindOfControl()
    {
        QWidget host;
        auto *text = kit::TextBox(&host, "t");
        auto *number = kit::NumberBox(&host, "n", 2);
        auto *date = kit::DateBox(&host, "d");
        auto *month = kit::MonthBox(&host, "m");
        auto *combo = kit::ComboBox(&host, "c", {QStringLiteral("당월현금")});
        auto *check = kit::CheckBox(&host, "k", QStringLiteral("긴급"));
        // The 1 for N is the value the number field takes on an empty record.
        const RecordBinding binding{{"T", text}, {"N", number, 1}, {"D", date}, {"M", month}, {"C", combo}, {"K", check}};
        widgets::RecordSet records;
        records.setFields({{"T"}, {"N", widgets::FieldKind::Number}, {"D"}, {"M"}, {"C"}, {"K"}});
        // The text ends in a space to show that reading trims it; "Y" reads as a ticked box.
        records.appendRow({QStringLiteral("비고 "), 12.5, QStringLiteral("2026-02-28"), QStringLiteral("202602"),
                           QStringLiteral("익월현금"), QStringLiteral("Y")});
        // A blank row 1 is inserted to write the controls back into.
        records.insertRows(1, 1);

        binding.read(records, 0);
        QCOMPARE(text->text(), QStringLiteral("비고"));
        QCOMPARE(number->value(), 12.5);
        QCOMPARE(date->dateText(), QStringLiteral("2026-02-28"));
        QCOMPARE(month->monthText(), QStringLiteral("202602"));
        // The combo's list only holds "당월현금", yet the stored "익월현금" is shown, so a kit::ComboBox
        // takes text outside its list.
        QCOMPARE(combo->currentText(), QStringLiteral("익월현금"));
        QVERIFY(check->isChecked());

        binding.write(records, 1);
        // Each value written back equals row 0 after trimming, so reading and writing round-trip.
        for (const char *field : {"T", "N", "D", "M", "C", "K"})
            QCOMPARE(records.value(1, QLatin1String(field)).toString(), records.value(0, QLatin1String(field)).toString().trimmed());

        // An empty record: the empty values, numbers that do not come back on focus.
        binding.read(records, -1);
        // Reading row -1 gives every control its empty value.
        QCOMPARE(text->text(), QString());
        QCOMPARE(number->value(), 1.0);
        QVERIFY(date->isBlank() && month->isBlank());
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(!check->isChecked());
        binding.write(records, 1);
        // The empty text is written as null and the unticked box as "N".
        QVERIFY(records.value(1, QStringLiteral("T")).isNull());
        QCOMPARE(records.value(1, QStringLiteral("K")).toString(), QStringLiteral("N"));

        // A list without typing shows the entry of the stored text, or none.
        QComboBox cycle(&host);
        cycle.addItems({QStringLiteral("일일"), QStringLiteral("분기")});
        // A plain QComboBox: a stored text found in the list selects its index, one not found
        // leaves no selection, -1.
        SetControlValue(&cycle, QStringLiteral("분기"));
        QCOMPARE(cycle.currentIndex(), 1);
        SetControlValue(&cycle, QStringLiteral("격년"));
        QCOMPARE(cycle.currentIndex(), -1);
    }

    // Append in the entry row, merge a repeated item, overwrite the current
    // line, delete; numbers, amounts and footers follow.
    void lineEditorCycle()
    {
        DialogRecorder dialogs;
        Lines l;
        // Worked: A at 2 × 10 gives 20, B at 1 × 5 gives 5.
        QVERIFY(l.enter(QStringLiteral("A"), 2, 10) == LineEditor::Applied::Appended);
        QVERIFY(l.enter(QStringLiteral("B"), 1, 5) == LineEditor::Applied::Appended);
        // The repeated A adds 3 to the existing 2; its price of 99 is ignored, so the amount
        // becomes 5 × 10 = 50.
        QVERIFY(l.enter(QStringLiteral("A"), 3, 99) == LineEditor::Applied::Merged);   // the line's own price stays
        QCOMPARE(l.table(), QStringLiteral("1:A:5:50:N,2:B:1:5:N,::::"));
        // Footer: two lines counted, amounts 50 + 5 = 55.
        QCOMPARE(l.footer("ITEM_CODE"), QStringLiteral("2"));
        QCOMPARE(l.footer("AMT"), QStringLiteral("55"));
        QCOMPARE(l.item->text(), QString());   // the panel waits for the next line
        // The cleared panel's quantity is the binding's empty value, 1.
        QCOMPARE(l.qty->value(), 1.0);

        // Moving to a line fills the panel from it, which raises lineShown.
        l.records.moveTo(1);
        QCOMPARE(l.shown.last(), QStringLiteral("B/1"));
        // With a line current, apply writes over it: C at 4 × 2.5 = 10 keeps sequence 2.
        QVERIFY(l.enter(QStringLiteral("C"), 4, 2.5) == LineEditor::Applied::Overwritten);
        QCOMPARE(l.table(), QStringLiteral("1:A:5:50:N,2:C:4:10:N,::::"));

        l.records.moveTo(0);
        QVERIFY(l.editor->removeCurrent());
        l.records.moveTo(l.records.recordCount() - 1);
        QVERIFY(!l.editor->removeCurrent());   // the entry row is no line
        QCOMPARE(l.table(), QStringLiteral("2:C:4:10:N,::::"));
        QCOMPARE(l.footer("AMT"), QStringLiteral("10"));

        // appendLine adds a line from values without the panel, and the amount 2 × 3 = 6 is still
        // computed.
        l.editor->appendLine({{QStringLiteral("ITEM_CODE"), QStringLiteral("D")}, {QStringLiteral("QTY"), 2},
                              {QStringLiteral("PRICE"), 3}});
        QCOMPARE(l.table(), QStringLiteral("2:C:4:10:N,2:D:2:6:N,::::"));
        // Dropping the entry row leaves only the two real lines in the record set.
        l.editor->dropEntryRows();
        QCOMPARE(l.editor->lineCount(), 2);
        QCOMPARE(l.records.recordCount(), 2);
        // No step of the cycle showed a message.
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Fractions add up to the decimals the columns keep, as the database
    // will hold them: a merged quantity, an amount, a sum; the panel's
    // quantity is what its one decimal shows.
    void lineEditorComputesAtScale()
    {
        DialogRecorder dialogs;
        Lines l;
        // Worked: 0.1 + 0.2 merge to 0.3 at the quantity's one decimal, and 0.3 × 10 = 3; then 0.7
        // × 0.1 = 0.07, and 0.25 on the one-decimal panel becomes 0.3, amount 0.3.
        l.enter(QStringLiteral("A"), 0.1, 10);
        QVERIFY(l.enter(QStringLiteral("A"), 0.2, 10) == LineEditor::Applied::Merged);
        l.enter(QStringLiteral("B"), 0.7, 0.1);
        l.enter(QStringLiteral("C"), 0.25, 1);
        QCOMPARE(l.table(), QStringLiteral("1:A:0.3:3:N,2:B:0.7:0.07:N,3:C:0.3:0.3:N,::::"));
        // The exact == comparisons hold because each value was rounded to its column's scale: 0.3
        // + 0.7 + 0.3 = 1.3 and 3 + 0.07 + 0.3 = 3.37.
        QVERIFY(l.editor->sum(QStringLiteral("QTY")) == 1.3);
        QVERIFY(l.editor->sum(QStringLiteral("AMT")) == 3.37);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A value the user types instead of having it computed (a recipe line's
    // cost) is added up with the quantity when the same item comes again.
    void lineEditorAddsTypedValuesOnMerge()
    {
        DialogRecorder dialogs;
        QWidget host;
        QLineEdit *item = kit::TextBox(&host, "edtITEM");
        widgets::NumEdit *qty = kit::NumberBox(&host, "edtITEM_QTY", 4, kit::Positive);
        widgets::NumEdit *cost = kit::NumberBox(&host, "edtITEM_COST", 4, kit::Positive);
        widgets::RecordSet records;
        widgets::DataGrid grid{&host};
        grid.setColumns({{"ITEM_CODE", "품목", 80}, {"ITEM_QTY", "소요량", 60, "#,##0.0000"},
                         {"ITEM_COST", "COST", 80, "#,##0.0000"}});
        grid.setRecordSet(&records);
        // No price or amount column is named, so nothing is computed; qty names the quantity
        // column, and addedOnMerge makes ITEM_COST add up when an item repeats.
        LineEditor editor(&records, &grid, {{"ITEM_CODE", item}, {"ITEM_QTY", qty}, {"ITEM_COST", cost}},
                          {.qty = QStringLiteral("ITEM_QTY"), .addedOnMerge = {QStringLiteral("ITEM_COST")}}, nullptr);
        editor.openEntryRow();
        const auto enter = [&](const char *code, double q, double c) {
            item->setText(QLatin1String(code));
            qty->setValue(q);
            cost->setValue(c);
            return editor.apply();
        };
        QVERIFY(enter("A", 0.7, 2850.1) == LineEditor::Applied::Appended);
        QVERIFY(enter("B", 1, 10) == LineEditor::Applied::Appended);
        // Worked: A's quantity 0.7 + 0.4 = 1.1 and cost 2850.1 + 1900.05 = 4750.15, both compared
        // exactly at four decimals.
        QVERIFY(enter("A", 0.4, 1900.05) == LineEditor::Applied::Merged);
        QCOMPARE(editor.lineCount(), 2);
        QVERIFY(editor.number(0, QStringLiteral("ITEM_QTY")) == 1.1);
        QVERIFY(editor.number(0, QStringLiteral("ITEM_COST")) == 4750.15);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void lineEditorRefusals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("qty");
        QTest::addColumn<bool>("onLine");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // focus is the objectName expected to hold focus after the refusal; empty means focus is
        // not checked.
        QTest::newRow("no item") << QString() << 1.0 << false << QStringLiteral("품목?") << "edtITEM";
        QTest::newRow("no quantity") << QStringLiteral("B") << 0.0 << false << QStringLiteral("수량?") << "edtQTY";
        QTest::newRow("line refuses") << QStringLiteral("B") << 1.0 << true << QStringLiteral("입고된 품목") << "";
    }
    void lineEditorRefusals()
    {
        QFETCH(QString, item);
        QFETCH(double, qty);
        QFETCH(bool, onLine);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        DialogRecorder dialogs;
        // Only row 0 refuses to be overwritten.
        Lines l([](int row) { return row == 0 ? QStringLiteral("입고된 품목") : QString(); });
        // The host is shown and activated so focus can move to the failing field.
        l.host.show();
        QVERIFY(QTest::qWaitForWindowActive(&l.host));
        l.enter(QStringLiteral("A"), 2, 10);
        if (onLine)
            l.records.moveTo(0);
        QVERIFY(l.enter(item, qty, 1) == LineEditor::Applied::Refused);
        QCOMPARE(dialogs.texts(), QStringList{message});
        // After each refusal the only line, A at 2 × 10 = 20, is unchanged.
        QCOMPARE(l.table(), QStringLiteral("1:A:2:20:N,::::"));
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void documentNumber()
    {
        TestSession session;
        // Worked: prefix "PU", year and month 202603 and a five-digit serial 00001; a later day of
        // the same month continues with 00002.
        QCOMPARE(db::call::drawNumber(session.conn(), QStringLiteral("PU"), QStringLiteral("2026-03-15")),
                 QStringLiteral("PU20260300001"));
        QCOMPARE(db::call::drawNumber(session.conn(), QStringLiteral("PU"), QStringLiteral("2026-03-31")),
                 QStringLiteral("PU20260300002"));
        try {
            // A one-letter prefix is refused with an EUserExcept whose text starts with "ERR".
            db::call::drawNumber(session.conn(), QStringLiteral("P"), QStringLiteral("2026-03-15"));
            QFAIL("a refused number was taken");
        } catch (const EUserExcept &e) {
            QVERIFY(QString::fromUtf8(e.what()).startsWith(QLatin1String("ERR")));
        }
    }

    // Refusals by action and state; inside a transaction the gate takes the
    // document first, so another workstation's approval waits for it.
    void statusGate()
    {
        TestSession session;
        fixtures::request(session.conn(), QStringLiteral("2026-03-02"), 1, QStringLiteral("PU20260300001"),
                          QStringLiteral("3"), {QStringLiteral("L1010001")});
        // The gate holds the query that reads the status, an update that writes the document row
        // without changing it, one rule (APPR_GUBUN at "2" with its edit and delete texts) and the
        // text for a key that finds no document.
        const StatusGate gate{
            QStringLiteral("SELECT APPR_GUBUN FROM OA010MS WHERE PURC_DATE = :PURC_DATE AND PURC_NUM = :PURC_NUM"),
            {QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = APPR_GUBUN WHERE PURC_DATE = :PURC_DATE AND PURC_NUM = :PURC_NUM")},
            {{QStringLiteral("APPR_GUBUN"), QStringLiteral("2"), QStringLiteral("수정 불가"), QStringLiteral("삭제 불가")}},
            QStringLiteral("없음")};
        // key matches the fixture's document; number 9 below matches none.
        const Params key{{QStringLiteral("PURC_DATE"), QStringLiteral("2026-03-02")}, {QStringLiteral("PURC_NUM"), QStringLiteral("1")}};
        const auto refusal = [&](const Params &k, GateAction action) {
            try {
                gate.check(session.conn(), k, action);
                return QString();
            } catch (const EUserExcept &e) {
                return QString::fromUtf8(e.what());
            }
        };
        // Status "3" passes a rule that refuses at "2".
        QCOMPARE(refusal(key, GateAction::Edit), QString());
        // No document has number 9, so the not-found text comes back.
        QCOMPARE(refusal({{QStringLiteral("PURC_DATE"), QStringLiteral("2026-03-02")}, {QStringLiteral("PURC_NUM"), QStringLiteral("9")}},
                         GateAction::Delete),
                 QStringLiteral("없음"));

        {
            db::Transaction tx(session.conn());
            // Inside the transaction the check writes the document row, which stays held until the
            // commit.
            QCOMPARE(refusal(key, GateAction::Delete), QString());
            OtherWorkstation approver(session.alias());
            // The other workstation tries to approve the rows while this one holds its row.
            approver.start([](db::Connection &conn) {
                db::Query(conn, QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = '2'")).exec();
            });
            // Gives the approver time to reach its update.
            QTest::qWait(300);
            // Still as this workstation read it: the approval waits.
            QCOMPARE(db::Query::scalar(session.conn(), QStringLiteral("SELECT APPR_GUBUN FROM OA010MS")), QStringLiteral("3"));
            // This workstation's own change goes through while the approval still waits.
            db::Query(session.conn(), QStringLiteral("UPDATE OA010MS SET REMARK = '먼저'")).exec();
            tx.commit();
            // The approval completes once the commit frees the row.
            QVERIFY(approver.finish());
            QVERIFY2(approver.error.isEmpty(), qPrintable(approver.error));
        }
        // Both changes landed: the remark from this workstation, and the approval applied after
        // it.
        QCOMPARE(session.scalar(QStringLiteral("SELECT REMARK || '/' || APPR_GUBUN FROM OA010MS")), QStringLiteral("먼저/2"));
        // With status "2", the rule now refuses both actions with their own texts.
        QCOMPARE(refusal(key, GateAction::Edit), QStringLiteral("수정 불가"));
        QCOMPARE(refusal(key, GateAction::Delete), QStringLiteral("삭제 불가"));
    }

    void priceHistoryNewestFirst()
    {
        TestSession session;
        // Numbers out of date order: the receiving date decides.
        fixtures::inspection(session.conn(), QStringLiteral("2026-01-05"), 1, QStringLiteral("L1010001"), 100);
        fixtures::inspection(session.conn(), QStringLiteral("2026-03-01"), 1, QStringLiteral("L1010001"), 300);
        // Number 9 has an earlier date than number 1 of March, so the number cannot decide the
        // order.
        fixtures::inspection(session.conn(), QStringLiteral("2026-02-01"), 9, QStringLiteral("L1010001"), 200);
        // Four December rows more make seven rows for the item in all.
        for (int day = 1; day <= 4; ++day)
            fixtures::inspection(session.conn(), QStringLiteral("2025-12-0%1").arg(day), day, QStringLiteral("L1010001"), 10);
        // A row of another item, which must not appear.
        fixtures::inspection(session.conn(), QStringLiteral("2026-04-01"), 1, QStringLiteral("L1010002"), 999);
        PriceHistory history;
        history.showItem(session.conn(), QStringLiteral("L1010001"));
        // Of the seven rows of the item, five are shown.
        QCOMPARE(history.rowCount(), 5);
        QStringList seen;
        for (int row = 0; row < 4; ++row)
            seen << history.cells(0, row) + u'=' + history.cells(3, row);
        // Newest first by date, with column 0 holding the date and column 3 the price.
        QCOMPARE(seen, (QStringList{"2026-03-01=300", "2026-02-01=200", "2026-01-05=100", "2025-12-04=10"}));
        // An empty item code empties the list.
        history.showItem(session.conn(), QString());
        QCOMPARE(history.rowCount(), 0);
    }

    // What can be typed into the kit's edits.
    void kitRules_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("positive");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // A Positive box drops the typed minus, so "-3.5" reads 3.5.
        QTest::newRow("minus refused") << 1 << true << QStringLiteral("-3.5") << 3.5;
        QTest::newRow("minus allowed") << 1 << false << QStringLiteral("-3.5") << -3.5;
        // With no decimals the typed point is dropped, so "12.5" reads 125.
        QTest::newRow("whole numbers") << 0 << true << QStringLiteral("12.5") << 125.0;
    }
    void kitRules()
    {
        QFETCH(int, decimals);
        QFETCH(bool, positive);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QWidget host;
        auto *number = kit::NumberBox(&host, "n", decimals, positive ? kit::Positive : kit::Plain);
        auto *code = kit::CodeBox(&host, "c", 5, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        number->setFocus();
        // Typing replaces the selected text rather than adding to it.
        number->selectAll();
        QTest::keyClicks(number, typed);
        QCOMPARE(number->value(), value);
        // Focus leaves the number for the code box and comes back, and the cleared value stays 0.
        kit::ClearFields({number, code});
        code->setFocus();
        number->setFocus();   // a cleared number does not come back on focus
        QCOMPARE(number->value(), 0.0);
        QCOMPARE(number->text().toDouble(), 0.0);
        QTest::keyClicks(code, QStringLiteral("ab1cdef"));
        // Worked: "ab1cdef" is upper-cased and cut at 5 characters, giving "AB1CD".
        QCOMPARE(code->text(), QStringLiteral("AB1CD"));
    }
};

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
