// A screen that shows one report of the catalogue: its search fields, a code
// search on one of them, and "조회(F3)" opening the report with the fields'
// texts as its bracketed parameters.

#include "framework/Lookups.h"
#include "framework/ReportScreen.h"
#include "reports/Catalogue.h"
#include "reports/Preview.h"
#include "reports/Viewer.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The report names its parameters, each as a text of its one page.
reports::Document EchoReport(db::Connection &, const QStringList &parameters)
{
    reports::Document doc;
    reports::Page page;
    for (const QString &p : parameters) {
        reports::Item item;
        item.text = p;
        page.items.append(item);
    }
    doc.pages.append(page);
    return doc;
}

class UnitReport : public ReportScreen {
public:
    UnitReport()
        : ReportScreen(QStringLiteral("ZZT040"),
                       {.search = {{QStringLiteral("단위"), QStringLiteral("edtUNIT"), QString(), ListSearchField::Code, 10, 60},
                                   {QString(), QStringLiteral("edtUNIT_NM"), QString(), ListSearchField::Text, 0, 120, true},
                                   {QStringLiteral("비고"), QStringLiteral("edtNOTE")}},
                        .reportFile = QStringLiteral("zz_echo.mrd"),
                        .parameterFields = {QStringLiteral("edtUNIT"), QStringLiteral("edtNOTE")}})
    {
        InstallLookups({{QStringLiteral("pbtnUNIT"), {QStringLiteral("edtUNIT"), QStringLiteral("edtUNIT_NM")},
                         QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0025' AND DETAIL <> ' ' "
                                        "ORDER BY DETAIL"),
                         QStringLiteral("DETAIL")}});
    }
};

} // namespace

class TestReportScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { reports::registerReport(QStringLiteral("zz_echo.mrd"), &EchoReport); }

    void searchOpensTheReportWithTheFieldsTexts()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<UnitReport> s;
        // Opened, the cursor waits in the first search field; print and preview are the viewer's.
        QCOMPARE(s.focused(), QStringLiteral("edtUNIT"));
        QVERIFY(!s.form.bbtPrint->isVisible() && !s.form.bbtPreview->isVisible());
        QVERIFY(!s.form.viewer()->hasPages());

        // A full code typed and left: the name comes without a window.
        const QString unit = session.scalar(QStringLiteral("SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Z0025' AND DETAIL <> ' '"));
        const QString name = session.scalar(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0025' AND DETAIL = :D"),
                                            {{QStringLiteral("D"), unit}});
        s.type("edtUNIT", unit);
        s.key(Qt::Key_Return);
        QCOMPARE(s.field<QLineEdit>("edtUNIT_NM")->text(), name);
        s.type("edtNOTE", QStringLiteral("메모"));
        s.key(Qt::Key_F3);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.parameterText(), QStringLiteral("/rp [%1][메모]").arg(unit));
        QCOMPARE(s.form.viewer()->pane()->document().page(0).texts(), (QStringList{unit, QStringLiteral("메모")}));
    }
};

QTEST_MAIN(TestReportScreen)
#include "tst_ReportScreen.moc"
