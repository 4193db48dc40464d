// The inspection log and its reports: a sheet chosen gives its items, whose
// readings are typed only where the item records them; the day's abnormal
// items printed; the list of inspections; a deleted inspection taking its
// results along.

#include "framework/LineEditor.h"
#include "modules/facilities/InspectionSheetWrite.h"
#include "modules/facilities/LogWrite.h"
#include "modules/facilities/OGI010.h"
#include "modules/facilities/OGI020.h"
#include "modules/facilities/OGI040.h"
#include "modules/facilities/OGS040.h"
#include "modules/facilities/OGS042.h"
#include "reports/Preview.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "FacilityFixtures.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Column indexes of rgdOG040DT, valued 0 to 9. They are used both as model columns and as the
// column argument of setCurrentCell.
enum Column { RepaSeq, InspSeq, SubjSeq, SubjName, ItemChk, ItemVe, ItemNm1, ItemVe1, ItemNm3, ItemVe3 };

// One driver serves the OGI040, OGS040 and OGS042 forms. It starts each of them on part 02, the
// part of the sheet made in initTestCase.
template <typename Form>
struct Driver : ScreenDriver<Form> {
    Driver()
    {
        this->form.resize(1280, 900);
        // form belongs to a dependent base class, so both this-> and the template keyword are
        // needed to call findChild.
        auto *part = this->form.template findChild<QComboBox *>(QStringLiteral("cboFACI_PART_S"));
        part->setCurrentIndex(part->findData(QStringLiteral("02")));
    }
    // Collects, in page order, the text of every printed item with this name. A detail band
    // repeats its names once per row, so the list's size is the number of rows printed.
    QStringList texts(const reports::Page &page, const QString &name)
    {
        QStringList found;
        for (const reports::Item &item : page.items)
            if (item.name == name)
                found << item.text;
        return found;
    }
};

// The sheet of three items: one checked, read and counted, one only
// checked, one only looked at.
const QStringList kItems = {QStringLiteral("압축기 소음|이상유무|사용량|누적사용량"), QStringLiteral("냉매 누설|누설||"),
                            QStringLiteral("외관 청결|||")};

} // namespace

// initTestCase makes two facilities and one part-02 sheet; cleanup empties only the log tables.
// Each test therefore starts with no inspections but with the same sheet.
class TestOGI040 : public QObject {
    Q_OBJECT

    TestSession session;
    QString day;

    // Only ITEM_VE is replaced by '-' when null. Null readings in ITEM_VE1 and ITEM_VE3 come out
    // as empty fields, as in "2|02|1|2|냉매 누설|1||".
    QStringList results()
    {
        return fixtures::rows(session, QStringLiteral(
            "SELECT REPA_SEQ, FACI_PART, INSP_SEQ, SUBJ_SEQ, SUBJ_NAME, COALESCE(ITEM_VE,'-'), ITEM_VE1, ITEM_VE3 "
            "FROM OG040DT ORDER BY REPA_NUM, REPA_SEQ"));
    }
    // An inspection of the sheet on `date` with the second item found wrong.
    void inspected(const QString &facility, const QString &date, bool abnormal)
    {
        // The log is written directly through writeInspectionLog, bypassing the form. This gives
        // the delete and report tests known data.
        facilities::InspectionLog log{{date, facility, {}}, facilities::SheetEntry(QStringLiteral("냉동기 일일점검"), QStringLiteral("1")),
                                      QStringLiteral("윤성호"), {}, {}, {}};
        int subj = 0;
        for (const QString &item : kItems) {
            // Each kItems entry splits into name, check, reading and cumulative. Empty parts stay
            // as empty strings, so f always has four entries.
            const QStringList f = item.split(u'|');
            // ++subj numbers the items 1 to 3. Only item 2 gets ITEM_VE "1" when abnormal; every
            // other item gets "0", and all readings are left empty.
            log.results.append({QStringLiteral("02"), QStringLiteral("1"), QString::number(++subj), f[0], f[1],
                                subj == 2 && abnormal ? QStringLiteral("1") : QStringLiteral("0"), f[2], QString(), f[3], QString()});
        }
        facilities::writeInspectionLog(session.conn(), log);
    }

private Q_SLOTS:
    void initTestCase()
    {
        day = fixtures::today(session);
        fixtures::facility(session.conn(), QStringLiteral("00000001"), QStringLiteral("냉동기 1호기"));
        // The second facility is put in part 01, so it is of another part than the sheet. The
        // refusal and list tests rely on that.
        fixtures::facility(session.conn(), QStringLiteral("00000002"), QStringLiteral("분전반"), QStringLiteral("01"));
        fixtures::sheet(session.conn(), QStringLiteral("02"), 1, QStringLiteral("냉동기 일일점검"), kItems);
    }
    void cleanup()
    {
        for (const char *table : {"OG040DT", "OG040MS"})
            db::exec(session.conn(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    // The sheet's three items come with empty values; each line names its
    // readings in the titles, and a reading the item does not record cannot
    // be typed and shows silver; what is typed is stored, nothing else.
    void inspectionOfASheet()
    {
        DialogRecorder dialogs;
        Driver<TfrmOGI040> s;
        TfrmOGI040 &f = s.form;
        s.key(Qt::Key_F4);
        // A new inspection is dated today.
        QCOMPARE(f.medREPA_DATE->dateText(), day);
        f.edtFACI_NAME->setFocus();
        typeText(f.edtFACI_NAME, QStringLiteral("냉동기"));
        QTest::keyClick(f.edtFACI_NAME, Qt::Key_Return);
        QTest::qWait(0);
        QCOMPARE(f.edtFACI_CODE->text(), QStringLiteral("00000001"));
        // Once the facility is resolved, the part's sheet 1 is already selected, but its items are
        // not yet loaded.
        QCOMPARE(f.cboINSP_NAME->currentData().toString(), QStringLiteral("1"));
        QCOMPARE(f.cdsOG040DT->recordCount(), 1);   // items come with a choice only
        f.cboINSP_NAME->setFocus();
        // activated is emitted by hand because setting the index alone does not emit it. Only
        // activated brings the sheet's three items and its memo in.
        Q_EMIT f.cboINSP_NAME->activated(0);
        QCOMPARE(f.lines()->lineCount(), 3);
        QCOMPARE(f.memMAKE_SUBJ->toPlainText(), QStringLiteral("점검표 메모"));

        // Header titles follow the current row, so they are read after moveTo. Row 0 names all
        // three readings; row 2, which records none, shows blank titles.
        const auto title = [&f](int col) { return f.rgdOG040DT->model()->headerData(col, Qt::Horizontal).toString(); };
        const auto editable = [&f](int col, int row) {
            return f.rgdOG040DT->model()->flags(f.rgdOG040DT->model()->index(row, col)).testFlag(Qt::ItemIsEditable);
        };
        f.cdsOG040DT->moveTo(0);
        QCOMPARE((QStringList{title(ItemVe), title(ItemVe1), title(ItemVe3)}), (QStringList{"이상유무", "사용량", "누적사용량"}));
        f.cdsOG040DT->moveTo(2);
        QCOMPARE((QStringList{title(ItemVe), title(ItemVe1), title(ItemVe3)}), (QStringList{"", "", ""}));
        QVERIFY(editable(ItemVe1, 0) && editable(ItemVe3, 0));
        // A reading is editable only where the item records it. 냉매 누설 has no reading and 외관 청결 has
        // no cumulative value.
        QVERIFY(!editable(ItemVe1, 1) && !editable(ItemVe3, 2));

        // ticks: the second item found wrong, the third cannot be ticked
        f.rgdOG040DT->setFocus();
        // Space toggles the tick in ItemVe. Row 1 takes it; row 2 has no check, so it stays
        // unticked and is stored as '-'.
        for (int row : {1, 2}) {
            f.rgdOG040DT->setCurrentCell(ItemVe, row);
            QTest::keyClick(f.rgdOG040DT, Qt::Key_Space);
        }
        QVERIFY(f.rgdOG040DT->model()->setData(f.rgdOG040DT->model()->index(0, ItemVe1), QStringLiteral("120")));
        QVERIFY(f.rgdOG040DT->model()->setData(f.rgdOG040DT->model()->index(0, ItemVe3), QStringLiteral("3450")));
        // setData refuses a cell that is not editable and stores nothing.
        QVERIFY(!f.rgdOG040DT->model()->setData(f.rgdOG040DT->model()->index(1, ItemVe1), QStringLiteral("7")));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'/')));
        // Results are numbered 1 to 3 by REPA_SEQ. Only the typed 120 and 3450 and the tick on row
        // 2 were stored.
        QCOMPARE(results(), (QStringList{"1|02|1|1|압축기 소음|-|120|3450", "2|02|1|2|냉매 누설|1||", "3|02|1|3|외관 청결|-||"}));
        QCOMPARE(session.scalar(QStringLiteral("SELECT INSP_NAME FROM OG040MS")),
                 facilities::SheetEntry(QStringLiteral("냉동기 일일점검"), QStringLiteral("1")));
        // After the save the grid becomes read-only.
        QVERIFY(f.rgdOG040DT->isReadOnly());

        // shown again: the sheet it followed
        s.key(Qt::Key_F3);
        QCOMPARE(f.cboINSP_NAME->currentData().toString(), QStringLiteral("1"));
        QCOMPARE(f.cdsOG040DT->value(1, QStringLiteral("ITEM_VE")).toString(), QStringLiteral("1"));
    }

    // A facility registered, a sheet set for its part, a day's inspection
    // with an item found wrong: the problems printout of the day shows it.
    void facilityThroughTheProblemsPrintout()
    {
        DialogRecorder dialogs;
        // Selects part 08 by its data value, so each screen below works on the new facility's
        // part.
        const auto part08 = [](QComboBox *list) { list->setCurrentIndex(list->findData(QStringLiteral("08"))); };
        {
            // Each screen lives in its own block, so it is destroyed before the next one opens.
            ScreenDriver<TfrmOGI010> reg;
            reg.key(Qt::Key_F4);
            // After F4 the name field has the focus, so the name is typed into whatever widget is
            // focused.
            typeText(QApplication::focusWidget(), QStringLiteral("항온항습기"));
            auto *part = reg.field<QComboBox>("cboFACI_PART");
            part->setFocus();
            // The part is changed with Down keys so that the form's own change handling runs.
            while (!part->currentText().startsWith(QStringLiteral("08")))
                QTest::keyClick(part, Qt::Key_Down);
            reg.key(Qt::Key_F2);
        }
        const QString code = session.scalar(QStringLiteral("SELECT FACI_CODE FROM OG010MS WHERE FACI_NAME = '항온항습기'"));
        // This is the third facility code, after the two made in initTestCase.
        QCOMPARE(code, QStringLiteral("00000003"));
        {
            ScreenDriver<TfrmOGI020> sheets;
            part08(sheets.form.cboFACI_PART_S);
            sheets.key(Qt::Key_F4);
            typeText(sheets.form.edtINSP_NAME, QStringLiteral("항온항습기 일일점검"));
            for (const auto &[item, check] : {std::pair{QStringLiteral("실내 온도"), QStringLiteral("이상유무")},
                                              std::pair{QStringLiteral("필터 상태"), QStringLiteral("오염")}}) {
                sheets.type("edtSUBJ_NAME", item);
                sheets.type("edtITEM_CHK", check);
                sheets.field<QLineEdit>("edtITEM_NM3")->setFocus();
                sheets.key(Qt::Key_Return);
            }
            sheets.key(Qt::Key_F2);
        }
        {
            ScreenDriver<TfrmOGI040> log;
            part08(log.form.cboFACI_PART_S);
            log.key(Qt::Key_F4);
            log.form.edtFACI_NAME->setFocus();
            typeText(log.form.edtFACI_NAME, QStringLiteral("항온항습기"));
            QTest::keyClick(log.form.edtFACI_NAME, Qt::Key_Return);
            QTest::qWait(0);
            Q_EMIT log.form.cboINSP_NAME->activated(0);
            log.form.rgdOG040DT->setFocus();
            // Row 1, 필터 상태, is ticked as found wrong.
            log.form.rgdOG040DT->setCurrentCell(ItemVe, 1);
            QTest::keyClick(log.form.rgdOG040DT, Qt::Key_Space);
            log.key(Qt::Key_F2);
            // The browse mode shows the save went through.
            QCOMPARE(log.form.WorkMode, quint8(wmBrowse));
        }
        ScreenDriver<TfrmOGS042> problems;
        part08(problems.field<QComboBox>("cboFACI_PART_S"));
        problems.key(Qt::Key_F11);
        auto *preview = problems.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QStringList found;
        for (const reports::Item &item : page.items)
            if (item.name == QLatin1String("qrdSUBJ_NAME") || item.name == QLatin1String("qrdFACI_NAME")
                || item.name == QLatin1String("qrdITEM_VE"))
                found << item.text;
        // Only the ticked item prints, in page order: facility, item, then its tick, shown as "V".
        QCOMPARE(found, (QStringList{"항온항습기", "필터 상태", "V"}));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'/')));
        preview->close();
        // cleanup does not touch the sheet tables, so the part-08 sheet is removed here. Later
        // tests then see only the fixture sheet.
        db::exec(session.conn(), QStringLiteral("DELETE FROM OG020DT WHERE FACI_PART = '08'"));
        db::exec(session.conn(), QStringLiteral("DELETE FROM OG020MS WHERE FACI_PART = '08'"));
    }

    // An inspection follows a sheet, one of its facility's part: a log of
    // another part's sheet would leave its part's list and show in the other
    // part's problems.
    void refusedInspections_data()
    {
        QTest::addColumn<QString>("facility");
        QTest::addColumn<bool>("chooseSheet");
        QTest::addColumn<QString>("message");
        // In the first row activated is never emitted, so the sheet's items are not brought in
        // before the save.
        QTest::newRow("no sheet") << QStringLiteral("냉동기") << false << QStringLiteral("점검사항을 반드시 입력하세요");
        QTest::newRow("another part's sheet") << QStringLiteral("분전반") << true << facilities::kMsgSheetOfOtherPart;
    }
    void refusedInspections()
    {
        QFETCH(QString, facility);
        QFETCH(bool, chooseSheet);
        QFETCH(QString, message);
        DialogRecorder dialogs;
        Driver<TfrmOGI040> s;
        s.key(Qt::Key_F4);
        s.form.edtFACI_NAME->setFocus();
        typeText(s.form.edtFACI_NAME, facility);
        QTest::keyClick(s.form.edtFACI_NAME, Qt::Key_Return);
        QTest::qWait(0);
        if (chooseSheet) {
            s.form.cboINSP_NAME->setFocus();
            Q_EMIT s.form.cboINSP_NAME->activated(0);
        }
        s.key(Qt::Key_F2);
        // Exactly one dialog is shown, with the row's message.
        QCOMPARE(dialogs.texts(), QStringList{message});
        QVERIFY(!dialogs.shownInTransaction());
        // The refusal keeps the form in insert mode with nothing written to either table.
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG040MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG040DT")), QStringLiteral("0"));
    }

    // A deleted inspection leaves none of its results.
    void deleteTakesTheResults()
    {
        inspected(QStringLiteral("00000001"), day, true);
        inspected(QStringLiteral("00000001"), day, false);
        // The two logs of the same facility and day are numbered 1 and 2.
        QCOMPARE(session.scalar(QStringLiteral("SELECT MAX(REPA_NUM) FROM OG040MS")), QStringLiteral("2"));
        DialogRecorder dialogs;
        Driver<TfrmOGI040> s;
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.cdsOG040MS->recordCount(), 2);
        dialogs.answerYes();
        s.form.rgdOG040MS->setFocus();
        // The current master row, REPA_NUM 1, is deleted. Its three results go with it and the
        // other log's three remain.
        s.key(Qt::Key_Delete);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG040DT WHERE REPA_NUM = 1")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OG040DT")), QStringLiteral("3"));
    }

    // The day's abnormal items of the part: only those found wrong; a day
    // without any prints its header alone.
    void abnormalItemsOfADay()
    {
        inspected(QStringLiteral("00000001"), day, true);
        inspected(QStringLiteral("00000001"), day, false);
        DialogRecorder dialogs;
        Driver<TfrmOGS042> s;
        // This printout has no search button; printing reads the part and date as they stand.
        QVERIFY(!s.form.bbtSearch->isVisible());
        s.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("일일 설비 점검 결과(문제점)"));
        QVERIFY(page.text(QStringLiteral("qrlFACI_PART")).endsWith(QStringLiteral("02 : 기계")));
        // Only item 2 of the abnormal inspection prints. The inspection with nothing ticked adds
        // no rows.
        QCOMPARE(s.texts(page, QStringLiteral("qrdSUBJ_NAME")), QStringList{QStringLiteral("냉매 누설")});
        QCOMPARE(s.texts(page, QStringLiteral("qrdITEM_VE")), QStringList{QStringLiteral("V")});
        QCOMPARE(s.texts(page, QStringLiteral("qrdFACI_NAME")), QStringList{QStringLiteral("냉동기 1호기")});
        preview->close();

        auto *date = s.field<widgets::MaskEdit>("medREPA_DATE_S");
        // A day with no inspections, so the new preview prints its header and no detail rows.
        date->setPlainText(QStringLiteral("2020-01-01"));
        QTest::mouseClick(s.form.bbtPrint, Qt::LeftButton);   // also the preview
        // The closed first preview is still a child of the form, so the newest window is the last
        // one found.
        auto *empty = s.form.findChildren<reports::PreviewWindow *>().last();
        QVERIFY(empty != preview);
        const reports::Page &header = empty->pane()->document().page(0);
        QVERIFY(s.texts(header, QStringLiteral("qrdSUBJ_NAME")).isEmpty());
        // The searched date prints with slashes after its label.
        QCOMPARE(header.text(QStringLiteral("qrlREPA_DATE")), QStringLiteral("점검일자 : 2020/01/01"));
    }

    // The list of the part's inspections; a facility named that is of
    // another part lists nothing; the list printed as searched.
    void inspectionList()
    {
        inspected(QStringLiteral("00000001"), day, true);
        DialogRecorder dialogs;
        Driver<TfrmOGS040> s;
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.masterRecords()->recordCount(), 1);
        s.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("점검 설비 현황"));
        QCOMPARE(s.texts(page, QStringLiteral("qrdFACI_NAME")), QStringList{QStringLiteral("냉동기 1호기")});
        // qrdNo numbers the printed rows from 1.
        QCOMPARE(s.texts(page, QStringLiteral("qrdNo")), QStringList{QStringLiteral("1")});
        preview->close();
        // The form is made active again after the preview, so the following keys reach it.
        s.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.form));

        auto *name = s.field<QLineEdit>("edtFACI_NAME_S");
        name->setFocus();
        typeText(name, QStringLiteral("분전반"));
        QTest::keyClick(name, Qt::Key_Return);
        QTest::qWait(0);
        QCOMPARE(s.field<QLineEdit>("edtFACI_CODE_S")->text(), QStringLiteral("00000002"));
        s.key(Qt::Key_F3);
        // 분전반 belongs to part 01 while the screen searches part 02, so nothing is listed.
        QCOMPARE(s.form.masterRecords()->recordCount(), 0);
    }
};

QTEST_MAIN(TestOGI040)
#include "tst_OGI040.moc"
