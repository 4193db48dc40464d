/*
 * Generates a year of maintenance work for the demo database. WorkHistory first registers every
 * facility and inspection sheet in one committed transaction. It then walks each day from the
 * first month to the last day, each in its own transaction, calling requests, receipts, records
 * and inspections in that order. Requests pass OpenRequest entries on through date-keyed queues,
 * m_toReceive and then m_toDo, so an entry queued for the same day is handled in that day's pass.
 * Inspections queue repairs in m_repairs and accumulate meters in m_meters, and every pick draws
 * on one generator seeded from the options.
 */
#include "demo/WorkHistory.h"
#include "demo/ActingAs.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "modules/facilities/FacilityWrite.h"
#include "modules/facilities/InspectionSheetWrite.h"
#include "modules/facilities/LogWrite.h"
#include "modules/work/WorkRecordWrite.h"
#include "modules/work/WorkRequestWrite.h"
#include "session/Session.h"

#include <QMap>
#include <QRandomGenerator>

#include <cmath>

namespace demo {

namespace {

// The employee number under which the register, the inspections and the maintenance jobs are
// written, through ActingAs.
const QString kMaintenance = QStringLiteral("M0000001");

// The maintenance parts that receive requests, and who works for each.
const QString kElectric = QStringLiteral("6110"), kMechanic = QStringLiteral("6120"), kBuilding = QStringLiteral("6130");
// Two workers per part. A request's worker is picked from its part's list when the request is
// written and acts for both its receipt and its record.
const QMap<QString, QStringList> kWorkers = {
    {kElectric, {QStringLiteral("19990021"), QStringLiteral("20160019")}},
    {kMechanic, {QStringLiteral("20020015"), QStringLiteral("20190012")}},
    {kBuilding, {QStringLiteral("20100031"), QStringLiteral("20210003")}},
};

// Who asks, from which department, and the phone of the department.
struct Requester {
    const char *dept;
    const char *empNo;
    const char *tel;
};
// Each request picks one entry at random and writes its department, employee number and phone.
const Requester kRequesters[] = {
    {"2100", "20030007", "033-330-2100"}, {"2100", "20110044", "033-330-2101"}, {"2200", "20050002", "033-330-2200"},
    {"2310", "20150008", "033-330-2310"}, {"2340", "20170023", "033-330-2340"}, {"3100", "20180005", "033-330-3100"},
    {"4100", "19980003", "033-330-4100"}, {"5100", "20200027", "033-330-5100"}, {"1100", "20010011", "033-330-1100"},
};

// A material a kind of work may use; records and maintenance draw a quantity from 1 to most.
struct Use {
    const char *item;
    int most;                // up to this many
};

// A kind of work asked for: the request's text (%1: a room or place), the
// part that does it, how it was done, and what it may use.
struct Trouble {
    const char *story;
    const QString *part;
    const char *done;
    QVector<Use> uses;
};
// Requests store an index into this list so that records can find the kind of work again. Each
// part points at one of the three part constants, which also key kWorkers.
const QVector<Trouble> &troubles()
{
    static const QVector<Trouble> list = {
        {"%1 천장 조명 점등 불량, 교체 요청", &kElectric, "조명 교체 및 점등 확인", {{"P1010001", 4}, {"P1010002", 2}}},
        {"%1 콘센트 스파크 발생, 점검 요청", &kElectric, "콘센트 교체, 절연 점검", {{"P1020004", 2}, {"P1020006", 1}}},
        {"%1 누전차단기 반복 차단", &kElectric, "누전 개소 수리, 차단기 교체", {{"P1030001", 1}}},
        {"%1 비상구 유도등 소등", &kElectric, "유도등 교체", {{"P1010005", 1}}},
        {"%1 에어컨 냉방 불량", &kMechanic, "냉매 보충 및 필터 청소", {{"P2020006", 1}, {"P2020001", 2}}},
        {"%1 환기팬 소음 심함", &kMechanic, "베어링 교체, 벨트 조정", {{"P2010001", 2}, {"P2010003", 1}}},
        {"%1 정수기 물맛 이상", &kMechanic, "정수 필터 교체", {{"P2020003", 1}}},
        {"%1 세면대 수전 누수", &kBuilding, "수전 교체", {{"P3020004", 1}, {"P3010006", 1}}},
        {"%1 변기 물 내림 불량", &kBuilding, "부속 교체", {{"P3020006", 1}}},
        {"%1 샤워 수압 약함", &kBuilding, "샤워 헤드 교체, 배관 청소", {{"P3020005", 1}}},
        {"%1 벽면 도장 훼손", &kBuilding, "퍼티 후 재도장", {{"P5010005", 1}, {"P5010001", 1}}},
        {"%1 출입문 도어 클로저 고장", &kBuilding, "도어 클로저 교체", {{"P5020005", 1}}},
        {"%1 욕실 실리콘 곰팡이", &kBuilding, "실리콘 재시공", {{"P5010003", 2}}},
        {"%1 바닥 타일 파손", &kBuilding, "타일 교체", {{"P5020004", 1}, {"P5020002", 1}}},
    };
    return list;
}

// Substituted for %1 in the request's text, and put in front of the record's text.
const QStringList kPlaces = {
    QStringLiteral("본관 1203호"), QStringLiteral("본관 815호"), QStringLiteral("로비 라운지"), QStringLiteral("한식당 주방"),
    QStringLiteral("뷔페 홀"), QStringLiteral("콘도 A동 302호"), QStringLiteral("콘도 B동 1107호"),
    QStringLiteral("골프 클럽하우스"), QStringLiteral("스키하우스 매표소"), QStringLiteral("사무동 2층 회의실"),
    QStringLiteral("연회장"), QStringLiteral("직원 식당"),
};

// part holds the two-digit part code, and inspect treats part 01 specially on today.
struct FacilityInfo {
    const char *name, *model, *size, *no, *part, *class1, *class2, *maker, *installed, *place, *fuel;
};
// Order matters. kDailyRounds, kWeeklyRounds and today's planned service refer to facilities by
// index, and m_codes holds their written codes in the same order.
const FacilityInfo kFacilities[] = {
    {"수변전설비(특고압)", "KSM-22.9", "1,500kVA", "E-001", "01", "전력", "수변전", "청솔전기", "2014-03-20", "본관 지하2층 전기실", "4"},
    {"비상발전기 1호기", "DG-750", "750kW", "E-011", "01", "전력", "발전", "대경중공업", "2014-03-20", "본관 지하2층 발전기실", "2"},
    {"비상발전기 2호기", "DG-500", "500kW", "E-012", "01", "전력", "발전", "대경중공업", "2016-07-01", "콘도 지하1층", "2"},
    {"냉동기 1호기", "TR-600", "600RT", "M-001", "02", "공조", "열원", "한길공조", "2014-03-20", "본관 지하3층 기계실", "4"},
    {"냉동기 2호기", "TR-400", "400RT", "M-002", "02", "공조", "열원", "한길공조", "2018-05-14", "본관 지하3층 기계실", "4"},
    {"보일러 1호기", "GB-3000", "3톤/h", "M-011", "02", "난방", "열원", "동녘보일러", "2014-03-20", "본관 지하3층 보일러실", "3"},
    {"보일러 2호기", "GB-2000", "2톤/h", "M-012", "02", "난방", "열원", "동녘보일러", "2019-10-02", "콘도 지하2층", "3"},
    {"냉각탑 1호기", "CT-600", "600RT", "M-021", "02", "공조", "냉각", "한길공조", "2014-03-20", "본관 옥상", "4"},
    {"소화펌프", "FP-150", "150A 75kW", "F-001", "05", "소방", "펌프", "미래소방", "2014-03-20", "본관 지하3층 펌프실", "4"},
    {"화재수신반", "FR-P1", "P형 1급 200회로", "F-011", "05", "소방", "감지", "미래소방", "2014-03-20", "본관 1층 방재실", "4"},
    {"본관 승강기 1호기", "EL-15", "15인승 105m/분", "L-001", "07", "승강기", "승객용", "동방승강기", "2014-03-20", "본관 중앙", "4"},
    {"본관 승강기 2호기", "EL-15", "15인승 105m/분", "L-002", "07", "승강기", "승객용", "동방승강기", "2014-03-20", "본관 중앙", "4"},
    {"콘도 승강기 1호기", "EL-11", "11인승 90m/분", "L-011", "07", "승강기", "승객용", "동방승강기", "2016-07-01", "콘도 A동", "4"},
    {"공조기 AHU-1", "AH-30", "30,000CMH", "M-031", "08", "공조", "공조기", "한길공조", "2014-03-20", "로비 기계실", "4"},
    {"공조기 AHU-2", "AH-20", "20,000CMH", "M-032", "08", "공조", "공조기", "한길공조", "2014-03-20", "연회장 기계실", "4"},
    {"급수 가압펌프", "BP-80", "80A 15kW", "M-041", "09", "위생", "펌프", "한길공조", "2014-03-20", "본관 지하3층 펌프실", "4"},
    {"한식당 가스레인지", "GR-6", "6구", "K-001", "10", "주방", "조리", "세종주방", "2020-02-10", "한식당 주방", "3"},
    {"뷔페 식기세척기", "DW-90", "컨베이어형", "K-011", "10", "주방", "세척", "세종주방", "2021-06-15", "뷔페 주방", "4"},
    {"곤돌라", "GD-8", "8인승 2,400m", "S-001", "11", "레저", "삭도", "알프스삭도", "2015-11-20", "스키장 정상", "4"},
    {"수영장 여과기", "SF-40", "40㎥/h", "S-011", "11", "레저", "수처리", "청수환경", "2016-07-01", "콘도 실내수영장", "4"},
};

// Each item string must split on | into four fields, empty ones included: name, check, reading and
// cumulative. An empty check means the item is not judged, and an empty reading or cumulative
// means no such value is written. For example, the running-time item has only a cumulative field.
struct SheetInfo {
    const char *part, *name, *cycle, *remark;
    // "item|check|reading|cumulative" each
    QStringList items;
};
const QVector<SheetInfo> &sheets()
{
    static const QVector<SheetInfo> list = {
        {"01", "수변전설비 일일점검", "일일", "이상 발견 시 즉시 시설팀장 보고",
         {"변압기 온도|이상유무|온도(℃)|", "수전 전압|이상유무|전압(kV)|", "전력량|||누적전력량(kWh)",
          "차단기 동작 상태|이상유무||", "전기실 청결 및 누수|이상유무||"}},
        {"01", "비상발전기 월간점검", "월간", "무부하 시운전 10분",
         {"시동 상태|이상유무||", "연료 잔량|이상유무|잔량(L)|", "가동 시간|||누적시간(h)", "배터리 전압|이상유무|전압(V)|"}},
        {"02", "냉동기·보일러 일일점검", "일일", "운전일지와 함께 보관",
         {"운전 압력|이상유무|압력(kg/㎠)|", "출구 온도|이상유무|온도(℃)|", "가동 시간|||누적시간(h)",
          "소음 및 진동|이상유무||", "누수·누유|이상유무||"}},
        {"05", "소방설비 주간점검", "주간", "수신반 기록과 대조",
         {"펌프 토출 압력|이상유무|압력(kg/㎠)|", "수신반 표시등|이상유무||", "제어반 전원|이상유무||", "밸브 개폐 상태|이상유무||"}},
        {"07", "승강기 일일점검", "일일", "이상 시 운행 중지 후 업체 연락",
         {"운행 상태|이상유무||", "도어 개폐|이상유무||", "비상통화장치|이상유무||", "운행 횟수|||누적횟수"}},
        {"10", "주방설비 일일점검", "일일", "영업 종료 후 점검",
         {"가스 누설|이상유무||", "점화 상태|이상유무||", "청결 상태|이상유무||"}},
    };
    return list;
}

// The facilities inspected every day and the sheet of each (its place in
// sheets()), and those inspected every Monday.
const QVector<QPair<int, int>> kDailyRounds = {{0, 0}, {3, 2}, {5, 2}, {10, 4}, {16, 5}};
const QVector<QPair<int, int>> kWeeklyRounds = {{8, 3}, {1, 1}};

// A contractor and an inspector are picked at random for each maintenance job, and an inspector
// for each inspection log.
const QStringList kContractors = {QStringLiteral("한빛설비"), QStringLiteral("한길공조"), QStringLiteral("동방승강기"),
                                  QStringLiteral("청솔전기"), QStringLiteral("미래소방")};
const QStringList kInspectors = {QStringLiteral("윤성호"), QStringLiteral("최동혁"), QStringLiteral("조현우")};

// The yyyy-MM-dd text used for every written document's date.
QString dateText(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A request on its way: received on a day, done on its planned day.
struct OpenRequest {
    work::RequestKey key;
    QString jobNo;
    int trouble;
    QString place;
    QString worker;
};

class WorkHistory {
public:
    // The generator is seeded from options.seed plus a fixed offset. The picks below draw on it in
    // a fixed order, so adding or moving a draw changes every later pick of the history.
    WorkHistory(db::Connection &conn, const HistoryOptions &options, HistoryCounts &counts)
        : m_conn(conn), m_options(options), m_rng(options.seed + 24), m_counts(counts)
    {
    }

    void run();

private:
    // Uniform in [low, high), since generateDouble lies in [0, 1).
    double uniform(double low, double high) { return low + (high - low) * m_rng.generateDouble(); }
    // True with probability p; chance(0.6) holds on about six draws in ten.
    bool chance(double p) { return m_rng.generateDouble() < p; }
    // A whole number from 0 to count - 1, so pick(3) gives 0, 1 or 2.
    int pick(int count) { return int(m_rng.bounded(quint32(count))); }

    void register_();
    void requests(const QDate &day);
    void receipts(const QDate &day);
    void records(const QDate &day);
    void inspections(const QDate &day);
    void inspect(const QDate &day, int facility, int sheet);
    void maintenance(const QDate &day, int facility, const QString &finding);

    db::Connection &m_conn;
    const HistoryOptions &m_options;
    QRandomGenerator m_rng;
    HistoryCounts &m_counts;
    // The codes of the written facilities, in kFacilities order, so a kFacilities position indexes
    // them.
    QStringList m_codes;                          // per kFacilities entry
    QVector<facilities::InspectionSheet> m_sheets;
    // Keyed by facility code followed by the item's index within its sheet; each inspection adds 8
    // to 24 to the total.
    QMap<QString, double> m_meters;               // cumulative reading per facility and item
    // Cleared by the first item found wrong on today, so today's guaranteed finding happens once.
    bool m_findingDue = true;                     // today's first round has a finding
    // Requests waiting for the day they are received, and received ones waiting for the day they
    // are recorded. Each day's entries are taken out as that day runs.
    QMap<QDate, QVector<OpenRequest>> m_toReceive, m_toDo;
    // Repairs due on a day, queued by inspect one to three days after a finding.
    QMap<QDate, QVector<QPair<int, QString>>> m_repairs;   // facility and finding
};

// The register and the sheets, as the facility department entered them
// before the year began.
void WorkHistory::register_()
{
    // The facilities and sheets are written as the maintenance employee until the function
    // returns.
    ActingAs engineer(kMaintenance);
    for (const FacilityInfo &f : kFacilities) {
        facilities::Facility facility{{}, QString::fromUtf8(f.name), QLatin1String(f.model), QString::fromUtf8(f.size),
                                      QLatin1String(f.no), QLatin1String(f.part), QString::fromUtf8(f.class1),
                                      QString::fromUtf8(f.class2), {}, QString::fromUtf8(f.maker), QLatin1String(f.installed),
                                      {}, QLatin1String(f.fuel), QString::fromUtf8(f.place), {}};
        facilities::writeFacility(m_conn, facility);
        // The code is read from the facility after writeFacility and appended in kFacilities
        // order.
        m_codes << facility.faciCode;
        ++m_counts[QStringLiteral("OG010MS")];
    }
    for (const SheetInfo &s : sheets()) {
        facilities::InspectionSheet sheet{{QLatin1String(s.part), {}}, QString::fromUtf8(s.name), QString::fromUtf8(s.cycle),
                                          QString::fromUtf8(s.remark), {}};
        for (const QString &item : s.items) {
            const QStringList f = item.split(u'|');
            // The fields go in as name, check, reading, an empty slot, then cumulative. f[3]
            // relies on all four fields being present, which split keeps even when they are empty.
            sheet.items.append({f[0], f[1], f[2], {}, f[3]});
        }
        facilities::writeInspectionSheet(m_conn, sheet);
        // The sheet is kept as the write left it, key included, for inspect to use.
        m_sheets << sheet;
        ++m_counts[QStringLiteral("OG020MS")];
    }
}

// A few requests each working day, fewer at weekends; each is received
// the same or the next day. Today's but one wait to be received.
void WorkHistory::requests(const QDate &day)
{
    const bool weekend = day.dayOfWeek() >= 6;
    const bool today = day == m_options.today;
    // Weekdays have 1 to 4 requests and weekends 0 or 1, and today has at least 2: a weekday pick
    // of 0 gives 1, raised to 2 on today. The pick is drawn on every day.
    const int count = std::max(pick(weekend ? 2 : 4) + (weekend ? 0 : 1), today ? 2 : 0);
    for (int i = 0; i < count; ++i) {
        const Requester &who = kRequesters[pick(int(std::size(kRequesters)))];
        const int trouble = pick(int(troubles().size()));
        const Trouble &t = troubles()[trouble];
        const QString place = kPlaces[pick(int(kPlaces.size()))];
        // The request is written as its requester.
        ActingAs requester(QLatin1String(who.empNo));
        work::WorkRequest request{{dateText(day), QLatin1String(who.dept), {}}, {}, QLatin1String(who.empNo),
                                  QLatin1String(who.tel), QString::fromUtf8(t.story).arg(place), *t.part};
        work::writeWorkRequest(m_conn, request);
        ++m_counts[QStringLiteral("OF010MS")];
        const QStringList &workers = kWorkers[*t.part];
        // Today one is received and done at once, the rest wait.
        const bool atOnce = chance(0.6);
        // On today only the first request (i == 0) is received the same day and the rest the next
        // day; on other days atOnce decides, 60 to 40. atOnce is drawn on today as well, so the
        // picks after it do not shift.
        m_toReceive[day.addDays((today ? i == 0 : atOnce) ? 0 : 1)].append(
            {request.key, request.jobNo, trouble, place, workers[pick(int(workers.size()))]});
    }
}

// The part plans each request for the same day or one of the next two.
void WorkHistory::receipts(const QDate &day)
{
    // take removes the day's entries, so each request is received once. Entries queued for a day
    // past the last are never taken.
    for (const OpenRequest &open : m_toReceive.take(day)) {
        ActingAs worker(open.worker);
        const bool today = day == m_options.today;
        // Planned 0 to 2 days ahead, and on today for today, so today's first request is recorded
        // in the same pass.
        const QDate planned = day.addDays(today ? 0 : pick(3));
        // The receiving phone is an extension from 6100 to 6139. The 0.93 draw below comes before
        // the today check, so it is made on every receipt; the other 7% stay received and are
        // never recorded.
        work::receiveWorkRequest(m_conn, open.key,
                                 {dateText(planned), open.worker, QStringLiteral("033-330-%1").arg(6100 + pick(40))});
        // Most are done on the planned day; a few wait for parts and stay received.
        if (chance(0.93) || today)
            m_toDo[planned].append(open);
    }
}

void WorkHistory::records(const QDate &day)
{
    // Records the requests planned for this day, each as its worker.
    for (const OpenRequest &open : m_toDo.take(day)) {
        const Trouble &t = troubles()[open.trouble];
        ActingAs worker(open.worker);
        // Each material of the trouble is used with chance 0.8, in a quantity from 1 to most. When
        // none is chosen the record is written with no lines, and OF020DT gains 0.
        work::WorkRecord record{{dateText(day), *t.part, {}}, open.jobNo, open.worker,
                                QStringLiteral("%1: %2").arg(open.place, QString::fromUtf8(t.done)), {}};
        for (const Use &use : t.uses)
            if (chance(0.8))
                record.lines.append({QLatin1String(use.item), double(1 + pick(use.most))});
        work::writeWorkRecord(m_conn, record);
        ++m_counts[QStringLiteral("OF020MS")];
        m_counts[QStringLiteral("OF020DT")] += int(record.lines.size());
    }
}

// One inspection of a facility by its sheet: readings near the usual,
// meters counting on, and now and then an item found wrong, which is
// repaired within days.
void WorkHistory::inspect(const QDate &day, int facility, int sheet)
{
    // m_sheets matches sheets() position for position, since register_ appended the sheets in
    // order.
    const facilities::InspectionSheet &s = m_sheets[sheet];
    facilities::InspectionLog log{{dateText(day), m_codes[facility], {}}, facilities::SheetEntry(s.inspName, s.key.inspSeq),
                                  kInspectors[pick(int(kInspectors.size()))], {}, s.makeSubj, {}};
    QStringList wrong;
    for (int i = 0; i < s.items.size(); ++i) {
        const facilities::SheetItem &item = s.items[i];
        // Today's first round of the first part (the one the lists open on) finds something wrong.
        const bool due = m_findingDue && day == m_options.today && qstrcmp(kFacilities[facility].part, "01") == 0;
        // Only items with a check are judged, and the 2% draw is made only for them. On today,
        // facility 0 (part 01, first in kDailyRounds) has its first checked item found wrong;
        // m_findingDue then clears, so later items and rounds rely on the draw alone.
        const bool abnormal = !item.itemChk.isEmpty() && (chance(0.02) || due);
        if (abnormal && day == m_options.today)
            m_findingDue = false;
        if (abnormal)
            wrong << item.subjName;
        QString reading, meter;
        // Readings are whole numbers from 20 to 80, written as decimal text.
        if (!item.itemNm1.isEmpty())
            reading = db::decimalText(std::round(uniform(20, 80)));
        if (!item.itemNm3.isEmpty()) {
            // Adds at least 8 each time, so each cumulative reading is higher than the facility's
            // previous one for that item.
            double &total = m_meters[m_codes[facility] + QString::number(i)];
            total += std::round(uniform(8, 24));
            meter = db::decimalText(total);
        }
        // The check result is 1 for wrong, 0 for fine, and empty for an item without a check.
        log.results.append({s.key.faciPart, s.key.inspSeq, QString::number(i + 1), item.subjName, item.itemChk,
                            item.itemChk.isEmpty() ? QString() : (abnormal ? QStringLiteral("1") : QStringLiteral("0")),
                            item.itemNm1, reading, item.itemNm3, meter});
    }
    // The story lists the wrong items joined by commas, or says that nothing was found.
    log.jobStory = wrong.isEmpty() ? QStringLiteral("이상 없음")
                                   : QStringLiteral("%1 이상 발견, 보수 요청").arg(wrong.join(QStringLiteral(", ")));
    facilities::writeInspectionLog(m_conn, log);
    ++m_counts[QStringLiteral("OG040MS")];
    m_counts[QStringLiteral("OG040DT")] += int(log.results.size());
    // A finding becomes a repair one to three days later; one queued past the last day is never
    // run.
    if (!wrong.isEmpty())
        m_repairs[day.addDays(1 + pick(3))].append({facility, wrong.join(QStringLiteral(", "))});
}

void WorkHistory::inspections(const QDate &day)
{
    ActingAs engineer(kMaintenance);
    for (const auto &[facility, sheet] : kDailyRounds)
        inspect(day, facility, sheet);
    if (day.dayOfWeek() == 1)
        for (const auto &[facility, sheet] : kWeeklyRounds)
            inspect(day, facility, sheet);
    // Repairs due today come only from earlier days, since inspect queues them at least one day
    // ahead. The weekday service chance of 0.1 over five days averages 0.5 services a week.
    for (const auto &[facility, finding] : m_repairs.take(day))
        maintenance(day, facility, finding);
    // Besides the repairs, a planned service about once a fortnight.
    if (day == m_options.today)
        maintenance(day, 0, QString());   // of the first part, the one the lists open on
    else if (day.dayOfWeek() <= 5 && chance(0.1))
        maintenance(day, pick(int(std::size(kFacilities))), QString());
}

void WorkHistory::maintenance(const QDate &day, int facility, const QString &finding)
{
    // kParts and kCosts are parallel: kCosts[i] is the unit cost of kParts[i].
    static const Use kParts[] = {{"P2010001", 2}, {"P2010003", 2}, {"P2020001", 4}, {"P2020004", 1}, {"P1030002", 1},
                                 {"P1030003", 1}, {"P3020001", 2}, {"P2010005", 1}};
    static const double kCosts[] = {6500, 8000, 18000, 52000, 32000, 28000, 14000, 68000};
    // A job from a finding names it in the story and gives its reason; without one it is a planned
    // service with no reason.
    facilities::MaintenanceJob job{{dateText(day), m_codes[facility], {}}, kInspectors[pick(int(kInspectors.size()))],
                                   kContractors[pick(int(kContractors.size()))],
                                   finding.isEmpty() ? QStringLiteral("정기 점검 및 소모품 교체")
                                                     : QStringLiteral("%1 보수").arg(finding),
                                   finding.isEmpty() ? QString() : QStringLiteral("일일 점검에서 발견"), 0, 0, {}};
    // A job has 0 to 2 part lines.
    const int lines = pick(3);
    for (int i = 0; i < lines; ++i) {
        const int part = pick(int(std::size(kParts)));
        const double qty = 1 + pick(kParts[part].most);
        job.lines.append({QLatin1String(kParts[part].item), qty, qty * kCosts[part], {}});
        // For example, part index 2 with quantity 3 costs 3 × 18000 = 54000.
        job.repaAmt += qty * kCosts[part];
    }
    // Labour is 50000 to 200000 in steps of 50000 and is added in, so repaAmt is parts plus
    // labour: 54000 + 100000 = 154000.
    job.persAmt = 50000.0 * (1 + pick(4));
    job.repaAmt += job.persAmt;
    facilities::writeMaintenanceJob(m_conn, job);
    ++m_counts[QStringLiteral("OG030MS")];
    m_counts[QStringLiteral("OG030DT")] += int(job.lines.size());
}

void WorkHistory::run()
{
    const QDate first = m_options.firstMonth;
    // end is the day after the last, so the loop includes the last day.
    const QDate end = m_options.lastDay().addDays(1);
    {
        // The register is committed on its own before any day runs. Every day's inspections and
        // services read m_codes and m_sheets, which it fills.
        db::Transaction tx(m_conn);
        register_();
        tx.commit();
    }
    for (QDate day = first; day < end; day = day.addDays(1)) {
        // One transaction a day, committed after all four steps. The order lets each step take
        // what the previous one queued for today.
        db::Transaction tx(m_conn);
        requests(day);
        receipts(day);
        records(day);
        inspections(day);
        tx.commit();
    }
}

} // namespace

void writeWorkAndFacilities(db::Connection &conn, const HistoryOptions &options, HistoryCounts &counts)
{
    // Runs a temporary WorkHistory; its queues and meters end with the call.
    WorkHistory(conn, options, counts).run();
}

} // namespace demo
