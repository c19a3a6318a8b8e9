#pragma once

#include <deque>
#include <filesystem>
#include <string>

// The camera's configuration file "ActionConfig", held in memory as its record lines.
//
// Loaded once at construction; every change rewrites the whole file from the held lines. One
// store may be shared by several pages so that no save drops what another page saved.
class CFileClass {
public:
    // Loads the file. When it can't be opened or read (a folder, a read error) the connection
    // message is shown and the store starts empty.
    explicit CFileClass(std::filesystem::path file = "ActionConfig");
    virtual ~CFileClass();

    CFileClass(const CFileClass&) = delete;
    CFileClass& operator=(const CFileClass&) = delete;

    // The held line whose key is (group, item); group 2 is matched by group alone, since its
    // field 2 is text. A missing record is appended as [group,item,1,1,1,1,0,...,0,] and the
    // file saved at once. The reference stays valid for the store's life.
    std::string& FindRecord(int group, int item);

    // Writes every held line over the existing file, each "\n" as CR LF, and cuts the file at
    // the end of the text. A file that is gone is not created again.
    void Save();

    // The held record lines in file order, each ending in "\n".
    const std::deque<std::string>& Lines() const { return lines; }

private:
    std::filesystem::path file;
    // A deque keeps references to held lines valid when defaults are appended.
    std::deque<std::string> lines;
};
