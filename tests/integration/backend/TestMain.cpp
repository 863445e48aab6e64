// liborbit_backend.a also carries the backend program's main() (its folder is globbed into the
// library), and this program links that library before gtest_main; defining main here keeps
// the linker from taking the backend's.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
