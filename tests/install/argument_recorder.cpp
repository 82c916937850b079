// A stand-in for the programs a batch file starts (vrama, setsound): appends one line to
// "calls.txt" beside itself, "NAME|WORKING DIRECTORY|ARG|ARG...", and exits 0. Copied under the
// name of the program it stands in for.
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
    char self[PATH_MAX + 1] = {};
    if (::readlink("/proc/self/exe", self, PATH_MAX) <= 0) {
        return 1;
    }
    std::string directory = self;
    const std::string name = directory.substr(directory.rfind('/') + 1);
    directory.resize(directory.rfind('/'));
    char cwd[PATH_MAX + 1] = {};
    if (::getcwd(cwd, PATH_MAX) == nullptr) {
        return 1;
    }
    std::ofstream calls(directory + "/calls.txt", std::ios::app);
    calls << name << '|' << cwd;
    for (int i = 1; i < argc; ++i) {
        calls << '|' << argv[i];
    }
    calls << '\n';
    return 0;
}
