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

// Merges the result files into one map keyed by benchmark name. A file that cannot be opened is
// reported and skipped, and one that does not parse as JSON adds nothing, so the table still comes
// out with the rest.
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
      // "BM_NoMusicInPlay/iterations:1" is stored as "BM_NoMusicInPlay". Runs that differ only
      // after the first slash share a key, and the last one read wins, across files too.
      results[object["name"].toString().section('/', 0, 0)] = object;
    }
  }
  return results;
}

// Gives one numeric field, or nothing when the benchmark is absent, ended in an error or lacks
// that number. The empty value travels on and comes out as "not measured" and "-" in the table.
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
  // The conversion goes through seconds: 2500 us in ms is 2500 / 1e6 * 1e3 = 2.5.
  return *time / per_second.at(from) * per_second.at(QString::fromLatin1(unit));
}

std::string Figure(std::optional<double> value, const char* unit, int decimals = 1) {
  if (!value) return "not measured";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f %s", decimals, *value, unit);
  return text;
}

std::string Range(std::optional<double> low, std::optional<double> high, const char* unit) {
  if (!low || !high) return "not measured";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f-%.2f %s", *low, *high, unit);
  return text;
}

void Row(const std::string& what, const std::string& measured, const std::string& baseline,
         const std::string& target, const std::string& verdict) {
  std::printf("%-40s %-14s %-52s %-32s %s\n", what.c_str(), measured.c_str(), baseline.c_str(), target.c_str(),
              verdict.c_str());
}

// A value equal to the limit meets it unless `strictly` is set, for goals written with "<". With
// either side missing there is no verdict.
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
  // Notes the benchmark as shown even when the figure is missing. Rows have to look their figures
  // up through this helper or `time`, or the closing list prints their benchmark again.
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
  // The limit stays empty without a baseline, so the row gets "-" instead of a verdict. A baseline
  // of 200 ms gives a limit of 260 ms.
  if (bare_start) start_limit = 1.3 * *bare_start;
  Row("Start-up to first frame (median of 21)", Figure(game_start, "ms"), "bare Qt window " + Figure(bare_start, "ms"),
      "<= 1.3 x baseline = " + Figure(start_limit, "ms"), Verdict(game_start, start_limit));

  const auto game_low = value("BM_MusicInPlay", "game_lowest_percent");
  const auto game_high = value("BM_MusicInPlay", "game_highest_percent");
  const auto player_low = value("BM_MusicInPlay", "fluidsynth_lowest_percent");
  const auto player_high = value("BM_MusicInPlay", "fluidsynth_highest_percent");
  const auto margin = value("BM_MusicInPlay", "worst_margin_points");
  // The verdict rests on the worst margin, not on the two ranges, whose extremes may come from
  // different windows. With the player at 5 % the limit is 1.2 x 5 + 1 = 7 %, so a game at 6.8 %
  // has a margin of -0.2 and meets it.
  Row("CPU in play, music on (10 s windows)", Range(game_low, game_high, "%"),
      "fluidsynth -ni " + Range(player_low, player_high, "%") + ", ratio " +
          Range(value("BM_MusicInPlay", "lowest_ratio"), value("BM_MusicInPlay", "highest_ratio"), "x"),
      "<= 1.2 x b + 1 in every window", Verdict(margin, 0.0));
  // The number of windows is not known here: counting starts at 1, as the benchmark names its
  // counters, and the first window without both figures ends the loop. A benchmark that was not
  // run adds no rows.
  for (int window = 1;; ++window) {
    const std::string prefix = "window" + std::to_string(window);
    const auto game = value("BM_MusicInPlay", (prefix + "_game_percent").c_str());
    const auto player = value("BM_MusicInPlay", (prefix + "_fluidsynth_percent").c_str());
    if (!game || !player) break;
    std::optional<double> limit = 1.2 * *player + 1.0;
    Row("  same stretch of the tune, window " + std::to_string(window), Figure(game, "%", 2),
        "fluidsynth -ni " + Figure(player, "%", 2), "<= " + Figure(limit, "%", 2), Verdict(game, limit));
  }

  const auto no_music = value("BM_NoMusicInPlay", "no_file_percent");
  Row("CPU in play, no music file", Figure(no_music, "%", 2), "-", "<= 0.2 %", Verdict(no_music, 0.2));
  // A 10 s window of a process this quiet measures to about 0.1 point.
  std::optional<double> degenerate_limit;
  if (no_music) degenerate_limit = *no_music + 0.1;
  // These names must match those in the benchmark's own list of tunes, since each counter is the
  // name plus "_percent". One that matches nothing prints "not measured".
  for (const char* tune : {"no_tracks", "no_length", "one_tick", "tempo_1us", "tracks_1000", "gibibyte"}) {
    const auto cpu = value("BM_NoMusicInPlay", (std::string(tune) + "_percent").c_str());
    Row(std::string("  bgm.mid: ") + tune, Figure(cpu, "%", 2), "no music file " + Figure(no_music, "%", 2),
        "<= b + 0.1 = " + Figure(degenerate_limit, "%", 2), Verdict(cpu, degenerate_limit));
  }
  const auto idle_wake_ups = value("BM_NoMusicInPlay", "no_file_wake_ups_per_second");
  Row("Main thread wake-ups/s in play, idle", Figure(idle_wake_ups, "/s"), "-", "<= 2 /s", Verdict(idle_wake_ups, 2.0));
  const auto music_wake_ups = value("BM_MusicInPlay", "game_wake_ups_per_second");
  Row("  the same with the music on", Figure(music_wake_ups, "/s"), "-", "<= 2 /s", Verdict(music_wake_ups, 2.0));

  // The end is seen, and the replay taken up, at the audio blocks' pace.
  const auto late = value("BM_ReplayAtTheSongsEnd", "median_late_ms");
  const auto latest = value("BM_ReplayAtTheSongsEnd", "max_late_ms");
  // One period is 512 / 44100 s, about 11.6 ms, so the limit below is about 12.6 ms. The row shows
  // the median, but its verdict is on the latest replay.
  const double period_ms = 1000.0 * 512 / 44100;
  Row("Replay after the song's end (median)", Figure(late, "ms", 1), "audio period " + Figure(period_ms, "ms", 1),
      "max <= period + 1 ms", Verdict(latest, period_ms + 1.0));
  Row("  latest of the run", Figure(latest, "ms", 1), "", "", "");

  const auto key = value("BM_KeyToBoardRepaint", "median_ms");
  // The "+" passed as a unit joins two figures into a sum, as in "0.80 + tick 1.20 ms". The goal
  // is strict, so exactly 3 ms is a miss.
  Row("Key press to board repainted (median)", Figure(key, "ms", 2),
      "of it: tick wait " + Figure(value("BM_KeyToBoardRepaint", "median_tick_wait_ms"), "+", 2) + " tick " +
          Figure(value("BM_KeyToBoardRepaint", "median_tick_work_ms"), "ms", 2),
      "< 3 ms", Verdict(key, 3.0, true));
  Row("  90th percentile", Figure(value("BM_KeyToBoardRepaint", "p90_ms"), "ms", 2), "", "", "");

  const auto game_peak = value("BM_MusicInPlay", "game_peak_mib");
  const auto bare_peak = value("BM_StartUpToFirstPaint", "bare_window_peak_mib");
  const auto player_peak = value("BM_MusicInPlay", "fluidsynth_peak_mib");
  std::optional<double> memory_limit;
  // The two baselines come from different benchmarks, and both must have run for there to be a
  // limit. Peaks of 40 and 60 MiB allow the game 95 MiB.
  if (bare_peak && player_peak) memory_limit = 0.95 * (*bare_peak + *player_peak);
  Row("Peak memory in play, music on", Figure(game_peak, "MiB"),
      "bare window " + Figure(bare_peak, "+") + " fluidsynth -ni " + Figure(player_peak, "MiB"),
      "<= 0.95 x sum = " + Figure(memory_limit, "MiB"), Verdict(game_peak, memory_limit));
  Row("  the same with no music file", Figure(value("BM_NoMusicInPlay", "no_file_peak_mib"), "MiB"), "", "", "");

  const auto checker = time("BM_StageCheckAll", "ms");
  const auto checker_status = value("BM_StageCheckAll", "exit_status");
  // The checker's time has no goal, so the verdict column carries a note instead when its exit
  // status is known and not zero.
  Row("Stage checker, all stages (median of 5)", Figure(checker, "ms"), "-", "-",
      checker_status && *checker_status != 0 ? "(the checker reported failing stages)" : "");
  Row("Transition frame, composed and shown", Figure(time("BM_CircleFrameShown", "us"), "us"),
      "composed only " + Figure(time("BM_CircleFrameCompose", "us"), "us"), "-", "");
  Row("DrawBoard", Figure(time("BM_DrawBoard", "us"), "us"),
      "into the buffer only " + Figure(time("BM_DrawBoardToBuffer", "us"), "us"), "-", "");
  Row("CheckHints", Figure(time("BM_CheckHints", "ns"), "ns"), "-", "-", "");

  std::printf("\nEvery other benchmark of the run, and every error:\n");
  for (const auto& [name, run] : r) {
    // Errors come before the test for shown benchmarks, so a benchmark whose table rows read "not
    // measured" still has its reason printed here.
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
