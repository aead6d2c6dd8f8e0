// bench_table RESULTS.json...: the benchmark run as one table, each figure
// beside its baseline from the same run and the goal it is held to, then
// every other benchmark of the run.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using Results = std::map<QString, QJsonObject>;

Results Read(int argc, char** argv) {
  Results results;
  for (int i = 1; i < argc; ++i) {
    QFile file(QString::fromLocal8Bit(argv[i]));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "bench_table: cannot read %s\n", argv[i]);
      continue;
    }
    for (const QJsonValue& run : QJsonDocument::fromJson(file.readAll()).object()["benchmarks"].toArray()) {
      // Named by the benchmark alone, without its "/iterations:1"-like options.
      const QJsonObject object = run.toObject();
      results[object["name"].toString().section('/', 0, 0)] = object;
    }
  }
  return results;
}

std::optional<double> Value(const Results& results, const char* benchmark, const char* field) {
  const auto found = results.find(QString::fromLatin1(benchmark));
  if (found == results.end() || found->second["error_occurred"].toBool()) return std::nullopt;
  const QJsonValue value = found->second[QString::fromLatin1(field)];
  if (!value.isDouble()) return std::nullopt;
  return value.toDouble();
}

// Times in the unit the benchmark reported them in, turned into `unit`.
std::optional<double> Time(const Results& results, const char* benchmark, const char* unit) {
  const auto time = Value(results, benchmark, "real_time");
  if (!time) return std::nullopt;
  const std::map<QString, double> per_second = {{"ns", 1e9}, {"us", 1e6}, {"ms", 1e3}, {"s", 1.0}};
  const QString from = results.at(QString::fromLatin1(benchmark))["time_unit"].toString();
  if (!per_second.count(from) || !per_second.count(QString::fromLatin1(unit))) return std::nullopt;
  return *time / per_second.at(from) * per_second.at(QString::fromLatin1(unit));
}

std::string Figure(std::optional<double> value, const char* unit, int decimals = 1) {
  if (!value) return "not measured";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f %s", decimals, *value, unit);
  return text;
}

void Row(const std::string& what, const std::string& measured, const std::string& baseline,
         const std::string& target, const std::string& verdict) {
  std::printf("%-40s %-14s %-44s %-28s %s\n", what.c_str(), measured.c_str(), baseline.c_str(), target.c_str(),
              verdict.c_str());
}

std::string Verdict(std::optional<double> value, std::optional<double> limit, bool strictly = false) {
  if (!value || !limit) return "-";
  return (strictly ? *value < *limit : *value <= *limit) ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RESULTS.json...\n", argv[0]);
    return 2;
  }
  const Results r = Read(argc, argv);
  std::set<QString> shown;
  auto value = [&](const char* benchmark, const char* field) {
    shown.insert(QString::fromLatin1(benchmark));
    return Value(r, benchmark, field);
  };
  auto time = [&](const char* benchmark, const char* unit) {
    shown.insert(QString::fromLatin1(benchmark));
    return Time(r, benchmark, unit);
  };

  Row("What", "Measured", "Baseline (same run)", "Goal", "");
  Row("----", "--------", "-------------------", "----", "");

  const auto game_start = value("BM_StartUpToFirstPaint", "game_ms");
  const auto bare_start = value("BM_StartUpToFirstPaint", "bare_window_ms");
  std::optional<double> start_limit;
  if (bare_start) start_limit = 1.3 * *bare_start;
  Row("Start-up to first frame (median of 7)", Figure(game_start, "ms"), "bare Qt window " + Figure(bare_start, "ms"),
      "<= 1.3 x baseline = " + Figure(start_limit, "ms"), Verdict(game_start, start_limit));

  const auto music_on = value("BM_IdleInPlayCpu", "game_music_on_percent");
  const auto player = value("BM_IdleInPlayCpu", "fluidsynth_percent");
  std::optional<double> music_limit;
  if (player) music_limit = 1.2 * *player + 1.0;
  Row("CPU idle in play, music on", Figure(music_on, "%", 2), "fluidsynth -ni " + Figure(player, "%", 2),
      "<= 1.2 x b + 1 = " + Figure(music_limit, "%", 2), Verdict(music_on, music_limit));
  const auto music_off = value("BM_IdleInPlayCpu", "game_music_off_percent");
  Row("CPU idle in play, no music file", Figure(music_off, "%", 2), "-", "< 2 %", Verdict(music_off, 2.0, true));

  const auto key = value("BM_KeyToBoardRepaint", "median_ms");
  Row("Key press to board repainted (median)", Figure(key, "ms", 2),
      "of it: tick wait " + Figure(value("BM_KeyToBoardRepaint", "median_tick_wait_ms"), "+", 2) + " tick " +
          Figure(value("BM_KeyToBoardRepaint", "median_tick_work_ms"), "ms", 2),
      "< 3 ms", Verdict(key, 3.0, true));
  Row("  90th percentile", Figure(value("BM_KeyToBoardRepaint", "p90_ms"), "ms", 2), "", "", "");

  const auto game_peak = value("BM_IdleInPlayCpu", "game_peak_mib");
  const auto bare_peak = value("BM_StartUpToFirstPaint", "bare_window_peak_mib");
  const auto soundfont = value("BM_IdleInPlayCpu", "soundfont_mib");
  std::optional<double> memory_base;
  if (bare_peak && soundfont) memory_base = *bare_peak + *soundfont;
  Row("Peak memory in play, music on", Figure(game_peak, "MiB"),
      "bare window " + Figure(bare_peak, "+") + " soundfont " + Figure(soundfont, "=") + " " +
          Figure(memory_base, "MiB"),
      "-", "");
  Row("  the same with no music file", Figure(value("BM_IdleInPlayCpu", "game_music_off_peak_mib"), "MiB"), "", "",
      "");

  const auto checker = time("BM_StageCheckAll", "ms");
  const auto checker_status = value("BM_StageCheckAll", "exit_status");
  Row("Stage checker, all stages (median of 5)", Figure(checker, "ms"), "-", "-",
      checker_status && *checker_status != 0 ? "(the checker reported failing stages)" : "");
  Row("Transition frame, composed and shown", Figure(time("BM_CircleFrameShown", "us"), "us"),
      "composed only " + Figure(time("BM_CircleFrameCompose", "us"), "us"), "-", "");
  Row("DrawBoard", Figure(time("BM_DrawBoard", "us"), "us"),
      "into the buffer only " + Figure(time("BM_DrawBoardToBuffer", "us"), "us"), "-", "");
  Row("CheckHints", Figure(time("BM_CheckHints", "ns"), "ns"), "-", "-", "");

  std::printf("\nEvery other benchmark of the run, and every error:\n");
  for (const auto& [name, run] : r) {
    if (run["error_occurred"].toBool()) {
      std::printf("  %-50s error: %s\n", qPrintable(name), qPrintable(run["error_message"].toString()));
      continue;
    }
    if (shown.count(name)) continue;
    std::printf("  %-50s %12.3f %s\n", qPrintable(name), run["real_time"].toDouble(),
                qPrintable(run["time_unit"].toString()));
  }
  return 0;
}
