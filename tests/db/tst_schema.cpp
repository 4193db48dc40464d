// The catalogue becomes the same schema on both engines.

#include "db/Catalogue.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "support/TestDb.h"

#include <QSqlIndex>
#include <QSqlRecord>
#include <QtTest>

#include <sqlite3.h>

using db::Query;

namespace {

// The tables the program relies on, written down from what the screens and
// reports read and write, apart from the catalogue that creates them: table,
// key, further columns, and whether the program writes it (audit columns).
struct Expected {
    // Table or view name; the names ending in _VIEW are queried the same way as tables.
    const char *table;
    // Primary key columns separated by blanks; an empty text means no key is checked. The key
    // columns come first in the expected column list.
    const char *key;
    // Further columns separated by blanks, in the order expected after the key.
    const char *columns;
    // When true, U_EMP_NO, U_DATE and U_IP are expected after the listed columns.
    bool audited;
};

// Each entry becomes a SELECT of exactly these columns, so a missing column fails the statement
// instead of being passed over. For JA020MS, for example, the expected list is SALE_DATE,
// UPJANG_CODE, FOOD_AMT and BEVE_AMT, with no audit columns.
const Expected kExpected[] = {
    {"ZA040MS", "", "PROJECT_ID MENU_ID MENU_NAME DISPLAY_SEQ", false},
    {"ZA050MS", "", "PROJECT_ID MENU_ID PROGRAM_ID PROGRAM_NAME DISPLAY_SEQ", false},
    {"ZA130MS", "", "EMP_NO PROJECT_ID PROJECT_LEVEL", false},
    {"ZA140MS", "", "PROJECT_ID PROJECT_LEVEL PROGRAM_ID", false},
    {"ZA150MS", "", "EMP_NO PROJECT_ID PROGRAM_ID ADD_YN", false},
    {"ZX010MS", "", "HEAD DETAIL DETAIL_NAME ITEM1 ITEM2", false},
    {"QA010MS", "", "EMP_NO EMP_K_NAME EMP_STAY_CODE", false},
    {"QA160MS", "", "AFF_DEPT_CODE AFF_DEPT_NAME USE_YN DEPT_AFF_YN DEPT_TYPE", false},
    {"VA050MS", "", "C_CODE C_NAME C_NUM BOSS_NAME REP_PHONE FAX_NO LOCAL_INIT USE_YN", false},
    {"VA020MS", "", "ACCT_CODE ACCT_NAME", false},
    {"JA010MS", "", "UPJANG_CODE UPJANG_NAME MIS_UPJANG_GUBUN1 MIS_UPJANG_GUBUN2 MIS_DISPLAY_SEQ", false},
    {"JA020MS", "SALE_DATE UPJANG_CODE", "FOOD_AMT BEVE_AMT", false},

    {"OX010MS", "ITEM_CODE",
     "ITEM_NAME ITEM_SNAME ITEM_INDEX ITEM_STANDARD1 ITEM_STANDARD2 ITEM_TYPE DIVIDE_CODE GUMAE_UNIT SOOBUL_UNIT "
     "CHANGE_QTY SOOBUL_YN TAX_GUBUN ACCT_CODE C_CODE COST_AMT STRG_CODE ABC_GUBUN FIXED_PRU_GUBUN LEAD_TIME "
     "LIMIT_STOCK ORG_NATION PROD_ITEM SOMO_JAEGO_YN SUTAK_YN USE_YN", true},
    {"OX020MS", "ITEM_CODE ADD_DATE", "C_CODE COST_AMT USE_DATE", true},
    {"OX030MS", "DIVIDE_CODE", "DIVIDE_NAME DIVIDE_LEVEL DIVIDE_NO PARENT_CODE", true},
    {"OX030MS_VIEW", "", "DIVIDE_CODE DIVIDE_NAME DIVIDE_LEVEL DIVIDE_NO PARENT_CODE DIVIDE_PATH DIVIDE_TREE ROWCNT", false},
    {"OX040MS", "ITEM_CODE STRG_CODE", "ACCT_CODE", true},
    {"OX050MS", "STRG_CODE ITEM_CODE", "LIMI_STOCK", true},
    {"OX060MS", "STRG_CODE", "STRG_NAME DEPT_CODE PARENT_CODE BUSI_GUBUN UPJANG_CODE USE_YN", true},
    {"OX060MS_VIEW", "",
     "STRG_CODE STRG_NAME DEPT_CODE PARENT_CODE BUSI_GUBUN UPJANG_CODE USE_YN STRG_PATH STRG_TREE ROWCNT", false},
    {"OX070MS", "STRG_CODE APPR_NUM", "EMP_NO", true},

    {"OA010MS", "PURC_DATE STRG_CODE PURC_NUM",
     "PURC_NO PLAN_DATE CHAR_NAME CHAR_TEL REMARK DEPT_CODE APPR_GUBUN APPR_EMP_NO APPR_DATE DELI_DATE "
     "DELI_CONDITION PAY_CONDITION", true},
    {"OA010DT", "PURC_DATE STRG_CODE PURC_NUM PURC_SEQ",
     "PURC_NO ITEM_CODE QTY NEED_QTY STOCK_QTY C_CODE COST_AMT ESTI_AMT REMARK ORDER_SET_YN EMER_CHK A_ESTI_CODE "
     "A_ESTI_NAME B_ESTI_NAME C_ESTI_NAME A_COST_AMT B_COST_AMT C_COST_AMT", true},
    {"OA020MS", "ESTI_DATE ESTI_SEQ",
     "ITEM_CODE QTY APPL_DATE A_C_CODE A_COST A_AMT B_C_CODE B_COST B_AMT C_C_CODE C_COST C_AMT MIN_AMT MAX_AMT "
     "FIXE_C_CODE FIXE_COST", true},
    {"OB010MS", "ORDE_DATE C_CODE ORDE_NUM",
     "ORDE_NO PURC_NO PUT_DATE ORDE_AMT NEGO_AMT TAX_AMT SUM_AMT ORDE_CHAR ORDE_TEL INSP_CHAR INSP_TEL DOCUMENT "
     "GIVE_TERM PAYM_TERM DELI_TERM REPA_TERM REMARK APPR_GUBUN APPR_EMP_NO APPR_DATE", true},
    {"OB010DT", "ORDE_DATE C_CODE ORDE_NUM ORDE_SEQ",
     "ORDE_NO PURC_NO PURC_SEQ ITEM_CODE QTY COST_AMT AMT TAX_GUBUN TAX_AMT SUM_AMT REMARK PUT_QTY PUT_END "
     "ORDE_CANCEL", true},
    {"OC010MS", "INSP_DATE C_CODE INSP_NUM",
     "INSP_NO STRG_CODE STRG_GUBUN INSP_EMP_NO INSP_NAME PUT_AMT TAX_AMT SUM_AMT PUT_DATE PUT_EMP_NO", true},
    {"OC010DT", "INSP_DATE C_CODE INSP_NUM INSP_SEQ",
     "INSP_NO ORDE_NO ORDE_SEQ ITEM_CODE ORDE_QTY NORM_QTY BAD_QTY INSP_STAT PUT_QTY COST_AMT AMT TAX_GUBUN TAX_AMT "
     "SUM_AMT REMARK", true},
    {"OD010MS", "DELI_DATE STRG_CODE DELI_NUM", "DELI_NO DELI_GUBUN INSP_NO APPR_GUBUN APPR_EMP_NO APPR_DATE", true},
    {"OD010DT", "DELI_DATE STRG_CODE DELI_NUM DELI_SEQ", "ITEM_CODE QTY REMARK", true},
    {"OD020MS", "MOVE_DATE FROM_STRG_CODE TO_STRG_CODE MOVE_NUM",
     "MOVE_NO MOVE_GUBUN DELI_NO APPR_GUBUN APPR_EMP_NO APPR_DATE", true},
    {"OD020DT", "MOVE_DATE FROM_STRG_CODE TO_STRG_CODE MOVE_NUM MOVE_SEQ", "ITEM_CODE QTY REMARK", true},
    {"OD030MS", "RETU_DATE C_CODE RETU_NUM", "STRG_CODE RETU_REAS PLAN_DATE", true},
    {"OD030DT", "RETU_DATE C_CODE RETU_NUM RETU_SEQ",
     "ITEM_CODE ITEM_STANDARD QTY COST_AMT AMT TAX_AMT REMARK RETU_GUBUN", true},

    {"OZ010MS", "STOC_YYMM STRG_CODE ITEM_CODE",
     "OVER_QTY OVER_AMT CURR_PUT_QTY CURR_DELI_QTY CURR_RETU_QTY TAGE_DELI_QTY LOSS_DELI_QTY MOVE_PUT_QTY "
     "MOVE_DELI_QTY STOC_ACTU_QTY STOC_QTY", false},
    {"OZ020MS", "SILS_DATE STRG_CODE ITEM_CODE SILS_GUBUN", "SILS_QTY SILS_COST SILS_AMT", true},
    {"OZ030MS", "CLOS_YYMM", "ORDE_CLOSE COMP_CLOSE", true},
    {"OZ040MS", "YYMM ITEM_CODE", "QTY COST AMT", false},
    {"OZ050MS", "STOCK_DATE ITEM_CODE", "STOCK_QTY STOCK_COST STOCK_AMT", false},
    {"OZ060MS", "CLOS_DATE", "CLOS_CHK", true},

    {"OF010MS", "JOB_DATE DEPT_CODE JOB_SEQ",
     "JOB_NO JOB_EMP_NO JOB_TEL JOB_STORY WORK_DEPT WORK_DATE WORK_EMP_NO WORK_TEL WORK_YN", true},
    {"OF020MS", "WORK_DATE DEPT_CODE WORK_NUM", "JOB_NO WORK_EMP_NO WORK_STORY", true},
    {"OF020DT", "WORK_DATE DEPT_CODE WORK_NUM WORK_SEQ", "ITEM_CODE QTY", true},
    {"OG010MS", "FACI_CODE",
     "FACI_NAME FACI_NO FACI_PART FACI_GUBUN1 FACI_GUBUN2 FACI_GUBUN3 FACI_SIZE FUEL_GUBUN MANU_NAME MODEL_NAME "
     "ESTA_DATE ESTA_LOCA OTHE_INFO VSFX_CODE", true},
    {"OG020MS", "FACI_PART INSP_SEQ", "INSP_NAME FACI_JUGI MAKE_SUBJ", true},
    {"OG020DT", "FACI_PART INSP_SEQ SUBJ_SEQ", "SUBJ_NAME ITEM_CHK ITEM_NM1 ITEM_NM2 ITEM_NM3", true},
    {"OG030MS", "REPA_DATE FACI_CODE REPA_NUM", "REPA_EMP_NO CUST_NAME JOB_STORY MAKE_SUBJ REPA_AMT PERS_AMT", true},
    {"OG030DT", "REPA_DATE FACI_CODE REPA_NUM REPA_SEQ", "ITEM_CODE QTY AMT BIGO", true},
    {"OG040MS", "REPA_DATE FACI_CODE REPA_NUM", "REPA_EMP_NO INSP_NAME JOB_STORY MAKE_SUBJ", true},
    {"OG040DT", "REPA_DATE FACI_CODE REPA_NUM REPA_SEQ",
     "FACI_PART INSP_SEQ SUBJ_SEQ SUBJ_NAME ITEM_CHK ITEM_NM1 ITEM_NM2 ITEM_NM3 ITEM_VE ITEM_VE1 ITEM_VE2 ITEM_VE3",
     true},
    {"OH010MS", "RECI_CODE", "RECI_DATE MENU_ITEM MENU_PRICE PORTION LOSS COST_SUM COST_PER PREP_INST", true},
    {"OH010DT", "RECI_CODE RECI_SEQ", "ITEM_CODE ITEM_QTY ITEM_COST RECI_BIGO", true},
    {"OP010MS", "DEPT_CODE", "DEPT_NAME DEPT_LEVEL DEPT_TYPE DEPT_REM MAN_DEPT_CODE USE_YN", true},
    {"OP020MS", "ITEM_CODE",
     "ITEM_NAME ITEM_SNAME ITEM_INDEX ITEM_STANDARD1 ITEM_STANDARD2 ITEM_TYPE DIVIDE_CODE SOOBUL_UNIT USE_YN", true},
    {"OP020MS_VIEW", "", "DIVIDE_CODE DIVIDE_NAME DIVIDE_LEVEL DIVIDE_NO PARENT_CODE DIVIDE_PATH DIVIDE_TREE ROWCNT",
     false},
    {"OP030MS", "DIVIDE_CODE", "DIVIDE_NAME DIVIDE_LEVEL DIVIDE_NO PARENT_CODE", true},
    {"OP040MS", "INSP_DATE STRG_CODE INSP_NUM INSP_SEQ",
     "GUBUN ITEM_CODE PUT_QTY COST_AMT INPUT_DATE BIGO1 BIGO2 BIGO3 STOC_QTY", true},
};

// Splits on single blanks and drops empty parts, so words("") is an empty list and words("A B")
// gives A and B.
QStringList words(const char *text) { return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts); }

// The daily cost report rows: two groupings and nine figures for food, beverage and their total.
QStringList costReportColumns()
{
    // Five leading columns come first, then three groups of nine figures: FOOD_TW through
    // FOOD_YMTDP, then BEVE_ and TOT_, making 32 columns in all.
    QStringList names = words("COST_DATE GUBUN_CD1 GUBUN_CD2 GUBUN_NM1 GUBUN_NM2");
    for (const char *part : {"FOOD_", "BEVE_", "TOT_"}) {
        for (const char *figure : {"TW", "TS", "TP", "MTDW", "MTDS", "MTDP", "YMTDW", "YMTDS", "YMTDP"})
            names << QLatin1String(part) + QLatin1String(figure);
    }
    return names;
}

} // namespace

// Each slot gets a fresh alias from init, and cleanup drops the connection afterwards.
class TestSchema : public QObject {
    Q_OBJECT
    std::unique_ptr<db::Connection> conn;

    // Inserts one class row, with the level as a number and DIVIDE_NO as text; top-level classes
    // pass a null QString as parent.
    void insertClass(const QString &code, const QString &name, const QString &parent, int level, const QString &no)
    {
        Query(*conn, QStringLiteral("INSERT INTO OX030MS (DIVIDE_CODE, DIVIDE_NAME, PARENT_CODE, DIVIDE_LEVEL, DIVIDE_NO) "
                                    "VALUES (:C, :N, :P, :L, :NO)"))
            .bind(QStringLiteral("C"), code).bind(QStringLiteral("N"), name).bind(QStringLiteral("P"), parent)
            .bind(QStringLiteral("L"), level).bind(QStringLiteral("NO"), no).exec();
    }

private Q_SLOTS:
    void init() { conn = testdb::connect(testdb::freshAlias()); }
    void cleanup() { conn.reset(); }

    // Every catalogue column is selected by name with WHERE 1 = 0. That returns no rows but still
    // needs every name to resolve, and the result's column names must match the catalogue's names
    // and order.
    void everyTableAndColumnExists()
    {
        for (const db::Table &t : db::tables()) {
            QStringList names;
            for (const db::Column &c : t.columns)
                names.append(QLatin1String(c.name));
            Query q(*conn, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(names.join(QStringLiteral(", ")), QLatin1String(t.name)));
            q.exec();
            QCOMPARE(q.columns(), names);
        }
        // Views only have to run with SELECT *.
        for (const db::View &v : db::views())
            Query(*conn, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(v.name))).exec();
    }

    // Checks the list kExpected writes down apart from the catalogue, plus the cost report table
    // OT010MS.
    void tablesAndColumnsTheProgramReliesOn()
    {
        QList<QPair<QString, QStringList>> expected;
        for (const Expected &e : kExpected) {
            QStringList columns = words(e.key) + words(e.columns);
            if (e.audited)
                columns << words("U_EMP_NO U_DATE U_IP");
            expected.append({QLatin1String(e.table), columns});
        }
        expected.append({QStringLiteral("OT010MS"), costReportColumns()});
        // std::as_const keeps the range-for from detaching the shared Qt list.
        for (const auto &[table, columns] : std::as_const(expected)) {
            // The names are written unquoted in upper case, and q.columns() must return them
            // exactly so, which also checks the case in which names come back.
            Query q(*conn, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns.join(QStringLiteral(", ")), table));
            try {
                q.exec();
            } catch (const db::DbError &e) {
                // QFAIL ends the slot with the table name and the engine's message, so the first
                // broken table is named.
                QFAIL(qPrintable(table + QStringLiteral(": ") + e.message()));
            }
            QCOMPARE(q.columns(), columns);
        }
    }

    // Every table is keyed by the columns its rows are known by.
    void documentKeysAreUnique()
    {
        // For each entry with a key, the driver's primary index must hold exactly the key columns;
        // entries with an empty key, such as the views, are skipped.
        for (const Expected &e : kExpected) {
            const QStringList key = words(e.key);
            if (key.isEmpty())
                continue;
            // The table name is looked up in lower case and the index field names are upper-cased,
            // so both sides compare in upper case.
            const QSqlIndex primary = conn->handle().primaryIndex(QString::fromLatin1(e.table).toLower());
            QStringList found;
            for (int i = 0; i < primary.count(); ++i)
                found << primary.fieldName(i).toUpper();
            // Both lists are sorted, so this checks the set of key columns and not their order in
            // the index.
            found.sort();
            QStringList sorted = key;
            sorted.sort();
            QVERIFY2(found == sorted, qPrintable(QLatin1String(e.table) + QStringLiteral(": ") + found.join(u' ')));
        }
    }

    // A receipt's and an issue's number stand once; documents not numbered yet may be many.
    void documentNumbersStandOnce()
    {
        // Each template takes a key number for %1 and a document number for %2. Rows 1 and 2 leave
        // the number NULL and must both go in; row 3 sets the number and row 4 repeats it under a
        // different key.
        for (const char *sql : {"INSERT INTO OC010MS (INSP_DATE, C_CODE, INSP_NUM, INSP_NO) VALUES ('2026-06-01', '100001', %1, %2)",
                                "INSERT INTO OD010MS (DELI_DATE, STRG_CODE, DELI_NUM, DELI_NO) VALUES ('2026-06-01', '110', %1, %2)"}) {
            db::exec(*conn, QString::fromLatin1(sql).arg(1).arg(QStringLiteral("NULL")));
            db::exec(*conn, QString::fromLatin1(sql).arg(2).arg(QStringLiteral("NULL")));
            db::exec(*conn, QString::fromLatin1(sql).arg(3).arg(QStringLiteral("'X20260600001'")));
            // The fourth row's key number differs from the others, so a rejection can only come
            // from the repeated document number, and it must be reported as a key collision; QFAIL
            // runs only if the insert succeeds.
            try {
                db::exec(*conn, QString::fromLatin1(sql).arg(4).arg(QStringLiteral("'X20260600001'")));
                QFAIL(sql);
            } catch (const db::DbError &e) {
                QVERIFY2(e.isKeyCollision(), qPrintable(e.message()));
            }
        }
    }

    // The exact order matters because an INSERT without a column list assigns values by position:
    // the ten values below fill DELI_DATE through U_IP.
    void issueLinesHaveExactlyTheirColumnsInOrder()
    {
        // Receipt confirmation fills OD010DT with an insert that lists no columns.
        Query q(*conn, QStringLiteral("SELECT * FROM OD010DT WHERE 1 = 0"));
        q.exec();
        QCOMPARE(q.columns(), QStringList({"DELI_DATE", "STRG_CODE", "DELI_NUM", "DELI_SEQ", "ITEM_CODE", "QTY",
                                           "REMARK", "U_EMP_NO", "U_DATE", "U_IP"}));
        // The date is bound as text, QTY takes 2.5 and SYSDATE() fills U_DATE.
        Query(*conn, QStringLiteral("INSERT INTO OD010DT VALUES (:D, 'A01', 1, 1, 'A0101001', 2.5, NULL, 'E1', SYSDATE(), '10.0.0.1')"))
            .bind(QStringLiteral("D"), QStringLiteral("2004-04-01")).exec();
    }

    // An order line inserted without PUT_QTY, PUT_END or ORDE_CANCEL must get 0, N and N from
    // column defaults.
    void orderLinesDefaultToReceivable()
    {
        Query(*conn, QStringLiteral("INSERT INTO OB010DT (ORDE_DATE, C_CODE, ORDE_NUM, ORDE_SEQ, ITEM_CODE, QTY) "
                                    "VALUES ('2004-04-01', 'C1', 1, 1, 'A0101001', 3)")).exec();
        Query q(*conn, QStringLiteral("SELECT PUT_QTY, PUT_END, ORDE_CANCEL FROM OB010DT"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("PUT_QTY")), QStringLiteral("0"));
        QCOMPARE(q.text(QStringLiteral("PUT_END")), QStringLiteral("N"));
        QCOMPARE(q.text(QStringLiteral("ORDE_CANCEL")), QStringLiteral("N"));
    }

    // Classes are inserted out of order, B before A and A02 before A01, so the view's order cannot
    // come from insertion. It must list each parent before its children and A's whole branch
    // before B.
    void classViewIsInTreeOrder()
    {
        insertClass(QStringLiteral("B"), QStringLiteral("음료"), {}, 1, QStringLiteral("2"));
        insertClass(QStringLiteral("A"), QStringLiteral("식자재"), {}, 1, QStringLiteral("1"));
        insertClass(QStringLiteral("A02"), QStringLiteral("수산물"), QStringLiteral("A"), 2, QStringLiteral("2"));
        insertClass(QStringLiteral("A01"), QStringLiteral("육류"), QStringLiteral("A"), 2, QStringLiteral("1"));
        insertClass(QStringLiteral("A0101"), QStringLiteral("소고기"), QStringLiteral("A01"), 3, QStringLiteral("1"));
        insertClass(QStringLiteral("B01"), QStringLiteral("주류"), QStringLiteral("B"), 2, QStringLiteral("1"));
        Query q(*conn, QStringLiteral("SELECT DIVIDE_CODE, DIVIDE_TREE, ROWCNT FROM OX030MS_VIEW"));
        q.exec();
        QStringList codes, trees;
        int expectedRow = 0;
        while (q.next()) {
            codes.append(q.text(QStringLiteral("DIVIDE_CODE")));
            trees.append(q.text(QStringLiteral("DIVIDE_TREE")));
            // ROWCNT numbers the rows from 0 in the order the view returns them.
            QCOMPARE(q.text(QStringLiteral("ROWCNT")).toInt(), expectedRow++);
        }
        QCOMPARE(codes, QStringList({"A", "A01", "A0101", "A02", "B", "B01"}));
        // The top level has no leading tab, level 2 has exactly one and level 3 at least two, and
        // the tree text includes the class's name.
        QVERIFY(!trees[0].startsWith(QLatin1Char('\t')));
        QVERIFY(trees[1].startsWith(QLatin1Char('\t')) && !trees[1].startsWith(QStringLiteral("\t\t")));
        QVERIFY(trees[2].startsWith(QStringLiteral("\t\t")));
        QVERIFY(trees[2].contains(QStringLiteral("소고기")));
    }

    // A return and a count line written or deleted mark their documents for
    // the stock, under the keys the stock procedures build, with nothing but
    // what the engine has by itself: on SQLite also from a plain sqlite3
    // connection, where none of the program's functions is registered.
    void changeMarksNeedOnlyTheEngine()
    {
        // A return header and a count line are inserted and then deleted; DISTINCT later folds the
        // marks for each document into one row.
        const QStringList statements = {
            "INSERT INTO OD030MS (RETU_DATE, C_CODE, RETU_NUM, STRG_CODE) VALUES ('2026-02-01', 'C9', 1, '110')",
            "INSERT INTO OZ020MS (SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN) VALUES ('2026-02-03', '110', 'A0000001', '2')",
            "DELETE FROM OD030MS", "DELETE FROM OZ020MS"};
        // On SQLite the program's connection is closed first, so the statements run only through a
        // plain sqlite3 handle on the same file.
        if (testdb::engine() == db::Engine::SQLite) {
            const QString file = conn->handle().databaseName();
            conn.reset();
            sqlite3 *plain = nullptr;
            QCOMPARE(sqlite3_open(file.toUtf8().constData(), &plain), SQLITE_OK);
            for (const QString &sql : statements) {
                // sqlite3_exec allocates an error message only on failure; sqlite3_free accepts a
                // null pointer, so it is called either way.
                char *error = nullptr;
                const int rc = sqlite3_exec(plain, sql.toUtf8().constData(), nullptr, nullptr, &error);
                const QString message = QString::fromUtf8(error ? error : "");
                sqlite3_free(error);
                QVERIFY2(rc == SQLITE_OK, qPrintable(sql + QStringLiteral(": ") + message));
            }
            sqlite3_close(plain);
            // The file is reopened through testdb::connect so the marks are read the usual way.
            conn = testdb::connect(file);
        } else {
            // On PostgreSQL the statements run through the program connection as usual.
            for (const QString &sql : statements)
                db::exec(*conn, sql);
        }
        QStringList marks;
        // ORDER BY SRC_KIND puts RETU before SIL.
        Query q(*conn, QStringLiteral("SELECT DISTINCT SRC_KIND, SRC_KEY FROM OZ_POSTING_DIRTY ORDER BY SRC_KIND"));
        q.exec();
        while (q.next())
            marks << q.text(0) + u' ' + q.text(1);
        // A return is keyed by RETU_DATE, C_CODE and RETU_NUM. A count line is keyed by SILS_DATE,
        // STRG_CODE and SILS_GUBUN, here '2', without its ITEM_CODE.
        QCOMPARE(marks, (QStringList{"RETU 2026-02-01|C9|1", "SIL 2026-02-03|110|2"}));
    }

    // A fresh connection already finds the schema, and creating it a second time must throw
    // instead of rebuilding it.
    void secondCreationIsRefused()
    {
        QVERIFY(db::schemaExists(*conn));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::createSchema(*conn));
    }
};

// Qt Test's main runs the slots under a QCoreApplication without a GUI; the moc include below is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
