// The scaling screen and the recipe work sheets: a recipe's lines scaled to
// the portions asked (never divided by a recipe without portions), the work
// sheets of the register and of the scaling screen with their figures, long
// instructions running on over the pages, and the two catalogue reports in
// their windows.

#include "RecipeFixtures.h"
#include "modules/recipes/OHI010.h"
#include "modules/recipes/OHP010.h"
#include "modules/recipes/OHP020.h"
#include "modules/recipes/OHS010.h"
#include "modules/recipes/OHS020.h"
#include "modules/recipes/OHS030.h"
#include "modules/recipes/RecipesArea.h"
#include "reports/Preview.h"
#include "reports/Viewer.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>
#include <QPushButton>

using namespace recipefx;

namespace {

// Every text of the document, page by page.
QStringList texts(const reports::Document &doc)
{
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all += doc.page(p).texts();
    return all;
}

// The scaled figures of the lines the screen shows: quantity/cost per line.
QString scaled(const widgets::RecordSet &lines)
{
    QStringList out;
    for (int r = 0; r < lines.recordCount(); ++r)
        out << lines.displayText(r, lines.fieldIndex(QStringLiteral("QTY_TOT"))) + u'/'
                   + lines.displayText(r, lines.fieldIndex(QStringLiteral("COST_TOT")));
    return out.join(u',');
}

} // namespace

class TestRecipeSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterRecipesArea(); }

    // A recipe of 2 portions asked for 4, 3 and none; the lines follow the
    // search and the moves in the list, not the portion box alone.
    void scaledToTheRequestedPortions()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        grilledSirloin(session.conn());
        ScreenDriver<TfrmOHS010> s;
        for (const char *name : {"bbtAdd", "bbtEdit", "bbtDelete", "bbtSave", "bbtCancel"})
            QVERIFY2(!s.field<QPushButton>(name)->isVisible(), name);
        s.type("edtPORTION", QStringLiteral("4"));
        s.key(Qt::Key_F3);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.cdsOH010MS->recordCount(), 1);
        QCOMPARE(scaled(*s.form.cdsOH010DT), QStringLiteral("0.8/7600,0.5/617.25"));
        QCOMPARE(s.form.cdsOH010DT->value(0, QStringLiteral("COST")).toDouble(), 9500.0);

        s.type("edtPORTION", QStringLiteral("3"));
        QCOMPARE(scaled(*s.form.cdsOH010DT), QStringLiteral("0.8/7600,0.5/617.25"));
        s.key(Qt::Key_F3);
        QCOMPARE(scaled(*s.form.cdsOH010DT), QStringLiteral("0.6/5700,0.375/462.9375"));

        s.field<QLineEdit>("edtPORTION")->clear();
        s.key(Qt::Key_F3);
        QCOMPARE(scaled(*s.form.cdsOH010DT), QStringLiteral("0/0,0/0"));
        // Its sheet would be zeros under "0인": refused, the box to fill in.
        s.key(Qt::Key_F11);
        QCOMPARE(dialogs.lastText(), recipes::kMsgNoPortion);
        QVERIFY(!s.form.findChild<reports::PreviewWindow *>());
        QCOMPARE(QApplication::focusWidget(), s.field<QLineEdit>("edtPORTION"));
        dialogs.messages.clear();
        // The box takes digits only.
        s.type("edtPORTION", QStringLiteral("x2"));
        QCOMPARE(s.field<QLineEdit>("edtPORTION")->text(), QStringLiteral("2"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A recipe stored without portions (before the register refused them)
    // cannot be scaled: its lines show no scaled figures, and nothing fails.
    void recipeWithoutPortionsIsNotScaled()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        grilledSirloin(session.conn());
        db::exec(session.conn(), QStringLiteral("UPDATE OH010MS SET PORTION = 0"));
        ScreenDriver<TfrmOHS010> s;
        s.type("edtPORTION", QStringLiteral("4"));
        s.key(Qt::Key_F3);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(scaled(*s.form.cdsOH010DT), QStringLiteral("/,/"));
        TfrmOHP020 sheet;
        QVERIFY(sheet.open(session.conn(), QStringLiteral("00000001"), QStringLiteral("4")));
        QVERIFY(sheet.prepare().pageCount() == 1);
    }

    // The register's sheet prints the costs in whole units.
    void workSheetOfTheRegister()
    {
        TestSession session;
        mayCosts(session.conn());
        const QString code = grilledSirloin(session.conn());
        TfrmOHP010 sheet;
        QVERIFY(sheet.open(session.conn(), code));
        const reports::Document doc = sheet.prepare();
        QCOMPARE(doc.pageCount(), 1);
        const reports::Page &page = doc.page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("STANDARE RECIPE WORK  SHEET"));
        QCOMPARE(page.text(QStringLiteral("qrlMENU_ITEM")), QStringLiteral("한우 등심 구이"));
        QCOMPARE(page.text(QStringLiteral("qrlRECI_DATE")), QStringLiteral("2026-05-04"));
        QCOMPARE(page.text(QStringLiteral("qrlPORTION")), QStringLiteral("2인"));
        QCOMPARE(page.text(QStringLiteral("qrlMENU_PRICE")), QStringLiteral("30,000"));
        QCOMPARE(page.text(QStringLiteral("qrlCOST_SUM")), QStringLiteral("4,109.0000"));
        QCOMPARE(page.text(QStringLiteral("qrlCOST_PER")), QStringLiteral("15.0000"));
        // The costs are the closing's of 05-03, the last closed day before the recipe's.
        QCOMPARE(page.text(QStringLiteral("qrlCOST_DATE")), QStringLiteral("2026-05-03"));
        QCOMPARE(page.text(QStringLiteral("qrlProgramID")), QStringLiteral("OHP010"));
        const QStringList all = page.texts();
        // Sirloin: 0.4 kg at 9,500; tenderloin: 0.25 at 1,234.5, its cost 308.625 in whole units.
        for (const char *expected : {"INGERDIENTS", "BIGO", "UN/box/COST", "한우 등심 1+", "굽기용", "0.4000", "9,500.0000",
                                     "3,800.0000", "0.2500", "1,235.0000", "309.0000", "Loss %", "10.00", "Total Cost",
                                     "PREPARATION INSTRUCTIONS", "굽는다", "담는다"})
            QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(page.text(QStringLiteral("qrlTOTAL")), QStringLiteral("4,109.0000"));
    }

    // The scaling screen's sheet: the portions asked, the scaled figures,
    // the costs as they are.
    void scaledWorkSheet()
    {
        TestSession session;
        mayCosts(session.conn());
        const QString code = grilledSirloin(session.conn());
        TfrmOHP020 sheet;
        QVERIFY(sheet.open(session.conn(), code, QStringLiteral("4")));
        const reports::Page page = sheet.prepare().pages.at(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("STANDARE RECIPE WORK SHEET"));
        QCOMPARE(page.text(QStringLiteral("qrlPORTION")), QStringLiteral("4인"));
        QCOMPARE(page.text(QStringLiteral("qrlCOST_DATE")), QStringLiteral("2026-05-03"));
        QCOMPARE(page.text(QStringLiteral("qrlCOST_SUM")), QStringLiteral("4,108.6250"));
        const QStringList all = page.texts();
        for (const char *expected : {"Unit", "Total Qty", "Cost 합계", "KG", "1,234.5000", "308.6250", "0.8000", "7,600",
                                     "0.5000", "617"})
            QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!all.contains(QStringLiteral("BIGO")));
    }

    // 3,000 characters of instructions, a step a line: they run on over the
    // pages, every step printed, none below the page footer.
    void longInstructionsRunOnOverThePages()
    {
        TestSession session;
        mayCosts(session.conn());
        QStringList steps;
        for (int i = 1; i <= 250; ++i)
            steps << QStringLiteral("%1. 재료를 손질한다").arg(i, 3, 10, QLatin1Char('0'));
        const QString instructions = steps.join(u'\n').left(3000);
        QCOMPARE(instructions.size(), 3000);
        const QString code = grilledSirloin(session.conn(), instructions);
        QCOMPARE(session.scalar(QStringLiteral("SELECT LENGTH(PREP_INST) FROM OH010MS")), QStringLiteral("3000"));
        TfrmOHP010 sheet;
        sheet.open(session.conn(), code);
        const reports::Document doc = sheet.prepare();
        QVERIFY(doc.pageCount() >= 3);
        int printed = 0;
        for (const reports::Page &page : doc.pages) {
            const reports::Item *footer = page.find(QStringLiteral("qrlDateLabel"));
            QVERIFY(footer);
            for (const reports::Item &item : page.items)
                if (item.name == QLatin1String("qrdLINE")) {
                    ++printed;
                    QVERIFY(item.rect.bottom() <= footer->rect.top());
                }
        }
        QCOMPARE(printed, int(instructions.split(u'\n').size()));
        QVERIFY(texts(doc).contains(instructions.split(u'\n').last()));
    }

    // The register's preview shows its recipe's sheet.
    void registerPreviewsTheSheet()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        grilledSirloin(session.conn());
        ScreenDriver<TfrmOHI010> s;
        s.key(Qt::Key_F3);
        QTest::mouseClick(s.form.bbtPreview, Qt::LeftButton);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        QVERIFY(texts(preview->pane()->document()).contains(QStringLiteral("한우 등심 구이")));
        preview->close();
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The recipe sheet by code and the recipe master by menu name, in their windows.
    void catalogueReportsInTheirWindows()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        grilledSirloin(session.conn());
        recipes::RecipeDraft soup{QString(), QStringLiteral("2026-05-04"), QStringLiteral("육개장"), 12000, 4, 0, QString(),
                                  {{kTenderloin, 0.5, 617.25, QString()}}};
        recipes::writeRecipe(session.conn(), soup);
        {
            ScreenDriver<TfrmOHS020> s;
            s.type("edtRECI_CODE", QStringLiteral("00000002"));
            s.key(Qt::Key_Return);
            QCOMPARE(s.form.edtRECI_MENU->text(), QStringLiteral("육개장"));
            s.key(Qt::Key_F3);
            QCOMPARE(s.form.viewer()->parameterText(), QStringLiteral("/rp [00000002]"));
            QVERIFY2(s.form.viewer()->hasPages(), qPrintable(s.form.viewer()->message()));
            QCOMPARE(s.form.viewer()->pane()->document().page(0).text(QStringLiteral("qrlMENU_ITEM")), QStringLiteral("육개장"));
        }
        {
            ScreenDriver<TfrmOHS030> s;
            s.type("edtRECI_NAME", QStringLiteral("한우"));
            s.key(Qt::Key_F3);
            QCOMPARE(s.focused(), QStringLiteral("edtRECI_NAME"));
            QVERIFY2(s.form.viewer()->hasPages(), qPrintable(s.form.viewer()->message()));
            const QStringList all = texts(s.form.viewer()->pane()->document());
            QVERIFY(all.contains(QStringLiteral("RECIPE MASTER")));
            QVERIFY(all.contains(QStringLiteral("◆메뉴명칭 : 한우")));
            QVERIFY(all.contains(QStringLiteral("[00000001]  한우 등심 구이    작성일자 2026-05-04    Portion 2인    판매가 30,000")));
            QVERIFY(all.contains(QStringLiteral("단가합계 4,108.6250    Loss 10.00%    Loss합계 4,519.4875    Cost Per 15.06%")));
            QVERIFY(!all.join(u'|').contains(QStringLiteral("육개장")));
        }
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
    }
};

QTEST_MAIN(TestRecipeSheets)
#include "tst_recipe_sheets.moc"
