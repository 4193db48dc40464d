// The program's own message boxes, as a user meets them: Korean buttons,
// Enter answers yes, Escape answers no.

#include "session/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

class tst_message_box : public QObject {
    Q_OBJECT

    // Answers the next box with `key` and keeps the captions of its buttons.
    void answerWith(Qt::Key key)
    {
        auto captions = std::make_shared<QStringList>();
        QTimer::singleShot(0, [captions, key] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *button : box->buttons())
                *captions << button->text();
            captions->sort();
            QTest::keyClick(box, key);
        });
        m_captions = captions;
    }
    std::shared_ptr<QStringList> m_captions;

private Q_SLOTS:
    void questionAnswersByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void questionAnswersByKey()
    {
        QFETCH(int, key);
        QFETCH(bool, yes);
        answerWith(Qt::Key(key));
        QCOMPARE(AskYesNo(QStringLiteral("저장하시겠습니까?")), yes);
        QCOMPARE(*m_captions, (QStringList{"아니요(&N)", "예(&Y)"}));
    }
    void informationHasAnOkButton()
    {
        answerWith(Qt::Key_Return);
        ShowInfo(QStringLiteral("저장되었습니다."));
        QCOMPARE(*m_captions, QStringList{"확인"});
    }
};

QTEST_MAIN(tst_message_box)
#include "tst_message_box.moc"
