// A received name can only ever name a file inside the receive folder.
#include "yapp/received_file_name.h"

#include <gtest/gtest.h>

TEST(SafeReceivedFileName, KeepsOnlyABareName) {
    struct Case {
        const char* name;
        std::string header;
        std::string saved;
    };
    const Case cases[] = {
        {"plain name", "TEST.TXT", "TEST.TXT"},
        {"blanks around", "  TEST.TXT ", "TEST.TXT"},
        {"parent folders", "../../x", "x"},
        {"drive and backslashes", "C:\\x", "x"},
        {"drive without separator", "C:x", "x"},
        {"absolute path", "/etc/x", "x"},
        {"mixed separators", "a\\b/c\\d.txt", "d.txt"},
        {"blank after the folder", "dir/ x ", "x"},
        {"nothing after the folder", "dir/", "YAPP.DAT"},
        {"dot", ".", "YAPP.DAT"},
        {"dot dot", "..", "YAPP.DAT"},
        {"empty", "", "YAPP.DAT"},
        {"refused characters", "a<b>c:d\"e|f?g*h\x01.txt", "a_b_c_d_e_f_g_h_.txt"},
        {"code page letters stay", "caf\xE9.txt", "caf\xE9.txt"},
        {"hidden file name", ".profile", "profile"},
        {"dots and blanks in front", ". ..x.txt", "x.txt"},
        {"only dots", "...", "YAPP.DAT"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeReceivedFileName(c.header), c.saved) << c.name;
}
