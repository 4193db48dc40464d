// Writes the chart pictures of docs/ on a demo database, each opened as a
// user opens it: price-chart.png, "단가 추이" of the item register for the
// item received most often (from the most suppliers, at the most prices),
// and cost-chart.png, "원가율 추이" of the daily cost report for the last
// month closed to its end (a month under way shows only its first days).
//   purchasing-charts DEMO_ALIAS OUTPUT_DIR

#include "common/DemoTool.h"
#include "db/Query.h"
#include "modules/master/OXI010.h"
#include "modules/stock/OES070.h"
#include "session/Dialogs.h"
#include "session/Session.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Stands in the dialog seam: a chart window is shown, drawn and written as
// the picture named next; a box is told on stderr.
class ChartPictures : public DialogResponder {
public:
    explicit ChartPictures(const QString &outputDir) : m_dir(outputDir) {}
    QString next;
    int written = 0;

    bool message(MessageKind, const QString &, const QString &text) override
    {
        std::fprintf(stderr, "purchasing-charts: %s\n", qPrintable(text));
        return false;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int execDialog(QDialog *dialog) override
    {
        dialog->resize(1000, 600);
        dialog->show();
        QEventLoop drawn;
        QTimer::singleShot(400, &drawn, &QEventLoop::quit);
        drawn.exec();
        const QString path = m_dir.filePath(next + QStringLiteral(".png"));
        if (dialog->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
            ++written;
        } else {
            std::fprintf(stderr, "purchasing-charts: cannot write %s\n", qPrintable(path));
        }
        dialog->hide();
        return QDialog::Rejected;
    }

private:
    QDir m_dir;
};

const char *const kBusiestItem =
    "SELECT A.ITEM_CODE FROM OC010DT A "
    "  JOIN OC010MS H ON H.INSP_DATE = A.INSP_DATE AND H.C_CODE = A.C_CODE AND H.INSP_NUM = A.INSP_NUM "
    " WHERE H.PUT_DATE IS NOT NULL "
    " GROUP BY A.ITEM_CODE "
    " ORDER BY COUNT(DISTINCT A.C_CODE) DESC, COUNT(DISTINCT A.COST_AMT) DESC, COUNT(*) DESC, A.ITEM_CODE LIMIT 1";

const char *const kLastClosedDay = "SELECT MAX(CLOS_DATE) FROM OZ060MS WHERE CLOS_CHK = 'Y'";

template <typename Screen>
std::unique_ptr<Screen> openScreen()
{
    auto screen = std::make_unique<Screen>();
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->resize(1280, 700);
    screen->show();
    return screen;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasDemoAndOutputArguments(args, "purchasing-charts"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("A0000001"), QStringLiteral("관리자"));
    if (!demo.isOpen())
        return 1;
    gProjectId = QStringLiteral("PURCHASING");
    QString item, day;
    try {
        item = db::Query::scalar(demo.conn(), QString::fromLatin1(kBusiestItem));
        day = db::Query::scalar(demo.conn(), QString::fromLatin1(kLastClosedDay));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "purchasing-charts: %s\n", e.what());
        return 1;
    }
    // The last day of the last month closed to its end.
    if (const QDate last = QDate::fromString(day, Qt::ISODate); last.isValid() && last.day() != last.daysInMonth())
        day = last.addDays(-last.day()).toString(Qt::ISODate);
    if (item.isEmpty() || day.isEmpty()) {
        std::fputs("purchasing-charts: the database has no confirmed receipt or no closed day\n", stderr);
        return 1;
    }
    ChartPictures pictures(args.at(2));
    setDialogResponder(&pictures);
    {
        auto items = openScreen<TfrmOXI010>();
        items->findChild<QLineEdit *>(QStringLiteral("edtItem_code"))->setText(item);
        items->bbtSearch->click();
        pictures.next = QStringLiteral("price-chart");
        items->findChild<QPushButton *>(QStringLiteral("bbtPriceChart"))->click();
    }
    {
        auto report = openScreen<TfrmOES070>();
        report->findChild<widgets::MaskEdit *>(QStringLiteral("medYYMM"))->setPlainText(day);
        pictures.next = QStringLiteral("cost-chart");
        report->bbtCostChart->click();
    }
    setDialogResponder(nullptr);
    return pictures.written == 2 ? 0 : 1;
}
