/*
 * Checks scripts by running the engine's parser with the console captured, and turns what it
 * printed into one located problem per script. The text is cut into tokens as the engine's reader
 * cuts them. The engine reports the line and column reached after the bad token, so this moves
 * each error back to that token's start. Each resource reference also gets the place where its
 * name appears. checkScripts reads the named files and, with a game name, walks the game's scripts
 * from its first position and inventory script, naming installed scripts never reached. It then
 * prints parse errors, or the missing and damaged files of scripts that parse, and returns
 * unreadable, problems found or clean.
 */
#include "tools/rcs/script_check.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <utility>

#include "engine/base/game_directories.h"
#include "engine/language/parse_context.h"
#include "engine/language/scramble.h"
#include "engine/script/script.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "tools/rcs/game_files.h"
#include "tools/rcs/host_files.h"
#include "tools/rcs/script_form.h"

namespace rcs {

namespace {

struct Place {
    // Starting at 1:1 means a problem with no known place prints as FILE:1:1.
    int line = 1;
    int column = 1;
};

// A token of the text: where it starts (line, column of its first character) and the engine's
// line and column counters once it has been read, which parse errors give.
struct TokenPlace {
    std::string text;
    Place start;
    Place after;
};

// The tokens as the engine's reader cuts them, with its counters: the character after a token
// is counted one column on, and a line end starts the next line at column 1 as it is reached.
std::vector<TokenPlace> tokenPlaces(std::string_view text) {
    std::vector<TokenPlace> tokens;
    std::size_t next = 0;
    // The lookahead starts as a space, so the first skip loop reads the first character; the
    // counter starts at 1:1 and advance raises the column before a character is placed.
    char lookahead = ' ';
    bool atEnd = false;
    Place counter;
    const auto advance = [&] {
        if (next < text.size()) {
            lookahead = text[next++];
        } else {
            atEnd = true;
            lookahead = engine::kEndOfText;
        }
        // Trace for "ab c": reading 'a' gives column 2, so 'a' starts at column 1; after "ab" the
        // counter reads 4, one past the space that follows.
        ++counter.column;
        // Reading the line end itself resets the column to 1, so the next character is counted at
        // column 2 and starts at column 1.
        if (lookahead == '\n') {
            counter.column = 1;
            ++counter.line;
        }
    };
    const auto word = [](char c) { return engine::isScriptDigit(c) || engine::isScriptLetter(c); };
    while (!atEnd) {
        while (engine::isScriptSpace(lookahead) && !atEnd) {
            advance();
        }
        if (atEnd) {
            break;
        }
        // The column is one behind the counter because advance has already counted the lookahead
        // character.
        TokenPlace token{{}, {counter.line, counter.column - 1}, {}};
        if (word(lookahead)) {
            do {
                token.text.push_back(lookahead);
                advance();
            } while (word(lookahead) || lookahead == '.');
        } else {
            // Any other character, such as a bracket or an operator, is a token of one character.
            token.text.push_back(lookahead);
            advance();
        }
        token.after = counter;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

struct Problem {
    Place place;
    std::string message;
};

struct CheckedScript {
    std::string path;
    std::vector<Problem> parseErrors;  // none, or the first parse error
    engine::ResourceReferences resources;
    std::vector<Place> places;  // where each resource is named
};

// "Iv Script Parse error @ l 2, c 27" / "error : MESSAGE" / "offending token : [TOKEN]": the
// engine's three lines, as one problem at the start of the offending token.
Problem parseProblem(const std::string& printed, std::string_view text) {
    Problem problem;
    int line = 0;
    int column = 0;
    // If the text does not match, line and column stay 0; no token ends at 0, so offendingToken
    // falls back to 1:1.
    std::sscanf(printed.c_str(), "Iv Script Parse error @ l %d, c %d", &line, &column);
    const ErrorPlace place = offendingToken(text, line, column);
    problem.place = {place.line, place.column};
    // Takes what follows `label` up to the next line end; with no line end, find gives npos and
    // substr then takes the rest of the text.
    const auto field = [&](const char* label) {
        const std::size_t at = printed.find(label);
        if (at == std::string::npos) {
            return std::string();
        }
        const std::size_t from = at + std::string(label).size();
        return printed.substr(from, printed.find('\n', from) - from);
    };
    // The labels begin with a line end, so they only match at the start of the engine's second and
    // third lines.
    problem.message = field("\nerror : ");
    const std::string token = field("\noffending token : ");
    if (!token.empty()) {
        problem.message += " (offending token " + token + ")";
    }
    return problem;
}

}  // namespace

// Matches on the counter after a token, since that is what the engine reports; for "ab c", an
// error at l 1, c 4 names "ab" at 1:1.
ErrorPlace offendingToken(std::string_view text, int line, int column) {
    for (const TokenPlace& token : tokenPlaces(text)) {
        if (token.after.line == line && token.after.column == column) {
            return {token.start.line, token.start.column, token.text};
        }
    }
    // No token ends there, so the given place is kept, raised to at least 1:1.
    return {std::max(line, 1), std::max(column, 1), {}};
}

namespace {

// Where each reference is named: references come in the order of the text, so each is looked
// for from the place of the one before.
std::vector<Place> placesOf(const engine::ResourceReferences& references,
                            const std::vector<TokenPlace>& tokens) {
    std::vector<Place> places;
    // The search resumes at the token last found, not after it, so two references naming one token
    // both land on it.
    std::size_t from = 0;
    for (const engine::ResourceReference& reference : references) {
        const auto same = [&](const TokenPlace& token) {
            return token.text == reference.name.view();
        };
        auto found =
            std::find_if(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.end(), same);
        if (found == tokens.end()) {
            // A name not found ahead of the last place is looked for from the start of the text.
            found = std::find_if(tokens.begin(), tokens.end(), same);
        }
        if (found == tokens.end()) {
            // A name found nowhere gets the default 1:1, so places keeps one entry per reference,
            // in the same order, which reportFiles indexes by.
            places.push_back({});
        } else {
            places.push_back(found->start);
            from = static_cast<std::size_t>(found - tokens.begin());
        }
    }
    return places;
}

// Parses with the engine's parser and keeps what it printed.
CheckedScript parse(const std::string& path, const std::string& bytes, ScriptForm form) {
    platform::CapturedConsole console;
    // A copy of the context with only the console replaced; the scope installs it so the parser's
    // messages go into `console` instead of the real console.
    platform::Context services = platform::context();
    services.console = &console;
    platform::ContextScope scope(services);

    const auto encoding = form == ScriptForm::plain ? engine::ParseContext::Encoding::plain
                                                    : engine::ParseContext::Encoding::scrambled;
    const std::unique_ptr<engine::Script> script = engine::parseScript(bytes, encoding);
    // Tokens are cut from the text as the parser saw it, so a stored script is unscrambled first.
    const std::string text = form == ScriptForm::plain ? bytes : engine::unscrambleText(bytes);
    const std::vector<TokenPlace> tokens = tokenPlaces(text);
    CheckedScript checked{path, {}, {}, {}};
    // Anything the parser printed is taken as its first parse error.
    if (!console.text().empty()) {
        checked.parseErrors.push_back(parseProblem(console.text(), text));
    }
    // Resources are collected even after an error, but checkScripts does not look up the files of
    // a script with an error.
    script->collectResources(checked.resources);
    checked.places = placesOf(checked.resources, tokens);
    return checked;
}

// Gathered across every checked script, so a saved game read in one script and written in another
// is not reported as missing.
std::set<std::string> savedGamesWritten(const std::vector<CheckedScript>& scripts) {
    std::set<std::string> names;
    for (const CheckedScript& script : scripts) {
        for (const engine::ResourceReference& reference : script.resources) {
            if (reference.kind == engine::ResourceKind::savedGameWritten) {
                names.emplace(reference.name.view());
            }
        }
    }
    return names;
}

void print(std::ostream& out, const std::string& path, const Place& place,
           const std::string& message) {
    out << path << ':' << place.line << ':' << place.column << ": " << message << '\n';
}

// One line per missing or damaged file, each file once per script.
bool reportFiles(const CheckedScript& script, GameFiles& files,
                 const std::set<std::string>& written, std::ostream& out) {
    // Keyed by host path, so a file named twice in a script, or by two names that map to one file,
    // is reported once; the set is non-empty exactly when a line was printed.
    std::set<std::string> reported;
    for (std::size_t i = 0; i < script.resources.size(); ++i) {
        const engine::ResourceReference& reference = script.resources[i];
        if (reference.kind == engine::ResourceKind::savedGame &&
            written.count(std::string(reference.name.view())) != 0) {
            continue;
        }
        for (const FileProblem& problem : files.problems(reference)) {
            if (!reported.insert(problem.hostPath).second) {
                continue;
            }
            print(out, script.path, script.places[i],
                  problem.damage ? problem.what + " (" + problem.hostPath + ") " + *problem.damage
                                 : "missing " + problem.what + " (" + problem.hostPath + ")");
        }
    }
    return !reported.empty();
}

std::string sameFile(const std::string& path) {
    std::error_code error;
    // Resolves "x/../a.RCS" and "a.RCS" to one key, so a script given twice or also reached by the
    // walk is read once; on error the path as given is used.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

// Upper case, as DOS names compare.
std::string dosName(std::string name) {
    for (char& c : name) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name;
}

}  // namespace

int checkScripts(const std::vector<std::string>& paths, const std::optional<GameDirectories>& game,
                 std::ostream& out, std::ostream& errors) {
    bool unreadable = false;
    std::vector<CheckedScript> scripts;
    std::set<std::string> checked;
    // Returns true for a script already read as well; a script already read adds nothing to
    // `scripts`.
    const auto read = [&](const std::string& path, std::optional<ScriptForm> form) -> bool {
        if (!checked.insert(sameFile(path)).second) {
            return true;
        }
        std::string bytes;
        std::string error;
        if (!readWholeFile(path, bytes, error)) {
            errors << "rcs: " << error << "\n";
            unreadable = true;
            return false;
        }
        // Oversized files are refused before parsing and count as unreadable, not as parse errors.
        if (bytes.size() > engine::kMaxScriptBytes) {
            errors << "rcs: " << path << " is too large to be a script\n";
            unreadable = true;
            return false;
        }
        // Scripts from the command line have their form detected; the walk passes stored, as the
        // game reads them.
        scripts.push_back(parse(path, bytes, form ? *form : detectForm(bytes)));
        return true;
    };
    for (const std::string& path : paths) {
        read(path, std::nullopt);
    }

    std::unique_ptr<GameFiles> files;
    if (game) {
        // Built after the command-line scripts are read, so only scripts read by the walk are
        // parsed while the game's drives are mounted.
        files = std::make_unique<GameFiles>(game->data, game->install);
    }
    bool problems = false;
    if (files && game->name) {
        // The game reads its scripts stored, from the start position and the inventory on;
        // each position a script moves to is reached in turn.
        std::set<std::string> reached;
        // Breadth-first over positions; `walked` starts past the command-line scripts, so only
        // scripts read by the walk add positions to the queue.
        std::deque<std::string> waiting{engine::kFirstPosition, engine::kInventoryScript};
        std::size_t walked = scripts.size();
        while (!waiting.empty()) {
            const std::string position = waiting.front();
            waiting.pop_front();
            // Compared upper-cased, so "Hall" and "HALL" are one position; the same keys are
            // matched against file stems below.
            if (!reached.insert(dosName(position)).second) {
                continue;
            }
            const std::optional<std::string> script = files->scriptOf(position);
            if (!script) {
                continue;  // named as missing by the script that moves there
            }
            read(*script, ScriptForm::stored);
            // Queues the position references of each script the last read appended; if read added
            // nothing, this loop does nothing.
            for (; walked < scripts.size(); ++walked) {
                for (const engine::ResourceReference& reference : scripts[walked].resources) {
                    if (reference.kind == engine::ResourceKind::position) {
                        waiting.emplace_back(reference.name.view());
                    }
                }
            }
        }
        for (const std::string& path : files->installedScripts()) {
            const std::string name = std::filesystem::path(path).stem().string();
            if (reached.count(dosName(name)) == 0) {
                // Installed scripts never reached are reported at 1:1, the place of a default
                // Place.
                print(out, path, {},
                      "no journey or position leads to this script from the start position " +
                          std::string(engine::kFirstPosition) + " of " + *game->name);
                problems = true;
            }
        }
    }
    const std::set<std::string> written = savedGamesWritten(scripts);
    for (const CheckedScript& script : scripts) {
        if (!script.parseErrors.empty()) {
            // A script with an error is only partly built: its names are not looked up.
            for (const Problem& problem : script.parseErrors) {
                print(out, script.path, problem.place, problem.message);
            }
            problems = true;
        } else if (files) {
            // reportFiles is called before the `||`, so it runs and prints even when problems is
            // already true.
            problems = reportFiles(script, *files, written, out) || problems;
        }
    }
    out.flush();
    // An unreadable script outranks every other result, even when problems were also printed.
    if (unreadable) {
        return kCheckUnreadable;
    }
    return problems ? kCheckFoundProblems : kCheckClean;
}

}  // namespace rcs
