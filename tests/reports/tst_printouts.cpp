// Every printout and catalogue report of the program on the last closed
// month of a demo history: each is made, drawn as the preview draws its
// pages and written to PDF, and no text of it is cut, shrunk past reading or
// run into its neighbour. A few printed totals are read back from the PDF
// and compared with the database's.

#include "printouts/Printouts.h"
#include "reports/Fit.h"
#include "reports/Render.h"
#include "db/Query.h"
#include "widgets/Format.h"
#include "session/Session.h"
#include "shell/Password.h"
#include "shell/ZZD000.h"
#include "support/TestDb.h"

#include "PdfText.h"

#include <QDir>
#include <QtTest>

namespace {

// Printouts the demo history never gives a document for: it keeps no
// contract prices.
const QStringList kNoDemoDocument = {QStringLiteral("OXP030"), QStringLiteral("danga.mrd")};

} // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString demo = qEnvironmentVariable("PURCHASING_PRINTOUTS_DEMO");
        if (demo.isEmpty())
            QSKIP("PURCHASING_PRINTOUTS_DEMO names no demo database");
        m_alias = testdb::copyOf(demo);
        WriteStoredPassword(m_dir.path(), testdb::password());
        m_data = std::make_unique<TfrmZZD000>(QStringList{m_alias, testdb::user(), QStringLiteral("A0000001"),
                                                          QStringLiteral("시험사용자")},
                                              m_dir.path());
        QVERIFY(m_data->dbsDB.isOpen());
        gProjectId = QStringLiteral("PURCHASING");
        m_month = printouts::lastClosedMonth(m_data->dbsDB);
    }
    void cleanupTestCase()
    {
        m_data.reset();
        if (!m_alias.isEmpty())
            testdb::drop(m_alias);
    }

    void everyPrintoutReadsOnPaper()
    {
        QStringList faults, empty;
        int documents = 0;
        for (const printouts::Printout &p : printouts::all()) {
            const QVector<reports::Document> docs = p.make(m_data->dbsDB, m_month);
            if (docs.isEmpty() && !kNoDemoDocument.contains(p.id))
                empty << p.id;
            for (const reports::Document &doc : docs) {
                ++documents;
                QVERIFY2(doc.pageCount() > 0, qPrintable(p.id));
                // The preview draws each page as it is asked for.
                for (int page = 0; page < doc.pageCount(); ++page)
                    QVERIFY2(!reports::pageImage(doc, page, 0.5).isNull(), qPrintable(p.id));
                const QString pdf = m_dir.filePath(p.id + QStringLiteral(".pdf"));
                m_pdf.insert(p.id, pdf);
                QString error;
                QVERIFY2(reports::writePdf(doc, pdf, &error), qPrintable(p.id + u' ' + error));
                for (const reports::FitFault &f : reports::fitFaults(doc))
                    faults << p.id + QStringLiteral(": ") + reports::describe(f);
            }
        }
        QVERIFY2(empty.isEmpty(), qPrintable(QStringLiteral("nothing printed in %1 by: %2").arg(m_month.yymm, empty.join(u' '))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(documents > 40);
    }

    // The totals on paper are the database's: the month's food orders by
    // item, and its returns to suppliers.
    void totalsOnPaperAreTheDatabases_data()
    {
        QTest::addColumn<QString>("printout");
        QTest::addColumn<QString>("sql");
        QTest::newRow("food orders by item") << "ItemSection.mrd"
            << "SELECT SUM(A.AMT) FROM OB010MS C JOIN OB010DT A ON A.ORDE_DATE = C.ORDE_DATE AND A.C_CODE = C.C_CODE "
               "AND A.ORDE_NUM = C.ORDE_NUM WHERE C.ORDE_DATE BETWEEN :FIRST AND :LAST AND C.APPR_GUBUN = '2' "
               "AND A.ITEM_CODE LIKE 'L%'";
        QTest::newRow("returns' amounts") << "RETU_REPORT.mrd"
            << "SELECT SUM(AMT) FROM OD030DT WHERE RETU_DATE BETWEEN :FIRST AND :LAST";
        QTest::newRow("returns' taxes") << "RETU_REPORT.mrd"
            << "SELECT SUM(TAX_AMT) FROM OD030DT WHERE RETU_DATE BETWEEN :FIRST AND :LAST";
    }
    void totalsOnPaperAreTheDatabases()
    {
        QFETCH(QString, printout);
        QFETCH(QString, sql);
        if (!havePdfTools())
            QSKIP("pdftotext is not installed");
        QVERIFY2(m_pdf.contains(printout), qPrintable(printout));
        const double total = db::Query::scalar(m_data->dbsDB, sql, {{QStringLiteral("FIRST"), m_month.first},
                                                                    {QStringLiteral("LAST"), m_month.last}}).toDouble();
        QVERIFY(total > 0);
        const QString paper = pdfTool(QStringLiteral("pdftotext"), m_pdf.value(printout), {QStringLiteral("-layout")});
        QVERIFY2(paper.contains(widgets::formatNumber(total, QStringLiteral("#,##0"))),
                 qPrintable(widgets::formatNumber(total, QStringLiteral("#,##0")) + QStringLiteral(" not on ") + printout));
    }

private:
    QHash<QString, QString> m_pdf;   // the PDF written of each printout
    QTemporaryDir m_dir;
    QString m_alias;
    std::unique_ptr<TfrmZZD000> m_data;
    printouts::Month m_month;
};

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
