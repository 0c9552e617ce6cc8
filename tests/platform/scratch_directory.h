// A temporary directory for the host layer's tests, with drives C: and A: inside it.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Owns the directory for the lifetime of the object. The drive variables belong to the whole
// process, so keep one instance alive at a time: a second would redirect both drives, and its
// destructor would unset them for the first.
class ScratchDirectory {
   public:
    ScratchDirectory() {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/zorbel-platform-XXXXXX";
        path_ = mkdtemp(pattern);
        std::filesystem::create_directory(path_ + "/C");
        std::filesystem::create_directory(path_ + "/A");
        setenv("DOS_DRIVE_C", (path_ + "/C").c_str(), 1);
        setenv("DOS_DRIVE_A", (path_ + "/A").c_str(), 1);
    }
    ~ScratchDirectory() {
        unsetenv("DOS_DRIVE_C");
        unsetenv("DOS_DRIVE_A");
        // With an error code remove_all reports failure without throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // the caller goes on.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    void makeReadOnly(const std::string& name) const { chmod(file(name).c_str(), 0444); }

   private:
    std::string path_;
};
