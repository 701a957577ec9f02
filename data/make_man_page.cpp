// SPDX-License-Identifier: MIT
// Makes the manual page from its text with the program's keys written in:
// make_man_page TEXT PAGE copies TEXT to PAGE, putting the keys (keys.h) in
// place of the line ".\" keys". Ends with 1 and a reason when TEXT has no
// such line or a file cannot be read or written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "keys.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_man_page TEXT PAGE\n";
        return 1;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" keys") {
            page << keysManPageText();
            placed = true;
        } else {
            page << line << '\n';
        }
    }
    if (!in.eof()) {
        std::cerr << "make_man_page: cannot read " << argv[1] << '\n';
        return 1;
    }
    if (!placed) {
        std::cerr << "make_man_page: " << argv[1] << " has no line .\\\" keys\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << "make_man_page: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
