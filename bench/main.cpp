// bench_figures: measures the speed and memory figures of the game at 540x960 on the software
// renderer and prints them with their goals. Every figure comes from the real programs: the sample
// served by vorlane-server, the game as vorlane-drive assembles it (in a child of its own, or in a
// part of this program that runs in a process of its own).
//
//   bench_figures                      every figure
//   bench_figures --only start,resume  some of them (frames, still, start, resume, memory, rounds)
//   bench_figures --keep yes           keeps the run's logs and data folders (also kept on a failure)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "Parts.h"
#include "Player.h"
#include "Process.h"
#include "engine/core/Json.h"

namespace fs = std::filesystem;
using engine::Json;

namespace bench {
namespace {

// Resumes over these many rows, a background every kBackgroundEvery.
constexpr long long kShortResume = 2000, kLongResume = 20000;
// With 20,000 rows this makes 400 backgrounds, at rows 0, 50, 100 and so on.
constexpr int kBackgroundEvery = 50;
// An odd number, so that the median is one of the runs.
constexpr int kTitleRuns = 3;

// What the groups of one run share: where the programs lie, the temporary folder and the address
// of the common server.
struct Context {
  fs::path bin, temp;
  std::string server;
  int folders = 0;
  // A new, empty folder under the run's temporary one.
  std::string Folder(const std::string& name) {
    // The counter goes up with each folder, so a repeated name still gives a new path: "server-1",
    // then perhaps "server-7".
    fs::path folder = temp / fmt::format("{}-{}", name, ++folders);
    fs::create_directories(folder);
    return folder.string();
  }
  // The path depends on the name alone, and Process empties the file on opening; processes that
  // need logs of their own need different names.
  std::string Log(const std::string& name) { return (temp / (name + ".log")).string(); }
};

using Results = std::map<std::string, std::vector<double>>;

// Starts a vorlane-server on a sample folder and returns its address.
std::unique_ptr<Process> StartServer(Context& context, const std::string& sample, std::string& url) {
  // The data folder is a new one, so nothing from another server's run is found in it.
  std::vector<std::string> arguments{"--data", context.Folder("server")};
  if (!sample.empty()) arguments.insert(arguments.end(), {"--sample", sample});
  auto server = std::make_unique<Process>((context.bin / "vorlane-server").string(), arguments, context.Log("server"));
  auto line = server->ReadLine(60);
  const std::string prefix = "listening on ";
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  // On a throw the unique_ptr ends the child.
  if (!line || line->rfind(prefix, 0) != 0) throw std::runtime_error("vorlane-server did not start");
  url = line->substr(prefix.size());
  return server;
}

// Runs a part of this program in a process of its own; its result lines are added to `results`.
rusage RunPart(Context& context, const std::string& part, Results& results, const std::string& server,
               const std::string& data, std::vector<std::string> extra = {}) {
  // Each option is followed by its value, because main reads its arguments in pairs; `extra` has
  // to keep to that.
  std::vector<std::string> arguments{"--part", part, "--server", server, "--data", data};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  // Part names repeat between the two resumes, but each makes a data folder first, so the folder
  // count keeps their logs apart.
  std::string log = context.Log(part + "-" + std::to_string(context.folders));
  // The spawned child still carries this program's image when the path is resolved, so it runs the
  // same binary again.
  Process child("/proc/self/exe", arguments, log);
  // Ends when the part closes its output, or after 600 s without a line. Lines that are not
  // objects with a figure are passed over; a figure reported again is appended, so the twenty
  // values of a round figure stay in order.
  while (auto line = child.ReadLine(600)) {
    auto json = engine::ParseJson(*line);
    if (json && json->is_object() && json->contains("figure"))
      results[(*json)["figure"].get<std::string>()].push_back((*json)["value"].get<double>());
  }
  rusage usage = child.Finish();
  // The exit status is known only after Finish. A part that fails half way has its figures thrown
  // away with the exception.
  if (!child.succeeded()) throw std::runtime_error("the part " + part + " failed; see " + log);
  return usage;
}

// vorlane-drive in a child, played by its commands.
struct DriveChild {
  // The player's function captures `this`, so the object must stay where it was built; Process,
  // which cannot be copied, sees to that.
  DriveChild(Context& context, const std::string& name, bool draw)
      : process((context.bin / "vorlane-drive").string(), Arguments(context, draw), context.Log(name)),
        player([this](const std::string& line) {
          // One line out, one line back: reading exactly one answer for each command keeps the two
          // in step.
          process.Write(line);
          auto answer = process.ReadLine(300);
          if (!answer) throw std::runtime_error("vorlane-drive did not answer " + line);
          // An answer that is not JSON counts as an empty object.
          return engine::ParseJson(*answer).value_or(Json::object());
        }) {}
  static std::vector<std::string> Arguments(Context& context, bool draw) {
    // The clock starts at the same moment as the one in Session, so the child and the in-process
    // parts see the same game date, whatever the real day is.
    std::vector<std::string> arguments{"--server", context.server,       "--data", context.Folder("drive"),
                                       "--now",    "2026-03-05 09:00:00"};
    if (draw) arguments.push_back("--draw");
    return arguments;
  }
  // Declared before the player, which talks through it: members are built in this order and
  // destroyed in reverse.
  Process process;
  Player player;
};

// From the process's start to the first drawn frame that shows the title.
double StartToTitle(Context& context) {
  std::vector<double> runs;
  for (int i = 0; i < kTitleRuns; ++i) {
    // Taken before the child is started, so creating the process and loading the program count as
    // well.
    double start = Now();
    DriveChild drive(context, "title", true);
    bool shown = false;
    // The title view is up and its name is no longer wholly transparent.
    for (int frame = 0; frame < 600 && !shown; ++frame) {
      // One frame of game time a step; 600 of them give the title 10 s of game time to appear.
      drive.player.Step(1.0 / 60);
      for (auto& node : drive.player.Look()["nodes"]) shown |= node["name"] == "gameName";
      // Both conditions must hold in the same look. The quotes in the search make it match the
      // whole view name, and screen() reuses the answer that Look has just fetched, without
      // another command.
      shown &= drive.player.screen()["views"].dump().find("\"ViewTitle\"") != std::string::npos;
    }
    // Read while the child still runs, so that its shutdown is not counted.
    double seconds = Now() - start;
    if (!shown) throw std::runtime_error("the title never showed");
    runs.push_back(seconds);
  }
  // For 0.60, 0.41 and 0.44 s the sorted middle, index 3 / 2 = 1, is 0.44: one disturbed run does
  // not move the figure.
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// The peak resident size of vorlane-drive, drawing, from its start through chapter 1 and back.
double ChapterPeak(Context& context) {
  DriveChild drive(context, "chapter", true);
  Player& player = drive.player;
  // The order matters: each call starts from the screen that the one before it left, and the first
  // failure stops the chain.
  if (!player.Arrive() || !player.EnterEpisode() || !player.PlayToEnd() || !player.LeaveToLobby())
    throw std::runtime_error("chapter 1 could not be played through");
  // Finish is called here and not left to the destructor, because its return value is the only
  // source of the peak.
  return PeakMiB(drive.process.Finish());
}

// The built sample with chapters 1 and 2 replaced by long runs of talk, a background every 50 rows.
std::string LongSample(Context& context) {
  fs::path built = context.bin.parent_path() / "sample";
  fs::path sample = context.Folder("long-sample");
  // Only the story is copied, since its scripts are rewritten below. The rest is linked to the
  // built sample, so anything written through those links would change it.
  for (auto& entry : fs::directory_iterator(built))
    if (entry.path().filename() == "story")
      fs::copy(entry.path(), sample / "story", fs::copy_options::recursive);
    else
      fs::create_directory_symlink(entry.path(), sample / entry.path().filename());
  for (auto [episode, rows] : {std::pair{101, kShortResume}, {102, kLongResume}}) {
    fs::path script = sample / "story" / "scripts" / fmt::format("{}.tsv", episode);
    // The first two lines are read before the file is opened again for writing, which empties it.
    std::ifstream original(script);
    std::string comment, header;
    std::getline(original, comment);
    std::getline(original, header);
    original.close();
    std::vector<std::string> columns;
    // The last cell has no tab after it, so reading it reaches the end and stops the loop. A
    // header ending in a tab still gives a last, empty column.
    for (std::stringstream cells(header); !cells.eof();) {
      std::string cell;
      std::getline(cells, cell, '\t');
      columns.push_back(cell);
    }
    std::ofstream out(script, std::ios::trunc);
    out << comment << '\n' << header << '\n';
    const char* backgrounds[] = {"harbour_dusk", "noreth_room", "lighthouse_night"};
    for (long long n = 0; n < rows; ++n) {
      // Episode 101 gets scene 10101. The part that saves the position computes the scene in the
      // same way, so the two must change together.
      std::map<std::string, std::string> row{{"scene_id", std::to_string(episode * 100 + 1)}};
      if (n % kBackgroundEvery == 0) {
        row["template"] = "background";
        // Rows 0, 50 and 100 take the three pictures in turn, and row 150 starts again with the
        // first.
        row["script_data"] = backgrounds[(n / kBackgroundEvery) % 3];
      } else {
        // Odd rows speak from the right and even ones from the left.
        bool pelo = n % 2 == 1;
        row["template"] = "talk";
        row["speaker"] = pelo ? "Pelo" : "Noreth";
        row["direction"] = pelo ? "R" : "L";
        row["character_expression"] = "neutral";
        row["script_data"] = fmt::format("Line {} of the long night.", n + 1);
        row["bubble_size"] = "2";
      }
      // Cells follow the header's order. A column not set above comes out empty, so every row has
      // as many cells as the header; a key that the header lacks is not written.
      for (size_t c = 0; c < columns.size(); ++c) out << (c ? "\t" : "") << row[columns[c]];
      out << '\n';
    }
  }
  return sample.string();
}

struct Line {
  std::string figure, measured, goal;
  bool holds;
};

void Print(const std::vector<Line>& lines) {
  // The widths start at the lengths of the headings, so that short values do not make a column
  // narrower than its title.
  size_t a = 6, b = 8, c = 4;
  for (auto& line : lines) {
    a = std::max(a, line.figure.size());
    b = std::max(b, line.measured.size());
    c = std::max(c, line.goal.size());
  }
  auto row = [&](const std::string& x, const std::string& y, const std::string& z, const std::string& w) {
    std::cout << fmt::format("| {:<{}} | {:<{}} | {:<{}} | {:<5} |\n", x, a, y, b, z, c, w);
  };
  row("figure", "measured", "goal", "holds");
  // Two more dashes than the width cover the spaces beside each cell; the last column is 5 wide,
  // hence 7.
  std::cout << fmt::format("|{:-<{}}|{:-<{}}|{:-<{}}|{:-<7}|\n", "", a + 2, "", b + 2, "", c + 2, "");
  for (auto& line : lines) row(line.figure, line.measured, line.goal, line.holds ? "yes" : "NO");
}

// The first value of a figure. Looking up a missing name inserts an empty list, which ends in the
// exception: a figure that was not reported stops the run instead of passing as 0.
double First(Results& results, const std::string& name) {
  auto& values = results[name];
  if (values.empty()) throw std::runtime_error("no figure " + name);
  return values.front();
}

using Group = std::vector<Line> (*)(Context&);

std::vector<Line> Frames(Context& context) {
  Results results;
  RunPart(context, "frame", results, context.server, context.Folder("frame"));
  // The blend is the lower of two measurements taken around the story frame. With 6 ms for it, a
  // frame may take up to 9 ms.
  double blend = First(results, "blend_ms"), frame = First(results, "frame_ms"), update = First(results, "update_ms");
  return {{"a frame of two animated characters and a bubble",
           fmt::format("{:.2f} ms = {:.2f} x blending four textures ({:.2f} ms)", frame, frame / blend, blend),
           "<= 1.5 x", frame <= 1.5 * blend},
          {"the same frame without drawing", fmt::format("{:.3f} ms", update), "<= 0.25 ms", update <= 0.25}};
}

std::vector<Line> Still(Context& context) {
  Results results;
  RunPart(context, "still", results, context.server, context.Folder("still"));
  // The 5 s in the text below is the length of the wait in StillPart; it is written out here and
  // does not follow that constant.
  double frames = First(results, "still_frames_drawn"), cpu = First(results, "still_cpu_percent");
  return {{"a still picture waiting for a tap",
           fmt::format("{:.0f} frames drawn in 5 s; {:.2f}% of a core", frames, cpu), "no frame; < 3%",
           frames == 0 && cpu < 3}};
}

std::vector<Line> Start(Context& context) {
  double title = StartToTitle(context);
  return {{"process start to the title on screen", fmt::format("{:.3f} s (median of {})", title, kTitleRuns),
           "<= 0.5 s", title <= 0.5}};
}

// The rows' share of a resume: the page read and its rows played back. What the page loads besides
// (pictures, characters, sounds) does not grow with its rows, and is shown apart.
std::vector<Line> Resume(Context& context) {
  std::string url;
  // This server serves the long sample in place of the common one, and must live until both
  // episodes have been resumed.
  auto server = StartServer(context, LongSample(context), url);
  std::map<long long, double> seconds, reading, loading, busy;
  for (auto [episode, rows] : {std::pair{101, kShortResume}, {102, kLongResume}}) {
    // The two parts of an episode share this folder and run in this order: the first saves the
    // position, the second launches again over it. A new folder for each episode makes the player
    // a newcomer in the first part.
    std::string data = context.Folder("resume");
    std::vector<std::string> at{"--episode", std::to_string(episode), "--rows", std::to_string(rows)};
    Results results;
    RunPart(context, "resume-save", results, url, data, at);
    RunPart(context, "resume", results, url, data, at);
    reading[rows] = First(results, "resume_read_seconds");
    // Loading lies between the two spans added here and is left out, as it is from the busy time.
    seconds[rows] = reading[rows] + First(results, "resume_rows_seconds");
    loading[rows] = First(results, "resume_load_seconds");
    busy[rows] = First(results, "resume_busy_seconds");
  }
  // At the goal of 60,000 rows a second, 2,000 rows take 1/30 s, two frames of the paced loop. The
  // moments are taken as frames end, so the short resume's time moves in steps of about a frame.
  double shortRate = kShortResume / seconds[kShortResume], longRate = kLongResume / seconds[kLongResume];
  // Ten times the rows may take at most twelve times as long, which leaves a fifth above a cost
  // that grows evenly with the rows.
  double ratio = seconds[kLongResume] / seconds[kShortResume];
  return {{"resuming over 2,000 and 20,000 talk rows",
           fmt::format("{:.0f} and {:.0f} rows/s ({:.3f} s and {:.3f} s, of which the page is read in {:.3f} s and "
                       "{:.3f} s; the main thread busy {:.3f} s and {:.3f} s of it, {:.0f} and {:.0f} rows/s); longer "
                       "= {:.1f} x shorter; its pictures and characters load in {:.1f} s and {:.1f} s besides",
                       shortRate, longRate, seconds[kShortResume], seconds[kLongResume], reading[kShortResume],
                       reading[kLongResume], busy[kShortResume], busy[kLongResume], kShortResume / busy[kShortResume],
                       kLongResume / busy[kLongResume], ratio, loading[kShortResume], loading[kLongResume]),
           ">= 60,000 rows/s; <= 12 x", std::min(shortRate, longRate) >= 60000 && ratio <= 12}};
}

std::vector<Line> Memory(Context& context) {
  Results results;
  double chapter = ChapterPeak(context);
  // The empty window is shown for comparison and does not enter the goal. Its peak comes from the
  // usage that RunPart returns, not from a reported figure.
  double empty = PeakMiB(RunPart(context, "empty", results, context.server, context.Folder("empty")));
  return {{"peak memory through chapter 1",
           fmt::format("{:.0f} MiB (an empty window with fonts: {:.0f} MiB)", chapter, empty), "<= 215 MiB",
           chapter <= 215}};
}

std::vector<Line> Rounds(Context& context) {
  Results results;
  RunPart(context, "rounds", results, context.server, context.Folder("rounds"));
  // Both references stay valid, since inserting into a std::map does not move its other elements.
  auto& mib = results["round_mib"];
  auto& textures = results["round_textures"];
  if (mib.size() < 2 || textures.size() != mib.size()) throw std::runtime_error("the rounds did not finish");
  // The base is round 2, at index 1, so what the first round loads for good does not count as
  // growth. From 200 to 208 MiB is +4% and holds; a fall of more than 5% fails as well.
  auto growth = [](double second, double last) { return (last - second) / second * 100; };
  double mibGrowth = growth(mib[1], mib.back()), textureGrowth = growth(textures[1], textures.back());
  return {{fmt::format("after {} rounds of lobby, episode, lobby", mib.size()),
           fmt::format("memory {:.0f} -> {:.0f} MiB ({:+.1f}%); textures {:.0f} -> {:.0f} ({:+.1f}%), round 2 -> last",
                       mib[1], mib.back(), mibGrowth, textures[1], textures.back(), textureGrowth),
           "within 5% of round 2", std::abs(mibGrowth) <= 5 && std::abs(textureGrowth) <= 5}};
}

// The figures in the order of the table; `only` names some of them (frames, still, start, resume,
// memory, rounds), all when empty.
int Measure(const fs::path& self, const std::string& only, bool keep) {
  // The groups run, and fill the table, in this order, whatever order `only` names them in.
  const std::vector<std::pair<std::string, Group>> groups{{"frames", Frames}, {"still", Still},   {"start", Start},
                                                          {"resume", Resume}, {"memory", Memory}, {"rounds", Rounds}};
  Context context;
  context.bin = self.parent_path();
  char folder[] = "/tmp/vorlane-bench-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("no temporary folder");
  context.temp = folder;
  // This server runs for all the groups. If anything throws, the destructors end the children, but
  // the removal at the end is not reached, so the logs remain.
  std::unique_ptr<Process> server = StartServer(context, "", context.server);
  std::vector<Line> lines;
  for (auto& [name, group] : groups) {
    // The commas around both sides make only whole names match: "start" is found in
    // ",start,resume,", "star" is not.
    if (!only.empty() && ("," + only + ",").find("," + name + ",") == std::string::npos) continue;
    std::cerr << "measuring " << name << "...\n";
    auto measured = group(context);
    lines.insert(lines.end(), measured.begin(), measured.end());
  }
  std::cout << "\nVorlane at 540x960 on the software renderer (release build)\n\n";
  Print(lines);
  // The server goes first, because its data folder lies in the one about to be removed.
  server.reset();
  if (keep) {
    std::cerr << "the logs and folders of the run are in " << context.temp.string() << "\n";
  } else {
    // With an error code the removal does not throw, so leftovers cannot turn a finished run into
    // a failed one.
    std::error_code ignored;
    fs::remove_all(context.temp, ignored);
  }
  // A goal that does not hold shows as NO in the table and leaves the exit status at 0.
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // The last argument, 0, leaves a value that the environment already has. These are set before a
  // window is opened, and child processes inherit them.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  std::map<std::string, std::string> options;
  // Options are read as name and value; a last argument without a partner is ignored.
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  try {
    if (!options.contains("--part"))
      return bench::Measure(fs::canonical("/proc/self/exe"), options["--only"], options["--keep"] == "yes");
    // Options that were not given read as empty strings, and the numbers then become 0.
    bench::PartArgs args{options["--server"], options["--data"], std::atoi(options["--episode"].c_str()),
                         std::atoll(options["--rows"].c_str())};
    const std::map<std::string, void (*)(const bench::PartArgs&)> parts{{"frame", bench::FramePart},
                                                                        {"still", bench::StillPart},
                                                                        {"empty", bench::EmptyWindowPart},
                                                                        {"rounds", bench::RoundsPart},
                                                                        {"resume-save", bench::ResumeSavePart},
                                                                        {"resume", bench::ResumePart}};
    auto part = parts.find(options["--part"]);
    if (part == parts.end()) {
      // Like the error below, this goes to standard error, which for a part is the log that
      // RunPart names; either status, 2 or 1, makes RunPart throw.
      std::cerr << "bench_figures: no part " << options["--part"] << "\n";
      return 2;
    }
    part->second(args);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "bench_figures: " << error.what() << "\n";
    return 1;
  }
}
