// Helpers shared by the unit and scenario tests of zorbel.
#pragma once
#include <string>
#include <vector>

// A fresh temporary directory that becomes the current directory for the test's
// lifetime; the drives C: and A: are its subfolders C and A.
class TempDirectory {
   public:
    TempDirectory();
    ~TempDirectory();
    const std::string& path() const { return path_; }
    // Host path of a file inside the directory.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

   private:
    std::string path_;
    std::string previous_;
};

// Scripted host and every subsystem back at program start; screen width x height.
void freshProgram(int width = 40, int height = 16);
// The lines as a DOS text file holds them: each ended by CR LF.
std::string dosLines(const std::vector<std::string>& lines);
// The logical screen as 16 lines of text.
std::string logicalScreen();
// One text row (-3..12) of the logical screen.
std::string textRow(int row);
// The same row without its trailing blanks.
std::string trimmedRow(int row);
// The whole program started as C:\ZORBEL.EXE on the keys scripted so far; a script that
// runs out of keys before the program ends fails the test.
void runZorbelToItsEnd();
