// Generated logs in both time forms, with rate and tax lines between their entries: the
// export of each adds up to total, period by period and to the cent, and report's days
// and range add up to both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const char* const header = "Zorbel v1.5 - PRJ - Acme";

// "12.34" or "-" as hundredths (a figure with more places is cut to two).
long hundredthsOf(const std::string& text) {
    if (text == "-") return 0;
    size_t point = text.find('.');
    long whole = std::atol(text.substr(0, point).c_str());
    std::string fraction = point == std::string::npos ? "00" : text.substr(point + 1) + "00";
    return whole * 100 + std::atol(fraction.substr(0, 2).c_str());
}

// "4:45" or "-" as minutes.
long minutesOf(const std::string& text) {
    if (text == "-") return 0;
    size_t colon = text.find(':');
    return std::atol(text.substr(0, colon).c_str()) * 60 +
           std::atol(text.substr(colon + 1).c_str());
}

struct GeneratedLog {
    bool minutesForm;
    std::string configuration;
    std::vector<std::string> lines;
};

std::string timeText(int hours, int fraction, bool minutesForm) {
    char text[8];
    std::snprintf(text, sizeof text, minutesForm ? "%02d:%02d" : "%02d.%02d", hours, fraction);
    return text;
}

// Entries of December 2026 in date order, now and then a day the calendar has not; rate
// and tax lines that always change the rate in force; blank lines, notes, notes that begin
// with a key word, incomplete entries.
GeneratedLog generateLog(unsigned seed) {
    std::mt19937 random(seed);
    auto below = [&](int limit) {
        return static_cast<int>(random() % static_cast<unsigned>(limit));
    };
    GeneratedLog log;
    log.minutesForm = seed % 2 == 1;
    const int granularities[] = {1, 6, 15};
    log.configuration = "PROJECT=PRJ\nOWNER=Acme\nWAGE=50.00\nVAT=16.0\nGRANULARITY=" +
                        std::to_string(granularities[below(3)]) + "\n" +
                        (log.minutesForm ? "TIME_FORM=HH:MM\n" : "");
    log.lines.push_back(header);
    int units = log.minutesForm ? 60 : 100;
    int day = 1, wageCents = 5000, vatTenths = 160;
    int count = 5 + below(40);
    for (int line = 0; line < count; ++line) {
        int kind = below(100);
        char date[16];
        day = std::min(28, day + (below(3) == 0 ? 1 : 0));
        std::snprintf(date, sizeof date, "%02d/12/2026", day);
        if (kind < 62) {
            int start = 6 + below(6), startFraction = below(units);
            int end = start + 1 + below(8), endFraction = below(units);
            std::string pause = timeText(0, below(3) == 0 ? below(units) : 0, log.minutesForm);
            log.lines.push_back(std::string(kind < 2 ? "31/11/2026" : date) + "\t" +
                                timeText(start, startFraction, log.minutesForm) + "\t" + pause +
                                "\t" + timeText(end, endFraction, log.minutesForm) + "\tWork");
        } else if (kind < 70) {
            wageCents += 1 + below(4000);
            char rate[24];
            std::snprintf(rate, sizeof rate, "WAGE=%d.%02d", wageCents / 100 % 200,
                          wageCents % 100);
            wageCents = wageCents / 100 % 200 * 100 + wageCents % 100;
            log.lines.push_back(rate);
        } else if (kind < 75) {
            vatTenths = (vatTenths + 1 + below(100)) % 250;
            char vat[24];
            std::snprintf(vat, sizeof vat, "VAT = %d.%d", vatTenths / 10, vatTenths % 10);
            log.lines.push_back(vat);
        } else if (kind < 82) {
            log.lines.push_back("");
        } else if (kind < 89) {
            log.lines.push_back(below(2) ? "Call with the client" : "Marketing plan for the shop");
        } else {
            log.lines.push_back(std::string(date) + "\t" + timeText(9, 0, log.minutesForm) + "\t" +
                                timeText(0, 0, log.minutesForm) + "\t\t");
        }
    }
    return log;
}

struct ExportRow {
    std::string date;
    long hundredths;  // HH.MM: hundredths of an hour; HH:MM: from the minutes
    long minutes;     // HH:MM only
    double hours;
    std::string rate, vat;
};

std::vector<ExportRow> exportRows(const std::string& out, bool minutesForm) {
    std::vector<ExportRow> rows;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);  // the column heads
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
        if (line.back() == ',') fields.push_back("");
        EXPECT_EQ(fields.size(), 13u) << line;
        if (fields.size() != 13u) continue;
        // The start as a local date-time of the entry's date; no date, no moment.
        EXPECT_EQ(fields[2].substr(0, 11), fields[1].empty() ? "" : fields[1] + "T") << line;
        ExportRow row{fields[1], 0, 0, std::atof(fields[5].c_str()), fields[7], fields[8]};
        if (minutesForm) {
            row.minutes = std::atol(fields[9].c_str());
            EXPECT_NEAR(row.hours, row.minutes / 60.0, 0.00005) << line;
        } else {
            EXPECT_EQ(fields[9], "") << line;
            row.hundredths = hundredthsOf(fields[5]);
        }
        rows.push_back(row);
    }
    return rows;
}

// A period's hours as the bill has them: hundredths, in an HH:MM project the minutes
// turned into hundredths and cut, as the bill summary does.
long billedHundredths(long sum, bool minutesForm) {
    return minutesForm ? sum / 60 * 100 + sum % 60 * 100 / 60 : sum;
}

long amountCents(long rateCents, long hundredths) {
    return rateCents * (hundredths / 100) + (rateCents * (hundredths % 100) + 50) / 100;
}

struct Period {
    std::string rate, vat;
    long sum = 0;  // hundredths or minutes
    long entries = 0;
};

// The export's rows in the runs of one rate and tax: a rate or tax line always changes
// one of them, so each run is one billing period; a run without hours has no bill.
std::vector<Period> periodsOf(const std::vector<ExportRow>& rows, bool minutesForm) {
    std::vector<Period> periods;
    for (const ExportRow& row : rows) {
        if (periods.empty() || periods.back().rate != row.rate || periods.back().vat != row.vat)
            periods.push_back(Period{row.rate, row.vat});
        long amount = minutesForm ? row.minutes : row.hundredths;
        periods.back().sum += amount;
        if (amount > 0) ++periods.back().entries;
    }
    std::vector<Period> billed;
    for (const Period& period : periods) {
        if (period.sum > 0) billed.push_back(period);
    }
    return billed;
}

// The PRJ column of report's rows: per day, and the range in its last row.
std::map<std::string, std::string> reportCells(const std::string& out) {
    std::map<std::string, std::string> cells;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first, second, third;
        words >> first >> second;
        if (first == "Total") {
            cells["Total"] = second;
            continue;
        }
        words >> third;
        cells[second] = third;
    }
    return cells;
}

void checkExportAgainstTotal(const GeneratedLog& log, const std::vector<ExportRow>& rows) {
    CommandResult total = runZorbelCommand("12:00", {"total", ""});
    std::vector<TotalRow> bills = totalRows(total.out);
    std::vector<Period> periods = periodsOf(rows, log.minutesForm);
    ASSERT_EQ(bills.size(), periods.size()) << total.out << total.err;
    for (size_t index = 0; index < bills.size(); ++index) {
        SCOPED_TRACE(bills[index].name);
        long hundredths = billedHundredths(periods[index].sum, log.minutesForm);
        EXPECT_EQ(hundredthsOf(bills[index].hours), hundredths);
        EXPECT_EQ(bills[index].rate, periods[index].rate);
        EXPECT_EQ(bills[index].entries, periods[index].entries);
        EXPECT_EQ(hundredthsOf(bills[index].amount),
                  amountCents(hundredthsOf(periods[index].rate), hundredths));
    }
}

void checkReportAgainstExport(const GeneratedLog& log, const std::vector<ExportRow>& rows) {
    CommandResult report =
        runZorbelCommand("12:00", {"report", "--from", "2026-12-01", "--to", "2026-12-31"});
    ASSERT_EQ(report.status, 0) << report.err;
    std::map<std::string, std::string> cells = reportCells(report.out);
    std::map<std::string, long> days;
    long range = 0;
    for (const ExportRow& row : rows) {
        if (row.date.empty()) continue;  // a day the calendar has not is in no range
        long amount = log.minutesForm ? row.minutes : row.hundredths;
        days[row.date] += amount;
        range += amount;
    }
    auto read = [&](const std::string& text) {
        return log.minutesForm ? minutesOf(text) : hundredthsOf(text);
    };
    for (const auto& day : days)
        EXPECT_EQ(read(cells[day.first]), day.second) << day.first << "\n" << report.out;
    EXPECT_EQ(read(cells["Total"]), range) << report.out;
}

// total of one day against report's row of that day.
void checkDayTotal(const GeneratedLog& log, const std::vector<ExportRow>& rows) {
    const std::string day = rows.front().date;
    if (day.empty()) return;
    const std::string find = day.substr(8, 2) + "/12/2026";
    CommandResult total = runZorbelCommand("12:00", {"total", find});
    long sum = 0;
    for (const ExportRow& row : rows) {
        if (row.date == day) sum += log.minutesForm ? row.minutes : row.hundredths;
    }
    std::vector<TotalRow> bills = totalRows(total.out);
    long billed = 0;
    for (const TotalRow& bill : bills)
        billed += hundredthsOf(bill.hours);
    // In minutes each period is cut to hundredths by itself: one period is comparable.
    if (!log.minutesForm || bills.size() == 1) {
        EXPECT_EQ(billed, billedHundredths(sum, log.minutesForm)) << find << "\n" << total.out;
    }
}

TEST(ExportAddsUp, ExportAndReportEqualTotalOnGeneratedLogs) {
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    setenv("LC_ALL", "C", 1);
    for (unsigned seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDirectory dir;
        GeneratedLog log = generateLog(seed);
        dir.write("ZORBEL.CFG", log.configuration);
        std::string bytes;
        for (const std::string& line : log.lines)
            bytes += line + "\r\n";
        dir.write("ZBDATA.PRJ", bytes);
        CommandResult exported = runZorbelCommand("12:00", {"export"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        std::vector<ExportRow> rows = exportRows(exported.out, log.minutesForm);
        if (rows.empty()) continue;
        checkExportAgainstTotal(log, rows);
        checkReportAgainstExport(log, rows);
        checkDayTotal(log, rows);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << bytes;
            return;
        }
    }
}

}  // namespace

namespace {

// 31 November is no day: exported without a date, its hours still with the others.
TEST(ExportDates, ADayTheCalendarHasNotIsExportedAsNoDate) {
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    TempDirectory dir;
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\nTIME_FORM=HH:MM\nGRANULARITY=1\n");
    dir.write("ZBDATA.PRJ", std::string(header) +
                                "\r\n31/11/2026\t08:00\t00:00\t08:20\ta\r\n"
                                "01/12/2026\t08:00\t00:00\t08:20\tb\r\n");
    CommandResult csv = runZorbelCommand("12:00", {"export"});
    EXPECT_EQ(csv.out,
              "project,date,start,pause,end,hours,description,rate,vat,minutes,invoice,log_start,"
              "log_end\r\n"
              "PRJ,,,00:00,,0.3333,a,10.00,0.0,20,,08:00,08:20\r\n"
              "PRJ,2026-12-01,2026-12-01T08:00:00+00:00,00:00,2026-12-01T08:20:00+00:00,0.3333,b,"
              "10.00,0.0,20,,08:00,08:20\r\n");
    CommandResult json = runZorbelCommand("12:00", {"export", "--json", "31/11"});
    EXPECT_EQ(json.out,
              "[\n{\"project\":\"PRJ\",\"date\":null,\"start\":null,\"pause\":\"00:00\","
              "\"end\":null,\"hours\":0.3333,\"description\":\"a\",\"rate\":10.00,"
              "\"vat\":0.0,\"minutes\":20,\"invoice\":null,\"log_start\":\"08:00\","
              "\"log_end\":\"08:20\"}\n]\n");
}

}  // namespace
