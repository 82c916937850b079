/*
 * Observer the engine's script loader calls around each script it reads. beforeLoad maps the DOS
 * path to the host script and the NAME.txt beside it. It encodes the text into the script when the
 * text is newer or the script cannot be dated. afterLoad first drops any problem standing for that
 * script. On a parse error it locates the offending token in the text the author edits, prints
 * FILE:LINE:COLUMN, and records the line. revision_ changes with every add or drop, so a display
 * can tell when standingProblem() needs redrawing.
 */
#include "tools/rcs/live_scripts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "engine/language/scramble.h"
#include "tools/rcs/script_check.h"
#include "tools/rcs/transcode.h"

namespace rcs {

namespace {

// ASCII-only case folding: "HALL.TXT" and "hall.txt" are the same name, while bytes outside A-Z
// must match exactly.
bool sameLetters(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The text beside a script: the same stem with ".txt", in any case, as the DOS names are.
std::string textBeside(const std::filesystem::path& script) {
    const std::string wanted = script.stem().string() + ".txt";
    std::error_code error;
    const std::filesystem::path exact = script.parent_path() / wanted;
    // The exact spelling is tried first, so the directory is scanned only when the case differs.
    if (std::filesystem::is_regular_file(exact, error)) {
        return exact.string();
    }
    // A directory that cannot be listed leaves this loop empty, giving "" as if there were no
    // text.
    for (const auto& entry : std::filesystem::directory_iterator(script.parent_path(), error)) {
        if (sameLetters(entry.path().filename().string(), wanted) && entry.is_regular_file(error)) {
            return entry.path().string();
        }
    }
    return {};
}

// A host file's bytes; none when it cannot be read.
std::string wholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no characters, so the result is "".
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

LiveScripts::LiveScripts(platform::dos::FileSystem& files, std::ostream& errors,
                         std::string program)
    : files_(files), errors_(errors), program_(std::move(program)) {}

std::pair<std::string, std::string> LiveScripts::hostFiles(const engine::String& path) const {
    std::string host;
    if (files_.hostPath(path.view(), host) != platform::dos::Error::none) {
        // A path the drive table cannot map gives two empty strings: beforeLoad then does nothing,
        // and afterLoad keys the problem by "".
        return {};
    }
    return {host, textBeside(host)};
}

void LiveScripts::beforeLoad(const engine::String& path) {
    const auto [script, text] = hostFiles(path);
    if (text.empty()) {
        return;
    }
    std::error_code error;
    // A text that cannot be dated is left alone and the stored script is read as it is.
    const auto textTime = std::filesystem::last_write_time(text, error);
    if (error) {
        return;
    }
    const auto scriptTime = std::filesystem::last_write_time(script, error);
    // A script that cannot be dated (for example not yet written) sets `error` and falls through
    // to encoding; equal times count as up to date.
    if (!error && scriptTime >= textTime) {
        return;
    }
    std::string why;
    // force is false, so a NAME.txt already in stored form is refused and reported instead of
    // being encoded twice.
    if (!encodeFile(text, script, false, why)) {
        errors_ << program_ << ": " << why << "; the game reads " << script << " as it is\n"
                << std::flush;
        return;
    }
    errors_ << program_ << ": " << text << " encoded into " << script << "\n" << std::flush;
}

void LiveScripts::afterLoad(const engine::String& path, const engine::ParseContext* error) {
    const auto [script, text] = hostFiles(path);
    // Each call removes the script's old problem before it can add a new one, so every script has
    // at most one entry in problems_.
    const auto known = std::find_if(problems_.begin(), problems_.end(),
                                    [&](const auto& problem) { return problem.first == script; });
    if (known != problems_.end()) {
        problems_.erase(known);
        ++revision_;
    }
    if (error == nullptr) {
        return;
    }
    // The text and the stored script hold the same characters, so the line and column are the
    // text's too: name the file the author edits, at the offending token as `rcs check` does.
    const std::string bytes = wholeFile(text.empty() ? script : text);
    // Without a text, the stored script is unscrambled so the token search counts the same
    // characters the engine read.
    const ErrorPlace place = offendingToken(text.empty() ? engine::unscrambleText(bytes) : bytes,
                                            error->errorLine(), error->errorColumn());
    std::string line = (text.empty() ? script : text) + ":" + std::to_string(place.line) + ":" +
                       std::to_string(place.column) + ": " + error->errorText();
    if (!place.token.empty()) {
        line += " (offending token [" + place.token + "])";
    }
    errors_ << line << "\n" << std::flush;
    // Appended at the back, so standingProblem() reports the most recent error among those that
    // still stand.
    problems_.emplace_back(script, line);
    ++revision_;
}

std::string LiveScripts::standingProblem() const {
    return problems_.empty() ? std::string() : problems_.back().second;
}

}  // namespace rcs
