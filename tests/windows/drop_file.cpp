// SPDX-License-Identifier: MIT
// The test's stand-in for Explorer dropping a file on the game window:
//   drop_file.exe CAPTION PATH
// A drop's HDROP lives in the receiving program, so this writes the
// DROPFILES block into the game's own memory and posts WM_DROPFILES to the
// window titled CAPTION (Wine's GlobalLock takes a bare pointer as a fixed
// block). Exits 0 once the message is posted.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3)
        return 2;
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 3;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE game = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    if (!game)
        return 4;
    const std::wstring path = argv[2];
    std::vector<char> block(sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t), 0);
    auto* files = reinterpret_cast<DROPFILES*>(block.data());
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::copy(path.begin(), path.end(), reinterpret_cast<wchar_t*>(block.data() + sizeof(DROPFILES)));
    void* there = VirtualAllocEx(game, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!there || !WriteProcessMemory(game, there, block.data(), block.size(), nullptr))
        return 5;
    return PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(there), 0) ? 0 : 6;
}
