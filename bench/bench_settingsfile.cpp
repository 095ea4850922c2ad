// Benchmark: loading and saving a full settings file, timed beside the bare cost of a
// crash-safe file replacement so that the ratio of the two holds on a busy machine.
#include "settings/TIniFile.h"
#include "settings/TVexlor.h"
#include "settings/SettingsTable.h"
#include "settings/VexlorFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Converts through a double-based millisecond duration, so a time under a millisecond keeps its
// fraction instead of truncating to 0.
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Reads errno when it builds the message, so it must be called right after the system call it
// checks, before anything else can change errno.
void Check(bool ok, const std::string &what)
{
    if (!ok)
        throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Every key set away from its default, user options of several
// lines, the window's section, and keys and a section that VexlorKit does not know.
void WriteFullSettingsFile(const std::string &path)
{
    // Writes the raw bytes first, with CRLF line ends, so that the Save and Update below act on a
    // file that already holds a comment line and a key in [Vexlor].
    std::ofstream(path, std::ios::binary) << "; VexlorKit settings\r\n"
                                             "[Vexlor]\r\n"
                                             "FutureOption=on\r\n";
    TVexlor record;
    // Text rows get a path built from the row's key (a key "x" gives ".../media/x.img"); every
    // other row gets the number 2.
    for (const Setting &row : SettingRows) {
        if (row.text)
            record.Set(row.text, std::string("/home/player/vexlor/media/") + row.key + ".img");
        else
            record.Set(row.number, 2);
    }
    record.SetUserOptions("-adam\r\n-video 2\r\n-sync 0\r\n-printer \"/home/player/print out.txt\"");
    VexlorFile(path).Save(record);

    TIniFile file(path);
    // Runs after the record is saved, so the window's section and the Tools section are added to
    // the file Save left.
    file.Update([](IniText &text) {
        text.WriteString("VexlorKit", "cwd", "/home/player/vexlor");
        text.WriteInteger("VexlorKit", "Left", 312);
        text.WriteInteger("VexlorKit", "Top", 184);
        text.WriteInteger("VexlorKit", "Page", 4);
        text.WriteString("VexlorKit", "Theme", "dark");
        text.WriteString("Tools", "Editor", "/usr/bin/editor");
    });
}

std::string ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The least a crash-safe save must do: read the file, write its bytes to a new file,
// flush it to disk, rename it into place and flush the folder.
void ReplaceByHand(const std::string &from, const std::string &folder, const std::string &to)
{
    const std::string bytes = ReadBytes(from);
    const std::string fresh = to + ".new";
    // O_EXCL makes the open fail if "copy.ini.new" already exists, and Check then throws.
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    Check(fd >= 0, "open " + fresh);
    // One write call; a short write counts as failure rather than being retried.
    Check(::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write " + fresh);
    Check(::fsync(fd) == 0, "fsync " + fresh);
    Check(::close(fd) == 0, "close " + fresh);
    // Replaces the copy in one step; the directory fsync below makes the rename itself last on
    // disk.
    Check(::rename(fresh.c_str(), to.c_str()) == 0, "rename " + fresh);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0, "fsync " + folder);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Takes its values by copy, so sorting leaves the caller's order alone; for an even count it
    // returns the upper middle, e.g. index 2 of 4.
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // The index truncates: with 1000 values, p = 0.9 gives 0.9 * 999 = 899.1, so index 899, and p
    // = 0.1 gives 99.
    return values[std::size_t(p * double(values.size() - 1))];
}

struct Samples {
    // Each timed round appends one value to each vector, so the four stay the same length.
    std::vector<double> load, save, loadAndSave, reference;
};

// A null samples pointer runs the round without recording it, which the warm-up rounds use.
void RunRound(const std::string &path, const std::string &folder, const std::string &copy, Samples *samples)
{
    const auto start = Clock::now();
    TVexlor record;
    VexlorFile file(path);
    file.Load(record);
    const auto loaded = Clock::now();
    file.Save(record);
    const auto saved = Clock::now();
    // Runs after Save, so the reference copies exactly the bytes that Save has just written,
    // leaving the settings file itself untouched.
    ReplaceByHand(path, folder, copy);
    const auto replaced = Clock::now();
    if (samples) {
        samples->load.push_back(Milliseconds(loaded - start));
        samples->save.push_back(Milliseconds(saved - loaded));
        samples->loadAndSave.push_back(Milliseconds(saved - start));
        samples->reference.push_back(Milliseconds(replaced - saved));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // atoi returns 0 for text that is not a number, and max then makes it 1; "-5" also gives 1, so
    // the vectors are never empty.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::string folder = (std::filesystem::temp_directory_path() / "bench_settingsfile.XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the string's own writable buffer is
    // passed.
    Check(::mkdtemp(folder.data()) != nullptr, "mkdtemp");
    const std::string path = folder + "/VexlorKit.ini";
    const std::string copy = folder + "/copy.ini";

    try {
        WriteFullSettingsFile(path);
        // Twenty untimed rounds first, so that the first timed ones do not carry the cost of cold
        // caches.
        for (int i = 0; i < 20; ++i)
            RunRound(path, folder, copy, nullptr);
        Samples samples;
        for (int i = 0; i < rounds; ++i)
            RunRound(path, folder, copy, &samples);

        const double ours = Median(samples.loadAndSave);
        const double reference = Median(samples.reference);
        // Measured after the rounds, so it is the size of the file as the last Save wrote it.
        std::printf("settings file: %zu bytes, %d rounds, in %s\n", ReadBytes(path).size(), rounds, folder.c_str());
        const auto row = [](const char *what, const std::vector<double> &values) {
            std::printf("  %-31s median %7.3f ms   (p10 %.3f, p90 %.3f)\n", what, Median(values),
                        Percentile(values, 0.1), Percentile(values, 0.9));
        };
        row("load", samples.load);
        row("save", samples.save);
        row("load + save", samples.loadAndSave);
        row("reference: copy, fsync, rename", samples.reference);
        // For example, 2.4 ms against 1.2 ms prints 2.00.
        std::printf("  ratio (load + save) / reference: %.2f\n", ours / reference);
        std::printf("  target: load + save under 5 ms median: %s\n", ours < 5.0 ? "met" : "missed");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_settingsfile: %s\n", e.what());
        // The temporary folder is removed on failure too.
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::filesystem::remove_all(folder);
    return 0;
}
